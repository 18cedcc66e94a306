// The band of a power channel on the grid of its frequency resolution.
#pragma once

#include <cstdint>

// The four resolutions of a power channel (the index is param4): 10, 1, 0.1 and 0.01 Hz,
// which fix the computation's analysis window at 0.1, 1, 10 and 100 s. A cut-off on the
// grid is a whole number of steps; one that lies a rounding error below such a multiple
// (1.14 Hz at 0.01 Hz) counts as that multiple, so that applying the grid again never
// moves it. The band's edges are worked out in whole steps and turned back into hertz by
// one multiplication or division of exact numbers (k / 100, never k × 0.01), so that a
// grid value is the nearest double to its decimal.
class CPowerBandGrid
{
public:
    static constexpr int NUM_RESOLUTIONS = 4;
    // What a stored index outside the table is shown and stored as: 0.1 Hz, whose 10 steps
    // per hertz the grid takes for any other index.
    static constexpr int FALLBACK_INDEX = 2;
    // The preview's fixed density.
    static constexpr int PREVIEW_POINTS_PER_HERTZ = 10;
    // The preview of the top sampling speed (2,000,000 samples/s) has this many points; a
    // damaged speed beyond it previews only that much of its band.
    static constexpr int64_t MAX_PREVIEW_POINTS = 10000000;

    // The grid of a resolution index (0 to 3; any other index has 10 steps per hertz).
    explicit CPowerBandGrid(int index);

    // A stored param4 as the resolution box shows it: truncated toward zero, and the
    // fallback index for anything outside 0 to 3 (NaN included).
    static int ShownIndex(double stored);

    // Steps per hertz (0.1, 1, 10, 100) and the step in hertz (10, 1, 0.1, 0.01).
    double StepsPerHertz() const;
    double Step() const;

    // Whole steps in a frequency, truncated toward zero (within a rounding error of the
    // next multiple: that multiple), held in the 32-bit range; NaN has none.
    int32_t StepsIn(double frequency) const;
    // The frequency of a whole number of steps.
    double FrequencyOf(int64_t steps) const;

    // Both cut-offs moved down to the grid, the lower first, the band at least one step
    // wide.
    void Apply(double& low, double& high) const;
    // The edges a computation can use, as OK stores them: between 0 and the maximum
    // frequency, the low one at least one step below the high one where there is room.
    void Bound(double& low, double& high, double maximum) const;

    // The preview's point of a frequency (10 per hertz, truncated; within a rounding error
    // of the next point: that point), held in 0 to MAX_PREVIEW_POINTS.
    static int64_t PreviewPoint(double frequency);

private:
    // A frequency is steps × m_multiplier / m_divisor hertz.
    double m_multiplier;
    double m_divisor;
};
