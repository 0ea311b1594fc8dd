// Relationships, foreign entry, capitals and the promote flag; the global
// supply modifiers and the faction modifier sets, on the demo game.
#include <gtest/gtest.h>

#include <functional>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class RelationsWorld : public ScriptWorld {
public:
    int32_t factionCount() const { return game->Factions->Count(); }
    TFaction* fac(const char* tag) { return game->Factions->GetFactionByTag(tag, false); }
    // The value is read in one direction, from the first faction to the second. Both tags must
    // exist, since the result of the lookup is dereferenced.
    int32_t rel(const char* from, const char* to) {
        return fac(from)->GetRelationship(fac(to), false);
    }
    // The selection stands before StartEvent, outside the event. Passing an empty text gives a run
    // without a faction, and passing another SelectFaction line replaces Keshan.
    RunResult act(const std::string& body, const std::string& select = "SelectFaction = KSH\n") {
        return run(select + "StartEvent = EvtRelations|99|0|NULL|NULL|NULL|NULL\nActions\n" + body +
                   "\nEndEvent\n");
    }
    void setAll(const char* from, int32_t value) {
        // The loop also passes the faction to itself, so the table's ALL case can show that its
        // relationship to itself is still reported as 100.
        for (int32_t i = 0; i < game->Factions->Count(); ++i)
            fac(from)->AlterRelationshipWithFaction(game->Factions->Get(i), value, false);
    }
    // The game saved, read back and saved again gives the same text.
    void expectStableSave() {
        const std::string first = save();
        plat::TStringList text;
        text.SetText(first);
        // Loading rebuilds the game from the text, so the tests look their factions up again
        // afterwards. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(load(text));
        EXPECT_EQ(save(), first);
    }
    // GetDefinition hands the definition out as const. The cast lets a test change it in place,
    // and the change is seen by whatever reads the same definition.
    TFactionDef& def(const char* tag) {
        return const_cast<TFactionDef&>(*fac(tag)->GetDefinition());
    }
};

}  // namespace

TEST_F(RelationsWorld, RelationshipForms) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        const char* line;  // a report line holding this (nullptr: none)
        // Looks at the game and the report after the run. A nullptr in the table becomes an empty
        // function, which the loop skips.
        std::function<bool(RelationsWorld&, const RunResult&)> holds;
    };
    // A plain pair touches one faction, but a third parameter NOTALLY sends the same tag to all of
    // them. Tags must match in case: for "orv" the change form says nothing and the set form
    // warns, both without an error. Set values are held at 100, so 150 is stored as 100.
    const std::vector<Case> cases = {
        {"a pair", "ChgFacRelationships = ORV;15", 0, "Change Faction Relationships:",
         [](RelationsWorld& w, const RunResult&) {
             return w.rel("KSH", "ORV") == 15 && w.rel("KSH", "VES") == 0;
         }},
        {"a tag with NOTALLY runs the ALL form", "ChgFacRelationships = ORV;10;NOTALLY", 0, nullptr,
         [](RelationsWorld& w, const RunResult&) {
             return w.rel("KSH", "ORV") == 10 && w.rel("KSH", "VES") == 10 &&
                    w.rel("KSH", "TAM") == 10;
         }},
        {"ALL: a line per faction, itself included", "ChgFacRelationships = ALL;-5", 0, nullptr,
         [](RelationsWorld& w, const RunResult& r) {
             return countLines(r, "Change Faction Relationships:") == w.factionCount() &&
                    hasLine(r.lines, "<> " + w.fac("KSH")->GetName() + " 100") &&
                    w.rel("KSH", "ORV") == -5;
         }},
        {"ALL alone", "ChgFacRelationships = ALL", 1,
         "=> ChgFacRelationships: the ALL and RGNOWNER forms need a change",
         [](RelationsWorld& w, const RunResult&) { return w.rel("KSH", "ORV") == 0; }},
        {"a tag in another case", "ChgFacRelationships = orv;30", 0, nullptr,
         [](RelationsWorld& w, const RunResult& r) {
             return countLines(r, "Change Faction") == 0 && w.rel("KSH", "ORV") == 0;
         }},
        {"set warns about it", "SetFacRelationships = orv;30;VES;150", 0,
         "[Warning] Set Faction Relationships:",
         [](RelationsWorld& w, const RunResult& r) {
             return w.rel("KSH", "ORV") == 0 && w.rel("KSH", "VES") == 100 &&
                    hasLine(r.lines,
                            "Set Faction Relationships: " + w.fac("KSH")->GetName() + " VES 100");
         }},
        {"set with an odd count", "SetFacRelationships = VES", 1,
         "=> SetFactionRelationships, Specify a list of paired values", nullptr},
        {"RGNOWNER without a region", "ChgFacRelationships = RGNOWNER;10", 1,
         "=> ChgFacRelationships: No region selected and asked to check for an owner", nullptr},
        {"RGNOWNER in a region without owner",
         "SelectRegion = 0\nChgFacRelationships = RGNOWNER;10", 0, nullptr,
         [](RelationsWorld&, const RunResult& r) {
             return countLines(r, "Change Faction Relationships") == 0;
         }},
        {"RGNOWNER in a region of Tamrik", "SelectRegion = 11\nChgFacRelationships = RGNOWNER;-40",
         0, "region owner -40",
         [](RelationsWorld& w, const RunResult&) { return w.rel("KSH", "TAM") == -40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With each relationship back at 0, the expected values are the change itself: 0 + 15 =
        // 15, 0 - 40 = -40.
        setAll("KSH", 0);
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line));
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this, r)) << joined(r);
        }
    }
    // The mark of no relationship yet: a change starts from nothing.
    fac("KSH")->AlterRelationshipWithFaction(fac("ORV"), -999, false);
    // Counted as a number, -999 + 20 would give -979.
    act("ChgFacRelationships = ORV;20");
    EXPECT_EQ(rel("KSH", "ORV"), 20);
    // Without a faction nothing is read further.
    const RunResult none = act("ChgFacRelationships = ORV;20", "");
    EXPECT_EQ(none.errors, 1);
    EXPECT_TRUE(hasLine(none.lines, "=> ChgFacRelationships: No faction selected"));
}

TEST_F(RelationsWorld, ForeignEntryFromTheStrongestEnemy) {
    ASSERT_TRUE(loaded);
    // Keshan acts on the foreign entry of its strongest enemy, which must
    // gather its own.
    def("KSH").ForeignEntryKind = 2;
    // Which faction is the strongest enemy is asked of the game, so its tag must be taken from the
    // result.
    TFaction* enemy = fac("KSH")->FindStrongestEnemy(-1);
    ASSERT_NE(enemy, nullptr);
    // An enemy of kind 0 has no foreign entry to act on; the line then warns and counts no error.
    def(enemy->GetTag().c_str()).ForeignEntryKind = 0;
    RunResult r = act("ChangeForeignEntry = 5");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] ChangeForeignEntry: The faction don't have an enemy"));
    def(enemy->GetTag().c_str()).ForeignEntryKind = 1;
    enemy->SetForeignEntry(12);
    // Read back after it was set, so that the check compares with what is really stored.
    const int32_t before = enemy->GetForeignEntry();
    r = act("ChangeForeignEntry = 5");
    EXPECT_EQ(r.errors, 0);
    // The parameter is taken away from the enemy's entry, not added: 12 becomes 7.
    EXPECT_EQ(enemy->GetForeignEntry(), before - 5) << joined(r);
    EXPECT_TRUE(hasLine(r.lines, "Foreign Entry for  " + enemy->GetName())) << joined(r);
    // A faction without foreign entry is refused.
    r = act("ChangeForeignEntry = 5", "SelectFaction = VES\n");
    // Here the selected faction itself is unfit, which is an error, unlike the missing enemy
    // above.
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> ChangeForeignEntry: You can only change the Foreign Entry"));
}

TEST_F(RelationsWorld, CapitalsAndPromoteFlag) {
    ASSERT_TRUE(loaded);
    TFaction& ksh = *fac("KSH");  // one capital
    TFaction& orv = *fac("ORV");  // two
    ASSERT_EQ(ksh.GetMaxCapitalNb(), 1);
    ASSERT_EQ(orv.GetMaxCapitalNb(), 2);
    // Two pairs for a faction with room for one: the later pair wins, so 14 with 50 remains.
    act("SetCapitals = 12;100;14;50");
    EXPECT_EQ(ksh.Capitals.Serialize(), "14|50|");
    act("SetCapital = 12;100;14;50", "SelectFaction = ORV\n");
    EXPECT_EQ(orv.Capitals.Serialize(), "12|100|14|50|");
    // A bad second pair changes nothing.
    RunResult r = act("SetCapitals = 15;80;42;10", "SelectFaction = ORV\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> SetCapitals: The Region UID is not valid."));
    EXPECT_EQ(orv.Capitals.Serialize(), "12|100|14|50|");
    // A pair below 1 is not kept; no parameters leave no capitals.
    act("SetCapitals = 15;80;23;0", "SelectFaction = ORV\n");
    EXPECT_EQ(orv.Capitals.Serialize(), "15|80|");
    r = act("SetCapitals", "SelectFaction = ORV\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(orv.Capitals.Count(), 0);

    TUnit* khan = unitNamed("1. Keshan Khan");
    ASSERT_NE(khan, nullptr);
    // The group is selected before the unit in it, and all three lines go into one run, because
    // the selection ends with the run.
    r = act("SelectGroup = " + std::to_string(groupUIDOf("1. Keshan Khan")) +
            "\nSelectUnit = " + std::to_string(khan->UID) + "\nSetPromFlag = 2");
    EXPECT_EQ(r.errors, 0);
    // The flag is stored as the number 2, which the report calls False.
    EXPECT_EQ(khan->GetLeader()->Promotable, 2) << joined(r);
    EXPECT_TRUE(hasLine(r.lines, "has the promote flag set to False"));
    r = act("SetPromFlag = 1");
    EXPECT_TRUE(hasLine(r.lines, "[Warning] SetPromoteFlag: No unit selected"));
    // The capitals were emptied above. Setting a pair first gives the save something to write and
    // read back.
    act("SetCapitals = 15;80", "SelectFaction = ORV\n");
    expectStableSave();
    // Looked up again, because the game was loaded anew by the call before.
    EXPECT_EQ(fac("ORV")->Capitals.Serialize(), "15|80|");
}

TEST_F(RelationsWorld, SupplyAndFactionModifiers) {
    ASSERT_TRUE(loaded);
    RunResult r = act("SetSupplyMod = 120;80");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines,
                        "SetSupplyMod: Global supply production changed to 120 %, "
                        "Global supply consumption changed to 80 %"));
    // One value is too few. The saved text below still has 120 and 80, so the refused line changed
    // neither.
    r = act("SetSupplyMod = 90");
    EXPECT_EQ(r.errors, 1);
    const std::string saved = save();
    EXPECT_NE(saved.find("GlobSupplyMod|120|80"), std::string::npos);
    // Moved away from the saved values, so that 120 and 80 can only come back through loading.
    game->GlobSupplyProdMod = game->GlobSupplyConsMod = 100;
    plat::TStringList text;
    text.SetText(saved);
    ASSERT_TRUE(load(text));
    EXPECT_EQ(game->GlobSupplyProdMod, 120);
    EXPECT_EQ(game->GlobSupplyConsMod, 80);

    TFaction& ksh = *fac("KSH");
    // The same set twice writes two lines, both with a count of 1: a set already present is not
    // added again.
    r = act("AddFacModifiers = 1;1");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(countLines(r, "adding FM of UID 1 1 modifier(s)"), 2);
    // A set that does not exist refuses the whole line, and nothing is
    // logged as critical.
    r = act("AddFacModifiers = 2;99");
    EXPECT_EQ(r.errors, 1);
    // Set 2 exists and stands first in the refused line, but the count is still 1, so it was not
    // added either.
    EXPECT_EQ(ksh.GetFacModifierCount(), 1);
    EXPECT_FALSE(hasLine(problems(), "not found")) << ::testing::PrintToString(problems());
    // Set 4 is not on the list and is passed over without harm to the removal of 1, which leaves
    // 0.
    r = act("RemFacModifiers = 4;1");
    EXPECT_TRUE(
        hasLine(r.lines, "RemFacModifiers, list for Faction " + ksh.GetName() + " 0 modifier(s)"));
    // Accepted keywords that change nothing write nothing.
    const size_t frame = act("").lines.size();
    r = act("CreateCrisis = 1;2\nEnableDiploItem = VES");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.lines.size(), frame) << joined(r);
    // The list was emptied above, so a set is added to have one go through the save.
    act("AddFacModifiers = 2");
    expectStableSave();
    EXPECT_EQ(fac("KSH")->GetFacModifierCount(), 1);
}
