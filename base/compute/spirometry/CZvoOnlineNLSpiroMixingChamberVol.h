// The online STPD volume of a mixing chamber behind a calibrated flowhead.
#pragma once

#include "CSpirometerTable.h"
#include "CZvoFilter.h"
#include "CZvoOnlineSpirometerFn.h"

#include <cstdint>

// Flowhead type 3 with a table, subtype 8. ch1 first passes a moving average of
// trunc(0.12 fs + 1) taps (odd; its first half-length values pass unchanged). The baseline
// phase takes the mean of the averaged values (or the fixed baseline); afterwards the
// baseline follows the signal's minimum upward: at the end of the first 300 s and then of
// every 10 s it is raised to the lowest averaged value of that window when that is higher,
// and it never moves down. Each frame adds the table step of the averaged value minus the
// baseline (negative rows times fT) divided by fs; the value is the volume times the
// table's scale and the chamber's G. There are no reset modes. With extra parameter 11
// above 0 the pressure is the one measured at the start of this recording. Missing ch1
// gives 0.
class CZvoOnlineNLSpiroMixingChamberVol final : public CZvoOnlineSpirometerFn
{
public:
    static constexpr double NO_MINIMUM = 1000000;

    explicit CZvoOnlineNLSpiroMixingChamberVol(CCompChannelSettings* settings);
    ~CZvoOnlineNLSpiroMixingChamberVol() override;

    float Eval(const float* frame) override
    {
        TakeRecordingPressureOnce();
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        CSpirometerIntegration& v = m_integration;
        ++v.m_counter;
        const double y = m_average.FilterData(x);
        if (v.m_counter <= v.m_baseline_samples) {
            if (v.m_counter > v.m_skipped_samples)
                v.m_offset += y / static_cast<double>(v.m_baseline_samples - v.m_skipped_samples);
            return 0.0f;
        }
        const int64_t left = m_countdown--;
        if (left < 2) {
            m_countdown = m_window;
            if (m_minimum > v.m_offset)
                v.m_offset = m_minimum;
            m_minimum = NO_MINIMUM;
        } else if (y < m_minimum) {
            m_minimum = y;
        }
        v.m_volume += m_table.Increment(y - v.m_offset, m_expired_factor) * m_step;
        return static_cast<float>(v.m_volume * m_scale);
    }

    const CSpirometerTable& GetTable() const { return m_table; }
    int GetAverageTaps() const { return m_average.GetOrder(); }

private:
    CZvoFilter m_average;
    int64_t m_window;    // trunc(10 fs) frames after the first window
    int64_t m_countdown; // from trunc(300 fs)
    double m_minimum = NO_MINIMUM;
    CSpirometerTable m_table;
};
