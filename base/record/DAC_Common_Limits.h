// The hardware limits of one stimulator output.
#pragma once

#include <cstdint>

// Thirteen 32-bit values copied by value: the device layer keeps one constant instance per
// output kind and model and copies it into every stimulus protocol of that output. Time
// bounds hold at time scale 1 and grow with the time scale of a protocol's resolution.
struct DAC_Common_Limits
{
    float max_delay;
    float min_amplitude;
    float max_amplitude;
    float amplitude_resolution;
    int32_t max_pulses;   // every protocol but Pulse; halved when bipolar
    float update_period;  // seconds per output update at time-resolution index 0
    float max_time;       // on or off time, every protocol but Pulse
    float max_pulse_time; // on or off time of Pulse
    int32_t max_repeats;
    float max_intertrain;
    int32_t num_transitions; // size of the transition memory; may be 0 or negative
    uint32_t protocol_mask;  // bit t: protocol type t is offered
    uint32_t capability_flags;
};

static_assert(sizeof(DAC_Common_Limits) == 13 * 4, "the limits are thirteen 32-bit values");
