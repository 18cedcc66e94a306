// The working series of the pressure-volume loop module: the displayed pressure, volume and
// ECG, and the preview chart's traces with the pressure's slope.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

class CDisplayChannel;

// One value per display point of the main window, as 32-bit floats in the channels' own
// units. The preview trace holds 3 x n floats: the pressure in the upper half (its fraction
// of the display range x 0.5 + 0.5), the volume in the lower half (fraction x 0.5), then the
// pressure's dP/dt in pressure units per second, taken from the pressure as the preview shows
// it. A fraction that is not a number (a channel whose display range is empty) counts as the
// middle, 0.5, so that no such value reaches the preview, the slope or its extremes. GUI
// thread only, like the display buffers it reads.
class CPVLoopSeries
{
public:
    // The first n display points of the channels at `rate` points per second; no ECG
    // without a channel.
    void ReadDisplay(const CDisplayChannel& pressure, const CDisplayChannel& volume, const CDisplayChannel* ecg,
                     int64_t n, float rate, std::vector<float>& trace);
    // The same from values at hand: the values and their fractions of the display ranges,
    // one per point (the pressure's count is n), and the ECG values or none.
    void TakeValues(const std::vector<float>& pressure, const std::vector<float>& pressure_scaled,
                    const std::vector<float>& volume, const std::vector<float>& volume_scaled,
                    const std::vector<float>* ecg, double pressure_max, double pressure_min, double volume_max,
                    double volume_min, float rate, std::vector<float>& trace);

    int64_t NumPoints() const { return static_cast<int64_t>(m_pressure_data.size()); }
    bool HasEcg() const { return m_has_ecg; }

    // The points the slope is still warming up on: they never set its extremes.
    static constexpr int64_t SLOPE_WARM_UP = 10;

    std::deque<float> m_pressure_data;
    std::deque<float> m_volume_data;
    std::deque<float> m_ecg_data;
    double m_pressure_ymax = 0.0;
    double m_pressure_ymin = 0.0;
    double m_volume_ymax = 0.0;
    double m_volume_ymin = 0.0;
    // The slope's extremes past the warm-up; 0 when it never leaves 0.
    double m_dpdt_max = 0.0;
    double m_dpdt_min = 0.0;
    // The ECG's extremes, from its first point; 0 without an ECG.
    double m_ecg_max = 0.0;
    double m_ecg_min = 0.0;

private:
    template <class Source> void Fill(const Source& source, int64_t n, float rate, std::vector<float>& trace);

    bool m_has_ecg = false;
};
