// The vendor requests of the model-17 recorder and its clock, shared by its driver and its
// simulated unit.
#pragma once

#include <cstdint>

namespace zvo560 {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_CHANNEL_SETUP = 1,
    REQ_INTER_SAMPLE_DELAY = 2,
    REQ_STOP = 3,
    REQ_SYNC_ROLE = 4,
    REQ_DIGITAL_OUTPUTS = 5,
    REQ_STIMULATOR_OFF = 6,
    REQ_FIRE = 7,
    REQ_WAVEFORM_HEADER = 8,
    REQ_WAVEFORM_START = 9,
    REQ_GAIN_FILTER = 11,
    REQ_SYNC_STATUS = 13,
    REQ_SYNC_SETUP = 14,
};

constexpr uint16_t STOP_WORD = 0x8000; // stop sampling: value and index
constexpr uint16_t HALT_WORD = 0x7FFF; // halt sampling, stimulator off
constexpr uint16_t OFF_WORD = 0x7FFF;  // stimulator off
// Replies of 8 bytes from firmware 3 on.
constexpr uint16_t LONG_REPLY_LENGTH = 8;
constexpr int FIRMWARE_LONG_REPLIES = 3;
constexpr int STREAM_WORD_BYTES = 2;
constexpr uint16_t REQUEST_REPLY_SPACE = 64;

// The unit counts in 5 µs steps.
constexpr int UNIT_CLOCK = 200000;

// Units of this family chain only with each other.
constexpr int SYNC_FAMILY = 2;

} // namespace zvo560
