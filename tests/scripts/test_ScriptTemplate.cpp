// The creation template and Apply: groups, units with their elements and
// commitments, elements of a custom unit, structures.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

std::string templateEvent(const std::string& body) {
    static int n = 0;
    return "StartEvent = T" + std::to_string(++n) + "|99|0|NULL|NULL|NULL|NULL\nActions\n" + body +
           "EndEvent\n";
}

class TemplateWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    TGroup* groupByUID(const char* t, int32_t uid) { return tag(t)->GetGroupByUID(uid, true); }
    // Structures of the faction's record of the region.
    TStructures& strucs(const char* t, int32_t region) {
        return tag(t)->Regions.Fetch(region, true)->Structures;
    }
};

}  // namespace

TEST_F(TemplateWorld, SettersAndTheirRefusals) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    struct Case {
        const char* line;
        int32_t errors;
        const char* reportLine;  // contained in the report, when not null
    };
    const Case cases[] = {
        {"SetName", 1, "=> SetName command, erroneous number of params 0"},
        {"SetName = A;B", 1, "=> SetName command, erroneous number of params 2"},
        {"Posture", 1, "you need to enter posture as an integer (or alias)"},
        {"Posture = 3", 1, "=> Posture command, posture outside 0..2: 3"},
        {"SetEntrench = 100", 1, "=> SetEntranch command, level outside 0..99: 100"},
        {"Entranch = -1", 1, nullptr},
        {"SetType = fort", 1,
         "Unknown identifier (check if Alias is OK): fort This kind of object"},
        {"CreateStruc\nSetType = nothing", 1, "unable to convert the string nothing"},
        {"SetKind = Air", 1, "failed to recognize this kind"},
        {"Apply", 1, "=> Apply command, but nothing to do"},
        {"CreatePop\nApply", 0, nullptr},
    };
    for (const Case& c : cases) {
        RunResult r = run(templateEvent(std::string(c.line) + "\n"));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(r.errors, c.errors);
        if (c.reportLine) {
            EXPECT_TRUE(hasLine(r.lines, c.reportLine));
        }
    }
    // Values of the fields; the template stays until the next Actions line.
    run(
        templateEvent("SetName = First Army\nSUFlavorName = Alpha;Beta;Gamma\nCreateStruc\n"
                      "SetType = stockade\nSetHealth = 4x\nCreateSubUnit = 4\nInCS = 01\n"
                      "NumCreate = abc\nFixType = 3\nSetEntrench = 5\nPosture = 2\n"));
    const TCreationTemplate& t = e.Template;
    EXPECT_EQ(t.Name, "First Army");
    EXPECT_EQ(t.SUFlavorNames, "Alpha|Beta|Gamma|");
    EXPECT_EQ(t.Type, 1);
    EXPECT_EQ(t.Health, 0);
    EXPECT_EQ(t.Count, 0);
    EXPECT_FALSE(t.InCS);
    EXPECT_EQ(t.FixType, 3);
    EXPECT_EQ(t.Entrench, 5);
    EXPECT_EQ(t.Posture, 2);
    EXPECT_EQ(t.ObjectTag, "{SubUnit}");
    // A date: the turns from now until then.
    game->Turn = DateToTurn("1850/01/01") - 10;
    run(templateEvent("FixType = 1850/01/01\n"));
    EXPECT_EQ(e.Template.FixType, 10);
    run(templateEvent("FixType = 5/2\n"));
    EXPECT_EQ(e.Template.FixType, 1 - game->Turn);
}

TEST_F(TemplateWorld, PendingNamesGiveEachObjectItsOwnUID) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // Two templates opened without Apply: the switch line, G1 then U1.
    RunResult r = run(templateEvent("CreateGroup = G1\nCreateUnit = U1\n"));
    EXPECT_TRUE(hasLine(r.lines, "=> CreateObject, was working on a {Group} switching"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.PendingBindNames.Lines(), (std::vector<std::string>{"G1", "U1"}));
    // The next object built takes G1's UID.
    r = run(templateEvent("SelectFaction = KSH\nSelectRegion = 3\nCreateGroup\nApply\n"));
    EXPECT_EQ(e.CurrentGroup->UID, e.BindUID("G1"));
    e.ResetScriptState();
    // A name bound twice: the bind answers the first UID, each group gets
    // its own; the postures 0 then 1.
    r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 3\nCreateGroup = Twice\nApply\n"
                          "CreateGroup = Twice\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    TFaction* ksh = tag("KSH");
    TGroup* second = ksh->GetGroup(ksh->GroupCount() - 1);
    TGroup* first = ksh->GetGroup(ksh->GroupCount() - 2);
    EXPECT_NE(first->UID, second->UID);
    EXPECT_EQ(e.BindUID("Twice"), first->UID);
    EXPECT_EQ(first->Posture, 0);
    EXPECT_EQ(second->Posture, 1);
    EXPECT_TRUE(first->CreatedByScript);
    EXPECT_EQ(first->StartSubSpace, 3);
    // A group needs a region: the reporting line only.
    r = run(templateEvent("SelectFaction = KSH\nCreateGroup\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[REPORTING] ApplyCreateGroup command, no region selected"));
}

// A template left open holds a UID taken from the game; once the game is
// read again that UID may be handed out anew, so the pending name takes a
// fresh one and no two objects share a UID.
TEST_F(TemplateWorld, PendingNamesLeftOpenAcrossAReadTakeFreshUIDs) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    run(templateEvent("CreateGroup = Stale\n"));
    plat::TStringList text;
    text.SetText(save());
    ASSERT_TRUE(load(text));
    run(
        templateEvent("SelectFaction = KSH\nSelectRegion = 3\nCreateGroup = A\nApply\n"
                      "CreateGroup = B\nApply\n"));
    TFaction* ksh = tag("KSH");
    const TGroup* second = ksh->GetGroup(ksh->GroupCount() - 1);
    const TGroup* first = ksh->GetGroup(ksh->GroupCount() - 2);
    EXPECT_NE(first->UID, second->UID);
    // The open template's name follows its new UID.
    EXPECT_EQ(e.BindUID("Stale"), first->UID);
    EXPECT_EQ(e.BindUID("A"), second->UID);
}

TEST_F(TemplateWorld, UnitsElementsAndCommitments) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // A custom unit gets no elements (a note, not an error), then is filled.
    RunResult r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 4\nCreateGroup\nApply\n"
                          "CustomUnit\nSetType = 0\nSetName = Wardens\nApply\n"
                          "CreateSubUnit = 3\nSetType = 6\nSetName = Warden\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "1 SubUnit(s) created from template in unit Wardens"));
    EXPECT_TRUE(hasLine(r.lines, "ApplyCreateUnit command, the unit Wardens has not subunits yet"));
    EXPECT_TRUE(hasLine(r.lines, "3 SubUnit(s) created in unit Wardens"));
    ASSERT_NE(e.CurrentUnit, nullptr);
    EXPECT_EQ(e.CurrentUnit->Count(), 3);
    EXPECT_EQ(e.CurrentUnit->Get(2)->GetName(), "Warden");
    // A count from the script is capped.
    r = run(
        templateEvent("SelectFaction = KSH\nSelectUnqUnit = Wardens\nCreateSubUnit = 2000000000\n"
                      "SetType = 6\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "capped at 1000"));

    // Recombination of "3" on a group of two units merges both; a second
    // one without a new GMEParam finds no number.
    r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 4\nCreateGroup\nApply\n"
                          "CreateUnit\nSetType = 0\nApply\nCreateUnit\nSetType = 0\nSetCommit = 3\n"
                          "GMEParam = 3\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    TGroup* g = e.CurrentGroup;
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Get(0)->Count(), 12);
    EXPECT_EQ(e.CurrentUnit, g->Get(0));
    r = run(templateEvent("SelectFaction = KSH\nSelectGroup = " + std::to_string(g->UID) +
                          "\nCreateUnit\nSetType = 0\nSetCommit = 3\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines,
                        "not enough units declared or possible for the recombination: "
                        "-2147483648"));
    // Too large: the unit is left out and stays in the group.
    Settings().subMaxNbPerUnit = 10;
    r = run(templateEvent("SelectFaction = KSH\nSelectGroup = " + std::to_string(g->UID) +
                          "\nCreateUnit\nSetType = 0\nSetCommit = 3\nGMEParam = 2\nApply\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "the total SU exceeds the max number allowed."));
    EXPECT_EQ(g->Count(), 3);

    // GHQGroup: a group of one unit without a leader; the Khan of rank 2.
    r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 4\nCreateGroup\nApply\nCreateUnit\n"
                          "SetType = 0\nSetCommit = 1\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "First or Second unit must be a Leader, for GHQGroup"));
    r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 4\nCreateGroup\nApply\nCreateUnit\n"
                          "SetType = 1\nSetCommit = 1\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "leader is of too low rank, for GHQGroup subcommand"));
    EXPECT_EQ(e.Template.SpecialCommit, 0);
    // HQGroup without a leader.
    r =
        run(templateEvent("SelectFaction = KSH\nSelectRegion = 4\nCreateGroup\nApply\nCreateUnit\n"
                          "SetType = 0\nSetCommit = 2\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "no leader declared, for HQGroup subcommand"));
    EXPECT_EQ(r.errors, 1);
}

TEST_F(TemplateWorld, Structures) {
    ASSERT_TRUE(loaded);
    // A sea region: a warning, nothing made, the pending name used up.
    RunResult r =
        run(templateEvent("SelectFaction = ORV\nSelectRegion = 29\nCreateStruc = Dock\n"
                          "SetType = 0\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] ApplyCreateStruc command"));
    EXPECT_TRUE(engine().PendingBindNames.Empty());
    // A harbour where another faction has one: the old one goes.
    run(templateEvent(
        "SelectFaction = KSH\nSelectRegion = 4\nCreateStruc\nSetType = Harbour\nApply\n"));
    ASSERT_NE(strucs("KSH", 4).GetHarbor(), nullptr);
    r =
        run(templateEvent("SelectFaction = ORV\nSelectRegion = 4\nCreateStruc\nSetType = harbour\n"
                          "SetLevel = 2\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "An harbor is already there, owner: Keshan Horde"));
    EXPECT_EQ(strucs("KSH", 4).GetHarbor(), nullptr);
    ASSERT_NE(strucs("ORV", 4).GetHarbor(), nullptr);
    EXPECT_EQ(strucs("ORV", 4).GetHarbor()->Level, 2);
    // A second structure of a definition that takes no duplicate: refused
    // and freed, not reported as made.
    run(templateEvent(
        "SelectFaction = ORV\nSelectRegion = 4\nCreateStruc\nSetType = Depot\nApply\n"));
    const int32_t before = strucs("ORV", 4).Count();
    r =
        run(templateEvent("SelectFaction = ORV\nSelectRegion = 4\nCreateStruc\nSetType = Depot\n"
                          "Apply\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> ApplyCreateStruc command, not created: Depot"));
    EXPECT_FALSE(hasLine(r.lines, "created in region"));
    EXPECT_EQ(strucs("ORV", 4).Count(), before);
    // An exclusive structure of another faction: made, and the conflict.
    r = run(
        templateEvent("SelectFaction = TAM\nSelectRegion = 4\nCreateStruc\nSetType = Watchtower\n"
                      "Apply\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "2 factions have exclusive structures"));
    EXPECT_NE(strucs("TAM", 4).GetByDef(9), nullptr);
}

TEST_F(TemplateWorld, GHQGroupFindsTheEntryByNameAndMakesTheStackWhereTheRulesAllow) {
    ASSERT_TRUE(loaded);
    TScriptEngine& e = engine();
    // The Khan promoted to rank 3 leads Keshan's first group; the entry is
    // named in any case. With the GHQ lists off (a coefficient of 100 for
    // stacks out of the chain, the list left empty) no entry is free:
    // refused, the stack stays unset.
    Settings().ldrOutOfChainCmdCoeff = 100;
    tag("KSH")->AvailableGHQs.Clear();
    TGroup* host = tag("KSH")->GetGroup(0);
    host->Get(0)->Get(0)->Promotions = 1;
    RunResult r = run(templateEvent(
        "SelectFaction = KSH\nSelectRegion = 8\nSelectGroup = " + std::to_string(host->UID) +
        "\nCreateUnit\nSetType = 0\nSetCommit = 1\n"
        "GMEParam = great tent of the khagan\nApply\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_FALSE(hasLine(r.lines, "Fetching closest valid free GHQ info."));
    EXPECT_TRUE(hasLine(r.lines, "One or more error(s) occured when creating the GHQ"));
    EXPECT_EQ(e.GHQStack, nullptr);
    // An unknown name: the nearest free entry is looked for.
    r = run(templateEvent(
        "SelectFaction = KSH\nSelectRegion = 8\nSelectGroup = " + std::to_string(host->UID) +
        "\nCreateUnit\nSetType = 0\nSetCommit = 1\nGMEParam = nowhere\nApply\n"));
    EXPECT_TRUE(hasLine(r.lines, "Fetching closest valid free GHQ info."));
    // Under the command chain, with the entry open to the Khan's nation and
    // his model free to head a GHQ stack (no troops in his unit), the named
    // entry makes the group the faction's GHQ stack. The demo's army
    // headquarters already holds the first entry, so the second is named.
    const TModel* khan = Models().Get(host->Get(0)->Get(0)->ModelUID);
    Models().Get(khan->UID)->CanBeGHQStack = true;
    Settings().rulCommandChain = 1;
    Settings().ldrOutOfChainCmdCoeff = 50;
    FactionDefs().Get(tag("KSH")->GetDefinition()->UID)->GHQInfos.Get(1)->Strs[0] = khan->NationTag;
    r = run(templateEvent(
        "SelectFaction = KSH\nSelectRegion = 8\nSelectGroup = " + std::to_string(host->UID) +
        "\nCreateUnit\nSetType = 0\nSetCommit = 1\n"
        "GMEParam = tent of the western wind\nApply\n"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "ApplyCreateUnit command, GHQStack Status"));
    EXPECT_EQ(e.GHQStack, host);
    EXPECT_TRUE(host->IsGHQStack());
    EXPECT_EQ(host->Get(0)->GHQTag, "Tent of the Western Wind");
}
