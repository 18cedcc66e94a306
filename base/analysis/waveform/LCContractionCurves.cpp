/*
 * Builds the value curve and, on request, the derivative curve of one contraction in a single
 * loop; both take x from the same point, so they line up.
 */
#include "LCContractionCurves.h"

#include "CAutoMarkCalculation.h"
#include "CycleTraceScale.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

LCContractionCurves LCContractionCurves::Of(const std::vector<double>& row, int64_t window_length,
                                            const std::deque<float>& values, const std::deque<float>& smoothed,
                                            double y_min, double y_max, bool with_derivative)
{
    using C = CAutoMarkCalculation;
    LCContractionCurves curves;
    // Returning empty curves here also keeps the division by length below from meeting 0.
    if (row.size() < C::LC_ROW_SIZE || window_length <= 0)
        return curves;
    const int64_t peak = SaturatingCast<int64_t>(row[C::LC_ROW_PEAK]);
    // Near the beginning the window shifts instead of shrinking: with length 400, a peak at 500
    // starts it at 400, a peak at 60 at 0.
    curves.start = std::max<int64_t>(0, peak - window_length / 4);
    const int64_t n = static_cast<int64_t>(values.size());
    const int64_t end = std::min(n, curves.start + window_length);
    const double length = static_cast<double>(window_length);
    const double range = 1.1 * (row[C::LC_ROW_MAX_DFDT] - row[C::LC_ROW_MIN_DFDT]);
    const bool derivative = with_derivative && range != 0.0 && std::isfinite(range);
    const double lift = row[C::LC_ROW_MIN_DFDT] + range / 20;
    // A shorter derivative series ends its curve early while the value curve goes on.
    const int64_t smoothed_end = std::min(end, static_cast<int64_t>(smoothed.size()));
    for (int64_t j = curves.start; j < end; ++j) {
        // Divided by the full window length, so a curve cut off by the end of the data stops short
        // of the right edge.
        const double x = static_cast<double>(j - curves.start) / length;
        curves.values.push_back({x, CycleGraphFraction(values[static_cast<size_t>(j)], y_min, y_max)});
        if (derivative && j < smoothed_end)
            curves.derivative.push_back({x, (smoothed[static_cast<size_t>(j)] - lift) / range});
    }
    return curves;
}
