// The baseline, reset and volume state of the spirometer volume channels.
#pragma once

#include <cstdint>

class CCompChannelSettings;

// The baseline, the reset modes and the volume of the online volume evaluators; the
// recomputation runs it without a baseline phase.
//
// The first N frames are the baseline phase: they read 0, and the offset becomes the mean of
// frames K + 1 to N. Then each frame's corrected signal d = x - offset first runs the reset
// mode: 1 "Reset After" sets the volume to 0 where d turns from below 0 to above 0 once R
// frames have passed since the last reset; 2 "Reset Every Cycle" at every such turn; 3 "Time
// Constant" lets the volume decay by e^(-1/R) per frame before the frame's increment (to 0
// each frame for R <= 0); any other mode never resets.
struct CSpirometerIntegration
{
    // N = trunc(param3 fs) baseline frames, of which the first K = trunc(fs / 10) are
    // skipped when N - K >= 10 (else none); a fixed baseline (extra parameter 6 above 0)
    // makes N 0 and the offset param3. R = trunc(param1 fs), reset mode trunc(param2).
    explicit CSpirometerIntegration(const CCompChannelSettings& definition);

    // Counts the frame; true while it is one of the baseline phase.
    bool InBaseline(double x)
    {
        ++m_counter;
        ++m_reset_counter;
        if (m_counter > m_baseline_samples)
            return false;
        if (m_counter > m_skipped_samples)
            m_offset += x / static_cast<double>(m_baseline_samples - m_skipped_samples);
        m_previous = x - m_offset;
        return true;
    }
    // d for x after the reset mode.
    double Corrected(double x)
    {
        const double d = x - m_offset;
        switch (m_reset_mode) {
        case 1:
            if (m_reset_counter >= m_reset_samples && d > 0 && m_previous < 0) {
                m_volume = 0;
                m_reset_counter = 0;
            }
            break;
        case 2:
            if (d > 0 && m_previous < 0)
                m_volume = 0;
            break;
        case 3:
            m_volume *= m_decay;
            break;
        default:
            break;
        }
        m_previous = d;
        return d;
    }

    int64_t m_skipped_samples;  // K
    int64_t m_baseline_samples; // N
    double m_volume = 0;
    double m_previous = 0;   // the corrected signal of the frame before
    int64_t m_reset_samples; // R
    int64_t m_reset_counter = 0;
    double m_offset = 0;
    int64_t m_counter = 0;
    int m_reset_mode;
    double m_decay; // e^(-1/R), 0 for R <= 0
};
