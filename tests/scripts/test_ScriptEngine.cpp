// The engine's run: line syntax, the report and its files, the triggered
// mode, words and exposed variables.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "scripts/ScriptHarness.h"

using scripttest::countLines;
using scripttest::hasLine;
using scripttest::joined;
using scripttest::RunResult;
using scripttest::ScriptWorld;

TEST(ScriptLineSyntax, KeywordsAndParameters) {
    struct Case {
        std::string line, keyword;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"ScenName = My scenario;Second|Third", "ScenName", {"My scenario", "Second", "Third"}},
        {"RegSum = a ; b", "RegSum", {"a ", " b"}},
        {"RegSum = ;;a||b;", "RegSum", {"a", "b"}},
        {"ScenName == value", "ScenName", {"value"}},
        {"  EndEvent  ", "EndEvent", {}},
        {"Text = =x", "Text", {"x"}},
        {"Key=", "Key", {}},
    };
    for (const Case& c : cases) {
        const TScriptLine l = SplitScriptLine(c.line);
        EXPECT_EQ(l.Keyword, c.keyword) << c.line;
        EXPECT_EQ(SplitScriptParams(l.Params).Lines(), c.params) << c.line;
    }
}

TEST_F(ScriptWorld, SkippedAndUnknownKeywords) {
    ASSERT_TRUE(loaded);
    const RunResult r =
        run("NULL\nnull\n# note\n// note\n(note)\n{Tag}\nScriptName = x\nSCRIPTNAME\n\nGenNames = "
            "x\nGenName = x\nregdeactivate");
    // An unknown keyword is a counted error.
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(r.lines, (std::vector<std::string>{
                           "=> Unknown keyword at line 1 null (File: (no file) Line: 2)",
                           "=> Unknown keyword at line 9 GenNames (File: (no file) "
                           "Line: 10)",
                           "Line 11:  RegDeactivate"}));
    EXPECT_EQ(r.framed.front(), "Error(s) found: 2");
}

TEST_F(ScriptWorld, EmptyScriptReportByteForByte) {
    const std::string base = TScriptEngine::ReportBaseName();
    run("", base);
    const std::string file = base + std::to_string(game->Turn) + ".txt";
    std::string bytes;
    ASSERT_TRUE(plat::readFile(plat::resolvePath(file), bytes));
    EXPECT_EQ(bytes,
              "No error in this script\r\n--------------START OF SCRIPT----------------\r\n"
              "------------------------------\r\nError(s) found: 0\r\nWarning(s) found: 0\r\n"
              "--------------END OF SCRIPT----------------\r\n");
}

TEST_F(ScriptWorld, ErrorsSaveTheReportAtEachErrorAndFramedAtTheEnd) {
    const std::string name = GlobVar().ResSctReportPath + "\\Probe.txt";
    TScriptEngine& e = engine();
    std::vector<std::vector<std::string>> seen;
    // Each error line is in the file the moment it is written.
    e.OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "RegInit") seen.push_back(fileLines(name));
    };
    const RunResult r = run("RegActivate\nRegInit = 3\nRegDeActivate = 1\nRegInit = 4", name);
    EXPECT_EQ(r.errors, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{
                           "Line 0:  => RegActivate command, need to have the registry number]"}));
    EXPECT_EQ(seen[1].size(), 3u);
    EXPECT_EQ(fileLines(name), r.framed);
    EXPECT_EQ(r.framed.front(), "Error(s) found: 2");
    EXPECT_EQ(r.framed[r.framed.size() - 3], "Error(s) found: 2");
    // Another name never touches the turn's report.
    EXPECT_FALSE(plat::fileExists(
        plat::resolvePath(TScriptEngine::ReportBaseName() + std::to_string(game->Turn) + ".txt")));
    EXPECT_TRUE(log.contains("Errors found in script:"));
}

TEST_F(ScriptWorld, WarningsCountInAnyCase) {
    TScriptEngine& e = engine();
    e.OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "RegDeActivate") e.Report({"a [warning] in lower case"});
        if (std::string(row.Name) == "RegInit") e.Report({"[Warning] in upper case"});
    };
    // The "[Warning]" and the lower-case one both count.
    const RunResult r =
        run("RegDeActivate\nStartEvent = W|1|0|NULL|NULL|NULL|NULL\nActions\n"
            "RegInit = 1\nEndEvent");
    EXPECT_TRUE(hasLine(r.lines, "Line 3:  [Warning] in upper case"));
    EXPECT_EQ(r.framed[r.framed.size() - 2], "Warning(s) found: 2");
    EXPECT_EQ(r.errors, 0);
}

TEST_F(ScriptWorld, DumpsAreNumberedAndIncludesExpanded) {
    tmp.write("Zyv/Includes/Probe.inc", "RegSumNum = 5;2\r\n");
    const RunResult r = run("RegInit = 5\nProbe.inc\nRegSumNum = 5;1", "");
    EXPECT_EQ(engine().Registries[5], 3);
    const auto pre = fileLines(GlobVar().ScriptPreParseFile);
    const auto post = fileLines(GlobVar().ScriptPostParseFile);
    EXPECT_EQ(pre, (std::vector<std::string>{"000000 RegInit = 5", "000001 Probe.inc",
                                             "000002 RegSumNum = 5;1"}));
    EXPECT_EQ(post, (std::vector<std::string>{"000000 RegInit = 5", "000001 RegSumNum = 5;2",
                                              "000002 ", "000003 RegSumNum = 5;1"}));
    EXPECT_TRUE(log.contains("Scripting ended"));

    // Aliases are replaced after the dumps, in the lines before the first
    // include, the included ones and those after alike.
    tmp.write("Zyv/Includes/Aliased.inc", "RegSumNum = $FAC_VESSERA;2\r\n");
    run("RegInit = $FAC_VESSERA\nRegSumNum = $FAC_VESSERA;4\nAliased.inc\n"
        "RegSumNum = $FAC_VESSERA;1",
        "");
    EXPECT_EQ(engine().Registries[3], 7);
    EXPECT_EQ(
        fileLines(GlobVar().ScriptPostParseFile),
        (std::vector<std::string>{
            "000000 RegInit = $FAC_VESSERA", "000001 RegSumNum = $FAC_VESSERA;4",
            "000002 RegSumNum = $FAC_VESSERA;2", "000003 ", "000004 RegSumNum = $FAC_VESSERA;1"}));
    EXPECT_EQ(fileLines(GlobVar().ScriptPreParseFile).size(), 4u);
}

TEST_F(ScriptWorld, AFileIncludingItselfIsRefusedWhereItDoes) {
    // Directly, and through an event file and an include naming each
    // other: each file is read once, the line that would read it again is
    // a counted error, and the includes after it are still expanded.
    tmp.write("Zyv/Includes/Loop.inc", "RegSumNum = 5;1\r\nLoop.inc\r\n");
    tmp.write("Zyv/Includes/Ping.inc", "RegSumNum = 6;1\r\nPong.sct\r\n");
    tmp.write("Zyv/Events/Pong.sct", "RegSumNum = 7;1\r\nPing.inc\r\n");
    tmp.write("Zyv/Includes/Probe.inc", "RegSumNum = 8;1\r\n");
    const RunResult r =
        run("RegInit = 5\nRegInit = 6\nRegInit = 7\nRegInit = 8\nLoop.inc\nPing.inc\nProbe.inc");
    for (int32_t reg : {5, 6, 7, 8}) EXPECT_EQ(engine().Registries[reg], 1) << reg;
    EXPECT_EQ(r.errors, 2) << joined(r);
    EXPECT_EQ(countLines(r, "=> Include cycle, the file includes itself:"), 2) << joined(r);
    EXPECT_FALSE(log.contains("Include limit reached"));
}

TEST_F(ScriptWorld, TriggeredModeKeepsPresetsAndWritesNoDumps) {
    TScriptEngine e(game);
    e.TriggeredMode = true;
    TFaction* f = game->Factions->Get(0);
    e.CurrentFaction = f;
    e.SetSelectedRegion(f->Regions.Fetch(3, true));
    const std::string name = GlobVar().ResSctReportPath + "\\Trig.txt";
    const RunResult r = runOn(e, "StartEvent = T|1|0|NULL|NULL|NULL|NULL\nActions\nEndEvent", name);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(e.CurrentFaction, f);
    EXPECT_EQ(e.SelectedRegionUID(), 3);
    EXPECT_TRUE(e.EventFired);
    EXPECT_FALSE(plat::fileExists(plat::resolvePath(GlobVar().ScriptPreParseFile)));
    EXPECT_FALSE(plat::fileExists(plat::resolvePath(GlobVar().ScriptPostParseFile)));
    EXPECT_FALSE(log.contains("Scripting ended"));
    EXPECT_EQ(fileLines(name), r.framed);
}

TEST(ScriptWords, SplitWordsAndTheWordAccessor) {
    TScriptEngine e(nullptr);
    e.SplitWords("STRUCKIND");
    EXPECT_EQ(e.Word(1), "");
    e.SplitWords("STRUCKIND 3  4");
    EXPECT_EQ(e.Word(1), "3");
    EXPECT_EQ(e.Word(2), "4");
    std::string many = "OPT";
    for (int i = 2; i <= 200; ++i) many += " w" + std::to_string(i);
    e.SplitWords(many);
    EXPECT_EQ(e.Word(1), "w2");
    EXPECT_EQ(e.Word(128), "w129");
    EXPECT_EQ(e.Word(129), "");
    EXPECT_EQ(e.Word(0), "");
    EXPECT_EQ(e.Word(-5), "");
    // A shorter text leaves none of the longer one's words behind, nor does
    // an engine set back for its next run.
    e.SplitWords("OPT a");
    EXPECT_EQ(e.Word(1), "a");
    EXPECT_EQ(e.Word(2), "");
    EXPECT_EQ(e.Word(128), "");
    e.SplitWords(many);
    e.ResetForNextRun();
    EXPECT_EQ(e.Word(1), "");
    EXPECT_EQ(e.Word(128), "");
}

TEST(ScriptWords, ExposedVariables) {
    struct Case {
        const char* text;
        int32_t index;
    };
    const Case cases[] = {
        {"esvIntVar(7)", 7},   {"esvIntVar7", 7},      {"esvIntVar(99)", 99},
        {"esvIntVar(007)", 7}, {"esvIntVar(100)", -1}, {"esvIntVar(99999999999999999999)", -1},
        {" esvIntVar(7)", -1}, {"EsvIntVar(7)", -1},   {"esvIntVar", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TScriptEngine::ExposedVarIndex(c.text), c.index) << c.text;
    TScriptEngine e(nullptr);
    EXPECT_EQ(e.GetExposedVar("esvIntVar(100)"), INT32_MIN);
    e.SetExposedVar("esvIntVar(100)", 5);
    e.SetExposedVar("esvIntVar(4)", 5);
    EXPECT_EQ(e.GetExposedVar("esvIntVar4"), 5);
}

TEST(ScriptWords, FindParamMatchesByContainment) {
    plat::TStringList p;
    p.Add(" nothing ");
    p.Add("NOT");
    EXPECT_EQ(TScriptEngine::FindParam("not", p), "nothing");
    EXPECT_EQ(TScriptEngine::FindParam("best", p), "");
}

TEST(ScriptArithmetic, SaturatesAtTheIntegerRange) {
    EXPECT_EQ(ScriptAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(ScriptAdd(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(ScriptSub(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(ScriptSub(0, INT32_MIN), INT32_MAX);
    EXPECT_EQ(ScriptAdd(2, 3), 5);
}

// A line of braced values is written value by value into the report; it
// reads as the same values joined as log values do.
TEST(ScriptReport, ALineOfValuesReadsAsTheSameValuesJoined) {
    TScriptEngine e(nullptr);
    e.CurrentLine = 123456;
    const char* none = nullptr;
    const std::string kept = "kept";
    e.Report({"text", kept, kept + " joined", 'c', true, false, none, 0, -2147483647 - 1,
              static_cast<long>(-7), std::numeric_limits<long long>::min(), 0u, 4294967295u,
              std::numeric_limits<unsigned long long>::max(), 3.25, -0.5, 1e20});
    e.Report(TLogValues{"text", kept, kept + " joined", 'c', true, false, none, 0, -2147483647 - 1,
                        static_cast<long>(-7), std::numeric_limits<long long>::min(), 0u,
                        4294967295u, std::numeric_limits<unsigned long long>::max(), 3.25, -0.5,
                        1e20});
    e.CurrentLine = -3;
    e.Report({});
    ASSERT_EQ(e.ReportLines.Count(), 3);
    EXPECT_EQ(e.ReportLines[0], e.ReportLines[1]);
    EXPECT_EQ(e.ReportLines[0].substr(0, 30), "Line 123456:  text kept kept j");
    EXPECT_EQ(e.ReportLines[2], "Line -3: ");
}

// Each mistake of a script's author is a counted error of the run's report,
// with the file and the line it stands on, and one line in the main log
// naming them; what the run does besides stays as it was.
TEST_F(ScriptWorld, AuthoringMistakesAreCountedAndNamed) {
    const std::string events = GlobVar().EventsPath;
    struct Case {
        const char* name;
        // The event file run (empty: none is found).
        const char* scriptName;
        const char* script;
        // Another file of the module: its path below Zyv/, its text.
        const char* otherFile;
        const char* otherText;
        // What the report's error line and the main log's line hold, and
        // the file and line (from 1; 0: no line) they name.
        const char* mistake;
        const char* file;
        int32_t line;
    } cases[] = {
        {"unknown keyword", "Typo.sct",
         "StartEvent = Typo|5|0|NULL|NULL|NULL|NULL\nConditions\nMinTrun = 3\nActions\n"
         "RegSumNum = 7;1\nEndEvent",
         "", "", "MinTrun", "Typo.sct", 3},
        {"missing EndEvent", "MissingEnd.sct",
         "RegInit = 7\nStartEvent = Open|5|0|NULL|NULL|NULL|NULL\nActions\nRegSumNum = 7;1", "", "",
         "Event Open has no EndEvent", "MissingEnd.sct", 2},
        {"include cycle", "Cycle.sct", "Cycle.inc\nRegSumNum = 7;1", "Includes/Cycle.inc",
         "RegInit = 7\r\n\r\nCycle.inc\r\n", "Include cycle, the file includes itself: Cycle.inc",
         "Cycle.inc", 3},
        {"absolute include", "Absolute.sct", "RegInit = 7\n/Zyv/Includes/Abs.inc\nRegSumNum = 7;1",
         "Includes/Abs.inc", "RegSumNum = 7;5\r\n", "the name is absolute: /Zyv/Includes/Abs.inc",
         "Absolute.sct", 2},
        {"bad alias file", "Aliases.sct", "RegInit = 7\nRegSumNum = 7;1", "Aliases/09_Bad.ini",
         "$FINE = 1\r\n$BROKEN\r\n", "Alias without \"=\": $BROKEN", "09_Bad.ini", 2},
        {"missing file", "Missing.sct", "", "", "",
         "Script file not found, looked for:", "Missing.sct", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scriptPath = events + "/" + c.scriptName;
        if (*c.otherFile) tmp.write(std::string("Zyv/") + c.otherFile, c.otherText);
        log.clear();
        TFileParser::MakeAliases(GlobVar().AliasesPath);
        TScriptEngine& e = engine();
        e.Registries[7] = 0;
        if (*c.script) {
            plat::TStringList text;
            text.SetText(c.script);
            plat::writeFile(plat::resolvePath(scriptPath), text.Text());
            ASSERT_TRUE(e.LoadScriptFile(scriptPath));
            EXPECT_EQ(e.Parse(""), 1);
            // The run itself goes on as before: the event fires, the lines
            // after the mistake run.
            EXPECT_EQ(e.Registries[7], 1);
        } else {
            e.ReportMissingScript({scriptPath}, "");
        }
        const std::vector<std::string>& report = e.ReportLines.Lines();
        EXPECT_EQ(report.front(), "Error(s) found: 1");
        const std::string where =
            c.line > 0 ? std::string(c.file) + " Line: " + std::to_string(c.line) : c.file;
        int32_t named = 0;
        for (const std::string& l : report)
            named += l.find("=>") != std::string::npos && l.find(c.mistake) != std::string::npos &&
                     l.find(where) != std::string::npos;
        EXPECT_EQ(named, 1) << where;
        int32_t logged = 0;
        for (const std::string& l : log.lines())
            logged += l.find(c.mistake) != std::string::npos && l.find(where) != std::string::npos;
        EXPECT_EQ(logged, 1) << where;
        if (*c.otherFile) plat::deleteFile(plat::resolvePath(tmp / "Zyv/" + c.otherFile));
    }
    // The event left open was ended with the script: its occurrence counts.
    ASSERT_NE(state("Open"), nullptr);
    EXPECT_EQ(state("Open")->Occurences, 1);
}
