// The online calculator of the vital-signs bar.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

#include <cstdint>
#include <vector>

// Over consecutive windows of whole minutes (the record's averaging setting; below 1
// counts as 1) the calculator watches a pulse channel (channel list entry 0), a CO2 channel
// (entry 1) and an SpO2 channel (entry 2) and writes one row per window: the windows
// completed, the elapsed minutes, the mean heart rate and beat interval, end-tidal CO2,
// SpO2, pulse amplitude and respiration rate, and the low (0.04 to 0.16 Hz) and high (0.18
// to 0.4 Hz) band powers of the beat-interval differences, from a Blackman-windowed
// transform of the window. Rows are those of the OSB label tables.
//
// Beats and breaths are upward crossings of two thresholds, parameter 1 plus and minus
// parameter 2 percent of the display range of the pulse channel's units record (m_units1)
// and of the CO2 channel's (m_units2), read at every frame; without a units record the
// thresholds are 0. A beat or breath that spans a window's end counts in the window where
// it ends; a window without one keeps the rows it would have written. With fewer than
// three channels all three are channel 0; a channel outside the online frame, or a window
// too long for memory or the 32-bit frame count, makes the calculator inert. When the
// transform cannot take the window's length, the two band powers keep their values.
class CZvoOnlineOSBCalc : public CZvoOnlineGenericCalcFn
{
public:
    static constexpr int NUM_OUTPUTS = 10;
    enum Output
    {
        WINDOWS = 0,
        MINUTES = 1,
        HEART_RATE = 2,
        BEAT_INTERVAL = 3,
        END_TIDAL_CO2 = 4,
        SPO2 = 5,
        PULSE_AMPLITUDE = 6,
        RESPIRATION_RATE = 7,
        LOW_BAND_POWER = 8,
        HIGH_BAND_POWER = 9,
    };

    explicit CZvoOnlineOSBCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineOSBCalc() override;

    // True at the frame that completes a window and writes its row.
    bool Eval(const float* frame) override;

    int32_t GetWindowFrames() const { return m_window_frames; }

private:
    static void Thresholds(const CChannelUnitsSettings* units, double upper_percent, double lower_percent,
                           double& upper, double& lower);
    void FollowBreaths(double x);
    void FollowBeats(double y);
    void ResetPulseExtremes();
    void EndWindow();
    double BandPower(int first, int end) const;

    double m_co2_upper = 0, m_co2_lower = 0;
    double m_pulse_upper = 0, m_pulse_lower = 0;
    int32_t m_co2_channel, m_spo2_channel, m_pulse_channel;
    int32_t m_window_frames = 0;
    int64_t m_frames_in_window = 0;
    int32_t m_breath_counter = -1, m_beat_counter = -1;
    int64_t m_total_frames = 0;
    int64_t m_latest_breath_start = 0, m_latest_beat = 0;
    double m_upper_percent, m_lower_percent;
    int32_t m_breaths_in_window = 0, m_beats_in_window = 0;
    int32_t m_co2_state = 0, m_pulse_state = 0;
    double m_previous_beat_interval = 0, m_latest_beat_interval = 0;
    double m_co2_max = 0;
    double m_breath_rate = 0, m_heart_rate = 0;
    double m_pulse_max = 0, m_pulse_min = 0;
    double m_sum_heart_rate = 0, m_sum_co2_max = 0, m_sum_spo2 = 0, m_sum_amplitude = 0, m_sum_breath_rate = 0;
    double m_low_power = 0, m_high_power = 0;
    const CChannelUnitsSettings* m_pulse_units;
    const CChannelUnitsSettings* m_co2_units;
    std::vector<double> m_real, m_imaginary, m_window;
};
