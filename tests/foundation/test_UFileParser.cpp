// The data-file parser: the shared line cache, keys, values, records and
// the write-back of single keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace {

using orbtest::fixture;

class FileParser : public ::testing::Test {
protected:
    int countLines(const std::string& text) const { return log.count(text); }
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
};

std::string readParserFile(const std::string& path) {
    std::string s;
    plat::readFile(path, s);
    return s;
}

TEST_F(FileParser, ReadValueCases) {
    const std::string f = fixture("parser/keys.ini");
    struct Case {
        const char* key;
        bool cut;
        const char* expected;
        int line;
    } cases[] = {
        {"fulldebug", false, "1", 1},                   // letter case ignored
        {"NAME", false, "Tarsk Steppe Riders", 2},      // the first of two lines wins
        {"  Name\t", false, "Tarsk Steppe Riders", 2},  // ReadValue trims the key
        {"Cost", true, "5", 4},
        {"Cost", false, "5 // five", 4},
        {"Url", true, "http://zyv.example/ref", 5},  // the "//" of an address starts no comment
        {"Url", false, "http://zyv.example/ref", 5},
        {"Empty", false, "", 6},  // present and empty: not the default
        {"Doubled", false, "Value", 7},
        {"Leading", false, "x", 8},  // blanks and "=" removed one at a time
        {"Indented", false, "Tabbed value", 9},
        {"Fo", false, "<default>", -1},       // key parts compare whole
        {"OnlyKey", false, "<default>", -1},  // no "=": no key line
        {"Hidden", false, "<default>", -1},   // a commented line has its own key
        {"Inner Blank", false, "kept", 18},
        {"Missing", false, "<default>", -1},
        {"last", true, "end", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int line = 99;
        EXPECT_EQ(TFileParser::ReadValueAt(f, c.key, "<default>", c.cut, line), c.expected);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(TFileParser::LastFoundLine(), c.line);
    }
    EXPECT_EQ(ReadValue(f, "Missing"), "");
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(FileParser, KeyExistsComparesTheKeyAsGiven) {
    const std::string f = fixture("parser/keys.ini");
    EXPECT_TRUE(TFileParser::KeyExists(f, "fulldebug"));
    EXPECT_TRUE(TFileParser::KeyExists(f, "Inner Blank"));
    EXPECT_TRUE(TFileParser::KeyExists(f, "Empty"));
    EXPECT_FALSE(TFileParser::KeyExists(f, " FullDebug"));
    EXPECT_FALSE(TFileParser::KeyExists(f, "FullDebug "));
    EXPECT_FALSE(TFileParser::KeyExists(f, "Fo"));
    EXPECT_FALSE(TFileParser::KeyExists(f, "OnlyKey"));
    EXPECT_FALSE(TFileParser::KeyExists(f, ""));
}

TEST_F(FileParser, FlagsAndIntegersAsLoadersConvertThem) {
    const std::string f = fixture("parser/keys.ini");
    EXPECT_TRUE(StrToBoolean(ReadValue(f, "FlagOn", "0")));
    EXPECT_FALSE(StrToBoolean(ReadValue(f, "Flag", "0")));         // "yes"
    EXPECT_FALSE(StrToBoolean(ReadValue(f, "FlagZeroOne", "0")));  // "01"
    EXPECT_FALSE(StrToBoolean(ReadValue(f, "Missing", "0")));
    EXPECT_EQ(StrToIntSafe(ReadValue(f, "Neg", "0"), true, 7), -12);
    EXPECT_EQ(StrToIntSafe(ReadValue(f, "Ratio", "0"), true, 7), 7);  // 2.5: the default
    EXPECT_EQ(StrToIntSafe(ReadValue(f, "Big", "0"), true, 7), 7);    // beyond 32 bits
    int32_t v = 0;
    EXPECT_FALSE(StrToIntChecked(ReadValue(f, "Ratio", "0"), v, NoValue));
    EXPECT_EQ(v, NoValue);
}

TEST_F(FileParser, LineRoutines) {
    EXPECT_EQ(TFileParser::KeyOfLine("  Key \t= v = w"), "Key");
    EXPECT_EQ(TFileParser::KeyOfLine("no equals"), "");
    EXPECT_EQ(TFileParser::ValueOfLine(" Key = v = w  "), "v = w");
    EXPECT_EQ(TFileParser::ValueOfLine("  no equals "), "no equals");
    // The single-line and list readers strip blanks, every "=", blanks:
    // one "=" more survives than with ReadValue.
    EXPECT_EQ(TFileParser::ReadLineValue("key", "  Key = = x ", "d"), "= x");
    EXPECT_EQ(TFileParser::ReadLineValue("Fo", "Foo = 1", "d"), "d");
    EXPECT_EQ(TFileParser::GetLineValue("Fo", "Foo = 1"), "");
    EXPECT_EQ(TFileParser::ReadLineInt("Neg", " neg = -12"), -12);
    EXPECT_EQ(TFileParser::ReadLineInt("Neg", "Neg = 2.5"), 0);
    EXPECT_EQ(TFileParser::ReadLineInt("Other", "Neg = 5"), 0);

    TStringList list;
    list.SetText("  a = 1  \r\n  untouched  \r\n Key = = x \r\n  b = 2  \r\n");
    EXPECT_EQ(ReadListValue(list, "KEY", "d"), "= x");
    EXPECT_EQ(list[0], "a = 1");  // examined lines with "=" are trimmed in place
    EXPECT_EQ(list[1], "  untouched  ");
    EXPECT_EQ(list[3], "  b = 2  ");  // after the match: not examined
    EXPECT_EQ(ReadListValue(list, "zz", "d"), "d");

    EXPECT_EQ(TFileParser::FormatKeyLine("FullDebug", "1"), "FullDebug        = 1");
    EXPECT_EQ(TFileParser::FormatKeyLineInt("AVeryLongKeyName123", -4, true),
              "  AVeryLongKeyName123  = -4");
}

TEST_F(FileParser, CacheLoadsOncePerFile) {
    const std::string a = fixture("parser/keys.ini"), b = fixture("parser/records.txt");
    EXPECT_TRUE(TFileParser::PreLoad(a));
    EXPECT_FALSE(TFileParser::PreLoad(a));
    EXPECT_EQ(TFileParser::CachedFileName(), a);
    EXPECT_EQ(TFileParser::GetCache().Count(), 22);
    {
        TFileParser::FlagScope force(TFileParser::ForceReload(), true);
        EXPECT_TRUE(TFileParser::PreLoad(a));
    }
    EXPECT_FALSE(TFileParser::ForceReload());
    EXPECT_TRUE(TFileParser::PreLoad(b));  // another file replaces it
    EXPECT_TRUE(TFileParser::PreLoad(a));

    // Edits through the cache interface are seen by the key look-ups.
    TFileParser::SetCacheLine(1, "FullDebug = 7");
    EXPECT_EQ(ReadValue(a, "FullDebug"), "7");
    TFileParser::EditCache([](TStringList& c) { c.Insert(0, "Neg = 3"); });
    EXPECT_EQ(ReadValue(a, "Neg"), "3");
    TFileParser::SetCacheLine(500, "ignored");
}

TEST_F(FileParser, MissingFileIsLoggedOnceAndHidesThePreviousFile) {
    const std::string a = fixture("parser/keys.ini");
    const std::string missing = tmp / "Missing.opt";
    EXPECT_EQ(ReadValue(a, "Name"), "Tarsk Steppe Riders");
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(TFileParser::KeyExists(missing, "Name"));
        EXPECT_EQ(ReadValue(missing, "Name", "dflt"), "dflt");
    }
    EXPECT_EQ(countLines("File not found: "), 1);
    EXPECT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.contains("[Error    ]  TFileParser.PreLoad"));
    EXPECT_EQ(TFileParser::GetCache().Count(), 0);
    // Once the file appears it is read, without another message.
    tmp.write("Missing.opt", "Name = found\r\n");
    EXPECT_EQ(ReadValue(missing, "Name", "dflt"), "found");
    EXPECT_EQ(countLines("File not found: "), 1);
    // A folder is no file.
    EXPECT_FALSE(TFileParser::PreLoad(tmp.path()));
    EXPECT_EQ(countLines("File not found: "), 2);
}

TEST_F(FileParser, BadInputNeverCrashes) {
    // Binary garbage, with every byte the parser looks for.
    std::mt19937 rng(4);
    std::string garbage;
    const char special[] = {'$', '=', '|', ';', '\r', '\n', '\0', ' ', '\t', '/', '{', '}'};
    for (int i = 0; i < 200000; ++i)
        garbage += (rng() % 3 == 0) ? special[rng() % sizeof special] : char(rng() % 256);
    const std::string g = tmp.write("garbage.bin", garbage);
    TFileParser::AddAlias("A", "$A|$A");  // grows without end
    TFileParser::PreLoad(g);
    ReadValue(g, "x", "d", true);
    TFileParser::KeyExists(g, "$");
    TStringList rec;
    TFileParser::ReadFileRecord(g, "{", "}", 3, rec);

    // A 1 MB line full of tokens, with and without a key.
    std::string big = "Key = ";
    for (int i = 0; big.size() < (1u << 20); ++i) big += "$T" + std::to_string(i % 97) + ";";
    tmp.write("big.txt", big + "\r\n" + big.substr(6));
    TFileParser::AddAlias("T5", "five");
    EXPECT_TRUE(TFileParser::PreLoad(tmp / "big.txt"));
    std::string v = ReadValue(tmp / "big.txt", "Key");
    EXPECT_EQ(v.substr(0, 12), "T0;T1;T2;T3;");
    EXPECT_NE(v.find(";five;T6;"), std::string::npos);
    EXPECT_EQ(TFileParser::GetCache()[1].substr(0, 6), "T0;T1;");

    // CR-only line ends, and a file without any line end.
    EXPECT_EQ(ReadValue(fixture("parser/cr_only.txt"), "Beta"), "2");
    EXPECT_EQ(TFileParser::GetCache().Count(), 3);
    EXPECT_EQ(ReadValue(fixture("parser/no_line_end.txt"), "only"), "single line without end");
}

TEST_F(FileParser, Records) {
    TStringList list, out;
    list.LoadFromFile(fixture("parser/records.txt"));
    // The second block: start tag in another letter case after blanks, an
    // end line with text after the tag; lines copied as they stand.
    ASSERT_TRUE(TFileParser::ReadRecord(list, "{Unit}", "{/Unit}", 1, out));
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out[0], "  {UNIT}");
    EXPECT_EQ(out[2], "{/unit} trailing text");
    ASSERT_TRUE(TFileParser::ReadRecord(list, "{unit}", "{/unit}", 0, out));
    EXPECT_EQ(out[0], "{Unit} first");
    // The last block has no end: false, the lines so far kept.
    EXPECT_FALSE(TFileParser::ReadRecord(list, "{Unit}", "{/Unit}", 3, out));
    EXPECT_EQ(out.Count(), 2);
    EXPECT_FALSE(TFileParser::ReadRecord(list, "{Unit}", "{/Unit}", 4, out));
    EXPECT_EQ(out.Count(), 0);
    // The output list may be the input list.
    TStringList same = list;
    EXPECT_TRUE(TFileParser::ReadRecord(same, "{Unit}", "{/Unit}", 2, same));
    EXPECT_EQ(same.Count(), 3);

    // Consecutive blocks, the index stepped past each end line.
    std::vector<std::string> firsts;
    int index = 0;
    while (TFileParser::ReadNextRecord(list, "{Unit}", "{/Unit}", index, out)) {
        firsts.push_back(out[1]);
        EXPECT_TRUE(plat::sameText(out[out.Count() - 1].substr(0, 7), "{/Unit}"));
        ++index;
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"Name = Keshan Lancers", "Name = Orvali Marines",
                                                "Name = Vessera Archers"}));
    EXPECT_EQ(index, list.Count());
    index = -5;  // a negative index starts at the top
    EXPECT_TRUE(TFileParser::ReadNextRecord(list, "{Unit}", "{/Unit}", index, out));
    EXPECT_EQ(index, 3);

    // Through the cache; forget cache makes the next PreLoad read again.
    const std::string f = fixture("parser/records.txt");
    ASSERT_TRUE(TFileParser::ReadFileRecord(f, "{Unit}", "{/Unit}", 2, out));
    EXPECT_EQ(out[1], "Name = Vessera Archers");
    EXPECT_FALSE(TFileParser::PreLoad(f));
    TFileParser::ReadRecord(list, "{Unit}", "{/Unit}", 0, out, true);
    EXPECT_TRUE(TFileParser::PreLoad(f));

    // No output list: the critical message.
    EXPECT_FALSE(TFileParser::ReadRecord(list, "{Unit}", "{/Unit}", 0, nullptr));
    EXPECT_TRUE(log.contains("[Critical ]  TFileParser.ReadRecord"));
    EXPECT_TRUE(log.contains("Data list not initialized"));
}

TEST_F(FileParser, WriteValueChangesOneLineAndNothingElse) {
    const std::string original = readParserFile(fixture("parser/writeback.opt"));
    const std::string f = tmp.write("General.opt", original);
    TFileParser::AddAlias("IMG_SHIP", "OrvaliCog.bmp");
    EXPECT_EQ(ReadValue(f, "Bitmap"), "OrvaliCog.bmp");

    // The first "Language" line (ended by a lone CR) is replaced in place.
    EXPECT_EQ(WriteValue(f, "language", "3"), 3);
    std::string expected = original;
    expected.replace(expected.find("Language = 0"), 12, "language         = 3");
    EXPECT_EQ(readParserFile(f), expected);
    // The cache follows the file; the alias line was not written back.
    EXPECT_EQ(ReadValue(f, "Language"), "3");
    EXPECT_EQ(ReadValue(f, "Bitmap"), "OrvaliCog.bmp");

    // A new key goes after the last line, which had no line end.
    EXPECT_EQ(TFileParser::WriteValue(f, "NewKey", "x", true), 7);
    expected += "\r\n  NewKey           = x\r\n";
    EXPECT_EQ(readParserFile(f), expected);

    // A line end inside a value cannot add lines.
    EXPECT_EQ(WriteValue(f, "Volume", "1\r\nFullDebug = 1"), 5);
    EXPECT_FALSE(TFileParser::KeyExists(f, "FullDebug"));

    // A missing file is created with the one line; the cache stays.
    const std::string fresh = tmp / "Display.opt";
    EXPECT_EQ(WriteValue(fresh, "ScreenWidth", "1280"), 0);
    EXPECT_EQ(readParserFile(fresh), "ScreenWidth      = 1280\r\n");
    EXPECT_EQ(TFileParser::CachedFileName(), f);
    EXPECT_TRUE(log.problems().empty());

    // A place that cannot take the file: logged, -1, nothing left behind.
    std::filesystem::create_directory(tmp / "folder");
    EXPECT_EQ(WriteValue(tmp / "folder", "Key", "1"), -1);
    EXPECT_TRUE(log.contains("Error on saving file: "));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.path())) entries += e.exists();
    EXPECT_EQ(entries, 3);
}

}  // namespace
