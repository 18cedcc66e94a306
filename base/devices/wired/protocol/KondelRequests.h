// The vendor requests and the front-end register block of the Kondel recorder.
#pragma once

#include <cstddef>
#include <cstdint>

// Every request carries 64 bytes: requests to the unit (0x40) a data stage, requests from
// it (0xC0) an answer. The two-channel front end is set by an 11-byte block of its registers
// 1 to 11, sent as the data stage of the start and set-up requests, never on the bulk pipe.
namespace kondel {

constexpr uint8_t REQ_IDENTIFY = 0;   // IN, wValue IDENTIFY_VALUE: the identification text
constexpr uint8_t REQ_FIRMWARE = 1;   // IN, wValue IDENTIFY_VALUE: byte 0 the firmware level
constexpr uint8_t REQ_START = 50;     // wValue the unit rate, wIndex the channel word; or the restart
constexpr uint8_t REQ_REGISTERS = 51; // wIndex REGISTER_BYTES: the register block
constexpr uint8_t REQ_HALT = 52;      // wValue HALT_VALUE; 0 before identification
constexpr uint8_t REQ_RATE = 53;      // wValue the unit rate: the second start request
constexpr uint8_t REQ_DOUT = 55;      // wValue the digital output byte
constexpr uint8_t REQ_TONE = 59;      // wValue the frequency (Hz), wIndex the amplitude code
constexpr uint8_t REQ_TIMING = 60;    // wValue the delay, wIndex the sound duration (ms)
constexpr uint8_t REQ_AUDIO_OFF = 61; // wIndex 1 with the block (protocol Off), 0 to stop
constexpr uint8_t REQ_AUDIO_ON = 62;

constexpr uint16_t IDENTIFY_VALUE = 0x0BF0;
constexpr uint16_t HALT_VALUE = 0x7FFF;
constexpr uint16_t RESTART_INDEX = 28;
constexpr uint16_t BLOCK_LENGTH = 64;

// The identification text: 13 characters at answer bytes 2, 4, ..., 26.
constexpr size_t TEXT_FIRST = 2;
constexpr size_t TEXT_CHARACTERS = 13;

// ---- The register block.
constexpr uint16_t REGISTER_BYTES = 11;
constexpr size_t CONFIG1 = 0;
constexpr size_t CONFIG2 = 1;
constexpr size_t LOFF = 2;
constexpr size_t CH1SET = 3;
constexpr size_t CH2SET = 4;
constexpr size_t RLD_SENS = 5;
constexpr size_t LOFF_SENS = 6;
constexpr size_t LOFF_STAT = 7;
constexpr size_t RESP1 = 8;
constexpr size_t RESP2 = 9;
constexpr size_t GPIO = 10;

constexpr uint8_t DEFAULT_BLOCK[REGISTER_BYTES] = {0x03, 0xA0, 0x10, 0x60, 0x60, 0x20, 0x00, 0x00, 0xC2, 0x03, 0x00};
constexpr uint8_t CONFIG2_TEST_SIGNAL = 0xA3; // the internal 1 Hz test signal on
constexpr uint8_t INPUT_NORMAL = 0x60;
constexpr uint8_t INPUT_SHORTED = 0x61;
constexpr uint8_t INPUT_TEST_SIGNAL = 0x65;
constexpr uint8_t RESPIRATION_ON = 0xC2;
constexpr uint8_t RESPIRATION_OFF = 0x02;
constexpr uint8_t GPIO_HIGH = 0x03;

// The mode types the set-up reads on inputs 1 and 2.
constexpr int MODE_SKIN_CONDUCTANCE = 102;
constexpr int MODE_RESPIRATION = 107;
constexpr int MODE_SHORTED = 112;
constexpr int MODE_CALIBRATION = 113;
constexpr int MODE_KONDEL_RESPIRATION = 119;

// ---- The channel word of the start request.
constexpr uint16_t WORD_INPUTS = 0x0FFF;
constexpr uint16_t WORD_DIGITAL_INPUT = 1u << 13;
constexpr uint16_t WORD_AUDIO = 1u << 14;
constexpr uint16_t WORD_STIMULATOR_START = 1u << 15;

// The reader's data rate is never below this.
constexpr int MIN_BYTES_PER_SECOND = 128;
// The longest delay or sound duration a 16-bit millisecond count holds.
constexpr int MAX_MILLISECONDS = 65535;
// The amplitude code of 100 percent.
constexpr int FULL_AMPLITUDE_CODE = 63;

// The protocols of the audio output.
constexpr int PROTOCOL_OFF = 0;
constexpr int PROTOCOL_AUDIO = 16;

} // namespace kondel
