// The data-file parser's alias and parse-variable tables, alias replacement
// in loaded lines and the expansion of include lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "foundation/UFileParser.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace {

using orbtest::fixture;

class FileParserAliases : public ::testing::Test {
protected:
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
};

TEST_F(FileParserAliases, MakeAliasesReadsTheFolder) {
    EXPECT_EQ(TFileParser::MakeAliases(fixture("parser/Aliases")), 12);
    EXPECT_EQ(TFileParser::AliasCount(), 10);
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"TERRAIN_CLEAR", "0"},         // defined twice: the first stays
        {"$terrain_isle", "3"},         // indented line; lookups ignore case and one "$"
        {"IMG_SHIP", "OrvaliCog.bmp"},  // comment cut
        {"COMMENT_ONLY", ""},           // only a comment: the empty value
        {"12", "numeric name"},         // reported, still added
        {"COASTAL", "3|4"},             // refers to aliases of an earlier file
        {"USES_LATER", "LATE_NAME"},    // refers to a later one: not resolved
        {"LATE_NAME", "late"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string* v = TFileParser::FindAlias(c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(*v, c.value);
    }
    for (const char* absent : {"NOVALUE", "", "A$B", "B", "HIDDEN", "NOTINI", "NOT_AN_ALIAS"})
        EXPECT_EQ(TFileParser::FindAlias(absent), nullptr) << absent;

    // Each mistake of an alias file is one line naming the file and the
    // line (from 1), and is kept for the script reports.
    const std::string base = fixture("parser/Aliases") + "\\01_Base.ini";
    const std::vector<std::string> expected = {
        "00:00:00  [Warning  ]  TFileParser.MakeAliases               Alias without a name: $ = "
        "nameless File: " +
            base + " Line: 9",
        "00:00:00  [Warning  ]  TFileParser.MakeAliases               Alias without a value: "
        "$NOVALUE = File: " +
            base + " Line: 10",
        "00:00:00  (Reporting)  TFileParser.MakeAliases: Adding Alias 12 is a numeric in file " +
            base + " this is deemed misleading, please change.",
        "00:00:00  [Warning  ]  TFileParser.MakeAliases               Alias name holds \"$\": A$B "
        "File: " +
            base + " Line: 13",
        "00:00:00  [Error    ]  TFileParser.MakeAliases               USES_LATER $LATE_NAME is "
        "an alias to an unparsed alias (circular reference). Rename your alias files so that the "
        "first to be parsed is read before the second. File: " +
            base + " Line: 14",
    };
    EXPECT_EQ(log.lines(), expected);
    ASSERT_EQ(TFileParser::AliasProblems().size(), 4u);
    EXPECT_EQ(TFileParser::AliasProblems()[3].File, base);
    EXPECT_EQ(TFileParser::AliasProblems()[3].Line, 13);

    // A second load starts from an empty table.
    TFileParser::AddAlias("EXTRA", "1");
    EXPECT_EQ(TFileParser::MakeAliases(tmp.path()), 0);
    EXPECT_EQ(TFileParser::AliasCount(), 0);
}

TEST_F(FileParserAliases, DemoModuleAliasesLoadCleanly) {
    int n = TFileParser::MakeAliases(std::string(ORB_MODULES_DIR) + "/Zyv/Aliases");
    EXPECT_GT(n, 10);
    EXPECT_EQ(TFileParser::AliasCount(), n);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(FileParserAliases, LoadedLinesHaveTheirAliasesReplaced) {
    TFileParser::MakeAliases(fixture("parser/Aliases"));
    TFileParser::AddAlias("TERRAIN_STEPPE", "ignored, defined already");
    const std::string f = fixture("parser/aliased.txt");
    EXPECT_EQ(ReadValue(f, "Terrain"), "0");
    EXPECT_EQ(TFileParser::GetCache()[0], "Terrain          = 0");
    EXPECT_EQ(ReadValue(f, "Coast"), "3|NOT_DEFINED|4");
    EXPECT_EQ(ReadValue(f, "Picture"), "OrvaliCog.bmp");  // the comment went with the token
    EXPECT_EQ(TFileParser::GetCache()[3], "Plain = no alias here");
    EXPECT_EQ(ReadValue(f, "Lower"), "1");

    // With aliases off the lines stay as written.
    TFileParser::FlagScope off(TFileParser::AliasesEnabled(), false);
    TFileParser::ForgetCache();
    EXPECT_EQ(ReadValue(f, "Terrain"), "$TERRAIN_CLEAR");
}

TEST_F(FileParserAliases, TokenRules) {
    TFileParser::AddAlias("A", "alpha");
    TFileParser::AddAlias("A 5", "spaced");
    TFileParser::AddAlias("B", "$A");  // nested
    TFileParser::AddAlias("LIST", "1|2");
    struct Case {
        bool ignoreBlank;
        const char* line;
        const char* expected;
    } cases[] = {
        {true, "K = $A|$B|$LIST", "K                = alpha|alpha|1|2"},
        {true, "K = $A 5", "K                = spaced"},  // the token runs over blanks
        {false, "K = $A 5", "K                = alpha 5"},
        {true, "K = $A;12", "K                = alpha;12"},
        // ";" and "|" are the same separator: the nearer one ends the token.
        {true, "K = $A;1|$B", "K                = alpha;1|alpha"},
        {true, "K = $A;50|$B;30", "K                = alpha;50|alpha;30"},
        {true, "K = $A 5;1|$B", "K                = spaced;1|alpha"},
        {false, "K = $A 5|$B", "K                = spaced|alpha"},  // "|" follows: blanks stay
        {false, "K = $A;5 0", "K                = alpha;5 0"},
        {true, "K = x$a // note", "K                = xalpha"},
        {true, "$A and more", "A AND MORE"},  // no key: the whole line is the value
        {true, "$A|x", "alpha|x"},
        {true, "  K = no token  ", "  K = no token  "},  // untouched
        {true, "$A = $A", "$A               = alpha"},   // only the value part counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TFileParser::FlagScope blank(TFileParser::AliasIgnoresBlank(), c.ignoreBlank);
        std::string line = c.line;
        EXPECT_EQ(TFileParser::ReplaceAliasesInLine(line), std::string(c.line) != c.expected);
        EXPECT_EQ(line, c.expected);
    }
    EXPECT_EQ(TFileParser::ResolveAlias("a"), "alpha");
    EXPECT_EQ(TFileParser::ResolveAlias("$b"), "alpha");
    EXPECT_EQ(TFileParser::ResolveAlias("nope"), "NOPE");
    EXPECT_EQ(TFileParser::ResolveAlias(""), "");
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(FileParserAliases, LookUpsOfAliasesAndParseVars) {
    TFileParser::AddAlias("$Keshan", "Keshan Horde");
    EXPECT_EQ(TFileParser::GetAlias("$KESHAN"), "Keshan Horde");
    EXPECT_EQ(TFileParser::GetAlias("$Orvali"), "Orvali");  // as written, without "$"
    EXPECT_EQ(TFileParser::GetAlias("$Orvali", true), "");
    EXPECT_EQ(TFileParser::FindAlias("orvali"), nullptr);

    TFileParser::AddParseVar("strTurn", "Turn");
    TFileParser::AddParseVar("STRTURN", "second");  // refused quietly
    TFileParser::AddParseVar("bad$name", "x");
    EXPECT_EQ(TFileParser::GetParseVar("$strturn"), "Turn");
    EXPECT_EQ(TFileParser::GetParseVar("strMissing"), "$STRMISSING");
    EXPECT_EQ(TFileParser::GetParseVar("strMissing", true), "");
    EXPECT_EQ(TFileParser::ParseVarCount(), 1);
    EXPECT_TRUE(log.contains("[Warning  ]  => TFileParser.AddParseVar: ParseVar  4"));
    TFileParser::ClearParseVars();
    TFileParser::ClearAliases();
    EXPECT_EQ(TFileParser::ParseVarCount() + TFileParser::AliasCount(), 0);

    // Localised strings become parse variables as they are read.
    const std::string f = tmp.write("Strings.txt", "strTitle = Zyv\r\nstrEmpty =\r\n");
    std::string title, empty = "x", missing;
    EXPECT_TRUE(TFileParser::ReadStringVar(f, "strTitle", false, title));
    EXPECT_EQ(title, "Zyv");
    EXPECT_FALSE(TFileParser::ReadStringVar(f, "strEmpty", false, empty));  // holds text
    EXPECT_TRUE(TFileParser::ReadStringVar(f, "strEmpty", true, empty));
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(TFileParser::ReadStringVar(f, "strNone", false, missing));
    EXPECT_EQ(TFileParser::GetParseVar("strtitle"), "Zyv");
    EXPECT_EQ(TFileParser::ParseVarCount(), 2);
}

TEST_F(FileParserAliases, CircularAliasesStop) {
    // Values added by the localisation loader are not resolved first, so
    // they can lead back to themselves.
    TFileParser::AddAlias("SELF", "$SELF");
    TFileParser::AddAlias("GROW", "$GROW|$GROW");
    TFileParser::AddAlias("PING", "x$PONG");
    TFileParser::AddAlias("PONG", "$PING");
    for (const char* line : {"K = $SELF", "K = $GROW", "$PING", "K = 1|$GROW|$SELF"}) {
        SCOPED_TRACE(line);
        log.clear();
        std::string l = line;
        EXPECT_TRUE(TFileParser::ReplaceAliasesInLine(l));
        EXPECT_TRUE(log.contains("Alias replacement stopped after"));
        EXPECT_LT(l.size(), 200000u);
    }
}

// The replacement exactly as the system describes it, pass by pass, as the
// reference for the one-sweep form of the parser.
std::string referenceReplace(std::string line, bool ignoreBlank, int& passes) {
    for (passes = 0; passes < 400; ++passes) {
        std::string v = TFileParser::ValueOfLine(line);
        size_t p = v.find('$');
        if (p == std::string::npos) return line;
        const size_t bar = v.find('|', p + 1);
        size_t t = std::min(bar, v.find(';', p + 1));
        if (bar == std::string::npos && !ignoreBlank) t = std::min(t, v.find(' ', p + 1));
        std::string name = plat::trim(plat::asciiUpper(
            v.substr(p + 1, t == std::string::npos ? std::string::npos : t - p - 1)));
        if (name.find("//") != std::string::npos)
            name = plat::trim(name.substr(0, name.find("//")));
        // Stored names never hold "$" (FindAlias would skip a leading one).
        const std::string* a =
            name.find('$') == std::string::npos ? TFileParser::FindAlias(name) : nullptr;
        std::string value =
            v.substr(0, p) + (a ? *a : name) + (t == std::string::npos ? "" : v.substr(t));
        std::string key = TFileParser::KeyOfLine(line);
        line = key.empty() ? value : TFileParser::FormatKeyLine(key, value);
    }
    return line;
}

TEST_F(FileParserAliases, SweepMatchesThePassByPassRule) {
    TFileParser::AddAlias("A", "$B");
    TFileParser::AddAlias("B", " x ");
    TFileParser::AddAlias("AB", "=");
    TFileParser::AddAlias("E", "");
    TFileParser::AddAlias("S", " $B");
    TFileParser::AddAlias("Q", "k=$A ");
    TFileParser::AddAlias("P", "|$E;");
    TFileParser::AddAlias("LONG", "$B $B//c");
    // Circular: a line naming it never ends within the reference's passes,
    // but one that only seems to (a token running past the copy) must
    // still match.
    TFileParser::AddAlias("C", "$C|$C");
    const char alphabet[] = {'$', '$', '|', ';', ' ',  ' ', '=', 'A', 'B', 'E', 'S',
                             'Q', 'P', 'x', '/', '\t', 'L', 'O', 'N', 'G', 'a', 'C'};
    std::mt19937 rng(1103);
    int compared = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        int len = 1 + static_cast<int>(rng() % 24);
        for (int i = 0; i < len; ++i) line += alphabet[rng() % sizeof alphabet];
        for (bool ignoreBlank : {true, false}) {
            int passes = 0;
            std::string want = referenceReplace(line, ignoreBlank, passes);
            if (passes >= 400) continue;
            TFileParser::FlagScope blank(TFileParser::AliasIgnoresBlank(), ignoreBlank);
            std::string got = line;
            bool any = TFileParser::ReplaceAliasesInLine(got);
            ASSERT_EQ(got, want) << "line [" << line << "] ignoreBlank " << ignoreBlank;
            EXPECT_EQ(any, passes > 0) << line;
            ++compared;
        }
    }
    EXPECT_GT(compared, 30000);
}

TEST_F(FileParserAliases, Includes) {
    const std::string inc = fixture("parser/Includes");
    TStringList lines;
    lines.SetText("first\r\n  Common.inc \r\nMissing.inc\r\nTwin*.inc\r\nlast\r\n");
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", false), 2);
    // The include of an include expands too; each include line leaves an
    // empty line after the lines that take its place; a missing file or a
    // mask that matches several files stays as written (trimmed).
    EXPECT_EQ(lines.Lines(),
              (std::vector<std::string>{"first", "Line from common", "Nested line", "", "",
                                        "Missing.inc", "Twin*.inc", "last"}));
    EXPECT_TRUE(log.problems().empty());

    // Sub-folders: searched only when asked, or named in the line.
    lines.SetText("Deep.inc\r\n");
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", false), 0);
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", true), 1);
    EXPECT_EQ(lines[0], "deep line");
    lines.SetText("sub/DEEP.inc\r\n");
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", false), 1);

    // A name leading outside the folder is refused.
    lines.SetText("..\\Outside.inc\r\nSub/../../Outside.inc\r\n");
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", true), 0);
    EXPECT_EQ(lines[0], "..\\Outside.inc");
    EXPECT_EQ(log.problems().size(), 2u);
    EXPECT_TRUE(log.contains("Include refused, the name leads outside its folder:"));

    // A file that includes itself stops at the limit.
    log.clear();
    lines.SetText("Loop.inc\r\n");
    EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", false), TFileParser::incMaxNumber);
    EXPECT_EQ(lines.Count(), 1 + 2 * TFileParser::incMaxNumber);
    EXPECT_EQ(lines[0], "Loop.inc");
    EXPECT_TRUE(
        log.contains("has reached the maximum number of includes allowed: 128 if you "
                     "are sure there are no cyclical references involved"));
}

// Only the tree's own files and folders are read: a link (to a file or a
// folder out of the module) and a FIFO are passed over and named once,
// however many passes walk the tree.
TEST_F(FileParserAliases, IncludesReadNothingThroughLinksOrPipes) {
    const std::string outside = tmp.write("outside/Secret.inc", "secret line");
    tmp.write("Includes/Own.inc", "own line");
    std::filesystem::create_symlink(outside, tmp / "Includes/Link.inc");
    std::filesystem::create_directory_symlink(tmp / "outside", tmp / "Includes/Out");
    ASSERT_EQ(::mkfifo((tmp / "Includes/Pipe.inc").c_str(), 0644), 0);
    const std::string inc = tmp / "Includes";
    for (const bool sub : {false, true}) {
        TStringList lines;
        lines.SetText("Own.inc\r\nLink.inc\r\nPipe.inc\r\nOut/Secret.inc\r\nSecret.inc\r\n");
        EXPECT_EQ(TFileParser::ParseForIncludes(lines, inc, ".inc", sub), 1);
        EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"own line", "", "Link.inc", "Pipe.inc",
                                                           "Out/Secret.inc", "Secret.inc"}));
    }
    const struct {
        const char* name;
        const char* kind;
    } ignored[] = {{"Link.inc", "symbolic link"}, {"Out", "symbolic link"}, {"Pipe.inc", "FIFO"}};
    const std::vector<std::string> problems = log.problems();
    ASSERT_EQ(problems.size(), std::size(ignored));
    for (size_t i = 0; i < std::size(ignored); ++i) {
        const std::string& line = problems[i];
        EXPECT_NE(line.find(std::string("Ignored, not a file of the folder itself: ") +
                            ignored[i].kind + " " + inc + "\\" + ignored[i].name),
                  std::string::npos)
            << line;
    }
}

}  // namespace
