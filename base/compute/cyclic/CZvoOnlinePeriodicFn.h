// The cycle detection that the online periodic measures share.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CZvoOnlineGenericFn.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Detects cycles on the timing channel ch2 with two thresholds and hysteresis: an upward
// crossing is the move from below the lower threshold to above the upper one, and each
// upward crossing after the first completes a cycle whose length is the number of frames
// since the one before. The measures derived from it hold their value until the next
// cycle completes, and read 0 until the first one.
//
// The thresholds are param1 (upper) and param2 (lower), or, when param3 and param4 are
// both above -1, a level and a hysteresis width in percent of the timing channel's
// display range, recomputed every frame so that a change of the range moves them from the
// next frame on. The channel's set-up has made ch2 the measured channel ch1 when ch2 had
// no units record.
class CZvoOnlinePeriodicFn : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlinePeriodicFn(CCompChannelSettings* settings);
    ~CZvoOnlinePeriodicFn() override;

    double GetUpperThreshold() const { return m_upper_threshold; }
    double GetLowerThreshold() const { return m_lower_threshold; }
    bool IsPercentMode() const { return m_percent_mode; }

    // The thresholds of a level and a hysteresis width, both in percent of the display
    // range from display_min to display_max: level ± half the width.
    static void PercentThresholds(double level, double width, double display_min, double display_max, double& upper,
                                  double& lower)
    {
        const double range = display_max - display_min;
        const double middle = level * range / 100 + display_min;
        const double half = width * range / 100 * 0.5;
        upper = middle + half;
        lower = middle - half;
    }

protected:
    enum State
    {
        UNKNOWN = 0,
        BELOW = 1, // the timing value has been below the lower threshold
        ABOVE = 2, // it has been above the upper threshold
    };

    // The start of every frame: the thresholds follow the display range, the frame is
    // counted, and the timing value is read.
    double BeginFrame(const float* frame)
    {
        if (m_percent_mode)
            FollowDisplayRange();
        ++m_sample_counter;
        return Source(frame, 1);
    }

    // Moves the state with the timing value v; true when v completes a cycle, whose length
    // in frames goes to period. The frame of the crossing belongs to the cycle it completes.
    bool CompletesCycle(double v, int64_t& period)
    {
        bool complete = false;
        if (m_state == BELOW && v > m_upper_threshold) {
            m_state = ABOVE;
            if (m_last_crossing > 0) {
                period = m_sample_counter - m_last_crossing;
                complete = true;
            }
            m_last_crossing = m_sample_counter;
        }
        FollowLevel(v);
        return complete;
    }

    // Values between the thresholds leave the state as it is; a value that is not a number
    // fails both tests.
    void FollowLevel(double v)
    {
        if (v < m_lower_threshold)
            m_state = BELOW;
        if (v > m_upper_threshold)
            m_state = ABOVE;
    }

    // The frame's value of source slot (0 for ch1, 1 for ch2); not a number without a
    // channel, so that it completes no cycle.
    double Source(const float* frame, int slot) const
    {
        const int channel = m_settings->m_source_channels[slot];
        return channel >= 0 ? static_cast<double>(frame[channel]) : std::numeric_limits<double>::quiet_NaN();
    }

    double SamplingSpeed() const { return m_settings->m_parameters[0]; }

    // A running extreme of the measured channel holds no value until the cycle's first
    // sample that is a number; a value that is not a number never replaces one, so the
    // extreme of a cycle is that of the samples it covers.
    static constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();
    static void KeepLarger(double& maximum, double x)
    {
        if (x > maximum || std::isnan(maximum))
            maximum = x;
    }
    static void KeepSmaller(double& minimum, double x)
    {
        if (x < minimum || std::isnan(minimum))
            minimum = x;
    }

    int m_state;
    // Counters are 64-bit: at the fastest sampling speeds a 32-bit count of frames runs out
    // within hours.
    int64_t m_sample_counter; // frames seen, counted from 1
    int64_t m_last_crossing;  // the frame of the last upward crossing, 0 before the first
    double m_output;
    double m_upper_threshold;
    double m_lower_threshold;
    bool m_percent_mode;

private:
    // The GUI may change the range at any time; each limit is read once, atomically.
    void FollowDisplayRange()
    {
        const CChannelUnitsSettings* timing = m_settings->m_source_units[1];
        if (timing == nullptr)
            return;
        const double display_max = timing->m_display_max;
        const double display_min = timing->m_display_min;
        PercentThresholds(m_settings->m_parameters[3], m_settings->m_parameters[4], display_min, display_max,
                          m_upper_threshold, m_lower_threshold);
    }
};
