// Identified objects, UID counters, the search by UID and the integer lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Tests declare one before anything else, so that the capture is in place for the log checks that
// follow. The UID tests also count on finding the counters at their starting values, 1000001 for
// game UIDs.
struct Fresh {
    orbtest::LogCapture log;
};

std::vector<int32_t> values(const TIntList& l) {
    return l.Values();
}

// ---------------------------------------------------------------------------
// UID counters

TEST(GameUIDs, HandsOutRegistersAndPassesThrough) {
    Fresh f;
    // -1 stands for no UID and passes through untouched, even with the check on, where other low
    // values are refused.
    EXPECT_EQ(MakeGameUID(-1, false), -1);
    EXPECT_EQ(MakeGameUID(-1, true), -1);
    EXPECT_EQ(UIDCounters().cuUID, 1000001);
    // -2 asks for a new UID: the current counter value is handed out and the counter moves one on.
    EXPECT_EQ(MakeGameUID(-2, false), 1000001);
    EXPECT_EQ(UIDCounters().cuUID, 1000002);
    EXPECT_EQ(MakeGameUID(2000000, false), 2000000);
    // Registering a stored UID moves the counter to one past it, so a later request cannot hand
    // out the same number.
    EXPECT_EQ(UIDCounters().cuUID, 2000001);
    // Values below the counter come back as they are and leave it alone, as long as the check is
    // off.
    EXPECT_EQ(MakeGameUID(5, false), 5);
    EXPECT_EQ(MakeGameUID(-7, false), -7);
    EXPECT_EQ(UIDCounters().cuUID, 2000001);
    EXPECT_TRUE(f.log.problems().empty());

    // A stored UID below the counter with the check: critical, fresh UID.
    EXPECT_EQ(MakeGameUID(5, true), 2000001);
    ASSERT_EQ(f.log.problems().size(), 1u);
    EXPECT_NE(f.log.problems()[0].find("[Critical ]  UGlobProc Make Game UID, the UID is lower "
                                       "than the current usable UID: 5 cuUID 2000001"),
              std::string::npos);
    EXPECT_EQ(UIDCounters().cuUID, 2000002);

    ResetGameUIDs();
    // After the reset the same numbers are handed out again, so UIDs given out before it are no
    // longer unique against later ones.
    EXPECT_EQ(MakeGameUID(-2, false), 1000001);
}

TEST(GameUIDs, FrozenNeitherRegistersNorHandsOut) {
    Fresh f;
    UIDCounters().FreezeUIDs = true;
    // While frozen, the request value itself comes back, so a caller can end up holding -2 as a
    // UID.
    EXPECT_EQ(MakeGameUID(-2, false), -2);
    EXPECT_EQ(MakeGameUID(3000000, false), 3000000);
    EXPECT_EQ(UIDCounters().cuUID, 1000001);
    UIDCounters().FreezeUIDs = false;
    // 3000000 was not registered during the freeze, so counting resumes at the old value instead
    // of 3000001.
    EXPECT_EQ(MakeGameUID(-2, false), 1000001);
}

TEST(GameUIDs, NeverOverflowsTheCounter) {
    Fresh f;
    // The largest value cannot be registered without wrapping the counter.
    EXPECT_EQ(MakeGameUID(INT32_MAX, false), INT32_MAX);
    EXPECT_EQ(UIDCounters().cuUID, 1000001);
    EXPECT_TRUE(
        f.log.contains("Make Game UID, the stored UID is too high to register: 2147483647"));

    // One below registers; then the counter sits at the maximum and hands
    // out nothing more.
    EXPECT_EQ(MakeGameUID(INT32_MAX - 1, false), INT32_MAX - 1);
    EXPECT_EQ(UIDCounters().cuUID, INT32_MAX);
    f.log.clear();
    // With the counter at the maximum, handing it out would need a step past the 32-bit range. The
    // call gives -1 instead, and repeated calls neither move the counter nor reuse a number.
    EXPECT_EQ(MakeGameUID(-2, false), -1);
    EXPECT_EQ(MakeGameUID(-2, false), -1);
    EXPECT_EQ(UIDCounters().cuUID, INT32_MAX);
    EXPECT_EQ(f.log.problems().size(), 2u);
    EXPECT_TRUE(f.log.contains("Make Game UID, no game UID left:"));
}

TEST(GameUIDs, WarnsBeforeTheEnd) {
    Fresh f;
    // The start is picked to sit on the edge of the warning: handing out 2147482645 is silent, and
    // the next one, 2147482646, warns. The UID is still valid when the warning appears.
    UIDCounters().cuUID = 2147482645;
    MakeGameUID(-2, false);
    EXPECT_FALSE(f.log.contains("stall"));
    EXPECT_EQ(MakeGameUID(-2, false), 2147482646);
    EXPECT_TRUE(f.log.contains("[Warning  ]  UGlobProc Make Game UID will stall within minutes!"));
}

TEST(SystemUIDs, CountFromTheirOwnStart) {
    Fresh f;
    EXPECT_EQ(MakeSystemUID(-2), 500001);
    EXPECT_EQ(MakeSystemUID(-2), 500002);
    // Stored values pass through without being registered: the counter is at 500003 because of the
    // two requests alone.
    EXPECT_EQ(MakeSystemUID(7), 7);
    EXPECT_EQ(UIDCounters().cuSysUID, 500003);
    EXPECT_EQ(UIDCounters().cuUID, 1000001);

    UIDCounters().cuSysUID = 998999;
    // The warning does not stop the count, and the next request still gets 999000. Refusal with -1
    // comes at the 32-bit maximum.
    EXPECT_EQ(MakeSystemUID(-2), 998999);
    EXPECT_TRUE(f.log.contains("Make System UID is coming within higher limit!"));
    EXPECT_EQ(MakeSystemUID(-2), 999000);

    UIDCounters().cuSysUID = INT32_MAX;
    EXPECT_EQ(MakeSystemUID(-2), -1);
    EXPECT_EQ(UIDCounters().cuSysUID, INT32_MAX);
}

// ---------------------------------------------------------------------------
// Owning list and the search by UID

struct Counted : TUIDObject {
    // The counter is borrowed, not owned, so it must outlive the object: the destructor writes to
    // it.
    explicit Counted(int32_t uid, int* freed) : freed_(freed) { UID = uid; }
    ~Counted() override { ++*freed_; }
    int* freed_;
};

TEST(UIDObjectList, FreesItsItems) {
    Fresh f;
    int freed = 0;
    {
        TUIDObjectList list;
        for (int i = 0; i < 5; ++i) list.AddNew<Counted>(i, &freed);
        list.Delete(1);
        EXPECT_EQ(freed, 1);
        // Extract passes ownership to the caller, so nothing is freed yet. Items 2, 3 and 4
        // remain, which is why position 0 now holds UID 2.
        auto taken = list.Extract(0);
        EXPECT_EQ(freed, 1);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Items(0)->UID, 2);
        EXPECT_THROW(list.Items(3), std::out_of_range);
        EXPECT_THROW(list.Items(-1), std::out_of_range);
        EXPECT_THROW(list.Delete(3), std::out_of_range);
        list.Clear();
        // One was deleted earlier and the clear frees the three that were left.
        EXPECT_EQ(freed, 4);
        // Added after the clear and left in place, so that the list's own destructor has something
        // to free at the end of the block.
        list.AddNew<Counted>(9, &freed);
    }
    EXPECT_EQ(freed, 6);  // the list's last item and the extracted one
}

TEST(UIDObjectList, IsRedundantLogsTheFirstDuplicate) {
    Fresh f;
    int freed = 0;  // outlives the list, whose items count into it
    TUIDObjectList list;
    EXPECT_FALSE(list.IsRedundant(3, ""));
    EXPECT_TRUE(f.log.lines().empty());
    list.AddNew<Counted>(3, &freed);
    list.AddNew<Counted>(3, &freed);
    EXPECT_FALSE(list.IsRedundant(4, "Region Decision"));
    // Two items carry UID 3, but the search ends at the first match, so a single line is logged.
    EXPECT_TRUE(list.IsRedundant(3, "Region Decision"));
    ASSERT_EQ(f.log.lines().size(), 1u);
    EXPECT_NE(f.log.lines()[0].find("(Reporting)  TUIDObjectList.IsRedundant on UID"),
              std::string::npos);
    EXPECT_NE(f.log.lines()[0].find(" 3 Region Decision"), std::string::npos);

    // With "FullDebug" the same line is an error.
    Settings().FullDebug = true;
    f.log.clear();
    EXPECT_TRUE(list.IsRedundant(3, ""));
    ASSERT_EQ(f.log.problems().size(), 1u);
    EXPECT_NE(f.log.problems()[0].find("[Error    ]"), std::string::npos);
}

TEST(FastFind, BinarySearchOnSortedLists) {
    Fresh f;
    TUIDObjectList list;
    EXPECT_EQ(FastFind(list, 1), -1);
    // The list has to be in ascending UID order, because the halving search drops one side at each
    // step. The probes cover both ends, a gap, and values beyond either end.
    for (int32_t uid : {1, 3, 5}) list.AddNew<TUIDObject>()->UID = uid;
    EXPECT_EQ(FastFind(list, 5), 2);
    EXPECT_EQ(FastFind(list, 1), 0);
    EXPECT_EQ(FastFind(list, 4), -1);
    EXPECT_EQ(FastFind(list, 0), -1);
    EXPECT_EQ(FastFind(list, 6), -1);

    // Against a linear search on a large sorted list with gaps and extremes.
    std::mt19937 rng(7);
    std::vector<int32_t> uids{INT32_MIN, -1, INT32_MAX};
    // Drawn values are even and at most 39998, so the odd probes 1 and 39999 are certain to fall
    // in gaps. INT32_MIN and INT32_MAX are in the list to expose a comparison done by subtraction,
    // which would overflow.
    for (int i = 0; i < 5000; ++i) uids.push_back(static_cast<int32_t>(rng() % 20000) * 2);
    std::sort(uids.begin(), uids.end());
    // Repeats must go: with equal UIDs the position found could differ from the first one that
    // lower_bound reports.
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    std::vector<std::unique_ptr<TUIDObject>> objects;
    // These pointers own nothing and are valid while objects lives. Both forms are searched, as
    // FastFind takes owning and plain pointers alike.
    std::vector<TUIDObject*> links;
    for (int32_t uid : uids) {
        objects.push_back(std::make_unique<TUIDObject>());
        objects.back()->UID = uid;
        links.push_back(objects.back().get());
    }
    for (int32_t probe : {INT32_MIN, -1, 0, 1, 2, 39998, 39999, 40000, INT32_MAX}) {
        auto it = std::lower_bound(uids.begin(), uids.end(), probe);
        int32_t expected = it != uids.end() && *it == probe ? int32_t(it - uids.begin()) : -1;
        EXPECT_EQ(FastFind(links, probe), expected) << probe;
        EXPECT_EQ(FastFind(objects, probe), expected) << probe;
    }
    EXPECT_TRUE(f.log.lines().empty());
}

// ---------------------------------------------------------------------------
// TIntList

TEST(IntList, TextFormsRoundTrip) {
    Fresh f;
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{3, -1, 12}, "3|-1|12|"},
        {{0}, "0|"},
        {{NoValue, INT32_MAX, -1}, "-2147483648|2147483647|-1|"},
    };
    for (const auto& c : cases) {
        TIntList l;
        for (int32_t v : c.values) l.Add(v);
        EXPECT_EQ(l.ToText(), c.text);
        TIntList back;
        // The text ends with a separator, and that final bar must not be read as one more, empty
        // value.
        back.FromText(l.ToText());
        EXPECT_EQ(values(back), c.values) << c.text;
        EXPECT_EQ(back.ToText(), c.text);
        back.ReadFrmStr(l.ToText(), true);
        EXPECT_EQ(values(back), c.values) << c.text;
    }
    TIntList l;
    for (int32_t v : {3, -1, 12}) l.Add(v);
    EXPECT_EQ(l.ToTextSep(';'), "3;-1;12;");
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(IntList, FromTextNeverFails) {
    Fresh f;
    struct Case {
        const char* text;
        std::vector<int32_t> expected;
    } cases[] = {
        {"", {}},
        {"5", {5}},
        {"3|-1|12", {3, -1, 12}},
        {"7|x|", {7, 0}},
        {"1||2|", {1, 2, 0}},  // three separators; the second field is 2, the third missing
        {"|||", {0, 0, 0}},
        {" 4 |$10|+3|", {4, 16, 3}},  // the field routines' lenient conversion
        {"99999999999|1|", {0, 1}},
    };
    for (const auto& c : cases) {
        TIntList l;
        // A value is put in first, so each case also shows that the old contents are dropped, the
        // empty text included.
        l.Add(42);
        l.FromText(c.text);
        // Text that cannot be converted keeps its place as 0, so later values do not shift: "7|x|"
        // gives two items. "$10" is read as hexadecimal 16, and a number beyond 32 bits becomes 0.
        EXPECT_EQ(values(l), c.expected) << c.text;
    }
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(IntList, ReadFrmStrStopsAtABadNumber) {
    Fresh f;
    TIntList l;
    l.ReadFrmStr("1|2|abc|4", true);
    // Plain letters count as 0 and reading goes on. A misplaced sign, as in "2-3" below, ends it
    // instead: 1 is kept, and neither 0 nor 4 is added.
    EXPECT_EQ(values(l), (std::vector<int32_t>{1, 2, 0, 4}));
    EXPECT_TRUE(f.log.lines().empty());

    l.ReadFrmStr("1|2-3|4", true);
    EXPECT_EQ(values(l), (std::vector<int32_t>{1}));
    ASSERT_EQ(f.log.lines().size(), 1u);
    EXPECT_NE(f.log.lines()[0].find("TIntList.ReadFrmStr"), std::string::npos);
    EXPECT_NE(f.log.lines()[0].find("Unable to convert 1|2-3|4 in a numeric"), std::string::npos);
    EXPECT_NE(f.log.lines()[0].find("[Warning  ]"), std::string::npos);

    // Without clearing, values are added; a number beyond 32 bits stops too.
    f.log.clear();
    l.ReadFrmStr("5|4294967296|6", false);
    // The 1 was left from the read before and 5 was added ahead of the stop. 4294967296 is 2 to
    // the power of 32, one more than even an unsigned 32-bit value can hold.
    EXPECT_EQ(values(l), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(f.log.lines().size(), 1u);

    // Runs of separators count as one; empty text adds nothing.
    l.ReadFrmStr("||7|||8|", true);
    EXPECT_EQ(values(l), (std::vector<int32_t>{7, 8}));
    l.ReadFrmStr("", false);
    EXPECT_EQ(l.Count(), 2);
}

TEST(IntList, StrictItemsAndIndexErrors) {
    Fresh f;
    TIntList l;
    l.Add(4);
    EXPECT_EQ(l.Items(0), 4);
    EXPECT_EQ(l.Strings(0), "4");
    EXPECT_THROW(l.Items(1), std::out_of_range);
    EXPECT_THROW(l.Items(-1), std::out_of_range);
    EXPECT_THROW(l.Put(1, 0), std::out_of_range);
    EXPECT_THROW(l.Delete(5), std::out_of_range);
    // The list holds one value, so position 3 is past the end and is refused rather than filled up
    // to.
    EXPECT_THROW(l.Insert(3, 0), std::out_of_range);
    l.Insert(0, 9);
    EXPECT_EQ(values(l), (std::vector<int32_t>{9, 4}));
    l.SetSorted(true);
    // In sorted mode the value decides the position, so writing at a chosen index is refused;
    // otherwise the order that the search relies on could break.
    EXPECT_THROW(l.Insert(0, 1), std::runtime_error);
    EXPECT_THROW(l.Put(0, 1), std::runtime_error);
}

TEST(IntList, SortedModeKeepsTheOrderOfDecimalTexts) {
    Fresh f;
    TIntList l;
    l.SetSorted(true);
    for (int32_t v : {9, 10, 100, 1, -1, 0, -5, -10, INT32_MAX, NoValue, 2, 19}) l.Add(v);
    // The order is that of the texts, not the numbers: "-" comes before the digits, "10" and "100"
    // before "19", and "19" before "2". Code that walks a sorted list must not expect ascending
    // numbers.
    EXPECT_EQ(values(l), (std::vector<int32_t>{-1, -10, -2147483648, -5, 0, 1, 10, 100, 19, 2,
                                               2147483647, 9}));
    // Duplicates ignored: the existing index comes back and nothing is added.
    EXPECT_EQ(l.Add(10), 6);
    EXPECT_EQ(l.Count(), 12);
    EXPECT_EQ(l.IndexOf(9), 11);
    EXPECT_EQ(l.IndexOf(3), -1);
    EXPECT_EQ(l.IndexOf(std::string("19")), 8);
    // Lookup by text needs the exact decimal form, so a leading zero is no match for 19.
    EXPECT_EQ(l.IndexOf(std::string("019")), -1);
    EXPECT_EQ(l.IndexOf(std::string("abc")), -1);
    EXPECT_TRUE(l.Remove(100));
    EXPECT_FALSE(l.Remove(100));

    l.SetDuplicates(plat::Duplicates::Accept);
    l.Add(9);
    EXPECT_EQ(l.Count(), 12);
    // Removing 100 left eleven values and the second 9 makes twelve. They sit at 10 and 11, and
    // the search gives the first of them.
    EXPECT_EQ(l.IndexOf(9), 10);
    l.SetDuplicates(plat::Duplicates::Error);
    EXPECT_THROW(l.Add(1), std::runtime_error);

    // Switching sorted mode on sorts what is there.
    TIntList u;
    for (int32_t v : {9, 10, 9}) u.Add(v);
    u.SetSorted(true);
    // The duplicate setting applies to values being added; the two 9s already present both survive
    // the sort.
    EXPECT_EQ(values(u), (std::vector<int32_t>{10, 9, 9}));
}

TEST(IntList, SortedOrderMatchesTheStringList) {
    // Oracle: the platform string list in sorted mode over the same texts.
    Fresh f;
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> small(-2000, 2000);
    TIntList l;
    l.SetSorted(true);
    plat::TStringList oracle;
    oracle.SetSorted(true);
    for (int i = 0; i < 3000; ++i) {
        // A third of the values span the full range and the rest fall within 4001 numbers, so that
        // repeats are sure to occur and the duplicate path is used.
        int32_t v = i % 3 == 0 ? any(rng) : small(rng);
        int32_t a = l.Add(v);
        int32_t b = oracle.Add(std::to_string(v));
        // A negative index from the oracle has no counterpart here, as adding a value already held
        // gives its existing position. The other indices must agree exactly.
        if (b >= 0) {
            EXPECT_EQ(a, b);
        }
    }
    ASSERT_EQ(l.Count(), oracle.Count());
    for (int32_t i = 0; i < l.Count(); ++i) ASSERT_EQ(l.Strings(i), oracle[i]);
    for (int i = 0; i < 500; ++i) {
        int32_t v = small(rng);
        EXPECT_EQ(l.IndexOf(v), oracle.IndexOf(std::to_string(v))) << v;
        if (i % 2 == 0) {
            // The oracle is asked before its own entry is deleted, so it still tells whether the
            // value was there. Both lists then lose it in the same round and stay comparable.
            EXPECT_EQ(l.Remove(v), oracle.IndexOf(std::to_string(v)) >= 0);
            if (oracle.IndexOf(std::to_string(v)) >= 0)
                oracle.Delete(oracle.IndexOf(std::to_string(v)));
        }
    }
    ASSERT_EQ(l.Count(), oracle.Count());
    // Holds because repeats were ignored on adding: with equal values the search could report a
    // position other than i.
    for (int32_t i = 0; i < l.Count(); ++i) ASSERT_EQ(l.IndexOf(l.Items(i)), i);

    // Digit-count boundaries on both sides of zero.
    std::vector<int32_t> edges{0, NoValue, INT32_MAX, NoValue + 1, INT32_MAX - 1};
    // The last step takes p to 10000000000 before the loop ends, which is why it is 64 bits wide.
    // The values that are stored, up to 1000000001, fit in 32.
    for (int64_t p = 1; p <= 1000000000; p *= 10)
        for (int64_t d : {-1, 0, 1}) {
            // Neighbours such as 9, 10 and 11 differ in digit count, which is where comparing
            // numbers as texts without writing them out goes wrong most easily.
            edges.push_back(static_cast<int32_t>(p + d));
            edges.push_back(static_cast<int32_t>(-(p + d)));
        }
    for (int32_t a : edges)
        for (int32_t b : edges) {
            int expected = plat::compareText(std::to_string(a), std::to_string(b));
            int got = TIntList::CompareAsText(a, b);
            // compareText is reduced to its sign, since CompareAsText gives -1, 0 or 1.
            EXPECT_EQ((expected > 0) - (expected < 0), got) << a << " " << b;
        }
}

TEST(IntList, ContainsAndRemove) {
    Fresh f;
    TIntList l;
    for (int32_t v : {1, 5, 9, 5}) l.Add(v);
    EXPECT_TRUE(l.Contains(9));
    EXPECT_FALSE(l.Contains(4));
    // The sorted scan stops at the first greater value.
    EXPECT_TRUE(l.Contains(5, true));
    EXPECT_FALSE(l.Contains(4, true));
    TIntList unsortedNumbers;
    for (int32_t v : {7, 3}) unsortedNumbers.Add(v);
    // The scan meets 7 first, which is greater than 3, and gives up. The flag is a promise by the
    // caller that the values ascend; without that, a value that is present can be missed.
    EXPECT_FALSE(unsortedNumbers.Contains(3, true));
    EXPECT_TRUE(l.Remove(5));
    // One match goes per call, the first one; the 5 at the end stays.
    EXPECT_EQ(values(l), (std::vector<int32_t>{1, 9, 5}));
    EXPECT_FALSE(l.Remove(4));
}

TEST(IntList, SortsAndScaling) {
    Fresh f;
    TIntList l;
    for (int32_t v : {5, -2, 10, 5}) l.Add(v);
    l.SortValues(false);
    EXPECT_EQ(values(l), (std::vector<int32_t>{-2, 5, 5, 10}));
    l.SortValues(true);
    EXPECT_EQ(values(l), (std::vector<int32_t>{10, 5, 5, -2}));

    TIntList keys, other;
    for (int32_t v : {3, 1, 3, 2}) keys.Add(v);
    for (int32_t v : {7, 8, 6, 8}) other.Add(v);
    keys.SortWith(other, false, false);
    EXPECT_EQ(values(keys), (std::vector<int32_t>{1, 2, 3, 3}));
    // The pairs (3,7), (1,8), (3,6), (2,8) move together. Both pairs with key 3 are then ordered
    // by the other value, 6 before 7, so the result does not depend on the starting order.
    EXPECT_EQ(values(other), (std::vector<int32_t>{8, 8, 6, 7}));
    keys.SortWith(other, true, true);  // by the other list, descending, ties descending
    EXPECT_EQ(values(other), (std::vector<int32_t>{8, 8, 7, 6}));
    // The two 8s are tied and fall back on the keys in the same descending direction, 2 before 1.
    EXPECT_EQ(values(keys), (std::vector<int32_t>{2, 1, 3, 3}));
    other.Add(1);
    keys.SortWith(other, false, false);  // different counts: nothing happens
    EXPECT_EQ(values(keys), (std::vector<int32_t>{2, 1, 3, 3}));

    TIntList s;
    for (int32_t v : {5, 10, 0}) s.Add(v);
    s.ScaleToMax(100);
    // The largest value, 10, becomes 100 and the others keep their proportion: 5 * 100 / 10 = 50.
    EXPECT_EQ(values(s), (std::vector<int32_t>{50, 100, 0}));
    TIntList z;
    for (int32_t v : {0, 0}) z.Add(v);
    // The largest value is 0 and cannot serve as a divisor, so the list stays as it is.
    z.ScaleToMax(100);
    EXPECT_EQ(values(z), (std::vector<int32_t>{0, 0}));
    TIntList big;
    for (int32_t v : {2000000000, 1000000000}) big.Add(v);
    big.ScaleToMax(1000);  // the product needs 64 bits
    EXPECT_EQ(values(big), (std::vector<int32_t>{1000, 500}));
}

TEST(IntList, AssignIntListIsVirtual) {
    Fresh f;
    struct Tagged : TIntList {
        int calls = 0;
        // Counts the call and hands the work to the base method, so the copied values can be
        // checked as well.
        void AssignIntList(const TIntList& source) override {
            ++calls;
            TIntList::AssignIntList(source);
        }
    } target;
    TIntList source;
    for (int32_t v : {4, 2}) source.Add(v);
    target.Add(9);
    TIntList& asBase = target;
    // The call goes through a base reference; if the method were not virtual, calls would stay at
    // 0 although the values were still copied.
    asBase.AssignIntList(source);
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(values(target), (std::vector<int32_t>{4, 2}));
}

// Every write is made after a question, so that a kept answer would show:
// values close together (a bit each), negative ones, then a span too wide
// for bits (the sorted copy).
TEST(IndexedIntList, AnswersAsThePlainScanAfterEveryWrite) {
    TIndexedIntList list;
    // Compares the indexed answers with a plain scan of the same list. Probes lie inside, at the
    // edges of and far outside the held values, with 63, 64 and 65 around a 64-bit word boundary.
    // The second loop asks for what the list really holds.
    const auto same = [&](const char* after) {
        for (int32_t v :
             {INT32_MIN, -70000, -6, -5, -1, 0, 1, 3, 7, 63, 64, 65, 900, 2000, 70000, INT32_MAX})
            EXPECT_EQ(list.Contains(v), list.List().Contains(v)) << after << ", value " << v;
        for (int32_t v : list) EXPECT_TRUE(list.Contains(v)) << after << ", value " << v;
    };
    same("empty");
    list.Add(3);
    list.Add(64);
    list.Add(-5);
    same("adds");
    list.Add(900);
    same("an add after a question");
    list.Add(INT32_MIN);
    // The span is now 4294967295, too large for a signed 32-bit difference.
    list.Add(INT32_MAX);
    same("the widest span");
    TIntList other;
    for (int32_t v : {7, 65, 2000}) other.Add(v);
    list.AssignIntList(other);
    same("an assignment");
    // 3 was held before the assignment, so a stale index would still say yes.
    EXPECT_FALSE(list.Contains(3));
    EXPECT_TRUE(list.Contains(65));
    list.Clear();
    same("a clear");
    EXPECT_FALSE(list.Contains(7));
}

TEST(IntListArray, CheckedPositions) {
    Fresh f;
    TIntListArray a(2);
    a.AddAt(0, 5);
    a.AddAt(1, 6);
    // Two lists exist, at 0 and 1. Adding at 2 or -1 does nothing, and neither grows the array nor
    // throws.
    a.AddAt(2, 7);
    a.AddAt(-1, 7);
    EXPECT_EQ(a.ValueAt(0, 0), 5);
    EXPECT_EQ(a.ValueAt(1, 0), 6);
    // NoValue answers for a bad list position and a bad item position alike, so the result does
    // not tell which was wrong, nor whether NoValue itself was stored.
    EXPECT_EQ(a.ValueAt(2, 0), NoValue);
    EXPECT_EQ(a.ValueAt(0, 1), NoValue);
    EXPECT_EQ(a.ValueAt(-1, 0), NoValue);
    EXPECT_EQ(a.ValueAt(0, -1), NoValue);
    a.ClearAll();
    EXPECT_EQ(a.ValueAt(0, 0), NoValue);
}

TEST(IntegerList, UniqueAddTextAndReading) {
    Fresh f;
    TIntegerList l;
    EXPECT_EQ(l.Add(4), 0);
    EXPECT_EQ(l.Add(4), 1);
    // Switching this on affects later additions; the two 4s already held stay.
    l.Unique = true;
    // A refused value gives Count, not the position of the existing one as the sorted TIntList
    // does. Since a successful add at the end gives the same number, as 7 does below, a caller has
    // to compare Count to tell them apart.
    EXPECT_EQ(l.Add(4), 2);  // Count, nothing added
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Add(7), 2);
    EXPECT_EQ(l.ToTextSep('|'), "4|4|7|");
    EXPECT_EQ(l.Last(), 7);
    EXPECT_EQ(l.IndexOf(7), 2);
    EXPECT_THROW(l.Get(3), std::out_of_range);

    TIntegerList other;
    EXPECT_EQ(other.AddList(TIntegerList{}), 0);
    // Three values went in and the result is 2, the position of the last one. An empty source
    // gives 0.
    EXPECT_EQ(other.AddList(l), 2);
    EXPECT_EQ(other.Assign(l), 2);
    // Three and not six, as Assign replaces what AddList had put there.
    EXPECT_EQ(other.Count(), 3);
    TIntegerList empty;
    EXPECT_THROW(empty.Last(), std::out_of_range);

    other.Unserialize("1;2;x;3", true, ';');
    EXPECT_EQ(other.List, (std::vector<int32_t>{1, 2, 0, 3}));
    other.Unserialize("5|1-2|6", true, '|');
    // As in TIntList.ReadFrmStr, "1-2" ends the reading with a log line: 5 is kept and 6 is never
    // reached, while "x" above counted as 0.
    EXPECT_EQ(other.List, (std::vector<int32_t>{5}));
    EXPECT_TRUE(f.log.contains("TIntegerList.Unserialize"));
}

}  // namespace
