// Pair lists and keyed string lists.
#include <gtest/gtest.h>

#include <random>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Joins the two parallel lists by index, so a single comparison checks keys, values and their
// order.
Pairs pairsOf(const TDoubleList& l) {
    Pairs out;
    for (int32_t i = 0; i < l.Count(); ++i) out.emplace_back(l.Keys.Items(i), l.Values.Items(i));
    return out;
}

std::vector<std::pair<int32_t, std::string>> pairsOf(const TMixedDoubleList& l) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (int32_t i = 0; i < l.Count(); ++i) out.emplace_back(l.Keys.Items(i), l.Values[i]);
    return out;
}

// ---------------------------------------------------------------------------
// TDoubleList

TEST(DoubleList, TextFormRoundTrips) {
    orbtest::LogCapture log;
    const Pairs cases[] = {
        {},
        {{4, 7}, {5, -1}},
        {{NoValue, INT32_MAX}, {0, NoValue}},
        {{9, 1}, {9, 2}},  // keys need not be unique
    };
    for (const auto& pairs : cases) {
        TDoubleList l;
        for (auto [k, v] : pairs) l.Add(k, v);
        std::string text = l.Serialize();
        TDoubleList back;
        // Strict reading has to accept everything Serialize writes, including the "NULL" of an
        // empty list.
        back.UnSerialize(text, true);
        EXPECT_EQ(pairsOf(back), pairs) << text;
        EXPECT_EQ(back.Serialize(), text);
    }
    TDoubleList l;
    l.Add(4, 7);
    l.Add(5, -1);
    // Each pair is written as key and value, both followed by "|".
    EXPECT_EQ(l.Serialize(), "4|7|5|-1|");
    EXPECT_EQ(TDoubleList().Serialize(), "NULL");
    EXPECT_TRUE(log.lines().empty());
}

TEST(DoubleList, ReadingEmptyMarkersAndBadText) {
    orbtest::LogCapture log;
    for (const char* empty : {"", "NULL", " 0 ", "-1", "  "}) {
        TDoubleList l;
        // The pair put in first must vanish: reading replaces the content, also when the text only
        // says that the list is empty.
        l.Add(1, 1);
        l.UnSerialize(empty, true);
        EXPECT_EQ(l.Count(), 0) << empty;
    }
    EXPECT_TRUE(log.lines().empty());

    TDoubleList l;
    // Three fields cannot form pairs. Strict reading then takes nothing, not even the complete
    // pair 4, 7, and logs one problem.
    l.UnSerialize("4|7|5|", true);
    EXPECT_EQ(l.Count(), 0);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find(
                  "TDoubleList.UnSerialize lists are not paired, Keys count 0 Values count 0"),
              std::string::npos);

    log.clear();
    // The field count is even here, so reading goes ahead. The pair x, 9 is dropped as a whole
    // because its key is no integer, while 4, 7 stays.
    l.UnSerialize("4|7|x|9|", true);
    EXPECT_EQ(pairsOf(l), (Pairs{{4, 7}}));
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("TDoubleList.UnSerialize Invalid string 4|7|x|9|"),
              std::string::npos);

    // Not strict: nothing is checked, missing values are the no-value marker.
    log.clear();
    l.UnSerialize("4|7|5|", false);
    EXPECT_EQ(pairsOf(l), (Pairs{{4, 7}, {5, NoValue}}));
    // Without strict reading a value that is no integer becomes NoValue and its key is kept.
    l.UnSerialize("4|x|", false);
    EXPECT_EQ(pairsOf(l), (Pairs{{4, NoValue}}));
    l.UnSerialize("7", false);  // a single field makes no pair
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(log.lines().empty());

    // A truncated line reads what is complete and never past the end.
    l.UnSerialize("1|2|3|4|5", true);
    // Five fields are an odd number, so strict reading rejects them all, although two pairs are
    // complete.
    EXPECT_EQ(l.Count(), 0);
    l.UnSerialize("1|2|3|4|5|6|||", true);  // runs merged: 8 fields, the last pair missing
    EXPECT_EQ(pairsOf(l), (Pairs{{1, 2}, {3, 4}, {5, 6}}));
}

TEST(DoubleList, LookupsAndSetValue) {
    orbtest::LogCapture log;
    TDoubleList l;
    l.Add(9, 2);
    // The key is stored twice on purpose: lookups answer with the first match, 2.
    l.Add(9, 5);
    EXPECT_EQ(l.GetValue(9), 2);
    EXPECT_EQ(l.GetValue(8), 0);
    int32_t v = 0;
    // A missing key gives false and puts the caller's default into `v`, whereas GetValue answers
    // 0.
    EXPECT_FALSE(l.TryGetValue(8, v, -3));
    EXPECT_EQ(v, -3);
    EXPECT_TRUE(l.TryGetValue(9, v, -3));
    EXPECT_EQ(v, 2);
    // Only the first pair with key 9 changes, from 2 to 12. The next call names a missing key and
    // adds no pair.
    l.AddToValue(9, 10);
    l.AddToValue(8, 10);
    EXPECT_EQ(pairsOf(l), (Pairs{{9, 12}, {9, 5}}));

    struct Case {
        int32_t key, value;
        // With `add` the value is added to the stored one, otherwise it replaces it. With `remove`
        // a result below 1 deletes the pair; without it a 0 can be stored.
        bool add, remove;
        Pairs expected;
    } cases[] = {
        {7, 0, false, true, {{9, 2}}},           // missing key, value below 1: not added
        {7, 0, false, false, {{9, 2}, {7, 0}}},  // plain set adds
        {9, -3, true, true, {}},                 // 2 - 3 below 1: removed
        {9, -1, true, true, {{9, 1}}},           // 1 stays
        {9, 4, true, false, {{9, 6}}},
        {9, 0, false, true, {}},
        {9, 8, false, true, {{9, 8}}},
    };
    for (const auto& c : cases) {
        TDoubleList s;
        // Every case starts from the single pair 9, 2.
        s.Add(9, 2);
        s.SetValue(c.key, c.value, c.add, c.remove);
        EXPECT_EQ(pairsOf(s), c.expected) << c.key << " " << c.value << c.add << c.remove;
    }

    // Indexes outside the list are ignored, so both pairs are still there.
    l.Delete(5);
    l.Delete(-1);
    EXPECT_EQ(l.Count(), 2);
    l.DeleteLast();
    EXPECT_EQ(pairsOf(l), (Pairs{{9, 12}}));
    l.DeleteLast();
    // The list is already empty at this point, and the call must do nothing.
    l.DeleteLast();
    EXPECT_EQ(l.Count(), 0);
}

TEST(DoubleList, CopySortAndSingleElements) {
    orbtest::LogCapture log;
    TDoubleList a;
    a.Add(3, 1);
    a.Add(1, 5);
    a.Add(2, 5);
    TDoubleList b;
    b.Add(8, 8);
    // With false the pairs are appended, 1 + 3 = 4; with true the old content is replaced.
    b.CopyFrom(a, false);
    EXPECT_EQ(b.Count(), 4);
    b.CopyFrom(a, true);
    EXPECT_EQ(pairsOf(b), pairsOf(a));

    // With both flags off the order is by key, smallest first.
    b.Sort(false, false);
    EXPECT_EQ(pairsOf(b), (Pairs{{1, 5}, {2, 5}, {3, 1}}));
    // With both flags on the order is by value, largest first. Keys 1 and 2 tie at 5 and come out
    // in the reverse of their order before the call.
    b.Sort(true, true);
    EXPECT_EQ(pairsOf(b), (Pairs{{2, 5}, {1, 5}, {3, 1}}));

    TDoubleList e;
    e.AddEltFromString("4|9|", true, "ctx");
    // Strict mode refuses the whole pair and ends its message with the caller's context text. The
    // next call is not strict, so the missing value becomes NoValue.
    e.AddEltFromString("5|x|", true, "ctx");
    e.AddEltFromString("6|", false, "ctx");
    EXPECT_EQ(pairsOf(e), (Pairs{{4, 9}, {6, NoValue}}));
    EXPECT_TRUE(log.contains("TDoubleList.AddEltFromString Invalid string 5|x| ctx"));
}

// ---------------------------------------------------------------------------
// TMixedDoubleList

TEST(MixedDoubleList, TextFormRoundTrips) {
    orbtest::LogCapture log;
    TMixedDoubleList l;
    // An empty list of this type writes an empty text, where TDoubleList writes "NULL".
    EXPECT_EQ(l.Serialize(false), "");
    l.Add(4, "abc");
    l.Add(9, "2");
    l.Add(5, "");  // an empty value reads back in place
    l.Add(-3, "x y");
    std::string text = l.Serialize(false);
    // The reader must not merge the "||" here: -3 would become the value of key 5, and all later
    // fields would shift by one.
    EXPECT_EQ(text, "4|abc|9|2|5||-3|x y|");
    TMixedDoubleList back;
    back.UnSerialize(text, true);
    EXPECT_EQ(pairsOf(back), pairsOf(l));
    EXPECT_EQ(back.Serialize(false), text);
    EXPECT_TRUE(log.lines().empty());

    for (const char* empty : {"", "NULL"}) {
        // `back` still holds the four pairs on the first pass, so this also shows that reading
        // replaces them.
        back.UnSerialize(empty, true);
        EXPECT_EQ(back.Count(), 0);
    }
}

TEST(MixedDoubleList, SeparatorsInsideValues) {
    orbtest::LogCapture log;
    TMixedDoubleList l;
    l.Add(1, "a&b");
    l.Add(2, "c|d");
    // "|" always becomes "/" in the text (it would split the value); the
    // flag also turns "&" into "/", in the text and in the list.
    EXPECT_EQ(l.Serialize(false), "1|a&b|2|c/d|");
    EXPECT_EQ(l.Values[0], "a&b");
    // Has to come after the checks without the flag, because this call rewrites the list itself:
    // Values[0] changes from a&b to a/b.
    EXPECT_EQ(l.Serialize(true), "1|a/b|2|c/d|");
    EXPECT_EQ(l.Values[0], "a/b");
    TMixedDoubleList back;
    back.UnSerialize(l.Serialize(false), true);
    EXPECT_EQ(back.Count(), 2);
    // A "|" in a value does not survive the text form; c|d comes back as c/d.
    EXPECT_EQ(back.Values[1], "c/d");
}

TEST(MixedDoubleList, BadTextAndIntegerValues) {
    orbtest::LogCapture log;
    TMixedDoubleList l;
    l.UnSerialize("4|abc|9|", true);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(log.contains(
        "TMixedDoubleList.UnSerialize lists are not paired, Keys count 0 Values count 0"));
    log.clear();
    // The key z is no integer, so its pair is dropped and 4, abc stays. The position in the
    // message counts fields from 1, which makes z number 3.
    l.UnSerialize("4|abc|z|q|", true);
    EXPECT_EQ(l.Count(), 1);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("TMixedDoubleList.UnSerialize Invalid data This value z "
                                     "should be a integer  but is not Index of this value 3 In "
                                     "string:  4|abc|z|q|"),
              std::string::npos);
    // Here the bad key becomes NoValue, so its value q is kept.
    l.UnSerialize("4|abc|z|q|9", false);  // odd, not strict: last value empty
    EXPECT_EQ(pairsOf(l),
              (std::vector<std::pair<int32_t, std::string>>{{4, "abc"}, {NoValue, "q"}, {9, ""}}));

    TMixedDoubleList n;
    n.Add(1, "12");
    n.Add(2, "x");
    // The argument is an index, not a key. Text that is no number and indexes outside the list
    // both give 0.
    EXPECT_EQ(n.GetIntValue(0), 12);
    EXPECT_EQ(n.GetIntValue(1), 0);
    EXPECT_EQ(n.GetIntValue(2), 0);
    EXPECT_EQ(n.GetIntValue(-1), 0);
    // This takes an index too: 12 + 5 is stored as the text 17. At index 1 the x counts as 0 and
    // becomes 5, and index 7 is ignored.
    n.AddToValue(0, 5);
    n.AddToValue(1, 5);
    n.AddToValue(7, 5);
    EXPECT_EQ(n.Values[0], "17");
    EXPECT_EQ(n.Values[1], "5");
    EXPECT_TRUE(n.ContainsKey(2));
    EXPECT_FALSE(n.ContainsKey(3));
    n.Add(3, "Abc");
    EXPECT_EQ(n.IndexOfValue("abc", false), 2);
    EXPECT_EQ(n.IndexOfValue("abc", true), -1);
    // The search that ignored case must not leave the list itself in that mode.
    EXPECT_TRUE(n.Values.CaseSensitive());
    // Index 9 is outside the list and is ignored, so only the next call removes an entry.
    n.Delete(9);
    n.Delete(0);
    EXPECT_EQ(n.Count(), 2);
}

// ---------------------------------------------------------------------------
// TORBStringList

TEST(ORBStringList, KeyedValues) {
    orbtest::LogCapture log;
    TORBStringList l;
    // An entry is its key followed by its values, each closed by "|". Value positions count from 0
    // after the key.
    l.Add("12|3|0|");
    l.Add("40|1|5|");
    l.Add("120|7|");
    EXPECT_EQ(l.GetIndexOfKey(12), 0);
    // Keys are compared whole: "1" must not match the start of "12" or "120".
    EXPECT_EQ(l.GetIndexOfKey("1"), -1);
    EXPECT_EQ(l.GetIntValue(12, 0, 99), 3);
    // The key exists but position 5 does not, so the answer is 0. The default 99 is used only for
    // an unknown key, as the next check shows. GetStrValue follows the same rule with an empty
    // string.
    EXPECT_EQ(l.GetIntValue(12, 5, 99), 0);
    EXPECT_EQ(l.GetIntValue(13, 0, 99), 99);
    EXPECT_EQ(l.GetStrValue("40", 1, "d"), "5");
    EXPECT_EQ(l.GetStrValue("40", 2, "d"), "");
    EXPECT_EQ(l.GetStrValue("41", 0, "d"), "d");
    // GetStrValues leaves out the closing "|", while GetValuesByIndex below keeps it.
    EXPECT_EQ(l.GetStrValues("12"), "3|0");
    EXPECT_EQ(l.GetStrValues("13"), "");
    EXPECT_EQ(l.GetValuesByIndex(0), "3|0|");
    EXPECT_EQ(l.GetValuesByIndex(3), "");
    EXPECT_EQ(l.GetKeyFromIndex(2), "120");
    EXPECT_EQ(l.GetKeyFromIndex(3), "");
    EXPECT_EQ(l.GetKeyFromIndex(-1), "");
    l.Add("plain");
    // An entry without any separator is returned whole.
    EXPECT_EQ(l.GetValuesByIndex(3), "plain");
    EXPECT_EQ(l.Serialize(), "12|3|0|&40|1|5|&120|7|&plain&");
}

TEST(ORBStringList, AddIntValuesMovesAndDrops) {
    orbtest::LogCapture log;
    TORBStringList l;
    l.Add("12|3|0|");
    l.Add("40|1|5|");
    // The sum 3 + 2 = 5 replaces the entry. It gets as many values as were passed, so the old
    // second value is gone, and it moves to the end of the list.
    l.AddIntValues(12, {2}, false);
    EXPECT_EQ(l.Serialize(), "40|1|5|&12|5|&");
    // The first value falls to 5 - 5 = 0. With the flag set the entry is dropped, although the
    // second number passed is positive.
    l.AddIntValues(12, {-5, 4}, true);
    EXPECT_EQ(l.Serialize(), "40|1|5|&");
    l.AddIntValues(7, {-1, 2}, true);  // a new key is always added
    EXPECT_EQ(l.Serialize(), "40|1|5|&7|-1|2|&");

    TORBStringList r;
    r.Add("12|3|0|");
    r.AddIntValues(12, {-3}, true);
    EXPECT_EQ(r.Count(), 0);

    TORBStringList v;
    // The items are joined into one entry, each with two spaces in front.
    v.AddVariants({"Host:", 12});
    EXPECT_EQ(v[0], "  Host:  12");
}

TEST(ORBStringList, TextFormRoundTrips) {
    orbtest::LogCapture log;
    TORBStringList l;
    // A lone separator means an empty list, not one empty entry.
    l.Unserialize("&");
    EXPECT_EQ(l.Count(), 0);
    l.Unserialize("12|3|0|&40|1|5|&");
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Serialize(), "12|3|0|&40|1|5|&");

    // An empty entry keeps its place; an "&" inside an entry is written as "/".
    TORBStringList e;
    e.Add("a|");
    e.Add("");
    e.Add("b&c|");
    std::string text = e.Serialize();
    EXPECT_EQ(text, "a|&&b/c|&");
    TORBStringList back;
    back.Unserialize(text);
    // Stops the test on a wrong count, since the next check indexes entry 1.
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back[1], "");
    EXPECT_EQ(back.Serialize(), text);
}

TEST(Str3IntListAndStringLists, StayAligned) {
    TStr3IntList l;
    l.Add("a", 1, 2, 3);
    l.Add("b", 4, 5, 6);
    EXPECT_EQ(l.Count(), 2);
    // One Add puts one element into each list, so the same index belongs together in all of them.
    EXPECT_EQ(l.Ints3.Items(1), 6);
    TStringLists s;
    s.Add("1", "2", "3", "4");
    EXPECT_EQ(s.List4[0], "4");
    s.ClearAll();
    EXPECT_EQ(s.List1.Count() + s.List2.Count() + s.List3.Count() + s.List4.Count(), 0);
}

}  // namespace

namespace {

// Random texts made of the separators, digits, signs and letters: every
// reader must stay within the text, keep its lists paired, and what it read
// must write and read back to the same bytes.
TEST(TextForms, ReadersSurviveRandomText) {
    orbtest::LogCapture log;
    // The fixed seed makes every run use the same texts, so a failure can be repeated.
    std::mt19937 rng(99);
    // Separators appear several times to make them frequent. The character after "\xA7" must not
    // be a hex digit, or it would become part of the escape.
    const std::string alphabet = "0123456789||||&&\xA7- x$+9";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 39, so the empty text occurs too.
        const size_t len = rng() % 40;
        for (size_t i = 0; i < len; ++i) text += alphabet[rng() % alphabet.size()];

        TIntList il;
        il.FromText(text);
        // Only text the class wrote itself has to be stable, so the comparison is between the
        // first output and its second reading, not with the random input.
        TIntList il2;
        il2.FromText(il.ToText());
        ASSERT_EQ(il2.ToText(), il.ToText()) << text;
        il.ReadFrmStr(text, true);

        for (bool strict : {true, false}) {
            TDoubleList d;
            d.UnSerialize(text, strict);
            ASSERT_EQ(d.Keys.Count(), d.Values.Count());
            TDoubleList d2;
            // Read strictly even if the first reading was not: whatever Serialize writes must be
            // well formed.
            d2.UnSerialize(d.Serialize(), true);
            ASSERT_EQ(d2.Serialize(), d.Serialize()) << text;
            // Works on a list that may already hold pairs. Key and value must be added together or
            // not at all.
            d.AddEltFromString(text, strict, "");
            ASSERT_EQ(d.Keys.Count(), d.Values.Count());

            TMixedDoubleList m;
            m.UnSerialize(text, strict);
            ASSERT_EQ(m.Keys.Count(), m.Values.Count());
            TMixedDoubleList m2;
            m2.UnSerialize(m.Serialize(false), true);
            ASSERT_EQ(m2.Serialize(false), m.Serialize(false)) << text;
        }

        TORBStringList o;
        o.Unserialize(text);
        // Runs from -1 to Count, one step past either end, so both getters also meet invalid
        // indexes.
        for (int32_t i = -1; i <= o.Count(); ++i) {
            o.GetKeyFromIndex(i);
            o.GetValuesByIndex(i);
        }
        TORBStringList o2;
        o2.Unserialize(o.Serialize());
        ASSERT_EQ(o2.Serialize(), o.Serialize()) << text;

        TIntSymMatrix sm;
        sm.Unserialize(text);
        ASSERT_TRUE(sm.ShapeIsValid()) << text;
        TIntListSymMatrix lm;
        lm.Unserialize(text);
        ASSERT_TRUE(lm.ShapeIsValid()) << text;
        TIntListSymMatrix lm2;
        lm2.Unserialize(lm.Serialize());
        ASSERT_EQ(lm2.Serialize(), lm.Serialize()) << text;
    }
}

}  // namespace
