// The computer player's region decisions: how many may run, how many
// passes a run makes, the chance of a region drawn by its value and of one
// drawn by the decision's own scores, and that scoring each decision once
// per run draws and plays exactly as scoring the map on every pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "foundation/UAssetRecords.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "host/UHost.h"

using namespace forcestest;

namespace {

class AIRegionDecisions : public ForcesWorld {
protected:
    AIRegionDecisions() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        GameDB().RgnDecisionDefs =
            std::make_unique<TRgnDecisionDefs>(&game(), demo("GameData/RgnDecisions"));
        host = std::make_unique<THost>(&game());
        f = faction(Keshan);
        f->SetAILevel(2);
        // A major of projection 1 and money level 4: Base 8, so up to 16
        // running decisions it acts, up to 32 it may reach.
        f->Attributes.SetAttribute(8, 1);
        f->ResourceLevels.SetValue(AssetMercs().MoneyAsset, 4, false, false);
        f->ResourceLevels.SetValue(AssetMercs().CapitalAsset, 4, false, false);
        for (int32_t r = 0; r < RegionCount; ++r) {
            f->GetOwnedRgns().Add(r);
            game().RegionCmns->Get(r)->Owner = f;
        }
        RandomState().RandSeed = 4242;
        log.clear();
    }
    ~AIRegionDecisions() override {
        host.reset();
        GameDB().RgnDecisionDefs.reset();
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    // A decision of the next UID that may be played anywhere, with its
    // plays for the faction.
    TRgnDecisionDef& decision(int32_t baseChance, int32_t plays, bool advanced = false) {
        auto d = std::make_unique<TRgnDecisionDef>();
        d->UID = GameDB().RgnDecisionDefs->Count();
        d->Name = "Survey " + std::to_string(d->UID);
        d->Owner = GameDB().RgnDecisionDefs.get();
        d->AIBaseChance = baseChance;
        d->AIImprovedCalc = advanced ? 1 : 0;
        TRgnDecisionDef& ref = *d;
        GameDB().RgnDecisionDefs->Add(std::move(d));
        f->SetRgnDecisionPlays(ref.UID, plays);
        return ref;
    }
    int32_t linesWith(const std::string& text) {
        int32_t n = 0;
        for (const std::string& l : AILogTexts(log)) n += l.find(text) != std::string::npos;
        return n;
    }
    std::unique_ptr<THost> host;
    TFaction* f = nullptr;
};

}  // namespace

// Base 8: a faction already running 16 decisions logs only its entry
// line; below that it plays until 32 run; a decision it never plays makes
// 15 x 16 = 240 passes; a pass multiplier of 0 or below counts as 1 (16
// passes) instead of never ending.
TEST_F(AIRegionDecisions, RunningCapAndPasses) {
    for (int32_t d = 0; d < 4; ++d) decision(100, 999);
    for (int32_t r = 0; r < RegionCount; ++r)
        for (int32_t d = 0; d < 2; ++d) f->AddRgnDecisionAct(r, d, 1);
    ASSERT_EQ(f->RgnDecisionActs.Count(), 16);
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    EXPECT_EQ(AILogTexts(log), std::vector<std::string>{"Entering HandleRegionsDecisions (_HRD_)"});

    f->RgnDecisionActs.Clear();
    f->AddRgnDecisionAct(0, 0, 1);
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    EXPECT_EQ(f->RgnDecisionActs.Count(), 32);
    EXPECT_EQ(linesWith("played."), 31);

    // Never played: every pass is a try.
    f->RgnDecisionActs.Clear();
    f->RgnDecisionPlays.Clear();
    decision(0, 999);
    for (const auto& [multiplier, passes] : {std::pair{15, 240}, {0, 16}, {-3, 16}}) {
        Settings().rgdMaxIterMultiplier = multiplier;
        log.clear();
        ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
        EXPECT_EQ(linesWith("Simple Mode: Decision"), passes) << multiplier;
        EXPECT_EQ(linesWith("not played, chance failed"), passes) << multiplier;
        EXPECT_EQ(f->RgnDecisionActs.Count(), 0);
    }
}

// Simple mode: an owned region is held (value div 8 + 2) times and its
// chance is that many times the base chance.
TEST_F(AIRegionDecisions, SimpleModeChanceByRegionCopies) {
    f->GetOwnedRgns().Clear();
    f->GetOwnedRgns().Add(3);
    const int32_t copies = game().RegionCmns->GetRegionValue(3) / 8 + 2;
    decision(5, 1);
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    const int32_t tries = linesWith("Simple Mode: Decision");
    EXPECT_GE(tries, 1);
    EXPECT_EQ(linesWith("has " + std::to_string(copies * 5) + " % to be played in 3"), tries);
    EXPECT_EQ(linesWith("not played, chance failed"), tries - f->RgnDecisionActs.Count());
}

// Advanced mode: a score of 100 always plays; a region whose score stays
// at 0 or below is never drawn; a decision for water regions finds none on
// a map of land.
TEST_F(AIRegionDecisions, AdvancedScores) {
    TRgnDecisionDef& sure = decision(100, 3, true);
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    EXPECT_EQ(linesWith("Advanced Mode Decision " + std::to_string(sure.UID)), 3);
    EXPECT_EQ(linesWith("played."), 3);
    EXPECT_EQ(linesWith("not played."), 0);

    f->RgnDecisionActs.Clear();
    f->RgnDecisionPlays.Clear();
    TRgnDecisionDef& strategic = decision(-1, 5, true);
    strategic.AIModChance[7] = 50;  // "AIModChanceIsStratRegion"
    game().RegionCmns->Get(6)->VP = 3;
    log.clear();
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    EXPECT_GT(linesWith("% to be played in"), 0);
    EXPECT_EQ(linesWith("% to be played in"), linesWith("% to be played in 6"));

    f->RgnDecisionPlays.Clear();
    TRgnDecisionDef& sea = decision(100, 5, true);
    sea.AIMustBeSea = 1;
    log.clear();
    ASSERT_TRUE(ai().HandleRegionsDecisions(*f));
    EXPECT_EQ(linesWith("% to be played in"), 0);
}

// The scores read nothing the recorded acts change: scored once per run or
// on every pass, the same seed draws, logs and plays the same.
TEST_F(AIRegionDecisions, ScoringOnceDrawsAsScoringEveryPass) {
    for (int32_t chance : {20, 60, 95}) {
        TRgnDecisionDef& d = decision(chance, 6, true);
        d.AIModChance[22] = 5;  // "AIModChanceLoyaltyChunk"
        d.AIModChance[0] = 3;   // "AIModChanceMoneyLevel"
    }
    decision(10, 4);
    for (int32_t r = 0; r < RegionCount; ++r) f->Regions.Fetch(r, true)->SetLoyalty(10 * r);
    const auto run = [&](bool rescore) {
        f->RgnDecisionActs.Clear();
        RandomState().RandSeed = 99;
        log.clear();
        ai().RescoreRegionDecisions = rescore;
        EXPECT_TRUE(ai().HandleRegionsDecisions(*f));
        std::vector<std::string> lines = AILogTexts(log);
        lines.pop_back();  // the end line's time
        return std::pair{lines, f->RgnDecisionActs.Serialize(false)};
    };
    const auto once = run(false);
    const auto everyPass = run(true);
    EXPECT_GT(once.first.size(), 10u);
    EXPECT_EQ(once.first, everyPass.first);
    EXPECT_EQ(once.second, everyPass.second);
}
