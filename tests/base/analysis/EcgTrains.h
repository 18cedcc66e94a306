// Synthetic ECG series for the detector tests: piecewise-linear waves around R positions.
#pragma once

#include "CMobdStream.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

namespace zvotest {

// A triangle of the given height and half width, offset samples from each R wave.
struct EcgWave
{
    int offset;
    double height;
    int half_width;
};

// The R wave: one unit high, five samples up and five down.
inline const EcgWave R_WAVE{0, 1.0, 5};

// The waves at every R position, on a constant baseline, over n samples.
inline std::deque<float> EcgTrain(size_t n, const std::vector<int>& r_positions, const std::vector<EcgWave>& waves,
                                  double baseline = 0)
{
    std::vector<double> x(n, baseline);
    for (int r : r_positions) {
        for (const EcgWave& w : waves) {
            for (int k = -w.half_width; k <= w.half_width; ++k) {
                const int i = r + w.offset + k;
                if (i >= 0 && i < static_cast<int>(n))
                    x[static_cast<size_t>(i)] += w.height * (w.half_width - std::abs(k)) / w.half_width;
            }
        }
    }
    return std::deque<float>(x.begin(), x.end());
}

// R positions from first on, every `interval` samples, while below end.
inline std::vector<int> EveryInterval(int first, int interval, int end)
{
    std::vector<int> r;
    for (int i = first; i < end; i += interval)
        r.push_back(i);
    return r;
}

// The largest value of the R search's own smoothed MOBD stream over the series.
inline double MobdMaximum(const std::deque<float>& x)
{
    CMobdStream mobd;
    double largest = 0;
    for (float v : x)
        largest = std::max(largest, static_cast<double>(mobd.Consume(v)));
    return largest;
}

} // namespace zvotest
