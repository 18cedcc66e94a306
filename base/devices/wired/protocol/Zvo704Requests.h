// The vendor requests of the 700-series recorders and their stream, shared by their driver
// and their simulated unit.
#pragma once

#include <cstdint>

namespace zvo704 {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_AVAILABILITY = 1,    // first two reply bytes: a 0 bit = channel present
    REQ_STOP_OUTPUTS = 3,    // the outputs whose mask bit is 0 stop
    REQ_START_OUTPUTS = 5,   // wValue 1; the outputs whose mask bit is 0 start
    REQ_DIGITAL_OUTPUTS = 7, // the output byte
    REQ_SAMPLE_TIMER = 9,    // timer reload and the mask of the channels not in use; samples
    REQ_STOP_SAMPLING = 10,
    REQ_CHANNEL_SETUP = 11, // wIndex: words per sub-sample
    REQ_STATUS = 12,        // first reply byte; with wValue 0x0BF0 the unit's option
    REQ_SYNC_SETUP = 13,
};

// wValue of the identification, availability and option requests.
constexpr uint16_t QUERY_VALUE = 0x0BF0;
// Reply length of every request but the identification.
constexpr uint16_t REPLY_LENGTH = 8;
// The unit's sample timer counts half periods of 10 µs: reload = 2 × period - 1, so it
// samples 200000 / (reload + 1) times per second.
constexpr int TIMER_CLOCK = 200000;
// Units of this family chain only with each other.
constexpr int SYNC_FAMILY = 1;

// The stimulator block: its size, the part that describes the output's protocol, and where
// it says which output it is for and where the output's input and read-back stand in a
// sub-sample (255 minus the word's position; 0 when not in the stream).
constexpr int BLOCK_SIZE = 64;
constexpr int BLOCK_PROTOCOL_BYTES = 46;
constexpr int BLOCK_OUTPUT_BYTE = 0;
constexpr int BLOCK_ANALOG_SLOT_BYTE = 43;
constexpr int BLOCK_READBACK_SLOT_BYTE = 44;
constexpr uint8_t BLOCK_FIRE_FLAG = 16;
constexpr int MAX_OUTPUTS = 16;

// Analog inputs (and outputs) of a model of the family; 0 for another model.
inline int InputsOfModel(int model)
{
    switch (model) {
    case 7:
    case 202:
    case 206:
        return 4;
    case 8:
    case 203:
        return 8;
    case 9:
    case 204:
        return 16;
    default:
        return 0;
    }
}

} // namespace zvo704
