// Counting the successes of many percentile rolls at once: the counts
// follow the distribution of rolling them one by one with the game's dice,
// and a seed gives the same counts every time.
#include <gtest/gtest.h>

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
    };
    // Small and large counts, rare and common successes, across the blocks
    // of 512 rolls and on both sides of one half.
    for (const Case c : {Case{20, 37}, Case{600, 3}, Case{1500, 88}, Case{2000, 50}}) {
        SCOPED_TRACE(testing::Message() << c.trials << " rolls at " << c.percent << "%");
        RandomState().RandSeed = 1234567;
        constexpr int32_t Draws = 20000;
        std::vector<double> observed(static_cast<size_t>(c.trials + 1), 0.0);
        for (int32_t i = 0; i < Draws; ++i) {
            const int64_t k = RandomBinomial(c.trials, c.percent);
            ASSERT_GE(k, 0);
            ASSERT_LE(k, c.trials);
            observed[static_cast<size_t>(k)] += 1;
        }
        std::vector<double> expected = binomialLaw(c.trials, c.percent);
        for (double& e : expected) e *= Draws;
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
}

}  // namespace
