// The working series of the blood-pressure module: the displayed pressures and ECG, their
// smoothing and derivatives, and the raw-data chart's two traces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CDisplayChannel;

// Every series holds one value per display point of the main window, as 32-bit floats in
// the channel's units. Pressure 1 is the one the beats are found on; the others are
// measured only. GUI thread only, like the display buffers it reads.
class CBPBeatSeries
{
public:
    static constexpr size_t NUM_PRESSURES = 4;

    // The values of each pressure that has a channel (null: none) and of the ECG, and
    // pressure 1 scaled to its display range (0 to 1) with that range. Without pressure 1
    // every series is left empty.
    void ReadDisplay(const std::array<const CDisplayChannel*, NUM_PRESSURES>& pressures, const CDisplayChannel* ecg,
                     int num_points);
    // The same from values at hand: an empty pressure stands for none, and without
    // pressure 1 there is none at all.
    void TakeValues(const std::array<std::deque<float>, NUM_PRESSURES>& pressures, const std::deque<float>& ecg,
                    const std::vector<float>& scaled_p1, double p1_max, double p1_min);
    // What follows from the values at `rate` points per second with a moving average of
    // half width `smoothing`: the slope extremes of pressure 1 (from the running slope of
    // its scaled value over its display range), the smoothed pressures, their dP/dt, the
    // second, third and fourth derivatives of pressure 1, and the chart buffer.
    void Derive(float rate, int smoothing);

    bool HasPressure(size_t n) const { return n < NUM_PRESSURES && m_has_pressure[n]; }
    int64_t NumPoints() const { return static_cast<int64_t>(m_pressure_data[0].size()); }
    // Pointers to the four value series, as the beat calculation takes them.
    std::vector<const std::deque<float>*> PressureRefs() const;

    std::array<std::deque<float>, NUM_PRESSURES> m_pressure_data;
    std::array<std::deque<float>, NUM_PRESSURES> m_smoothed_data;
    std::vector<std::deque<float>> m_dpdt_data = std::vector<std::deque<float>>(NUM_PRESSURES);
    std::deque<float> m_ecg_data;
    std::deque<float> m_d2_data;
    std::deque<float> m_d3_data;
    std::deque<float> m_d4_data;
    // Pressure 1 as a fraction of its display range, one per point.
    std::vector<float> m_scaled_p1;
    double m_p1_max = 0.0;
    double m_p1_min = 0.0;
    float m_dpdt_max = 0.0f;
    float m_dpdt_min = 0.0f;
    // Three floats per point, two traces used: pressure 1 in the upper half, then its dP/dt
    // in the lower half.
    std::vector<float> m_chart;

private:
    std::array<bool, NUM_PRESSURES> m_has_pressure = {};
};
