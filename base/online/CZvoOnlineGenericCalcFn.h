// The base of the calculators that measure cycles online while a block is recorded.
#pragma once

#include "CChannelUnitsSettings.h"

#include <cstdint>
#include <vector>

class CZvoOnlineCalcData;

// A calculator reads its settings from its online-calculation record when it is built,
// is fed one frame (the newest value of every channel, by mapped channel index) per
// sample instant, and writes each finished row of results back into the record. Rows
// come every N completed cycles, or every T frames in time mode, from the record's
// averaging setting. The record is not owned and must outlive the calculator.
//
// Threads. Built on the GUI thread before a recording: a calculator then copies what it
// uses of the record's settings (channels, parameters, the units record of its percent
// thresholds, the sampling rate) and grows the record's results to its outputs, so that
// set-ups may change the record while it runs. Eval runs on the recording worker; it
// writes only the results, below the size they had when it was built, and publishes
// each row for the GUI.
class CZvoOnlineGenericCalcFn
{
public:
    // The online frame holds the mapped channels 0 to 255.
    static constexpr int NUM_FRAME_CHANNELS = 256;

    explicit CZvoOnlineGenericCalcFn(CZvoOnlineCalcData* record);
    CZvoOnlineGenericCalcFn(const CZvoOnlineGenericCalcFn&) = delete;
    CZvoOnlineGenericCalcFn& operator=(const CZvoOnlineGenericCalcFn&) = delete;

    // True when the frame completes a cycle; the base completes none.
    virtual bool Eval(const float* frame);
    virtual ~CZvoOnlineGenericCalcFn();

    // A calculator whose channel list names a channel outside the online frame measures
    // nothing: its Eval gives false and writes nothing.
    bool IsInert() const { return m_inert; }

    CZvoOnlineCalcData* m_data;
    std::vector<double> m_sums;
    int32_t m_cycles_in_sum;
    bool m_by_cycles;
    int32_t m_cycles_per_row;
    int32_t m_samples_per_row;
    int32_t m_samples_since_row;

    double GetUpperThreshold() const { return m_upper_threshold; }
    double GetLowerThreshold() const { return m_lower_threshold; }

protected:
    // ---- At construction.
    // Takes the thresholds of the cycle detector from the parameters: 0 percent thresholds
    // when not 0, 1 the upper and 2 the lower threshold. A list of fewer than three
    // parameters becomes 1, 60, 50 (percent thresholds at 60 and 50 %); otherwise a lower
    // threshold above the upper one trades places with it. Both change the record itself.
    void TakeThresholdParameters();
    // The calculator has outputs results: the record's results grow to them (never shrink)
    // and the sums get one entry each.
    void PrepareOutputs(int outputs);
    // The channel that list entry k names, or 0 when the list holds fewer than count
    // entries; a channel outside the frame makes the calculator inert.
    int32_t InputChannel(size_t k, size_t count);
    // Parameter k of the record, 0 when its list does not reach it.
    double ParameterOrZero(size_t k) const;

    // ---- On the recording worker.
    // In percent mode, before each frame: the thresholds at their percentages of the
    // display range of the units record, read now; without a record they stay as they are.
    void FollowDisplayRange()
    {
        if (!m_percent || m_range_units == nullptr)
            return;
        const double top = m_range_units->m_display_max;
        const double bottom = m_range_units->m_display_min;
        m_upper_threshold = bottom + (top - bottom) * m_upper_parameter / 100;
        m_lower_threshold = bottom + (top - bottom) * m_lower_parameter / 100;
    }
    // A completed cycle's values (one per output; output 1, the row's time, is not summed)
    // join the sums; in cycle mode the N-th cycle writes the row, timed at frame.
    void AddCycle(const double* values, int64_t frame);
    // Counts the frame toward a time-mode row, and writes that row once T frames have
    // passed and a cycle is in the sums.
    void CountFrame(int64_t frame)
    {
        if (m_by_cycles || m_samples_per_row <= 0)
            return;
        // The count stops at T: a stretch without cycles never overflows it.
        if (m_samples_since_row < m_samples_per_row)
            ++m_samples_since_row;
        if (m_samples_since_row >= m_samples_per_row && m_cycles_in_sum > 0) {
            WriteRow(frame);
            m_samples_since_row = 0;
        }
    }

    // Copied from the record at construction.
    double m_rate;
    const CChannelUnitsSettings* m_range_units;
    bool m_inert;
    bool m_percent = false;
    double m_upper_parameter = 0, m_lower_parameter = 0;

    double m_upper_threshold = 0, m_lower_threshold = 0;

private:
    // Every result becomes its sum over the cycles in it; output 1 the time of frame.
    void WriteRow(int64_t frame);

    int m_outputs;
};
