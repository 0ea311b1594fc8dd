// Scenario setup commands: a generation script run on a game without
// factions, the game text written and read back, and the commands' limits.
#include <gtest/gtest.h>

#include <climits>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Wraps the commands in a single event that has an Actions section and no Conditions. Several
// commands go in one body, separated by newlines; the last needs none, because one is added before
// EndEvent.
std::string scenActions(const std::string& body) {
    return "StartEvent = EvtScen|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

class GenerationWorld : public ScriptWorld {
protected:
    // Starting without factions means the two that the test counts must come from the script's own
    // commands.
    GenerationWorld() : ScriptWorld(false) {}
};

class ScenarioWorld : public ScriptWorld {};

}  // namespace

TEST_F(GenerationWorld, GenerationScriptBuildsTheScenario) {
    plat::TStringList script;
    ASSERT_TRUE(script.LoadFromFile(orbtest::fixture("scripts/ScenarioSetup.ini")));
    const RunResult r = run(script.Text());
    ASSERT_EQ(r.errors, 0) << ::testing::PrintToString(r.lines);
    // Both dates are converted after the run, once the script's calendar is in force, and kept as
    // plain numbers. The second check therefore compares against the same turns although the
    // calendar is changed in between.
    const int32_t start = DateToTurn("0813/04/01");
    const int32_t end = DateToTurn("0820/12/16");
    ASSERT_GT(end, start);

    // Runs twice, after the script and after the reload, and reads the game afresh each time. A
    // failed ASSERT leaves only this lambda, not the test, but it does keep Get(0) and Get(1) from
    // running on a list of the wrong size.
    auto check = [&] {
        ASSERT_EQ(game->Factions->Count(), 2);
        EXPECT_EQ(game->Factions->Get(0)->GetTag(), "KSH");
        EXPECT_EQ(game->Factions->Get(1)->GetTag(), "TAM");
        EXPECT_EQ(game->Turn, start);
        EXPECT_EQ(game->LastTurn, end);
        EXPECT_EQ(Calendar().TurnsPerYear, 24);
        EXPECT_EQ(Calendar().DaysPerTurn, 15);
        EXPECT_EQ(game->MapLimit, (TMapLimit{20, 30, 600, 440}));
        EXPECT_EQ(game->ScenName, "strScenChronicle");
        EXPECT_EQ(game->Factions->Get(0)->GetInt(fiMapOffsetX), -120);
        EXPECT_EQ(game->Factions->Get(0)->GetInt(fiMapOffsetY), -45);
        EXPECT_EQ(game->StartScripts, "Triggered|EvtOpening|");
    };
    check();
    EXPECT_EQ(game->GameFile, GlobVar().ScensPath + "/Generated/Chronicle");

    // The game text keeps what the script set (the bounds are read back
    // where the scenario limits the map).
    Settings().LimitMapScen = true;
    const std::string text = save();
    // Moves the calendar away from the script's 24 turns, so the second check can find 24 only if
    // loading the text restores it.
    SetTurnsPerYear(12);
    plat::TStringList lines;
    lines.SetText(text);
    ASSERT_TRUE(load(lines));
    check();

    // A tag in lower case is no exact match, and its creation is refused.
    const RunResult again = run(scenActions("CreateFaction = ksh\nCreateFaction = KSH"));
    // Only the lower-case tag counts as an error; creating KSH again gives a warning and leaves
    // the count at two.
    EXPECT_EQ(again.errors, 1);
    EXPECT_TRUE(hasLine(again.lines, "=> CreateFaction command, parameter ksh is not a known"));
    EXPECT_TRUE(hasLine(again.lines, "[WARNING] CreateFaction command, this faction already"));
    EXPECT_EQ(game->Factions->Count(), 2);
}

TEST_F(ScenarioWorld, DatesCalendarAndBounds) {
    ASSERT_TRUE(loaded);
    // One refused command: the label for failure output, the event body, the exact error count and
    // a fragment expected in the report.
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        const char* line;
    };
    const int32_t turn = game->Turn, last = game->LastTurn;
    // Errors add up within a line: "12;5" fails only on the number of values, "10;5" also on the
    // value 10. "\Sub\..\..\Out" goes one folder down and two up, so it ends outside.
    const std::vector<Case> refused = {
        {"a 9-character date", "ScenEnd = 0861/4/01", 1, "is not a whole date"},
        {"a date of nothing", "ScenStart = soon", 1, "is not a whole date"},
        {"ForceDateTo with a short date", "ForceDateTo = 1/1/0900", 1, "is not a whole date"},
        {"36 turns a year", "TurnsPerYear = 36", 1, "36 turns a year has no calendar"},
        {"two values, one right", "TurnsPerYear = 12;5", 1, "erroneous number of params"},
        {"two values, both wrong", "TurnsPerYear = 10;5", 2, "the accepted value is 4, 12"},
        {"offsets without a faction", "MapOffSets = 1;2", 1, "no faction selected"},
        {"a name leaving the folder", "ScenName = ..\\Elsewhere", 1, "inside the Scens folder"},
        {"a name inside then out", "ScenName = \\Sub\\..\\..\\Out", 1, "inside the Scens folder"},
        {"an absolute name", "ScenName = /tmp/Out", 1, "inside the Scens folder"},
        {"a drive letter", "ScenName = C:\\Out", 1, "inside the Scens folder"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const int32_t tpy = Calendar().TurnsPerYear;
        const std::string file = game->GameFile;
        const RunResult r = run(scenActions(c.body));
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_TRUE(hasLine(r.lines, c.line));
        // The turns are compared with values read before the loop, so a change made by one row
        // also shows in the rows after it.
        EXPECT_EQ(game->Turn, turn);
        EXPECT_EQ(game->LastTurn, last);
        EXPECT_EQ(Calendar().TurnsPerYear, tpy);
        EXPECT_EQ(game->GameFile, file);
    }

    // Both date forms give one turn; 48 turns a year have 7 days each.
    RunResult r = run(scenActions("TurnsPerYear = 48\nScenStart = 01.04.0861"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(Calendar().DaysPerTurn, 7);
    EXPECT_TRUE(hasLine(r.lines, "Turns per year fixed to  48 for this scenario"));
    EXPECT_EQ(game->Turn, DateToTurn("0861/04/01"));

    // Offsets are stored negative; the lowest integer stays itself.
    r = run(scenActions("SelectFaction = VES\nMapOffSets = 120;-45"));
    EXPECT_EQ(engine().FactionByTag("VES")->GetInt(fiMapOffsetX), -120);
    EXPECT_EQ(engine().FactionByTag("VES")->GetInt(fiMapOffsetY), -45);
    r = run(scenActions("SelectFaction = VES\nMapOffSets = -2147483648;0"));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(engine().FactionByTag("VES")->GetInt(fiMapOffsetX), INT_MIN);

    // The end moves only while the game is short of it, never below the turn.
    game->Turn = 20;
    game->LastTurn = 60;
    // 60 - 100 would give -40, so the end stops at the current turn, 20.
    run(scenActions("ChgScenEnd = -100"));
    EXPECT_EQ(game->LastTurn, 20);
    game->LastTurn = 20;
    // Turn and end are both 20 here, so the 15 turns are not added, yet the end is still reported.
    r = run(scenActions("ChgScenEnd = 15"));
    EXPECT_EQ(game->LastTurn, 20);
    EXPECT_TRUE(hasLine(r.lines, "End scenario Turn: 20"));

    // A name starting with "\" names a path inside the Scens folder; names
    // work outside an event.
    r = run("ScenName = \\Sub\\Name\nScenDispName = strScenX");
    EXPECT_EQ(r.errors, 0);
    // ScenName sets the file path, with its backslashes turned into slashes, while ScenDispName
    // fills the game's ScenName field.
    EXPECT_EQ(game->GameFile, GlobVar().ScensPath + "/Sub/Name");
    EXPECT_EQ(game->ScenName, "strScenX");
}

TEST_F(ScenarioWorld, ForceDateToLeavesTheRunsDateConditions) {
    ASSERT_TRUE(loaded);
    const int32_t turn = game->Turn;
    const RunResult r =
        run("StartEvent = EvtForce|99|0|NULL|NULL|NULL|NULL\nActions\nForceDateTo = 0900/01/01\n"
            "EndEvent\n"
            "StartEvent = EvtAfter|99|0|NULL|NULL|NULL|NULL\nConditions\nMaxDate = 0899/01/01\n"
            "Actions\nRegSumNum = 50;1\nEndEvent\n");
    EXPECT_EQ(r.errors, 0);
    EXPECT_NE(game->Turn, turn);
    EXPECT_EQ(game->Turn, DateToTurn("0900/01/01"));
    // The forced year 0900 is past EvtAfter's MaxDate of 0899. The event is still entered, so its
    // condition was not judged by the new turn.
    EXPECT_TRUE(hasLine(r.lines, "Entering triggered actions for event EvtAfter"));
}
