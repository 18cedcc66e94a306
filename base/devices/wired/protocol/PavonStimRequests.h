// The vendor requests of the six-output stimulator unit (model 44), shared by its driver and
// its simulated unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pavonstim {

// IN requests go with bmRequestType 0xC0, OUT requests with 0x40; the unit takes nothing
// else.
enum Request : uint8_t
{
    // IN
    REQ_IDENTIFY = 0,
    REQ_SELF_CHECK_RESULT = 2,
    REQ_SYNC_STATUS = 3,
    REQ_IMPEDANCE = 5,
    REQ_CHANNEL_INFO = 6,
    // OUT
    REQ_SETUP = 50,
    REQ_RUN_SELF_CHECK = 52,
    REQ_HALT = 53,
    REQ_START = 54,
    REQ_SYNC_SETUP = 55,
    REQ_SUPPLY_ON = 56,
    REQ_SUPPLY_OFF = 57,
    REQ_STOP_OUTPUTS = 58,
    REQ_START_OUTPUTS = 63,
    REQ_LOAD_RECORD = 64,
    REQ_LOAD_PULSES = 65,
    REQ_AMPLITUDE = 66,
    REQ_MEASURE_IMPEDANCE = 67,
    REQ_COLLECT_INFO = 68,
};

constexpr uint16_t IDENTIFY_VALUE = 0x0BF0;
// wValue of the halt that ends sampling (Stop, StopADConly, Pause); the halt before the
// identification sends 0.
constexpr uint16_t HALT_SAMPLING = 0x7FFF;
// wIndex of the supply-on request.
constexpr uint16_t SUPPLY_ON_INDEX = 1;

// Every request without a data of its own carries 8 zero bytes; the blocks are 64 bytes.
constexpr uint16_t COMMAND_LENGTH = 8;
constexpr uint16_t BLOCK_LENGTH = 64;
// wIndex of the set-up request: the bytes of its packet that count.
constexpr uint16_t SETUP_MEANINGFUL_BYTES = 28;
// wValue of the record request: the bytes of a record that count.
constexpr uint16_t RECORD_BYTES = 32;

// The identification text: 14 characters, every second byte from byte 2 on.
constexpr size_t FIRST_CHARACTER = 2;
constexpr size_t MAX_CHARACTERS = 14;

// The sample clock: divider = UNIT_CLOCK / rate.
constexpr int UNIT_CLOCK = 400000;
// The transport is never sized below this data rate.
constexpr int MIN_BYTES_PER_SECOND = 51200;
// The sample count of a timed recording is a whole number of these blocks, plus one.
constexpr int SAMPLE_BLOCK = 128;

// Set-up packet offsets (little-endian 32-bit fields).
constexpr size_t SETUP_DIVIDER = 0;
constexpr size_t SETUP_INPUT_MASK = 8;
constexpr size_t SETUP_SAMPLE_COUNT = 24;

// The wIndex parts of the channel information and where each lands in the 512-byte block.
constexpr int CHANNEL_INFO_PARTS = 5;
constexpr int CHANNEL_INFO_STEP = 50;
constexpr size_t CHANNEL_INFO_BYTES = 512;
constexpr size_t SELF_CHECK_BYTES = 8;

constexpr int NUM_OUTPUTS = 6;
constexpr int NUM_MONITORS = 6;

} // namespace pavonstim
