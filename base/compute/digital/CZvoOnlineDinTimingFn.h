// The edge detection that the online timing measures of digital inputs share.
#pragma once

#include "CDigitalLineLevel.h"
#include "CZvoOnlineGenericFn.h"

#include <cstdint>

// Follows the level of ch1's chosen lines frame by frame. A rising edge is a frame whose
// level is active after an inactive one, a falling edge the reverse; the first frame has
// no level before it and is never an edge. Frames are counted from 1; the measures hold
// their value, 0 until the first one, and narrow it to float.
class CZvoOnlineDinTimingFn : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineDinTimingFn(CCompChannelSettings* settings);
    ~CZvoOnlineDinTimingFn() override;

protected:
    enum Edge
    {
        NO_EDGE = 0,
        RISING = 1,
        FALLING = 2,
    };
    enum LevelState
    {
        NO_SAMPLE = 0,
        INACTIVE = 1,
        ACTIVE = 2,
    };

    // Counts the frame and moves the level state with it; the edge it makes. Without a
    // first source the level stays where it is.
    Edge Step(const float* frame)
    {
        ++m_counter;
        float x = 0;
        if (!ReadFirstSource(frame, x))
            return NO_EDGE;
        const int level = m_lines.IsActive(x) ? ACTIVE : INACTIVE;
        const int before = m_level_state;
        m_level_state = level;
        if (before == INACTIVE && level == ACTIVE)
            return RISING;
        if (before == ACTIVE && level == INACTIVE)
            return FALLING;
        return NO_EDGE;
    }
    double SamplingSpeed() const { return m_settings->m_parameters[0]; }

    CDigitalLineLevel m_lines;
    int m_level_state;
    // 64-bit: at the fastest speeds a 32-bit frame count runs out within hours.
    int64_t m_counter;
    int64_t m_last_rising;  // 0 before the first
    int64_t m_last_falling; // 0 before the first
    double m_value;
};
