// The model-23 stimulator through the driver: the segment table byte for byte from the OUT
// capture with the requests around it, the cache and the words compared with those last
// sent, the protocols the unit cannot play, a failed write, the start and stop calls and the
// preparation's single table.
#include "ZvoKFL560TestBench.h"

#include "CFlowSegmentTable.h"

#include <cstdint>

namespace {

using wiredtest::BlockField;
using wiredtest::Req;

class ZvoKFL560Stimulator : public wiredtest::ZvoKFL560Test
{
protected:
    void SetUp() override
    {
        wiredtest::ZvoKFL560Test::SetUp();
        m_device = Identified();
        ASSERT_TRUE(m_device->m_usb.OpenUsbDev(usbtest::VENDOR, 0) >= 0);
    }

    // The protocol of the panel's defaults for this output: 0.1 ms unit, 0 V hold, no delay.
    CDacChannelSettings& Set(int type)
    {
        CDacChannelSettings& p = Protocol(*m_device);
        p.m_protocol = type;
        p.m_time_resolution = 0;
        p.m_delay = 0;
        p.m_delay_amplitude = 0;
        p.m_holding_potential = 0;
        p.m_bipolar = false;
        return p;
    }

    // The entries of the one table written since the log was cleared, as (level word, count).
    std::vector<std::pair<uint32_t, uint32_t>> EntriesWritten(size_t entries) const
    {
        const std::vector<std::vector<uint8_t>> tables = Tables();
        std::vector<std::pair<uint32_t, uint32_t>> out;
        if (tables.size() != 1 || tables[0].size() != 1024)
            return out;
        for (size_t k = 0; k < entries; ++k)
            out.emplace_back(BlockField(tables[0], 4 * k, 2), BlockField(tables[0], 4 * k + 2, 2));
        return out;
    }

    // A fired send of what the unit holds only fires it (7), and an unfired one sends nothing.
    void ExpectOnlyFired()
    {
        ClearLog();
        EXPECT_EQ(m_device->SendDacParameters(0, true, false), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0xFE70, 1, 8}}));
        ClearLog();
        EXPECT_EQ(m_device->SendDacParameters(0, false, false), 0);
        EXPECT_TRUE(Requests().empty());
    }

    std::unique_ptr<CZvoKFL560Device> m_device;
};

// "Constant" at 2.5 V: one entry 0x3BFF for 5000 units, the rest 0 V for one second, and
// requests 8, 9 (holding = the constant level, one segment played once) and 7.
TEST_F(ZvoKFL560Stimulator, ConstantByteForByte)
{
    CDacChannelSettings& p = Set(CDacChannelSettings::PROTOCOL_CONSTANT);
    p.m_amplitude = 2.5f;
    ClearLog();
    EXPECT_EQ(m_device->SendDacParameters(0, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 0x37FF, 0, 8}, {9, 0x3BFF, 0x0101, 8}, {7, 0xFE70, 1, 8}}));
    const std::vector<std::pair<uint32_t, uint32_t>> entries = EntriesWritten(256);
    ASSERT_EQ(entries.size(), 256u);
    EXPECT_EQ(entries[0], std::make_pair(0x3BFFu, 5000u));
    for (size_t k = 1; k < 256; ++k)
        ASSERT_EQ(entries[k], std::make_pair(0x37FFu, 10000u)) << k;
    EXPECT_TRUE(m_device->m_dac_params_sent);
    const SimZvoKFL560Unit::State state = m_sim->GetState();
    EXPECT_EQ(state.fires, 1);
    EXPECT_EQ(state.level, 0xBFF);
}

// The requests and the filled entries of every protocol the unit plays.
TEST_F(ZvoKFL560Stimulator, ProtocolsByteForByte)
{
    struct Case
    {
        const char* name;
        int type;
        int pulses;
        int resolution;
        std::vector<float> custom;
        std::vector<Req> requests;
        std::vector<std::pair<uint32_t, uint32_t>> entries;
    };
    const Case cases[] = {
        {"pulse",
         CDacChannelSettings::PROTOCOL_PULSE,
         3,
         0,
         {},
         {{8, 0x3666, 500, 8}, {9, 0x37FF, 0x0701, 8}, {7, 0xFE70, 1, 8}},
         {{0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x37FF, 65535}}},
        {"pulse in 1 ms units",
         CDacChannelSettings::PROTOCOL_PULSE,
         1,
         4,
         {},
         {{8, 0x3666, 50, 8}, {9, 0x37FF, 0x0301, 8}, {7, 0xF060, 1, 8}},
         {{0x3BFF, 10}, {0x3666, 90}, {0x37FF, 65535}, {0x37FF, 1000}}},
        {"train of two trains",
         CDacChannelSettings::PROTOCOL_TRAIN,
         2,
         0,
         {},
         {{8, 0x3666, 500, 8}, {9, 0x37FF, 0x0502, 8}, {7, 0xFE70, 1, 8}},
         {{0x3BFF, 100}, {0x3666, 900}, {0x3BFF, 100}, {0x3666, 900}, {0x37FF, 2000}, {0x37FF, 10000}}},
        {"custom time and voltage",
         CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE,
         1,
         0,
         {0.01f, 2.5f, 0.02f, -2.5f},
         {{8, 0x3666, 500, 8}, {9, 0x37FF, 0x0202, 8}, {7, 0xFE70, 1, 8}},
         {{0x3BFF, 100}, {0x33FF, 200}, {0x37FF, 10000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_device->StopDacs(1), 0);
        CDacChannelSettings& p = Set(c.type);
        p.m_time_resolution = c.resolution;
        p.m_delay = 0.05f;
        p.m_delay_amplitude = -1.0f;
        p.m_amplitude = 2.5f;
        p.m_amplitude2 = 2.5f;
        p.m_on_time = 0.01f;
        p.m_off_time = 0.09f;
        p.m_off_amplitude = -1.0f;
        p.m_num_pulses = c.pulses;
        p.m_num_trains = 2;
        p.m_intertrain_duration = 0.2f;
        p.m_custom_values = c.custom;
        ClearLog();
        EXPECT_EQ(m_device->SendDacParameters(0, true, false), 0);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(EntriesWritten(c.entries.size()), c.entries);
    }
}

// "Off" switches the output off alone; a protocol without segments only fires.
TEST_F(ZvoKFL560Stimulator, OffAndProtocolsWithoutSegments)
{
    Set(CDacChannelSettings::PROTOCOL_OFF);
    ClearLog();
    EXPECT_EQ(m_device->SendDacParameters(0, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x3800, 0, 8}}));
    for (int type : {CDacChannelSettings::PROTOCOL_RAMP, CDacChannelSettings::PROTOCOL_SINE}) {
        SCOPED_TRACE(type);
        Set(type);
        ExpectOnlyFired();
    }
    EXPECT_TRUE(Tables().empty());
}

// An unchanged table only fires again; a change of the table or of any word around it
// sends the whole sequence again.
TEST_F(ZvoKFL560Stimulator, CacheAndTheWordsAroundTheTable)
{
    CDacChannelSettings& p = Set(CDacChannelSettings::PROTOCOL_TRAIN);
    p.m_amplitude = p.m_amplitude2 = 1.0f;
    p.m_num_pulses = 4;
    p.m_on_time = 0.001f;
    p.m_off_time = 0.001f;
    ASSERT_EQ(m_device->SendDacParameters(0, true, false), 0);
    ExpectOnlyFired();
    EXPECT_TRUE(Tables().empty());

    struct Change
    {
        const char* name;
        void (*apply)(CDacChannelSettings&);
    };
    const Change changes[] = {
        {"delay", [](CDacChannelSettings& q) { q.m_delay = 0.1f; }},
        {"delay level", [](CDacChannelSettings& q) { q.m_delay_amplitude = 2.0f; }},
        {"holding level", [](CDacChannelSettings& q) { q.m_holding_potential = -2.0f; }},
        {"repeat count", [](CDacChannelSettings& q) { q.m_num_trains = 3; }},
        {"amplitude", [](CDacChannelSettings& q) { q.m_amplitude = q.m_amplitude2 = 1.5f; }},
        {"fewer pulses", [](CDacChannelSettings& q) { q.m_num_pulses = 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(Protocol(*m_device));
        ClearLog();
        EXPECT_EQ(m_device->SendDacParameters(0, false, false), 0);
        const std::vector<Req> sent = Requests();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].request, 8);
        EXPECT_EQ(sent[1].request, 9);
        EXPECT_EQ(Tables().size(), 1u);
        const SimZvoKFL560Unit::State state = m_sim->GetState();
        const CDacChannelSettings& q = Protocol(*m_device);
        EXPECT_EQ(state.delay_level_word, CFlowSegmentTable::LevelWord(q.m_delay_amplitude));
        EXPECT_EQ(state.delay_count, CFlowSegmentTable::DurationCount(q.m_delay, 10000));
        EXPECT_EQ(state.holding_level_word, CFlowSegmentTable::LevelWord(q.m_holding_potential));
        EXPECT_EQ(state.end_index, (2 * q.m_num_pulses + 1) * 256 + q.m_num_trains);
    }
}

// The 100 ms unit and more than 255 segments cannot be played: 31, nothing sent.
TEST_F(ZvoKFL560Stimulator, ProtocolsTheUnitCannotPlay)
{
    struct Case
    {
        const char* name;
        int type;
        int resolution;
        int pulses;
    };
    const Case cases[] = {
        {"constant in 100 ms units", CDacChannelSettings::PROTOCOL_CONSTANT, 6, 1},
        {"ramp in 100 ms units", CDacChannelSettings::PROTOCOL_RAMP, 6, 1},
        {"128 pulses with off times", CDacChannelSettings::PROTOCOL_PULSE, 0, 128},
        {"250 pulses with off times", CDacChannelSettings::PROTOCOL_PULSE, 0, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings& p = Set(c.type);
        p.m_time_resolution = c.resolution;
        p.m_num_pulses = c.pulses;
        p.m_amplitude = 1.0f;
        p.m_on_time = 0.001f;
        p.m_off_time = 0.001f;
        ClearLog();
        EXPECT_EQ(m_device->SendDacParameters(0, true, false), 31);
        EXPECT_TRUE(Requests().empty());
        EXPECT_TRUE(Tables().empty());
    }
}

// A table the unit did not take: 31 without requests 9 and 7, the cache as it was, so the
// next call writes it again; StartDacs passes the 31 on.
TEST_F(ZvoKFL560Stimulator, FailedWrite)
{
    CDacChannelSettings& p = Set(CDacChannelSettings::PROTOCOL_CONSTANT);
    p.m_amplitude = 1.0f;
    FailBlockWrites(*m_sim->GetUsbUnit(), true);
    ClearLog();
    EXPECT_EQ(m_device->SendDacParameters(0, true, false), 31);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 0x37FF, 0, 8}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_FALSE(m_device->m_dac_params_sent);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 31);
    EXPECT_EQ(Requests().size(), 1u);

    FailBlockWrites(*m_sim->GetUsbUnit(), false);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 0x37FF, 0, 8}, {9, 0x3999, 0x0101, 8}, {7, 0xFE70, 1, 8}}));
    EXPECT_EQ(Tables().size(), 1u);
}

// StartDacs acts on bit 0 and logs its line; StopDacs switches the output off and forgets
// the table, so the next start writes it again.
TEST_F(ZvoKFL560Stimulator, StartAndStop)
{
    CDacChannelSettings& p = Set(CDacChannelSettings::PROTOCOL_CONSTANT);
    p.m_amplitude = -2.5f;
    StartTrace();
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(2, true, false), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_NE(TraceText().find("CZvoKFL560Device::StartDacs: dac_fire = 2 \n"), std::string::npos);
    EXPECT_EQ(m_device->StartDacs(1, false, false), 0);
    EXPECT_EQ(Requests().size(), 2u); // 8 and 9, not fired
    EXPECT_EQ(m_sim->GetState().fires, 0);
    log_filename.clear();

    ClearLog();
    EXPECT_EQ(m_device->StopDacs(2), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_device->StopDacs(1), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x3800, 0, 8}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_EQ(m_sim->GetState().level, 0x800);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Tables().size(), 1u);

    m_device->m_usb.CloseUsbDev();
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(m_device->StopDacs(1), 0);
    EXPECT_TRUE(Requests().empty());
}

// The preparation sends and fires the table once until the next stop; a table the unit
// does not take stops the preparation with 31 before the set-up requests, and the next
// preparation sends it again.
TEST_F(ZvoKFL560Stimulator, PreparationSendsTheTableOnce)
{
    CDacChannelSettings& p = Set(CDacChannelSettings::PROTOCOL_PULSE);
    p.m_amplitude = 1.0f;
    p.m_num_pulses = 2;
    p.m_on_time = 0.002f;
    p.m_off_time = 0.002f;
    ASSERT_EQ(Prepare(*m_device, 1, true, false, 1000.0), 0);
    ClearLog();
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Tables().size(), 1u);
    EXPECT_EQ(m_sim->GetState().fires, 1);
    ClearLog();
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    EXPECT_TRUE(Tables().empty());
    EXPECT_EQ(m_sim->GetState().fires, 1);
    ASSERT_EQ(m_device->Stop(), 0);
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());

    FailBlockWrites(*m_sim->GetUsbUnit(), true);
    ClearLog();
    EXPECT_EQ(m_device->PreStartSetup(nullptr), 31);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 0x37FF, 0, 8}}));
    FailBlockWrites(*m_sim->GetUsbUnit(), false);
    ClearLog();
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    EXPECT_EQ(Tables().size(), 1u);
    EXPECT_EQ(m_sim->GetState().fires, 2);
}

} // namespace
