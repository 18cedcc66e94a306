// The vendor requests of the model-31 recorder, shared by its driver and its simulated unit.
#pragma once

#include <cstdint>

namespace zvo570z {

enum Request : uint8_t
{
    REQ_IDENTIFY = 0,
    REQ_CHANNEL_SETUP = 2,
    REQ_INTER_SAMPLE_DELAY = 3,
    REQ_STOP = 4,
    REQ_SYNC_ROLE = 5,
    REQ_INPUT_MODE = 6,
    REQ_DIGITAL_OUTPUTS = 8,
};

// The identification text: 14 characters, every second byte from byte 2 on.
constexpr size_t FIRST_CHARACTER = 2;
constexpr size_t MAX_CHARACTERS = 14;

// The code word of the impedance mode, whose input-mode request carries an excitation word.
constexpr uint16_t IMPEDANCE_CODE = 1;
// Excitation word = EXCITATION_CLOCK / (5 × inter-sample delay word).
constexpr unsigned EXCITATION_CLOCK = 100000;

// The unit counts in 5 µs steps.
constexpr int UNIT_CLOCK = 200000;

// Bytes of the read that empties the data pipe before a start.
constexpr uint32_t DRAIN_BYTES = 128;

} // namespace zvo570z
