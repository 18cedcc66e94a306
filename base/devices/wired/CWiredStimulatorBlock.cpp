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
constexpr size_t BLOCK10V_HOLDING_LEVEL = 22;
constexpr size_t BLOCK10V_HOLDING_AGAIN = 24;
constexpr size_t BLOCK10V_DELAY_LEVEL = 32;

// Whole update steps in a time (single precision, truncated).
int64_t WholeSteps(float seconds, float step)
{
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
    const float product = (y + 2.0f * range.offset) * 65536.0f;
    return CWiredStimulatorBlock::Truncate(product / range.span + 1.0);
}

// Waveform level: entirely in single precision, at most 65535.
float WaveformLevel(float volts)
{
    const float code = (volts + CWiredStimulatorBlock::RANGE_5V.offset) * FULL_CODE / 10.0f;
    return std::min(code, FULL_CODE);
}

// A 16-bit waveform field: the low byte of the truncated x, then that of the truncated x / 256.
void PutWaveformWord(std::vector<uint8_t>& bytes, float x)
{
    bytes.push_back(static_cast<uint8_t>(CWiredStimulatorBlock::Truncate(x) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(CWiredStimulatorBlock::Truncate(x / 256.0f) & 0xFF));
}

} // namespace

int64_t CWiredStimulatorBlock::Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return INT64_MAX;
    if (value <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

void CWiredStimulatorBlock::Put16(uint8_t* at, int64_t value)
{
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
    const float product = (volts + range.offset) * FULL_CODE;
    return static_cast<uint16_t>(Truncate(product / range.span) & 0xFFFF);
}

int64_t CWiredStimulatorBlock::StepCode(float increment, const Range& range)
{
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
    protocol.m_step_increment =
        steps > 1 ? (protocol.m_amplitude2 - protocol.m_amplitude) / static_cast<float>(steps - 1) : 0.0f;
    return protocol.m_step_increment;
}

void CWiredStimulatorBlock::FillParameterBlock(uint8_t* block, CDacChannelSettings& protocol, bool fire,
                                               const Range& range)
{
    const int steps = protocol.m_num_steps;
    const float increment = SetStepIncrement(protocol);
    const bool pulse = protocol.m_protocol == CDacChannelSettings::PROTOCOL_PULSE;
    const bool triangle = protocol.m_protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
    const float h = UpdateStep(protocol);
    const int64_t delay_steps = WholeSteps(protocol.m_delay, h);
    const int64_t step_code = StepCode(increment, range);

    Put16(&block[1], std::max<int64_t>(WholeSteps(protocol.m_on_time, h), 1));
    Put16(&block[3], WholeSteps(protocol.m_off_time, h));
    const int64_t intertrain = WholeSteps(protocol.m_intertrain_duration, h);
    Put16(&block[9], pulse && intertrain == 0 ? 1 : intertrain);
    Put16(&block[12], FirstLevelCode(protocol.m_amplitude, increment, delay_steps != 0, range));
    Put16(&block[15], LevelCode(protocol.m_off_amplitude, range));
    Put24(&block[17], step_code);
    Put24(&block[20], triangle ? StepCode(-increment, range) : step_code);
    Put16(&block[23], LevelCode(protocol.m_holding_potential, range));
    Put16(&block[25], LevelCode(protocol.m_holding_potential, range));
    Put16(&block[27], pulse ? protocol.m_repeat_count : steps);
    Put16(&block[29], pulse ? 1 : protocol.m_repeat_count);
    Put16(&block[31], delay_steps);
    Put16(&block[33], LevelCode(protocol.m_delay_amplitude, range));
    const float periods = static_cast<float>(CLOCK_RATE) * h;
    Put16(&block[35], Truncate(std::ceil(periods)));
    block[37] = triangle ? MODE_TRIANGLE : (protocol.m_off_time < h ? MODE_SHORT_OFF_TIME : 0);
    block[38] = fire ? 1 : 0;
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock(CDacChannelSettings& protocol,
                                                                                bool fire)
{
    ParameterBlock block{};
    FillParameterBlock(block.data(), protocol, fire, RANGE_5V);
    return block;
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock10V(CDacChannelSettings& protocol,
                                                                                   bool fire)
{
    ParameterBlock wide{};
    FillParameterBlock(wide.data(), protocol, fire, RANGE_10V);
    ParameterBlock block{};
    std::copy(wide.begin() + 1, wide.end(), block.begin());
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        for (size_t at : {BLOCK10V_OFF_LEVEL, BLOCK10V_HOLDING_LEVEL, BLOCK10V_HOLDING_AGAIN, BLOCK10V_DELAY_LEVEL})
            Put16(&block[at], ZERO_VOLT_CODE);
    }
    return block;
}

CWiredStimulatorBlock::Waveform CWiredStimulatorBlock::MakeWaveform(const CDacChannelSettings& protocol)
{
    Waveform waveform;
    const std::vector<float>& values = protocol.m_custom_values;
    const size_t m = std::min(values.size(), MAX_WAVEFORM_VALUES);
    if (m < 2)
        return waveform;
    const float t = WaveformStep(protocol);
    float last_level = 0;
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        const size_t pairs = m / 2;
        for (size_t i = 0; i < pairs; ++i) {
            const float steps = std::clamp(1000.0f * values[2 * i] / t, 0.0f, FULL_CODE);
            PutWaveformWord(waveform.bytes, std::isnan(steps) ? 0.0f : steps);
            PutWaveformWord(waveform.bytes, WaveformLevel(values[2 * i + 1]));
            last_level = values[2 * i + 1];
        }
        waveform.entries = static_cast<int>(pairs);
        waveform.header_value = static_cast<uint16_t>(pairs) | TIME_LEVEL_PAIRS;
    } else {
        for (size_t i = 0; i < m; ++i)
            PutWaveformWord(waveform.bytes, WaveformLevel(values[i]));
        last_level = values[m - 1];
        waveform.entries = static_cast<int>(m);
        waveform.header_value = static_cast<uint16_t>(m);
    }
    const float periods = t * 200.0f;
    waveform.clock_periods = static_cast<uint16_t>(Truncate(std::ceil(periods)) & 0xFFFF);
    const double last_code = (static_cast<double>(last_level) + 5.0) * 65535.0 / 10.0;
    waveform.last_level_code = static_cast<uint16_t>(Truncate(last_code) & 0xFFFF);
    return waveform;
}
