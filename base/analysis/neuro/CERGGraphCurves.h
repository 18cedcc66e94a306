// The curves, ranges and labels of the electroretinogram graphs, without a window.
#pragma once

#include "CCycleCurves.h"

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <vector>

// Series of sample index and value, mapped onto the unit square of the chart: x' = (i - x min)
// / (x max - x min), y' = (v - y min) / (y max - y min), a span of 0 counting as 1 so that a
// flat or empty range never divides by zero. Ranges grow from (0, 0), so they always hold 0.
class CERGGraphCurves
{
public:
    using Series = std::vector<CycleGraphPoint>;

    // A vertical or horizontal range: top (max) and bottom (min).
    struct Range
    {
        double max = 0;
        double min = 0;
        void Extend(double v);
        // max - min, or 1 when they meet.
        double Span() const;
    };

    // Both ranges of a view: x in sample indices.
    struct Frame
    {
        Range x;
        Range y;
    };

    // (j, values[j] - subtract + add) for j below both the length and `limit`.
    static Series Curve(const std::deque<float>& values, int64_t limit, double subtract, double add,
                        const Frame& frame);
    // The range (0, 0) grown by values[j] - subtract + add over the same j.
    static void ExtendRange(Range& range, const std::deque<float>& values, int64_t limit, double subtract, double add);

    // The labels of the shown group: "A" below its trough, "B" above its peak, and in the OP
    // graph "P1", "N2" ... at the band-passed average's points (peaks above, troughs below). x
    // is counted from the truncated x min; y is the signed share of the vertical range,
    // clamped to 0 .. 1. An index outside the curve is held at its ends; a missing wave or an
    // empty curve has no label.
    struct Labels
    {
        std::vector<float> x;
        std::vector<wxString> texts;
        std::vector<float> y;
    };
    static Labels GroupLabels(const std::vector<double>& row, bool a_missing, bool b_missing,
                              const std::deque<float>& average, const std::deque<float>* op, const Frame& frame);
};
