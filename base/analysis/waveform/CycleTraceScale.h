// Where the cycle modules put their values on the raw-data chart and the results graph.
#pragma once

#include <cmath>

// A value as a fraction of the range from min to max; 0 when the range is empty or not a
// number, so that a flat channel draws a line at the bottom instead of leaving the graph.
inline double CycleGraphFraction(double value, double min, double max)
{
    const double span = max - min;
    if (span == 0.0 || !std::isfinite(span))
        return 0.0;
    return (value - min) / span;
}

// The raw-data chart shows the channel in its upper half (scaled is its fraction of the
// display range) and a derived trace such as its slope in the lower half.
inline float CycleUpperHalf(float scaled)
{
    return 0.5f * scaled + 0.5f;
}

inline float CycleLowerHalf(double value, double min, double max)
{
    return static_cast<float>(CycleGraphFraction(value, min, max) * 0.5);
}
