#include "CFlowSegmentTable.h"

#include "CDacChannelSettings.h"
#include "CZvo472StageTable.h"

#include <algorithm>

CFlowSegmentTable::CFlowSegmentTable() = default;

int CFlowSegmentTable::UnitsPerSecond(int resolution_index)
{
    switch (resolution_index) {
    case 4:
        return 1000;
    case 5:
        return 100;
    case 6:
        return 10;
    case 7:
        return 500;
    case 8:
        return 200;
    default:
        return 10000;
    }
}

uint16_t CFlowSegmentTable::LevelWord(float volts)
{
    // The older recorders' 12-bit code of a ±5 V level: (v + 5) × 409.5, truncated.
    return static_cast<uint16_t>(zvokfl560::LEVEL_WORD_BASE + CZvo472StageTable::LevelCode(volts));
}

uint16_t CFlowSegmentTable::DurationCount(float seconds, int units_per_second)
{
    const float units = seconds * static_cast<float>(units_per_second);
    if (!(units > 0.0f))
        return 0;
    if (units >= static_cast<float>(LONGEST_COUNT))
        return LONGEST_COUNT;
    return static_cast<uint16_t>(units);
}

uint16_t CFlowSegmentTable::GetEndIndex() const
{
    return static_cast<uint16_t>(GetSegmentCount() * 256 + m_repeats);
}

uint16_t CFlowSegmentTable::GetFireValue() const
{
    const int counts = TIMER_COUNTS_PER_MS * 1000 / m_units_per_second;
    return static_cast<uint16_t>(-counts & 0xFFFF);
}

void CFlowSegmentTable::Add(float level, float seconds)
{
    if (GetSegmentCount() >= MAX_SEGMENTS) {
        m_overflow = true;
        return;
    }
    m_entries.push_back({LevelWord(level), DurationCount(seconds, m_units_per_second)});
}

bool CFlowSegmentTable::Build(CDacChannelSettings& protocol)
{
    m_entries.clear();
    m_overflow = false;
    m_repeats = 0;
    m_units_per_second = UnitsPerSecond(protocol.m_time_resolution);
    m_delay_level_word = LevelWord(protocol.m_delay_amplitude);
    m_delay_count = DurationCount(protocol.m_delay, m_units_per_second);
    m_holding_level_word = LevelWord(protocol.m_holding_potential);
    // The timer's reload value must fit its 16 bits.
    if (TIMER_COUNTS_PER_MS * 1000 / m_units_per_second > 0xFFFF)
        return false;

    switch (protocol.m_protocol) {
    case CDacChannelSettings::PROTOCOL_PULSE:
        BuildPulse(protocol);
        break;
    case CDacChannelSettings::PROTOCOL_TRAIN:
    case CDacChannelSettings::PROTOCOL_STEP:
        BuildSeries(protocol);
        break;
    case CDacChannelSettings::PROTOCOL_CONSTANT:
        Add(protocol.m_amplitude, 0.5f);
        m_repeats = 1;
        break;
    case CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE:
        BuildCustomTimeVoltage(protocol);
        break;
    default:
        break; // nothing the unit's table can play
    }
    return !m_overflow && m_repeats >= 0 && m_repeats <= MAX_REPEAT_BYTE;
}

void CFlowSegmentTable::BuildPulse(CDacChannelSettings& protocol)
{
    int pulses = protocol.m_num_pulses;
    m_repeats = 1;
    if (protocol.m_num_pulses == 0 || protocol.m_repeat_count == 0) {
        protocol.m_num_pulses = 1;
        protocol.m_repeat_count = 0;
        pulses = 1;
        m_repeats = 0;
    }
    for (int k = 0; k < pulses && !m_overflow; ++k) {
        Add(protocol.m_amplitude, protocol.m_on_time);
        if (protocol.m_bipolar)
            Add(-protocol.m_amplitude, protocol.m_on_time);
        if (protocol.m_off_time > 0)
            Add(protocol.m_off_amplitude, protocol.m_off_time);
    }
    if (m_repeats == 1) {
        if (GetSegmentCount() >= MAX_SEGMENTS)
            m_overflow = true;
        else
            m_entries.push_back({LevelWord(protocol.m_holding_potential), LONGEST_COUNT});
    }
}

void CFlowSegmentTable::BuildSeries(CDacChannelSettings& protocol)
{
    const int most = protocol.m_bipolar ? MAX_BIPOLAR_SERIES_PULSES : MAX_SERIES_PULSES;
    int pulses = std::min(protocol.m_num_pulses, most);
    if (pulses <= 1)
        pulses = 2;
    protocol.m_num_pulses = pulses;
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_STEP)
        protocol.m_num_steps = pulses;
    const float step = (protocol.m_amplitude2 - protocol.m_amplitude) / static_cast<float>(pulses - 1);
    for (int j = 0; j < pulses; ++j) {
        const float level = protocol.m_amplitude + static_cast<float>(j) * step;
        Add(level, protocol.m_on_time);
        if (protocol.m_bipolar)
            Add(-level, protocol.m_on_time);
        if (protocol.m_off_time > 0)
            Add(protocol.m_off_amplitude, protocol.m_off_time);
    }
    Add(protocol.m_holding_potential, protocol.m_intertrain_duration);
    m_repeats = protocol.m_repeat_count;
}

void CFlowSegmentTable::BuildCustomTimeVoltage(const CDacChannelSettings& protocol)
{
    const std::vector<float>& values = protocol.m_custom_values;
    for (size_t i = 0; i + 1 < values.size() && !m_overflow; i += 2)
        Add(values[i + 1], values[i]);
    m_repeats = protocol.m_repeat_count;
}

CFlowSegmentTable::Block CFlowSegmentTable::Encode() const
{
    Block block{};
    const Entry unfilled = {LevelWord(0.0f), DurationCount(1.0f, m_units_per_second)};
    for (size_t k = 0; k < zvokfl560::TABLE_ENTRIES; ++k) {
        const Entry& e = k < m_entries.size() ? m_entries[k] : unfilled;
        uint8_t* at = block.data() + k * zvokfl560::ENTRY_BYTES;
        at[0] = static_cast<uint8_t>(e.level_word & 0xFF);
        at[1] = static_cast<uint8_t>(e.level_word >> 8);
        at[2] = static_cast<uint8_t>(e.count & 0xFF);
        at[3] = static_cast<uint8_t>(e.count >> 8);
    }
    return block;
}
