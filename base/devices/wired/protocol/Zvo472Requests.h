// The vendor requests of the older USB recorders (models 3 and 5, and the eight-input model
// 4), shared by their drivers and their simulated units.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvo472 {

// "In" requests read 8 bytes from the unit; "out" requests carry no data.
enum Request : uint8_t
{
    REQ_IDENTIFY = 0x48,        // in: 0x0BF0, 0; the 8-byte block of firmware and date
    REQ_START_SCAN = 0x4A,      // out: 0x15, 1
    REQ_SCAN_LIST = 0x4B,       // in: scan-list bytes 1 and 2, bytes 3 and 4
    REQ_SCAN_LIST_HIGH = 0x4C,  // in: scan-list bytes 5 and 6, bytes 7 and 8 (eight inputs)
    REQ_SCAN_INTERVAL = 0x4D,   // in: scan interval, scan count; halts the scanning
    REQ_INPUT_MODES = 0x4E,     // out: 0, code of input 2 × 4 + code of input 1
    REQ_LEVEL = 0x4F,           // out: 12-bit level of output 1, 0
    REQ_TABLE_START = 0x50,     // out: repeats × 256 + stages, delay code
    REQ_LEVEL_2 = 0x51,         // out: 12-bit level of output 2, 0
    REQ_DIGITAL_OUTPUTS = 0x54, // out: output byte, 0
    REQ_RECORD_FLAGS = 0x55,    // in: record flags, 0
};

constexpr uint16_t REPLY_LENGTH = 8;
constexpr uint16_t START_SCAN_VALUE = 0x15;
constexpr uint16_t START_SCAN_INDEX = 1;
// The scan interval and count that park the unit.
constexpr uint16_t PARK_INTERVAL = 100;
constexpr uint16_t PARK_COUNT = 1;
// Added to the scan count: every sub-sample ends with the extra words (read-backs, digital input).
constexpr uint16_t EXTRA_WORDS = 256;
// The middle of a 12-bit level: the output's rest at about 0 V.
constexpr uint16_t MID_SCALE = 0x800;
// The unit counts its scan interval and stimulator times in ticks of 10 µs.
constexpr int TICKS_PER_SECOND = 100000;

// The converter's control byte that selects each input, in input order.
inline constexpr uint8_t SCAN_CODES_472[] = {0x97, 0xD7, 0xA7, 0xE7};
inline constexpr uint8_t SCAN_CODES_376[] = {0x87, 0xC7, 0x97, 0xD7, 0xA7, 0xE7, 0xB7, 0xF7};
constexpr size_t INPUTS_472 = sizeof(SCAN_CODES_472);
constexpr size_t INPUTS_376 = sizeof(SCAN_CODES_376);

// The host-built stage table of models 3 and 5 on the bulk OUT pipe: 32 entries of a level
// code and a time code.
constexpr int TABLE_STAGES = 32;
constexpr size_t TABLE_BYTES = 4 * TABLE_STAGES;
// The parameter block of both outputs of model 4.
constexpr size_t BLOCK_376_BYTES = 64;

// Record flags of model 4: which extra words each sub-sample carries.
constexpr uint16_t RECORD_READBACK_1 = 0x1;
constexpr uint16_t RECORD_READBACK_2 = 0x2;
constexpr uint16_t RECORD_DIGITAL = 0x400;

} // namespace zvo472
