// The vendor requests of the model-23 flow recorder, shared by its driver and its simulated
// unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvokfl560 {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_CHANNEL_SETUP = 1,
    REQ_RATE = 2,
    REQ_STOP = 3,
    REQ_START = 4,
    REQ_DIGITAL_OUTPUTS = 5,
    REQ_STIMULATOR_OFF = 6,
    REQ_FIRE = 7,
    REQ_TABLE_HEADER = 8,
    REQ_TABLE_END = 9,
};

// Every request but the identification has an 8-byte reply.
constexpr uint16_t REPLY_LENGTH = 8;
// Stop sampling, and the pause between the sweeps of a scope recording.
constexpr uint16_t STOP_WORD = 0x3800;
// The stimulator level word: 0x3000 with the 12-bit level code; 0x3800 is 0 V.
constexpr uint16_t LEVEL_WORD_BASE = 0x3000;
constexpr uint16_t OFF_WORD = 0x3800;
constexpr uint16_t LEVEL_MASK = 0x0FFF;

// Bits of the channel set-up request's wIndex besides the analog inputs (bits 0 to 3).
constexpr uint16_t SETUP_INPUT_BITS = 0x0F;
constexpr uint16_t SETUP_OUTPUT_BIT = 0x10;
constexpr uint16_t SETUP_DIGITAL_BIT = 0x20;
constexpr int ANALOG_INPUTS = 4;

// The rate request's wValue: 0x88 in the high byte, 200000 / rate in the low byte.
constexpr uint16_t RATE_HIGH_BYTE = 0x8800;
constexpr int UNIT_CLOCK = 200000;

// The segment table on the bulk OUT pipe: 256 entries of a level word and a duration count.
constexpr size_t TABLE_ENTRIES = 256;
constexpr size_t ENTRY_BYTES = 4;
constexpr size_t TABLE_BYTES = TABLE_ENTRIES * ENTRY_BYTES;

} // namespace zvokfl560
