/*
 * Copies pressure, volume and an optional ECG into the series and builds the preview trace from
 * their scaled values in the same pass. The pressure slope is derived point by point from the
 * preview, and its extremes are gathered for later threshold detection. Live display channels and
 * plain vectors feed the same template through two small source types with matching accessors. The
 * axis limits must be stored before the pass starts, because the slope is computed from them.
 */
#include "CPVLoopSeries.h"

#include "CDisplayChannel.h"

#include <algorithm>
#include <cmath>

namespace {

float FractionOrMiddle(float scaled)
{
    return std::isfinite(scaled) ? scaled : 0.5f;
}

// A display channel's value at point i as its cursor readout gives it: the displayed value,
// 0 past the values it holds or past the display's points. Read in place, point by point.
class DisplayedValues
{
public:
    explicit DisplayedValues(const CDisplayChannel& channel)
        : m_values(channel.GetDisplayData()),
          m_shown(std::max<int64_t>(
              std::min<int64_t>(channel.GetNumPointsInDisplayBuffer(), channel.Window().m_num_data_points), 0))
    {
        // The count is cut to the values really held, so the index in operator() can't run past
        // the deque. Indices must not be negative, as just the upper end is tested there.
        m_shown = std::min<int64_t>(m_shown, int64_t(m_values.size()));
    }
    float operator()(int64_t i) const { return i < m_shown ? m_values[size_t(i)] : 0.0f; }

private:
    const std::deque<float>& m_values;
    int64_t m_shown;
};

struct DisplaySource
{
    // Without an ECG the reader is bound to the pressure channel, since it needs some channel to
    // refer to. Fill asks HasEcg before it reads, so those values are never taken for an ECG.
    DisplaySource(const CDisplayChannel& p, const CDisplayChannel& v, const CDisplayChannel* e)
        : pressure(p), volume(v), ecg(e), pressure_values(p), volume_values(v), ecg_values(e ? *e : p)
    {
    }
    const CDisplayChannel& pressure;
    const CDisplayChannel& volume;
    const CDisplayChannel* ecg;
    DisplayedValues pressure_values;
    DisplayedValues volume_values;
    DisplayedValues ecg_values;

    float Pressure(int64_t i) const { return pressure_values(i); }
    float PressureScaled(int64_t i) const { return pressure.GetScaledDataForGraph(int(i)); }
    float Volume(int64_t i) const { return volume_values(i); }
    float VolumeScaled(int64_t i) const { return volume.GetScaledDataForGraph(int(i)); }
    bool HasEcg() const { return ecg != nullptr; }
    float Ecg(int64_t i) const { return ecg_values(i); }
};

struct ValueSource
{
    const std::vector<float>& pressure;
    const std::vector<float>& pressure_scaled;
    const std::vector<float>& volume;
    const std::vector<float>& volume_scaled;
    const std::vector<float>* ecg;

    // Lists shorter than the pressure read as 0 past their end, as the pressure alone sets the
    // number of points.
    static float At(const std::vector<float>& values, int64_t i)
    {
        return size_t(i) < values.size() ? values[size_t(i)] : 0.0f;
    }
    float Pressure(int64_t i) const { return At(pressure, i); }
    float PressureScaled(int64_t i) const { return At(pressure_scaled, i); }
    float Volume(int64_t i) const { return At(volume, i); }
    float VolumeScaled(int64_t i) const { return At(volume_scaled, i); }
    bool HasEcg() const { return ecg != nullptr; }
    float Ecg(int64_t i) const { return At(*ecg, i); }
};

} // namespace

template <class Source> void CPVLoopSeries::Fill(const Source& source, int64_t n, float rate, std::vector<float>& trace)
{
    n = std::max<int64_t>(n, 0);
    const size_t count = size_t(n);
    m_has_ecg = source.HasEcg();
    m_pressure_data.resize(count);
    m_volume_data.resize(count);
    m_ecg_data.clear();
    if (m_has_ecg)
        m_ecg_data.resize(count);
    m_ecg_max = m_ecg_min = (m_has_ecg && n > 0) ? source.Ecg(0) : 0.0;
    // Starting from 0 means the maximum is never negative and the minimum never positive.
    m_dpdt_max = m_dpdt_min = 0.0;
    // Every entry is written below; a buffer kept from the last pass is not cleared first.
    trace.resize(3 * count);
    float* const upper = trace.data();
    float* const lower = upper + count;
    float* const slope = lower + count;
    const double base = m_pressure_ymin;
    const double span = m_pressure_ymax - m_pressure_ymin;
    // The difference S(i) - S(i - 3) adds three pressure differences of three points each, hence
    // the 9. A rise of 1 per point at 900 points per second gives 9 * 100 = 900 per second.
    const double scale = static_cast<double>(rate / 9.0f);
    // The last three pressures and the last four three-point sums, S(i) in slot i mod 4.
    double p1 = 0.0, p2 = 0.0;
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    auto pressure_it = m_pressure_data.begin();
    auto volume_it = m_volume_data.begin();
    auto ecg_it = m_ecg_data.begin();
    for (int64_t i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        *pressure_it++ = source.Pressure(i);
        // Pressure takes the upper half of the preview and volume the lower: a scaled 0.8 becomes
        // 0.9 here and would be 0.4 below.
        upper[k] = FractionOrMiddle(source.PressureScaled(i)) * 0.5f + 0.5f;
        *volume_it++ = source.Volume(i);
        lower[k] = FractionOrMiddle(source.VolumeScaled(i)) * 0.5f;
        if (m_has_ecg) {
            const float e = source.Ecg(i);
            *ecg_it++ = e;
            m_ecg_max = std::max<double>(m_ecg_max, e);
            m_ecg_min = std::min<double>(m_ecg_min, e);
        }
        // Undoes the mapping to the upper half and returns to pressure units: 0.9 on an axis from
        // 0 to 200 gives 160. A scaled value that was not finite enters the slope as the middle of
        // the axis.
        const double p = base + span * (2.0 * (double(upper[k]) - 0.5));
        const double sum = p + p1 + p2;
        p2 = p1;
        p1 = p;
        // Slot (k + 1) mod 4 still holds S(k - 3): at k = 5 that is slot 2, written at k = 2.
        const double previous = sums[(k + 1) & 3];
        sums[k & 3] = sum;
        const double d = scale * (sum - previous);
        const float value = std::isfinite(d) ? static_cast<float>(d) : 0.0f;
        slope[k] = value;
        // The first sums count the pressures before the start as 0, so a steady 100 at 900 points
        // per second shows a slope of 10000 at point 0. Such points stay in the trace but must not
        // set the extremes, which the detection thresholds are derived from.
        if (i >= SLOPE_WARM_UP) {
            m_dpdt_max = std::max<double>(m_dpdt_max, value);
            m_dpdt_min = std::min<double>(m_dpdt_min, value);
        }
    }
}

void CPVLoopSeries::ReadDisplay(const CDisplayChannel& pressure, const CDisplayChannel& volume,
                                const CDisplayChannel* ecg, int64_t n, float rate, std::vector<float>& trace)
{
    m_pressure_ymax = pressure.GetYMax();
    m_pressure_ymin = pressure.GetYMin();
    m_volume_ymax = volume.GetYMax();
    m_volume_ymin = volume.GetYMin();
    Fill(DisplaySource{pressure, volume, ecg}, n, rate, trace);
}

void CPVLoopSeries::TakeValues(const std::vector<float>& pressure, const std::vector<float>& pressure_scaled,
                               const std::vector<float>& volume, const std::vector<float>& volume_scaled,
                               const std::vector<float>* ecg, double pressure_max, double pressure_min,
                               double volume_max, double volume_min, float rate, std::vector<float>& trace)
{
    m_pressure_ymax = pressure_max;
    m_pressure_ymin = pressure_min;
    m_volume_ymax = volume_max;
    m_volume_ymin = volume_min;
    Fill(ValueSource{pressure, pressure_scaled, volume, volume_scaled, ecg}, int64_t(pressure.size()), rate, trace);
}
