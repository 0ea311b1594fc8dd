// Conditions on events fired and on units known by name, the random pick
// of a unit, and the counts of controlled areas, victory points and units.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UEventStates.h"
#include "scripts/ScriptCondHarness.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using condtest::CondCase;
using scripttest::hasLine;

namespace {

class UnitCondWorld : public condtest::CondWorld {
protected:
    void SetUp() override { ASSERT_TRUE(loaded); }
    TUnit* unit(const char* t, int32_t group, int32_t index) {
        return tag(t)->GetGroup(group)->Get(index);
    }
    int32_t countLines(const std::vector<std::string>& lines, const std::string& text) {
        int32_t n = 0;
        for (const std::string& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(UnitCondWorld, EvalEventComparesOccurrencesOrFeedsTheRegistry) {
    for (int i = 0; i < 2; ++i)
        run("StartEvent = Twice|99|0|NULL|NULL|NULL|NULL\nActions\nEndEvent\n");
    ASSERT_NE(state("Twice"), nullptr);
    ASSERT_EQ(state("Twice")->Occurences, 2);
    expectCases({
        {"EvalEvent = Twice;=;2", true, 0, "EvalEvent evaluated: Checking Twice 2 equal to 2 True"},
        {"EvalEvent = Twice;<;2", false, 0, "strictly inferior to 2 False"},
        {"EvalEvent = twice; >= ;1", true, 0,
         "EvalEvent evaluated: Checking Twice Twice 2 at least equal to 1 True"},
        {"EvalEvent = Twice;>;1", true, 0, "Checking Twice Twice 2 strictly superior to 1 True"},
        {"EvalEvent = Twice;<=;1", false, 0, "at most equal to 1 False"},
        {"EvalEvent = Nobody;=;0", false, 0,
         "EvalEvent evaluated: Nobody is unknown (or not referenced yet), Conditions set to False"},
        {"EvalEvent = Twice;=", true, 1, "=> EvalEvent command, need to have 3 parameters"},
    });
    // An operator it does not know adds the count to the active registry,
    // when there is one, and makes no test.
    TScriptEngine& e = engine();
    const int32_t before = e.Registries[4];
    condtest::Outcome o = cond("RegActivate = 4\nEvalEvent = Twice;ADD;5");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(e.Registries[4], before + 5);
    EXPECT_TRUE(hasLine(o.lines, "EvalEvent Registry 4 used, adding 5 to it, for an end value of"));
    o = cond("RegDeActivate\nEvalEvent = Twice;ADD;5");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(e.Registries[4], before + 5);
    EXPECT_FALSE(hasLine(o.lines, "EvalEvent"));
}

TEST_F(UnitCondWorld, EvalUnqUnitFiltersOnFixationThenTriesTheElements) {
    TScriptEngine& e = engine();
    TUnit* red = unitNamed("Red Cairn Band");
    ASSERT_NE(red, nullptr);
    expectCases({
        {"EvalUnqUnit = Red Cairn Band", true, 0, "Unique unit: Red Cairn Band found"},
        {"EvalUnqUnit = Red Cairn Band;NOT", false, 0, ""},
        {"EvalUnqUnit = Red Cairn Band;FIXED", false, 0, "... but Fixtype differs"},
        {"EvalUnqUnit = Red Cairn Band;FIXED", false, 0,
         "Unique unit: Red Cairn Band NOT found / FixType differs"},
        {"EvalUnqUnit = Red Cairn Band;0", true, 0, ""},
        {"EvalUnqUnit = Nobody;NOT", true, 0, "Unique unit: Nobody NOT found / FixType differs"},
        {"EvalUnqUnit = Red Cairn Band;x;y;z", true, 1,
         "=> Evaluate Unique Unit command, need to have 1 to 3 parameters"},
        {"EvalUnqUnit", true, 1, ""},
    });
    // Found: the unit, its first element, group, faction and the record of
    // its region are selected.
    cond("EvalUnqUnit = Red Cairn Band");
    EXPECT_EQ(e.CurrentUnit, red);
    EXPECT_EQ(e.CurrentSubUnit, red->Get(0));
    EXPECT_EQ(e.CurrentGroup, red->GetGroup());
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
    EXPECT_EQ(e.SelectedRegion(), tag("TAM")->Regions.Find(19));
    // An element's name: the element and its unit.
    condtest::Outcome o = cond("EvalUnqUnit = Grey Tarn", "");
    EXPECT_TRUE(o.fired);
    EXPECT_TRUE(hasLine(o.lines,
                        "Select Unique unit: found as an unit which have a sub unit of "
                        "name Grey Tarn"));
    EXPECT_EQ(e.CurrentSubUnit, red->Get(1));
    EXPECT_EQ(e.CurrentUnit, red);
    // A name holding "not" switches NOT on by itself.
    red->InternalName = "Knotted Band";
    EXPECT_FALSE(cond("EvalUnqUnit = Knotted Band").fired);

    // Two of one name in one faction: each is reported, the first that
    // passes the filter is taken.
    unit("KSH", 0, 1)->InternalName = "Twin";
    unit("KSH", 1, 0)->InternalName = " Twin ";
    unit("KSH", 1, 0)->Fixing = 2;
    o = cond("EvalUnqUnit = Twin;2");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(countLines(o.lines, "Unique unit: Twin found"), 2);
    EXPECT_EQ(countLines(o.lines, "... but Fixtype differs"), 1);
    EXPECT_EQ(e.CurrentUnit, unit("KSH", 1, 0));
    EXPECT_EQ(e.SelectedRegionUID(), 10);
    o = cond("EvalUnqUnit = Twin;3");
    EXPECT_FALSE(o.fired);
    EXPECT_EQ(countLines(o.lines, "... but Fixtype differs"), 2);
}

// A name borne in two factions: the factions are tried in their order,
// each one's units in its own, and the elements' names likewise.
TEST_F(UnitCondWorld, NamesSharedByTwoFactionsFollowTheFactionsOrder) {
    TScriptEngine& e = engine();
    auto rank = [&](const char* t) {
        for (int32_t i = 0; i < game->Factions->Count(); ++i)
            if (game->Factions->Get(i) == tag(t)) return i;
        return -1;
    };
    const bool kshFirst = rank("KSH") < rank("TAM");
    TUnit* first = kshFirst ? unit("KSH", 0, 1) : unitNamed("Red Cairn Band");
    TUnit* second = kshFirst ? unitNamed("Red Cairn Band") : unit("KSH", 0, 1);
    ASSERT_NE(first->GetFaction(), second->GetFaction());
    first->InternalName = "Shared";
    second->InternalName = "Shared";
    first->Fixing = 0;
    second->Fixing = 3;
    // Every unit of the name is reported until one passes.
    condtest::Outcome o = cond("EvalUnqUnit = Shared;3", "");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(countLines(o.lines, "Unique unit: Shared found"), 2);
    EXPECT_EQ(e.CurrentUnit, second);
    o = cond("EvalUnqUnit = Shared", "");
    EXPECT_EQ(countLines(o.lines, "Unique unit: Shared found"), 1);
    EXPECT_EQ(e.CurrentUnit, first);
    // The selection: the first faction holding one that passes, or the
    // selected faction's alone.
    cond("SelUnqUnit = Shared;OnlyFixed", "");
    EXPECT_EQ(e.CurrentUnit, second);
    cond("SelUnqUnit = Shared", "");
    EXPECT_EQ(e.CurrentUnit, first);
    const char* secondTag = kshFirst ? "TAM" : "KSH";
    cond("SelUnqUnit = Shared;RestrictFac", secondTag);
    EXPECT_EQ(e.CurrentUnit, second);

    // An element's name in both: the first faction's element, unless its
    // unit fails the filter.
    first->Get(0)->SetName("Shared Rider");
    second->Get(0)->SetName(" Shared Rider");
    cond("EvalUnqUnit = Shared Rider", "");
    EXPECT_EQ(e.CurrentSubUnit, first->Get(0));
    o = cond("EvalUnqUnit = Shared Rider;3", "");
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(e.CurrentSubUnit, second->Get(0));
    cond("SelUnqUnit = Shared Rider;OnlyFixed", "");
    EXPECT_EQ(e.CurrentSubUnit, second->Get(0));
    cond("SelUnqSubUnit = Shared Rider", "");
    EXPECT_EQ(e.CurrentSubUnit, first->Get(0));
    EXPECT_EQ(e.CurrentFaction, first->GetFaction());
}

TEST_F(UnitCondWorld, PickUnitInARegionOrAnArea) {
    TScriptEngine& e = engine();
    auto pick = [&](const std::string& line, const std::string& faction = "KSH") {
        RandomState().RandSeed = 777;
        return run("SelectFaction = " + faction + "\n" + line + "\n");
    };
    // Yurtfield (8): the khan, a lone leader, and two riders.
    scripttest::RunResult r = pick("PickUnit = 8;0;-1");
    EXPECT_EQ(r.errors, 0);
    ASSERT_NE(e.CurrentUnit, nullptr);
    TUnit* first = e.CurrentUnit;
    EXPECT_FALSE(first->IsLoneLeader());
    EXPECT_EQ(e.CurrentGroup, first->GetGroup());
    EXPECT_EQ(e.SelectedRegionUID(), 8);
    EXPECT_TRUE(hasLine(r.lines, "PickUnit command, picked this unit " + first->GetName() +
                                     " in group " + first->GetGroup()->GetName() +
                                     " in region 8 Yurtfield"));
    pick("PickUnit = 8;0;-1");
    EXPECT_EQ(e.CurrentUnit, first);  // the same seed, the same unit

    // Sub-type 0 in Clanhold is only the Tamrik chieftain, a lone leader:
    // nothing picked, nothing written, the selection emptied.
    r = pick("SelectRegion = 3\nPickUnit = 19;0;0", "TAM");
    EXPECT_EQ(e.CurrentUnit, nullptr);
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    EXPECT_FALSE(hasLine(r.lines, "picked"));
    // A blocked region is passed over.
    game->RegionCmns->Get(8)->BlockState = 1;
    r = pick("PickUnit = 8;0;1");
    EXPECT_EQ(e.CurrentUnit, nullptr);
    // The area form draws among the open regions of the area.
    r = pick("PickUnit = 3;1;1");
    ASSERT_NE(e.CurrentUnit, nullptr);
    EXPECT_NE(e.SelectedRegionUID(), 8);
    EXPECT_TRUE(Areas().At(3)->ContainsRegion(e.SelectedRegionUID()));
    EXPECT_EQ(e.RegionList.Values(), std::vector<int32_t>{e.SelectedRegionUID()});
    EXPECT_TRUE(hasLine(r.lines, "PickUnit command (Area), picked this unit"));
    // Every region blocked: the failure line, nothing drawn.
    for (int32_t region : *Areas().At(3)) game->RegionCmns->Get(region)->BlockState = 1;
    r = pick("PickUnit = 3;1;1");
    EXPECT_EQ(e.CurrentUnit, nullptr);
    EXPECT_TRUE(hasLine(r.lines,
                        "PickUnit command, failed to Pick a unit with these parameters "
                        "(Blocked regions discarded) 3 1 1 Group, Unit, Region "
                        "selectors set to nil now."));

    const struct {
        const char* line;
        const char* seen;
    } refused[] = {
        {"PickUnit = 8;0;7", "=> PickUnit command, SubType too high. 7"},
        {"PickUnit = 99;1;-1", "=> PickUnit command, the Area 99 is unknown."},
        {"PickUnit = 42;0;-1", "=> PickUnit command, the Region 42 is not a region of the map."},
        {"PickUnit = -1;0;-1", "=> PickUnit command, the Region -1 is not a region of the map."},
    };
    for (const auto& c : refused) {
        r = pick(c.line);
        EXPECT_EQ(r.errors, 1) << c.line;
        EXPECT_TRUE(hasLine(r.lines, c.seen)) << c.line;
    }
    // No record is made for a region off the map.
    EXPECT_EQ(tag("KSH")->Regions.Find(42), nullptr);
    EXPECT_EQ(tag("KSH")->Regions.Find(-1), nullptr);
    r = run("PickUnit = 8;0;-1\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> PickUnit command, no faction selected"));
}

TEST_F(UnitCondWorld, ControlledAreasAndVictoryPoints) {
    TScriptEngine& e = engine();
    // Area 5: Orvale (22) with 5 VP held by the Orvali, Saltreach (14) with
    // 2 that nobody holds; area 6 has no VP at all.
    game->RegionCmns->Get(22)->VP = 5;
    game->RegionCmns->Get(14)->VP = 2;
    tag("ORV")->ControlledVP = -1;
    scripttest::RunResult r = run("SelectFaction = ORV\nCountCtrlAreas = esvIntVar(1);5;6\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.GetExposedVar("esvIntVar(1)"), 1);
    EXPECT_TRUE(hasLine(r.lines,
                        "Count Controlled Areas: Orvali Sea League controls entirely 1 "
                        "area(s), value stored in esvIntVar(1)"));
    game->RegionCmns->Get(14)->VP = 0;
    r = run("SelectFaction = ORV\nCountCtrlAreas = esvIntVar(1);99;5;6\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> Count Controlled Areas: Area not found 99"));
    EXPECT_EQ(e.GetExposedVar("esvIntVar(1)"), 2);
    r = run("SelectFaction = ORV\nCountVP = esvIntVar(2)\n");
    EXPECT_EQ(e.GetExposedVar("esvIntVar(2)"), 5);
    EXPECT_TRUE(hasLine(r.lines,
                        "Count VP: Orvali Sea League possess:  5  VP(s), value stored in "
                        "esvIntVar(2)"));

    const struct {
        const char* text;
        int32_t errors;
        const char* seen;
    } refused[] = {
        {"SelectFaction = ORV\nCountVP = esvIntVar(100)", 1,
         "=> Count VP: not recognized as an exposed var esvIntVar(100)"},
        {"CountVP = esvIntVar(2)", 1, "=> Count VP: No faction selected"},
        {"SelectFaction = ORV\nCountVP = esvIntVar(2);x", 1,
         "=> Count VP: Need the esvIntVar where to store the result"},
        {"CountCtrlAreas = x", 2, "=> Count Controlled Areas: Need the esvIntVar"},
        {"SelectFaction = ORV\nCountCtrlAreas = x;5", 1,
         "=> Count Controlled Areas: not recognized as an exposed var x"},
    };
    e.SetExposedVar("esvIntVar(2)", 77);
    for (const auto& c : refused) {
        r = run(std::string(c.text) + "\n");
        EXPECT_EQ(r.errors, c.errors) << c.text;
        EXPECT_TRUE(hasLine(r.lines, c.seen)) << c.text;
    }
    EXPECT_EQ(e.GetExposedVar("esvIntVar(2)"), 77);
}

TEST_F(UnitCondWorld, UnitCountsByPlaceSubTypeAndDefinition) {
    // The khan (a lone leader) leads a combined unit of riders (definition 0).
    TUnit* khan = unitNamed("1. Keshan Khan");
    ASSERT_NE(khan, nullptr);
    khan->CombiList = "Old Riders|0|Riders|&";
    expectCases({
        // Yurtfield: two riders and the outriders' lancer host beside the
        // khan, who is not counted.
        {"CountUnits = 8;0;KSH;-1;>=;1", true, 0,
         "CountUnits evaluated: Checking 3 at least equal to 1 True"},
        {"CountUnits = 8;0;KSH;-1;=;4", false, 0,
         "CountUnits evaluated: Checking 4 equal to 3 False"},
        {"CountUnits = 8;0;1000001;1;<=;3", true, 0, "Checking 3 at most equal to 3 True"},
        {"CountUnits = 8;0;KSH;0;=;0", true, 0, ""},
        // Operators it lacks: no test, no line.
        {"CountUnits = 8;0;KSH;-1;<;1", true, 0, ""},
        {"CountUnits = 8;0;KSH;-1;dice;1", true, 0, ""},
        // A die of one face rolls 1: holds only for none.
        {"CountUnits = 8;0;KSH;-1;DICE;1", false, 0, "Checking 3 vs Dice Roll of  1 False"},
        {"CountUnits = 30;0;KSH;-1;DICE;1", true, 0, "Checking 0 vs Dice Roll of  1 True"},
        // Only the exact "1" is the area form.
        {"CountUnits = 3; 1;KSH;-1;=;0", true, 0, ""},
        {"CountUnits = 3;1;KSH;1;>=;5", true, 0, ""},
        {"CountUnits = 99;1;KSH;-1;=;0", true, 1, "=> CountUnits command, the Area 99 is unknown."},
        {"CountUnits = 42;0;KSH;-1;=;0", true, 1,
         "=> CountUnits command, the Region 42 is not a region of the map."},
        {"CountUnits = 8;0;ZZZ;-1;=;0", true, 1,
         "=> CountUnits command, the Faction 0 is unknown."},
        {"CountUnits = 8;0;KSH;7;=;0", true, 1, "=> CountUnits command, SubType too high. 7"},
        {"CountUnits = 8;0;ZZZ;9;=;0;x", true, 3,
         "=> CountUnits command, need to have 6 parameters"},
        // Definitions: five riders and the khan's combined one.
        {"CountUnitDef = MAP;0;=;6", true, 0, "CountUnitDef evaluated: Checking 6 equal to 6 True"},
        {"CountUnitDef = -1;0;>;5", true, 0, "Checking 6 greater than 5 True"},
        // The one raft flotilla, in the Gull Sound.
        {"CountUnitDef = MAP;2;=;1", true, 0, "Checking 1 equal to 1 True"},
        {"CountUnitDef = 3;0;<;6", false, 0, "Checking 6 lower than 6 False"},
        {"CountUnitDef = 4;0;=;0", true, 0, ""},
        {"CountUnitDef = MAP;0;DICE;1", false, 0, "vs Dice Roll of  1 False"},
        {"CountUnitDef = MAP;0;==;1", true, 0, ""},
        {"CountUnitDef = REG;0;=;0", true, 1, "=> CountUnitDef command, no region selected."},
        {"CountUnitDef = Nowhere;0;=;0", true, 1,
         "=> CountUnitDef command, unknown Area Alias Nowhere"},
        {"CountUnitDef = MAP;99;=;0", true, 1, "=> CountUnitDef command, unknown UnitDef Alias 99"},
        {"CountUnitDef = MAP;0;=", true, 1, "=> CountUnitDef command, need to have 4 parameters"},
    });
    expectCases({{"CountUnitDef = REG;0;=;3", true, 0, "Checking 3 equal to 3"}}, "KSH", "8");
    expectCases(
        {{"CountUnitDef = MAP;0;=;0", true, 1, "=> CountUnitDef command, no faction selected."}},
        "");
    // Region form: the empty record made for a faction with none there.
    ASSERT_EQ(tag("TAM")->Regions.Find(30), nullptr);
    EXPECT_FALSE(cond("CountUnits = 30;0;TAM;-1;>=;1").fired);
    EXPECT_NE(tag("TAM")->Regions.Find(30), nullptr);
    // None for a region off the map.
    cond("CountUnits = 42;0;TAM;-1;>=;1");
    cond("CountUnits = -1;0;TAM;-1;>=;1");
    EXPECT_EQ(tag("TAM")->Regions.Find(42), nullptr);
    EXPECT_EQ(tag("TAM")->Regions.Find(-1), nullptr);
}

// A line lacking the parameters its keyword reads reports its count error,
// reads nothing it lacks, and the run goes on with the next line.
TEST_F(UnitCondWorld, LinesLackingParametersReportAndTheRunGoesOn) {
    Settings().rulResearches = true;
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"EvalEvent", "=> EvalEvent command, need to have 3 parameters"},
        {"EvalUnqUnit", "=> Evaluate Unique Unit command, need to have 1 to 3 parameters"},
        {"PickUnit = 8", "=> PickUnit command, need to have 3 parameters"},
        {"CountCtrlAreas", "=> Count Controlled Areas: Need the esvIntVar"},
        {"CountVP", "=> Count VP: Need the esvIntVar where to store the result"},
        {"CountUnits = 8", "=> CountUnits command, need to have 6 parameters"},
        {"CountUnits", "=> CountUnits command, need to have 6 parameters"},
        {"CountUnitDef = MAP", "=> CountUnitDef command, need to have 4 parameters"},
        {"EvalRgnOwned", "=> EvalRgnOwned command, syntax is:"},
        {"NotEnemy", "=> NotEnemy command, syntax is:"},
        {"EvalRgnVP", "=> EvalRgnVP command, syntax is:"},
        {"EvalRgnObj", "=> EvalRgnObj command, syntax is:"},
        {"EvalRgnStruc = 8;KSH", "=> EvalRgnStruc command, syntax is:"},
        {"EvalTechKnown", "=> EvalTechKnown: Syntax is:"},
        {"ActorEnabled", "=> Actor Enabled, syntax is:"},
        {"ActorDisabled", "=> Actor Disabled, syntax is:"},
        {"ActorUnderUse", "=> Actor Under Use, syntax is:"},
        {"CheckOption = 5010", "=> Check Option, syntax is:"},
        {"CanPayOption", "=> CanPayOption, syntax is:"},
        {"EvalReplacement = KSH", "=> Evaluate Replacements, syntax is:"},
        {"IsObsoleteModelGen", "=> IsObsoleteModelGen, Syntax is"},
        {"IsObsoleteStrucGen", "=> IsObsoleteStrucGen, Syntax is"},
        {"EvalPrisoners = XXX", "=> Evaluate Prisoners, syntax is:"},
        {"EvalRgnDecisionDef = 2", "=> EvalRgnDecisionDef, syntax is:"},
        {"EvalRgnDecisionAct = 1", "=> EvalRgnDecisionAct, syntax is:"},
        {"IsRgnDecisionActValid", "=> IsRgnDecisionActValid, syntax is:"},
        {"EvalRuler = 0", "=> EvalRuler command, syntax is:"},
    };
    std::string body;
    for (const auto& [line, seen] : lines) body += line + "\n";
    const condtest::Outcome o = cond(body + "EvalFactionSel", "KSH", "8");
    EXPECT_EQ(o.errors, static_cast<int32_t>(lines.size()));
    for (const auto& [line, seen] : lines) EXPECT_TRUE(hasLine(o.lines, seen)) << line;
    EXPECT_TRUE(hasLine(o.lines, "Evaluate Faction Selected : True"));
    EXPECT_TRUE(o.fired);
    // The command of the Actions block alike.
    const scripttest::RunResult r =
        run("SelectFaction = KSH\nStartEvent = Bare|99|0|NULL|NULL|NULL|NULL\nActions\n"
            "ChangeOption = 5030\nChgOption\nEndEvent\n");
    EXPECT_EQ(r.errors, 2);
}
