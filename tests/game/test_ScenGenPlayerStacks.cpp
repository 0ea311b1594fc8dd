// The generated game's switch that gives the player every stack: the
// frame benchmark's longest forces list. Everything but the groups' owner
// must be the plain game's, or the rows measured on the two games stop
// being comparable.
#include <gtest/gtest.h>

#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace scengenplayerstacks {

struct World {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    World() {
        tmp.HoldModules();
        plat::SetCommandLine({"orb"});
    }
    ~World() {
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
};

TEST(ScenGenPlayerStacks, ThePlayerHoldsEveryGroupOfThePlainGameAndNothingElseChanges) {
    World w;
    scengen::TLargePreset preset = scengen::SmallPreset();
    ASSERT_TRUE(scengen::LoadModule(&preset));
    const scengen::TScenarioDesc plain = scengen::LargeScenario(preset);
    preset.PlayerHoldsEveryStack = true;
    const scengen::TScenarioDesc owned = scengen::LargeScenario(preset);

    const std::string player = plain.Factions[0].Tag;
    ASSERT_EQ(owned.Groups.size(), plain.Groups.size());
    int32_t foreign = 0;
    for (size_t i = 0; i < plain.Groups.size(); ++i) {
        SCOPED_TRACE(i);
        foreign += plain.Groups[i].Tag != player;
        EXPECT_EQ(owned.Groups[i].Tag, player);
        EXPECT_EQ(owned.Groups[i].Region, plain.Groups[i].Region);
        EXPECT_EQ(owned.Groups[i].Units, plain.Groups[i].Units);
        EXPECT_EQ(owned.Groups[i].Destination, plain.Groups[i].Destination);
    }
    // Most of the plain game's groups are other factions': the switch
    // re-owns them rather than drawing a game of its own.
    EXPECT_GT(foreign, static_cast<int32_t>(plain.Groups.size()) / 2);
    ASSERT_EQ(owned.Factions.size(), plain.Factions.size());
    for (size_t f = 0; f < plain.Factions.size(); ++f)
        EXPECT_EQ(owned.Factions[f].Regions, plain.Factions[f].Regions);
    ASSERT_EQ(owned.Structures.size(), plain.Structures.size());
    ASSERT_EQ(owned.Relations.size(), plain.Relations.size());
    for (size_t r = 0; r < plain.Relations.size(); ++r)
        EXPECT_EQ(owned.Relations[r].Value, plain.Relations[r].Value);

    // Built, the game gives the player's faction every stack.
    plat::TStringList text;
    ASSERT_TRUE(scengen::GenerateScenario(owned, text));
    const TGameSim& sim = *GameSim();
    int32_t stacks = 0;
    for (int32_t f = 0; f < sim.Factions->Count(); ++f) {
        const TFaction& faction = *sim.Factions->Get(f);
        if (faction.GetTag() != player)
            EXPECT_EQ(faction.GroupCount(), 0) << faction.GetTag();
        else
            stacks = faction.GroupCount();
    }
    EXPECT_GE(stacks, static_cast<int32_t>(plain.Groups.size()));
}

}  // namespace scengenplayerstacks
