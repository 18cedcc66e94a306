// The moving average the cycle modules smooth a channel with before its derivative.
#pragma once

#include <deque>

// Point i becomes the mean of the 2 * half_width + 1 points from i - half_width to
// i + half_width; the first and the last half_width points are copied unchanged, and so is
// every point of a series too short for one whole window. A half width of 0 or less copies
// the series.
std::deque<float> CycleMovingAverage(const std::deque<float>& in, int half_width);
// The same into out, whose storage is reused; out is not in.
void CycleMovingAverage(const std::deque<float>& in, int half_width, std::deque<float>& out);
