/*
 * Takes four pressures and an ECG, from the display or from given values, and turns them into the
 * series that beat detection and the chart use. ReadDisplay or TakeValues fills the raw series
 * first; Derive works only from those, so it must run again after new values are loaded. Pressure
 * 1 governs the rest: its length sets the size of the chart buffer, and without it Derive empties
 * what it would otherwise compute.
 */
#include "CBPBeatSeries.h"

#include "CDisplayChannel.h"
#include "CRunningDerivative.h"
#include "CycleSmoothing.h"
#include "CycleTraceScale.h"
#include "CZvoDerivative.h"

#include <algorithm>

namespace {

// The derivative of in into out, whose storage is reused; the first and last points that
// the derivative does not reach are 0.
void DerivativeOf(const std::deque<float>& in, float rate, int64_t edge, std::deque<float>& out)
{
    out.assign(in.size(), 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(in, out, rate, edge, static_cast<unsigned>(in.size()), 0);
}

// The channel's values at the display points 0 to num_points - 1, as its cursor readout
// gives them: 0 past the values it holds and past the display's points.
void DisplayedValues(const CDisplayChannel* channel, int num_points, std::deque<float>& values)
{
    if (!channel) {
        values.clear();
        return;
    }
    const std::deque<float>& held = channel->GetDisplayData();
    // The smallest of three counts decides how much is copied: with 1000 points asked for, 800
    // held and 600 shown, 600 are copied and the other 400 set to 0. A negative count is raised to
    // 0 before the cast to size_t, which would otherwise turn it into a huge number.
    const long shown = std::min<long>(channel->GetNumPointsInDisplayBuffer(), channel->Window().m_num_data_points);
    const size_t n = static_cast<size_t>(num_points);
    const size_t copied = std::min({n, held.size(), static_cast<size_t>(std::max<long>(shown, 0))});
    values.resize(n);
    const auto end = std::copy_n(held.begin(), copied, values.begin());
    std::fill(end, values.end(), 0.0f);
}

} // namespace

void CBPBeatSeries::ReadDisplay(const std::array<const CDisplayChannel*, NUM_PRESSURES>& pressures,
                                const CDisplayChannel* ecg, int num_points)
{
    const CDisplayChannel* p1 = pressures[0];
    const int n = p1 ? std::max(num_points, 0) : 0;
    m_p1_max = p1 ? p1->GetYMax() : 0.0;
    m_p1_min = p1 ? p1->GetYMin() : 0.0;
    m_scaled_p1.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_scaled_p1[static_cast<size_t>(i)] = p1->GetScaledDataForGraph(i);
    for (size_t c = 0; c < NUM_PRESSURES; ++c) {
        DisplayedValues(p1 ? pressures[c] : nullptr, n, m_pressure_data[c]);
        m_has_pressure[c] = n > 0 && pressures[c] != nullptr;
    }
    DisplayedValues(p1 ? ecg : nullptr, n, m_ecg_data);
}

void CBPBeatSeries::TakeValues(const std::array<std::deque<float>, NUM_PRESSURES>& pressures,
                               const std::deque<float>& ecg, const std::vector<float>& scaled_p1, double p1_max,
                               double p1_min)
{
    m_pressure_data = pressures;
    m_ecg_data = ecg;
    m_scaled_p1 = scaled_p1;
    m_p1_max = p1_max;
    m_p1_min = p1_min;
    for (size_t c = 0; c < NUM_PRESSURES; ++c)
        m_has_pressure[c] = !pressures[0].empty() && !pressures[c].empty();
}

// A pressure without a channel still gets its pointer, so that a position in the list matches the
// pressure's number. The pointers refer to this object's own deques and must not outlive it.
std::vector<const std::deque<float>*> CBPBeatSeries::PressureRefs() const
{
    std::vector<const std::deque<float>*> refs;
    for (const std::deque<float>& p : m_pressure_data)
        refs.push_back(&p);
    return refs;
}

void CBPBeatSeries::Derive(float rate, int smoothing)
{
    m_dpdt_max = 0.0f;
    m_dpdt_min = 0.0f;
    if (!m_has_pressure[0]) {
        for (size_t c = 0; c < NUM_PRESSURES; ++c) {
            m_smoothed_data[c].clear();
            m_dpdt_data[c].clear();
        }
        m_d2_data.clear();
        m_d3_data.clear();
        m_d4_data.clear();
        m_chart.clear();
        return;
    }
    const size_t n = m_pressure_data[0].size();
    // For n = 1000 the upper trace takes floats 0 to 999 and the lower trace 1000 to 1999; the
    // last 1000 stay 0.
    m_chart.assign(3 * n, 0.0f);
    // The slope extremes come from pressure 1 as the chart shows it, unsmoothed; they set
    // the detection thresholds and the chart's slope scale.
    CRunningDerivative slope(rate);
    for (size_t i = 0; i < n; ++i) {
        const float v = i < m_scaled_p1.size() ? m_scaled_p1[i] : 0.0f;
        m_chart[i] = CycleUpperHalf(v);
        // The fraction is turned back into channel units before the slope is taken: over a display
        // range of 0 to 200, 0.5 becomes 100.
        slope.Next(m_p1_min + (m_p1_max - m_p1_min) * v);
    }
    m_dpdt_max = slope.m_max;
    m_dpdt_min = slope.m_min;
    for (size_t c = 0; c < NUM_PRESSURES; ++c) {
        if (!m_has_pressure[c]) {
            m_smoothed_data[c].clear();
            m_dpdt_data[c].clear();
            continue;
        }
        CycleMovingAverage(m_pressure_data[c], smoothing, m_smoothed_data[c]);
        DerivativeOf(m_smoothed_data[c], rate, 3, m_dpdt_data[c]);
    }
    // Each derivative is taken from the one before, so these calls must keep their order. The edge
    // argument grows by 3 at each step, from 3 for dP/dt to 12 for the fourth derivative.
    DerivativeOf(m_dpdt_data[0], rate, 6, m_d2_data);
    DerivativeOf(m_d2_data, rate, 9, m_d3_data);
    DerivativeOf(m_d3_data, rate, 12, m_d4_data);
    float* lower = m_chart.data() + n;
    for (const float d : m_dpdt_data[0])
        *lower++ = CycleLowerHalf(d, m_dpdt_min, m_dpdt_max);
}
