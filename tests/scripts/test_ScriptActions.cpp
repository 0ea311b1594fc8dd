// The action frame and the region state commands.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// The body runs in the actions of an event, after the prelude.
std::string actions(const std::string& body) {
    // Every command line of one body runs in the same event, so a SelectFaction or SelectRegion
    // placed first holds for the lines after it. The line breaks around the body are added here,
    // so a body needs none at its end.
    return "StartEvent = EvtAct|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

// The members are public because the holds lambdas of the case tables stand outside the class and
// read the world through the reference they are given.
class ActionWorld : public ScriptWorld {
public:
    TScriptEngine& eng() { return engine(); }
    TFaction* ksh() { return engine().FactionByTag("KSH"); }
    // This is the faction's own record of a region (Control, Loyalty, ColStatus, ColonialPen),
    // while state() gives the record that belongs to the region itself (VP, Development,
    // TransportLvl, BlockState). A check on the wrong one of the two would miss the change.
    TRegion* rec(int32_t uid) { return ksh()->Regions.Fetch(uid, true); }
    TRegionCmn* state(int32_t uid) { return game->RegionCmns->Get(uid); }
    // The lowest UID that is not land, or -1 on a map without water. A caller has to rule out -1
    // before it puts the result into a script.
    int32_t firstWater() {
        for (int32_t r = 0; r < TMap::RegionCount(); ++r)
            if (!mapfacts::IsLand(r)) return r;
        return -1;
    }
};

struct Case {
    const char* name;
    std::string body;
    // Compared for equality, so a body that breaks two rules at once expects 2, as "VP = 1;2" does
    // with its wrong count and no region selected.
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    // Looks at the world after the run. A nullptr leaves the function empty, and the loop then
    // skips the check.
    std::function<bool(ActionWorld&)> holds;
};

}  // namespace

// All cases run in table order on one world, so region values carry over: VP of region 3 is still
// 7 from the first case when a later one checks that it is not 9. The selection does not carry
// over, since the third case finds no region selected although earlier runs had chosen one.
TEST_F(ActionWorld, FrameRules) {
    ASSERT_TRUE(loaded);
    const std::string kshIn3 = "SelectFaction = KSH\nSelectRegion = 3\n";
    const std::vector<Case> cases = {
        {"keyword in any case", kshIn3 + "vP = 7", 0, "SetVP",
         [](ActionWorld& w) { return w.state(3)->VP == 7; }},
        {"runs of separators, blanks kept", "SelectFaction = KSH\nSetControl = 4 ;; 50", 0,
         "SetControl", [](ActionWorld& w) { return w.rec(4)->Control == 50; }},
        {"wrong count and no region count twice", "VP = 1;2", 2, "=> SetVP command, no region",
         nullptr},
        {"ALL inside Small", "Transport = Small; 2", 0, "all regions set to",
         [](ActionWorld& w) { return w.state(1)->TransportLvl == 2; }},
        {"an alias that did not resolve acts on region 0",
         "SelectFaction = KSH\nSetControl = RGN_NOWHERE; 40", 0, "SetControl",
         [](ActionWorld& w) {
             // The unresolved alias reads as 0, which is also the UID of a real region. That is
             // why the run counts no error and region 0 gets the control of 40.
             return w.rec(0)->Control == 40 && w.eng().SelectedRegionUID() == 0;
         }},
        {"the region-UID form leaves the region selected", kshIn3 + "SetControl = 6; 30\nVP = 9", 0,
         nullptr, [](ActionWorld& w) { return w.state(6)->VP == 9 && w.state(3)->VP != 9; }},
        {"a region UID outside the map is refused", kshIn3 + "SetControl = 9999; 30", 1,
         "=> SetControl command, invalid region UID: 9999",
         [](ActionWorld& w) {
             // Both halves matter: the refused UID must neither move the selection away from
             // region 3 nor let the command fall back on region 3 with the value 30.
             return w.eng().SelectedRegionUID() == 3 && w.rec(3)->Control != 30;
         }},
        {"a negative region UID is refused", "SelectFaction = KSH\nColStatus = -4; 2", 1,
         "invalid region UID: -4", nullptr},
        {"an area outside the areas is refused", kshIn3 + "BlockState = 2; 999", 1,
         "=> BlockState command, invalid area UID: 999",
         [](ActionWorld& w) { return w.state(3)->BlockState != 2; }},
        {"an area that is not an integer is refused", kshIn3 + "BlockState = 2; x", 1,
         "invalid area UID", nullptr},
    };
    // The checks are EXPECTs, so one failing case does not stop those after it, and the trace adds
    // the case name to the failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run(actions(c.body));
        EXPECT_EQ(r.errors, c.errors);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line));
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this));
        }
    }
}

TEST_F(ActionWorld, RegionStateCommands) {
    ASSERT_TRUE(loaded);
    // The map is searched for water instead of naming a UID, and the assertion keeps -1 from being
    // written into the SelectRegion line below.
    const int32_t water = firstWater();
    ASSERT_GE(water, 0);
    const std::string kshIn3 = "SelectFaction = KSH\nSelectRegion = 3\n";
    const std::string kshInWater =
        "SelectFaction = KSH\nSelectRegion = " + std::to_string(water) + "\n";
    // Gives "Transport = 1" a higher level to leave alone: region 3 stays at 3, because the
    // one-region form only raises. The ALL case that follows must bring the same 3 down to 1, so
    // these two cases depend on their order.
    state(3)->TransportLvl = 3;
    // Has to come before the table, because the area's UID is written into a script body there.
    // Region 5 is left out of the area on purpose and serves as the check that the command stops
    // at its edge.
    const int32_t area = addArea({2, 3, 4});
    // Stored and reported values may differ. SetControl = 150 stores 100 and reports 100, while
    // Development = 150 stores 100 but reports 150. CivLevel is stored as Development: 7 is held
    // at level 3, which gives 80, and level 2 gives 60.
    const std::vector<Case> cases = {
        {"control held at 100", kshIn3 + "SetControl = 150", 0, "set to 100",
         [](ActionWorld& w) { return w.rec(3)->Control == 100; }},
        {"loyalty held at -1", kshIn3 + "SetLoyalty = -5", 0, "for Keshan Horde",
         [](ActionWorld& w) { return w.rec(3)->Loyalty == -1; }},
        {"civilisation 7: level 3, reported as given", kshIn3 + "CivLevel = 7", 0, "SetCivLevel",
         [](ActionWorld& w) { return w.state(3)->Development == 80; }},
        {"development held at 100", kshIn3 + "Development = 150", 0, "set to 150",
         [](ActionWorld& w) { return w.state(3)->Development == 100; }},
        {"one region's transport only raised", kshIn3 + "Transport = 1", 0, "set to 1",
         [](ActionWorld& w) { return w.state(3)->TransportLvl == 3; }},
        {"ALL sets every land region, up or down", kshIn3 + "Transport = ALL; 1", 0,
         "all regions set to 1 ",
         [water](ActionWorld& w) {
             // Region 0 shows that the command went beyond the selected region 3, and the water
             // region shows that it kept to land.
             return w.state(3)->TransportLvl == 1 && w.state(0)->TransportLvl == 1 &&
                    w.state(water)->TransportLvl != 1;
         }},
        {"two parameters act on all whatever the first", kshIn3 + "CivLevel = 44; 2", 0,
         "all regions set to",
         [](ActionWorld& w) {
             // Region 10 was never selected, so its 60 proves that the second form acts on all
             // regions. The 44 in the first place is neither refused nor used.
             return w.state(3)->Development == 60 && w.state(10)->Development == 60;
         }},
        {"CivLevel without region", "CivLevel = 2", 1, "no region selected (and no ALL", nullptr},
        {"CivLevel not an integer", "CivLevel = ALL; x", 1, "CivLevel is not an integer", nullptr},
        {"civilisation level on water ignored", kshInWater + "CivLevel = 2", 0,
         "can't set the civ level of a non land region", nullptr},
        {"colonial penetration reaches 101 when set", kshIn3 + "SetColonialPen = 140", 0,
         "set to 101", [](ActionWorld& w) { return w.rec(3)->ColonialPen == 101; }},
        {"a change stops at 100", kshIn3 + "SetColonialPen = 90\nChgColonialPen = 30", 0,
         "changed to 100", [](ActionWorld& w) { return w.rec(3)->ColonialPen == 100; }},
        {"no change from 101", kshIn3 + "SetColonialPen = 101\nChgColonialPen = -30", 0,
         "[Warning]", [](ActionWorld& w) { return w.rec(3)->ColonialPen == 101; }},
        {"colonial penetration without region ends quietly", "SelectFaction = KSH\nColonialPen = 5",
         0, "SetColonialPen command, no region selected", nullptr},
        // Brannoch Wood lies outside the colonial areas, whose reckoning
        // would drop a status without penetration.
        {"status by UID from a water selection", kshInWater + "ColStatus = 9; 2", 0, "set to 2",
         [](ActionWorld& w) {
             // The UID in the command replaces the water selection, so the land rule is applied to
             // region 9. Without a UID, as in the next case, the water region itself is tested and
             // an error counted.
             return w.rec(9)->ColStatus == 2 && w.eng().SelectedRegionUID() == 9;
         }},
        {"status on water counts", kshInWater + "ColStatus = 2", 1,
         "=> SetColStatus command, not a land region.", nullptr},
        {"block state over an area, no region needed", "BlockState = 2; " + std::to_string(area), 0,
         "BlockState",
         [](ActionWorld& w) {
             return w.state(2)->BlockState == 2 && w.state(4)->BlockState == 2 &&
                    w.state(5)->BlockState != 2;
         }},
        {"LoyaltyEth accepted silently", kshIn3 + "LoyaltyEth = 3", 0, nullptr, nullptr},
        {"style, name and faction style",
         kshIn3 + "CityStyle = 4\nPlannedCityName = New Harrow\nSetFacStyle = 0", 0,
         "SetFacStyle Keshan Horde set to 1",
         [](ActionWorld& w) {
             return w.state(3)->CityStyle == 4 && w.state(3)->PlannedCityName == "New Harrow";
         }},
        {"VP not an integer", kshIn3 + "VP = many", 1, "VP is not an integer", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = run(actions(c.body));
        EXPECT_EQ(r.errors, c.errors);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line));
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this));
        }
    }
    // LoyaltyEth writes no line of its own.
    const RunResult quiet = run(actions(kshIn3 + "LoyaltyEth = 3"));
    // The table can only ask for a line that is present, so the absence of one needs this separate
    // run. The short text "Loyalty" would match a line of either loyalty command.
    EXPECT_FALSE(hasLine(quiet.lines, "Loyalty"));
}

TEST_F(ActionWorld, SimpleLoyaltySetsTheRegionWideValue) {
    ASSERT_TRUE(loaded);
    Settings().rulSimpleLoyalty = true;
    // Read before the run, so that the faction's own record can be compared afterwards whatever
    // loyalty the demo game starts with.
    const int32_t before = rec(3)->Loyalty;
    const RunResult r = run(actions("SelectFaction = KSH\nSetLoyalty = 3; 120"));
    EXPECT_EQ(r.errors, 0);
    // With the simple rule on, the value goes to the region and not to the faction: 120 is held at
    // 100 in the region's record, the faction's record keeps its old value, and the line naming
    // the Keshan Horde, which the ordinary rule writes, must not appear.
    EXPECT_EQ(state(3)->GetLoyalty(), 100);
    EXPECT_EQ(rec(3)->Loyalty, before);
    EXPECT_FALSE(hasLine(r.lines, "for Keshan"));
}
