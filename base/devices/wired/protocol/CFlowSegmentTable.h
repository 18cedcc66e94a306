// The stimulator waveform of the flow recorder, computed on the host as a segment table.
#pragma once

#include "ZvoKFL560Requests.h"

#include <array>
#include <cstdint>
#include <vector>

class CDacChannelSettings;

// The output of model 23 plays a table of up to 256 level segments, each a 12-bit level held
// for a 16-bit count of time units, after a delay at the delay level; after the table it
// holds the holding level. The time unit (0.1 ms to 100 ms) follows the protocol's time
// resolution and sets the unit's timer, which counts 4000 per millisecond. The table is
// always sent whole: the entries a protocol does not fill hold 0 V for 1 s.
//
// The segment count travels in 8 bits and the timer's reload value in 16, so a protocol of
// more than 255 segments, a repeat count beyond 255, or the 100 ms unit (400000 counts)
// cannot be played, and no part of such a table is to be sent.
class CFlowSegmentTable
{
public:
    static constexpr int MAX_SEGMENTS = 255;
    static constexpr int MAX_REPEAT_BYTE = 255;
    static constexpr uint16_t LONGEST_COUNT = 0xFFFF;
    // Timer counts of the unit per millisecond.
    static constexpr int TIMER_COUNTS_PER_MS = 4000;
    // Pulses of a Train or Step series, and with the bipolar flag.
    static constexpr int MAX_SERIES_PULSES = 100;
    static constexpr int MAX_BIPOLAR_SERIES_PULSES = 50;

    using Block = std::array<uint8_t, zvokfl560::TABLE_BYTES>;

    struct Entry
    {
        uint16_t level_word;
        uint16_t count;
    };

    // Empty, in the time unit of 0.1 ms.
    CFlowSegmentTable();

    // The table of a checked protocol; Pulse, Train and Step write the counts they use back
    // into it. false when the unit cannot play it (see above): nothing of it is to be sent.
    bool Build(CDacChannelSettings& protocol);

    // The 256 entries: level word, then duration count, little-endian.
    Block Encode() const;
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int GetSegmentCount() const { return static_cast<int>(m_entries.size()); }
    int GetRepeatByte() const { return m_repeats; }

    // The words of the requests around the table: the delay's level and length (request 8),
    // the holding level and u × 256 + t (request 9), and the timer's reload value (request 7).
    uint16_t GetDelayLevelWord() const { return m_delay_level_word; }
    uint16_t GetDelayCount() const { return m_delay_count; }
    uint16_t GetHoldingLevelWord() const { return m_holding_level_word; }
    uint16_t GetEndIndex() const;
    uint16_t GetFireValue() const;

    // Time units per second for a time-resolution index: 1000 (4), 100 (5), 10 (6), 500 (7),
    // 200 (8), 10000 for every other index.
    static int UnitsPerSecond(int resolution_index);
    // 0x3000 + (int)((v + 5) × 4095 / 10), the code kept to 0 ... 4095.
    static uint16_t LevelWord(float volts);
    // seconds × units per second in single precision, as the protocol holds its times,
    // truncated and kept to 0 ... 65535.
    static uint16_t DurationCount(float seconds, int units_per_second);

private:
    void Add(float level, float seconds);
    void BuildPulse(CDacChannelSettings& protocol);
    void BuildSeries(CDacChannelSettings& protocol);
    void BuildCustomTimeVoltage(const CDacChannelSettings& protocol);

    std::vector<Entry> m_entries;
    int m_units_per_second = 10000;
    int m_repeats = 0;
    // Set while a builder adds more segments than the table can hold.
    bool m_overflow = false;
    uint16_t m_delay_level_word = zvokfl560::OFF_WORD;
    uint16_t m_delay_count = 0;
    uint16_t m_holding_level_word = zvokfl560::OFF_WORD;
};
