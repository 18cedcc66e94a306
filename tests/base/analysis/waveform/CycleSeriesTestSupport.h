// The working series of a cycle module (lymphatic contractions, action potentials, calcium
// transients, breaths) built from values that a test computes.
#pragma once

#include "CCycleChannelSeries.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace cycletest {

// The values, shown from lo to hi, read into a series.
inline CCycleChannelSeries SeriesOfValues(const std::vector<double>& values, double hi, double lo)
{
    std::deque<float> shown;
    std::vector<float> scaled;
    for (const double v : values) {
        shown.push_back(float(v));
        scaled.push_back(float((v - lo) / (hi - lo)));
    }
    CCycleChannelSeries series;
    series.TakeValues(shown, scaled, hi, lo);
    return series;
}

// n values of f, shown from lo to hi, read into a series.
inline CCycleChannelSeries SeriesOf(int64_t n, const std::function<double(int64_t)>& f, double hi, double lo)
{
    std::vector<double> values;
    for (int64_t i = 0; i < n; ++i)
        values.push_back(f(i));
    return SeriesOfValues(values, hi, lo);
}

} // namespace cycletest
