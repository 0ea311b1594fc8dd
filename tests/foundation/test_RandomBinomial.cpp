// Counting the successes of many percentile rolls at once: the counts
// follow the distribution of rolling them one by one with the game's dice
// (to within what many draws can tell, for counts drawn from the normal
// law), and a seed gives the same counts every time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/UGlobProc.h"
#include "support/ChiSquare.h"
#include "support/TestSupport.h"

namespace {

// The chance of k successes of n rolls that each succeed with percent.
std::vector<double> binomialLaw(int64_t n, int32_t percent) {
    const double p = percent / 100.0;
    std::vector<double> law(static_cast<size_t>(n + 1));
    for (int64_t k = 0; k <= n; ++k)
        law[static_cast<size_t>(k)] =
            std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                     k * std::log(p) + (n - k) * std::log1p(-p));
    return law;
}

TEST(RandomBinomial, FollowsTheRollsOneByOne) {
    struct Case {
        int64_t trials;
        int32_t percent;
        int32_t draws = 20000;
    };
    // Small and large counts, rare and common successes, across the blocks
    // of 512 rolls, on both sides of one half and on both sides of the
    // variance (100) from which counts come from the normal law: 5000 at 1 %
    // and 1200 at 97 % are still walked, 10102 at 1 % is drawn at once, where
    // the law is most skewed, with draws enough to see a skew or tails amiss.
    for (const Case c : {Case{20, 37}, Case{600, 3}, Case{1500, 88}, Case{2000, 50}, Case{5000, 1},
                         Case{1200, 97}, Case{10102, 1, 400000}}) {
        SCOPED_TRACE(testing::Message() << c.trials << " rolls at " << c.percent << "%");
        RandomState().RandSeed = 1234567;
        std::vector<double> observed(static_cast<size_t>(c.trials + 1), 0.0);
        for (int32_t i = 0; i < c.draws; ++i) {
            const int64_t k = RandomBinomial(c.trials, c.percent);
            ASSERT_GE(k, 0);
            ASSERT_LE(k, c.trials);
            observed[static_cast<size_t>(k)] += 1;
        }
        std::vector<double> expected = binomialLaw(c.trials, c.percent);
        for (double& e : expected) e *= c.draws;
        const orbtest::TChiSquare fit = orbtest::ChiSquareFit(observed, expected);
        EXPECT_TRUE(fit.Fits()) << fit.Statistic << " over " << fit.Freedom << " (limit "
                                << fit.Limit << ")";
    }
    // The same against the rolls themselves, as the dice make them.
    RandomState().RandSeed = 99;
    std::vector<double> once(31, 0.0), rolled(31, 0.0);
    for (int32_t i = 0; i < 20000; ++i) {
        once[static_cast<size_t>(RandomBinomial(30, 23))] += 1;
        int32_t k = 0;
        for (int32_t r = 0; r < 30; ++r) k += Dice(100) <= 23 ? 1 : 0;
        rolled[static_cast<size_t>(k)] += 1;
    }
    const orbtest::TChiSquare same = orbtest::ChiSquareTwoSamples(once, rolled);
    EXPECT_TRUE(same.Fits()) << same.Statistic << " over " << same.Freedom;
}

// Counts far beyond what a table of the law can hold: the draws keep the
// mean n p and the spread n p q and stay within 0..n.
TEST(RandomBinomial, LargeCountsKeepMeanAndSpread) {
    struct Case {
        int64_t trials;
        int32_t percent;
    };
    for (const Case c : {Case{100'000, 1}, Case{1'000'000, 17}, Case{10'000'000, 99},
                         Case{2'000'000'000, 50}, Case{int64_t{3} << 40, 63}}) {
        SCOPED_TRACE(testing::Message() << c.trials << " rolls at " << c.percent << "%");
        RandomState().RandSeed = 2024;
        constexpr int32_t Draws = 20000;
        const double n = static_cast<double>(c.trials), p = c.percent / 100.0;
        const double mean = n * p, variance = n * p * (1 - p);
        double sum = 0, squares = 0;
        for (int32_t i = 0; i < Draws; ++i) {
            const int64_t k = RandomBinomial(c.trials, c.percent);
            ASSERT_GE(k, 0);
            ASSERT_LE(k, c.trials);
            const double d = static_cast<double>(k) - mean;
            sum += d;
            squares += d * d;
        }
        // Five standard errors of each estimate.
        EXPECT_NEAR(sum / Draws, 0.0, 5 * std::sqrt(variance / Draws));
        EXPECT_NEAR(squares / Draws / variance, 1.0, 5 * std::sqrt(2.0 / Draws));
    }
}

TEST(RandomBinomial, EdgesAndTheSameSeed) {
    EXPECT_EQ(RandomBinomial(0, 50), 0);
    EXPECT_EQ(RandomBinomial(-4, 50), 0);
    EXPECT_EQ(RandomBinomial(1000, 0), 0);
    EXPECT_EQ(RandomBinomial(1000, 100), 1000);
    EXPECT_EQ(RandomBinomial(1000, 140), 1000);
    EXPECT_EQ(RandomBinomial(int64_t{3} << 32, 100), int64_t{3} << 32);
    std::vector<int64_t> first, second;
    RandomState().RandSeed = 42;
    for (int i = 0; i < 50; ++i) first.push_back(RandomBinomial(5000 + i, 1 + i));
    RandomState().RandSeed = 42;
    for (int i = 0; i < 50; ++i) second.push_back(RandomBinomial(5000 + i, 1 + i));
    EXPECT_EQ(first, second);
    // Counts drawn at once take only exactly rounded steps, so a seed gives
    // these on every platform and compiler (a saved game replays the same).
    RandomState().RandSeed = 42;
    EXPECT_EQ(RandomBinomial(1'000'000, 17), 169940);
    EXPECT_EQ(RandomBinomial(2'000'000'000, 50), 1000001879);
    EXPECT_EQ(RandomBinomial(10102, 99), 10004);
}

}  // namespace
