// Localised strings: the key table, loading of the csv files for a language
// column, game strings, look-ups, markers and the turn texts.
#include <gtest/gtest.h>

#include <set>

#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

class LocalizeTest : public ::testing::Test {
protected:
    // Every process-wide state the loader touches, back to its start (the
    // log stays).
    static void resetLoader() {
        plat::GlobalSlot<TSettings>().reset();
        FreeFileParser();
        plat::GlobalSlot<TLocStrings>().reset();
        plat::GlobalSlot<TCalendar>().reset();
    }
    // Loads the localisation files of a folder for a language column.
    void load(const std::string& folder, int32_t language = 0) {
        Settings().Language = language;
        GlobVar().LocalStringsMask = folder + "/LocalStrings*.csv";
        LoadLocalStrings();
    }
    static std::string fixtureFolder(const std::string& name) {
        return orbtest::fixture("localize/" + name);
    }
    orbtest::LogCapture log;
};

TEST_F(LocalizeTest, KeyTableHasEveryVariableOnceInReadingOrder) {
    const auto& rows = LocStringKeys();
    std::set<std::string> keys;
    std::set<const std::string*> variablesSeen;
    int variables = 0;
    std::vector<std::string> steps;
    for (const auto& r : rows) {
        if (r.Step != TLocStep::None) {
            steps.push_back(r.Key);
            continue;
        }
        ++variables;
        keys.insert(plat::asciiUpper(r.Key));
        // Each row feeds its own variable.
        EXPECT_TRUE(variablesSeen.insert(&LocStrings()[r.Field]).second) << r.Key;
    }
    EXPECT_EQ(variables, 1438);
    EXPECT_EQ(keys.size(), 1431u);
    EXPECT_EQ(steps, (std::vector<std::string>{"Tips", "TurnNames"}));
    EXPECT_STREQ(rows.front().Key, "strScreenMode");
    EXPECT_STREQ(rows.back().Key, "strZipWarningMessage");
    // The steps stand after "strTemp" and before "strTurnName".
    for (size_t i = 0; i + 3 < rows.size(); ++i)
        if (std::string(rows[i].Key) == "strTemp") {
            EXPECT_EQ(rows[i + 1].Step, TLocStep::Tips);
            EXPECT_EQ(rows[i + 2].Step, TLocStep::TurnNames);
            EXPECT_STREQ(rows[i + 3].Key, "strTurnName");
        }
    const TLocStringKey* k = FindLocStringKey("STRUNKNOWN");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Field, TLocStrings::strUnknown);
    EXPECT_EQ(FindLocStringKey("strNoSuchKey"), nullptr);
    EXPECT_EQ(FindLocStringKey("Tips"), nullptr);
}

// A string table of bytes that are no text is said once, naming the file;
// the texts it holds are read.
TEST_F(LocalizeTest, ATableOfBytesThatAreNoTextIsSaidOnce) {
    resetLoader();
    load(orbtest::fixture("damaged/module/Settings"));
    EXPECT_EQ(Localize("strTarskFord"), "The Tarsk ford");
    EXPECT_EQ(log.count("The file is damaged:"), 1);
    EXPECT_TRUE(log.contains("LocalStringsGarbage.csv first bad line 4"));
    EXPECT_TRUE(log.contains("2 bad lines: NUL bytes; the texts it holds are read"));
}

TEST_F(LocalizeTest, ColumnsOfTheChosenLanguage) {
    const std::string dir = fixtureFolder("columns");
    load(dir, 0);
    const TLocStrings& s = LocStrings();
    EXPECT_EQ(s[TLocStrings::strName], "Name first");  // the empty column does not count
    EXPECT_EQ(s[TLocStrings::strUnknown], "Only one text");
    EXPECT_EQ(s[TLocStrings::strDay], "day with blanks");  // the key reader trims the value
    EXPECT_EQ(s[TLocStrings::strDays], "\"many");          // quotes do not protect a ";"
    EXPECT_EQ(s[TLocStrings::strTurn], "tour=n");          // "=" inside a text stays
    EXPECT_EQ(s[TLocStrings::strTurns], "\xA4 turns of \xA4\xA7next");  // A4 and A7 kept as bytes
    EXPECT_EQ(s[TLocStrings::strMailSend], "Sent.\rWell done.");  // but "\xA7" breaks the mail text
    EXPECT_EQ(s[TLocStrings::strMoney], "language free text");    // a line without ";" stays
    EXPECT_EQ(s[TLocStrings::strCoal], "Coal");                   // first line of a key wins
    EXPECT_EQ(s.LocalStringsFile, dir + "/LocalStrings.csv");
    EXPECT_TRUE(log.contains("System local strings loaded from"));
    EXPECT_TRUE(log.problems().empty());

    FreeFileParser();
    plat::GlobalSlot<TLocStrings>().reset();
    load(dir, 1);
    EXPECT_EQ(LocStrings()[TLocStrings::strName], "");  // only one text after the key
    EXPECT_EQ(LocStrings()[TLocStrings::strUnknown], "");
    EXPECT_EQ(LocStrings()[TLocStrings::strDays], "days\"");
    EXPECT_EQ(LocStrings()[TLocStrings::strTurns], "\xA4 Z\xFCge");
    EXPECT_EQ(LocStrings()[TLocStrings::strCoal], "Kohle");
}

TEST_F(LocalizeTest, LanguageBeyondEveryColumnGivesEmptyTexts) {
    load(fixtureFolder("columns"), 7);
    EXPECT_EQ(LocStrings()[TLocStrings::strCoal], "");
    // The key was found: its parse variable holds the empty text, and a
    // lookup gives that empty text rather than the key.
    EXPECT_EQ(Localize("strCoal"), "");
    EXPECT_EQ(LocStrings()[TLocStrings::strMoney], "language free text");
}

TEST_F(LocalizeTest, BadLanguageValueIsClampedToTheFirstLanguage) {
    for (int32_t bad : {NoValue, -1}) {
        resetLoader();
        log.clear();
        load(fixtureFolder("columns"), bad);
        EXPECT_EQ(Settings().Language, 0);
        EXPECT_EQ(LocStrings()[TLocStrings::strCoal], "Coal");
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].find("Language is not a valid column index:"),
                  std::string::npos);
        EXPECT_NE(log.problems()[0].find(std::to_string(bad)), std::string::npos);
    }
}

TEST_F(LocalizeTest, FirstFileGivesTheTableLastFileTheTipsAndTurnNames) {
    const std::string dir = fixtureFolder("twofiles");
    load(dir, 0);
    const TLocStrings& s = LocStrings();
    EXPECT_EQ(s[TLocStrings::strUnknown], "Unknown A");
    EXPECT_EQ(s[TLocStrings::strDay], "Day B");  // an empty text of the first file is filled later
    ASSERT_EQ(s.TipTexts.size(), 31u);
    EXPECT_EQ(s.TipTexts[3], "Tip B");
    EXPECT_EQ(s.TurnNames[0], "Month B");
    EXPECT_EQ(s.TurnNames[1], "Second month B");
    EXPECT_EQ(s.LocalStringsFile, dir + "/LocalStringsB.csv");
    // The parse variable keeps the first text read.
    EXPECT_EQ(Localize("strTip_0_3"), "Tip A");
    EXPECT_EQ(Localize("strUnknown"), "Unknown A");
}

TEST_F(LocalizeTest, GameStringsBecomeAliases) {
    const std::string dir = fixtureFolder("gamestrings");
    load(dir, 0);
    EXPECT_EQ(TFileParser::GetAlias("strRiverCrossing", true), " A river crossing");
    EXPECT_EQ(Localize("$strRiverCrossing"), " A river crossing");
    EXPECT_EQ(Localize("STRRIVERCROSSING"), " A river crossing");
    EXPECT_EQ(Localize("$ABC"), "three letters");
    EXPECT_EQ(Localize("strPlain"), "plain text = with equals");
    // A "$" name unknown when the file loaded became its upper-cased name.
    EXPECT_EQ(Localize("strInner"), "STRPLAIN");
    // Lines holding "//" are skipped; a game string with an empty text is
    // not a text.
    EXPECT_EQ(TFileParser::FindAlias("strWithComment"), nullptr);
    EXPECT_EQ(Localize("strEmpty"), "strEmpty");
    // Table keys before the marker still count.
    EXPECT_EQ(LocStrings()[TLocStrings::strUnknown], "Unknown");
    EXPECT_EQ(LocStrings().TipTexts[3], "A tip");

    // Two keys of three characters: "$AB" as written, and the column key
    // "$XYZ", which alias replacement turned into "XYZ" when the file loaded.
    const auto problems = log.problems();
    ASSERT_EQ(problems.size(), 2u);
    const std::string file = dir + "/LocalStrings.csv";
    EXPECT_NE(problems[0].find("ULocalize.LoadLocalStrings:"), std::string::npos);
    EXPECT_NE(problems[0].find(" Alias too short at line 5 need at least 3 chars (ignored): $AB "
                               "too short in file: " +
                               file),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("Alias too short at line 7 need at least 3 chars (ignored): XYZ "
                               "Column key in file:"),
              std::string::npos)
        << problems[1];
    EXPECT_NE(problems[1].find("($Cavalry = Cavalerie would be 3 = Cavalerie)"), std::string::npos);
}

TEST_F(LocalizeTest, CommentTestSeesTheChosenColumnOnly) {
    // In the second language the line of "strWithComment" holds no "//".
    load(fixtureFolder("gamestrings"), 1);
    EXPECT_EQ(Localize("strWithComment"), "Siehe");
    EXPECT_EQ(Localize("strRiverCrossing"),
              "Fluss\xFC"
              "bergang");
}

TEST_F(LocalizeTest, NoFileIsCritical) {
    orbtest::TempDir dir;
    load(dir.path() + "none", 0);
    ASSERT_EQ(log.problems().size(), 1u);
    // The first value is cut with the label to 50 characters.
    EXPECT_NE(log.problems()[0].find("[Critical ]  ULocalize.LoadLocalStrings, file not  " +
                                     GlobVar().LocalStringsMask),
              std::string::npos)
        << log.problems()[0];
    EXPECT_TRUE(log.contains("System local strings loaded from"));
    EXPECT_EQ(LocStrings()[TLocStrings::strUnknown], "");
    // Later steps do not run without a file.
    EXPECT_EQ(LocStrings()[TLocStrings::strVersionUpd], "");
    EXPECT_EQ(LocStrings().VersionText, "");
    EXPECT_EQ(Localize("strUnknown"), "strUnknown");
}

TEST_F(LocalizeTest, VersionTexts) {
    Settings().GameAcronym = "ZYV";
    load(fixtureFolder("columns"), 0);
    EXPECT_EQ(LocStrings().VersionText, "ZYV 1.03  release candidate 2");
    EXPECT_EQ(LocStrings()[TLocStrings::strVersionUpd], "0.7.5.0");
    resetLoader();
    Settings().GameAcronym = "ZYV";
    Settings().GameVersion = "0.2";
    load(fixtureFolder("columns"), 0);
    EXPECT_EQ(LocStrings().VersionText, "ZYV 0.2");
}

TEST_F(LocalizeTest, LocalizeTable) {
    load(fixtureFolder("gamestrings"), 0);
    TFileParser::AddParseVar("strRefersToAlias", "$ABC");
    TFileParser::AddParseVar("strRefersToText", "see $ABC");
    TFileParser::AddAlias("strAliasWithDollar", "$ABC");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"strUnknown", "Unknown"},
        {"$strUnknown", "Unknown"},
        {"A plain sentence.", "A plain sentence."},
        {"strNotAnywhere", "strNotAnywhere"},
        {"$strNotAnywhere", "$strNotAnywhere"},
        {"strRefersToAlias", "three letters"},
        {"strRefersToText", "strRefersToText"},
        {"strAliasWithDollar", "strAliasWithDollar"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localize(c.in), c.out) << c.in;
}

TEST_F(LocalizeTest, ReplaceMarkersTable) {
    struct Case {
        std::string templ;
        std::vector<std::string> values;
        std::string out;
    } cases[] = {
        {"\xA4 of \xA4", {"3", "12"}, "3 of 12"},
        {"\xA4 of \xA4", {"3"}, "3 of \xA4"},
        {"\xA4 of \xA4", {"3", "12", "99"}, "3 of 12"},
        {"no marker", {"3"}, "no marker"},
        {"", {"3"}, ""},
        // A value holding the marker receives the next value.
        {"[\xA4] \xA4", {"a\xA4", "b", "c"}, "[ab] c"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplaceMarkers(c.templ, c.values), c.out) << c.templ;
    EXPECT_EQ(ReplaceMarkers("x#y#", {"1", "2"}, "#"), "x1y2");
    EXPECT_EQ(ReplaceMarkers("x\xA4", {"1"}, ""), "x\xA4");
}

TEST_F(LocalizeTest, TurnArithmetic) {
    Settings().YearFirstTurn = 1861;
    SetTurnsPerYear(12);
    struct Case {
        int32_t turn;
        const char* year;
        int32_t ofYear;
    } cases[] = {
        {1, "1861", 0},   {12, "1861", 11},           {13, "1862", 0}, {0, "1861", 1},
        {-11, "1860", 0}, {NoValue, "-178955109", 9},  // far out of range, but no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnYear(c.turn), c.year) << c.turn;
        EXPECT_EQ(TurnOfYear(c.turn), c.ofYear) << c.turn;
    }
    // A number of turns that was never checked cannot divide by zero.
    Calendar().TurnsPerYear = 0;
    EXPECT_EQ(TurnYear(13), "1862");
    Calendar().TurnsPerYear = 100;
    EXPECT_EQ(TurnOfYear(60), 59);
    EXPECT_EQ(TurnName(60), "");
}

TEST_F(LocalizeTest, TurnNamesFollowTheTurnsPerYear) {
    const std::string dir = fixtureFolder("twofiles");
    load(dir, 0);
    EXPECT_EQ(TurnName(2), "Second month B");

    // Another file in the parser's cache meanwhile: the localisation file
    // is read again for the current language.
    orbtest::TempDir other;
    TFileParser::PreLoad(other.write("Other.txt", "strTurn4_0 = not a turn name\r\n"));
    Calendar().TurnsPerYear = 10;  // no valid value: 12 turns a year
    Calendar().DaysPerTurn = 36;
    Settings().Language = 1;
    LoadTurnNames();
    EXPECT_EQ(Calendar().TurnsPerYear, 12);
    EXPECT_EQ(Calendar().DaysPerTurn, 30);
    EXPECT_EQ(LocStrings().TurnNames[1], "Zweiter Monat B");
    EXPECT_EQ(TurnName(13), "Monat B");

    // A year the file has no names for keeps the names it had.
    SetTurnsPerYear(4);
    LoadTurnNames();
    EXPECT_EQ(LocStrings().TurnNames[0], "Monat B");
}

// The demo module: every key of the string table has a text in both
// languages, the game strings load without a warning.
TEST_F(LocalizeTest, DemoModuleHasEveryKeyInBothLanguages) {
    const std::string dir = std::string(ORB_MODULES_DIR) + "/Zyv/Settings";
    for (int32_t language : {0, 1}) {
        resetLoader();
        log.clear();
        load(dir, language);
        for (const auto& p : log.problems()) ADD_FAILURE() << p;
        const TLocStrings& s = LocStrings();
        for (const auto& r : LocStringKeys())
            if (r.Step == TLocStep::None) {
                EXPECT_FALSE(s[r.Field].empty()) << r.Key;
            }
        for (int i = 0; i < 12; ++i) EXPECT_FALSE(s.TurnNames[i].empty()) << i;
        EXPECT_FALSE(s.TipTexts[0].empty());
        EXPECT_EQ(s[TLocStrings::strMorale], s[TLocStrings::strMorale_2]);
        EXPECT_EQ(s[TLocStrings::strMailSend].find('\xA7'), std::string::npos);
        EXPECT_NE(Localize("strDiploRequestNew"), "strDiploRequestNew");
        EXPECT_EQ(Localize("$colAlmondGreen2"), "140|200|120|255");
    }
    EXPECT_EQ(LocStrings()[TLocStrings::strBtnYesCaption], "&J\xE1");
}

}  // namespace
