#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace canopy {
namespace {

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.nextU32();
        first.push_back(x);
        EXPECT_EQ(x, b.nextU32());
        differs |= x != c.nextU32();
    }
    EXPECT_TRUE(differs);
    a.seed(42);
    for (uint32_t x : first) EXPECT_EQ(x, a.nextU32());
}

// Pinned values: a change of algorithm or seeding would change every saved replay and test seed.
TEST(Random, KnownFirstValues) {
    Random r(1);
    const uint32_t expectedU32[] = {1695105466u, 1423115009u, 634581793u, 1068227753u, 716759206u};
    for (uint32_t e : expectedU32) EXPECT_EQ(e, r.nextU32());
    Random ints(2024);
    const int expectedInts[] = {1, 3, 7, 0, 7, 7, 8, 0, 8, 9};
    for (int e : expectedInts) EXPECT_EQ(e, ints.range(0, 10));
    Random reals(7);
    const float expectedReals[] = {-0.161298931f, -0.276210606f, 0.393631577f, 0.67124939f};
    for (float e : expectedReals) EXPECT_EQ(e, reals.range(-1.0f, 1.0f));
    Random wide(5);
    EXPECT_EQ(14461219134562258375ull, wide.nextU64());
}

TEST(Random, IntegerRangeExcludesUpperBoundAndCoversAll) {
    Random r(9);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int x = r.range(-3, 4);
        ASSERT_GE(x, -3);
        ASSERT_LT(x, 4);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(5, 6), 5);
    // Empty and reversed ranges give the lower end; the full int range does not overflow.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(8, 2), 8);
    for (int i = 0; i < 1000; ++i) {
        const int x = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(x, INT_MAX);
    }
}

TEST(Random, IntegerRangeIsUnbiased) {
    // A span of 3 * 2^30: a plain modulo mapping would put half of all draws into the lowest
    // third; an unbiased one puts a third there. Small spans must be even as well.
    Random r(11);
    const int n = 300000;
    int lowThird = 0;
    for (int i = 0; i < n; ++i)
        if (r.range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30)) ++lowThird;
    EXPECT_NEAR(lowThird, n / 3, 1500);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) ++counts[r.range(0, 3)];
    for (int c : counts) EXPECT_NEAR(c, n / 3, 1500);
}

TEST(Random, RealRangeIncludesBothEnds) {
    Random r(3);
    bool sawLow = false, sawHigh = false;
    float lo = 1, hi = 0;
    // 2^24 steps: with this many draws both ends come up (each with p ~ 1/16.7M per draw).
    for (int i = 0; i < 60000000 && !(sawLow && sawHigh); ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawLow |= v == 0.0f;
        sawHigh |= v == 1.0f;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    for (int i = 0; i < 10000; ++i) {
        const float x = r.range(2.5f, 7.25f);
        ASSERT_GE(x, 2.5f);
        ASSERT_LE(x, 7.25f);
        const float y = r.range(1.0f, -1.0f);  // reversed ends
        ASSERT_GE(y, -1.0f);
        ASSERT_LE(y, 1.0f);
    }
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, GameRandomIsOneSeedableGenerator) {
    gameRandom().seed(77);
    const uint32_t x = gameRandom().nextU32();
    Random same(77);
    EXPECT_EQ(x, same.nextU32());
    EXPECT_EQ(&gameRandom(), &gameRandom());
}

}  // namespace
}  // namespace canopy
