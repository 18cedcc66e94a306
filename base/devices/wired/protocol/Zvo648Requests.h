// The vendor requests of the bio-amplifier recorder (model 16), shared by its driver and its
// simulated unit.
#pragma once

#include <cstdint>

namespace zvo648 {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_CHANNEL_SETUP = 1, // wValue: bit 0 output 1's word, bit 1 the status word; wIndex: the inputs
    REQ_INTER_SAMPLE_DELAY = 2,
    REQ_STOP = 3,            // 0x7FFF, 0 halts; 21, 1 ends a measurement burst
    REQ_SYNC_ROLE = 4,       // the unit streams after it
    REQ_DIGITAL_OUTPUTS = 5, // the output byte with its two halves exchanged
    REQ_OUTPUT_LEVEL = 6,    // level, output: output 1 0x7FFF = 0 V, output 2 0 = off
    REQ_FIRE = 7,            // fire, 0: output 1's block; 1, 1: its waveform; 0, 1: output 2's train
    REQ_WAVEFORM_HEADER = 8,
    REQ_WAVEFORM_START = 9,
    REQ_READ_TRIMS = 10,    // reply byte k: trim slot k
    REQ_FILTER_CLOCK = 11,  // clock count, clock range + 256 × input
    REQ_COUPLING_GAIN = 12, // coupling and gain code, 256 × input
    REQ_SYNC_STATUS = 13,
    REQ_SYNC_SETUP = 14,
    REQ_SET_TRIM = 15, // trim value, trim slot
};

constexpr int MODEL = 16;
// The unit counts in 5 µs steps.
constexpr int UNIT_CLOCK = 200000;
// Output 1 at 0 V, output 2 off.
constexpr uint16_t OUTPUT1_ZERO = 0x7FFF;
constexpr uint16_t OUTPUT2_OFF = 0;
constexpr uint16_t HALT_WORD = 0x7FFF;
// The end of an offset measurement.
constexpr uint16_t BURST_END_VALUE = 21;
constexpr uint16_t BURST_END_INDEX = 1;
constexpr int TRIM_SLOTS = 16;
// Slots 0 to 7 trim input 1, slots 8 to 15 the same settings of input 2.
constexpr int TRIM_SLOTS_PER_INPUT = 8;

} // namespace zvo648
