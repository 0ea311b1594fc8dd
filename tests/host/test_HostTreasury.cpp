// The demo game's treasury events in a hosted turn: the program runs them
// without an error and the host file keeps what they changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/HostedDemo.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace fs = std::filesystem;

// The turn is not hosted in this body: the exit status and script report of the shared run are
// checked first, then its host file is loaded into this process's own game and the changes are
// read from the faction's records.
TEST(HostTreasury, TheTreasuryEventsChangeTheHostedGame) {
    orbtest::FreshProcess fresh;
    const orbtest::HostedDemo& hosted = orbtest::HostedDemo::Shared();
    const orbtest::TempDir& tmp = hosted.tmp;
    ASSERT_EQ(hosted.ExitStatus, 0);
    const plat::TStringList report = hosted.ScriptReport(2);
    // An empty report ends the test here, since the next line indexes its first entry.
    ASSERT_GT(report.Count(), 0);
    EXPECT_EQ(report[0], "No error in this script");

    // Set before the module and host file are loaded, so that the folders in force are those of
    // the hosted run.
    plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
    ASSERT_TRUE(scengen::LoadModule());
    plat::TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(tmp / "Zyv/Saves/Demo/Demo.hst"));
    TGameSim& game = *GameSim();
    ASSERT_TRUE(game.UnSerialize(lines, "host file"));
    TFaction* k = game.Factions->GetFactionByTag("KSH", false);
    ASSERT_NE(k, nullptr);
    constexpr int32_t steppe = 1, ford = 7, yurtfield = 8;
    constexpr int32_t grainFields = 4, watchtower = 9, depot = 3, warden = 16;
    // The grain fields went to Yurtfield; the watchtower is gone; the
    // depot rose a level.
    const TRegion* steppeRecord = k->Regions.Find(steppe);
    const TRegion* yurtRecord = k->Regions.Find(yurtfield);
    ASSERT_NE(steppeRecord, nullptr);
    ASSERT_NE(yurtRecord, nullptr);
    // Paired with the next check: gone from one region and present in the other shows a move,
    // where a copy or a plain removal would fail one of the two.
    EXPECT_EQ(steppeRecord->GetStructureByDefUID(grainFields), nullptr);
    EXPECT_NE(yurtRecord->GetStructureByDefUID(grainFields), nullptr);
    EXPECT_EQ(steppeRecord->GetStructureByDefUID(watchtower), nullptr);
    const auto* raised = steppeRecord->GetStructureByDefUID(depot);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->Level, 3);
    // The riders of the ford are wardens, and so is their pool.
    bool wardenAtFord = false;
    const TRegion* fordRecord = k->Regions.Find(ford);
    ASSERT_NE(fordRecord, nullptr);
    // One unit of type 16 in any group is enough; other types beside it do not fail the check.
    for (int32_t g = 0; g < fordRecord->Groups.Count(); ++g)
        for (int32_t u = 0; u < fordRecord->Groups.Get(g)->Count(); ++u)
            wardenAtFord = wardenAtFord || fordRecord->Groups.Get(g)->Get(u)->UnitType == warden;
    EXPECT_TRUE(wardenAtFord);
    // Only the absence of key 0 is checked; no key for the new type is looked up.
    EXPECT_FALSE(k->ForcePool.ContainsKey(0));
    EXPECT_TRUE(k->IsObsoleteModelGen("SteppeGen1"));
    // Starts false, so the check below passes only if the lookup itself sets it.
    bool found = false;
    EXPECT_EQ(k->GetActorPoolRec(5150, "NULL", &found).Title(), "War Chest of Oltun");
    EXPECT_TRUE(found);
    EXPECT_EQ(k->GetStrucFP(1), 2);
    plat::resetFolderOverrides();
}
