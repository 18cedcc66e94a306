// The one contraction the lymphatic-contraction module's results graph shows.
#pragma once

#include "CCycleCurves.h"

#include <cstdint>
#include <deque>
#include <vector>

// The window of a contraction: from a quarter of the window length (whole points) before its
// peak, not before the first value, for the window length, not past the last value. Its
// values as fractions of the range y_min to y_max, and, when asked for, its averaged
// derivative as a fraction of 1.1 times the row's derivative range, lifted by a twentieth of
// that; a row whose derivative range is 0 (a flat trace) gives no derivative curve.
struct LCContractionCurves
{
    int64_t start = 0;
    std::vector<CycleGraphPoint> values;
    std::vector<CycleGraphPoint> derivative;

    static LCContractionCurves Of(const std::vector<double>& row, int64_t window_length,
                                  const std::deque<float>& values, const std::deque<float>& smoothed, double y_min,
                                  double y_max, bool with_derivative);
};
