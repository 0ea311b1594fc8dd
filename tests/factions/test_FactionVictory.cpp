// Objectives and capitals, victory-point accrual, the victory state, the
// VP threshold and the score ranks.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "platform/StringList.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

constexpr int32_t CityDef = 2;  // the demo's city structure

class FactionVictory : public ForcesWorld {
protected:
    FactionVictory() {
        CreateStrucDefs(demo("GameData/Structures"));
        // The VP and morale stocks are merchandises.
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
    }
    ~FactionVictory() override {
        GameDB().StrucDefs.reset();
        GameDB().Merchandises.reset();
    }

    TStructure* city(TFaction* f, int32_t region, int32_t level) {
        TRegion* r = f->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(CityDef, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&r->Structures, rec);
        TStructure* raw = s.get();
        return r->AddStructure(s) ? raw : nullptr;
    }
    // A land unit of the faction holds a region without structures.
    void garrison(TFaction* f, int32_t region) {
        TGroup* g = f->CreateGroup(region, -2, "Garrison");
        TUnit* u = g->CreateUnit(7, -2, 1, "Band");  // a Tamrik clan band
        ASSERT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        g->Update(4);
    }
    void own(TFaction* f, int32_t region, int32_t vp) {
        TRegionCmn* r = game().RegionCmns->Get(region);
        r->Owner = f;
        r->VP = vp;
    }
};

}  // namespace

TEST_F(FactionVictory, ObjectiveValuesCapitalWeightsAndTheSingleCapitalRule) {
    TFaction* f = faction(Tamrik);
    f->SetObjective(2, 4);
    f->SetObjective(5, 1);
    f->SetObjective(2, 6);  // sets, never adds a second pair
    EXPECT_EQ(f->GetObjectiveCount(), 2);
    EXPECT_EQ(f->GetObjectiveAt(0), 2);
    EXPECT_EQ(f->GetObjectiveValueAt(0), 6);
    EXPECT_EQ(f->GetObjectiveAt(2), -1);
    EXPECT_EQ(f->GetObjectiveValueAt(-1), -1);
    FactionDefs().Get(Tamrik)->MaxCapitalNb = 1;
    f->SetCapitalValue(2, 0);
    EXPECT_EQ(f->GetObjectiveValue(2), 6);  // a capital of weight 0 keeps the value
    f->SetCapitalValue(5, 3);               // replaces the single capital
    EXPECT_FALSE(f->IsCapital(2));
    EXPECT_EQ(f->GetObjectiveValue(5), 3);
    f->SetCapitalValue(2, 0);  // a weight 0 does not empty the list
    EXPECT_TRUE(f->IsCapital(5));
    EXPECT_TRUE(f->IsCapital(2));
    EXPECT_EQ(f->GetObjectiveValue(7), 0);
    FactionDefs().Get(Tamrik)->MaxCapitalNb = 0;
    f->SetCapitalValue(6, 9);
    EXPECT_FALSE(f->IsCapital(6));
    // The faction's record of a region answers for its own faction only.
    EXPECT_TRUE(f->Regions.Fetch(5, true)->IsCapitalRegion());
    EXPECT_FALSE(f->Regions.Fetch(6, true)->IsCapitalRegion());
    EXPECT_FALSE(faction(Keshan)->Regions.Fetch(5, true)->IsCapitalRegion());

    // The capitals travel through the block.
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    TFaction* g = faction(Keshan);
    ASSERT_TRUE(g->UnSerialize(block));
    EXPECT_EQ(g->Capitals.Serialize(), f->Capitals.Serialize());
}

TEST_F(FactionVictory, CapitalOfHighestWeightWithACityAndCandidates) {
    TFaction* f = faction(Tamrik);
    FactionDefs().Get(Tamrik)->MaxCapitalNb = 3;
    f->SetCapitalValue(1, 5);
    f->SetCapitalValue(3, 5);
    f->SetCapitalValue(4, 2);
    int32_t value = 0;
    EXPECT_EQ(f->FindCapital(value, false, false)->UID, 1);  // the first of equals
    EXPECT_EQ(value, 5);
    EXPECT_EQ(f->GetCapital(true, false), nullptr);
    city(f, 4, 3);
    EXPECT_EQ(f->GetCapital(true, false)->UID, 4);
    EXPECT_EQ(f->GetCapitalCity(true, false)->Level, 3);
    EXPECT_EQ(f->GetCapitalRegion(), 1);

    // Candidates: loyal objective regions with a city, best score first.
    f->SetObjective(6, 2);
    f->SetObjective(7, 1);
    city(f, 6, 1);
    city(f, 7, 4);  // 1 + 4 div 2 beats 2 + 1 div 2
    f->Regions.Fetch(6, true)->Loyalty = 60;
    f->Regions.Fetch(7, true)->Loyalty = 60;
    std::vector<TRegion*> picks;
    f->GetCapitalCandidates(3, picks);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0]->UID, 7);
    EXPECT_EQ(picks[1]->UID, 6);
    f->Regions.Fetch(7, true)->Loyalty = 49;
    EXPECT_EQ(f->FindCapitalCandidate(nullptr, true)->UID, 6);
}

TEST_F(FactionVictory, AccrualCountsControlledVPAndHeldObjectiveLevels) {
    TFaction* f = faction(Tamrik);
    garrison(f, 2);  // before the owners: a group's arrival recomputes them
    own(f, 1, 4);
    own(f, 2, 0);
    city(f, 2, 1);  // an objective is held through its structure (or troops)
    f->SetObjective(2, 3);  // VP level 2
    f->SetObjective(3, 9);  // not held
    EXPECT_EQ(f->GetControlledVP(), 4);
    EXPECT_EQ(f->GetHeldObjectiveCount(), 1);
    f->SetAILevel(0);
    EXPECT_EQ(f->GetVPAccrual(), 6);
    f->SetAILevel(3);  // +30%
    EXPECT_EQ(f->GetVPAccrual(), 8);
    Settings().vicVPGainFromObjCoeff = 50;
    EXPECT_EQ(f->GetVPAccrual(), 4);  // 6 x 1.3 x 0.5 = 3.9
    EXPECT_EQ(f->GetObjectivesHeldBy(f, false), 3);
    EXPECT_EQ(f->GetObjectivesHeldBy(f, true), 2);
    EXPECT_EQ(f->GetObjectivesHeldBy(faction(Keshan), false), 0);
}

TEST_F(FactionVictory, VPThresholdRaisesTheWinLevelAndFollowsTheLeaders) {
    TFaction* f = faction(Tamrik);
    TFaction* k = faction(Keshan);
    f->SetInt(fiWinLevel, 50);
    EXPECT_EQ(f->GetVictoryVPThreshold(), 10000);  // 1,000,000 / 100 without a leader
    EXPECT_EQ(f->GetInt(fiWinLevel), 100);
    for (int32_t i = 0; i < game().Factions->Count(); ++i) faction(i)->SetKind(0);
    f->SetVP(300);
    k->SetVP(200);
    game().Factions->StoreVPRanks(k);
    EXPECT_EQ(game().Factions->VPLeader, f);
    EXPECT_EQ(game().Factions->VPRunnerUp, k);
    EXPECT_EQ(f->VPRank, 1);
    EXPECT_EQ(f->GetVictoryVPThreshold(), 202);  // the runner-up's VP
    EXPECT_EQ(k->GetVictoryVPThreshold(), 303);  // the leader's VP
}

TEST_F(FactionVictory, VictoryStateByModeAndTurn) {
    TFaction* f = faction(Tamrik);
    TFaction* k = faction(Keshan);
    garrison(f, 1);
    own(f, 1, 5);
    city(f, 1, 1);
    f->SetObjective(1, 2);
    f->SetInt(fiWinLevel, 5);
    f->SetInt(fiWinMoraleLevel, 80);
    f->SetInt(fiLoseMoraleLevel, 20);
    for (int32_t i = 0; i < game().Factions->Count(); ++i) faction(i)->SetKind(3);
    f->SetKind(0);
    game().Turn = 3;
    game().LastTurn = 10;
    struct Case {
        int32_t mode, turn, sudden, morale, expected;
    } cases[] = {
        {1, 3, 0, 50, 0},  // before the last turn, no test
        {1, 3, 1, 50, 1},  // sudden death: VP and objectives held
        {2, 3, 1, 85, 1}, {2, 3, 1, 15, 2},
        {2, 3, 1, 50, 0}, {2, 10, 0, 50, 5},  // the end, nobody of another kind ahead
    };
    for (const auto& c : cases) {
        Settings().rulNationalMorale = c.mode;
        game().Turn = c.turn;
        f->SetInt(fiSuddenDeath, c.sudden);
        f->SetMorale(c.morale);
        EXPECT_EQ(f->GetVictoryState(), c.expected) << c.mode << " " << c.turn << " " << c.morale;
    }
    k->SetKind(1);
    k->SetVP(f->GetVP());
    EXPECT_EQ(f->GetVictoryState(), 3);
    f->SetInt(fiPassive, 1);
    EXPECT_EQ(f->GetVictoryState(), 0);
}

TEST_F(FactionVictory, EqualScoresRankTheLaterFactionFirstAndStayCached) {
    game().LastTurn = 99;
    for (int32_t i = 0; i < game().Factions->Count(); ++i) faction(i)->SetKind(2);
    TFaction* k = faction(Keshan);
    TFaction* t = faction(Tamrik);
    k->SetVP(150);  // 10 points
    t->SetVP(150);
    std::array<int32_t, 16> ks{}, ts{};
    k->CalcScores(ks);
    t->CalcScores(ts);
    EXPECT_EQ(ks[7], 10);
    EXPECT_EQ(ks[0], ts[0]);
    EXPECT_EQ(ts[8], 1);  // Tamrik comes later in the list
    EXPECT_EQ(ks[8], 2);
    EXPECT_EQ(ks[4], 0);  // no research
    EXPECT_EQ(ks[5], 0);  // no colonies
    k->SetVP(1500);
    k->CalcScores(ks);
    EXPECT_EQ(ks[7], 10);  // kept until the factions are made anew
}

TEST_F(FactionVictory, ScaleByVPAndMoraleEfficiency) {
    TFaction* f = faction(Tamrik);
    f->SetVP(400);
    EXPECT_EQ(f->ScaleByVP(10), 20);
    f->SetVP(100);
    EXPECT_EQ(f->ScaleByVP(10), 10);
    struct Case {
        int32_t morale, expected;
    } cases[] = {{100, 100}, {0, 50}, {154, 125}, {64, 80}};
    for (const auto& c : cases) {
        f->SetMorale(c.morale);
        EXPECT_EQ(f->GetMoraleEfficiency(), c.expected) << c.morale;
    }
}
