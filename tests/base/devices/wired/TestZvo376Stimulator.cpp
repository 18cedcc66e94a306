// The stimulator of the eight-input model 4: the 64-byte block of both outputs byte for
// byte from the OUT capture (three-byte time fields with their zero and carry rules, level
// words, the Step adjustments, bipolar levels, bit 0 of the start mask), failed writes, and
// the output changes of a recording.
#include "Zvo472TestBench.h"

#include "CZvo376StimulatorBlock.h"
#include "CSequenceMessage.h"

#include <functional>

namespace {

using wiredtest::DirReq;
using wiredtest::In;
using wiredtest::Out;

using Bytes376 = std::vector<uint8_t>;

CDacChannelSettings Protocol376(int type, float on, float off, float amplitude)
{
    CDacChannelSettings p = wiredtest::TestProtocol(type, off);
    p.m_on_time = on;
    p.m_amplitude = amplitude;
    p.m_amplitude2 = amplitude;
    p.m_holding_potential = 0.0f;
    p.m_intertrain_duration = 0.1f;
    p.m_delay = 0.0f;
    p.m_bipolar = false;
    return p;
}

CDacChannelSettings Changed376(CDacChannelSettings p, const std::function<void(CDacChannelSettings&)>& change)
{
    change(p);
    return p;
}

class Zvo376Stimulator : public wiredtest::OlderWiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::OlderWiredTest::SetUp();
        m_device = Identified376();
    }
    // The block written for the two protocols and the start mask.
    Bytes376 BlockOf(const CDacChannelSettings& first, const CDacChannelSettings& second, unsigned mask)
    {
        SetProtocol(*m_device, 0, first);
        SetProtocol(*m_device, 1, second);
        ClearLog();
        EXPECT_EQ(m_device->StartDacs(mask, false, false), 0);
        EXPECT_TRUE(Requests().empty());
        const auto blocks = Blocks();
        return blocks.size() == 1 ? blocks[0] : Bytes376(64);
    }

    std::unique_ptr<CZvo376Device> m_device;
};

TEST_F(Zvo376Stimulator, TimeFieldsAndLevelWords)
{
    const struct
    {
        int64_t count;
        Bytes376 bytes;
    } times[] = {
        {0, {1, 1, 1}},         {1, {1, 1, 1}},        {255, {0xFF, 1, 1}}, {256, {1, 2, 1}},
        {2000, {0xD0, 8, 1}},   {65535, {0xFF, 0, 1}}, {65536, {1, 1, 2}},  {0xFFFFFF, {0xFF, 0, 0}},
        {0x1000000, {1, 1, 1}}, {-5, {1, 1, 1}},
    };
    for (const auto& t : times) {
        Bytes376 field(3);
        CZvo376StimulatorBlock::PutTime(field.data(), t.count);
        EXPECT_EQ(field, t.bytes) << t.count;
    }
    const struct
    {
        float level;
        int word;
    } levels[] = {{-10.0f, 0}, {0.0f, 2048}, {10.0f, 4096}, {5.0f, 3072}, {-9.5f, 102}, {-2.0f, 1638}, {1.0f, 2252}};
    for (const auto& l : levels)
        EXPECT_EQ(CZvo376StimulatorBlock::LevelWord(l.level), l.word) << l.level;
}

// A Pulse on output 1 and a Train on output 2: every byte.
TEST_F(Zvo376Stimulator, BlockByteForByte)
{
    const CDacChannelSettings pulse = Protocol376(CDacChannelSettings::PROTOCOL_PULSE, 0.01f, 0.02f, 5.0f);
    const CDacChannelSettings train =
        Changed376(Protocol376(CDacChannelSettings::PROTOCOL_TRAIN, 0.002f, 0.003f, -2.0f), [](CDacChannelSettings& p) {
            p.m_delay = 0.5f;
            p.m_num_pulses = 4;
            p.m_num_trains = 3;
            p.m_holding_potential = 1.0f;
        });
    Bytes376 expected(64, 0);
    const Bytes376 head = {
        0xD0, 0x08, 0x01,                   // output 1: delay 0 s + 0.1 s in 50 µs counts
        0x90, 0x02, 0x01,                   // the gap after each pulse: its off time
        0x64, 0x01, 0x01,                   // on time in 100 µs counts
        0x90, 0x02, 0x01,                   // off time in 50 µs counts
        0x00, 0x08, 0x00, 0x0C, 0x00, 0x0C, // holding level, amplitude twice
        1,    10,   9,                      // one step, ten pulses, mode
        0xE0, 0x2F, 0x01,                   // output 2: delay 0.5 s + 0.1 s
        0x90, 0x02, 0x01,                   // output 1's gap again
        0x14, 0x01, 0x01,                   // on time
        0x3C, 0x01, 0x01,                   // off time
        0xCC, 0x08, 0x66, 0x06, 0x66, 0x06, // holding level 1 V, -2 V twice
        4,    3,    9,    3,
    };
    std::copy(head.begin(), head.end(), expected.begin());
    EXPECT_EQ(BlockOf(pulse, train, 1), expected);
    // The protocols are left as the check made them.
    EXPECT_EQ(m_device->m_dac_channels[1].GetDacParameters()->m_num_pulses, 4);
    EXPECT_FLOAT_EQ(m_device->m_dac_channels[0].GetDacParameters()->m_amplitude, 5.0f);
    for (const SimUsbUnit::Transaction& t : m_unit->GetLog()) {
        if (t.op == SimUsbUnit::Op::BulkOut)
            EXPECT_EQ(t.pipe, 3);
    }
}

// The fields that depend on the protocol or on the start mask.
TEST_F(Zvo376Stimulator, BlockFields)
{
    using P = CDacChannelSettings;
    const P pulse = Protocol376(P::PROTOCOL_PULSE, 0.01f, 0.02f, 5.0f);
    const P rising = Changed376(Protocol376(P::PROTOCOL_STEP, 0.01f, 0.0f, 0.0f), [](P& p) {
        p.m_amplitude2 = 1.0f;
        p.m_num_pulses = 3;
    });
    const P rising_with_off = Changed376(rising, [](P& p) { p.m_off_time = 0.01f; });
    const P falling = Changed376(rising, [](P& p) {
        p.m_amplitude = 1.0f;
        p.m_amplitude2 = 0.0f;
    });
    const P bipolar = Changed376(Protocol376(P::PROTOCOL_PULSE, 0.01f, 0.02f, 2.0f), [](P& p) { p.m_bipolar = true; });
    const P train5 = Protocol376(P::PROTOCOL_TRAIN, 0.01f, 0.02f, 5.0f);
    struct Case
    {
        const char* name;
        P first;
        P second;
        unsigned mask;
        size_t at;
        Bytes376 bytes;
    };
    const Case cases[] = {
        // Step: the on time doubled, the gap the inter-train time, the end step as the
        // increment - 10 V, two more steps without an off time, mode 12.
        {"rising step on time", rising, pulse, 1, 3, {0xD0, 0x08, 0x01, 0xC8, 0x01, 0x01}},
        {"rising step levels", rising, pulse, 1, 14, {0x00, 0x08, 0x66, 0x00, 5, 1, 12}},
        {"rising step with an off time", rising_with_off, pulse, 1, 18, {4, 1, 10}},
        {"falling step", falling, pulse, 1, 16, {0x9B, 0x0F}},
        {"bipolar pulse", bipolar, pulse, 1, 14, {0x99, 0x09, 0x66, 0x06}},
        {"output 1 held at 0 V", train5, pulse, 2, 14, {0x00, 0x08, 0x00, 0x08}},
        {"output 2 as set", pulse, train5, 0, 35, {0x00, 0x0C, 0x00, 0x0C}},
        // Output 2's Step: its on time never doubled, its own step count and mode.
        {"output 2 step", pulse, rising, 1, 27, {0x64, 0x01, 0x01}},
        {"output 2 step counts", pulse, rising, 1, 37, {0x66, 0x00, 5, 1, 12, 3}},
        {"the gap of output 1 for both", rising, pulse, 1, 24, {0xD0, 0x08, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes376 block = BlockOf(c.first, c.second, c.mask);
        ASSERT_EQ(block.size(), 64u);
        EXPECT_EQ(Bytes376(block.begin() + static_cast<std::ptrdiff_t>(c.at),
                           block.begin() + static_cast<std::ptrdiff_t>(c.at + c.bytes.size())),
                  c.bytes);
    }
}

// A block the unit does not take is 31; a recording whose block is not taken does not
// start (no scan start, no stream).
TEST_F(Zvo376Stimulator, FailedWrites)
{
    FailBlockWrites(*m_unit, true);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 31);
    ASSERT_EQ(Prepare(*m_device, 0x1, 0, false, 10000), 0);
    ClearLog();
    EXPECT_EQ(m_device->StartAcquisition(1), 31);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4B, 0xC787, 0xD797), In(0x4C, 0xE7A7, 0xF7B7), In(0x55, 0, 0),
                                               In(0x4D, 10, 1), Out(0x54, 0, 0)}));
    EXPECT_FALSE(m_device->m_usb.IsRecording());
    EXPECT_EQ(m_sim376->GetState().scan_starts, 0);
}

// Output changes: the outputs that fire are started by one block, those that stop are set
// to 0 V, and the digital lines become the new output byte.
TEST_F(Zvo376Stimulator, OutputChanges)
{
    SetProtocol(*m_device, 0, Protocol376(CDacChannelSettings::PROTOCOL_PULSE, 0.01f, 0.02f, 5.0f));
    SetProtocol(*m_device, 1, Protocol376(CDacChannelSettings::PROTOCOL_PULSE, 0.01f, 0.02f, 1.0f));
    ASSERT_EQ(m_device->StartDacs(1, true, true), 0); // opens the unit
    m_device->m_first_dac = 1;
    m_device->m_first_dout = 8;
    struct Case
    {
        const char* name;
        unsigned first; // change words of the unit's outputs
        unsigned second;
        uint32_t on;
        uint32_t keep;
        int blocks;
        int first_level; // word of output 1's amplitude in the block
        std::vector<DirReq> sent;
    };
    const Case cases[] = {
        {"both fire", 1, 1, 0, 0xFFFFFFFFu, 1, 3072, {}},
        {"output 2 fires", 0, 1, 0, 0xFFFFFFFFu, 1, 2048, {}},
        {"output 1 fires", 1, 0, 0, 0xFFFFFFFFu, 1, 3072, {}},
        {"both stop", 2, 2, 0, 0xFFFFFFFFu, 0, 0, {Out(0x4F, 2048, 0), Out(0x51, 2048, 0)}},
        {"output 2 stops", 0, 2, 0, 0xFFFFFFFFu, 0, 0, {Out(0x51, 2048, 0)}},
        {"digital lines 8 and 9 on", 0, 0, 0x300, 0xFFFFFFFFu, 0, 0, {Out(0x54, 3, 0)}},
        {"digital line 8 off", 0, 0, 0, 0xFFFFFEFFu, 0, 0, {Out(0x54, 2, 0)}},
        {"fire and a line", 1, 0, 0x400, 0xFFFFFFFFu, 1, 3072, {Out(0x54, 6, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSequenceMessage message;
        message.Reset();
        message.m_dac_changes[0] = 0x1; // another unit's output
        message.m_dac_changes[1] = c.first;
        message.m_dac_changes[2] = c.second;
        message.m_dout_on = c.on;
        message.m_dout_keep = c.keep;
        ClearLog();
        EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
        EXPECT_EQ(Requests(), c.sent);
        const auto blocks = Blocks();
        ASSERT_EQ(static_cast<int>(blocks.size()), c.blocks);
        if (c.blocks == 1)
            EXPECT_EQ(static_cast<int>(wiredtest::BlockField(blocks[0], 14, 2)), c.first_level);
    }
}

} // namespace
