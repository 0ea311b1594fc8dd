/*
 * Pins exact results of free functions that split and join text fields, convert numbers and handle
 * file names and trees, mostly as literal input against literal output. The text tests share no
 * state, though several reuse one string or list across calls, so a later check depends on what
 * the earlier call left there. The last test works in a temporary folder, where each deletion or
 * copy builds on the files left by the steps before it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/OrbProcUtils.h"
#include "support/TestSupport.h"

namespace {

TEST(Fields, ExtractFieldWithAndWithoutMergedRuns) {
    // Fields count from 1, and field 0 or one past the end gives an empty text. With merge, a run
    // of separators acts as one and leading ones are skipped: field 2 of "a||c" is "" unmerged but
    // "c" merged.
    struct Case {
        const char* text;
        int n;
        bool merge;
        const char* expected;
    } cases[] = {
        {"a||c", 2, false, ""}, {"a||c", 3, false, "c"}, {"a||c", 2, true, "c"},
        {"|a|", 1, false, ""},  {"|a|", 1, true, "a"},   {"|a|", 2, false, "a"},
        {"a|b|", 3, false, ""}, {"", 1, false, ""},      {"a|b", 0, false, ""},
        {"a||", 2, false, ""},  {"||", 2, false, ""},    {"x", 1, true, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
        EXPECT_EQ(ExtractField(c.text, c.n, '|', c.merge), c.expected);
    }
}

TEST(Fields, CountsIntsAndPairs) {
    // A closing separator ends the last field instead of opening another, so "a|b|" and "a|b" both
    // hold 2. Empty fields inside still count, which makes "a||b|" 3.
    EXPECT_EQ(CountFields("a|b|", '|'), 2);
    EXPECT_EQ(CountFields("a|b", '|'), 2);
    EXPECT_EQ(CountFields("a||b|", '|'), 3);
    EXPECT_EQ(CountFields("|", '|'), 1);
    EXPECT_EQ(CountFields("", '|'), 0);
    EXPECT_EQ(CountFields("abc", '|'), 1);

    // The last argument comes back when the field is no whole 32-bit number, as for "x", "2.5" or
    // 99999999999. A blank after the digits is tolerated, and $ marks hexadecimal: $1F is 16 + 15
    // = 31.
    EXPECT_EQ(ExtractFieldInt("12 |x|", 1, '|', true, -5), 12);
    EXPECT_EQ(ExtractFieldInt("12 |x|", 2, '|', true, -5), -5);
    EXPECT_EQ(ExtractFieldInt("$1F|", 1, '|', true, 0), 31);
    EXPECT_EQ(ExtractFieldInt("2.5|", 1, '|', true, NoValue), NoValue);
    EXPECT_EQ(ExtractFieldInt("99999999999|", 1, '|', true, 7), 7);
    EXPECT_DOUBLE_EQ(ExtractFieldFloat("|1.25|", 1, '|'), 1.25);
    EXPECT_DOUBLE_EQ(ExtractFieldFloat("x|", 1, '|'), 0.0);
    int32_t a = 0, b = 0;
    // The empty field between the two numbers is skipped, so -4 still lands in b.
    ExtractIntPair("3||-4|", a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, -4);
}

TEST(Fields, SplitGroupsDeleteField) {
    TStringList list;
    SplitToList("||a|b||c|", list, '|', true);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], "c");
    SplitGroups("1|2|3|4|5|6|", 3, list, '|');
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "1|2|3|");
    EXPECT_EQ(list[1], "4|5|6|");
    // Six fields do not divide into groups of 4, so the list ends empty and the two groups of the
    // previous call are gone.
    SplitGroups("1|2|3|4|5|6|", 4, list, '|');
    EXPECT_EQ(list.Count(), 0);
    // Groups are written with | whatever separator the input used. The third of the four fields is
    // empty, so the second group is "|4|".
    SplitGroups("1;2;;4;", 2, list, ';');
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "|4|");

    std::string t = "a|b|c|d|";
    DeleteField(t, 2, '|');
    EXPECT_EQ(t, "a|c|d|");
    DeleteField(t, 5, '|');
    EXPECT_EQ(t, "a|c|d|");
}

TEST(Delimiters, PosNthExtractAndCut) {
    EXPECT_EQ(PosNth("aa", "aaa", 2), 2);  // occurrences overlap
    EXPECT_EQ(PosNth("aa", "aaa", 3), 0);
    EXPECT_EQ(PosNth("a", "abc", 0), 0);
    // Pieces count from 0 here, unlike ExtractField, and a piece needs its closing delimiter:
    // "two" without one gives an empty text.
    EXPECT_EQ(ExtractFieldStr("one;two;three;", ";", 0), "one");
    EXPECT_EQ(ExtractFieldStr("one;two;three;", ";", 1), "two");
    EXPECT_EQ(ExtractFieldStr("one;two", ";", 1), "");

    const std::string d = "#CoRe#";
    std::string text = d + "A" + d + "B" + d;
    // Unpaired, a cut takes the field with its opening delimiter and leaves the closing one to
    // open the next field. The last cut leaves no lone delimiter behind.
    EXPECT_EQ(CutFieldStr(text, d, 1, false), "A");
    EXPECT_EQ(text, d + "B" + d);
    EXPECT_EQ(CutFieldStr(text, d, 1, false), "B");
    EXPECT_EQ(text, "");

    std::string paired = "x[T]one[T]y[T]two[T]";
    // Paired delimiters open and close in turn, so "y" between two pairs is not a field, and both
    // delimiters of "two" go with it.
    EXPECT_EQ(CutFieldStr(paired, "[T]", 2, true), "two");
    EXPECT_EQ(paired, "x[T]one[T]y");
    std::string open = "x[T]one";
    // Without a closing delimiter nothing is cut and the text stays as it was.
    EXPECT_EQ(CutFieldStr(open, "[T]", 1, true), "");
    EXPECT_EQ(open, "x[T]one");
}

TEST(Texts, BeforeAfterAndEdits) {
    EXPECT_EQ(TextBefore("Key = Value", "=", false, true), "Key");
    EXPECT_EQ(TextBefore("abcXYZ", "xy", true, false), "abc");
    EXPECT_EQ(TextBefore("abc", "q", false, false), "abc");
    EXPECT_EQ(KeyBefore("  name = v", '='), "name");
    EXPECT_EQ(KeyBefore("plain", '='), "plain");
    EXPECT_EQ(ValueAfter("k = \"quoted 'x'\" ", '='), "quoted 'x'");
    EXPECT_EQ(ValueAfter("k = 'single'", '='), "single");
    EXPECT_EQ(ValueAfter("no separator", '='), "");
    // The replaced text is searched again: "aaa" becomes "aa", then "a". A single pass would stop
    // at "aa".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "a");
    EXPECT_EQ(RemoveChar("a-b-c", "-"), "abc");
    // The bytes C9 and C0 are dropped, while E9, E7 and E0 become e, c and a; both blanks stay.
    EXPECT_EQ(StripAccents("\xC9t\xE9 \xC0 \xE7\xE0"), "t\x65 \x20\x63\x61");
    EXPECT_EQ(PadRight("abcdef", 3, ' '), "abcdef");
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    // Width 0 gives an empty text, although padding to a width shorter than the text, as with
    // "abcdef" above, cuts nothing.
    EXPECT_EQ(PadLeft("7", 0, '0'), "");
    // Positions count from 1, yet a missing character gives -1, where PosNth gives 0.
    EXPECT_EQ(LastCharPos("a.b.c", '.'), 4);
    EXPECT_EQ(LastCharPos("abc", '.'), -1);
    EXPECT_EQ(CharPosFrom("abcabc", 'a', 1), 4);
    EXPECT_EQ(CharPosFrom("abc", 'a', 3), -1);
    // When the bounds are reversed, the lower bound wins.
    EXPECT_EQ(Clamp(5, 10, 1), 10);
    EXPECT_EQ(Clamp(5, 1, 3), 3);
    EXPECT_TRUE(IsNameChar('_'));
    EXPECT_FALSE(IsNameChar('.'));
}

TEST(Numbers, ConversionRules) {
    struct Case {
        const char* text;
        bool numeric;
    } numeric[] = {{"12", true},   {"  -7", true}, {"+3", true},          {"$ff", true},
                   {"0x1A", true}, {"x10", true},  {"12 ", false},        {"1.5", false},
                   {"", false},    {"-", false},   {"2147483648", false}, {"-2147483648", true},
                   {"abc", false}};
    for (const auto& c : numeric) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;

    // Blanks on both sides are accepted here but a plus sign is not, the reverse of IsNumeric,
    // which takes "+3" and refuses "12 ".
    EXPECT_EQ(StrToIntSafe("12a", true, 7), 7);
    EXPECT_EQ(StrToIntSafe(" -4 ", true, 7), -4);
    EXPECT_EQ(StrToIntSafe("+4", true, 7), 7);
    EXPECT_EQ(StrToIntSafe("", true, 7), 7);
    EXPECT_EQ(StrToIntSafe("4-4", true, 7), 7);
    EXPECT_THROW(StrToIntSafe("--4", false, 7), std::invalid_argument);
    EXPECT_THROW(StrToIntSafe("99999999999", false, 7), std::invalid_argument);

    int32_t v = 0;
    // The result is false when the fallback used is NoValue; a real fallback such as 5 counts as
    // success. The variable is set either way.
    EXPECT_FALSE(StrToIntChecked("abc", v, NoValue));
    EXPECT_EQ(v, NoValue);
    EXPECT_TRUE(StrToIntChecked("abc", v, 5));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(StrToIntChecked(" 42 ", v, 5));
    EXPECT_EQ(v, 42);

    EXPECT_TRUE(StrToBoolean("1"));
    EXPECT_FALSE(StrToBoolean(" 1"));
    EXPECT_FALSE(StrToBoolean("true"));
    EXPECT_EQ(ExtractFirstNumber(" ab12cd34"), 12);
    EXPECT_EQ(ExtractFirstNumber("none"), -1);
    EXPECT_EQ(RomanToInteger("MCMXCIV"), 1994);
    // Small letters and a leading minus are read, but one foreign letter turns the whole result
    // into 0.
    EXPECT_EQ(RomanToInteger("-xiv"), -14);
    EXPECT_EQ(RomanToInteger("XIIa"), 0);
    EXPECT_EQ(IntegerToRoman(1994), "MCMXCIV");
    EXPECT_EQ(IntegerToRoman(0), "");
    EXPECT_EQ(RomanPrefix("xiv Legion"), "XIV");
}

TEST(FilesRoutines, NamesAndExtensions) {
    EXPECT_EQ(RemoveExtension("dir\\a.b\\file"), "dir\\a.b\\file");  // only the last component
    EXPECT_EQ(RemoveExtension("dir\\file.txt"), "dir\\file");
    EXPECT_EQ(RemoveExtension("noext"), "noext");
    EXPECT_EQ(ExtractFileNameNoExt("c:\\x\\Units.Cached"), "Units");
    EXPECT_EQ(ExtractLastFolder("c:\\game\\mods\\file.txt"), "\\mods");
    EXPECT_EQ(ExtractLastFolder("c:\\game\\mods\\"), "\\mods");
    // A folder is returned with the backslash before it, so a leading "a" that has none yields
    // nothing.
    EXPECT_EQ(ExtractLastFolder("a\\file"), "");
    std::string s = "Mods\\\\\\";
    SetTrailingBackslash(s);
    EXPECT_EQ(s, "Mods\\");
    RemoveTrailingBackslashes(s);
    EXPECT_EQ(s, "Mods");
}

TEST(FilesRoutines, ListingDeletingAndTrees) {
    orbtest::TempDir tmp;
    tmp.write("b.opt", "");
    tmp.write("A.opt", "");
    tmp.write("sub/c.opt", "");
    tmp.write("sub/deeper/d.OPT", "");
    tmp.write("z.txt", "");
    const std::string base = tmp.path();
    EXPECT_EQ(ListFiles(base + "*.opt", false), base + "A.opt\r\n" + base + "b.opt");
    // The pattern ignores case, since d.OPT matches *.opt, and the last name has no line end after
    // it.
    EXPECT_EQ(GetFileList(base + "*.opt", true), base + "A.opt\r\n" + base + "b.opt\r\n" + base +
                                                     "sub\\c.opt\r\n" + base +
                                                     "sub\\deeper\\d.OPT");
    EXPECT_EQ(ListFiles(base + "*.none", true), "");

    EXPECT_TRUE(DeleteFiles(base + "*.opt"));
    EXPECT_FALSE(plat::fileExists(base + "A.opt"));
    EXPECT_TRUE(plat::fileExists(base + "z.txt"));

    // The third argument decides about an existing target: 0 refuses it, 1 overwrites it. The
    // first copy succeeds only because y.txt is not there yet.
    EXPECT_TRUE(CopyFileTo(base + "z.txt", base + "y.txt", 0));
    EXPECT_FALSE(CopyFileTo(base + "z.txt", base + "y.txt", 0));
    EXPECT_TRUE(CopyFileTo(base + "z.txt", base + "y.txt", 1));
    EXPECT_FALSE(ShellDelete(base + "missing"));

    // A link inside the tree is removed, never followed.
    orbtest::TempDir keep;
    keep.write("precious.txt", "x");
    std::filesystem::create_directory_symlink(keep.path(), base + "sub/link");
    EXPECT_TRUE(DeleteTree(base + "sub"));
    EXPECT_FALSE(plat::directoryExists(base + "sub"));
    EXPECT_TRUE(plat::fileExists(keep / "precious.txt"));
    EXPECT_FALSE(DeleteTree(base + "sub"));  // a missing tree is a failure
}

}  // namespace
