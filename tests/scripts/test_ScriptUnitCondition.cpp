// The condition commands of the selected forces (experience, hits,
// cohesion, build flag, leader activity, the sub-unit count) and the stored
// faction and region references with the element added to a unit.
#include <gtest/gtest.h>

#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UModel.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class UnitStateWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    // The Keshan khan's stack: the khan (a leader) and two rider units.
    TGroup* khanStack() { return tag("KSH")->GetGroup(0); }

    // Runs the body as the actions of an event, the selection set by `setup`
    // once the actions begin.
    RunResult act(const std::string& body, const std::function<void(TScriptEngine&)>& setup = {}) {
        return runActions(body, setup);
    }
    void selectGroup(TScriptEngine& e, TGroup* g) {
        e.CurrentFaction = g->GetFaction();
        e.CurrentGroup = g;
        e.CurrentUnit = g->Get(0);
    }
};

}  // namespace

TEST_F(UnitStateWorld, ElementCommandsFollowTheLeaderFlags) {
    ASSERT_TRUE(loaded);
    // Every model of the stack gains levels; three levels at most.
    for (int32_t m : {5, 6, 7}) Models().Get(m)->ProgRate = 10;
    Settings().expMaxLevel = 3;
    TGroup* g = khanStack();
    TSubUnit* khan = g->Get(0)->Get(0);
    TSubUnit* archer = g->Get(1)->Get(0);
    struct Case {
        const char* line;
        int32_t errors;
        int32_t khanLevel, archerLevel;
    };
    const Case cases[] = {
        {"AddXpToGroup = 1", 0, 0, 1},
        {"AddXpToGroup = 1;EvenToLeaders", 0, 1, 2},
        {"AddXpToGroup = 1;OnlyToLeaders", 0, 2, 2},
        {"AddXpToGroup = 1;evenToLeaders;OnlyToLeaders", 1, 2, 2},
        // Stops at the top level at once, however many are asked.
        {"AddXpToGroup = 2000000000;EvenToLeaders", 0, 3, 3},
        {"AddXpToGroup = Many", 0, 3, 3},
    };
    for (const Case& c : cases) {
        const RunResult r =
            act(std::string(c.line) + "\n", [&](TScriptEngine& e) { selectGroup(e, g); });
        EXPECT_EQ(r.errors, c.errors) << c.line;
        EXPECT_EQ(khan->GetXPLevel(), c.khanLevel) << c.line;
        EXPECT_EQ(archer->GetXPLevel(), c.archerLevel) << c.line;
    }
    // No group: a warning, no error.
    const RunResult r = act("AddXpToGroup = 1\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] AddXPToGroup: No group selected"));
}

TEST_F(UnitStateWorld, HealthCohesionAndBuildFlag) {
    ASSERT_TRUE(loaded);
    TGroup* g = khanStack();
    TSubUnit* khan = g->Get(0)->Get(0);
    TSubUnit* archer = g->Get(1)->Get(0);
    const auto sel = [&](TScriptEngine& e) { selectGroup(e, g); };
    RunResult r = act("ChgGroupHealth = -200\n", sel);
    EXPECT_EQ(archer->Hits, 1);
    EXPECT_EQ(khan->Hits, 1);
    EXPECT_TRUE(hasLine(r.lines, "ChgGroupHealth: 1000020 Arban"));
    EXPECT_TRUE(hasLine(r.lines, "health changed by -200 %"));
    act("ChgGroupHealth = 50\nChgGroupHealth = 50\n", sel);
    EXPECT_EQ(archer->Hits, archer->MaxHits());
    // The unit commands act on the selected unit alone, whatever
    // "rulCohesion" says.
    Settings().rulCohesion = false;
    const int32_t untouched = g->Get(2)->Get(0)->Cohesion;
    const auto selRiders = [&](TScriptEngine& e) {
        selectGroup(e, g);
        e.CurrentUnit = g->Get(1);
    };
    r = act("ChgUnitCoh = -50\n", selRiders);
    EXPECT_EQ(archer->Cohesion, archer->MaxCohesion() - RoundHalfEven(archer->MaxCohesion() / 2.0));
    EXPECT_EQ(g->Get(2)->Get(0)->Cohesion, untouched);
    EXPECT_TRUE(hasLine(r.lines, "ChgUnitCohesion: 1000023 2. Keshan Horde Riders"));
    // Build flag: only "1" sets it.
    act("SetBuildFlag = 1\n", selRiders);
    EXPECT_EQ(archer->BuildFlag, 1);
    r = act("SetBuildFlag = True\n", selRiders);
    EXPECT_EQ(archer->BuildFlag, 0);
    EXPECT_TRUE(hasLine(r.lines, "Build flag is now False"));
    EXPECT_EQ(act("SetBuildFlag = 1;0\n", selRiders).errors, 1);
}

TEST_F(UnitStateWorld, LeaderActivitySelectsTheElementsForces) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TGroup* g = tag("TAM")->GetGroup(0);
    TUnit* chief = g->Get(0);
    const auto sel = [&](TScriptEngine& en) {
        en.CurrentFaction = tag("KSH");
        en.CurrentSubUnit = chief->Get(0);
    };
    RunResult r = act("SetLeaderActivity = 1\n", sel);
    EXPECT_EQ(chief->Activation, 1);
    EXPECT_EQ(e.CurrentUnit, chief);
    EXPECT_EQ(e.CurrentGroup, g);
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    // "reroll" in lower case is no reroll: a word read as 0.
    act("SetLeaderActivity = reroll\n", sel);
    EXPECT_EQ(chief->Activation, 0);
    // Neither a unit nor an element: the warning twice, no error.
    r = act("SetLeaderActivity = 1\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(std::count_if(r.lines.begin(), r.lines.end(),
                            [](const std::string& l) {
                                return l.find("[Warning] SetLeaderActivity: No Selected unit") !=
                                       std::string::npos;
                            }),
              2);
    EXPECT_EQ(act("SetLeaderActivity\n", sel).errors, 1);
}

TEST_F(UnitStateWorld, SubUnitCountStoresTheSelectionSize) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TGroup* g = khanStack();
    const auto sel = [&](TScriptEngine& en) {
        en.CurrentFaction = tag("TAM");
        for (int32_t k = 0; k < 5; ++k) en.SelectedSubUnits.push_back(g->Get(1)->Get(k));
    };
    RunResult r = act("SubUnitCount = esvIntVar(3)\n", sel);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.GetExposedVar("esvIntVar(3)"), 5);
    EXPECT_TRUE(hasLine(r.lines,
                        "SubUnitsCount: Tamrik Clans possess:  5  SU, value stored in "
                        "esvIntVar(3)"));
    EXPECT_EQ(act("SubUnitCount = esvIntVar(100)\n", sel).errors, 1);
    // Outside any event too; every failed check counts.
    r = run("SubUnitCount = 7;8\n");
    EXPECT_EQ(r.errors, 3);
}

TEST_F(UnitStateWorld, StoredReferences) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // Restoring before storing.
    EXPECT_EQ(act("RestoreFactionRef\nRestoreRegionRef\n",
                  [&](TScriptEngine& en) { en.CurrentFaction = tag("KSH"); })
                  .errors,
              2);
    // Stored in the Conditions block, restored after other selections; two
    // parameters count one error and the command still acts.
    RunResult r =
        run("StartEvent = R1|99|0|NULL|NULL|NULL|NULL\nConditions\nSelectFaction = TAM\n"
            "SelectRegion = 19\nStoreFactionRef\nStoreRegionRef = a;b\nActions\n"
            "SelectFaction = KSH\nRestoreFactionRef\nRestoreRegionRef\nEndEvent\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(e.StoredFaction, tag("TAM")->GetUID());
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    EXPECT_EQ(e.SelectedRegionUID(), 19);
    EXPECT_EQ(e.SelectedRegion()->GetFaction(), tag("TAM"));
    // A region the faction never held: its record is made.
    e.StoredRegion = 37;
    ASSERT_EQ(tag("TAM")->Regions.Fetch(37, false), nullptr);
    act("RestoreRegionRef\n", [&](TScriptEngine& en) { en.CurrentFaction = tag("TAM"); });
    EXPECT_NE(tag("TAM")->Regions.Fetch(37, false), nullptr);
    EXPECT_EQ(e.SelectedRegionUID(), 37);
    // Faction 0 with erroneous-zero detection on is refused; off, restored.
    e.StoredFaction = 0;
    Settings().sysErroneousZero = true;
    r = act("RestoreFactionRef\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "StoredFac was 0 and Erroneous ZERO detection is active."));
    Settings().sysErroneousZero = false;
    EXPECT_EQ(act("RestoreFactionRef\n").errors, 0);
    // A faction no longer in the game: none selected, no line.
    e.StoredFaction = 424242;
    r = act("RestoreFactionRef\n", [&](TScriptEngine& en) { en.CurrentFaction = tag("KSH"); });
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.CurrentFaction, nullptr);
}

TEST_F(UnitStateWorld, AddToUnitSelRoundsHalfToEvenAndNeverLowersTheFixing) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    TUnit* riders = khanStack()->Get(1);
    // A model of 5 hits: half of it is 2.5, which goes to 2.
    Models().Get(5)->Hits = 5;
    const auto sel = [&](TScriptEngine& en) {
        en.CurrentFaction = tag("KSH");
        en.CurrentUnit = riders;
    };
    const int32_t before = riders->Count();
    riders->Fixing = 3;
    RunResult r = act("AddToUnitSel = 5;50;100;2;Fresh Archers\n", sel);
    EXPECT_EQ(r.errors, 0);
    ASSERT_EQ(riders->Count(), before + 1);
    TSubUnit* added = riders->Get(riders->Count() - 1);
    EXPECT_EQ(added->Hits, 2);
    EXPECT_EQ(added->Cohesion, added->MaxCohesion());
    EXPECT_EQ(added->GetName(), "Fresh Archers");
    EXPECT_EQ(riders->Fixing, 3);
    EXPECT_TRUE(hasLine(r.lines, "AddToUnitSel: Created new sub-unit in  2. Keshan Horde Riders"));
    riders->Fixing = 0;
    act("AddToUnitSel = 5;100;100;2\n", sel);
    EXPECT_EQ(riders->Fixing, 2);
    // Not added to the selection.
    EXPECT_TRUE(e.SelectedSubUnits.empty());
    // Model 0 and a missing selection are refused.
    r = act("AddToUnitSel = 0;100;100;2\n", sel);
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> AddToUnitSel: Erroneous Model, UID was 0"));
    EXPECT_EQ(act("AddToUnitSel = 5;100\n").errors, 3);
}
