/*
 * Checks the running mean and the max-min span of a fixed-size ring whose unfilled slots count as
 * zeros.
 */
#include "MovingAverageFilter.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MovingAverageFilter, AveragesOverTheWholeRing)
{
    MovingAverageFilter f(4);
    const double in[] = {4, 8, 12, 16, 20};
    // The divisor is 4 from the start: 4 / 4, then 12 / 4; the fifth value pushes out the 4,
    // giving 56 / 4.
    const double expected[] = {1, 3, 6, 10, 14};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(f.AddData(in[i]), expected[i]);
    EXPECT_DOUBLE_EQ(f.GetMaxMin(), 12.0);
}

TEST(MovingAverageFilter, SpanCountsUnfilledSlotsAndRestarts)
{
    MovingAverageFilter f(3);
    f.AddData(5);
    f.AddData(7);
    EXPECT_DOUBLE_EQ(f.GetMaxMin(), 7.0);
    // Setting even the same size empties the ring: 9 / 3, not 21 / 3.
    f.SetSize(3);
    EXPECT_DOUBLE_EQ(f.AddData(9), 3.0);

    MovingAverageFilter one(1);
    EXPECT_DOUBLE_EQ(one.AddData(2.5), 2.5);
    EXPECT_DOUBLE_EQ(one.AddData(-1.0), -1.0);
    EXPECT_DOUBLE_EQ(one.GetMaxMin(), 0.0);
}

TEST(MovingAverageFilter, UnsizedFilter)
{
    MovingAverageFilter f;
    EXPECT_TRUE(std::isinf(f.GetMaxMin()) && f.GetMaxMin() < 0);
    // Nothing to average over: the value passes unchanged instead of reading no ring.
    EXPECT_DOUBLE_EQ(f.AddData(4.0), 4.0);
}
