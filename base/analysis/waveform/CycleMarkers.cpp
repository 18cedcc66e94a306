/*
 * Turns the requested landmarks of one row into three parallel lists: a spec adds to all of them
 * or to none.
 */
#include "CycleMarkers.h"

#include "CycleTraceScale.h"

#include <algorithm>
#include <cmath>

CycleMarkers CycleMarkers::Of(const std::vector<CycleMarkerSpec>& shown, const std::vector<double>& row,
                              int64_t window_start, const std::deque<float>& values, double y_min, double y_max)
{
    CycleMarkers markers;
    for (const CycleMarkerSpec& spec : shown) {
        if (spec.row_index >= row.size())
            continue;
        const double at = row[spec.row_index];
        // The negated comparison also drops NaN, and the upper bound keeps the index below inside
        // values.
        if (!(at >= 0.0) || at >= static_cast<double>(values.size()))
            continue;
        const double fraction = CycleGraphFraction(values[static_cast<size_t>(at)], y_min, y_max);
        double height = std::max(fraction + spec.offset, 0.0);
        // A fraction of 0.95 with offset 0.1 gives 1.05, which is cut to 1 here.
        if (!spec.above_top_allowed)
            height = std::min(height, 1.0);
        markers.labels.push_back(spec.label);
        markers.x.push_back(static_cast<float>(at - static_cast<double>(window_start)));
        markers.y.push_back(static_cast<float>(height));
    }
    return markers;
}
