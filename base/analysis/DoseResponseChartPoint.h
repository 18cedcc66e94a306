// A point of a dose-response series handed to a chart.
#pragma once

#include <cmath>

// Both coordinates normalised to 0 ... 1 within the axis ranges shown.
struct DoseResponseChartPoint
{
    double x = 0;
    double y = 0;
};

// True when min ... max is a finite range of non-zero width, so that points can be
// normalised to it.
inline bool DoseResponseRangeDrawable(double min, double max)
{
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min) && max != min;
}
