// The turn's map hazards: which strike, where, and the areas they name.
#include <gtest/gtest.h>

#include "host/UHost.h"
#include "scripts/HazardWorld.h"
#include "support/TestSupport.h"

namespace hostmapaleas {
namespace {

using namespace hazardtest;

// The host keeps a pointer to the world's game, so world is declared before host: members are
// built in that order and destroyed in reverse. The log capture comes first and therefore also
// sees what the other two write while they are set up.
class HostMapAleas : public ::testing::Test {
protected:
    HostMapAleas() : host(&world.game) {}
    // A hazard taking half of the supply of every element it strikes.
    TMapAleaDef& halfSupply() {
        // The definition is handed out by reference, so a test can go on changing it after an
        // entry uses it, and the next CheckMapAleas works with the new values.
        TMapAleaDef& d = world.addDef();
        d.Effect_SupLossPerc = 50;
        d.TurnProba = 100;
        return d;
    }
    orbtest::LogCapture log;
    HazardWorld world;
    THost host;
};

TEST_F(HostMapAleas, AGameWithoutHazardsSaysSo) {
    ASSERT_TRUE(host.CheckMapAleas());
    ASSERT_EQ(log.lines(HostChannel).size(), 2u);
    EXPECT_NE(log.lines(HostChannel)[1].find("Ending CheckMapAleas - none defined."),
              std::string::npos);
}

TEST_F(HostMapAleas, ASureHazardStrikesEveryTurnAreaZeroIncluded) {
    halfSupply();
    const int32_t area = world.addArea("Ashen Fens", {1, 2});
    ASSERT_EQ(area, 0);
    TFaction* ksh = world.addFaction("KSH");
    TGroup* g = world.addGroup(ksh, 2, {Infantry});
    world.addEntry(area, 0);
    // 20 is the ceiling for the first strike. Every later turn must leave less than the turn
    // before, so a strike missed in one of the three turns fails the test.
    int32_t supply = 20;
    for (int32_t turn = 1; turn <= 3; ++turn) {
        world.game.Turn = turn;
        ASSERT_TRUE(host.CheckMapAleas());
        EXPECT_TRUE(world.game.MapAleas->Get(0)->Active);
        g->BuildSubUnitList();
        EXPECT_LT(g->SubUnitList()[0]->Supply, supply) << turn;
        supply = g->SubUnitList()[0]->Supply;
    }
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(HostMapAleas, AHazardOnAMissingAreaIsPassedOverAndTheTurnGoesOn) {
    halfSupply();
    world.addArea("Ashen Fens", {1, 2});
    TFaction* ksh = world.addFaction("KSH");
    TGroup* g = world.addGroup(ksh, 1, {Infantry});
    // The bad entry is added first on purpose: the second can become active only if the check goes
    // on after the error.
    world.addEntry(7, 0);  // no area 7
    world.addEntry(0, 0);
    ASSERT_TRUE(host.CheckMapAleas());
    EXPECT_FALSE(world.game.MapAleas->Get(0)->Active);
    EXPECT_TRUE(world.game.MapAleas->Get(1)->Active);
    g->BuildSubUnitList();
    // One loss of 50 percent turns 20 into 10, so the passed-over entry has cost the group
    // nothing.
    EXPECT_EQ(g->SubUnitList()[0]->Supply, 10);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("Wrong Area UID 7"), std::string::npos);
}

TEST_F(HostMapAleas, TheAttributeWindowSwitchesRegionsOnAndOff) {
    TMapAleaDef& d = halfSupply();
    d.LocalEnable_Attrib = "*Shrine*";
    world.addArea("Ashen Fens", {1, 2});
    TMapAlea& h = world.addEntry(0, 0);
    // No structure carries the attribute: a sum of 0 lies outside 1..5.
    d.LocalEnable_MinAttrib = 1;
    d.LocalEnable_MaxAttrib = 5;
    ASSERT_TRUE(host.CheckMapAleas());
    EXPECT_FALSE(h.IsActiveIn(1));
    EXPECT_FALSE(h.IsActiveIn(2));
    // The window is now 0..5, and the sum of 0 counts as inside because the lower bound is
    // inclusive. The same entry changes state, so activity is worked out anew on each call.
    d.LocalEnable_MinAttrib = 0;
    ASSERT_TRUE(host.CheckMapAleas());
    EXPECT_TRUE(h.IsActiveIn(1));
    EXPECT_TRUE(h.IsActiveIn(2));
}

}  // namespace
}  // namespace hostmapaleas
