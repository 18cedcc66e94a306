// The stimulator of models 3 and 5: stage tables computed on the host, byte for byte from
// the OUT capture with the start request, the direct levels of "Off" and "Constant", the
// counts written back, the tables the unit cannot hold, and failed writes.
#include "Zvo472TestBench.h"

#include "CZvo472StageTable.h"
#include "CSequenceMessage.h"

namespace {

using wiredtest::DirReq;
using wiredtest::In;
using wiredtest::Out;

// One entry of the table: level code and time code.
struct Stage472
{
    int level;
    int time;
    bool operator==(const Stage472& other) const { return level == other.level && time == other.time; }
};

std::ostream& operator<<(std::ostream& out, const Stage472& s)
{
    return out << "(" << s.level << ", " << s.time << ")";
}

// The 32 entries of a 128-byte block.
std::vector<Stage472> StagesOf(const std::vector<uint8_t>& block)
{
    std::vector<Stage472> stages;
    for (size_t at = 0; at + 4 <= block.size(); at += 4)
        stages.push_back({static_cast<int>(wiredtest::BlockField(block, at, 2)),
                          static_cast<int>(wiredtest::BlockField(block, at + 2, 2))});
    return stages;
}

// A protocol of the type with its times entered (the frequency follows them) at the
// finest resolution, one train, no delay, 0 V at rest.
CDacChannelSettings Protocol472(int type, float on, float off)
{
    CDacChannelSettings p = wiredtest::TestProtocol(type, off);
    p.m_on_time = on;
    p.m_amplitude2 = 1.0f;
    p.m_holding_potential = 0.0f;
    p.m_off_amplitude = 0.0f;
    p.m_intertrain_duration = 0.0f;
    p.m_delay = 0.0f;
    p.m_bipolar = false;
    return p;
}

class Zvo472Stimulator : public wiredtest::OlderWiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::OlderWiredTest::SetUp();
        m_device = Identified472(3);
    }

    // Started with the protocol: the one table written and the requests sent.
    std::vector<Stage472> Start(const CDacChannelSettings& protocol, std::vector<DirReq>& requests, int code = 0)
    {
        SetProtocol(*m_device, 0, protocol);
        ClearLog();
        EXPECT_EQ(m_device->StartDacs(0, false, false), code);
        requests = Requests();
        const auto blocks = Blocks();
        if (blocks.size() != 1)
            return {};
        EXPECT_EQ(blocks[0].size(), 128u);
        return StagesOf(blocks[0]);
    }

    std::unique_ptr<CZvo472Device> m_device;
};

TEST_F(Zvo472Stimulator, CodesAtTheirEdges)
{
    const struct
    {
        float level;
        int code;
    } levels[] = {{-5.0f, 0},
                  {0.0f, 2047},
                  {1.0f, 2457},
                  {2.0f, 2866},
                  {5.0f, 4095},
                  {-1.0f, 1638},
                  {4.99f, 4090},
                  // Beyond the range a level keeps to the end it went past, never the other.
                  {-5.5f, 0},
                  {6.0f, 4095}};
    for (const auto& l : levels)
        EXPECT_EQ(CZvo472StageTable::LevelCode(l.level), l.code) << l.level;
    const struct
    {
        float duration;
        int code;
    } times[] = {{0.65535f, 0},    {0.0f, 257},      {0.001f, 357}, {0.65279f, 65535},
                 {0.6534f, 65535}, {0.6527f, 65527}, {0.5f, 50257}, {-0.1f, 0}};
    for (const auto& t : times)
        EXPECT_EQ(CZvo472StageTable::TimeCode(t.duration), t.code) << t.duration;
    EXPECT_EQ(CZvo472StageTable::DelayCode(0.0f), 257);
    EXPECT_EQ(CZvo472StageTable::DelayCode(0.1f), 10257);
    EXPECT_EQ(CZvo472StageTable::StartValue(10, 3), 0x0A03);
    EXPECT_EQ(CZvo472StageTable::StartValue(250, 32), (250 * 256 + 32) & 0xFFFF);
}

struct TableCase
{
    const char* name;
    CDacChannelSettings protocol;
    std::vector<Stage472> stages; // the stages played, in order
    int rest_level;               // the level code of the entries after them (time code 0)
    int start_value;
    int delay_code;
};

CDacChannelSettings With(CDacChannelSettings p, const std::function<void(CDacChannelSettings&)>& change)
{
    change(p);
    return p;
}

// Every table byte for byte, and the start request that plays it.
TEST_F(Zvo472Stimulator, TablesByteForByte)
{
    using P = CDacChannelSettings;
    std::vector<Stage472> train15;
    for (int k = 0; k < 15; ++k) {
        train15.push_back({2457, 357});
        train15.push_back({2047, 357});
    }
    train15.push_back({2047, 0});
    train15.push_back({2047, 0});
    std::vector<float> forty_pairs;
    std::vector<Stage472> first_32;
    for (int k = 0; k < 40; ++k) {
        forty_pairs.push_back(0.001f);
        forty_pairs.push_back(k < 32 ? (k % 2 == 0 ? 1.0f : -1.0f) : 3.0f);
        if (k < 32)
            first_32.push_back({k % 2 == 0 ? 2457 : 1638, 357});
    }
    const TableCase cases[] = {
        // The whole off time at the holding level: it is shorter than one full stage.
        {"pulse",
         With(Protocol472(P::PROTOCOL_PULSE, 1.0f, 0.5f),
              [](P& p) {
                  p.m_amplitude = 2.0f;
                  p.m_off_amplitude = 1.0f;
              }),
         {{2866, 0}, {2866, 34722}, {2047, 50257}},
         2047,
         0x0A03,
         257},
        {"pulse with a delay",
         With(Protocol472(P::PROTOCOL_PULSE, 0.001f, 0.009f), [](P& p) { p.m_delay = 0.1f; }),
         {{2457, 357}, {2047, 1157}},
         2047,
         0x0A02,
         10257},
        {"bipolar pulse",
         With(Protocol472(P::PROTOCOL_PULSE, 0.002f, 0.0f), [](P& p) { p.m_bipolar = true; }),
         {{2457, 357}, {1638, 357}, {2047, 257}},
         2047,
         0x0A03,
         257},
        // Long times in full stages and one with the rest; the full stages of the off time
        // at the off-time level.
        {"long pulse",
         With(Protocol472(P::PROTOCOL_PULSE, 2.0f, 1.5f),
              [](P& p) {
                  p.m_off_amplitude = 0.5f;
                  p.m_holding_potential = -1.0f;
              }),
         {{2457, 0}, {2457, 0}, {2457, 0}, {2457, 3652}, {2252, 0}, {2252, 0}, {1638, 19187}},
         1638,
         0x0A07,
         257},
        {"train",
         With(Protocol472(P::PROTOCOL_TRAIN, 0.01f, 0.02f),
              [](P& p) {
                  p.m_num_pulses = 3;
                  p.m_num_trains = 5;
                  p.m_intertrain_duration = 0.1f;
              }),
         {{2457, 1257}, {2047, 2257}, {2457, 1257}, {2047, 2257}, {2457, 1257}, {2047, 2257}, {2047, 10257}},
         2047,
         0x0507,
         257},
        // 30 stages of pulses: the gap of 0.7 s does not fit and becomes the two stages left.
        // At 100 µs steps the check leaves the gap longer than one full stage.
        {"train that fills the table",
         With(Protocol472(P::PROTOCOL_TRAIN, 0.001f, 0.001f),
              [](P& p) {
                  p.m_time_resolution = 1;
                  p.m_num_pulses = 15;
                  p.m_num_trains = 2;
                  p.m_intertrain_duration = 0.7f;
              }),
         train15, 2047, 0x0220, 257},
        // The second amplitude itself is never played; the gap is one update step.
        {"step",
         With(Protocol472(P::PROTOCOL_STEP, 0.01f, 0.0f),
              [](P& p) {
                  p.m_amplitude = 0.0f;
                  p.m_amplitude2 = 1.0f;
                  p.m_num_pulses = 4;
              }),
         {{2047, 1257}, {2149, 1257}, {2252, 1257}, {2354, 1257}, {2047, 258}},
         2047,
         0x0105,
         257},
        {"custom times and levels",
         With(Protocol472(P::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.001f, 0.0f),
              [](P& p) { p.m_custom_values = {0.001f, 1.0f, 0.002f, -1.0f, 0.01f, 2.5f}; }),
         {{2457, 357}, {1638, 457}, {3071, 1257}},
         2047,
         0x0103,
         257},
        {"custom table of 40 pairs",
         With(Protocol472(P::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.001f, 0.0f),
              [&forty_pairs](P& p) { p.m_custom_values = forty_pairs; }),
         first_32, 0, 0x0120, 257},
        // At 100 µs steps the check leaves 1 s; the table takes one full stage, at most 5 V.
        {"custom pair beyond a stage",
         With(Protocol472(P::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.001f, 0.0f),
              [](P& p) {
                  p.m_time_resolution = 1;
                  p.m_custom_values = {1.0f, 7.0f};
              }),
         {{4095, 0}},
         2047,
         0x0101,
         257},
        {"custom table of one value",
         With(Protocol472(P::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.001f, 0.0f), [](P& p) { p.m_custom_values = {0.5f}; }),
         {{2047, 0}},
         2047,
         0x0101,
         257},
        {"ramp",
         With(Protocol472(P::PROTOCOL_RAMP, 0.001f, 0.0f), [](P& p) { p.m_holding_potential = 0.5f; }),
         {{2252, 0}},
         2252,
         0x0101,
         257},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DirReq> requests;
        const std::vector<Stage472> stages = Start(c.protocol, requests);
        ASSERT_EQ(stages.size(), 32u);
        std::vector<Stage472> expected = c.stages;
        while (expected.size() < 32)
            expected.push_back({c.rest_level, 0});
        EXPECT_EQ(stages, expected);
        EXPECT_EQ(requests, (std::vector<DirReq>{Out(0x50, c.start_value, c.delay_code)}));
        const SimZvo472Unit::State state = m_sim472->GetState();
        EXPECT_EQ(state.table, Blocks().at(0));
        EXPECT_EQ(state.table_value, c.start_value);
    }
    // The table goes out on bulk OUT pipe 3.
    for (const SimUsbUnit::Transaction& t : m_unit->GetLog()) {
        if (t.op == SimUsbUnit::Op::BulkOut)
            EXPECT_EQ(t.pipe, 3);
    }
}

// A series has at most 15 pulses, 7 with the bipolar flag; the protocol keeps the count
// the table plays.
TEST_F(Zvo472Stimulator, SeriesCountsWrittenBack)
{
    struct Case
    {
        int type;
        bool bipolar;
        int pulses;
        int played;
    };
    const Case cases[] = {{CDacChannelSettings::PROTOCOL_TRAIN, false, 20, 15},
                          {CDacChannelSettings::PROTOCOL_TRAIN, true, 20, 7},
                          {CDacChannelSettings::PROTOCOL_STEP, false, 16, 15},
                          {CDacChannelSettings::PROTOCOL_TRAIN, false, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.pulses << (c.bipolar ? " bipolar" : ""));
        CDacChannelSettings p = Protocol472(c.type, 0.002f, 0.0f);
        p.m_num_pulses = c.pulses;
        p.m_bipolar = c.bipolar;
        std::vector<DirReq> requests;
        const std::vector<Stage472> stages = Start(p, requests);
        ASSERT_EQ(requests.size(), 1u);
        const int stages_per_pulse = c.bipolar ? 2 : 1;
        EXPECT_EQ(requests[0].value & 0xFF, c.played * stages_per_pulse + 1);
        EXPECT_EQ(m_device->m_dac_channels[0].GetDacParameters()->m_num_pulses, c.played);
        ASSERT_FALSE(stages.empty());
        EXPECT_EQ(stages[static_cast<size_t>(c.played * stages_per_pulse)].time, 258); // the gap
    }
}

// "Off" and "Constant" set the level directly, without a table; a stop sets 0 V whatever
// the mask.
TEST_F(Zvo472Stimulator, DirectLevels)
{
    struct Case
    {
        const char* name;
        CDacChannelSettings protocol;
        int level;
    };
    const Case cases[] = {
        {"off", Protocol472(CDacChannelSettings::PROTOCOL_OFF, 0.001f, 0.0f), 0x800},
        {"constant 1 V", Protocol472(CDacChannelSettings::PROTOCOL_CONSTANT, 0.001f, 0.0f), 2457},
        {"constant -5 V",
         With(Protocol472(CDacChannelSettings::PROTOCOL_CONSTANT, 0.001f, 0.0f),
              [](CDacChannelSettings& p) { p.m_amplitude = -5.0f; }),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DirReq> requests;
        Start(c.protocol, requests);
        EXPECT_EQ(requests, (std::vector<DirReq>{Out(0x4F, c.level, 0)}));
        EXPECT_TRUE(Blocks().empty());
        EXPECT_EQ(m_sim472->GetState().level, c.level);
    }
    for (unsigned mask : {0u, 1u, 2u}) {
        ClearLog();
        EXPECT_EQ(m_device->StopDacs(mask), 0);
        EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4F, 0x800, 0)}));
    }
}

// A table that is not written, and a pulse the table cannot hold, give 31 and no start; a
// refused start gives 9. A closed transport gets nothing and 0.
TEST_F(Zvo472Stimulator, TablesThatDoNotPlay)
{
    std::vector<DirReq> requests;
    FailBlockWrites(*m_unit, true);
    Start(Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 0.001f, 0.009f), requests, 31);
    EXPECT_TRUE(requests.empty());
    FailBlockWrites(*m_unit, false);

    // 10 s on and 10 s off at 1 ms steps: 15 and 15 full stages.
    CDacChannelSettings long_pulse = Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 10.0f, 10.0f);
    long_pulse.m_time_resolution = 2;
    Start(long_pulse, requests, 31);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(m_sim472->GetState().table_starts, 0);

    m_sim472->Refuse(0x50);
    const std::vector<Stage472> written =
        Start(Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 0.001f, 0.009f), requests, 9);
    EXPECT_EQ(written.size(), 32u);
    m_sim472->Refuse(0x50, 0);

    m_device->m_usb.CloseUsbDev();
    Start(Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 0.001f, 0.009f), requests, 0);
    EXPECT_TRUE(requests.empty());
}

// A recording that starts with the stimulator plays the table before the scan start; one
// whose table is not taken does not start (31, no scan start).
TEST_F(Zvo472Stimulator, StartWithTheRecording)
{
    SetProtocol(*m_device, 0, Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 0.001f, 0.009f));
    m_sim472->SetPaced(false);
    m_sim472->SetSampleLimit(64);
    ASSERT_EQ(Prepare(*m_device, 0x1, 1, false, 1000), 0);
    ClearLog();
    ASSERT_EQ(StartWithData(*m_device, 1), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4E, 0, 15), In(0x4B, 0xD797, 0xE7A7), In(0x4D, 100, 257),
                                               Out(0x50, 0x0A02, 257), Out(0x4A, 0x15, 1)}));
    EXPECT_EQ(Blocks().size(), 1u);
    m_device->Stop();

    FailBlockWrites(*m_unit, true);
    ASSERT_EQ(Prepare(*m_device, 0x1, 1, false, 1000), 0);
    ClearLog();
    EXPECT_EQ(m_device->StartAcquisition(1), 31);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4E, 0, 15), In(0x4B, 0xD797, 0xE7A7), In(0x4D, 100, 257)}));
    EXPECT_FALSE(m_device->m_usb.IsRecording());
    EXPECT_EQ(m_sim472->GetState().scan_starts, 1); // only the first start's
}

// An output change fires the protocol again or stops the output; the digital part of the
// message is not for this unit.
TEST_F(Zvo472Stimulator, OutputChanges)
{
    SetProtocol(*m_device, 0, Protocol472(CDacChannelSettings::PROTOCOL_PULSE, 0.001f, 0.009f));
    m_device->m_first_dac = 2;
    CSequenceMessage message;
    message.Reset();
    message.m_dac_changes[2] = 0x1; // fire
    message.m_dout_on = 0xFF;
    message.m_dout_keep = 0xFF;
    ClearLog();
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x50, 0x0A02, 257)}));
    EXPECT_EQ(Blocks().size(), 1u);

    message.m_dac_changes[2] = 0x2; // stop
    ClearLog();
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4F, 0x800, 0)}));

    message.m_dac_changes[2] = 0;
    message.m_dac_changes[0] = 0x1; // another unit's output
    ClearLog();
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
