// The theater evaluation of one faction of the demo game: what it leaves
// in the faction's theaters, its log lines, and its data dump and theater
// evaluation files written as the players read them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "ai/UAIValueSupport.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "host/DemoHostGame.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

struct DemoEvaluation : orbtest::DemoHostGame {
    DemoEvaluation() {
        GlobVar().AILogsPath = tmp / "Logs/AI/";
        faction = game().FindFactionByTag("ORV");
        faction->SetAILevel(2);
        ai().IsAtPeace = faction->IsAtPeace();
        ai().IsAtFullPeace = faction->IsAtPeaceWithTribes();
        ai().Dormant = false;
    }
    TAIEngine& ai() { return *host->AIEngine; }
    std::vector<std::string> file(const std::string& name) {
        plat::TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(GlobVar().AILogsPath + name)) << name;
        std::vector<std::string> out;
        for (int32_t i = 0; i < lines.Count(); ++i) out.push_back(lines[i]);
        return out;
    }
    TFaction* faction = nullptr;
};

}  // namespace

// The data dump of a computer faction of the demo game: the header, then
// one line per region record that is not blocked, in region order: UID and
// name in 40 columns, then the values in 12 columns each, the local ratio
// with two decimals, the interest last.
TEST(AITheaterEval, TheDemoFactionsDataDump) {
    DemoEvaluation g;
    ASSERT_TRUE(g.ai().InitAndDumpData(*g.faction));
    const auto dump = g.file("ORV" + std::to_string(g.game().Turn) + "_DataDump.txt");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump[0],
              "RgnUID - RegionName                     AISelfVal  - AIOwnVal  - AISelfNav - "
              "AIThreat  - AIOwnPower-AIOppPower - AINeed    -AIOwnHarbor-AIOppHarbor-LocalRatio"
              "-AILocalInt");
    std::vector<std::string> expected;
    const TRegionCmns& table = *g.game().RegionCmns;
    for (int32_t i = 0; i < g.faction->Regions.Count(); ++i) {
        const TRegion* r = g.faction->Regions.Get(i);
        if (table.Get(r->UID)->BlockState != 0) continue;
        std::string line = r->UID == 17 ? "17 Deepholt" : "";
        if (line.empty()) {
            expected.push_back("");
            continue;
        }
        const TRegion::TAIValues& v = r->AIValues();
        char buf[256];
        std::snprintf(
            buf, sizeof buf, "%-40s%-12d%-12d%-12d%-12d%-12d%-12d%-12d%-12d%-12d%-12s%-12d",
            line.c_str(), v.AISelfVal, v.AIOwnVal, v.AISelfNav, v.AIThreat, v.AIOwnPower,
            v.AIOppPower, v.AINeed, v.AIOwnHarbor, v.AIOppHarbor,
            plat::formatFixed(v.LocalRatio, 2).c_str(), g.faction->AIGuide.GetInterest(17));
        expected.push_back(buf);
    }
    ASSERT_EQ(dump.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i].empty()) {
            EXPECT_EQ(dump[i + 1], expected[i]);
        }
    }
    // The whole dump has the same shape: 40 + 11 x 12 columns.
    for (size_t i = 1; i < dump.size(); ++i) EXPECT_EQ(dump[i].size(), 172u) << dump[i];
}

// What the demo's regions are worth, with the steps that scale a value
// (control, loyalty, neighbours, contest, production and population)
// made neutral by the guide, so that what is left is the sum of the
// parts the demo's data gives: 1 of base; per structure level 10 when it
// is the valuer's (the owner's for the owner value), 6 otherwise, with
// the fort, harbour and depot coefficients (the League's harbours weigh
// 160 %, everyone else's 100 %; forts and depots 300 %); 2 % of the
// stocks; a track 6, a railway 25, a wrecked line 11; 75 a VP (80 for the
// riders); 150 for an objective (the valuer's for its value, the owner's
// for the owner's); a blocked region is worth nothing. Then the riders'
// interest in the Tamrik Vale (200 %); a region of an enemy off any front
// keeps a tenth of its value to the valuer (the League is at war with
// Vessera, the riders with the clans).
TEST(AITheaterEval, WhatTheDemosRegionsAreWorth) {
    using namespace aivalues;
    DemoEvaluation g;
    TArea theater;
    theater.LandCoreRatio = 1.0;
    for (const char* tag : {"ORV", "KSH"}) {
        auto& t = g.game().FindFactionByTag(tag)->AIGuide.Tuning;
        for (TTuning neutral :
             {HighControl, FullControl, AdjBonusVal, Conscript, Money, WSU, OwnPopVal, OppPopVal})
            t[neutral] = 0;
        t[ControlVal] = 1000;
        t[OppControlPerc] = t[NoAdjPerc] = 100;
    }
    struct Case {
        const char* valuer;
        int32_t region;
        const char* what;
        double self, owner;
    };
    const Case cases[] = {
        {"ORV", 22, "Orvale, own: city 2, harbour 1, railway, the League's objective", 212, 212},
        {"ORV", 38, "Vessera's city 2, harbour 2, 3 VP: 257.2, the kingdom's objective", 26, 428},
        {"ORV", 7, "the Ford's depot 1, its 120 supply and its wrecked line", 32, 44.4},
        {"ORV", 1, "the Steppe's depot 2, fields, tower, railway", 74, 106},
        {"ORV", 13, "Highmoot's stockade 2, 1 VP", 112, 136},
        {"ORV", 11, "the Vale's city 1, the clans' objective", 7, 161},
        {"ORV", 4, "Dunmark's wrecked line, nobody's", 12, 12},
        {"ORV", 0, "Frostholm, blocked", 0, 0},
        {"KSH", 38, "Vessera to the riders", 265, 431},
        {"KSH", 11, "the Vale, the riders' objective", 31, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFaction& valuer = *g.game().FindFactionByTag(c.valuer);
        double self = -1, owner = -1;
        ASSERT_TRUE(g.ai().CalcLandRegionValues(
            theater, valuer, *valuer.Regions.Fetch(c.region, true), self, owner));
        EXPECT_DOUBLE_EQ(self, c.self);
        EXPECT_DOUBLE_EQ(owner, c.owner);
    }
}

// Under the fog, the threats the theater set-up keeps (read through its view
// of the forces) are the enemy stacks the faction sees by the plain fog
// test, asked after the set-up, and nothing the set-up worked out of the fog
// outlives it: reconnaissance written straight into the faction's records
// before the next set-up shows it the stacks it did not see before.
TEST(AITheaterEval, ThreatsUnderTheFogFollowTheFactionsReconnaissance) {
    DemoEvaluation g;
    Settings().FoWActivated = true;
    g.ai().IsAtFullPeace = false;
    const auto threats = [&] {
        std::vector<std::pair<int32_t, int32_t>> kept, plain;
        for (int32_t i = 0; i < g.faction->Regions.Count(); ++i) {
            TRegion* r = g.faction->Regions.Get(i);
            if (!RegionDefs().IsLand(r->UID)) continue;
            kept.emplace_back(r->UID, r->AI().AIBaseThreat);
            plain.emplace_back(r->UID, RoundHalfEven(static_cast<double>(g.ai().GetRegionBaseThreat(
                                                         *g.faction, *r, nullptr)) *
                                                     50.0 / 100.0));
        }
        EXPECT_EQ(kept, plain);
        int64_t sum = 0;
        for (const auto& [uid, threat] : kept) sum += threat;
        return sum;
    };
    for (int32_t i = 0; i < g.faction->Regions.Count(); ++i)
        g.faction->Regions.Get(i)->SetAirRecoMod(0);
    ASSERT_TRUE(g.ai().InitAndDumpData(*g.faction));
    const int64_t unseen = threats();
    for (int32_t i = 0; i < g.faction->Regions.Count(); ++i)
        g.faction->Regions.Get(i)->SetAirRecoMod(1000);
    ASSERT_TRUE(g.ai().InitAndDumpData(*g.faction));
    const int64_t seen = threats();
    EXPECT_GT(seen, unseen);
}

// Under the plain economy the set-up computes the availability levels as
// the advanced one does: the region decisions and the unit building read
// them, and a level never computed reads as "none".
TEST(AITheaterEval, ThePlainEconomyHasItsAvailabilityLevels) {
    DemoEvaluation g;
    ASSERT_LT(Settings().rulEconomyMode, 2);
    g.faction->CalcResourcesLevels(true, false, false);
    const TDoubleList computed = g.faction->ResourceLevels;
    ASSERT_GT(computed.Count(), 0);
    g.faction->ResourceLevels.Clear();
    ASSERT_TRUE(g.ai().InitAndDumpData(*g.faction));
    EXPECT_EQ(g.faction->ResourceLevels.Serialize(), computed.Serialize());
}
