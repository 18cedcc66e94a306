// The stimulator blocks of the wired recorders with a ±5 V output.
#pragma once

#include "CDacChannelSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The unit runs a stimulus protocol by itself once the host has described it: in a 64-byte
// parameter block for the built-in protocols, or in a waveform block of up to 1024 bytes for
// the custom ones. These functions turn a protocol into those bytes: times into update steps
// of the unit (it counts 5 µs clock periods) and volts into the 16-bit code of its
// converter (-5 V = 0, +5 V = 65535). 16-bit fields are little-endian.
class CWiredStimulatorBlock
{
public:
    static constexpr size_t PARAMETER_BLOCK_SIZE = 64;
    // Bytes 1 to this one describe the protocol; the next one is the fire flag.
    static constexpr size_t LAST_PROTOCOL_BYTE = 38;
    static constexpr size_t WAVEFORM_BLOCK_SIZE = 1024;
    static constexpr size_t MAX_WAVEFORM_VALUES = 512;
    // Clock periods of the unit per second.
    static constexpr double CLOCK_RATE = 200000.0;

    using ParameterBlock = std::array<uint8_t, PARAMETER_BLOCK_SIZE>;

    // What a custom protocol becomes: the waveform bytes and the values of the waveform
    // header request (entry count, with bit 15 for time-and-level pairs, and clock periods
    // per update step) and of the start request (code of the last level).
    struct Waveform
    {
        std::vector<uint8_t> bytes;
        int entries = 0;
        uint16_t header_value = 0;
        uint16_t clock_periods = 0;
        uint16_t last_level_code = 0;
    };

    CWiredStimulatorBlock() = delete;

    // code(v) = (v + 5) × 65535 / 10, sum and product in single precision, the division in
    // double, truncated toward zero; the low 16 bits.
    static uint16_t LevelCode(float volts);
    // Seconds per update step of the parameter block: the protocol's time scale (the power
    // of ten of its time resolution, or its millisecond step) times the output's time base.
    static float UpdateStep(const CDacChannelSettings& protocol);
    // Milliseconds per update step of the waveform block.
    static float WaveformStep(const CDacChannelSettings& protocol);
    // Writes the protocol's step increment back into it, then builds the block.
    static ParameterBlock MakeParameterBlock(CDacChannelSettings& protocol, bool fire);
    // The waveform of a "Custom_Voltage" or "Custom_Time_Voltage" protocol from at most its
    // first 512 values; no entries when it has fewer than two values.
    static Waveform MakeWaveform(const CDacChannelSettings& protocol);

    // A double truncated toward zero, saturating at the 64-bit limits; NaN gives 0.
    static int64_t Truncate(double value);
};
