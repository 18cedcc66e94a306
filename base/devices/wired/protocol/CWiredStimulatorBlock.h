// The stimulator blocks of the wired recorders whose outputs take one parameter block.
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
// converter (the lowest level = 0, the highest = 65535). 16-bit fields are little-endian.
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
    // The level code of 0 V on a symmetric output.
    static constexpr uint16_t ZERO_VOLT_CODE = 0x7FFF;

    // The span of an output's converter: -offset volts give code 0, +offset volts 65535.
    struct Range
    {
        float offset;
        double span;
    };
    static constexpr Range RANGE_5V = {5.0f, 10.0};
    static constexpr Range RANGE_10V = {10.0f, 20.0};

    // How a family's unit reads the parameter block beyond the layout all of them share.
    struct BlockRules
    {
        Range range = RANGE_5V;
        // "Train" carries the change of its on and off times from one pulse to the next
        // (bytes 5 to 8, in update steps) and no slope.
        bool train_changes = false;
        // A protocol with a step increment takes at least one delay step (the unit adds the
        // increment once before the first pulse), and the delay level goes out only with a
        // delay.
        bool stepped_delay = false;
    };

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

    // code(v) = (v + offset) × 65535 / span, sum and product in single precision, the
    // division in double, truncated toward zero; the low 16 bits.
    static uint16_t LevelCode(float volts, const Range& range = RANGE_5V);
    // The slope of a ramp in the unit's 24-bit fields: 256 × increment × 65535 / span,
    // product in single precision, division in double, truncated.
    static int64_t StepCode(float increment, const Range& range);
    // Seconds per update step of the parameter block: the protocol's time scale (the power
    // of ten of its time resolution, or its millisecond step) times the output's time base.
    static float UpdateStep(const CDacChannelSettings& protocol);
    // Milliseconds per update step of the waveform block.
    static float WaveformStep(const CDacChannelSettings& protocol);
    // Writes the protocol's step increment back into it, then builds the block of a ±5 V
    // output: byte 0 is 0, bytes 1 to 37 the protocol, byte 38 the fire flag.
    static ParameterBlock MakeParameterBlock(CDacChannelSettings& protocol, bool fire);
    // The same layout read by the rules of a family.
    static ParameterBlock MakeParameterBlock(CDacChannelSettings& protocol, bool fire, const BlockRules& rules);
    // The same block for a ±10 V output without the leading zero byte: bytes 0 to 36 the
    // protocol, byte 37 the fire flag. For "Off" the off-time, holding and delay levels are
    // 0 V, so that the output rests at 0 V.
    static ParameterBlock MakeParameterBlock10V(CDacChannelSettings& protocol, bool fire);
    // The waveform of a "Custom_Voltage" or "Custom_Time_Voltage" protocol from at most its
    // first 512 values, for an output of the range; no entries when it has fewer than two
    // values.
    static Waveform MakeWaveform(const CDacChannelSettings& protocol, const Range& range = RANGE_5V);
    // The waveform of "S1-S2-S3" from the protocol's fields: the delay when there is one,
    // then pulses of the on time at the first amplitude separated by the off time at the
    // off-time level (at most 125), then one pulse after the S1-S2 interval and one after the
    // S2-S3 interval when they are set; time-and-level pairs ending at the holding level.
    static Waveform MakeS1S2S3Waveform(const CDacChannelSettings& protocol, const Range& range);

    // The block of a current stimulator that plays trains of pulses ("HV Train mA") at its
    // own time base (the protocol's update period): byte 0 is 1 (the unit starts the train
    // when it takes the block), pulses and trains, the amplitude code (20 mA = 4095), then
    // 24-bit step counts of the delay, the gap after a train's last pulse (off time plus
    // inter-train time), the on time and the off time. A reset plays one pulse of one step at
    // 0 mA.
    static ParameterBlock MakeCurrentTrainBlock(const CDacChannelSettings& protocol, bool reset);
    // The amplitude code of a current: milliamperes × 4095 / 20, truncated, 0 to 4095.
    static uint16_t CurrentCode(float milliamperes);

    // The step increment of a protocol, (second - first amplitude) / (steps - 1) from two
    // steps on, else 0, written back into it.
    static float SetStepIncrement(CDacChannelSettings& protocol);
    // A double truncated toward zero, saturating at the 64-bit limits; NaN gives 0.
    static int64_t Truncate(double value);
    // The low 16 or 24 bits of a value, low byte first.
    static void Put16(uint8_t* at, int64_t value);
    static void Put24(uint8_t* at, int64_t value);

private:
    // The ±5 V layout by the family's rules: byte 0 stays 0.
    static void FillParameterBlock(uint8_t* block, CDacChannelSettings& protocol, bool fire, const BlockRules& rules);
};
