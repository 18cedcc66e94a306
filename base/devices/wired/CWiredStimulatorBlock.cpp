#include "CWiredStimulatorBlock.h"
#include "CDacChannelSettings.h"

#include <algorithm>
#include <cmath>

namespace {


constexpr float LEVEL_OFFSET = 5.0f;
constexpr float FULL_CODE = 65535.0f;
constexpr double SPAN = 10.0;
constexpr uint8_t MODE_TRIANGLE = 8;
constexpr uint8_t MODE_SHORT_OFF_TIME = 3;
constexpr uint16_t TIME_LEVEL_PAIRS = 0x8000;

void Put16(uint8_t* at, int64_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void Put24(uint8_t* at, int64_t value)
{
    Put16(at, value);
    at[2] = static_cast<uint8_t>((value >> 16) & 0xFF);
}

// Whole update steps in a time (single precision, truncated).
int64_t Steps(float seconds, float step)
{
    const float steps = seconds / step;
    return CWiredStimulatorBlock::Truncate(steps);
}

// The first level of the block. With a delay the unit adds the step increment once before
// the first pulse, so the level sent is one increment lower; at or below -5 V it wraps.
int64_t FirstLevelCode(float amplitude, float increment, bool delayed)
{
    const float x = amplitude + LEVEL_OFFSET;
    if (!delayed) {
        const float product = x * FULL_CODE;
        return CWiredStimulatorBlock::Truncate(product / SPAN);
    }
    const float y = x - increment;
    if (y > 0) {
        const float product = y * FULL_CODE;
        return CWiredStimulatorBlock::Truncate(product / SPAN);
    }
    const float product = (y + 10.0f) * 65536.0f;
    return CWiredStimulatorBlock::Truncate(product / SPAN + 1.0);
}

int64_t StepCode(float increment)
{
    const float product = 256.0f * increment * FULL_CODE;
    return CWiredStimulatorBlock::Truncate(product / SPAN);
}

// Waveform level: entirely in single precision, at most 65535.
float WaveformLevel(float volts)
{
    const float code = (volts + LEVEL_OFFSET) * FULL_CODE / 10.0f;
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

uint16_t CWiredStimulatorBlock::LevelCode(float volts)
{
    const float product = (volts + LEVEL_OFFSET) * FULL_CODE;
    return static_cast<uint16_t>(Truncate(product / SPAN) & 0xFFFF);
}

float CWiredStimulatorBlock::UpdateStep(const CDacChannelSettings& protocol)
{
    return protocol.GetDacTimeScale() * protocol.m_limits.update_period;
}

float CWiredStimulatorBlock::WaveformStep(const CDacChannelSettings& protocol)
{
    return protocol.GetDacTimeScale() * protocol.m_limits.update_period * 1000.0f;
}

CWiredStimulatorBlock::ParameterBlock CWiredStimulatorBlock::MakeParameterBlock(CDacChannelSettings& protocol,
                                                                                 bool fire)
{
    const int steps = protocol.m_num_steps;
    protocol.m_step_increment =
        steps > 1 ? (protocol.m_amplitude2 - protocol.m_amplitude) / static_cast<float>(steps - 1) : 0.0f;

    const bool pulse = protocol.m_protocol == CDacChannelSettings::PROTOCOL_PULSE;
    const bool triangle = protocol.m_protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
    const float h = UpdateStep(protocol);
    const int64_t delay_steps = Steps(protocol.m_delay, h);
    const int64_t step_code = StepCode(protocol.m_step_increment);

    ParameterBlock block{};
    Put16(&block[1], std::max<int64_t>(Steps(protocol.m_on_time, h), 1));
    Put16(&block[3], Steps(protocol.m_off_time, h));
    const int64_t intertrain = Steps(protocol.m_intertrain_duration, h);
    Put16(&block[9], pulse && intertrain == 0 ? 1 : intertrain);
    Put16(&block[12], FirstLevelCode(protocol.m_amplitude, protocol.m_step_increment, delay_steps != 0));
    Put16(&block[15], LevelCode(protocol.m_off_amplitude));
    Put24(&block[17], step_code);
    Put24(&block[20], triangle ? StepCode(-protocol.m_step_increment) : step_code);
    Put16(&block[23], LevelCode(protocol.m_holding_potential));
    Put16(&block[25], LevelCode(protocol.m_holding_potential));
    Put16(&block[27], pulse ? protocol.m_repeat_count : steps);
    Put16(&block[29], pulse ? 1 : protocol.m_repeat_count);
    Put16(&block[31], delay_steps);
    Put16(&block[33], LevelCode(protocol.m_delay_amplitude));
    const float periods = static_cast<float>(CLOCK_RATE) * h;
    Put16(&block[35], Truncate(std::ceil(periods)));
    block[37] = triangle ? MODE_TRIANGLE : (protocol.m_off_time < h ? MODE_SHORT_OFF_TIME : 0);
    block[38] = fire ? 1 : 0;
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
