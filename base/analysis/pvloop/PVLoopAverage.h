// The average of the checked loops, each resampled to 1000 points.
#pragma once

#include "CCycleCurves.h"
#include "PVLoopGraphRange.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace PVLoopAverage {

constexpr int64_t NUM_POINTS = 1000;
constexpr int64_t TICKS = 1000000;

// The sample a loop from a to b (b > a) gives its point p (0 to 999) when it is laid onto a
// million ticks, one sample held for q = 10^6 / (b - a) ticks and one point taken every 1000:
// a + floor(1000 p / q); -1 when the held sample reached b, the next loop's first, before the
// point's tick (loops longer than 1000 samples, at their last points).
int64_t SampleOfPoint(int64_t a, int64_t b, int64_t p);

// 1001 points in the graph's normalised coordinates: the mean of the checked loops and a copy
// of the first point that closes the loop; empty without a checked loop.
std::vector<CycleGraphPoint> Compute(const std::vector<int>& starts, const std::vector<bool>& checked,
                                     const std::deque<float>& pressure, const std::deque<float>& volume,
                                     const PVLoopGraphRange& range);

} // namespace PVLoopAverage
