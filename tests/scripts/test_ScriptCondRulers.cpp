// Conditions on obsolete generations, prisoners, region decisions and
// rulers.
#include <gtest/gtest.h>

#include <memory>

#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "scripts/ScriptCondHarness.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using condtest::CondCase;
using scripttest::hasLine;

namespace {

// Each test starts from the state laid here, and the counts, UIDs and names its cases expect
// follow from it. Changing a value in SetUp means going through the cases of all three tests
// below.
class HoldingCondWorld : public condtest::CondWorld {
protected:
    // Keshan: model generation Gen10 obsolete, structure generation Gen2;
    // prisoners of Orvali (6) and Tamrik (5); three plays of the clan moot
    // (2); prospectors (1, "*Prospector*") at work in Yurtfield (8); Toraq
    // (0) at the head and Old Borun (3) in the cabinet.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so neither the code below nor
        // the tests go on to dereference a faction that was not loaded.
        ASSERT_TRUE(loaded);
        TFaction& k = *tag("KSH");
        k.AddObsoleteModelGen("Gen10");
        k.AddObsoleteStrucGen("Gen2");
        // The two counts differ, so a test can tell one tag's prisoners from the sum: ORV alone
        // gives 6, all together 6 + 5 = 11.
        k.ChangePrisoners("ORV", 6);
        k.ChangePrisoners("TAM", 5);
        k.SetRgnDecisionPlays(2, 3);
        // The act is entered with the turn before the current one, so it is already under way when
        // a condition asks about region 8.
        k.AddRgnDecisionAct(8, 1, game->Turn - 1);
        // The ruler's UID comes first, then the position: Toraq (0) stands at 0, Old Borun (3) at
        // 1. Ruler 1 is given no position, which the search over all positions relies on.
        k.Rulers.SetRuler(0, 0, false, false);
        k.Rulers.SetRuler(3, 1, false, false);
    }
    // Gives write access to the definition itself, so a test can switch a rule on for one
    // decision. The result is dereferenced unchecked: pass only the UID of an existing definition.
    TRgnDecisionDef& decision(int32_t uid) { return *GameDB().RgnDecisionDefs->At(uid); }
};

}  // namespace

// A case gives the script line, whether the event fires, the number of errors and a text to be
// found in the output. A refused line still fires, so the cases with errors expect true. The word
// for all factions is matched in capitals only: "xxx" counts as a tag without prisoners, and 0 >=
// 1 fails.
TEST_F(HoldingCondWorld, GenerationsAndPrisoners) {
    expectCases({
        {"IsObsoleteModelGen = Gen10", true, 0,
         "IsObsoleteModelGen: Checking if this Model Generation Tag is obsolete 1000001 Keshan "
         "Horde True"},
        {"IsObsoleteModelGen = Gen10;NOT", false, 0,
         "Checking if this Model Generation Tag is NOT obsolete"},
        {"IsObsoleteModelGen = Gen3;NOT", true, 0, ""},
        // Whole tags: Gen1 is not Gen10, and "Gen10 " (a blank before the
        // separator) is no tag held.
        {"IsObsoleteModelGen = Gen1", false, 0, ""},
        {"IsObsoleteModelGen = Gen10 ;NOT", true, 0, ""},
        // A tag holding "not" switches NOT on.
        {"IsObsoleteModelGen = Knot1", true, 0, "is NOT obsolete"},
        {"IsObsoleteStrucGen = Gen2", true, 0,
         "IsObsoleteStrucGen: Checking if this Structure Generation Tag is obsolete"},
        {"IsObsoleteStrucGen = Gen10", false, 0, ""},
        {"IsObsoleteModelGen = A;B;C", true, 1,
         "=> IsObsoleteModelGen, Syntax is IsObsoleteModelGen = GenerationTag [;NOT]"},
        {"EvalPrisoners = XXX;>=;11", true, 0,
         "EvalPrisoners: Keshan Horde Tag (XXX means all): XXX Current Number 11 against 11  - "
         "Operator: >= Result: True"},
        {"EvalPrisoners = ORV;>;6", false, 0, "Current Number 6 against 6"},
        {"EvalPrisoners = xxx;>=;1", false, 0, "Current Number 0"},
        {"EvalPrisoners = ORV;DICE;1", true, 0, ""},
        {"EvalPrisoners = ORV;>", true, 1, "=> Evaluate Prisoners, syntax is:"},
    });
    // Without a faction: the count line alone for a wrong count.
    expectCases(
        {
            {"IsObsoleteModelGen = A;B;C", true, 1, "=> IsObsoleteModelGen, Syntax is"},
            {"IsObsoleteStrucGen = Gen2", true, 1,
             "=> IsObsoleteStrucGen command, no faction selected"},
            {"EvalPrisoners = ORV;>", true, 2, "=> EvalPrisoners: No faction selected"},
        },
        "");
}

// Covers three conditions: the plays held of a decision, its presence in the selected region, and
// whether it could be played there now. For presence, the second parameter 1 asks for "there" and
// 0 for "not there".
TEST_F(HoldingCondWorld, RegionDecisionsAllowedActiveAndPlayable) {
    // The cases lean on the size of the table: with 12 definitions UID 19 is out of range, while 2
    // and 3 can be changed through decision().
    ASSERT_EQ(GameDB().RgnDecisionDefs->Count(), 12);
    expectCases(
        {
            {"EvalRgnDecisionDef = 2;=;3", true, 0,
             "EvalRgnDecisionDef: Keshan Horde Call a clan moot Current Number 3 against 3  - "
             "Operator: = Result: True"},
            {"EvalRgnDecisionDef = 3;>;0", false, 0, "Current Number 0"},
            {"EvalRgnDecisionDef = 0;=;0", true, 1,
             "=> EvalRgnDecisionDef, Invalid decision, UID found 0"},
            {"EvalRgnDecisionDef = 19;=;0", true, 1,
             "=> EvalRgnDecisionDef, Invalid decision, UID found 19"},
            {"EvalRgnDecisionAct = 1;1", true, 0,
             "EvalRgnDecisionAct: Keshan Horde Send prospectors in region 8 Yurtfield THERE "
             "Result: True"},
            {"EvalRgnDecisionAct = 1;0", false, 0, "NOT there Result: False"},
            {"EvalRgnDecisionAct = 2;1", false, 0, ""},
            // Any other value never fails.
            {"EvalRgnDecisionAct = 1;2", true, 0, ""},
            {"EvalRgnDecisionAct = 19;1", true, 1, "Invalid decision, UID found 19"},
            // Not a number above 0: an attribute, matched case-sensitively.
            {"EvalRgnDecisionAct = Prospector;1", true, 0,
             "EvalRgnDecisionAct: Keshan Horde on attribute Prospector in region 8 Yurtfield "
             "THERE Result: True"},
            {"EvalRgnDecisionAct = prospector;1", false, 0, ""},
            {"EvalRgnDecisionAct = 0;1", false, 0, "on attribute 0"},
            {"IsRgnDecisionActValid = 0", true, 1,
             "=> IsRgnDecisionActValid, Invalid decision, UID found 0"},
            // Running there already: not playable again.
            {"IsRgnDecisionActValid = 1", false, 0,
             "IsRgnDecisionActValid: Keshan Horde Send prospectors in region 8 Yurtfield Result: "
             "False"},
        },
        "KSH", "8");
    // The second line lacks its parameter as well as a region and expects two errors: the checks
    // do not stop at the first one.
    expectCases({{"EvalRgnDecisionAct = 1;1", true, 1, "=> EvalRgnDecisionAct, No region selected"},
                 {"IsRgnDecisionActValid", true, 2, "=> IsRgnDecisionActValid, syntax is:"}});

    // At area level the decision targets the head region of the selected
    // region's Mid or Grand Area.
    TFaction& k = *tag("KSH");
    TRegionCmns& cmns = *game->RegionCmns;
    // The heads are looked up rather than written as numbers, so the test follows the demo's
    // region values.
    const int32_t midHead = cmns.GetMostValuableRegion(RegionDefs().At(15)->MidArea);
    const int32_t grandHead = cmns.GetMostValuableRegion(RegionDefs().At(15)->GrandArea);
    // A negative result means no head region; it must not reach the look-up of the region's name
    // in the loop.
    ASSERT_GE(midHead, 0);
    ASSERT_GE(grandHead, 0);
    // One level for each decision: 2 is tied to the Mid Area and 3 to the Grand Area, matching the
    // pairs in the loop.
    decision(2).MustBeHeadOfMidHierarchy = true;
    decision(3).MustBeHeadOfHighHierarchy = true;
    for (const auto& [uid, head] : {std::pair{2, midHead}, std::pair{3, grandHead}}) {
        // The expected answer comes from the faction's own rule, where 0 means playable. It is
        // asked for the head region, although the script selects 15.
        const bool playable = k.CanPlayRegionDecision(head, uid, true, game->Turn) == 0;
        const condtest::Outcome o =
            cond("IsRgnDecisionActValid = " + std::to_string(uid), "KSH", "15");
        EXPECT_EQ(o.fired, playable) << uid;
        // The outcome alone could agree by chance; the region named in the line shows which one
        // was tested.
        EXPECT_TRUE(hasLine(o.lines, "in region " + std::to_string(head) + " " +
                                         RegionDefs().At(head)->Name + " Result:"))
            << uid;
    }
    // An area without regions, or one that does not exist: no head region,
    // a line, and the condition holds.
    auto empty = std::make_unique<TArea>();
    // Set before the move, which leaves the pointer empty. The count before adding is the next
    // free place, counted from 0.
    empty->UID = Areas().Count();
    const int32_t emptyUID = Areas().Add(std::move(empty));
    // A reference into the shared region definitions: what is written to its area below stays
    // until it is put back.
    TRegionDef& ford = *RegionDefs().At(15);
    const int32_t savedMid = ford.MidArea;
    for (const int32_t area : {emptyUID, 999}) {
        ford.MidArea = area;
        const condtest::Outcome o = cond("IsRgnDecisionActValid = 2", "KSH", "15");
        EXPECT_TRUE(o.fired) << area;
        // This line is information, not an error, unlike the case of -1 further down.
        EXPECT_EQ(o.errors, 0) << area;
        EXPECT_TRUE(hasLine(o.lines,
                            "IsRgnDecisionActValid Can't process further the RD, it "
                            "works at area level and there is no area capital existing "
                            "(not an error, exiting silently), RD: 2"))
            << area;
    }
    // With -1 the region belongs to no Mid Area at all, and that does count as an error.
    ford.MidArea = -1;
    const condtest::Outcome o = cond("IsRgnDecisionActValid = 2", "KSH", "15");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(
        hasLine(o.lines, "not part of any Mid Area, and the RD works at this level, RD: 2"));
    // The checks since the first change are EXPECT, which carry on after a failure, so this
    // restore is reached even then.
    ford.MidArea = savedMid;
}

// Position -1 finds a ruler at any position, so Old Borun at 1 is found. NOT turns the answer
// round: Toraq is at 0, so "0;1;NOT" holds and "0;0;not" fails. A UID that is no number is
// reported as -1.
TEST_F(HoldingCondWorld, RulersAtPositions) {
    expectCases({
        {"EvalRuler = 0;-1", true, 0,
         "EvalRuler: Keshan Horde searching for the presence of Ruler/Minister Toraq the Grey "
         "Position (-1 = all): -1 True"},
        {"EvalRuler = 3;-1", true, 0, ""},
        {"EvalRuler = 1;-1", false, 0, ""},
        {"EvalRuler = 0;0", true, 0, ""},
        {"EvalRuler = 0;1", false, 0, ""},
        {"EvalRuler = 0;1;NOT", true, 0, "searching for the absence of Ruler/Minister"},
        {"EvalRuler = 0;0;not", false, 0, ""},
        {"EvalRuler = 0;5;NOT", true, 0, ""},
        // The whole parameter must be NOT: a blank before it tests presence.
        {"EvalRuler = 0;1; NOT", false, 0, "searching for the presence"},
        {"EvalRuler = abc;0", true, 1,
         "=> EvalRuler: Ruler UID was not found in Ruler DB. Ruler UID: -1"},
        {"EvalRuler = 99;0", true, 1, "Ruler UID: 99"},
        {"EvalRuler = 0", true, 1, "=> EvalRuler command, syntax is:"},
    });
    // The missing position and the missing faction are counted separately, hence two errors.
    expectCases({{"EvalRuler = 0", true, 2, "=> EvalRuler: No faction selected"}}, "");
}
