// Attributes, research, rulers, leaders, pillage, mobilisation, elections,
// overrides, alliance, replacements, automatic raising and unit upgrades
// from the event scripts, on the demo game.
#include <gtest/gtest.h>

#include <functional>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/URulerDef.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// The selection is the first action, so each body can count on Keshan. The body needs no line end
// of its own, and may select another faction to override this one.
std::string rulerEvent(const std::string& body) {
    return "StartEvent = EvtRule|99|0|NULL|NULL|NULL|NULL\nActions\nSelectFaction = KSH\n" + body +
           "\nEndEvent\n";
}

class RulerWorld : public ScriptWorld {
public:
    // The fixture is built anew for each test, so the service is installed before the first script
    // line of the test runs.
    RulerWorld() { InstallScriptService(); }
    // Asks the engine at each call and keeps no pointer, so it stays right when the game behind it
    // changes.
    TFaction* ksh() { return engine().FactionByTag("KSH"); }
    int32_t forage(int32_t region) { return game->RegionCmns->Get(region)->Forage; }
    RunResult act(const std::string& body) { return run(rulerEvent(body)); }
    // Adds up the units group by group; the mobilisation cases compare this total before and after
    // a line.
    int32_t unitCount(TFaction* f) {
        int32_t n = 0;
        for (int32_t g = 0; g < f->GroupCount(); ++g) n += f->GetGroup(g)->Count();
        return n;
    }
    // The module's research items, read as a game under the rule reads them.
    void researchOn() {
        // The definitions belong to the shared game database and may still be there from an
        // earlier test. They are created only when missing and read only when empty, so a second
        // call does not load them twice.
        Settings().rulResearches = true;
        if (!GameDB().ResearchDefs) GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
        if (GameDB().ResearchDefs->Count() == 0)
            GameDB().ResearchDefs->LoadFromFile(GlobVar().ResearchPath);
    }
    int32_t progress(int32_t uid) {
        const TResearchItem* item = ksh()->Research.GetByUID(uid);
        // -1 means that the faction does not know the item, which differs from knowing it at 0 %.
        return item ? item->DiscoveryPerc : -1;
    }
};

struct RuleCase {
    const char* name;
    std::string body;
    int32_t errors;
    const char* line;  // a report line holding this text; nullptr for none
    // Looks at the world after the run; nullptr leaves an empty function, and the check is
    // skipped.
    std::function<bool(RulerWorld&)> holds;
};

// Runs the rows in order on one world without setting anything back. A row may build on the values
// left by the rows before it, so moving or removing one can change what the later ones must
// expect.
void runRuleCases(RulerWorld& w, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is a run of its own: stored values stay for the next row, selections do not.
        const RunResult r = w.act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line)) << joined(r);
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(w));
        }
    }
}

}  // namespace

TEST_F(RulerWorld, FactionAttributes) {
    ASSERT_TRUE(loaded);
    // Attribute 20 accepts 2 but not 3, and the refused value does not leave the old 2 standing:
    // it clears the attribute to -1. Attribute 120 is not kept like the others but read back as
    // the faction's kind.
    const std::vector<RuleCase> cases = {
        {"in range", "SetFactionAttribute = 20;2", 0,
         "SetFactionAttribute: Attribute \"Trade\" of Faction Keshan Horde set to 2",
         [](RulerWorld& w) { return w.ksh()->Attributes.GetValueByCode(20) == 2; }},
        {"out of range clears", "SetFactionAttribute = 20;3", 1,
         "Attribute Value out of range, set to NoUID.",
         [](RulerWorld& w) { return w.ksh()->Attributes.GetValueByCode(20) == -1; }},
        {"the organisation is the kind", "SetFactionAttribute = 120;3", 0, "\"Organization\"",
         [](RulerWorld& w) { return w.ksh()->GetKind() == 3; }},
        {"kind 15", "SetFactionAttribute = 15;1", 1, "=> SetFactionAttribute: Unknown Attribute",
         nullptr},
        {"an alias that did not resolve", "SetFactionAttribute = fatTech;1", 1,
         "Parameter 1 is not a number", nullptr},
    };
    runRuleCases(*this, cases);
}

TEST_F(RulerWorld, TechnologyDiscoveryAndEffects) {
    ASSERT_TRUE(loaded);
    // With the rule off the command is refused before its parameters matter, and this counts as an
    // error.
    Settings().rulResearches = false;
    RunResult r = act("SetTechDiscovery = 1");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "Game rule not activated, command ignored"));
    researchOn();
    // Items are numbered from 0, so the highest valid UID is the count less one. The table tries
    // this UID and the one after it.
    const int32_t last = GameDB().ResearchDefs->Count() - 1;
    // The item at index 2 is used below, so at least three must have been loaded.
    ASSERT_GE(last, 2);
    // Salt curing runs the scholars' event when mastered.
    TResearchDef& salt = *GameDB().ResearchDefs->At(2);
    // Both fields are set by the test, so that completing item 2 leads to the event whatever the
    // module's file says.
    salt.TemplateFile = "Triggered";
    salt.Triggers = "EvtScholarsBreakthrough";
    std::vector<std::string> nested;
    // Notes the keywords run by an engine other than the test's own, which is how a nested run
    // shows itself.
    ScriptDispatchHook() = [&](TScriptEngine& e, const TKeywordRow& row) {
        if (&e != &engine()) nested.emplace_back(row.Name);
    };
    const std::vector<RuleCase> cases = {
        {"0 on an unknown item adds it", "SetTechDiscovery = 1;0", 0,
         "SetTechDiscovery: RI not known, will be added",
         [](RulerWorld& w) { return w.progress(1) == 0; }},
        {"the last UID is accepted", "SetTechDiscovery = " + std::to_string(last) + ";20", 0,
         "set to 20", nullptr},
        {"above the last is refused", "SetTechDiscovery = " + std::to_string(last + 1) + ";20", 1,
         "Out of range", nullptr},
        {"a percentage above 100", "SetTechDiscovery = 1;101", 1, "Out of allowed range", nullptr},
    };
    runRuleCases(*this, cases);
    // The rows reach 20 % at most, so no item was completed and no event may have run.
    EXPECT_TRUE(nested.empty());

    // Completion runs the effect event in an engine of its own; the outer
    // run keeps its selection, registries and report.
    r =
        act("SelectRegion = 7\nRegInit = 24\nSetTechDiscovery = 2;100\nRegSumNum = 24;2\n"
            "SetPillage = 0");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(progress(2), 100);
    // The nested event does run RegSumNum lines, so the check of registry 24 has something to
    // guard against.
    EXPECT_NE(std::find(nested.begin(), nested.end(), std::string("RegSumNum")), nested.end());
    // RegInit gives 0 and the outer line adds 2. A different value would mean that the nested run
    // wrote into the outer registries.
    EXPECT_EQ(engine().Registries[24], 2);
    EXPECT_EQ(engine().CurrentFaction, ksh());
    EXPECT_TRUE(hasLine(r.lines, "SetPillage 7"));
    // The nested run writes into a report of its own.
    EXPECT_FALSE(hasLine(r.lines, "EvtScholarsBreakthrough"));
    // A mastered item is not brought down to 50; the line says so and counts no error.
    r = act("SetTechDiscovery = 2;50");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "already mastered"));
    EXPECT_EQ(progress(2), 100);
    // The hook refers to local variables of this test, so it is taken out before they go.
    ScriptDispatchHook() = nullptr;
}

TEST_F(RulerWorld, MakeTechKnownModesScriptAndMessages) {
    ASSERT_TRUE(loaded);
    researchOn();
    TResearchDef& salt = *GameDB().ResearchDefs->At(2);
    salt.TemplateFile = "Triggered";
    salt.Triggers = "EvtScholarsBreakthrough";
    int32_t nestedRuns = 0;
    ScriptDispatchHook() = [&](TScriptEngine& e, const TKeywordRow& row) {
        // Counts the StartEvent row alone, so an event counts once however many lines it has.
        if (&e != &engine() && std::string(row.Name) == "StartEvent") ++nestedRuns;
    };
    // Mode 0 stands for a game being built. The test begins outside it and returns to it for the
    // last check on messages.
    game->SetFileMode(1);
    // The item must be cleared first: the Change mode leaves it mastered, and a mastered item
    // would keep its 100 through the modes that follow.
    auto at80 = [&] {
        ksh()->Research.Clear();
        ksh()->GiveResearch(1, false, false, 80);
    };
    struct Mode {
        const char* line;
        int32_t expected;
    };
    for (const Mode m :
         {Mode{"1;Change;30", 100}, Mode{"1;Ignore;30", 30}, Mode{"1; REPLACE ;30", 30}}) {
        SCOPED_TRACE(m.line);
        at80();
        const RunResult r = act(std::string("MakeTechKnown = ") + m.line);
        EXPECT_EQ(r.errors, 0);
        // Change adds, 80 + 30 = 110, held at 100. Ignore and Replace both end at the given 30,
        // and the mode is read without regard to case or blanks.
        EXPECT_EQ(progress(1), m.expected);
    }
    // The modes above left item 1 at 30, so Change with 70 masters it and the Replace with 10 has
    // no effect. The last row gives no percentage: the item's own 35 is used, and RunScript is
    // recognised in its place.
    const std::vector<RuleCase> cases = {
        {"a mastered item stays", "MakeTechKnown = 1;Change;70\nMakeTechKnown = 1;Replace;10", 0,
         "MakeTechKnown: Begin", [](RulerWorld& w) { return w.progress(1) == 100; }},
        {"a bad mode", "MakeTechKnown = 1;Swap", 1, "Parameter: swap", nullptr},
        {"a third that is neither", "MakeTechKnown = 1;Change;lots", 1,
         "nor \"RunScript\". Parameter: lots", nullptr},
        {"an unknown item", "MakeTechKnown = 77;Change", 1, "was not found in database", nullptr},
        {"RunScript with the base percentage", "MakeTechKnown = 2;Change; runscript", 0, nullptr,
         [](RulerWorld& w) { return w.progress(2) == 35; }},
    };
    runRuleCases(*this, cases);
    // Item 2 stands at 35 %, so RunScript had nothing to run yet.
    EXPECT_EQ(nestedRuns, 0);
    // 35 + 65 = 100 completes the item, and only this starts its event. The two numbers depend on
    // the last row of the table.
    EXPECT_EQ(act("MakeTechKnown = 2;Change;65;RunScript").errors, 0);
    EXPECT_EQ(nestedRuns, 1);

    // Without RunScript the modifiers still apply, the script does not.
    ksh()->Research.Clear();
    EXPECT_EQ(act("MakeTechKnown = 2;Replace;100").errors, 0);
    EXPECT_EQ(nestedRuns, 1);
    const TResearchDef& needle = *GameDB().ResearchDefs->At(0);
    // The first modifier is read below, so the list must not be empty.
    ASSERT_GT(needle.FacModAdd.size(), 0u);
    EXPECT_EQ(act("MakeTechKnown = 0;Replace;100").errors, 0);
    // IndexOf gives -1 for a value that is not there, so 0 or more means that the set was added.
    EXPECT_GE(ksh()->FacModifiers.IndexOf(needle.FacModAdd.front()), 0);

    // No messages while a new game is built.
    game->SetFileMode(0);
    // Taken just before the line, so that events from the earlier runs do not count.
    const int32_t before = ksh()->Events.Count();
    EXPECT_EQ(act("MakeTechKnown = 3;Replace;100").errors, 0);
    // The research itself is still given in this mode; only the message is left out.
    EXPECT_EQ(progress(3), 100);
    EXPECT_EQ(ksh()->Events.Count(), before);
    ScriptDispatchHook() = nullptr;
}

TEST_F(RulerWorld, RulersElectionsAndOverrides) {
    ASSERT_TRUE(loaded);
    auto sets = [&] {
        std::vector<int32_t> v = ksh()->FacModifiers.Values();
        // Sorted, so that two lists compare equal whatever the order in which the sets were added.
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<int32_t> none = sets();
    RunResult r = act("AddRulerToFac = 3;0");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines,
                        "AddRulerToFac: New Ruler added to Faction. Ruler UID: 3 "
                        "Faction: KSH"));
    const std::vector<int32_t> third = sets();
    // Without this the comparison after the successions would prove nothing, as a ruler without
    // modifiers would pass it too.
    EXPECT_NE(third, none);
    // Each succession leaves only the new ruler's groups.
    for (const char* uid : {"0", "3", "0", "3"}) {
        r = act(std::string("AddRulerToFac = ") + uid + ";0");
        EXPECT_TRUE(hasLine(r.lines, "Ruler Position already taken: Will be replaced."));
    }
    EXPECT_EQ(ksh()->Rulers.Count(), 1);
    // The loop ends on ruler 3, as it began. If a succession left sets of the former ruler behind,
    // the list would now be longer than it was after the first appointment.
    EXPECT_EQ(sets(), third);

    // Messages and errors are counted apart: a bad position or period for an election is reported
    // but leaves the count at 0, while an unknown ruler or active state counts 1. The override
    // rows follow each other: 0 given twice is stored once, the refused 9999 leaves that one, and
    // the removal empties the list.
    const std::vector<RuleCase> cases = {
        {"NoReplace on a taken position", "AddRulerToFac = 1;0; noreplace", 0,
         "'NoReplace' set: Nothing will be done.",
         [](RulerWorld& w) { return w.ksh()->Rulers.GetByPosition(0)->UID == 3; }},
        {"a free position", "AddRulerToFac = 1;1;NoReplace", 0, "New Ruler added",
         [](RulerWorld& w) { return w.ksh()->Rulers.GetByPosition(1)->UID == 1; }},
        {"an unknown ruler", "AddRulerToFac = 99;1", 1, "was not found in Ruler DB. Ruler UID: 99",
         nullptr},
        {"position 2 counts no error", "SetNextElection = 2;3", 0,
         "=> SetNextElection: Invalid Position", nullptr},
        {"period 0 counts no error", "SetNextElection = 1;0", 0,
         "The Period must be an integer value higher than zero", nullptr},
        {"the next election", "SetNextElection = 1;4", 0,
         "new election for position 1 after 4 turns",
         [](RulerWorld& w) { return w.ksh()->GetElectionCounter(1) == 4; }},
        {"active state 2", "SetRulerItemActiveState = 3;2", 1,
         "Ruler ActiveState is not valid, should be 0 or 1. ActiveState entered: 2", nullptr},
        {"an unknown ruler's state", "SetRulerItemActiveState = 99;1", 1,
         "Ruler UID was not found in Ruler DB. Ruler UID: 99", nullptr},
        {"a state stored", "SetRulerItemActiveState = 3;1", 0, "Adding new ActiveState",
         [](RulerWorld& w) { return w.ksh()->RulerActiveOverrides.GetValue(3) == 1; }},
        {"an override twice", "SetFAOverride = 0\nSetFAOverride = 0", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->FAOverrides.Count() == 1; }},
        {"an override the module lacks", "SetFAOverride = 9999", 1,
         "FAOID was not found in database. FAOID entered: 9999",
         [](RulerWorld& w) { return w.ksh()->FAOverrides.Count() == 1; }},
        {"an override removed", "RemFAOverride = 0", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->FAOverrides.Count() == 0; }},
        {"an override that is no number", "RemFAOverride = x", 1, "FAOID is no integer", nullptr},
    };
    runRuleCases(*this, cases);
}

TEST_F(RulerWorld, LeadersPillageAndMobilisation) {
    ASSERT_TRUE(loaded);
    // The demo's leaders: two of rank 2. Riders may be raised in
    // Yurtfield: a pool of seven, five standing.
    ksh()->ForcePool.Clear();
    ksh()->ForcePool.Add(0, 7);
    // Counted before the first row. The callbacks capture this number by value and compare the
    // total with it.
    const int32_t units = unitCount(ksh());
    // Rank 2 has two leaders, and 2 - 3 falls below 1, so the rank goes; the text "NULL" shows
    // that the loss for rank 5 made no entry either. Rank 1 is then held at the largest number,
    // and the odd list must leave it there although its first pair is complete. Of two equal
    // leader definitions, one removal takes one.
    const std::vector<RuleCase> cases = {
        {"a rank the pool lacks is not made by a loss", "ChangeLeadersPool = 5;-1", 0,
         "Number allowed for rank 5 : 0", nullptr},
        {"a rank falling below 1 goes", "ChangeLeadersPool = 2;-3", 0,
         "Number allowed for rank 2 : 0",
         [](RulerWorld& w) { return w.ksh()->GetText(ftLeadersPerRank) == "NULL"; }},
        {"sums saturate", "ChangeLeadersPool = 1;2147483647;1;5", 0,
         "Number allowed for rank 1 : 2147483647", nullptr},
        {"an odd list changes nothing", "ChangeLeadersPool = 1;-2147483647;1", 1,
         "Specify a list of paired values",
         [](RulerWorld& w) { return w.ksh()->GetLeadersWanted(false, 1) == 2147483647; }},
        {"duplicates kept", "AddProvLeaders = 3;3", 0, "added.",
         [](RulerWorld& w) { return w.ksh()->GetText(ftAllowedLeaderDefs) == "3|3|"; }},
        {"an unknown unit definition changes nothing", "AddProvLeaders = 4;999", 1,
         "Unit definition UID not found: 999",
         [](RulerWorld& w) { return w.ksh()->GetText(ftAllowedLeaderDefs) == "3|3|"; }},
        {"removing one not listed", "RemProvLeaders = 4;3", 0, "removed.",
         [](RulerWorld& w) { return w.ksh()->GetText(ftAllowedLeaderDefs) == "3|"; }},
        {"pillage 2", "SelectRegion = 7\nSetPillage = 2", 0, "Pillage is now at 2",
         [](RulerWorld& w) { return w.forage(7) == 2; }},
        {"pillage without region, two values", "SetPillage = 1;2", 2,
         "=> SetPillage command, no region in selection", nullptr},
        {"0 % raises nothing", "Mobilize = 0", 0,
         "Mobilize Triggering mobilization for Keshan Horde % 0 Attributes used: None",
         [units](RulerWorld& w) { return w.unitCount(w.ksh()) == units; }},
        {"1 % of a small pool raises nothing", "Mobilize = 1", 0, nullptr,
         [units](RulerWorld& w) { return w.unitCount(w.ksh()) == units; }},
        {"a filter no type passes", "Mobilize = 100;*Nobody*", 0, "Attributes used: *Nobody*",
         [units](RulerWorld& w) { return w.unitCount(w.ksh()) == units; }},
        {"three parameters", "Demobilize = 1;2;3", 1, "=> Demobilize command: Syntax is:", nullptr},
        {"the whole pool", "Mobilize = 100", 0, nullptr,
         [units](RulerWorld& w) { return w.unitCount(w.ksh()) > units; }},
    };
    // The order matters for Mobilize: the rows for 0 %, 1 % and the filter compare with the first
    // count, so the row that raises the whole pool comes last. 1 % of seven is less than one unit
    // and raises none.
    runRuleCases(*this, cases);
}

TEST_F(RulerWorld, AllianceAndReplacements) {
    ASSERT_TRUE(loaded);
    // With this rule at 0 the line is accepted without an error but writes no report line.
    Settings().rulSimpleLoyalty = 0;
    RunResult r = act("Alliance = 2;3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(hasLine(r.lines, "SetAlliance"));
    Settings().rulSimpleLoyalty = 1;
    r = act("Alliance = 2");
    EXPECT_TRUE(hasLine(r.lines, "SetAlliance Keshan Horde set to alliance:  2"));
    EXPECT_EQ(ksh()->Side, 2);

    // Exact products need no draw: 5 x 1.4 and 5 x 1.8.
    for (const auto& [level, got] : {std::pair{0, 5}, {3, 7}, {4, 9}}) {
        SCOPED_TRACE(level);
        ksh()->SetAILevel(level);
        // Set back to 0, so that the number read afterwards is exactly what this one line gave.
        ksh()->SetRemplNumber("KSH", 6, true, 0);
        EXPECT_EQ(act("Remplacement = KSH;6;5").errors, 0);
        // The AI level scales the gain: level 0 leaves 5, level 3 gives 5 * 1.4 = 7 and level 4
        // gives 5 * 1.8 = 9.
        EXPECT_EQ(ksh()->GetRemplNumber("KSH", 6, true), got);
    }
    ksh()->SetAILevel(3);
    ksh()->SetRemplNumber("KSH", 6, true, 0);
    act("Replacement = KSH;6;3");
    const int32_t drawn = ksh()->GetRemplNumber("KSH", 6, true);
    // 3 * 1.4 = 4.2 is not whole, so a draw decides between 4 and 5 and the test has to accept
    // both.
    EXPECT_TRUE(drawn == 4 || drawn == 5) << drawn;
    // Back to level 0, or the amounts in the table below would be scaled as well.
    ksh()->SetAILevel(0);

    engine().SetExposedVar("esvIntVar(3)", 11);
    // The rows for family 7 follow each other: 11 from the variable, then 5000 more is held at 999
    // and 5000 less at 0. The tag "ksh" gets a record of its own, so the one for "KSH" must still
    // be at 0 there.
    const std::vector<RuleCase> cases = {
        {"from an exposed variable", "Remplacement = KSH;7;esvIntVar(3)", 0, "changed by: 11",
         [](RulerWorld& w) { return w.ksh()->GetRemplNumber("KSH", 7, true) == 11; }},
        {"held at 999", "Remplacement = KSH;7;5000", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->GetRemplNumber("KSH", 7, true) == 999; }},
        {"held at 0", "Remplacement = KSH;7;-5000", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->GetRemplNumber("KSH", 7, true) == 0; }},
        {"a tag in another case is another record", "Remplacement = ksh;7;4", 0, nullptr,
         [](RulerWorld& w) {
             return w.ksh()->GetRemplNumber("ksh", 7, true) == 4 &&
                    w.ksh()->GetRemplNumber("KSH", 7, true) == 0;
         }},
        {"family 200", "Remplacement = KSH;200;4", 1,
         "=> Change Remplacements command, family out of range 0..199: 200", nullptr},
        {"no faction", "SelectFaction = CMN\nRemplacement = KSH;1", 2, "no faction selected",
         nullptr},
    };
    runRuleCases(*this, cases);
    // A refused family writes no success line.
    EXPECT_FALSE(hasLine(act("Remplacement = KSH;200;4").lines, "Change Remplacements Keshan"));
}

TEST_F(RulerWorld, AutomaticRaisingAndUpgrades) {
    ASSERT_TRUE(loaded);
    // The keywords and the names in their messages are crossed: ChgAutoRaise stores the number and
    // reports as SetAutoRaise, while SetAutoRaise adds to it and reports as ChgAutoRaise. The rows
    // for type 12 build on each other: 3, then 4, then 4 - 4 = 0, and one less removes the entry.
    const std::vector<RuleCase> cases = {
        {"ChgAutoRaise sets", "ChgAutoRaise = 12;3;10", 0,
         "SetAutoRaise Keshan Horde Unit type: 12 Max Number: 3 Dismiss perc: 10",
         [](RulerWorld& w) {
             return w.ksh()->GetAutoRaiseMax(12) == 3 && w.ksh()->GetAutoRaiseDismiss(12) == 10;
         }},
        {"AutoRaise sets too", "AutoRaise = 12;4;10", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->GetAutoRaiseMax(12) == 4; }},
        {"SetAutoRaise changes to 0", "SetAutoRaise = 12;-4;0", 0,
         "ChgAutoRaise Keshan Horde Unit type: 12 No more autoraise.", nullptr},
        {"SetAutoRaise below 0 removes", "SetAutoRaise = 12;-1;0", 0, "No more autoraise.",
         [](RulerWorld& w) { return w.ksh()->GetText(3).find("12") == std::string::npos; }},
        {"SetAutoRaise makes a missing entry", "SetAutoRaise = 13;2;5", 0,
         "Max Number: 2 Dismiss perc: 5", nullptr},
        {"the crossed count line", "SetAutoRaise = 13;2", 1,
         "=> ChgAutoRaise command, erroneous number of params", nullptr},
        {"the switch takes only 1", "AutoRaiseOn = 01", 0, "set to:  0",
         [](RulerWorld& w) { return w.ksh()->GetInt(fiAutoRaise) == 0; }},
        {"the switch on", "AutoRaiseOn = 1", 0, nullptr,
         [](RulerWorld& w) { return w.ksh()->GetInt(fiAutoRaise) == 1; }},
    };
    // For the switch only "1" means on: "01" is stored as 0 and is not an error.
    runRuleCases(*this, cases);

    // Riders (model 5) have a training upgrade (6); galleys (10) a
    // technology upgrade (11).
    TUnit* riders = unitNamed("2. Keshan Horde Riders");
    TUnit* galleys = unitNamed("1. Orvali Galley Squadron");
    // Both pointers are used without further checks below.
    ASSERT_TRUE(riders && galleys);
    // SelUnqUnit finds a unit by this name, so the names must be set before the rows run.
    riders->InternalName = "Riders";
    galleys->InternalName = "Galleys";
    struct Upgrade {
        const char* line;
        TUnit* unit;
        // The model expected after the row. Rows with an error expect the model that the unit had
        // before.
        int32_t errors, model;
    };
    for (const Upgrade& u :
         {Upgrade{"SelUnqUnit = Galleys\nUpgradeUnit = 1", galleys, 0, 10},
          Upgrade{"SelUnqUnit = Galleys\nUpgradeUnit = IsTechUpg 1", galleys, 0, 11},
          Upgrade{"SelUnqUnit = Riders\nUpgradeUnit = 1", riders, 0, 6},
          Upgrade{"SelUnqUnit = Riders\nUpgradeUnit = IsTechUpg;ForceTo 57", riders, 1, 6},
          Upgrade{"SelUnqUnit = Riders\nUpgradeUnit = 0;ForceTo 99999", riders, 1, 6},
          Upgrade{"SelUnqUnit = Riders\nUpgradeUnit = 0;ForceTo 3", riders, 0, 3}}) {
        SCOPED_TRACE(u.line);
        // The rows share the two units, so their order counts. The galleys refuse the plain
        // upgrade while still at 10 and then take the technology one to 11. The riders take the
        // training upgrade to 6, keep it through two refused ForceTo models, and end at 3.
        EXPECT_EQ(act(u.line).errors, u.errors);
        EXPECT_EQ(u.unit->Get(0)->ModelUID, u.model);
    }
    // The table left the galleys at 11. They go back to 10 so that there is an upgrade to take
    // again.
    galleys->Get(0)->ModelUID = 10;
    // IsTechUpg works without the number after it.
    EXPECT_EQ(act("SelUnqUnit = Galleys\nUpgradeUnit = IsTechUpg").errors, 0);
    EXPECT_EQ(galleys->Get(0)->ModelUID, 11);
    const RunResult none = act("ResetSelUnit\nUpgradeUnit = 1");
    // A missing unit is reported but not counted as an error.
    EXPECT_EQ(none.errors, 0);
    EXPECT_TRUE(hasLine(none.lines, "=> UpgradeUnit command, no unit selected"));
}
