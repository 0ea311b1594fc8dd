/*
 * Runs the settings loader, the write-back and the start-up routine on option files in a temporary
 * folder and compares the results with exact values. A run object supplies the folder, a fresh
 * store and the captured log; two derived ones add a prepared General.opt or the paths and screen
 * size that start-up needs. Results land in the process-wide stores behind Settings() and
 * GlobVar(), so a test builds its run first, then writes files, then loads, and only then looks.
 * The log is part of the result: the summary line gives the number of settings and files, and
 * problems() shows what was refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// A settings folder in a temporary folder, a fresh store, captured logs.
struct SettingsRun {
    // Members are built in this order and destroyed in reverse, so the store is fresh before the
    // folder and the log capture exist, and outlives both.
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;

    // No separator is added here, so the temporary path has to end with one already.
    std::string folder() const { return tmp.path() + "Settings"; }
    std::string write(const std::string& rel, const std::string& content) const {
        // The returned path is what WriteBack keeps to read the file again later.
        return tmp.write("Settings/" + rel, content);
    }
    void load() { USettings::LoadSettings(folder()); }
    void load(const std::string& folderPath) { USettings::LoadSettings(folderPath); }
    // The setting's value as an option file would write it.
    static std::string text(const std::string& key) {
        // A fatal ASSERT cannot stand in a function that returns a value. The EXPECT records the
        // missing key, and the check below keeps the null row from being dereferenced.
        const TSettingKey* row = FindSettingKey(key);
        EXPECT_NE(row, nullptr) << key;
        return row ? USettings::SettingValueText(*row, Settings()) : std::string();
    }
    // Gives the first matching line, or an empty string if nothing was loaded, which then fails
    // the comparison with summaryLine().
    std::string summary() const {
        for (const auto& l : log.lines())
            if (l.find("settings loaded, out of") != std::string::npos) return l;
        return std::string();
    }
};

// The summary line as the log writes it (label and first value padded).
std::string summaryLine(int settings, int files) {
    // The whole line is compared, clock included, so captured lines have to carry the time
    // 00:00:00. The label is filled to 50 characters before the first number.
    return "00:00:00  " + FitToWidth("(Reporting)  USettings.LoadSettings ", 50, ' ') + " " +
           std::to_string(settings) + "  settings loaded, out of  " + std::to_string(files) +
           "  settings files.";
}

// ---- Loading ---------------------------------------------------------------------

TEST(LoadSettings, WithoutOptionFilesEveryDefaultHolds) {
    SettingsRun run;
    run.load();  // the folder does not even exist
    const TSettings& s = Settings();
    EXPECT_TRUE(s.LoadSounds);
    EXPECT_EQ(s.MusicDelay, 1);
    EXPECT_TRUE(s.MusicEnabled);
    EXPECT_EQ(s.Language, 0);
    EXPECT_EQ(s.LogBatch, 1);
    EXPECT_FALSE(s.FullDebug);
    EXPECT_EQ(s.TextLengthCoeff, 100);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix and not the rest of the address.
    EXPECT_EQ(s.sysPatchURL.rfind("https://", 0), 0u);
    EXPECT_EQ(GlobVar().TurnExt, "trn");
    EXPECT_TRUE(s.ScriptOptions.empty());
    EXPECT_TRUE(s.CityPopSettings.empty());
    // The summary is logged even when no file was found, with both numbers 0.
    EXPECT_EQ(run.summary(), summaryLine(0, 0));
    EXPECT_TRUE(run.log.problems().empty());
}

// An option file of bytes that are no text is said once, naming the file,
// its first bad line and the count; the settings it still holds are read.
TEST(LoadSettings, AFileOfBytesThatAreNoTextIsSaidOnce) {
    SettingsRun run;
    const std::string folder = orbtest::fixture("damaged/module/Settings");
    run.load(folder);
    EXPECT_EQ(Settings().AIDiffLevel, 3);
    EXPECT_EQ(run.log.count("The file is damaged:"), 1);
    EXPECT_TRUE(run.log.contains("Garbage.opt first bad line 3 ("));
    EXPECT_TRUE(run.log.contains("2 bad lines: NUL bytes; the settings it holds are read"));
    ASSERT_EQ(run.log.problems().size(), 1u) << run.log.problems()[0];
}

TEST(LoadSettings, LaterFilesAndSubFoldersOverrideKeyByKey) {
    SettingsRun run;
    run.load(orbtest::fixture("settings/layered"));
    const TSettings& s = Settings();
    EXPECT_EQ(s.ScrollAmount, 222);  // b.OPT after A.opt; notes.txt is no option file
    EXPECT_EQ(s.AIDiffLevel, 3);
    EXPECT_EQ(s.ZoomIn, 9);     // Sub/c.opt, key in lower case
    EXPECT_EQ(s.BigDelta, 44);  // a folder two levels down
    EXPECT_EQ(s.ScrollDelay, 5);
    EXPECT_EQ(s.ZoomOut, 0);  // "abc"
    // MusicEnabled follows MusicDelay: the default of 1 goes with music on, a 0 from a file turns
    // it off.
    EXPECT_EQ(s.MusicDelay, 0);
    EXPECT_FALSE(s.MusicEnabled);         // no later file names MusicDelay
    EXPECT_EQ(GlobVar().TurnExt, "hst");  // once on, a later sysNFS = 0 keeps it
    EXPECT_EQ(run.summary(), summaryLine(12, 5));
}

// The expected value is text because it is read back through SettingsRun::text(), so flags,
// numbers, colours and strings share one table.
struct ConversionCase {
    const char* line;
    const char* key;
    const char* expected;  // as an option file writes the setting
};

// Keys match as a whole and in any letter case: fulldebug sets FullDebug, FullDebugX does not. A
// flag that is off turns on for the exact text 1, so True and 01 leave it off. A number that does
// not parse or does not fit, such as 2.5, +3 or 99999999999, reads as 0. An extra equals sign
// before the value is skipped.
TEST(LoadSettings, ValuesConvertByTheirKind) {
    // Some kinds adjust the number they read. The key code 65601 is 65536 + 65 and keeps 65; a
    // divisor of 0 or -4 becomes 1, so it can be divided by. Colours take four parts: 10|20 is
    // filled up with zeros, a fifth part is dropped, and colEco_CanBeBuild turns a last part of
    // 255 into 125 but leaves 100 alone.
    const ConversionCase cases[] = {
        {"FullDebug = 1 // on", "FullDebug", "1"},
        {"FullDebug = True", "FullDebug", "0"},
        {"FullDebug = 01", "FullDebug", "0"},
        {"// FullDebug = 1", "FullDebug", "0"},
        {"fulldebug = 1", "FullDebug", "1"},
        {"FullDebugX = 1", "FullDebug", "0"},
        {"AIActivated = 0", "AIActivated", "0"},
        {"ScrollAmount = 2.5", "ScrollAmount", "0"},
        {"ScrollAmount = +3", "ScrollAmount", "0"},
        {"ScrollAmount =", "ScrollAmount", "0"},
        {"ScrollAmount == 42", "ScrollAmount", "42"},
        {"ScrollAmount = -7 // less", "ScrollAmount", "-7"},
        {"ScrollAmount = 99999999999", "ScrollAmount", "0"},
        {"HostScaleDelay = 5", "HostScaleDelay", "5"},
        {"keyRecruitPanel = 65601", "keyRecruitPanel", "65"},
        {"cbtPowerFormulaFireDiv = 0", "cbtPowerFormulaFireDiv", "1"},
        {"cbtPowerFormulaFireDiv = -4", "cbtPowerFormulaFireDiv", "1"},
        {"colFoW = 10|20", "colFoW", "10|20|0|0"},
        {"colFoW = 1|2|3|4|5", "colFoW", "1|2|3|4"},
        {"colEco_CanBeBuild = 86|152|56|255", "colEco_CanBeBuild", "86|152|56|125"},
        {"colEco_CanBeBuild = 86|152|56|100", "colEco_CanBeBuild", "86|152|56|100"},
        {"GameAcronym =   ZYV   // acronym", "GameAcronym", "ZYV"},
        // The "//" of an address starts no comment; one after it does.
        {"sysPatchURL = https://example.org/a", "sysPatchURL", "https://example.org/a"},
        {"sysPatchURL = http://example.org/v2//x // mirror", "sysPatchURL",
         "http://example.org/v2"},
        {"Password = =secret", "Password", "secret"},
    };
    // Each case gets its own run, so a value set by one line cannot pass for the result of the
    // next.
    for (const ConversionCase& c : cases) {
        SettingsRun run;
        run.write("t.opt", std::string(c.line) + "\r\n");
        run.load();
        EXPECT_EQ(SettingsRun::text(c.key), c.expected) << c.line;
        // Unusable values are replaced silently; none of these lines may log a problem.
        EXPECT_TRUE(run.log.problems().empty()) << c.line;
    }
}

// Within one file the first line wins and the repeat is not counted, the reverse of the rule
// between files, where the later one overrides.
TEST(LoadSettings, FirstLineOfAKeyCountsWithinOneFile) {
    SettingsRun run;
    run.write("General.opt", "ScrollAmount = 5\r\nScrollAmount = 6\r\n");
    run.load();
    EXPECT_EQ(Settings().ScrollAmount, 5);
    EXPECT_EQ(run.summary(), summaryLine(1, 1));
}

TEST(LoadSettings, DemoModuleSettingsLoadWithTheVariantOnTop) {
    SettingsRun run;
    // This reads the module's real option files, so a change to those values there has to be
    // matched here.
    run.load(std::string(ORB_MODULES_DIR) + "/Zyv/Settings");
    const TSettings& s = Settings();
    EXPECT_EQ(s.GameAcronym, "ZYV");
    EXPECT_EQ(s.YearFirstTurn, 813);  // Variants/Winter.opt overrides General.opt
    EXPECT_EQ(s.AIDiffLevel, 3);
    EXPECT_FALSE(s.MusicEnabled);
    // Entries are indexed by city level, 0 to 20. The size is asserted first because the next
    // checks index into the list.
    ASSERT_EQ(s.CityPopSettings.size(), 21u);
    EXPECT_EQ(s.CityPopSettings[2], 80);
    EXPECT_EQ(s.CityPopSettings[4], 250);
    EXPECT_EQ(s.ScriptOptions, (std::vector<bool>{true, false}));
    EXPECT_EQ(GlobVar().AIAffinityTable[1][51], 110);
    EXPECT_TRUE(run.log.problems().empty());
}

// ---- Indexed families ------------------------------------------------------------

TEST(LoadSettings, AIAffinityRowsStopAtTheFirstGap) {
    SettingsRun run;
    // A row is a list of pairs, family then value: 5|80|7|90 puts 80 in column 5 and 90 in column
    // 7. Columns not named stay -1. AIAffinity1 is missing, so the search ends there and
    // AIAffinity2 is neither read nor counted.
    run.write("a.opt", "AIAffinity0 = 5|80|7|90\r\nAIAffinity2 = 5|1\r\n");
    run.load();
    const auto& t = GlobVar().AIAffinityTable;
    EXPECT_EQ(t[0][5], 80);
    EXPECT_EQ(t[0][7], 90);
    EXPECT_EQ(t[0][6], -1);
    EXPECT_EQ(t[2][5], -1);
    EXPECT_EQ(run.summary(), summaryLine(1, 1));
}

TEST(LoadSettings, AIAffinityErrorsAndFamiliesOutsideTheTable) {
    SettingsRun run;
    // Rows 0 to 2 are filled only so that no gap stops the search before rows 3 and 4, which hold
    // the bad input.
    run.write("a.opt",
              "AIAffinity0 = 1|1\r\nAIAffinity1 = 1|1\r\nAIAffinity2 = 1|1\r\n"
              "AIAffinity3 = 5|80|7|x|9|70\r\n"
              "AIAffinity4 = 201|5|-3|6|200|7|0|8\r\n");
    run.load();
    const auto& t = GlobVar().AIAffinityTable;
    EXPECT_EQ(t[3][5], 80);
    EXPECT_EQ(t[3][7], -1);  // the erroneous pair and the ones after it are dropped
    EXPECT_EQ(t[3][9], -1);
    EXPECT_EQ(t[4][200], 7);  // the pairs without a column are skipped alone
    EXPECT_EQ(t[4][0], 8);
    // Input outside the table must not resize it: it stays 64 rows of 201 columns, which makes 200
    // the last valid family.
    EXPECT_EQ(t.size(), 64u);
    for (const auto& row : t) EXPECT_EQ(row.size(), 201u);
    const auto problems = run.log.problems();
    // One problem comes from the x in row 3, which ends that row, and one each from families 201
    // and -3 in row 4, where reading goes on.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find(" Erroneous value or family alias while reading an AI "
                               "Affinity Reading Affinity 3"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("family: 201"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("family: -3"), std::string::npos) << problems[2];
    EXPECT_EQ(run.summary(), summaryLine(5, 1));  // erroneous keys count too
}

TEST(LoadSettings, ScriptOptionsAreRebuiltByEveryFile) {
    SettingsRun run;
    run.write("a.opt", "inoMaxScriptOptions = 3\r\ninoScriptOption1 = 1\r\n");
    run.write("b.opt", "ScrollAmount = 1\r\n");
    run.load();
    // The file b.opt names no script option, yet loading it rebuilds the list: the count of 3 is
    // kept, the flag set by a.opt is lost.
    EXPECT_EQ(Settings().ScriptOptions, (std::vector<bool>{false, false, false}));

    SettingsRun second;
    second.write("a.opt", "inoMaxScriptOptions = 3\r\ninoScriptOption1 = 1\r\n");
    second.load();
    EXPECT_EQ(Settings().ScriptOptions, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(second.summary(), summaryLine(2, 1));

    // Without a count the list has no entries, so the flag for option 0 has no place to go. This
    // also needs the count of 3 from the runs above to be gone from the store.
    SettingsRun none;
    none.write("a.opt", "inoScriptOption0 = 1\r\n");
    none.load();
    EXPECT_TRUE(Settings().ScriptOptions.empty());
}

TEST(LoadSettings, ScriptOptionCountFromAFileIsBounded) {
    SettingsRun run;
    run.write("a.opt", "inoMaxScriptOptions = 2000000000\r\ninoScriptOption3 = 1\r\n");
    run.load();
    // The count is cut to the limit instead of being refused, so option 3 from the same file still
    // takes effect. The assert guards the index below.
    ASSERT_EQ(Settings().ScriptOptions.size(), static_cast<size_t>(MaxScriptOptions));
    EXPECT_TRUE(Settings().ScriptOptions[3]);
    EXPECT_TRUE(run.log.contains("inoMaxScriptOptions too high:"));
}

TEST(LoadSettings, CityPopFollowsTheCityLevelAndGrowsWithIt) {
    SettingsRun run;
    // Within one file the level of the earlier files (the default 20) rules.
    run.write("a.opt", "CityPop3 = 30\r\nCityPop21 = 99\r\nstcCityMaxLevel = 22\r\n");
    // When this file is read the level is already 22, so the list has entries 0 to 22 and
    // CityPop22 fits. CityPop21 in a.opt came while the level was still 20 and was dropped,
    // although that same file raises it.
    run.write("b.opt", "CityPop22 = 220\r\n");
    run.load();
    const auto& pop = Settings().CityPopSettings;
    ASSERT_EQ(pop.size(), 23u);  // grown for the later file, never written past its end
    EXPECT_EQ(pop[3], 30);
    EXPECT_EQ(pop[21], 0);
    EXPECT_EQ(pop[22], 220);
    // Counted are CityPop3, stcCityMaxLevel and CityPop22; the dropped CityPop21 is not.
    EXPECT_EQ(run.summary(), summaryLine(3, 2));
}

TEST(LoadSettings, PopulationMatricesNeedTheirExactFieldCount) {
    SettingsRun run;
    // A row with the wrong number of fields is left out whole: nine fields for PopBehaviorMatrix4
    // leave all ten cells at 0, and three are too few for PopContentTaxMatrix0.
    run.write("a.opt",
              "PopBehaviorMatrix4 = 1|2|3|4|5|6|7|8|9\r\n"
              "PopBehaviorMatrix5 = 1|2|3|4|5|6|7|8|9|10\r\n"
              "PopBehaviorMatrix6 = 1||3|4|5|6|7|8|9|10\r\n"
              "PopNeedsGoodsMatrix1 = 1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18\r\n"
              "PopContentTaxMatrix0 = 1|2|3\r\n");
    run.load();
    const TSettings& s = Settings();
    for (int c = 0; c < 10; ++c) EXPECT_EQ(s.PopBehaviorMatrix[4][c], 0);
    EXPECT_EQ(s.PopBehaviorMatrix[5][0], 1);
    EXPECT_EQ(s.PopBehaviorMatrix[5][9], 10);
    // Ten fields counted, nine taken with runs merged: the last one is 0.
    EXPECT_EQ(s.PopBehaviorMatrix[6][1], 3);
    EXPECT_EQ(s.PopBehaviorMatrix[6][9], 0);
    // The 18 fields fill three rows of six in order, so the cell at row r and column c holds field
    // 6 * r + c + 1: row 1, column 0 is field 7.
    EXPECT_EQ(s.PopNeedsGoodsMatrix[1][0][0], 1);
    EXPECT_EQ(s.PopNeedsGoodsMatrix[1][1][0], 7);
    EXPECT_EQ(s.PopNeedsGoodsMatrix[1][2][5], 18);
    EXPECT_EQ(s.PopContentTaxMatrix[0][0][0], 0);
    EXPECT_EQ(run.summary(), summaryLine(0, 1));  // matrices do not count
}

TEST(LoadSettings, RulesOfEngagementListsTakeEveryField) {
    SettingsRun run;
    run.write("a.opt",
              "roeRetreatWill2 = 5\r\nroeRetreatChance2 = 5|\r\nroeCombatCoeffOwn7 = 10||30\r\n"
              "roeCombatCoeffOpp0 = 1|2|3|4|5|6|7|8|9|10|11|12\r\nroeRetreatWill8 = 1\r\n");
    run.load();
    const TSettings& s = Settings();
    // A closing separator adds no field, so 5 and 5| give the same list. In 10||30 three fields
    // are counted but the empty one is merged away, so 30 moves to second place and the third is
    // 0.
    EXPECT_EQ(s.RoeRetreatWill[2], (std::vector<int32_t>{5}));
    EXPECT_EQ(s.RoeRetreatChance[2], (std::vector<int32_t>{5}));
    EXPECT_EQ(s.RoeCombatCoeffOwn[7], (std::vector<int32_t>{10, 30, 0}));
    EXPECT_EQ(s.RoeCombatCoeffOpp[0].size(), 12u);
    // Every field of a list counts as a setting here, not every key. Index 8 lies outside the
    // family and adds nothing.
    EXPECT_EQ(run.summary(), summaryLine(1 + 1 + 3 + 12, 1));

    // A long value is taken apart in one pass.
    SettingsRun longValue;
    std::string fields;
    // A reader that cut each field off the front and copied the rest would need time quadratic in
    // the length. The separator after the last field must not add an entry to the 200000.
    for (int i = 0; i < 200000; ++i) fields += std::to_string(i % 7) + "|";
    longValue.write("a.opt", "roeRetreatWill1 = " + fields + "\r\n");
    longValue.load();
    ASSERT_EQ(Settings().RoeRetreatWill[1].size(), 200000u);
    EXPECT_EQ(Settings().RoeRetreatWill[1][199999], 199999 % 7);
}

TEST(LoadSettings, SpecialOrdersAndDerivedValues) {
    SettingsRun run;
    run.write("a.opt",
              "SpecOrder0 = 4\r\nSpecOrder36 = x\r\nSpecOrder37 = 9\r\naiAutoTurn = 3\r\n");
    run.load();
    // The orders run from 0 to 36, so SpecOrder37 is ignored and not counted. The unreadable x is
    // stored as 0 and does count, which with SpecOrder0 and aiAutoTurn makes 3.
    const auto& spec = GlobVar().SpecOrderSettings;
    ASSERT_EQ(spec.size(), 37u);
    EXPECT_EQ(spec[0], 4);
    EXPECT_EQ(spec[36], 0);
    EXPECT_EQ(Settings().aiAutoTurn, 3);
    // The remaining turns are not named in the file; loading sets them from aiAutoTurn.
    EXPECT_EQ(Settings().AutoTurnsLeft, 3);
    EXPECT_EQ(run.summary(), summaryLine(3, 1));
}

// ---- Write-back ------------------------------------------------------------------

struct WriteBack : SettingsRun {
    std::string general;
    WriteBack() {
        // ScrollAmountMax stands before ScrollAmount so that a match on the beginning of a key
        // would change the wrong line. The file is written but not loaded, so the store does not
        // hold its values.
        general = write("General.opt",
                        "// General options\r\n"
                        "  ScrollAmountMax = 3\r\n"
                        "ScrollAmount    = 100 // speed\r\n"
                        "Password = $Secret\r\n"
                        "LastPlayedGame  = Old.hst\r\n");
        // The write functions get only a file name and find its folder through this path.
        GlobVar().SettingsPath = folder();
        // If the write-back expanded aliases while copying the other lines, the password line
        // would come back as the replacement text.
        TFileParser::AddAlias("$Secret", "replaced");
    }
    std::string read() const {
        std::string data;
        plat::readFile(general, data);
        return data;
    }
};

TEST(WriteSetting, ChangesOnlyTheOneKey) {
    WriteBack wb;
    // The value written is the one in the store, so it has to be set before the call.
    Settings().ScrollAmount = 42;
    Settings().LastPlayedGame = "Zyv Marches.hst";
    ASSERT_TRUE(USettings::WriteSetting("General.opt", "scrollamount"));
    ASSERT_TRUE(USettings::WriteSetting("General.opt", "LastPlayedGame"));
    // A found line is replaced whole: the key gets its proper spelling, the name is filled to 17
    // characters before the equals sign, and the old trailing comment goes.
    EXPECT_EQ(wb.read(),
              "// General options\r\n"
              "  ScrollAmountMax = 3\r\n"
              "ScrollAmount     = 42\r\n"
              "Password = $Secret\r\n"
              "LastPlayedGame   = Zyv Marches.hst\r\n");

    // A key the file lacks is appended; a colour is written in its text form.
    Settings().colFoW = OrbRGBA(1, 2, 3, 4);
    ASSERT_TRUE(USettings::WriteSetting("General.opt", "colFoW"));
    EXPECT_NE(wb.read().find("LastPlayedGame   = Zyv Marches.hst\r\ncolFoW           = 1|2|3|4"),
              std::string::npos)
        << wb.read();
    EXPECT_TRUE(wb.log.problems().empty());
}

TEST(WriteSetting, AFailedWriteLeavesTheOldFileIntact) {
    WriteBack wb;
    const std::string before = wb.read();
    // The temporary sibling cannot be created: a folder stands in its place.
    const std::string blocker =
        plat::resolvePath(wb.general) + ".tmp~" + std::to_string(::getpid());
    // The name has to equal the one the write uses for its temporary file, process number
    // included. If that naming changes, the folder blocks nothing and the write succeeds.
    std::filesystem::create_directories(blocker);
    Settings().ScrollAmount = 42;
    EXPECT_FALSE(USettings::WriteSetting("General.opt", "ScrollAmount"));
    EXPECT_EQ(wb.read(), before);
    EXPECT_FALSE(wb.log.problems().empty());

    // The blocking folder is still there, so a false result alone proves little; the log line
    // shows that the key was the reason.
    EXPECT_FALSE(USettings::WriteSetting("General.opt", "NoSuchKey"));
    EXPECT_TRUE(wb.log.contains("Unknown setting key: NoSuchKey"));
    EXPECT_EQ(wb.read(), before);
}

// Several keys in one pass equal the same keys written one by one: found
// keys replaced where they stand (their line ends kept), the others
// appended in the order given, a key given twice written once with its
// last value; the script options' flags are written as well.
TEST(WriteSetting, SeveralKeysInOnePass) {
    WriteBack wb;
    // The line ends are mixed on purpose for the check below: the replaced line keeps its bare
    // line feed, while appended lines end in carriage return and line feed.
    plat::writeFile(wb.general, "// General options\nScrollAmount=1\nPassword = x\r\n");
    TSettings& s = Settings();
    s.ScrollAmount = 42;
    s.LastPlayedGame = "Fen.hst";
    s.ScriptOptions = {false, true};
    const int64_t before = plat::fileOperationCount();
    ASSERT_TRUE(USettings::WriteSettings(
        "General.opt", {"LastPlayedGame", "scrollamount", "inoScriptOption1", "LastPlayedGame"}));
    // The difference is taken before the file is read back, so the test's own reading cannot enter
    // the cost of the write.
    const int64_t oneWrite = plat::fileOperationCount() - before;
    EXPECT_EQ(wb.read(),
              "// General options\n"
              "ScrollAmount     = 42\n"
              "Password = x\r\n"
              "LastPlayedGame   = Fen.hst\r\n"
              "inoScriptOption1  = 1\r\n");
    // The same writes one by one: the same bytes, at one write per key.
    const std::string once = wb.read();
    plat::writeFile(wb.general, "// General options\nScrollAmount=1\nPassword = x\r\n");
    const int64_t from = plat::fileOperationCount();
    for (const char* key : {"LastPlayedGame", "scrollamount", "inoScriptOption1"})
        ASSERT_TRUE(USettings::WriteSetting("General.opt", key));
    // Three single writes cost exactly three times the combined one, so the cost depends on the
    // number of calls and not on the number of keys.
    EXPECT_EQ(plat::fileOperationCount() - from, 3 * oneWrite);
    EXPECT_EQ(wb.read(), once);

    // An unknown key, or a script option beyond the list, writes nothing.
    for (const char* bad : {"NoSuchKey", "inoScriptOption2", "inoScriptOption"}) {
        SCOPED_TRACE(bad);
        // The list holds two flags, so option 2 is the first beyond its end, and the name without
        // a number is no key.
        EXPECT_FALSE(USettings::WriteSettings("General.opt", {"ScrollAmount", bad}));
        EXPECT_EQ(wb.read(), once);
    }
}

// ---- The start-up routine ----------------------------------------------------------

void screen1920(int32_t& width, int32_t& height) {
    // A fixed size makes the expected display values independent of the machine that runs the
    // tests.
    width = 1920;
    height = 1080;
}

struct StartupRun : SettingsRun {
    StartupRun() {
        // The start-up routine takes no arguments and finds its folders through these fields, so
        // they must be set before it is called.
        GlobVar().SettingsPath = folder();
        GlobVar().LogsPath = tmp.path() + "Logs";
        // The mask is joined with a backslash while the folders above use forward slashes; both
        // forms have to lead to the same place.
        GlobVar().LocalStringsMask = folder() + "\\LocalStrings*.csv";
        write("LocalStrings.csv", "strUnknown;Unknown;Nokka\r\n");
        std::filesystem::create_directories(tmp.path() + "Logs");
        SetScreenSizeSource(screen1920);
    }
    // The size source is process-wide and would outlast this run, so it is taken out again for the
    // tests that follow.
    ~StartupRun() { SetScreenSizeSource(nullptr); }
};

// The screen size is what the options ask for, the display size what is in effect; they differ in
// the full-screen case.
struct DisplayCase {
    const char* display;  // "Display.opt", nullptr: no file
    int32_t screenW, screenH, displayW, displayH, frequency;
    bool windowed, borderless, fullScreen, softwareCursor;
};

TEST(InitLogsAndSettings, DisplayOptionsFallBackAndFollowTheFile) {
    // A missing or default frequency gives -1, 60 and the unreadable fast give 75, and 85 is kept.
    // A size of 1024 by 768 is also the display size with FullScreen = 0, but with FullScreen = 1
    // the display stays at 1920 by 1080.
    const DisplayCase cases[] = {
        {nullptr, 1920, 1080, 1920, 1080, -1, false, true, false, true},
        {"ScreenFrequency = default\r\n", 1920, 1080, 1920, 1080, -1, false, true, false, true},
        {"ScreenFrequency = 60\r\n", 1920, 1080, 1920, 1080, 75, false, true, false, true},
        {"ScreenFrequency = 85\r\n", 1920, 1080, 1920, 1080, 85, false, true, false, true},
        {"ScreenFrequency = fast\r\n", 1920, 1080, 1920, 1080, 75, false, true, false, true},
        {"FullScreen = 0\r\nScreenWidth = 1024\r\nScreenHeight = 768\r\n", 1024, 768, 1024, 768, -1,
         false, true, false, true},
        {"FullScreen = 1\r\nScreenWidth = 1024\r\nScreenHeight = 768\r\n", 1024, 768, 1920, 1080,
         -1, false, true, true, true},
        // Comments are not cut here: they spoil the value.
        {"Windowed = 1 // yes\r\nScreenWidth = 1024 // wide\r\n", 1920, 1080, 1920, 1080, -1, false,
         true, false, true},
        {"Windowed = 1\r\nBorderless = 0\r\nD3D9FullScreen = 0\r\n", 1920, 1080, 1920, 1080, -1,
         true, false, false, true},
        {"Cursor = software\r\n", 1920, 1080, 1920, 1080, -1, false, true, false, false},
        {"Cursor = Software\r\n", 1920, 1080, 1920, 1080, -1, false, true, false, true},
    };
    for (const DisplayCase& c : cases) {
        StartupRun run;
        // Without a file the routine has to reach the same result as with a file that sets nothing
        // special.
        if (c.display) run.write("Display.opt", c.display);
        EXPECT_TRUE(InitLogsAndSettings());
        const TSettings& s = Settings();
        const std::string what = c.display ? c.display : "no Display.opt";
        EXPECT_EQ(s.ScreenWidth, c.screenW) << what;
        EXPECT_EQ(s.ScreenHeight, c.screenH) << what;
        EXPECT_EQ(s.DisplayWidth, c.displayW) << what;
        EXPECT_EQ(s.DisplayHeight, c.displayH) << what;
        EXPECT_EQ(s.ScreenFrequency, c.frequency) << what;
        EXPECT_EQ(s.Windowed, c.windowed) << what;
        EXPECT_EQ(s.Borderless, c.borderless) << what;
        EXPECT_EQ(s.FullScreen, c.fullScreen) << what;
        EXPECT_EQ(s.SoftwareCursor, c.softwareCursor) << what;
        EXPECT_TRUE(run.log.problems().empty()) << what;
    }
}

TEST(InitLogsAndSettings, EmptiesTheLogsFolderThenLogsItsStepsInOrder) {
    StartupRun run;
    const std::string logs = run.tmp.path() + "Logs/";
    run.tmp.write("Logs/!Main log.txt", "old run\r\n");
    run.tmp.write("Logs/AI/dump.txt", "old dump\r\n");
    run.tmp.write("Logs/core", "no extension\r\n");
    run.write("General.opt", "ScrollAmount = 5\r\n");
    ASSERT_TRUE(InitLogsAndSettings());

    EXPECT_FALSE(plat::fileExists(logs + "AI/dump.txt"));
    // Emptying goes into subfolders and takes files without an extension too, but the folders
    // themselves stay.
    EXPECT_TRUE(plat::directoryExists(logs + "AI"));
    EXPECT_FALSE(plat::fileExists(logs + "core"));
    std::string main;
    plat::readFile(logs + "!Main log.txt", main);
    // The main log is judged by its content because start-up itself logs after the emptying and
    // may have created it anew.
    EXPECT_EQ(main.find("old run"), std::string::npos);
    EXPECT_EQ(LogService().LogFileNames[2], GlobVar().LogsPath + "\\!BattleLog.txt");

    const char* steps[] = {"User:",
                           "Loading general settings",
                           "settings loaded, out of  1",
                           "Loading Localized Strings",
                           "System local strings loaded from",
                           "Loading Display Options",
                           "Entering DirectX Initializations"};
    const auto& lines = run.log.lines();
    // The position only moves forward, so each step has to appear no earlier than the one before.
    // A missing step leaves it at the end and the later steps fail as well; the first message
    // names the real cause.
    size_t at = 0;
    for (const char* step : steps) {
        while (at < lines.size() && lines[at].find(step) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << "missing or out of order: " << step;
    }
    EXPECT_EQ(Settings().ScrollAmount, 5);
}

TEST(InitLogsAndSettings, WeatherRecordNamesAndTexturesAtStart) {
    {
        StartupRun run;
        run.write("General.opt", "TexAtStart = 1\r\n");
        InitLogsAndSettings();
        const TSettings& s = Settings();
        // The option file asks for 1, yet the flag is off once start-up has finished.
        EXPECT_FALSE(s.TexAtStart);
        const std::string open[] = {"{Clear}", "{Mud}", "{Snow}", "{Frozen}", "{Blizzard}"};
        for (int w = 0; w < 5; ++w) {
            EXPECT_EQ(s.WeatherTagOpen[w], open[w]);
            // The closing tag is the opening one with a slash after the brace: {Mud} becomes
            // {/Mud}.
            EXPECT_EQ(s.WeatherTagClose[w], "{/" + open[w].substr(1));
        }
    }
    // The first run has ended with its block, so its destructor cannot remove the screen size
    // source that this one sets.
    StartupRun run;
    run.write("General.opt", "weaAdvancedTerrains = 1\r\n");
    InitLogsAndSettings();
    // The advanced terrains rename the weathers 0, 3 and 4; Mud and Snow keep their tags.
    const std::string open[] = {"{Fair}", "{Mud}", "{Snow}", "{HarshWeather}", "{VHarshWeather}"};
    for (int w = 0; w < 5; ++w) EXPECT_EQ(Settings().WeatherTagOpen[w], open[w]);
}

}  // namespace
