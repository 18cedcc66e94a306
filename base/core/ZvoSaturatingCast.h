// A double truncated toward zero into an integer type, for sizes and indices computed from
// values read from files.
#pragma once

#include <cmath>
#include <limits>

// Saturates at the type's limits; NaN gives 0.
template <typename T> T SaturatingCast(double value)
{
    static_assert(std::numeric_limits<T>::is_integer, "an integer type");
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The largest value of a 64-bit type is not a double; 2^63 as a double is one above it.
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
