/*
 * Tests a seeded random source for repeatability and for the bounds of its integer, float and
 * double draws. The seeds are fixed, so the checks that draws reach the ends of a range give the
 * same result on each run.
 */
#include "utilities/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace simmer {
namespace {

TEST(RandomTest, ASeedGivesTheSameSequenceAndReseedRestartsIt) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(a.NextU64());
        EXPECT_EQ(first.back(), b.NextU64());
    }
    EXPECT_NE(first.front(), c.NextU64());
    a.Reseed(42);
    EXPECT_EQ(a.NextU64(), first.front());
    EXPECT_EQ(a.Seed(), 42u);
}

TEST(RandomTest, IntegerRangesStayInsideAndReachBothEnds) {
    struct Case {
        int min, max;
    };
    Random random(7);
    for (const Case c : {Case{0, 3}, Case{-5, -2}, Case{10, 11}, Case{INT_MIN, INT_MAX}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The subtraction is done in long long because INT_MAX - INT_MIN overflows int. Only
        // ranges of at most three values are expected to show every value in 2000 draws; max
        // itself is excluded, so 0..3 gives 0, 1 and 2.
        if (static_cast<long long>(c.max) - c.min <= 3) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range gives back min.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, FloatDrawsStayInsideTheirBoundsAndCoverTheUnitRange) {
    Random random(9);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Range(0.02f, 0.15f);
        ASSERT_GE(v, 0.02f);
        // The float range may return its upper bound, while NextDouble below must stay under 1.
        ASSERT_LE(v, 0.15f);
        const float u = random.Value();
        low = std::min(low, u);
        high = std::max(high, u);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    for (int i = 0; i < 1000; ++i) {
        const float v = random.Range(0.1f, 0.3f);
        ASSERT_LE(v, 0.3f);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace simmer
