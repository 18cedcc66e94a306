// Sample positions from times and ratios.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Positions in a block are 64-bit: at the fastest sampling speeds a 32-bit position runs
// out within minutes.
struct CSampleIndex
{
    // x truncated toward zero; beyond the 64-bit range the nearest end, and 0 for a value
    // that is not a number, so that no conversion is undefined.
    static int64_t Truncated(double x)
    {
        constexpr double LIMIT = 9223372036854775808.0; // 2^63
        if (std::isnan(x))
            return 0;
        if (x >= LIMIT)
            return std::numeric_limits<int64_t>::max();
        if (x <= -LIMIT)
            return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(x);
    }

    // x truncated toward zero to 32 bits, the way a stored parameter becomes a count, a
    // channel or a mask: beyond the 32-bit range the nearest end, and 0 for a value that
    // is not a number.
    static int32_t Truncated32(double x)
    {
        if (std::isnan(x))
            return 0;
        if (x >= 2147483647.0)
            return std::numeric_limits<int32_t>::max();
        if (x <= -2147483648.0)
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(x);
    }
};
