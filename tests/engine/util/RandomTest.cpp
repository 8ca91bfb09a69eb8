/*
 * Checks a seeded generator: equal seeds give equal sequences, ranges keep their bounds, and a
 * shuffle loses nothing. Seeds are fixed throughout, so a failure repeats on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

using namespace engine;

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i) sa.push_back(a.NextUInt()), sb.push_back(b.NextUInt()), sc.push_back(c.NextUInt());
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Pinned, so that a change of algorithm (and so of every seeded level) is noticed.
    Random pinned(1);
    std::vector<int> rolls;
    for (int i = 0; i < 6; ++i) rolls.push_back(pinned.Range(0, 100));
    EXPECT_EQ(rolls, (std::vector<int>{15, 77, 55, 44, 72, 37}));
    // Pins the raw output as well, which tells a change of the generator from a change in how
    // Range maps it.
    Random first(1);
    EXPECT_EQ(first.NextUInt(), 944616273u);
}

TEST(Random, IntegerRangesNeverReachTheMaximumFloatRangesReachBothEnds) {
    Random r(7);
    std::set<int> seen;
    // Only four values are possible, so 2000 draws should show each of them.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
    // The width of this range is 2^32 - 1, too large for an int, so a signed subtraction would
    // overflow.
    EXPECT_LT(r.Range(INT32_MIN, INT32_MAX), INT32_MAX);
    for (int i = 0; i < 2000; ++i) {
        float f = r.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        // Float arguments choose the overload that includes its maximum, hence LE here and LT for
        // ints.
        ASSERT_LE(f, 2.5f);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
}

TEST(Random, ShuffleIsAPermutationAndSeeded) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Random r1(9), r2(9);
    r1.Shuffle(a.begin(), a.end());
    r2.Shuffle(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Sorting takes the order out, so equality shows that no element was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
