// The operator test and the conditions on values, dates, chance, the turn
// of the year and the player.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "platform/Text.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

struct Outcome {
    bool fired = false;
    int32_t errors = 0;
    std::vector<std::string> lines;
};

class ConditionWorld : public ScriptWorld {
protected:
    // One event with the condition lines; the faction (none when empty) is
    // selected before it.
    Outcome cond(const std::string& body, const std::string& faction = "KSH",
                 const std::string& region = "") {
        const std::string name = "C" + std::to_string(++n_);
        std::string text = faction.empty() ? "" : "SelectFaction = " + faction + "\n";
        text += "StartEvent = " + name + "|99|0|NULL|NULL|NULL|NULL\nConditions\n";
        if (!region.empty()) text += "SelectRegion = " + region + "\n";
        text += body + "\nActions\nEndEvent\n";
        const RunResult r = run(text);
        return {engine().EventFired, r.errors, r.lines};
    }
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    int n_ = 0;
};

}  // namespace

TEST(ScriptOperatorTest, OperatorsAsWrittenAndTheDie) {
    using O = TOperatorOutcome;
    struct Case {
        const char* op;
        int32_t model, value;
        O expected;
    };
    const Case cases[] = {{"<", 1, 2, O::Holds},
                          {"<", 2, 2, O::Fails},
                          {"<=", 2, 2, O::Holds},
                          {">", 3, 2, O::Holds},
                          {">=", 1, 2, O::Fails},
                          {"=", 2, 2, O::Holds},
                          {"=", 2, 3, O::Fails},
                          {"< ", 9, 2, O::NoTest},
                          {" <", 9, 2, O::NoTest},
                          {"==", 2, 2, O::NoTest},
                          {"LT", 1, 2, O::NoTest},
                          {"", 1, 2, O::NoTest},
                          // A die of 0 faces, or fewer, rolls 1.
                          {"DICE", 1, 0, O::Holds},
                          {"dice", 0, 0, O::Fails},
                          {"Dice", 1, -5, O::Holds},
                          // DICE_NOT only where a condition takes it.
                          {"DICE_NOT", 1, 6, O::NoTest}};
    for (const Case& c : cases)
        EXPECT_EQ(ScriptOperatorTest(c.op, c.model, c.value), c.expected)
            << "'" << c.op << "' " << c.model << " " << c.value;

    // Under a seeded die: the roll itself holds for DICE, one less fails;
    // the equal roll satisfies DICE_NOT too.
    RandomState().RandSeed = 4242;
    const int32_t roll = Dice(20);
    for (const char* op : {"DICE", "dice", "DICE_NOT", "dice_not"}) {
        const bool notForm = plat::asciiUpper(op) == "DICE_NOT";
        RandomState().RandSeed = 4242;
        EXPECT_EQ(ScriptOperatorTest(op, roll, 20, TDiceRule::WithDiceNot), O::Holds) << op;
        RandomState().RandSeed = 4242;
        EXPECT_EQ(ScriptOperatorTest(op, notForm ? roll + 1 : roll - 1, 20, TDiceRule::WithDiceNot),
                  O::Fails)
            << op;
    }
    EXPECT_EQ(ScriptOperatorTest("DICE", 100, 6, TDiceRule::None), O::NoTest);
}

TEST_F(ConditionWorld, FactionValuesTheTagFormAndErrors) {
    tag("KSH")->SetMorale(30);
    tag("KSH")->SetMoney(40);
    tag("ORV")->SetMoney(50);
    struct Case {
        const char* line;
        bool fired;
        int32_t errors;
        const char* seen;  // a line of the report, or ""
    };
    const Case cases[] = {
        {"EvalMorale = <;40", true, 0,
         "EvalMorale: Keshan Horde Morale: 30 against 40  - Operator: < Result: True"},
        {"EvalMorale = >;40", false, 0, "Result: False"},
        // Blanks around the operator: no test, the condition holds.
        {"EvalMorale = < ;10", true, 0, "Operator: <  Result: True"},
        {"EvalMoney = <;ORV", true, 0, "EvalMoney: Evaluating against Orvali Sea League Money."},
        // Small letters, a blank first, or an unknown tag read as 0.
        {"EvalMoney = <;orv", false, 0, "against 0"},
        {"EvalMoney = <; ORV", false, 0, "against 0"},
        {"EvalMoney = <;ZZZ", false, 0, "against 0"},
        {"EvalMoney = >=;KSH", true, 0, "Evaluating against Keshan Horde"},
        {"EvalResource = 0;>=;0", true, 0, "EvalResource: Keshan Horde Resources:"},
        {"EvalVP = >=", true, 1, "=> Evaluate Victory Points command, syntax is:"},
        {"EvalMorale = DICE;0", true, 0, ""},  // a die of no faces rolls 1
        {"EvalBlockade = >;0", false, 0, "BlockadePerc: Keshan Horde blockade level 0 > 0 : False"},
    };
    for (const Case& c : cases) {
        const Outcome o = cond(c.line);
        EXPECT_EQ(o.fired, c.fired) << c.line;
        EXPECT_EQ(o.errors, c.errors) << c.line;
        if (*c.seen) {
            EXPECT_TRUE(hasLine(o.lines, c.seen)) << c.line;
        }
    }
    EXPECT_FALSE(hasLine(cond("EvalMoney = <;ZZZ").lines, "Evaluating against"));
    // Every check is made: the syntax line and the faction line, 2 errors,
    // and the condition holds.
    Outcome o = cond("EvalMorale = <", "");
    EXPECT_EQ(o.errors, 2);
    EXPECT_TRUE(o.fired);
    Settings().rulEngagementPts = 0;
    o = cond("EvalEngagementPts = >;1000");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.fired);
}

TEST_F(ConditionWorld, RegionValuesOptionsByContainment) {
    TRegionCmn* c = game->RegionCmns->Get(8);
    c->Militancy = 60;
    c->Contentment = 20;
    // No region: an error, the condition holds.
    Outcome o = cond("EvalLoyalty = >;1000");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(hasLine(o.lines, "=> EvalLoyalty: No region selected"));
    EXPECT_TRUE(o.fired);
    EXPECT_FALSE(cond("EvalControl = >;1000", "KSH", "8").fired);
    // NOT inside a longer word reverses; an unrecognised operator with NOT fails.
    o = cond("EvalMilitancy = >;50;CANNOT", "KSH", "8");
    EXPECT_FALSE(o.fired);
    EXPECT_TRUE(hasLine(o.lines, "(Result was Reversed)"));
    EXPECT_TRUE(cond("EvalMilitancy = <;50;NOT", "KSH", "8").fired);
    EXPECT_FALSE(cond("EvalMilitancy = ?;50;NOT", "KSH", "8").fired);
    // ALL inside a longer word: the national average, no region needed.
    o = cond("EvalContentment = >;-1;FOOTBALL");
    EXPECT_EQ(o.errors, 0);
    EXPECT_TRUE(hasLine(o.lines, "Test done in  All Nat. region"));
    EXPECT_EQ(cond("EvalEducation = >").errors, 2);  // syntax and region
}

TEST_F(ConditionWorld, TransportLevelFilters) {
    TRegionCmn* c = game->RegionCmns->Get(8);
    struct Case {
        int32_t stored;
        const char* filter;
        bool fired;
    };
    const Case cases[] = {{3, "Both", true},         {132, "Both", true},
                          {2, "Both", false},        {131, "OnlyFuncRR", false},
                          {132, "OnlyFuncRR", true}, {4, "OnlyDestRR", false},
                          {131, "OnlyDestRR", true}};
    for (const Case& k : cases) {
        c->TransportLvl = k.stored;
        EXPECT_EQ(cond(std::string("EvalTransportLvl = >=;3;") + k.filter, "KSH", "8").fired,
                  k.fired)
            << k.stored << " " << k.filter;
    }
}

TEST_F(ConditionWorld, SubUnitsBattlesAndWeather) {
    // No sub-unit selected: DICE (of 100) always fails, DICE_NOT holds.
    EXPECT_FALSE(cond("EvalSubUnitCount = DICE").fired);
    EXPECT_TRUE(cond("EvalSubUnitCount = dice_not").fired);
    EXPECT_EQ(cond("EvalSubUnitCount").errors, 1);
    tag("KSH")->BattlesNMChgList.FromText("-3|2|-1|");
    EXPECT_TRUE(cond("EvalBattles = >=;2;<;0").fired);
    EXPECT_FALSE(cond("EvalBattles = >=;3;<;0").fired);
    // DICE is no operator here: no test, nothing counted.
    EXPECT_TRUE(cond("EvalBattles = DICE;2;<;0").fired);
    EXPECT_FALSE(cond("EvalBattles = >=;1;DICE;0").fired);
    EXPECT_TRUE(cond("EvalRgnWeather = 3;>=;0", "").fired);
    const Outcome o = cond("EvalRgnWeather = 4200;>=;0", "");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.fired);
}

TEST_F(ConditionWorld, DatesAgainstTodayAndTheForcedTurn) {
    SetTurnsPerYear(24);  // 15 days a turn
    const int32_t t0 = DateToTurn("1861/05/01");
    // The forced turn is today, whatever the game's turn.
    Settings().sysScriptForceTurn = "1861/05/01";
    game->Turn = t0 + 7;
    Outcome o = cond("FixedDate = 01.05.1861");
    EXPECT_TRUE(o.fired);
    EXPECT_TRUE(hasLine(o.lines, "Fixed date evaluated: 1861/05/01 converted to turn  " +
                                     std::to_string(t0) + " current turn " +
                                     std::to_string(t0 + 7) + " True"));
    EXPECT_EQ(cond("FixedDate = 1.05.1861").errors, 1);
    EXPECT_FALSE(cond("FixedDate = 1861/05/16").fired);
    EXPECT_TRUE(cond("MaxDate = 1861/05/01").fired);
    EXPECT_FALSE(cond("MaxDate = 1861/04/16").fired);
    Settings().sysScriptForceTurn.clear();
    // STEP 30 at 15 days a turn: the date's turn and every second after.
    for (int k = 0; k < 5; ++k) {
        game->Turn = t0 + k;
        EXPECT_EQ(cond("MinDate = 1861/05/01;STEP 30").fired, k % 2 == 0) << k;
    }
    game->Turn = t0 - 1;
    EXPECT_FALSE(cond("MinDate = 1861/05/01").fired);
    // A step of no whole turn is refused.
    o = cond("MinDate = 1861/05/01;STEP 0");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.fired);
    EXPECT_EQ(cond("MinDate = 1861/05/01;30").errors, 1);
}

TEST_F(ConditionWorld, TurnIndexAtFourTurnsAYear) {
    SetTurnsPerYear(4);
    for (int32_t turn = 1; turn <= 9; ++turn) {
        game->Turn = turn;
        EXPECT_EQ(cond("TurnIndex = 0").fired, turn == 1 || turn == 5 || turn == 9) << turn;
        EXPECT_EQ(cond("TurnIndex = 1;3").fired, turn % 2 == 0) << turn;
    }
    EXPECT_FALSE(cond("TurnIndex").fired);
}

TEST_F(ConditionWorld, ProbabilityUsesTheSeededGenerator) {
    engine().SetExposedVar("esvIntVar(3)", 10);
    // 50 + 10 x 2 = 70; repeatable under one seed.
    for (int pass = 0; pass < 2; ++pass) {
        RandomState().RandSeed = 99;
        const int32_t roll = Dice(100);
        RandomState().RandSeed = 99;
        const Outcome o = cond("Probability = 50;esvIntVar(3);2");
        EXPECT_EQ(o.errors, 0);
        EXPECT_TRUE(hasLine(
            o.lines, "Probability evaluated: Probability 70 rolled " + std::to_string(roll)));
        EXPECT_EQ(o.fired, roll <= 70);
    }
    // The coefficient missing: the count error, the chance of 50 alone.
    Outcome o = cond("Probability = 50;esvIntVar(3)");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(hasLine(o.lines, "Probability evaluated: Probability 50"));
    o = cond("Probability = 50;esvIntVarX;2");
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(o.fired);
    EXPECT_TRUE(cond("Probability = 100").fired);
    EXPECT_FALSE(cond("Probability = 0").fired);
    // Saturated, not wrapped.
    engine().SetExposedVar("esvIntVar(3)", 2000000000);
    EXPECT_TRUE(cond("Probability = 50;esvIntVar(3);2").fired);
}

TEST_F(ConditionWorld, PlayerAndAILevel) {
    // KSH is the human player's, ORV the computer's (level 3).
    EXPECT_TRUE(cond("CheckIsPlayer").fired);
    EXPECT_FALSE(cond("CheckIsPlayer = NOT").fired);
    EXPECT_TRUE(cond("CheckIsPlayer = NOT", "ORV").fired);
    EXPECT_TRUE(cond("CheckAILevel = 3", "ORV").fired);
    EXPECT_FALSE(cond("CheckAILevel = 4", "ORV").fired);
    EXPECT_EQ(cond("CheckAILevel = $HARD", "ORV").errors, 1);
    EXPECT_EQ(cond("CheckAILevel = 1", "").errors, 1);
    Settings().AIActivated = false;
    EXPECT_FALSE(cond("CheckAILevel = 0", "ORV").fired);
}
