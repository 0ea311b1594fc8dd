// The common loading shape of every definition list, shown on a small list
// built on it the way each list of the game database is.
#include <filesystem>

#include "GameDbTest.h"
#include "gamedb/UDefList.h"

using gamedbtest::logLine;

namespace {

class TTestDef : public TUIDObject {
public:
    // Markers for a definition that has not been read. A UID of -1 can't be a real one, since
    // negative UIDs are refused on loading.
    TTestDef() {
        UID = -1;
        Name = "InvalidString";
    }
    // Also the value left when the file's Size can't be used.
    int32_t Size = 0;
};

class TTestDefs : public TDefList<TTestDef> {
public:
    // Static, because the base constructor receives it before any member of the object itself
    // exists.
    static constexpr TDefListRules Rules{
        .Extension = "tst",
        .LoadTag = "TTestDefs.LoadFromFile",
        .LoadedText = " Tests loaded, from ",
        .FilesText = " Test files.",
        .GetTag = "TTestDefs.Get",
        .RangeMessage = "Tests Index out of range (Index/MaxIndex):",
    };
    // The load runs in the constructor body, once the base holds its rules. The callback fills
    // only the fields of this type; UID is left to the base, which checks it and may drop the
    // file.
    explicit TTestDefs(const std::string& folder) : TDefList(Rules) {
        LoadFolder(folder, [](TTestDef& d, const TDefFile& f) {
            d.Name = f.Text("Name");
            d.Size = f.IntRequired("Size", 0);
            return true;
        });
    }
};

// The rules above name no text for a numbering fault, so the default one is expected.
const std::string Discrepancy = DefaultDiscrepancyMessage;

struct File {
    std::string name;     // relative to the list's folder
    std::string content;  // empty: a link to a missing file
};

struct Case {
    const char* title;
    std::vector<File> files;
    std::vector<std::string> names;  // the kept definitions, in list order
    // Counts files with the list's extension, sub-folders included, whether or not their
    // definition is kept: "unreadable" sees 3 and keeps 2.
    int32_t files_seen;
    // Expected lines above the summary ("$" stands for the folder path
    // written by the loader, with its "\" separator).
    std::vector<std::pair<int, std::vector<std::string>>> before;
    // Empty also means that the numbering is expected to be in order.
    std::vector<std::pair<int, std::vector<std::string>>> after;  // after the summary
};

// Size is written so that IntRequired finds a number and adds no line to the compared log.
std::string def(int uid, const std::string& name) {
    return "UID = " + std::to_string(uid) + "\r\nName = " + name + "\r\nSize = 1\r\n";
}

}  // namespace

class DefListTable : public gamedbtest::GameDbTest {};

// Definitions end up in UID order, not file order: a, b and c with UIDs 0, 2 and 1 give A, C, B.
// Rejected files leave no hole, so the rest can still number from 0 without a gap.
TEST_F(DefListTable, UIDChecksKeepEveryUsableDefinition) {
    const std::vector<Case> cases = {
        {"sequence",
         {{"a.tst", def(0, "A")}, {"b.tst", def(2, "B")}, {"c.tst", def(1, "C")}},
         {"A", "C", "B"},
         3,
         {},
         {}},
        {"gap",
         {{"a.tst", def(0, "A")}, {"b.tst", def(1, "B")}, {"c.tst", def(3, "C")}},
         {"A", "B", "C"},
         3,
         {},
         {{3, {"TTestDefs.LoadFromFile", "Index:", "2", Discrepancy}}}},
        {"not from zero",
         {{"a.tst", def(1, "A")}, {"b.tst", def(2, "B")}, {"c.tst", def(3, "C")}},
         {"A", "B", "C"},
         3,
         {},
         {{3, {"TTestDefs.LoadFromFile", "Index:", "0", Discrepancy}}}},
        {"duplicate",
         {{"a.tst", def(0, "A")}, {"b.tst", def(1, "B")}, {"c.tst", def(1, "C")}},
         {"A", "B"},
         3,
         {{2, {"TUIDObjectList.IsRedundant on UID", "1", ""}}},
         {}},
        {"no UID",
         {{"a.tst", def(0, "A")}, {"b.tst", "Name = B\r\n"}, {"c.tst", def(1, "C")}},
         {"A", "C"},
         3,
         {{2, {"TTestDefs.LoadFromFile", "Incorrect Value for database object in file", "$b.tst"}}},
         {}},
        // Kept with the no-value marker, such a file would sort first and
        // shift every later definition.
        {"UID not a number",
         {{"a.tst", def(0, "A")}, {"b.tst", "UID = 1x\r\nName = B\r\n"}, {"c.tst", def(1, "C")}},
         {"A", "C"},
         3,
         {{2, {"TTestDefs.LoadFromFile", "Incorrect Value for database object in file", "$b.tst"}}},
         {}},
        {"negative UID",
         {{"a.tst", def(-4, "A")}, {"b.tst", def(0, "B")}},
         {"B"},
         2,
         {{2, {"TTestDefs.LoadFromFile", "Incorrect Value for database object in file", "$a.tst"}}},
         {}},
        {"unreadable",
         {{"a.tst", def(0, "A")}, {"b.tst", ""}, {"c.tst", def(1, "C")}},
         {"A", "C"},
         3,
         {{2, {"TFileParser.PreLoad", "File not found: ", "$b.tst"}}},
         {}},
        {"sub-folder",
         {{"a.tst", def(0, "A")}, {"more/b.tst", def(1, "B")}},
         {"A", "B"},
         2,
         {},
         {}},
        {"other extensions", {{"a.tst", def(0, "A")}, {"b.txt", def(1, "B")}}, {"A"}, 1, {}, {}},
    };
    // Must be set before the lists load: it raises the duplicate and bad-value lines from level 0
    // to the level 2 that the table expects.
    Settings().FullDebug = true;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A folder for each case, so that no file of an earlier case is picked up.
        const std::string folder = tmp / ("case" + std::to_string(n++));
        std::filesystem::create_directories(folder);
        // An empty content becomes a link to nothing: the folder listing shows it, but it can't be
        // opened. The other files go through tmp.write, which takes a path below the temporary
        // folder, so that folder's part is cut off first.
        for (const File& f : c.files) {
            if (f.content.empty())
                std::filesystem::create_symlink(folder + "/missing-target", folder + "/" + f.name);
            else
                tmp.write(folder.substr(tmp.path().size()) + "/" + f.name, f.content);
        }
        log.clear();
        TTestDefs list(folder);

        std::vector<std::string> names;
        for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list.At(i)->Name);
        EXPECT_EQ(names, c.names);

        // Works on a copy, so the table stays as written. Only the part after "$" gets
        // backslashes: "$b.tst" becomes the folder path, a backslash and b.tst, while the folder
        // keeps its own separators.
        auto expand = [&](std::vector<std::string> v) {
            for (auto& s : v)
                if (!s.empty() && s[0] == '$') {
                    std::string rel = s.substr(1);
                    for (auto& ch : rel)
                        if (ch == '/') ch = '\\';
                    s = folder + "\\" + rel;
                }
            return v;
        };
        std::vector<std::string> expected;
        // The order follows the load: complaints about single files come while reading, then the
        // summary, then the numbering check, which needs the full list.
        for (const auto& [sev, values] : c.before) expected.push_back(logLine(sev, expand(values)));
        expected.push_back(
            logLine(0, {"TTestDefs.LoadFromFile ", std::to_string(c.names.size()),
                        " Tests loaded, from ", std::to_string(c.files_seen), " Test files."}));
        for (const auto& [sev, values] : c.after) expected.push_back(logLine(sev, expand(values)));
        EXPECT_EQ(log.lines(), expected);
        EXPECT_EQ(list.LoadStats().NumberingOK, c.after.empty());
    }
}

// Relies on FullDebug being off when the test starts. The same files are dropped as with it on,
// but their lines stay below the level that problems() collects.
TEST_F(DefListTable, QuietChecksWithoutFullDebug) {
    tmp.write("l/a.tst", def(0, "A"));
    tmp.write("l/b.tst", def(0, "B"));
    tmp.write("l/c.tst", "UID = x\r\n");
    TTestDefs list(tmp / "l");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(problems().empty());
    EXPECT_TRUE(log.contains("TUIDObjectList.IsRedundant on UID"));
    EXPECT_TRUE(log.contains("Incorrect Value for database object in file"));
}

TEST_F(DefListTable, IntegerWithoutDefaultTakesTheFieldDefault) {
    Settings().FullDebug = true;
    tmp.write("l/a.tst", "UID = 0\r\nSize = lots\r\n");
    tmp.write("l/b.tst", "UID = 1\r\nSize = -2147483648\r\n");
    tmp.write("l/c.tst", "UID = 2\r\nSize = 0x1F\r\n");
    TTestDefs list(tmp / "l");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0)->Size, 0);
    // The lowest 32-bit integer is refused like a word: it is logged and replaced by the default.
    EXPECT_EQ(list.At(1)->Size, 0);
    // Hexadecimal is accepted: 0x1F is 16 + 15 = 31, and no line is logged for this file.
    EXPECT_EQ(list.At(2)->Size, 31);
    EXPECT_EQ(
        problems(),
        (std::vector<std::string>{
            logLine(2, {"TTestDefs.LoadFromFile", "Incorrect Value for database object in file",
                        tmp / "l\\a.tst", "Size"}),
            logLine(2, {"TTestDefs.LoadFromFile", "Incorrect Value for database object in file",
                        tmp / "l\\b.tst", "Size"})}));
}

TEST_F(DefListTable, GetOutOfRangeGivesTheFirstDefinition) {
    tmp.write("l/a.tst", def(0, "Alder"));
    tmp.write("l/b.tst", def(1, "Birch"));
    TTestDefs list(tmp / "l");
    log.clear();
    EXPECT_EQ(list.Get(1)->Name, "Birch");
    // Both -1 and 2 lie outside 0 to 1, so each call logs a line and answers with position 0.
    EXPECT_EQ(list.Get(-1)->Name, "Alder");
    EXPECT_EQ(list.Get(2)->Name, "Alder");
    const std::string msg = "Tests Index out of range (Index/MaxIndex):";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{logLine(3, {"TTestDefs.Get", msg, "-1", "1"}),
                                        logLine(3, {"TTestDefs.Get", msg, "2", "1"})}));
    // Name look-ups ignore case, and a name that is not found gives -1.
    EXPECT_EQ(list.IndexOfName("bIRCH"), 1);
    EXPECT_EQ(list.FindByName("alder"), list.At(0));
    EXPECT_EQ(list.IndexOfName("Cedar"), -1);

    // Nothing was written to this folder, so the list is empty and Get has no first definition to
    // fall back on.
    TTestDefs empty(tmp / "none");
    EXPECT_EQ(empty.LoadStats().FileCount, 0);
    EXPECT_EQ(empty.Get(0), nullptr);
}

TEST_F(DefListTable, EachFileIsReadOnceWithItsAliases) {
    // Must come before the load, since Size is turned into a number while the file is read.
    TFileParser::AddAlias("$Width", "12");
    tmp.write("l/a.tst", "UID = 0\r\nSize = $Width\r\n");
    TTestDefs list(tmp / "l");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->Size, 12);
    // A changed file is read again by the next load.
    tmp.write("l/a.tst", "UID = 0\r\nSize = 7\r\n");
    // The same path is loaded twice; 7 shows that the text of the first load is not used again.
    TTestDefs again(tmp / "l");
    EXPECT_EQ(again.At(0)->Size, 7);
}
