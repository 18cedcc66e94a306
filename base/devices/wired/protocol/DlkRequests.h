// The vendor requests of the 800-family four-input recorder and of the pulse-oximeter unit,
// and the arithmetic of their start request, shared by both drivers and their simulated units.
#pragma once

#include <cstdint>

namespace dlk {

enum Request : uint8_t
{
    REQ_STOP = 0x50,            // 0x0015, 1
    REQ_START = 0x52,           // wValue: the control word, wIndex: the timer reload
    REQ_DIGITAL_OUTPUTS = 0x53, // wValue: the four outputs
    REQ_INFORMATION = 0x54,     // 0x0BF0, 0: the 64-byte information block
    REQ_INPUT_MUX = 0x55,       // wValue: 1 offset measurement, 0 normal; wIndex 0x00FF; one status byte
};

constexpr uint16_t STOP_VALUE = 0x0015;
constexpr uint16_t STOP_INDEX = 1;
constexpr uint16_t INFORMATION_VALUE = 0x0BF0;
constexpr uint16_t INFORMATION_LENGTH = 64;
constexpr uint16_t INPUT_MUX_INDEX = 0x00FF;
constexpr uint16_t INPUT_MUX_OFFSETS = 1;
constexpr uint16_t INPUT_MUX_NORMAL = 0;
constexpr uint8_t INPUT_MUX_ACCEPTED = 0;

// Control word: bits 0 to 3 the analog inputs, bit 4 the digital input word, and the slow
// flag, with which the timer counts ten times as long per sample.
constexpr uint16_t CONTROL_INPUTS = 0x000F;
constexpr uint16_t CONTROL_DIGITAL = 0x0010;
constexpr uint16_t CONTROL_SLOW = 0x0A00;
// Raw samples per second over all inputs below which the slow flag is set.
constexpr int SLOW_BELOW = 400;
constexpr double SLOW_FACTOR = 10.0;
// The timer runs at 24 MHz and counts up from the reload to 65536 per sample.
constexpr double TIMER_CLOCK = 24000000.0;
constexpr double TIMER_SPAN = 65536.0;

// The start request of a set-up: the control word and timer reload, and the raw samples per
// second over all enabled inputs that they give. fits is false when the timer cannot count
// that rate in 16 bits (too slow, or no input at all): nothing may be sent for it then.
struct StartRequest
{
    bool fits = false;
    uint16_t control = 0;
    uint16_t reload = 0;
    int total = 0;
};

// analog_mask: the enabled inputs (bits 0 to 3); digital: the digital input word enabled.
StartRequest StartRequestFor(unsigned analog_mask, bool digital, int oversampling, float speed);

// The scans per second a unit runs at for a start request it was sent; 0 when it names no
// input or the reload gives no rate.
double ScanRateOf(uint16_t control, uint16_t reload);

} // namespace dlk
