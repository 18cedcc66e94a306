// The level of an ECG's MOBD series that the R-wave thresholds are taken from.
#pragma once

#include <cstdint>
#include <deque>

// The ECG analysis divides this level by the user's sensitivity for the upper R threshold.
// The plain choice, the series' largest value, lets one artefact decide: the MOBD grows with
// the fourth power of the slope, so a single movement spike or electrode pop ten times
// steeper than the beats puts the threshold above every beat. The level is therefore the
// largest value, but at most PEAK_FACTOR times the median of the largest values of
// consecutive windows of WINDOW_SECONDS; every window holds a beat down to 30 beats per
// minute, so the median stands for a typical beat however large the few outliers are.
// A span of fewer than MIN_WINDOWS whole windows keeps its largest value.
class CMobdThresholdLevel
{
public:
    static constexpr double WINDOW_SECONDS = 2.0;
    static constexpr double PEAK_FACTOR = 2.0;
    static constexpr int MIN_WINDOWS = 3;

    // Runs the smoothed MOBD over samples [from, to) of the series, sampled at rate per
    // second; both are clamped to the series.
    CMobdThresholdLevel(const std::deque<float>& series, int64_t from, int64_t to, double rate);

    // The largest smoothed value over the span (0 for an empty span).
    double Maximum() const { return m_maximum; }
    // The level the thresholds are taken from: at most Maximum().
    double Level() const { return m_level; }

private:
    double m_maximum = 0.0;
    double m_level = 0.0;
};
