#include "CZvo472StageTable.h"

#include "CDacChannelSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double STAGE472_LEVEL_SCALE = 409.5;
constexpr float STAGE472_TICKS = 100000.0f;
constexpr float STAGE472_TICK_OFFSET = 257.0f;
constexpr float STAGE472_MAX_LEVEL = 5.0f;
// Stages a Train or Step series may fill before its gap must be cut short.
constexpr int STAGE472_LAST_GAP_STAGE = 30;

// The full stages in a time: (int)(time / 0.65535), 0 for a time below one stage or not a
// number (the protocol check keeps the times far below the cap).
int WholeStages472(float time)
{
    constexpr double CAP = 1000.0;
    const double stages = static_cast<double>(time) / CZvo472StageTable::FULL_STAGE_SECONDS;
    if (!(stages >= 0.0))
        return 0;
    return static_cast<int>(std::min(stages, CAP));
}

// What is left of a time after its full stages.
float RestAfter472(double time, int full)
{
    return static_cast<float>(time - static_cast<double>(full) * CZvo472StageTable::FULL_STAGE_SECONDS);
}

void PutWord472(uint8_t* at, uint16_t word)
{
    at[0] = static_cast<uint8_t>(word & 0xFF);
    at[1] = static_cast<uint8_t>(word >> 8);
}

} // namespace

CZvo472StageTable::CZvo472StageTable(float holding_level) : m_holding(holding_level)
{
    m_levels.fill(holding_level);
    m_durations.fill(FULL_STAGE);
}

// ---- Codes ------------------------------------------------------------------------------------

uint16_t CZvo472StageTable::LevelCode(float level)
{
    const float sum = level + STAGE472_MAX_LEVEL;
    const double code = std::trunc(static_cast<double>(sum) * STAGE472_LEVEL_SCALE);
    // The builders and the protocol check keep every level within ±5 V; outside it the code
    // stays at the end of the range it went past.
    if (!(code > 0.0))
        return 0;
    return static_cast<uint16_t>(std::min(code, 4095.0));
}

uint16_t CZvo472StageTable::TimeCode(float duration)
{
    if (duration == FULL_STAGE)
        return 0;
    const float ticks = duration * STAGE472_TICKS + STAGE472_TICK_OFFSET;
    if (!(ticks > 0.0f))
        return 0;
    return static_cast<uint16_t>(std::min(ticks, 65535.0f));
}

uint16_t CZvo472StageTable::StartValue(int repeats, int stages)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(repeats) * 256u + static_cast<uint32_t>(stages));
}

uint16_t CZvo472StageTable::DelayCode(float delay)
{
    const float ticks = delay * STAGE472_TICKS + STAGE472_TICK_OFFSET;
    if (!(ticks > -2147483648.0f && ticks < 2147483648.0f))
        return 0;
    return static_cast<uint16_t>(static_cast<int32_t>(ticks));
}

CZvo472StageTable::Block CZvo472StageTable::Encode() const
{
    Block block{};
    for (size_t stage = 0; stage < static_cast<size_t>(STAGES); ++stage) {
        PutWord472(&block[4 * stage], LevelCode(m_levels[stage]));
        PutWord472(&block[4 * stage + 2], TimeCode(m_durations[stage]));
    }
    return block;
}

// ---- Builders ---------------------------------------------------------------------------------

void CZvo472StageTable::Add(float level, float duration)
{
    if (m_next >= STAGES)
        return;
    m_levels[static_cast<size_t>(m_next)] = level;
    m_durations[static_cast<size_t>(m_next)] = duration;
    ++m_next;
}

void CZvo472StageTable::AddSplit(float level, float duration, int full)
{
    for (int k = 0; k < full; ++k)
        Add(level, FULL_STAGE);
    Add(level, RestAfter472(duration, full));
}

bool CZvo472StageTable::Build(CDacChannelSettings& protocol)
{
    m_next = 0;
    m_count = 1;
    switch (protocol.m_protocol) {
    case CDacChannelSettings::PROTOCOL_PULSE:
        return BuildPulse(protocol);
    case CDacChannelSettings::PROTOCOL_TRAIN:
    case CDacChannelSettings::PROTOCOL_STEP:
        BuildSeries(protocol);
        return true;
    case CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE:
        BuildCustomTimeVoltage(protocol);
        return true;
    default:
        return true; // one stage at the holding level
    }
}

bool CZvo472StageTable::BuildPulse(const CDacChannelSettings& protocol)
{
    const float amplitude = protocol.m_amplitude;
    const float on = protocol.m_on_time;
    const float off = protocol.m_off_time;
    const int on_stages = WholeStages472(on);
    const int off_stages = WholeStages472(off);
    if (!protocol.m_bipolar) {
        if (on_stages + off_stages > MAX_PULSE_FULL_STAGES)
            return false;
        AddSplit(amplitude, on, on_stages);
    } else {
        // Each half of the pulse is half the on time.
        const int half = on_stages / 2;
        if (2 * half + off_stages > MAX_PULSE_FULL_STAGES)
            return false;
        const float rest = RestAfter472(on / 2.0f, half);
        for (const float level : {amplitude, -amplitude}) {
            for (int k = 0; k < half; ++k)
                Add(level, FULL_STAGE);
            Add(level, rest);
        }
    }
    // The full stages of the off time at the off-time level, its rest at the holding level.
    for (int k = 0; k < off_stages; ++k)
        Add(protocol.m_off_amplitude, FULL_STAGE);
    Add(m_holding, RestAfter472(off, off_stages));
    m_count = m_next;
    return true;
}

void CZvo472StageTable::BuildSeries(CDacChannelSettings& protocol)
{
    const int most = protocol.m_bipolar ? MAX_BIPOLAR_SERIES_PULSES : MAX_SERIES_PULSES;
    const int pulses = std::min(protocol.m_num_pulses, most);
    protocol.m_num_pulses = pulses;
    const float on = protocol.m_on_time;
    const float off = protocol.m_off_time;
    const float step = pulses > 0 ? (protocol.m_amplitude2 - protocol.m_amplitude) / static_cast<float>(pulses) : 0.0f;
    for (int i = 0; i < pulses; ++i) {
        const float level = protocol.m_amplitude + static_cast<float>(i) * step;
        if (protocol.m_bipolar) {
            Add(level, on / 2.0f);
            Add(-level, on / 2.0f);
        } else {
            Add(level, on);
        }
        if (off > 0.0f)
            Add(protocol.m_off_amplitude, off);
    }
    // The gap after the series at the holding level; one that does not fit is cut to the
    // stages that are left, each a full stage.
    const int first = m_next;
    const int full = WholeStages472(protocol.m_intertrain_duration);
    if (first + full > STAGE472_LAST_GAP_STAGE) {
        m_count = STAGES;
        return;
    }
    AddSplit(m_holding, protocol.m_intertrain_duration, full);
    m_count = first + full + 1;
}

void CZvo472StageTable::BuildCustomTimeVoltage(const CDacChannelSettings& protocol)
{
    const std::vector<float>& values = protocol.m_custom_values;
    const size_t pairs = std::min(values.size() / 2, static_cast<size_t>(STAGES));
    if (pairs == 0)
        return; // the default table
    for (size_t k = 0; k < pairs; ++k) {
        const float duration = values[2 * k];
        const float level = values[2 * k + 1];
        Add(std::max(-STAGE472_MAX_LEVEL, std::min(level, STAGE472_MAX_LEVEL)),
            duration > FULL_STAGE ? FULL_STAGE : duration);
    }
    m_count = static_cast<int>(pairs);
}
