/*
 * Turns a stimulus protocol into the bytes a stimulator unit plays by itself. Built-in protocols
 * go through FillParameterBlock, which the MakeParameterBlock variants call with the rules of
 * their family; custom and S1-S2-S3 protocols become a list of waveform entries closed by
 * FinishWaveform; current trains have a block layout of their own. All of them reduce times to
 * whole update steps and levels to converter codes through Truncate, and mix single and double
 * precision on purpose of matching fixed roundings, so reordering a product or a cast can change a
 * code by one. Building a parameter block also writes the step increment back into the protocol.
 */
#include "CWiredStimulatorBlock.h"
#include "CDacChannelSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FULL_CODE = 65535.0f;
constexpr uint8_t MODE_TRIANGLE = 8;
constexpr uint8_t MODE_SHORT_OFF_TIME = 3;
constexpr uint16_t TIME_LEVEL_PAIRS = 0x8000;
// The level words of the ±10 V block that hold the output's resting levels.
constexpr size_t BLOCK10V_OFF_LEVEL = 14;
// These offsets are one lower than those in FillParameterBlock, since the ±10 V block drops the
// leading byte.
constexpr size_t BLOCK10V_HOLDING_LEVEL = 22;
constexpr size_t BLOCK10V_HOLDING_AGAIN = 24;
constexpr size_t BLOCK10V_DELAY_LEVEL = 32;

// Whole update steps in a time (single precision, truncated).
int64_t WholeSteps(float seconds, float step)
{
    // The result has no upper limit here. Put16 keeps only the low 16 bits, so 65536 steps would
    // go out as 0; times have to fit the field beforehand.
    const float steps = seconds / step;
    return CWiredStimulatorBlock::Truncate(steps);
}

// The first level of the block. With a delay the unit adds the step increment once before
// the first pulse, so the level sent is one increment lower; at or below the lowest level it
// wraps.
int64_t FirstLevelCode(float amplitude, float increment, bool delayed, const CWiredStimulatorBlock::Range& range)
{
    const float x = amplitude + range.offset;
    if (!delayed) {
        const float product = x * FULL_CODE;
        return CWiredStimulatorBlock::Truncate(product / range.span);
    }
    const float y = x - increment;
    if (y > 0) {
        const float product = y * FULL_CODE;
        return CWiredStimulatorBlock::Truncate(product / range.span);
    }
    // Example at ±5 V with amplitude -5 and increment 1: y is -1, and 9 × 65536 / 10 + 1 truncates
    // to 58983. The unit's added step of 6553.5 codes carries that just past 65536, back to the
    // lowest level.
    const float product = (y + 2.0f * range.offset) * 65536.0f;
    return CWiredStimulatorBlock::Truncate(product / range.span + 1.0);
}

// Waveform level: entirely in single precision, at most 65535.
float WaveformLevel(float volts, const CWiredStimulatorBlock::Range& range)
{
    // Only the top is capped, so a level below the range comes out negative; MakeS1S2S3Waveform
    // raises its pulse and off levels to 0 itself.
    const float code = (volts + range.offset) * FULL_CODE / static_cast<float>(range.span);
    return std::min(code, FULL_CODE);
}

// A waveform time in update steps of t milliseconds, 0 to 65535.
float WaveformSteps(float milliseconds, float t)
{
    const float steps = std::clamp(milliseconds / t, 0.0f, FULL_CODE);
    // std::clamp passes NaN through, as from 0 / 0, so it is caught afterwards.
    return std::isnan(steps) ? 0.0f : steps;
}

// A 16-bit waveform field: the low byte of the truncated x, then that of the truncated x / 256.
void PutWaveformWord(std::vector<uint8_t>& bytes, float x)
{
    // 300.7 gives the bytes 44 and 1. For negative x this differs from Put16, because both parts
    // truncate toward zero: -1 gives FF 00, not FF FF.
    bytes.push_back(static_cast<uint8_t>(CWiredStimulatorBlock::Truncate(x) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(CWiredStimulatorBlock::Truncate(x / 256.0f) & 0xFF));
}

// The waveform's header and start values once its entries are in place.
void FinishWaveform(CWiredStimulatorBlock::Waveform& waveform, float t, float last_level,
                    const CWiredStimulatorBlock::Range& range)
{
    // t is in milliseconds and a clock period lasts 5 µs, so there are 200 periods per
    // millisecond: 0.05 ms gives 10. A part of a period is rounded up.
    const float periods = t * 200.0f;
    waveform.clock_periods = static_cast<uint16_t>(CWiredStimulatorBlock::Truncate(std::ceil(periods)) & 0xFFFF);
    const double last_code = (static_cast<double>(last_level) + range.offset) * 65535.0 / range.span;
    waveform.last_level_code = static_cast<uint16_t>(CWiredStimulatorBlock::Truncate(last_code) & 0xFFFF);
}

} // namespace

int64_t CWiredStimulatorBlock::Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting a double outside the 64-bit range to an integer is undefined, so values near
    // ±2^63 saturate before the cast.
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

void CWiredStimulatorBlock::Put16(uint8_t* at, int64_t value)
{
    // Negative values come out in two's complement, which is how falling slopes are sent.
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void CWiredStimulatorBlock::Put24(uint8_t* at, int64_t value)
{
    Put16(at, value);
    at[2] = static_cast<uint8_t>((value >> 16) & 0xFF);
}

uint16_t CWiredStimulatorBlock::LevelCode(float volts, const Range& range)
{
    // Nothing is clamped: 0 V gives 32767 and, at ±5 V, 5 V gives 65535, but a level beyond the
    // range wraps around in the 16 bits.
    const float product = (volts + range.offset) * FULL_CODE;
    return static_cast<uint16_t>(Truncate(product / range.span) & 0xFFFF);
}

int64_t CWiredStimulatorBlock::StepCode(float increment, const Range& range)
{
    // The factor 256 leaves eight fraction bits below a level code: 1 V at ±5 V gives 1677696,
    // which is 6553.5 codes per step.
    const float product = 256.0f * increment * FULL_CODE;
    return Truncate(product / range.span);
}

float CWiredStimulatorBlock::UpdateStep(const CDacChannelSettings& protocol)
{
    return protocol.GetDacTimeScale() * protocol.m_limits.update_period;
}

float CWiredStimulatorBlock::WaveformStep(const CDacChannelSettings& protocol)
{
    return protocol.GetDacTimeScale() * protocol.m_limits.update_period * 1000.0f;
}

float CWiredStimulatorBlock::SetStepIncrement(CDacChannelSettings& protocol)
{
    const int steps = protocol.m_num_steps;
    // Four intervals lie between five steps: 0 V to 1 V gives 0.25 V. A single step would divide
    // by zero, hence the test.
    protocol.m_step_increment =
        steps > 1 ? (protocol.m_amplitude2 - protocol.m_amplitude) / static_cast<float>(steps - 1) : 0.0f;
    return protocol.m_step_increment;
}

// block must arrive zeroed, because bytes 0, 11, 14 and those from 39 on are not written, nor are
// 5 to 8 without train changes. The fields start at odd offsets, which Put16 and Put24 handle by
// writing single bytes.
void CWiredStimulatorBlock::FillParameterBlock(uint8_t* block, CDacChannelSettings& protocol, bool fire,
                                               const BlockRules& rules)
{
    const Range& range = rules.range;
    const int steps = protocol.m_num_steps;
    const float increment = SetStepIncrement(protocol);
    const bool pulse = protocol.m_protocol == CDacChannelSettings::PROTOCOL_PULSE;
    const bool triangle = protocol.m_protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
    const bool train_changes = rules.train_changes && protocol.m_protocol == CDacChannelSettings::PROTOCOL_TRAIN;
    const float h = UpdateStep(protocol);
    int64_t delay_steps = WholeSteps(protocol.m_delay, h);
    // This has to come before the first level is coded: delay_steps also decides whether
    // FirstLevelCode lowers that level by one increment.
    if (rules.stepped_delay && delay_steps == 0 && increment != 0)
        delay_steps = 1;
    // The unit plays the delay level for as many steps as it delays, the added step too.
    const bool delay_level = !rules.stepped_delay || delay_steps != 0;
    const int64_t step_code = train_changes ? 0 : StepCode(increment, range);

    // A pulse shorter than one update step is still played for one step.
    Put16(&block[1], std::max<int64_t>(WholeSteps(protocol.m_on_time, h), 1));
    Put16(&block[3], WholeSteps(protocol.m_off_time, h));
    if (train_changes) {
        // The intervals are held in milliseconds.
        Put16(&block[5], WholeSteps(protocol.m_s1s2_period * 0.001f, h));
        Put16(&block[7], WholeSteps(protocol.m_s2s3_period * 0.001f, h));
    }
    const int64_t intertrain = WholeSteps(protocol.m_intertrain_duration, h);
    Put16(&block[9], pulse && intertrain == 0 ? 1 : intertrain);
    Put16(&block[12], FirstLevelCode(protocol.m_amplitude, increment, delay_steps != 0, range));
    Put16(&block[15], LevelCode(protocol.m_off_amplitude, range));
    Put24(&block[17], step_code);
    // A triangle returns with the opposite slope; other protocols repeat the same slope in both
    // fields.
    Put24(&block[20], triangle && !train_changes ? StepCode(-increment, range) : step_code);
    Put16(&block[23], LevelCode(protocol.m_holding_potential, range));
    Put16(&block[25], LevelCode(protocol.m_holding_potential, range));
    // A pulse protocol sends its repeat count in the steps field and 1 as the repeat count. Ten
    // repeated pulses give 10 and 1, while five steps repeated three times give 5 and 3.
    Put16(&block[27], pulse ? protocol.m_repeat_count : steps);
    Put16(&block[29], pulse ? 1 : protocol.m_repeat_count);
    Put16(&block[31], delay_steps);
    Put16(&block[33], delay_level ? LevelCode(protocol.m_delay_amplitude, range) : 0);
    const float periods = static_cast<float>(CLOCK_RATE) * h;
    Put16(&block[35], Truncate(std::ceil(periods)));
    // An off time below one update step truncates to 0 steps and gets a mode of its own, but a
    // triangle keeps its mode whatever the off time.
    block[37] = triangle ? MODE_TRIANGLE : (protocol.m_off_time < h ? MODE_SHORT_OFF_TIME : 0);
    block[38] = fire ? 1 : 0;
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock(CDacChannelSettings& protocol,
                                                                                bool fire)
{
    return MakeParameterBlock(protocol, fire, BlockRules{});
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock(CDacChannelSettings& protocol,
                                                                                bool fire, const BlockRules& rules)
{
    ParameterBlock block{};
    FillParameterBlock(block.data(), protocol, fire, rules);
    return block;
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock10V(CDacChannelSettings& protocol,
                                                                                   bool fire)
{
    ParameterBlock wide{};
    BlockRules rules;
    rules.range = RANGE_10V;
    FillParameterBlock(wide.data(), protocol, fire, rules);
    ParameterBlock block{};
    // Dropping byte 0 moves each field down by one; the last byte of block stays 0 from its
    // initialisation.
    std::copy(wide.begin() + 1, wide.end(), block.begin());
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        // Done after the shift, because the offsets count from the shortened block.
        for (size_t at : {BLOCK10V_OFF_LEVEL, BLOCK10V_HOLDING_LEVEL, BLOCK10V_HOLDING_AGAIN, BLOCK10V_DELAY_LEVEL})
            Put16(&block[at], ZERO_VOLT_CODE);
    }
    return block;
}

CWiredStimulatorBlock::Waveform CWiredStimulatorBlock::MakeWaveform(const CDacChannelSettings& protocol,
                                                                    const Range& range)
{
    Waveform waveform;
    const std::vector<float>& values = protocol.m_custom_values;
    // 512 values fill the 1024-byte block either way: 512 levels of two bytes, or 256 pairs of
    // four.
    const size_t m = std::min(values.size(), MAX_WAVEFORM_VALUES);
    // The empty waveform has entries 0, by which a caller can tell that there is nothing to play.
    if (m < 2)
        return waveform;
    const float t = WaveformStep(protocol);
    float last_level = 0;
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        // A last time without a level is dropped: seven values make three pairs and the header
        // value 0x8003.
        const size_t pairs = m / 2;
        for (size_t i = 0; i < pairs; ++i) {
            // The times in the protocol are in seconds, t is in milliseconds.
            PutWaveformWord(waveform.bytes, WaveformSteps(1000.0f * values[2 * i], t));
            PutWaveformWord(waveform.bytes, WaveformLevel(values[2 * i + 1], range));
            last_level = values[2 * i + 1];
        }
        waveform.entries = static_cast<int>(pairs);
        waveform.header_value = static_cast<uint16_t>(pairs) | TIME_LEVEL_PAIRS;
    } else {
        for (size_t i = 0; i < m; ++i)
            PutWaveformWord(waveform.bytes, WaveformLevel(values[i], range));
        last_level = values[m - 1];
        waveform.entries = static_cast<int>(m);
        waveform.header_value = static_cast<uint16_t>(m);
    }
    FinishWaveform(waveform, t, last_level, range);
    return waveform;
}

CWiredStimulatorBlock::Waveform CWiredStimulatorBlock::MakeS1S2S3Waveform(const CDacChannelSettings& protocol,
                                                                          const Range& range)
{
    // With 125 pulses the list has at most 1 delay entry, 249 for the pulses and the gaps between
    // them, and 4 for S2 and S3. These 254 entries take 1016 bytes and fit the 1024-byte block.
    constexpr int MAX_S1_PULSES = 125;
    Waveform waveform;
    const float t = WaveformStep(protocol);
    const auto entry = [&waveform](float steps, float level) {
        PutWaveformWord(waveform.bytes, steps);
        PutWaveformWord(waveform.bytes, level);
        ++waveform.entries;
    };
    const auto level = [&range](float volts) { return std::max(WaveformLevel(volts, range), 0.0f); };
    const float on_steps = WaveformSteps(protocol.m_on_time * 1000.0f, t);
    if (protocol.m_delay > 0)
        entry(WaveformSteps(protocol.m_delay * 1000.0f, t), WaveformLevel(protocol.m_delay_amplitude, range));
    entry(on_steps, level(protocol.m_amplitude));
    // The first pulse is already in the list, so it goes out even when the pulse count is 0 or
    // less.
    const int repeats = std::min(protocol.m_num_pulses, MAX_S1_PULSES) - 1;
    for (int i = 0; i < repeats; ++i) {
        entry(WaveformSteps(protocol.m_off_time * 1000.0f, t), level(protocol.m_off_amplitude));
        entry(on_steps, level(protocol.m_amplitude));
    }
    // The S2 and S3 intervals are held in milliseconds; the unit takes their step counts
    // as they are.
    for (float interval : {protocol.m_s1s2_period, protocol.m_s2s3_period}) {
        if (interval > 0) {
            // The off level fills the whole interval, which runs from the end of the previous
            // pulse to the start of the next.
            entry(interval / t, level(protocol.m_off_amplitude));
            entry(on_steps, level(protocol.m_amplitude));
        }
    }
    waveform.header_value = static_cast<uint16_t>(waveform.entries) | TIME_LEVEL_PAIRS;
    FinishWaveform(waveform, t, protocol.m_holding_potential, range);
    return waveform;
}

uint16_t CWiredStimulatorBlock::CurrentCode(float milliamperes)
{
    constexpr float FULL_CURRENT_CODE = 4095.0f;
    constexpr double FULL_CURRENT = 20.0;
    const float product = milliamperes * FULL_CURRENT_CODE;
    // Clamping after the truncation turns negative currents and NaN into 0: 10 mA gives 2047, and
    // anything above 20 mA gives 4095.
    return static_cast<uint16_t>(std::clamp<int64_t>(Truncate(product / FULL_CURRENT), 0, 4095));
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeCurrentTrainBlock(const CDacChannelSettings& protocol,
                                                                                   bool reset)
{
    ParameterBlock block{};
    // Unlike UpdateStep, this leaves out the protocol's time scale.
    const float step = protocol.m_limits.update_period;
    block[0] = 1;
    Put16(&block[1], reset ? 1 : protocol.m_num_pulses);
    Put16(&block[3], reset ? 1 : protocol.m_num_trains);
    Put16(&block[5], reset ? 0 : CurrentCode(protocol.m_amplitude));
    Put24(&block[7], WholeSteps(protocol.m_delay, step));
    // The gap after a train already contains the last pulse's off time, so the inter-train time is
    // added to it. Delay, gap and off time follow the protocol on a reset too.
    Put24(&block[10], WholeSteps(protocol.m_off_time + protocol.m_intertrain_duration, step));
    Put24(&block[13], reset ? 1 : std::max<int64_t>(WholeSteps(protocol.m_on_time, step), 1));
    Put24(&block[16], std::max<int64_t>(WholeSteps(protocol.m_off_time, step), 1));
    return block;
}
