// Protocol records the stimulator strip's and page's tests start from.
#pragma once

#include "CDacChannelSettings.h"

#include <bitset>

namespace stimtest {

// An output with everything offered and room for it: 0.1 ms updates, 2 s pulses, 5 s times,
// 10 s intervals, 100 pulses, 50 repeats, +-10 V.
inline DAC_Common_Limits Limits(unsigned capabilities = 0)
{
    DAC_Common_Limits limits{};
    limits.max_delay = 1;
    limits.min_amplitude = -10;
    limits.max_amplitude = 10;
    limits.amplitude_resolution = 0.001f;
    limits.max_pulses = 100;
    limits.update_period = 1e-4f;
    limits.max_time = 5;
    limits.max_pulse_time = 2;
    limits.max_repeats = 50;
    limits.max_intertrain = 10;
    limits.num_transitions = 1000;
    limits.protocol_mask = 0x1FFFF;
    limits.capability_flags = capabilities;
    return limits;
}

// On 5 ms, off 15 ms, so 50 Hz either way; a quarter-second interval.
inline CDacChannelSettings Record(int protocol, unsigned time_flags = 0, unsigned capabilities = 0)
{
    CDacChannelSettings record;
    record.m_protocol = protocol;
    record.m_limits = Limits(capabilities);
    record.m_time_flags = std::bitset<4>(time_flags);
    record.m_amplitude = 1.5f;
    record.m_amplitude2 = 0.5f;
    record.m_holding_potential = -0.25f;
    record.m_num_pulses = 3;
    record.m_num_trains = 2;
    record.m_on_time = 0.005f;
    record.m_off_time = 0.015f;
    record.m_frequency = 50;
    record.m_intertrain_duration = 0.25f;
    record.m_rise_time = 0.01f;
    record.m_s1s2_period = 4;
    record.m_s2s3_period = -20;
    record.m_num_s2_pulses = 1;
    record.m_num_s3_pulses = 2;
    return record;
}

} // namespace stimtest
