/*
 * Loads one channel's values and derives from them a slope series, its extremes and the two chart
 * traces. ReadDisplay or TakeValues comes first, then one of the three Derive methods, which
 * differ in where the derivative and its extremes come from. TakeRunningSlope does the part that
 * DeriveRunning and DeriveRunningSmoothed share. FillLowerTrace comes last in each, because it
 * needs the sized chart buffer and the final extremes.
 */
#include "CCycleChannelSeries.h"

#include "CDisplayChannel.h"
#include "CRunningDerivative.h"
#include "CZvoDerivative.h"
#include "CycleSmoothing.h"
#include "CycleTraceScale.h"

#include <algorithm>

void CCycleChannelSeries::ReadDisplay(const CDisplayChannel* channel, int num_points)
{
    const int n = channel ? std::max(num_points, 0) : 0;
    m_y_max = channel ? channel->GetYMax() : 0.0;
    m_y_min = channel ? channel->GetYMin() : 0.0;
    m_scaled.resize(static_cast<size_t>(n));
    m_values.resize(static_cast<size_t>(n));
    if (!channel)
        return;
    // The cursor readout's values: 0 past the values held and past the display's points.
    const std::deque<float>& held = channel->GetDisplayData();
    const long shown = std::min<long>(channel->GetNumPointsInDisplayBuffer(), channel->Window().m_num_data_points);
    // The count shown is raised to at least 0 before it becomes a size_t; a negative one would
    // turn into a huge value and no longer limit the copy.
    const size_t copied =
        std::min({static_cast<size_t>(n), held.size(), static_cast<size_t>(std::max<long>(shown, 0))});
    const auto end = std::copy_n(held.begin(), copied, m_values.begin());
    std::fill(end, m_values.end(), 0.0f);
    for (int i = 0; i < n; ++i)
        m_scaled[static_cast<size_t>(i)] = channel->GetScaledDataForGraph(i);
}

void CCycleChannelSeries::TakeValues(const std::deque<float>& values, const std::vector<float>& scaled, double y_max,
                                     double y_min)
{
    m_values = values;
    m_scaled = scaled;
    m_y_max = y_max;
    m_y_min = y_min;
}

void CCycleChannelSeries::DeriveRunning(float rate)
{
    TakeRunningSlope(rate);
    FillLowerTrace(m_derivative, m_derivative_min, m_derivative_max);
}

void CCycleChannelSeries::TakeRunningSlope(float rate)
{
    const size_t n = m_values.size();
    m_chart.assign(3 * n, 0.0f);
    m_derivative.resize(n);
    CRunningDerivative slope(rate);
    auto d = m_derivative.begin();
    size_t i = 0;
    for (const float v : m_values) {
        // TakeValues accepts fewer scaled values than values; a point without one is drawn as 0.
        m_chart[i] = CycleUpperHalf(i < m_scaled.size() ? m_scaled[i] : 0.0f);
        *d++ = static_cast<float>(slope.Next(v));
        ++i;
    }
    m_derivative_max = slope.m_max;
    m_derivative_min = slope.m_min;
    m_derivative_high = slope.m_high;
    m_derivative_low = slope.m_low;
}

void CCycleChannelSeries::DeriveSmoothed(float rate)
{
    const size_t n = m_values.size();
    m_chart.assign(3 * n, 0.0f);
    CRunningDerivative slope(rate);
    const double span = m_y_max - m_y_min;
    for (size_t i = 0; i < n; ++i) {
        const float upper = CycleUpperHalf(i < m_scaled.size() ? m_scaled[i] : 0.0f);
        m_chart[i] = upper;
        // Undoes the upper-half scaling: over a range of -80 to 40, an upper value of 0.75 is read
        // back as -80 + 120 * 2 * 0.25 = -20. The slope therefore follows the trace as drawn, with
        // its single-precision rounding, and not m_values.
        slope.Next(m_y_min + span * 2.0 * (static_cast<double>(upper) - 0.5));
    }
    m_derivative_max = slope.m_max;
    m_derivative_min = slope.m_min;
    m_derivative_high = slope.m_high;
    m_derivative_low = slope.m_low;
    m_derivative.assign(n, 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(m_values, m_derivative, rate, 3, static_cast<unsigned>(n), 0);
    FillLowerTrace(m_derivative, m_derivative_low, m_derivative_high);
}

void CCycleChannelSeries::DeriveRunningSmoothed(float rate, int half_width)
{
    TakeRunningSlope(rate);
    CycleMovingAverage(m_derivative, half_width, m_smoothed);
    const size_t n = m_smoothed.size();
    const size_t c = half_width > 0 ? static_cast<size_t>(half_width) : 0;
    // Both extremes start at 0, so high is never below 0 and low never above it: averaged slopes
    // of 2, 5 and 3 give a high of 5 and a low of 0.
    float high = 0.0f;
    float low = 0.0f;
    // A series too short for one whole window is copied: no point is averaged.
    if (n > 2 * c) {
        // Leaves out c points at either end: 100 points with a half width of 5 leave points 5 to
        // 94. The check above keeps the two iterators from crossing.
        const auto last = m_smoothed.end() - static_cast<std::ptrdiff_t>(c);
        for (auto it = m_smoothed.begin() + static_cast<std::ptrdiff_t>(c); it != last; ++it) {
            high = *it > high ? *it : high;
            low = *it < low ? *it : low;
        }
    }
    m_derivative_max = high;
    m_derivative_min = low;
    m_derivative_high = high;
    m_derivative_low = low;
    FillLowerTrace(m_smoothed, low, high);
}

void CCycleChannelSeries::FillLowerTrace(const std::deque<float>& derivative, double low, double high)
{
    const size_t n = m_values.size();
    // Writing starts right after the n upper values and is not bounds-checked, so m_chart must
    // already hold 3 * n floats and the derivative should have one value per point.
    float* lower = m_chart.data() + n;
    for (const float d : derivative)
        *lower++ = CycleLowerHalf(d, low, high);
}
