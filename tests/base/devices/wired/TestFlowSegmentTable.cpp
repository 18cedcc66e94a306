// The flow recorder's segment table from a protocol: the segments of every protocol the
// unit plays, the unfilled entries, the words around the table, the timer's reload value per
// time unit, and the protocols the unit cannot play.
#include "CDacChannelSettings.h"
#include "CFlowSegmentTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Entry = CFlowSegmentTable::Entry;

// Gives the tests a common starting protocol, and each test then overrides the fields it is about.
// The on level (2.5 V), the off level (-1 V) and the holding level (0 V) differ on purpose, so an
// expected level word shows which part of the protocol an entry came from.
CDacChannelSettings FlowProtocol(int type)
{
    CDacChannelSettings p;
    p.m_protocol = type;
    // Resolution 0 counts in units of 0.1 ms, or 10000 per second, so the on time of 0.01 s
    // becomes 100 counts and the off time of 0.09 s becomes 900.
    p.m_time_resolution = 0;
    p.m_amplitude = 2.5f;
    p.m_amplitude2 = 2.5f;
    p.m_on_time = 0.01f;
    p.m_off_time = 0.09f;
    p.m_off_amplitude = -1.0f;
    p.m_holding_potential = 0.0f;
    p.m_num_pulses = 3;
    p.m_repeat_count = 3;
    return p;
}

// Turns the entries into (level word, count) pairs, so that one vector comparison checks the
// levels, the durations, the order and the number of entries together.
std::vector<std::pair<int, int>> EntriesOf(const CFlowSegmentTable& table)
{
    std::vector<std::pair<int, int>> out;
    for (const Entry& e : table.GetEntries())
        out.emplace_back(e.level_word, e.count);
    return out;
}

// Each row changes the base protocol, builds it and compares the filled entries, the repeat byte
// and the end index. Step protocols have no row here; StepLevels covers their entries.
TEST(FlowSegmentTable, SegmentsOfEveryProtocol)
{
    // Level words: 2.5 V 0x3BFF, -2.5 V 0x33FF, -1 V 0x3666, 0 V 0x37FF, 1 V 0x3999.
    struct Case
    {
        const char* name;
        int type;
        bool bipolar;
        int pulses;
        std::vector<float> custom;
        std::vector<std::pair<int, int>> entries;
        int repeats;
    };
    // A pulse protocol writes its pulses out one by one, and with a count above 0 it ends in the
    // holding level at 65535, the longest count. A train writes one train plus the pause and
    // leaves the repetition to the repeat byte. Custom values are read as time and voltage pairs,
    // so the odd fifth value 0.5 is dropped and a single value gives no entry. Ramp and sine still
    // build successfully, but with no entries and a repeat byte of 0.
    const Case cases[] = {
        {"constant", CDacChannelSettings::PROTOCOL_CONSTANT, false, 3, {}, {{0x3BFF, 5000}}, 1},
        {"pulse",
         CDacChannelSettings::PROTOCOL_PULSE,
         false,
         3,
         {},
         {{0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x37FF, 65535}},
         1},
        {"bipolar pulse",
         CDacChannelSettings::PROTOCOL_PULSE,
         true,
         1,
         {},
         {{0x3BFF, 100}, {0x33FF, 100}, {0x3666, 900}, {0x37FF, 65535}},
         1},
        {"no pulse: one pulse, no hold",
         CDacChannelSettings::PROTOCOL_PULSE,
         false,
         0,
         {},
         {{0x3BFF, 100}, {0x3666, 900}},
         0},
        {"train of 1 is 2",
         CDacChannelSettings::PROTOCOL_TRAIN,
         false,
         1,
         {},
         {{0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x37FF, 2000}},
         3},
        {"custom pairs",
         CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE,
         false,
         3,
         {0.01f, 2.5f, 0.02f, -2.5f, 0.5f},
         {{0x3BFF, 100}, {0x33FF, 200}},
         3},
        {"custom of one value", CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE, false, 3, {0.01f}, {}, 3},
        {"ramp", CDacChannelSettings::PROTOCOL_RAMP, false, 3, {}, {}, 0},
        {"sine", CDacChannelSettings::PROTOCOL_SINE, false, 3, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings p = FlowProtocol(c.type);
        p.m_bipolar = c.bipolar;
        p.m_num_pulses = c.pulses;
        p.m_repeat_count = c.pulses == 0 ? 0 : 3;
        // The pause of a train: 0.2 s is 2000 counts at the holding level. The pulse rows set it
        // too, yet their hold stays at 65535.
        p.m_intertrain_duration = 0.2f;
        p.m_custom_values = c.custom;
        CFlowSegmentTable table;
        ASSERT_TRUE(table.Build(p));
        EXPECT_EQ(EntriesOf(table), c.entries);
        EXPECT_EQ(table.GetRepeatByte(), c.repeats);
        // The end index holds the segment count in its high byte and the repeat byte in its low
        // byte. The train row has 5 entries and 3 repeats, which gives 5 * 256 + 3 = 1283.
        EXPECT_EQ(table.GetEndIndex(), c.entries.size() * 256 + static_cast<size_t>(c.repeats));
    }
}

// The counts a builder used go back into the protocol.
TEST(FlowSegmentTable, CountsWrittenBack)
{
    struct Case
    {
        int type;
        bool bipolar;
        int pulses;
        int written;
    };
    // A train has at least 2 pulses. The upper limit is 100 levels: 150 pulses become 100, while
    // 80 bipolar steps become 50, because each of them takes two entries.
    const Case cases[] = {
        {CDacChannelSettings::PROTOCOL_PULSE, false, 0, 1},  {CDacChannelSettings::PROTOCOL_TRAIN, false, 1, 2},
        {CDacChannelSettings::PROTOCOL_TRAIN, false, 0, 2},  {CDacChannelSettings::PROTOCOL_TRAIN, false, 150, 100},
        {CDacChannelSettings::PROTOCOL_STEP, true, 80, 50},  {CDacChannelSettings::PROTOCOL_STEP, false, 7, 7},
        {CDacChannelSettings::PROTOCOL_TRAIN, true, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.bipolar << " " << c.pulses);
        CDacChannelSettings p = FlowProtocol(c.type);
        p.m_bipolar = c.bipolar;
        p.m_num_pulses = c.pulses;
        // Without an off time no off entries are written, so the segment count below depends on
        // the pulses alone.
        p.m_off_time = 0;
        CFlowSegmentTable table;
        ASSERT_TRUE(table.Build(p));
        EXPECT_EQ(p.m_num_pulses, c.written);
        // Build changes the protocol it is given: the repeat count was 3 before the call.
        if (c.type == CDacChannelSettings::PROTOCOL_PULSE) {
            EXPECT_EQ(p.m_repeat_count, 0);
        } else {
            // One entry per pulse, two when bipolar, and the closing one at the holding level.
            // Both 100 plain and 50 bipolar pulses come to 101.
            EXPECT_EQ(table.GetSegmentCount(), c.written * (c.bipolar ? 2 : 1) + 1);
        }
        if (c.type == CDacChannelSettings::PROTOCOL_STEP)
            EXPECT_EQ(p.m_num_steps, c.written);
    }
}

// A step series climbs from the first to the second amplitude in equal steps, each level
// with its negative copy when bipolar.
TEST(FlowSegmentTable, StepLevels)
{
    // Three steps from -1 V to 1 V are 1 V apart: -1, 0 and 1 V, each followed by its negative.
    // The 0 V step therefore appears twice. The hold at 2.5 V lasts 1 s, or 10000 counts, and
    // matches no step level.
    CDacChannelSettings p = FlowProtocol(CDacChannelSettings::PROTOCOL_STEP);
    p.m_amplitude = -1.0f;
    p.m_amplitude2 = 1.0f;
    p.m_num_pulses = 3;
    p.m_off_time = 0;
    p.m_bipolar = true;
    p.m_holding_potential = 2.5f;
    p.m_intertrain_duration = 1.0f;
    CFlowSegmentTable table;
    ASSERT_TRUE(table.Build(p));
    EXPECT_EQ(EntriesOf(table), (std::vector<std::pair<int, int>>{{0x3666, 100},
                                                                  {0x3999, 100},
                                                                  {0x37FF, 100},
                                                                  {0x37FF, 100},
                                                                  {0x3999, 100},
                                                                  {0x3666, 100},
                                                                  {0x3BFF, 10000}}));
}

// The whole block: the filled entries, then 0 V for one second in every other entry.
TEST(FlowSegmentTable, BlockBytesAndUnfilledEntries)
{
    struct Case
    {
        int resolution;
        // Counts in one second at this resolution, for example 1000 when the unit is 1 ms.
        int second;
    };
    for (const Case c : {Case{0, 10000}, Case{4, 1000}, Case{5, 100}, Case{7, 500}, Case{8, 200}}) {
        SCOPED_TRACE(c.resolution);
        CDacChannelSettings p = FlowProtocol(CDacChannelSettings::PROTOCOL_CONSTANT);
        p.m_time_resolution = c.resolution;
        CFlowSegmentTable table;
        ASSERT_TRUE(table.Build(p));
        const CFlowSegmentTable::Block block = table.Encode();
        // 256 entries of 4 bytes: the level word, then the count, each with its low byte first.
        ASSERT_EQ(block.size(), 1024u);
        // A constant level lasts half a second per entry. At resolution 0 that is 5000 counts,
        // 0x1388, stored as 0x88 and 0x13.
        const int half = c.second / 2;
        EXPECT_EQ(block[0], 0xFF);
        EXPECT_EQ(block[1], 0x3B);
        EXPECT_EQ(block[2], half & 0xFF);
        EXPECT_EQ(block[3], half >> 8);
        for (size_t k = 1; k < 256; ++k) {
            const uint8_t* at = block.data() + 4 * k;
            ASSERT_EQ(at[0] | (at[1] << 8), 0x37FF) << k;
            ASSERT_EQ(at[2] | (at[3] << 8), c.second) << k;
        }
    }
}

// The timer counts 4000 per millisecond; its 16-bit reload value does not hold 100 ms.
TEST(FlowSegmentTable, FireValueByTimeUnit)
{
    struct Case
    {
        int resolution;
        bool playable;
        uint16_t fire;
    };
    // The reload value is 65536 minus the timer counts of one unit. For 0.1 ms that is 65536 - 400
    // = 0xFE70, and for 10 ms it is 65536 - 40000 = 0x63C0. A unit of 100 ms would need 400000
    // counts, so Build refuses it.
    const Case cases[] = {{0, true, 0xFE70}, {1, true, 0xFE70}, {4, true, 0xF060}, {7, true, 0xE0C0},
                          {8, true, 0xB1E0}, {5, true, 0x63C0}, {6, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        CDacChannelSettings p = FlowProtocol(CDacChannelSettings::PROTOCOL_CONSTANT);
        p.m_time_resolution = c.resolution;
        CFlowSegmentTable table;
        EXPECT_EQ(table.Build(p), c.playable);
        if (c.playable)
            EXPECT_EQ(table.GetFireValue(), c.fire);
    }
}

TEST(FlowSegmentTable, WordsAroundTheTable)
{
    CDacChannelSettings p = FlowProtocol(CDacChannelSettings::PROTOCOL_PULSE);
    p.m_delay = 0.25f;
    p.m_delay_amplitude = -2.5f;
    p.m_holding_potential = 5.0f;
    CFlowSegmentTable table;
    ASSERT_TRUE(table.Build(p));
    EXPECT_EQ(table.GetDelayLevelWord(), 0x33FF);
    EXPECT_EQ(table.GetDelayCount(), 2500);
    EXPECT_EQ(table.GetHoldingLevelWord(), 0x3FFF);
    EXPECT_EQ(table.GetEndIndex(), 7 * 256 + 1);
    // A delay that is too long is cut to the maximum and the build still succeeds, unlike a
    // protocol with too many segments. The second Build on the same table replaces the first delay
    // count.
    p.m_delay = 10.0f; // 100000 units: the longest count
    ASSERT_TRUE(table.Build(p));
    EXPECT_EQ(table.GetDelayCount(), 65535);

    // The word is 0x3000 plus (volts + 5) / 10 * 4095, rounded down, with volts limited to -5 to
    // 5. 0 V gives 2047.5 and so 0x7FF; 0.001 V still gives 2047, while 0.002 V reaches 2048,
    // 0x800.
    const struct
    {
        float volts;
        uint16_t word;
    } levels[] = {{-5.0f, 0x3000}, {0.0f, 0x37FF},   {5.0f, 0x3FFF},  {-6.0f, 0x3000},
                  {6.0f, 0x3FFF},  {0.002f, 0x3800}, {0.001f, 0x37FF}};
    for (const auto& l : levels)
        EXPECT_EQ(CFlowSegmentTable::LevelWord(l.volts), l.word) << l.volts;
}

// 255 segments fit the 8-bit count; one more, or a repeat count beyond a byte, does not.
TEST(FlowSegmentTable, ProtocolsThatDoNotFit)
{
    struct Case
    {
        const char* name;
        int type;
        int pulses;
        int pairs;
        int repeats;
        bool playable;
        int segments;
    };
    // Pulses with off times take two entries each plus the hold: 127 give 255, 128 give 257. 250
    // pulses give 501, which cut to a byte would pass for 245. The train fills only 5 entries and
    // is refused for its repeat count alone.
    const Case cases[] = {
        {"127 pulses with off times and the hold", CDacChannelSettings::PROTOCOL_PULSE, 127, 0, 127, true, 255},
        {"128 pulses with off times", CDacChannelSettings::PROTOCOL_PULSE, 128, 0, 128, false, 0},
        {"250 pulses with off times", CDacChannelSettings::PROTOCOL_PULSE, 250, 0, 250, false, 0},
        {"255 pairs", CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE, 1, 255, 1, true, 255},
        {"256 pairs", CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE, 1, 256, 1, false, 0},
        {"a train repeated 256 times", CDacChannelSettings::PROTOCOL_TRAIN, 2, 0, 256, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings p = FlowProtocol(c.type);
        p.m_num_pulses = c.pulses;
        p.m_repeat_count = c.repeats;
        // Two values per pair, a time and a voltage; the rows with 0 pairs get an empty list.
        p.m_custom_values.assign(static_cast<size_t>(2 * c.pairs), 0.01f);
        CFlowSegmentTable table;
        EXPECT_EQ(table.Build(p), c.playable);
        if (c.playable) {
            EXPECT_EQ(table.GetSegmentCount(), c.segments);
            EXPECT_LE(table.GetEndIndex() >> 8, 255);
        }
    }
}

} // namespace
