// The record of one detected ECG cycle.
#pragma once

#include <wx/string.h>

#include <cstdint>

// One R-R interval found by the R-wave detector: where its R wave lies, the seven
// classifier values that the ECG analysis tests against its artifact limits, and where the
// cycle stands in the recording. A list of records always ends with two summaries, the
// smallest and then the largest of each classifier value over the cycles. A value type.
class CECGClassifierData
{
public:
    static constexpr int NUM_CLASSIFIER_VALUES = 7;

    // Classifier value k (0 rate ... 6 T amplitude, in record order); 0 beyond.
    double GetClassifierValue(int k) const;
    void SetClassifierValue(int k, double value);
    // The seven classifier values as the artifact page's current-cycle text shows them.
    wxString GetCurrentCycleParameters() const;

    // 1 when detected; the ECG analysis writes its validation states here.
    int32_t m_state = 0;
    // The R wave's sample index in its block.
    int64_t m_r_index = 0;
    double m_rr_rate = 0;
    double m_rr_interval = 0;
    // Heart rate of the interval to the next R wave, beats per minute.
    double m_rate = 0;
    // The R wave minus the isoelectric baseline, in channel units.
    double m_r_amplitude = 0;
    // Sum of the absolute differences between adjacent points of the cycle window.
    double m_activity = 0;
    // Square root of the summed squared distances of the window's points from the baseline.
    double m_noise = 0;
    // The baseline minus the window's lowest point.
    double m_minimum = 0;
    // Highest point of the P window minus the baseline.
    double m_p_amplitude = 0;
    // Highest point of the T window minus the baseline.
    double m_t_amplitude = 0;
    // Seconds from the start of the analysed span to the block's start.
    double m_block_time_offset = 0;
    // Seconds: the R wave's time.
    double m_r_time = 0;
    int32_t m_block_index = 0;
    // Running number of the cycle within its detection pass, from 1.
    int32_t m_cycle_number = 0;
};
