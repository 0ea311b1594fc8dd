// The theater evaluation of one faction of the demo game: what it leaves
// in the faction's theaters, its log lines, and its data dump and theater
// evaluation files written as the players read them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "host/DemoHostGame.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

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
    for (size_t i = 0; i < expected.size(); ++i)
        if (!expected[i].empty()) EXPECT_EQ(dump[i + 1], expected[i]);
    // The whole dump has the same shape: 40 + 11 x 12 columns.
    for (size_t i = 1; i < dump.size(); ++i) EXPECT_EQ(dump[i].size(), 172u) << dump[i];
}
