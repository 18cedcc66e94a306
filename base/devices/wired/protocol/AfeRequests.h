// The vendor requests and the register image of the analog-front-end recorders.
#pragma once

#include <cstddef>
#include <cstdint>

// The Nesbra, Tamrel and EEG recorders are configured by a 64-byte image of their
// front-end registers, sent whole on the bulk OUT pipe before every start, and commanded by
// vendor requests from the device (bmRequestType 0xC0) whose 8-byte answers are ignored
// except where noted. The image bytes are named here by what they set.
namespace afe {

// ---- Requests.
constexpr uint8_t REQ_IDENTIFY = 0;       // wValue IDENTIFY_VALUE: 64 bytes, the identification text
constexpr uint8_t REQ_START = 1;          // start conversion with the inputs of the request
constexpr uint8_t REQ_AFTER_IDENTIFY = 2; // read after identification; its answer is not used
constexpr uint8_t REQ_HALT = 3;           // wValue 0 before identification, HALT_VALUE otherwise
constexpr uint8_t REQ_SYNC_ROLE = 4;      // wValue the unit's role in a chain, or 0
constexpr uint8_t REQ_SYNC_LINE = 5;      // set or query the synchronisation line (EEG unit)
constexpr uint8_t REQ_SAMPLE_CLOCK = 7;   // wValue the clock divider (EEG unit)

constexpr uint16_t IDENTIFY_VALUE = 0x0BF0;
constexpr uint16_t HALT_VALUE = 0x7FFF;
constexpr uint16_t REQUEST_LENGTH = 8;
constexpr uint16_t BLOCK_LENGTH = 64;
// The block read from the bulk IN pipe after a start and dropped.
constexpr uint32_t START_BLOCK_LENGTH = 128;

// The request value of the synchronisation line: drive it, enable it; 0 queries.
constexpr uint16_t SYNC_DRIVE = 1;
constexpr uint16_t SYNC_ENABLE = 2;

// The sample clock: the divider is CLOCK_RATE / converter rate.
constexpr int CLOCK_RATE = 200000;

// ---- The register image.
constexpr size_t IMAGE_BYTES = 64;
// The image as held: one spare byte after it, cleared with it and never sent.
constexpr size_t IMAGE_HELD_BYTES = IMAGE_BYTES + 1;

constexpr size_t IMAGE_DATA_RATE = 1;          // converter data rate
constexpr size_t IMAGE_TEST_SIGNAL = 2;        // test signal set-up
constexpr size_t IMAGE_REFERENCE = 3;          // reference and bias drive
constexpr size_t IMAGE_LEAD_OFF = 4;           // lead-off detection control
constexpr size_t IMAGE_INPUT_SETUP = 5;        // 5 to 12: inputs 1 to 8, power, gain, input selection
constexpr size_t IMAGE_BIAS_POSITIVE = 13;     // bias derivation of the positive inputs
constexpr size_t IMAGE_BIAS_NEGATIVE = 14;     // bias derivation of the negative inputs
constexpr size_t IMAGE_LEAD_OFF_POSITIVE = 15; // lead-off detection on the positive inputs
constexpr size_t IMAGE_LEAD_OFF_NEGATIVE = 16; // lead-off detection on the negative inputs
constexpr size_t IMAGE_GPIO = 20;
constexpr size_t IMAGE_RESPIRATION = 22; // respiration measurement (ECG front end)
constexpr size_t IMAGE_CONFIG_MORE = 23; // further configuration
constexpr size_t IMAGE_TERMINAL_A = 24;  // central terminal set-up (ECG front end)
constexpr size_t IMAGE_TERMINAL_B = 25;
constexpr size_t IMAGE_INPUT_SECOND = 26;     // 26 to 33: the unit's second byte of inputs 1 to 8
constexpr size_t IMAGE_INPUT1_EXTENSION = 34; // the unit's extension flag of input 1
constexpr size_t IMAGE_INPUTS = 8;

// Lead-off detection: off; DC detection with pull resistors (Tamrel accessory); AC
// detection (EEG lead-off modes).
constexpr uint8_t LEAD_OFF_NONE = 0x03;
constexpr uint8_t LEAD_OFF_DC_PULL = 0x13;
constexpr uint8_t LEAD_OFF_AC = 0x01;

// The data-rate byte of the ECG front end for a converter rate: the slowest of its rates
// (500 to 16000 samples/s) not below it, at most 16000.
inline uint8_t DataRateByte(int converter_rate)
{
    if (converter_rate > 8000)
        return 0xC1;
    if (converter_rate > 4000)
        return 0xC2;
    if (converter_rate > 2000)
        return 0xC3;
    if (converter_rate > 1000)
        return 0xC4;
    if (converter_rate > 500)
        return 0xC5;
    return 0xC6;
}

// ---- The EEG unit's converters.
// The converter input behind each EEG input (1 to 24): its converter A, B or C and its
// input 1 to 8 on it.
constexpr int EEG_INPUTS = 24;
constexpr const char* EEG_CONVERTER_INPUTS[EEG_INPUTS] = {"C1", "C2", "B3", "C3", "A3", "C4", "B4", "B5",
                                                          "C5", "A2", "C6", "B6", "B7", "C7", "A4", "C8",
                                                          "B8", "B1", "B2", "A5", "A6", "A7", "A8", "A1"};

// The converter input number (1 to 8) behind EEG input `input` (counted from 0).
inline int EegConverterInput(int input)
{
    return EEG_CONVERTER_INPUTS[input][1] - '0';
}

} // namespace afe
