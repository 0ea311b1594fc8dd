// Registries and binds.
#include <gtest/gtest.h>

#include <utility>

#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {
// A run of the lines on a fresh engine with registries 5, 6, 7 at 4, 9, 1
// and registry 2 active at 10.
struct RegRun {
    TScriptEngine e{nullptr};
    RunResult r;
    explicit RegRun(const std::string& text) {
        e.Registries[5] = 4;
        e.Registries[6] = 9;
        e.Registries[7] = 1;
        e.Registries[2] = 10;
        e.ActiveRegistry = 2;
        e.TriggeredMode = true;  // no game: no dumps
        // The registries and the script lines must be in place before Parse, which runs the script
        // at once inside the constructor.
        e.ScriptLines.SetText(text);
        r.errors = e.Parse("");
        const std::vector<std::string> framed = e.ReportLines.Lines();
        // The report frames a run with two lines before and four after it. Cutting them leaves the
        // script's own lines, and needs a report of at least six lines.
        r.lines.assign(framed.begin() + 2, framed.end() - 4);
    }
};
}  // namespace

TEST(ScriptRegistries, Table) {
    struct Case {
        const char* text;
        int32_t errors;
        // It starts at 10, so the refused lines in the table show 10 here: an error changes
        // nothing.
        int32_t reg2;    // registry 2 after the line
        // Both 0 and -1 occur as "none active": activating "x" is read as 0, and RegDeActivate
        // leaves -1. RegActivate takes -1 but refuses -2.
        int32_t active;  // the active registry after the line
        const char* line;
    };
    // Sums are added to the 10 already in registry 2. BEST 2 of 4, 9 and 1 gives 10 + 13 = 23,
    // WORST 1 gives 10 + 1 = 11, and all three give 24. A 0 in the list ends it: "5 0 6" adds only
    // the 4 of registry 5 and gives 14.
    const Case cases[] = {
        {"RegSum = BEST 2;REGISTRY 5 6 7", 0, 23, 2,
         "RegSum  Best 2  Into Registry 2 end value 23"},
        {"RegSum = WORST 1;REGISTRY 5 6 7", 0, 11, 2, "Worst 1 Into Registry 2 end value 11"},
        {"RegSum = REGISTRY 5 6 7", 0, 24, 2, "RegSum All   Into Registry 2 end value 24"},
        {"RegSum = REGISTRY 5 0 6", 0, 14, 2, "end value 14"},
        {"RegSum = REGISTRY 5 2", 1, 10, 2, "=> RegSum, Can't sum Active registry with self."},
        {"RegSum = BEST;REGISTRY 5", 1, 10, 2, "=> RegSum, Best specified but now how many."},
        {"RegSum = REGISTRY 5 1000", 1, 10, 2, "=> RegSum, Registry number outside"},
        {"RegActivate = 0\nRegSum = REGISTRY 5", 1, 10, 0, "=> RegSum, No Active registry"},
        {"RegActivate = 1000", 1, 10, 2, "maximum is 999"},
        {"RegActivate = x", 0, 10, 0, "RegActivate 0 Value 0"},
        {"RegActivate = -1", 0, 10, -1, "RegActivate -1 Value 0"},
        {"RegActivate = -2", 1, 10, 2, "=> RegActivate command, Registry number below zero: -2"},
        {"RegInit = -1", 1, 10, 2, "=> RegInit command, Registry number below zero: -1"},
        {"RegInit = 2", 0, 0, 2, "RegInit 2"},
        {"RegDeActivate = 1", 1, 10, 2, "=> RegDeActivate command, No parameter needed."},
        {"RegRem = 2;Minus;6", 0, 1, 2, "RegRem Removing from Registry 2 the value 9 end value 1"},
        {"RegRem = 2;anything;6", 0, 1, 2, "end value 1"},
        {"RegRem = 3", 0, 7, 2, "the value 3 end value 7"},
        {"RegDeActivate\nRegRem = 3", 1, 10, -1, "=> Registry Remove Command, no active registry"},
        {"RegRem = 2;-;1000", 1, 10, 2, "=> Registry Remove Command, registry number outside"},
        {"RegSumNum = 2;5", 0, 15, 2, "RegSumNum Into Registry 2 adding 5 to it, end value 15"},
        {"RegSumNum = -1;5", 1, 10, 2, "=> Registry Sum Numeric Command, registry number outside"},
        {"RegSumNum = 2;2147483647", 0, INT32_MAX, 2, "end value 2147483647"},
        {"RegEvalNum = 1000;=;1", 1, 10, 2, "=> Registry Evaluate Numeric Command, registry"},
        {"RegEval = 2;=;-3", 1, 10, 2, "=> Registry Evaluate Command, registry number outside"},
        {"RegEval = 5", 1, 10, 2, "=> Registry Evaluate Command, syntax is"},
    };
    // RegRem with three parameters subtracts a registry, 10 - 9 = 1, and accepts other words than
    // Minus in the middle. With one parameter it subtracts that number from the active registry,
    // 10 - 3 = 7.
    for (const Case& c : cases) {
        // An engine of its own for each row keeps a changed registry or active number out of the
        // rows after it.
        RegRun run(c.text);
        EXPECT_EQ(run.r.errors, c.errors) << c.text;
        EXPECT_EQ(run.e.Registries[2], c.reg2) << c.text;
        EXPECT_EQ(run.e.ActiveRegistry, c.active) << c.text;
        EXPECT_TRUE(hasLine(run.r.lines, c.line)) << c.text << "\n"
                                                  << ::testing::PrintToString(run.r.lines);
    }
}

TEST(ScriptRegistries, ComparisonsSetTheConditionsFlag) {
    struct Case {
        const char* line;
        bool fails;
        const char* verdict;
    };
    // Registry 6 holds 9 and registry 5 holds 4. Blanks around the operator are accepted and
    // appear in the report as typed, hence the double spaces in the third verdict.
    const Case cases[] = {
        {"RegEvalNum = 2;=;10", false, "RegEval: Registry 2 Value: 10 = Value: 10 : True"},
        {"RegEvalNum = 2;<;10", true, ": False"},
        {"RegEvalNum = 2; < ;99", false, "Value: 10  <  Value: 99 : True"},
        {"RegEval = 6;>;5", false, "RegEval: Registry 6 Value: 9 > Registry 5 Value: 4 : True"},
        {"RegEval = 6;<=;5", true, ": False"},
    };
    for (const Case& c : cases) {
        RegRun run(std::string("StartEvent = E|9|0|NULL|NULL|NULL|NULL\nConditions\n") + c.line +
                   "\nActions\nEndEvent");
        // A comparison that comes out false is no error; it only fails the conditions.
        EXPECT_EQ(run.r.errors, 0) << c.line;
        // The flag is seen through its effect: the report tells of entering the triggered actions
        // only when the comparison held.
        EXPECT_EQ(hasLine(run.r.lines, "Entering triggered actions"), !c.fails) << c.line;
        EXPECT_TRUE(hasLine(run.r.lines, c.verdict)) << c.line << "\n"
                                                     << ::testing::PrintToString(run.r.lines);
    }
}

TEST(ScriptRegistries, AFailedEventsRegistryLinesStillRun) {
    RegRun run(
        "StartEvent = E|9|0|NULL|NULL|NULL|NULL\nConditions\nRegEvalNum = 2;<;1\nActions\n"
        "RegSumNum = 5;1\nEndEvent");
    // Registry 2 holds 10, so 10 < 1 fails the event, yet registry 5 still goes from 4 to 5.
    EXPECT_EQ(run.e.Registries[5], 5);
}

TEST(ScriptRegistries, EvaluatorsAddOnlyToAnActiveRegistryAboveZero) {
    TScriptEngine e(nullptr);
    e.ActiveRegistry = 0;
    e.AddToActiveRegistry("EvalEvent", 5);
    // With 0 as the active registry the call returns without even a report line.
    EXPECT_TRUE(e.ReportLines.Empty());
    e.ActiveRegistry = 4;
    // One below the limit, so that adding 5 would overflow a 32 bit number. The sum has to stop at
    // INT32_MAX.
    e.Registries[4] = INT32_MAX - 1;
    e.AddToActiveRegistry("EvalEvent", 5);
    EXPECT_EQ(e.Registries[4], INT32_MAX);
    EXPECT_EQ(e.ReportLines[0],
              "Line 0:  EvalEvent Registry 4 used, adding 5 to it, for an end value of 2147483647");
}

// The engine keeps one list for the parameters of the line it dispatches: a
// line run from inside a handler splits its own, and the outer line's stay.
TEST(ScriptRegistries, ALineRunFromAHandlerLeavesTheOuterLinesParameters) {
    bool nested = false;
    // The hook sees the outer line before its handler has done its work, and runs a second
    // RegSumNum from there.
    ScriptDispatchHook() = [&nested](TScriptEngine& e, const TKeywordRow& row) {
        if (nested || std::string(row.Name) != "RegSumNum") return;
        // This has to be set before the inner line runs. That line is a RegSumNum too and comes
        // through this same hook, which would otherwise call itself without end.
        nested = true;
        e.ExecuteLine("RegSumNum", "8;5");
    };
    // The constructor runs the script, so the hook must already be installed.
    const RegRun run("RegSumNum = 7;3");
    // The hook refers to a local variable of this test and must not outlive it.
    ScriptDispatchHook() = nullptr;
    EXPECT_TRUE(nested);
    // Registry 7 goes from 1 to 1 + 3 = 4. Had the outer line taken over the inner parameters, 7
    // would still be 1 and 8 would have received 5 twice.
    EXPECT_EQ(run.e.Registries[7], 4);
    EXPECT_EQ(run.e.Registries[8], 5);
}

// An engine set back for its next run clears only the registries written
// since its last clear: every cell written (directly, by a handler, at the
// ends of the table), and nothing of the span an earlier run wrote stays.
TEST(ScriptRegistries, AResetClearsEveryCellWrittenSinceTheLastOne) {
    TScriptEngine e(nullptr);
    // The check reads through the const access on purpose: the writable one could itself count as
    // a write and mark the whole table for the next clear.
    auto allZero = [&e] {
        for (size_t i = 0; i < TScriptRegistries::Count; ++i)
            if (std::as_const(e).Registries[i] != 0) return false;
        return true;
    };
    e.Registries[0] = 3;
    // Both ends of the table and a cell in the middle are written, so a span that is one short at
    // either end leaves a value behind.
    e.Registries[TScriptRegistries::Count - 1] = -2;
    e.Registries[400] = 7;
    e.ResetForNextRun();
    EXPECT_TRUE(allZero());
    // A later run writing one cell far from the first span, and one through
    // a line.
    e.Registries[998] = 1;
    e.ExecuteLine("RegSumNum", "12;5");
    // This proves that the line did write its cell; otherwise the last check would say nothing
    // about writes made by a handler.
    EXPECT_EQ(std::as_const(e).Registries[12], 5);
    e.ResetForNextRun();
    EXPECT_TRUE(allZero());
}

TEST(ScriptBinds, FirstBindWinsAndNamesResolveThrough) {
    TScriptEngine e(nullptr);
    e.AddBind("Army", {"500"});
    e.AddBind("Army", {"800"});
    EXPECT_EQ(e.BindUID("Army"), 500);
    // Names are compared with their case, and an unknown name gives -1.
    EXPECT_EQ(e.BindUID("army"), -1);
    EXPECT_EQ(e.BindUID("Nobody"), -1);
    e.AddBind("Second", {"9"});
    e.AddBind("First", {"7", "Second"});
    // A name stays in the list and what it stands for is added after it: "7", "Second", then the
    // "9" found through Second.
    EXPECT_EQ(e.ResolveBind("First"), (std::vector<std::string>{"7", "Second", "9"}));
    EXPECT_EQ(e.BindUID("First"), 7);
    // Names that reach each other end.
    e.AddBind("Ping", {"Pong"});
    e.AddBind("Pong", {"Ping"});
    // Ping leads to Pong and Pong back to Ping, which has been followed already, so each name
    // appears once and the search stops.
    EXPECT_EQ(e.ResolveBind("Ping"), (std::vector<std::string>{"Pong", "Ping"}));
    e.ResetScriptState();
    // A reset of the script state leaves the binds in place.
    EXPECT_EQ(e.BindUID("Army"), 500);
}

TEST(ScriptBinds, UnitKinds) {
    TScriptEngine e(nullptr);
    struct Case {
        const char* text;
        int32_t kind;
        bool error;
    };
    const Case cases[] = {{"nav", 2, false}, {"NaV", 2, false}, {"Land", 0, false},
                          {"1", 1, false},   {"3", 3, true},    {"sea", -1, true}};
    for (const Case& c : cases) {
        // Set back for each case, so that an error from one does not show in the next.
        bool error = false;
        // A number out of range is still handed back with the error set: "3" gives 3, while an
        // unknown word gives -1.
        EXPECT_EQ(e.ParseUnitKind(c.text, error), c.kind) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // Only the two refused kinds write a line, so index 1 is the one about "sea".
    EXPECT_EQ(e.ReportLines.Count(), 2);
    EXPECT_EQ(e.ReportLines[1], "Line 0:  => SetKind command, failed to recognize this kind:  sea");
}

TEST_F(ScriptWorld, FactionByTagIgnoresCaseAndBlanks) {
    TFaction* f = game->Factions->Get(1);
    const std::string tag = f->GetTag();
    std::string lower;
    // The step through unsigned char is needed because tolower is undefined for negative char
    // values.
    for (char c : tag) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(engine().FactionByTag("  " + lower + " "), f);
    EXPECT_EQ(engine().FactionByTag("QQQ"), nullptr);
}
