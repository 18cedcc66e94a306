// The automatic range of values that do not spread: a channel trace's and an analysis graph's.
#pragma once

#include <cmath>

// Values whose span is below 0.002 get a range 0.0024 wide around them, as a flat channel
// trace does when it is auto-scaled: a range whose ends coincide would put every point at
// 0 / 0 and draw nothing.
class CFlatRange
{
public:
    static constexpr double FLAT_SPAN = 0.002;
    static constexpr double FLAT_MARGIN = 0.001;
    static constexpr double FLAT_EXTRA = 0.0002;

    // Whether the values from mn to mx (finite, in either order) are too close for a range.
    static bool IsFlat(double mn, double mx)
    {
        return std::isfinite(mn) && std::isfinite(mx) && std::fabs(mx - mn) < FLAT_SPAN;
    }
    // A flat range [mn, mx] widened around its values; any other left as it is.
    static void Open(double& mx, double& mn)
    {
        if (!IsFlat(mn, mx))
            return;
        const double high = (std::fmax(mn, mx) + FLAT_MARGIN) + FLAT_EXTRA;
        const double low = (std::fmin(mn, mx) - FLAT_MARGIN) - FLAT_EXTRA;
        mx = high;
        mn = low;
    }
};
