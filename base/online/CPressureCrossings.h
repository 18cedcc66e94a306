// The beat detector of the pressure-based online calculators.
#pragma once

#include <cstdint>

// Upward crossings of a pressure with two thresholds and hysteresis: a crossing is the
// first frame above the upper threshold after the pressure has been below the lower one;
// values between the thresholds, and values that are not numbers, change nothing. The
// blood-pressure and the pressure-volume loop calculators end a cycle at each crossing.
class CPressureCrossings
{
public:
    enum State
    {
        NONE = 0,
        BELOW = 1, // below the lower threshold since the last crossing
        ABOVE = 2, // above the upper threshold
    };

    // True when p at frame crosses upward; frames is then the distance to the crossing
    // before (to frame -1 for the first).
    bool Crossing(double p, double upper, double lower, int64_t frame, int64_t& frames)
    {
        bool crossing = false;
        if (m_state == BELOW && p > upper) {
            m_state = ABOVE;
            frames = frame - m_last_crossing;
            m_last_crossing = frame;
            crossing = true;
        }
        if (p < lower)
            m_state = BELOW;
        if (p > upper)
            m_state = ABOVE;
        return crossing;
    }

    int32_t m_state = NONE;
    int64_t m_last_crossing = -1;
};
