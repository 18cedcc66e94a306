// The vendor requests of the 800- and 900-series recorders, shared by their driver and their
// simulated unit.
#pragma once

#include <cstdint>

namespace zvo8xx {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_CHANNEL_SETUP = 1, // wValue: bit 0 the output, bit 1 the digital input; wIndex: inputs 1 to 16
    REQ_INTER_SAMPLE_DELAY = 2,
    REQ_STOP = 3,  // 0x7FFF, 0
    REQ_START = 4, // 0, 0
    REQ_DIGITAL_OUTPUTS = 5,
    REQ_STIMULATOR_OFF = 6, // 0x7FFF, 0: the output at 0 V
    REQ_FIRE = 7,           // fire the stored parameter block
};

// The unit counts in 5 µs steps.
constexpr int UNIT_CLOCK = 200000;
// The bytes of the parameter block that describe the protocol (the fire flag included).
constexpr int BLOCK_PROTOCOL_BYTES = 38;

// Analog inputs of a model of the family; 0 for another model.
inline int InputsOfModel(int model)
{
    switch (model) {
    case 12:
    case 48:
        return 8;
    case 13:
    case 49:
        return 16;
    case 14:
        return 32;
    case 15:
        return 64;
    default:
        return 0;
    }
}

} // namespace zvo8xx
