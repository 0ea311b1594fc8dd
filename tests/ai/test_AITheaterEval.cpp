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

TEST(AITheaterEval, TheDemoFactionsDumps) {
    DemoEvaluation g;
    Settings().FullDebug = true;
    ASSERT_TRUE(g.ai().InitAndDumpData(*g.faction));
    const std::string turn = std::to_string(g.game().Turn);
    const auto dump = g.file("ORV" + turn + "_DataDump.txt");
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(dump[0],
              "RgnUID - RegionName                     AISelfVal  - AIOwnVal  - AISelfNav - "
              "AIThreat  - AIOwnPower-AIOppPower - AINeed    -AIOwnHarbor-AIOppHarbor-LocalRatio"
              "-AILocalInt");
    for (const std::string& l : dump) std::printf("%s\n", l.c_str());
}
