// The stimulator waveform of the older USB recorders, computed on the host as a stage table.
#pragma once

#include "Zvo472Requests.h"

#include <array>
#include <cstdint>

class CDacChannelSettings;

// The output of models 3 and 5 plays a table of up to 32 stages, each a 12-bit level held
// for a 16-bit count of 10 µs ticks, after a delay, and repeats the whole table a number of
// times. The table is built from the output's protocol: Pulse, Train, Step and
// "Custom_Time_Voltage" have their builders; every other protocol plays one stage at the
// holding level. A stage is at most 0.65535 s long (65535 ticks, coded as 0), so longer
// times are split into full stages and one with the rest.
class CZvo472StageTable
{
public:
    static constexpr int STAGES = zvo472::TABLE_STAGES;
    // The longest stage: 65535 ticks of 10 µs. Stages hold single-precision durations; the
    // full stages and the rest of a split time are worked out in double precision.
    static constexpr float FULL_STAGE = 0.65535f;
    static constexpr double FULL_STAGE_SECONDS = 0.65535;
    // Full stages that a Pulse may need for its on and off times together.
    static constexpr int MAX_PULSE_FULL_STAGES = 29;
    // Pulses of a Train or Step series, and with the bipolar flag.
    static constexpr int MAX_SERIES_PULSES = 15;
    static constexpr int MAX_BIPOLAR_SERIES_PULSES = 7;

    using Block = std::array<uint8_t, zvo472::TABLE_BYTES>;

    // Every stage at the holding level for 0.65535 s; one stage in use.
    explicit CZvo472StageTable(float holding_level);

    // The table of a checked protocol. The Train and Step builders write the number of
    // pulses they use back into it. false when a Pulse needs more than 29 full stages: the
    // unit cannot play it, and the table is not to be sent.
    bool Build(CDacChannelSettings& protocol);

    // The 32 entries in stage order: level code, then time code, little-endian words.
    Block Encode() const;
    int GetStageCount() const { return m_count; }
    float GetLevel(int stage) const { return m_levels.at(static_cast<size_t>(stage)); }
    float GetDuration(int stage) const { return m_durations.at(static_cast<size_t>(stage)); }

    // (level + 5) × 409.5: the sum in single precision, the product in double, truncated,
    // kept to 0 ... 4095.
    static uint16_t LevelCode(float level);
    // 0 for a full stage (exactly 0.65535 s); otherwise duration × 100000 + 257 in single
    // precision, truncated and kept to 0 ... 65535.
    static uint16_t TimeCode(float duration);
    // wValue of the start request: repeats × 256 + stages, in 16 bits.
    static uint16_t StartValue(int repeats, int stages);
    // wIndex of the start request: delay × 100000 + 257 in single precision, truncated, in 16
    // bits.
    static uint16_t DelayCode(float delay);

private:
    void Add(float level, float duration);
    // A duration as full stages and one stage with the rest, all at level.
    void AddSplit(float level, float duration, int full);
    bool BuildPulse(const CDacChannelSettings& protocol);
    void BuildSeries(CDacChannelSettings& protocol);
    void BuildCustomTimeVoltage(const CDacChannelSettings& protocol);

    std::array<float, STAGES> m_levels{};
    std::array<float, STAGES> m_durations{};
    // Stages played; m_next is the next stage a builder fills.
    int m_count = 1;
    int m_next = 0;
    float m_holding;
};
