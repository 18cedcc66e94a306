// What the spirometer's two syringe calibrations share about a stroke between the cursors.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// The extremes of the values and the direction a stroke starts in: strokes in both
// directions count when the larger excursion is at most twice the other, otherwise only
// those in the dominant direction.
class CSyringeStroke
{
public:
    CSyringeStroke() = delete;

    // top: the largest of 0 and all values; bottom: the smallest of 0 and all values.
    static void Extremes(const std::vector<double>& values, double& top, double& bottom)
    {
        top = 0;
        bottom = 0;
        for (double v : values) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
    }
    // |top / bottom|, infinite when bottom is 0.
    static double Ratio(double top, double bottom)
    {
        return bottom != 0 ? std::fabs(top / bottom) : std::numeric_limits<double>::infinity();
    }
    // From idle, at value y: 1 for a positive stroke, -1 for a negative one, 0 for none.
    static int StartDirection(double ratio, double y, double top, double bottom)
    {
        if (ratio >= 0.5 && y > top / 10)
            return 1;
        if (ratio <= 2 && y < bottom / 10)
            return -1;
        return 0;
    }
};
