// Weighted random bags.
#include <gtest/gtest.h>

#include <random>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Each test declares one before it touches a bag, so that what the bags log in that test can be
// checked through `log`.
struct FreshBags {
    orbtest::LogCapture log;
};

// The bag as the system keeps it: one entry per copy.
struct CopyBag {
    std::vector<int32_t> entries;
    // Half-even rounding decides ties, so 2.5 adds two copies and 3.5 adds four. A weight that
    // rounds to zero or below leaves the loop without adding anything.
    void add(int32_t v, double weight, int32_t cap) {
        int32_t n = std::min(RoundHalfEven(weight), cap);
        for (int32_t i = 0; i < n; ++i) entries.push_back(v);
    }
    // Erases the first match and, with `all`, searches again from the start until none is left.
    // The survivors keep their order, which matters because a draw picks by position.
    void remove(int32_t v, bool all) {
        for (;;) {
            auto it = std::find(entries.begin(), entries.end(), v);
            if (it == entries.end()) return;
            entries.erase(it);
            if (!all) return;
        }
    }
    // The empty check comes before RandomInt, so an empty bag uses up no random number. The value
    // is copied out before the removal erases its entry.
    int32_t draw(bool rem, bool all) {
        if (entries.empty()) return NoValue;
        int32_t v = entries[static_cast<size_t>(RandomInt(static_cast<int32_t>(entries.size())))];
        if (rem) remove(v, all);
        return v;
    }
};

// The same weights go through both bag types because their high caps differ: 5000 gives 2560
// copies in TRandomBag but 4096 in TRandomPntBag. Without the high cap both stop at 256. The 1e12
// row exceeds the int32_t range and must still end at the cap.
TEST(RandomBag, WeightsAreRoundedAndCapped) {
    FreshBags f;
    struct Case {
        double weight;
        bool highCap;
        int32_t ints, refs;
    } cases[] = {
        {0.5, false, 0, 0},       {1.5, false, 2, 2},       {2.5, false, 2, 2},
        {-1, false, 0, 0},        {0, true, 0, 0},          {1000, false, 256, 256},
        {1000, true, 1000, 1000}, {5000, true, 2560, 4096}, {1e12, true, 2560, 4096},
    };
    // Only the address matters here; the reference bag counts copies of this pointer.
    int object = 0;
    for (const auto& c : cases) {
        TRandomBag bag;
        bag.Add(7, c.weight, c.highCap);
        EXPECT_EQ(bag.Count(), c.ints) << c.weight;
        EXPECT_EQ(bag.CountOf(7), c.ints);
        TRandomPntBag refs;
        refs.Add(&object, c.weight, c.highCap);
        EXPECT_EQ(refs.Count(), c.refs) << c.weight;
    }
    // Several rows above were capped, yet capping stays silent until the setting below is turned
    // on.
    EXPECT_TRUE(f.log.lines().empty());

    // The reference bag reports its capping with "FullDebug".
    Settings().FullDebug = true;
    TRandomPntBag refs;
    refs.Add(&object, 300, false);
    EXPECT_TRUE(f.log.contains("TRandomPntBag.Add: Too much occurences: 300 max allowed: 256"));
}

TEST(RandomBag, EmptyBagsAnswerNoValue) {
    FreshBags f;
    TRandomBag bag;
    // Kept to show that drawing from an empty bag leaves the generator alone; otherwise every
    // later random number would shift.
    uint32_t seed = RandomState().RandSeed;
    EXPECT_EQ(bag.Draw(true, true), NoValue);
    EXPECT_EQ(RandomState().RandSeed, seed);  // nothing drawn
    TRandomPntBag refs;
    EXPECT_EQ(refs.Draw(false, false), nullptr);
    // Removing from an empty bag does nothing, and the value still counts as zero.
    bag.Remove(3, true);
    EXPECT_EQ(bag.CountOf(3), 0);
}

TEST(RandomBag, DrawRemovesTheFirstCopyOrAll) {
    FreshBags f;
    // Entries 1, 2, 1: find seeds whose draw picks a 1.
    for (bool all : {true, false}) {
        uint32_t seed = 0;
        // Index 1 holds the 2, so any other result picks a 1. Even when the copy at index 2 is
        // drawn, the removal takes the first one, which is why {2, 1} remains if not all copies
        // go.
        for (;; ++seed) {
            RandomState().RandSeed = seed;
            if (RandomInt(3) != 1) break;
        }
        TRandomBag bag;
        bag.Add(1, 1, false);
        bag.Add(2, 1, false);
        bag.Add(1, 1, false);
        // The search above already used this seed's first number, so the seed is set again for
        // Draw to get the same one.
        RandomState().RandSeed = seed;
        EXPECT_EQ(bag.Draw(true, all), 1);
        const std::vector<int32_t> expected =
            all ? std::vector<int32_t>{2} : std::vector<int32_t>{2, 1};
        EXPECT_EQ(bag.Entries(), expected);
    }
}

// TRandomBag is compared step by step with CopyBag, which serves as the plain model of the
// expected behaviour.
TEST(RandomBag, SameDrawsAsACopyByCopyBag) {
    // Runs with totals must give exactly the draws of the system's bag.
    FreshBags f;
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        TRandomBag bag;
        CopyBag oracle;
        for (int i = 0; i < 40; ++i) {
            // Only eight values over forty additions, so the same value comes back in separate
            // runs. Weights go from 0.0 to 59.9 in tenths, which covers ties and zero copies but
            // stays below both caps.
            int32_t v = static_cast<int32_t>(rng() % 8);
            double w = static_cast<double>(rng() % 600) / 10.0;
            bool high = rng() % 4 == 0;
            bag.Add(v, w, high);
            oracle.add(v, w, high ? 2560 : 256);
        }
        ASSERT_EQ(bag.Entries(), oracle.entries);
        RandomState().RandSeed = static_cast<uint32_t>(round * 7919);
        // Both bags have to draw from the same generator state, so the state before each pair of
        // draws is remembered.
        uint32_t seedBefore = RandomState().RandSeed;
        std::vector<int32_t> got, expected;
        while (bag.Count() > 0) {
            bool rem = rng() % 3 != 0, all = rng() % 2 == 0;
            got.push_back(bag.Draw(rem, all));
            // Rewinds the generator that bag.Draw has just advanced, so the oracle sees the same
            // number. The state after the oracle's draw then starts the next step.
            RandomState().RandSeed = seedBefore;
            expected.push_back(oracle.draw(rem, all));
            seedBefore = RandomState().RandSeed;
            ASSERT_EQ(got.back(), expected.back());
            ASSERT_EQ(bag.Count(), static_cast<int32_t>(oracle.entries.size()));
            // About a third of the draws remove nothing, so this bounds the loop. Leaving early is
            // fine because the remaining entries are compared below.
            if (got.size() > 2000) break;
        }
        EXPECT_EQ(bag.Entries(), oracle.entries);
    }
}

TEST(RandomBag, RemoveAndDumpFile) {
    FreshBags f;
    orbtest::TempDir tmp;
    TRandomBag bag;
    // Set before the first Add. The file then holds one entry per line, ended by CR LF, and
    // mirrors the current content: after the removals it reads just 9, with no trace of earlier
    // states.
    bag.DumpFile = tmp / "bag.txt";
    bag.Add(4, 2, false);
    bag.Add(9, 1, false);
    bag.Add(4, 1, false);
    std::string text;
    ASSERT_TRUE(plat::readFile(bag.DumpFile, text));
    EXPECT_EQ(text, "4\r\n4\r\n9\r\n4\r\n");
    // Takes the first copy only: 4, 4, 9, 4 becomes 4, 9, 4.
    bag.Remove(4, false);
    EXPECT_EQ(bag.Entries(), (std::vector<int32_t>{4, 9, 4}));
    // The value is not in the bag, so the count stays at three.
    bag.Remove(5, false);
    EXPECT_EQ(bag.Count(), 3);
    bag.Remove(4, true);
    EXPECT_EQ(bag.Entries(), (std::vector<int32_t>{9}));
    ASSERT_TRUE(plat::readFile(bag.DumpFile, text));
    EXPECT_EQ(text, "9\r\n");
    plat::TStringList lines;
    bag.ToStrings(lines);
    EXPECT_EQ(lines.Count(), 1);
    bag.Clear();
    EXPECT_EQ(bag.Count(), 0);
}

TEST(RandomBag, ReferenceBagKeepsObjects) {
    FreshBags f;
    int a = 0, b = 0;
    TRandomPntBag bag;
    bag.Add(&a, 3, false);
    bag.Add(&b, 1, false);
    EXPECT_EQ(bag.CountOf(&a), 3);
    RandomState().RandSeed = 99;
    int* drawn = bag.DrawAs<int>(true, true);
    // Either object may come up for this seed, so the checks below hold for both: taking out all
    // copies of `a` leaves 1 entry, taking out `b` leaves 3.
    ASSERT_TRUE(drawn == &a || drawn == &b);
    EXPECT_EQ(bag.CountOf(drawn), 0);
    EXPECT_EQ(bag.Count(), drawn == &a ? 1 : 3);
}

}  // namespace

// Slots whose weights change between draws draw as a bag rebuilt from the
// same weights before each draw.
TEST(RandomSlots, SameDrawsAsABagRebuiltFromTheCurrentWeights) {
    FreshBags f;
    std::mt19937 rng(11);
    std::vector<double> weights;
    TRandomSlots slots;
    for (int i = 0; i < 30; ++i) {
        // Weights reach 399.9 and only every third slot has the high cap, so a weight of 300
        // counts 300 times in slot 0 but 256 times in slot 1.
        weights.push_back(static_cast<double>(rng() % 4000) / 10.0);
        slots.Add(weights.back(), i % 3 == 0);
    }
    for (int round = 0; round < 200; ++round) {
        // Change a few weights, empty one now and then.
        for (int k = 0; k < 3; ++k) {
            const size_t i = rng() % weights.size();
            weights[i] = rng() % 5 == 0 ? 0 : static_cast<double>(rng() % 4000) / 10.0;
            slots.Set(static_cast<int32_t>(i), weights[i], i % 3 == 0);
        }
        TRandomBag bag;
        for (size_t i = 0; i < weights.size(); ++i)
            bag.Add(static_cast<int32_t>(i), weights[i], i % 3 == 0);
        // The totals have to agree first, since a draw depends on the number of entries it chooses
        // from.
        ASSERT_EQ(slots.Count(), bag.Count()) << round;
        const uint32_t seed = static_cast<uint32_t>(round * 104729 + 1);
        RandomState().RandSeed = seed;
        const int32_t fromBag = bag.Draw(false, false);
        // The bag's draw moved the generator on, so the seed is restored for the slots.
        RandomState().RandSeed = seed;
        // The bag holds slot indexes, so the two results compare directly. Only the empty answer
        // differs: NoValue from the bag, -1 from the slots.
        EXPECT_EQ(slots.Draw(), fromBag == NoValue ? -1 : fromBag) << round;
    }
    slots.Clear();
    EXPECT_EQ(slots.Draw(), -1);
    EXPECT_TRUE(f.log.lines().empty());
}
