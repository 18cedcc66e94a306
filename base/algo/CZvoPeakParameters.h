// Measurement of one response peak in a window of stored samples.
#pragma once

#include <cstdint>
#include <deque>
#include <cstddef>
#include <vector>

// Measures, at construction, the peak in the samples start .. start + length - 1 of a
// series: baseline, extremes, smoothed slopes, the crossings of three percentage levels on
// the way up and down, and what follows from them. The caller reads the results directly.
//
// Settings by position (0 to 3 belong to the callers): 4 direction (above 0 measures a
// negative-going peak), 5 baseline duration in seconds, 6 top, 7 mid and 8 low level in
// percent of the peak height. A missing series, window or settings list, a settings list
// with fewer than nine entries, or a window outside the series leaves every result 0.
class CZvoPeakParameters
{
public:
    static constexpr size_t NUM_SETTINGS = 9;

    CZvoPeakParameters(const std::deque<float>& data, int length, const std::vector<double>* parameters,
                       double sampling_rate, int start);
    virtual ~CZvoPeakParameters() = default;
    CZvoPeakParameters(const CZvoPeakParameters&) = delete;
    CZvoPeakParameters& operator=(const CZvoPeakParameters&) = delete;

    double m_max_amplitude = 0;   // largest sample minus the baseline
    double m_min_amplitude = 0;   // smallest sample minus the baseline
    int64_t m_max_index = 0;      // index of the largest sample in the series
    int64_t m_min_index = 0;      // index of the smallest sample in the series
    double m_max_slope = 0;       // largest smoothed slope, units per second
    double m_min_slope = 0;       // smallest smoothed slope
    int64_t m_max_slope_time = 0; // samples from the window start to the largest slope
    int64_t m_min_slope_time = 0; // samples from the window start to the smallest slope
    int64_t m_baseline_count = 0; // samples averaged for the baseline
    double m_baseline = 0;
    int32_t m_start = 0;         // the window's first sample in the series
    double m_leading_slope = 0;  // low to top crossing on the way up, units per sample
    double m_trailing_slope = 0; // top to low crossing on the way down
    double m_mid_amplitude = 0;  // sample in the middle of the mid-level width minus the baseline
    int64_t m_latency = 0;       // samples from the peak's onset to the max index
    int64_t m_rise_time = 0;     // samples from the low to the top level on the way up
    int64_t m_fall_time = 0;     // samples from the top to the low level on the way down
    int64_t m_low_width = 0;     // samples between the low-level crossings
    int64_t m_mid_width = 0;     // samples between the mid-level crossings
    int64_t m_top_width = 0;     // samples between the top-level crossings

private:
    void Calculate();
    void FindExtremesAndSlopes();
    double At(int64_t i) const { return static_cast<double>(m_data[static_cast<size_t>(i)]); }

    const std::deque<float>& m_data;
    const std::vector<double>* m_params;
    int32_t m_length;
    double m_sampling_rate;
};
