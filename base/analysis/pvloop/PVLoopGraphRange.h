// The range a pressure-volume loop graph normalises its points by.
#pragma once

#include <cmath>

// X from min to max and Y from min to max: a point maps to (x - x_min) / x span, and the same
// for y. A span that is zero or not a number cannot place a point: it lies in the middle, 0.5,
// so that nothing infinite or not a number reaches a graph, a table or a file.
struct PVLoopGraphRange
{
    double x_max = 1.0;
    double x_min = 0.0;
    double y_max = 1.0;
    double y_min = 0.0;

    static double Fraction(double value, double min, double max)
    {
        const double span = max - min;
        if (span == 0.0 || !std::isfinite(span))
            return 0.5;
        const double f = (value - min) / span;
        return std::isfinite(f) ? f : 0.5;
    }
    double X(double x) const { return Fraction(x, x_min, x_max); }
    double Y(double y) const { return Fraction(y, y_min, y_max); }
    // Lines and curves need a span to stand on.
    bool HasSpans() const
    {
        const double xs = x_max - x_min;
        const double ys = y_max - y_min;
        return xs != 0.0 && ys != 0.0 && std::isfinite(xs) && std::isfinite(ys);
    }
};
