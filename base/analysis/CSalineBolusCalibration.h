// The parallel volume of a pressure-volume loop recording from a saline bolus.
#pragma once

#include <vector>

// The loops between two cursors of the displayed pressure and volume (or conductance): per
// cycle the end-diastolic and end-systolic values, the line ESV = m EDV + b through them by
// least squares, and the parallel value b / (1 - m) where it meets the line of identity.
// The traces are the raw chart's: element i is 0.5 x the scaled pressure + 0.5, element
// n + i 0.5 x the scaled volume, each scaled 0 ... 1 over its channel's displayed range.
class CSalineBolusCalibration
{
public:
    CSalineBolusCalibration() = delete;

    struct Cycle
    {
        double edv = 0;
        double esv = 0;
    };
    struct Result
    {
        std::vector<Cycle> cycles;
        double slope = 0;
        double intercept = 0;
        double parallel = 0;
        double r = 0;
        double sse = 0;
        // One scale for both plot axes: v is drawn at (v - bottom) / span.
        double top = 1;
        double bottom = 0;
        double span = 1;
        std::vector<double> fitted; // the fitted ESV of each cycle, as 32-bit floats
    };
    enum class Status
    {
        CALCULATED,
        TOO_FEW_CYCLES, // fewer than two pressure minima between the cursors
        NOT_FINITE,     // one cycle, equal EDVs, a slope of 1 or alpha 0: no parallel value
    };

    // The raw chart's two traces of n points from the scaled pressure and volume.
    static std::vector<float> Traces(const std::vector<float>& pressure, const std::vector<float>& volume);
    // The pressure minima strictly between the cursors (the first cursor right of the second
    // runs to the end).
    static std::vector<int> Minima(const std::vector<float>& traces, float cursor1, float cursor2);
    // The cycles between the minima, their regression and plot scale; `result` is replaced
    // only when the status is CALCULATED.
    static Status Calculate(const std::vector<float>& traces, float cursor1, float cursor2, float ymax, float ymin,
                            float alpha, Result& result);
};
