// The model-17 stimulator output: parameter blocks and waveforms byte for byte from the unit's
// OUT capture, the cache that fires an unchanged protocol again, failed writes, stops and the
// output changes of a recording.
#include "WiredStimulatorTestBench.h"
#include "Zvo560TestBench.h"

#include "CSequenceMessage.h"

#include <array>

namespace {

using wiredtest::Req;
using wiredtest::Use;

CDacChannelSettings Protocol(int type)
{
    return wiredtest::TestProtocol(type, 0.009f);
}

class Zvo560Stimulator : public wiredtest::StimulatorTest<wiredtest::Zvo560Test, CZvo560Device>
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo560Test::SetUp();
        Open(Identified());
    }
    // The block of a protocol as the unit receives it.
    std::vector<uint8_t> BlockOf(CDacChannelSettings protocol)
    {
        Set(protocol);
        m_device->StopDacs(1);
        ClearLog();
        EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
        const auto blocks = Blocks();
        EXPECT_FALSE(blocks.empty());
        return blocks.empty() ? std::vector<uint8_t>() : blocks.back();
    }
};

// 1 ms on and 9 ms off at 1 V without delay, 40 µs steps: 25 and 225 steps, level code
// 39321, 8 clock periods per step, mode byte 0; the Pulse protocol sends its 10 pulses as
// the step count field with 1 repeat and its zero inter-train time as 1 step.
TEST_F(Zvo560Stimulator, PulseBlockByteForByte)
{
    const std::vector<uint8_t> block = BlockOf(Protocol(1));
    std::array<uint8_t, 64> expected{};
    auto put = wiredtest::FieldWriter(expected);
    put(1, 25);
    put(3, 225);
    put(9, 1);
    put(12, 39321);
    put(15, 32767); // off-time level 0 V
    put(23, 32767); // holding level
    put(25, 32767);
    put(27, 10);
    put(29, 1);
    put(33, 32767); // delay level
    put(35, 8);
    expected[38] = 1; // fired
    EXPECT_EQ(block, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_device->m_dac_params_sent);
    EXPECT_EQ(m_device->m_dac_block_cache.GetLength(), 64u);
}

// Fields that follow from the protocol: minimum steps, mode byte, slopes and the first level
// after a delay.
TEST_F(Zvo560Stimulator, BlockFields)
{
    using Case = wiredtest::BlockFieldCase;
    CDacChannelSettings train_zero = Protocol(2);
    train_zero.m_on_time = 0;
    train_zero.m_intertrain_duration = 0;
    CDacChannelSettings short_off = Protocol(2);
    short_off.m_off_time = 0.00001f;
    CDacChannelSettings long_off = Protocol(2);
    long_off.m_off_time = 0.001f;
    CDacChannelSettings triangle = Protocol(6);
    triangle.m_amplitude = -1;
    triangle.m_amplitude2 = 1;
    triangle.m_rise_time = 0.00021f; // 5 steps: 0.5 V per step
    CDacChannelSettings step = Protocol(4);
    step.m_amplitude = -4;
    step.m_amplitude2 = -2; // 5 steps of 0.5 V
    step.m_num_pulses = 5;
    step.m_num_trains = 3;
    CDacChannelSettings delayed = step;
    delayed.m_delay = 0.01f;
    CDacChannelSettings wrapped = delayed;
    wrapped.m_amplitude = -5;
    wrapped.m_amplitude2 = -3;
    CDacChannelSettings slow = Protocol(2);
    slow.m_time_resolution = 2; // 4 ms steps
    slow.m_on_time = 0.02f;
    slow.m_off_time = 0.1f;

    const Case cases[] = {
        {"zero on time: 1 step", train_zero, 1, 2, 1},
        {"Train zero inter-train time: 0", train_zero, 9, 2, 0},
        {"off time under one step", short_off, 37, 1, 3},
        {"off time of a step or more", long_off, 37, 1, 0},
        {"Triangle mode", triangle, 37, 1, 8},
        {"Triangle rising slope", triangle, 17, 3, 0x0CCCC0},
        {"Triangle falling slope", triangle, 20, 3, 0xF33340},
        {"Step slope", step, 17, 3, 0x0CCCC0},
        {"Step slope again", step, 20, 3, 0x0CCCC0},
        {"Step count", step, 27, 2, 5},
        {"Step repeats", step, 29, 2, 3},
        {"Step level without delay", step, 12, 2, 6553},
        {"delay steps", delayed, 31, 2, 250},
        {"level one increment lower after a delay", delayed, 12, 2, 3276},
        {"level wrapped at -5 V", wrapped, 12, 2, 62260},
        {"4 ms steps: on", slow, 1, 2, 5},
        {"4 ms steps: off", slow, 3, 2, 25},
        {"4 ms steps: clock periods", slow, 35, 2, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wiredtest::BlockField(BlockOf(c.protocol), c.at, c.bytes), c.value);
    }
    // The increment the block was built with is written back into the protocol.
    BlockOf(step);
    EXPECT_FLOAT_EQ(m_device->m_dac_channels[0].GetDacParameters()->m_step_increment, 0.5f);
}

// The same protocol again is only fired (7, fire, 0); a change anywhere in bytes 1 to 38,
// the fire flag among them, sends the block again.
TEST_F(Zvo560Stimulator, CacheFiresAnUnchangedProtocol)
{
    Set(Protocol(1));
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 1, 0, 8}}));
    EXPECT_EQ(m_device->StartDacs(1, false, false), 0);
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(Blocks().back()[38], 0);

    CDacChannelSettings changed = Protocol(1);
    changed.m_amplitude = 2;
    Set(changed);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 3u);
    EXPECT_TRUE(Requests().empty());

    // A refused fire is only logged.
    m_sim->Refuse(7, 1);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 3u);
}

// A block the unit does not take gives 31 and leaves the cache as it was, so the next start
// writes it again; the preparation passes the 31 on.
TEST_F(Zvo560Stimulator, FailedWrites)
{
    Set(Protocol(1));
    ASSERT_EQ(m_device->StartDacs(1, true, false), 0);
    const std::vector<uint8_t> held(m_device->m_dac_block_cache.GetData(), m_device->m_dac_block_cache.GetData() + 64);
    CDacChannelSettings changed = Protocol(1);
    changed.m_on_time = 0.002f;
    Set(changed);
    FailWrites(true);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 31);
    EXPECT_EQ(std::vector<uint8_t>(m_device->m_dac_block_cache.GetData(), m_device->m_dac_block_cache.GetData() + 64),
              held);
    FailWrites(false);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(wiredtest::BlockField(Blocks().back(), 1, 2), 50u);

    ASSERT_EQ(Prepare(*m_device, Use{}, 1000.0), 0);
    m_device->m_dac_params_sent = false;
    changed.m_on_time = 0.003f;
    Set(changed);
    FailWrites(true);
    ClearLog();
    EXPECT_EQ(m_device->PreStartSetup(nullptr), 31);
    // Stopped before the protocol, then nothing more.
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0x8000, 0x8000, 8}}));
}

TEST_F(Zvo560Stimulator, StopsAndOff)
{
    Set(Protocol(1));
    ASSERT_EQ(m_device->StartDacs(1, true, false), 0);
    ClearLog();
    EXPECT_EQ(m_device->StopDacs(2), 0); // not this unit's output
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_device->StopDacs(1), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0); // written again after the stop
    EXPECT_EQ(Blocks().size(), 2u);

    // "Off" switches the output off and keeps the cache.
    Set(CDacChannelSettings());
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    EXPECT_FALSE(m_device->m_dac_block_cache.IsEmpty());
}

// "Custom_Voltage" of 600 levels: the first 512 as 16-bit codes in a 1024-byte block, after
// the header (8, 512, 8 clock periods) and before the start (9, 1, code of level 512).
TEST_F(Zvo560Stimulator, CustomVoltageWaveform)
{
    CDacChannelSettings custom = Protocol(7);
    const float levels[] = {-5, -3, -1, 1, 3, 5};
    const unsigned codes[] = {0, 13107, 26214, 39321, 52428, 65535};
    for (int i = 0; i < 600; ++i)
        custom.m_custom_values.push_back(levels[i % 6]);
    Set(custom);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 512, 8, 8}, {9, 1, 13107, 8}}));
    ASSERT_EQ(Blocks().size(), 1u);
    const std::vector<uint8_t> block = Blocks()[0];
    ASSERT_EQ(block.size(), 1024u);
    for (size_t i = 0; i < 512; ++i)
        ASSERT_EQ(wiredtest::BlockField(block, 2 * i, 2), codes[i % 6]) << i;
    EXPECT_EQ(m_device->m_dac_block_cache.GetLength(), 1024u);

    // Again: fired only; without the custom flag the held waveform is fired as a protocol.
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(m_device->StartDacs(1, false, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 1, 1, 8}, {7, 0, 0, 8}}));
    EXPECT_EQ(Blocks().size(), 1u);

    // A failed write: 31, the cache kept.
    custom.m_custom_values.resize(10);
    Set(custom);
    FailWrites(true);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 31);
    EXPECT_EQ(m_device->m_dac_block_cache.GetLength(), 1024u);

    // One value makes no waveform: the output goes off and the cache is cleared.
    custom.m_custom_values = {1.0f};
    Set(custom);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
}

// "Custom_Time_Voltage": pairs of a time in update steps and a level; an odd last value is
// dropped, times beyond 65535 steps are cut there.
TEST_F(Zvo560Stimulator, CustomTimeVoltageWaveform)
{
    CDacChannelSettings custom = Protocol(9);
    custom.m_custom_values = {0.001f, 1.0f, 0.002f, -3.0f, 10.0f, 5.0f, 0.5f};
    Set(custom);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{8, 0x8003, 8, 8}, {9, 1, 65535, 8}}));
    ASSERT_EQ(Blocks().size(), 1u);
    const std::vector<uint8_t> block = Blocks()[0];
    const unsigned expected[] = {25, 39321, 50, 13107, 65535, 65535};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(wiredtest::BlockField(block, 2 * i, 2), expected[i]) << i;
    for (size_t i = 12; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << i;
    EXPECT_EQ(m_device->m_dac_block_cache.GetLength(), 12u);
}

// Output changes of a recording: every output's change is applied first, then the started
// outputs are started once and the stopped ones stopped once; digital outputs from the set
// and the kept bits at this unit's first bit.
TEST_F(Zvo560Stimulator, OutputChanges)
{
    Set(Protocol(1));
    // Three outputs all fired by one message: one block, no second start of output 0.
    const CDacChannel output = m_device->m_dac_channels[0];
    m_device->m_dac_channels.resize(3, output);
    CSequenceMessage message;
    message.Reset();
    for (int i = 0; i < 3; ++i)
        message.m_dac_changes[static_cast<size_t>(i)] = 1;
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_TRUE(Requests().empty());
    m_device->m_dac_channels.resize(1);

    // This unit's outputs start at index 2 of all outputs.
    m_device->m_first_dac = 2;
    message.Reset();
    message.m_dac_changes[0] = 2;
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_TRUE(Requests().empty()); // another unit's output
    message.m_dac_changes[2] = 2;   // stop
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));

    // Digital outputs: nothing for an empty message; bits set at the first bit 4 on.
    struct Dout
    {
        uint32_t on;
        uint32_t keep;
        uint8_t before;
        int sent;
    };
    const Dout douts[] = {
        {0, 0xFFFFFFFFu, 0x3C, -1}, {0x50, 0xFFFFFFFFu, 0x00, 0x05}, {0x00, 0xF0Fu, 0xFF, 0xF0}, {0x30, 0xFF0u, 0x01, 0x03}};
    m_device->m_first_dout = 4;
    for (const Dout& d : douts) {
        SCOPED_TRACE(d.on);
        message.Reset();
        message.m_dout_on = d.on;
        message.m_dout_keep = d.keep;
        m_device->m_dout_value = d.before;
        ClearLog();
        EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
        const std::vector<Req> expected =
            d.sent < 0 ? std::vector<Req>() : std::vector<Req>{{5, d.sent, 0, 8}};
        EXPECT_EQ(Requests(), expected);
    }
}

} // namespace
