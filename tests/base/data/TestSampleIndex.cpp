/*
 * Checks the conversion of a double to a 32-bit and a 64-bit sample index, both from one table of
 * inputs. Fractions are cut towards zero, values outside the target type stop at its limit, and
 * NaN gives 0.
 */
#include "CSampleIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(SampleIndex, TruncationSaturatesAndTakesNaNAsZero)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
    struct Case
    {
        double x;
        int32_t truncated32;
        int64_t truncated;
    };
    // The rows around 2^31 separate the two widths: 2147483648.0 stops at MAX32 but fits in 64
    // bits, while -2147483648.9 is cut to exactly MIN32.
    const Case cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {NaN, 0, 0},
        {Inf, MAX32, MAX64},
        {-Inf, MIN32, MIN64},
        {2147483646.7, 2147483646, 2147483646},
        {2147483647.5, MAX32, 2147483647},
        {2147483648.0, MAX32, 2147483648LL},
        {-2147483648.9, MIN32, -2147483648LL},
        {-2147483649.0, MIN32, -2147483649LL},
        {1e30, MAX32, MAX64},
        {-1e30, MIN32, MIN64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSampleIndex::Truncated32(c.x), c.truncated32) << c.x;
        EXPECT_EQ(CSampleIndex::Truncated(c.x), c.truncated) << c.x;
    }
}
