// Synthetic cycles for the tests of the per-cycle calculators: piecewise-linear series
// through breakpoints, with their slopes, so that every landmark walk lands on a sample that
// the test names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace zvotest {

// (index, value) corners of a piecewise-linear series, in increasing index order; the
// series is constant before the first and after the last.
using Corners = std::vector<std::pair<int64_t, double>>;

// The series through the corners over n samples.
inline std::deque<float> PiecewiseSeries(size_t n, const Corners& corners)
{
    std::deque<float> x(n, static_cast<float>(corners.front().second));
    for (size_t i = 0; i < n; ++i) {
        const int64_t k = static_cast<int64_t>(i);
        double v = corners.back().second;
        if (k < corners.front().first)
            v = corners.front().second;
        for (size_t c = 0; c + 1 < corners.size(); ++c) {
            const auto& a = corners[c];
            const auto& b = corners[c + 1];
            if (k >= a.first && k < b.first) {
                v = a.second +
                    (b.second - a.second) * static_cast<double>(k - a.first) / static_cast<double>(b.first - a.first);
                break;
            }
        }
        x[i] = static_cast<float>(v);
    }
    return x;
}

// The slope per second at each sample: that of the segment the sample begins (0 outside
// the corners).
inline std::deque<float> PiecewiseSlopes(size_t n, const Corners& corners, double rate)
{
    std::deque<float> d(n, 0.0f);
    for (size_t c = 0; c + 1 < corners.size(); ++c) {
        const auto& a = corners[c];
        const auto& b = corners[c + 1];
        const double slope = (b.second - a.second) / static_cast<double>(b.first - a.first) * rate;
        for (int64_t k = a.first; k < b.first; ++k) {
            if (k >= 0 && k < static_cast<int64_t>(n))
                d[static_cast<size_t>(k)] = static_cast<float>(slope);
        }
    }
    return d;
}

// A series of n samples from a function of the index.
inline std::deque<float> SeriesOf(size_t n, const std::function<double(int64_t)>& f)
{
    std::deque<float> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = static_cast<float>(f(static_cast<int64_t>(i)));
    return x;
}

} // namespace zvotest
