// The 800- and 900-series stimulator output: its ±10 V parameter block byte for byte from
// the unit's OUT capture, "Off" and the custom protocols, the cache that fires an unchanged
// block again, failed writes and the stop of the output.
#include "WiredStimulatorTestBench.h"
#include "Zvo8xxTestBench.h"

#include <array>

namespace {

using wiredtest::BlockField;
using wiredtest::Req;

CDacChannelSettings Protocol8xx(int type)
{
    return wiredtest::TestProtocol(type, 0.009f);
}

class Zvo8xxStimulator : public wiredtest::StimulatorTest<wiredtest::Zvo8xxTest, CZvo8xxDevice>
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo8xxTest::SetUp();
        Open(Identified(13));
    }
    std::vector<uint8_t> BlockOf(CDacChannelSettings protocol)
    {
        Set(protocol);
        m_device->m_dac_block_cache.Clear();
        const size_t before = Blocks().size();
        EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
        const auto blocks = Blocks();
        EXPECT_EQ(blocks.size(), before + 1);
        return blocks.empty() ? std::vector<uint8_t>(64) : blocks.back();
    }
};

// 1 ms on and 9 ms off at 1 V without delay, 40 µs steps: the model-17 block one byte to
// the left, with ±10 V codes: 25 and 225 steps, 1 V as 36044, 0 V as 32767, the zero
// inter-train time of a Pulse as 1 step, 8 clock periods per step.
TEST_F(Zvo8xxStimulator, PulseBlockByteForByte)
{
    const std::vector<uint8_t> block = BlockOf(Protocol8xx(CDacChannelSettings::PROTOCOL_PULSE));
    std::array<uint8_t, 64> expected{};
    auto put = wiredtest::FieldWriter(expected);
    put(0, 25);
    put(2, 225);
    put(8, 1);
    put(11, 36044);
    put(14, 32767); // off-time level
    put(22, 32767); // holding level, twice
    put(24, 32767);
    put(26, 10);
    put(28, 1);
    put(32, 32767); // delay level
    put(34, 8);
    expected[37] = 1; // fired
    EXPECT_EQ(block, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_device->m_dac_params_sent);
}

TEST_F(Zvo8xxStimulator, BlockFields)
{
    using Case = wiredtest::BlockFieldCase;
    using P = CDacChannelSettings;
    CDacChannelSettings step = Protocol8xx(P::PROTOCOL_STEP);
    step.m_amplitude = -4;
    step.m_amplitude2 = -2; // 5 steps of 0.5 V
    step.m_num_pulses = 5;
    step.m_num_trains = 3;
    CDacChannelSettings triangle = Protocol8xx(P::PROTOCOL_TRIANGLE);
    triangle.m_amplitude = -1;
    triangle.m_amplitude2 = 1;
    triangle.m_rise_time = 0.00021f;
    CDacChannelSettings levels = Protocol8xx(P::PROTOCOL_TRAIN);
    levels.m_holding_potential = -10;
    levels.m_off_amplitude = 10;
    levels.m_delay_amplitude = 5;
    CDacChannelSettings short_off = Protocol8xx(P::PROTOCOL_TRAIN);
    short_off.m_off_time = 0.00001f;
    CDacChannelSettings delayed = step;
    delayed.m_delay = 0.01f;
    CDacChannelSettings time_voltage = Protocol8xx(P::PROTOCOL_CUSTOM_TIME_VOLTAGE);
    time_voltage.m_custom_values = {0.001f, 1.0f, 0.002f, 2.0f};
    const Case cases[] = {
        {"Step slope", step, 16, 3, 0x066660},
        {"Step slope again", step, 19, 3, 0x066660},
        {"Step count", step, 26, 2, 5},
        {"Step repeats", step, 28, 2, 3},
        {"Step first level", step, 11, 2, 19660},
        {"Triangle mode", triangle, 36, 1, 8},
        {"Triangle falling slope", triangle, 19, 3, 0xF999A0},
        {"lowest holding level", levels, 22, 2, 0},
        {"highest off-time level", levels, 14, 2, 0xFFFF},
        {"delay level", levels, 32, 2, 49151},
        {"off time under one step", short_off, 36, 1, 3},
        {"delay steps", delayed, 30, 2, 250},
        {"level one increment lower after a delay", delayed, 11, 2, 18022},
        {"custom times and levels go as a block", time_voltage, 37, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlockField(BlockOf(c.protocol), c.at, c.bytes), c.value);
    }
}

// "Off" switches the output to 0 V and sends a block whose resting levels are 0 V; a custom
// waveform is never uploaded: with custom set nothing is sent, otherwise the unit fires what
// it holds.
TEST_F(Zvo8xxStimulator, OffAndCustomVoltage)
{
    CDacChannelSettings off = Protocol8xx(CDacChannelSettings::PROTOCOL_OFF);
    off.m_holding_potential = 4;
    Set(off);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    ASSERT_EQ(Blocks().size(), 1u);
    for (size_t at : {14, 22, 24, 32})
        EXPECT_EQ(BlockField(Blocks()[0], at, 2), 0x7FFFu) << at;

    CDacChannelSettings custom = Protocol8xx(CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE);
    custom.m_custom_values = {1.0f, 2.0f, 3.0f};
    Set(custom);
    ClearLog();
    EXPECT_EQ(m_device->SendDacParameters(0, true, true), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_device->StartDacs(1, false, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0, 0, 8}}));
    EXPECT_EQ(Blocks().size(), 1u);
}

// An unchanged block is fired again by request 7; the fire flag is part of what is
// compared, so changing it alone writes the block again.
TEST_F(Zvo8xxStimulator, CacheAndFireFlag)
{
    Set(Protocol8xx(CDacChannelSettings::PROTOCOL_TRAIN));
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 1, 0, 8}}));
    EXPECT_EQ(m_device->StartDacs(1, false, false), 0);
    ASSERT_EQ(Blocks().size(), 2u);
    EXPECT_EQ(Blocks()[1][37], 0);
    EXPECT_EQ(m_device->StartDacs(0, true, false), 0); // not this output
    EXPECT_EQ(Blocks().size(), 2u);
}

// A block the unit does not take gives 31 at once from the start and from the preparation,
// the cache keeps what it had, and the next start writes it again.
TEST_F(Zvo8xxStimulator, FailedBlockWrites)
{
    Set(Protocol8xx(CDacChannelSettings::PROTOCOL_TRAIN));
    ASSERT_EQ(Prepare(*m_device, 16, true, false, 1000), 0);
    FailWrites(true);
    ClearLog();
    EXPECT_EQ(m_device->PreStartSetup(nullptr), 31);
    EXPECT_TRUE(Requests().empty()); // no channel set-up, no start
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_EQ(m_device->StartDacs(1, true, false), 31);
    FailWrites(false);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 1u);
    const std::vector<uint8_t> taken(m_device->m_dac_block_cache.GetData(), m_device->m_dac_block_cache.GetData() + 64);
    CDacChannelSettings changed = Protocol8xx(CDacChannelSettings::PROTOCOL_TRAIN);
    changed.m_amplitude = 4;
    Set(changed);
    FailWrites(true);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 31);
    EXPECT_EQ(std::vector<uint8_t>(m_device->m_dac_block_cache.GetData(), m_device->m_dac_block_cache.GetData() + 64),
              taken);
}

// The stop switches the output off at 0 V and forgets its block, so that the next start
// sends it again; without bit 0 nothing is sent.
TEST_F(Zvo8xxStimulator, StopSwitchesTheOutputOff)
{
    Set(Protocol8xx(CDacChannelSettings::PROTOCOL_TRAIN));
    ASSERT_EQ(m_device->StartDacs(1, true, false), 0);
    ClearLog();
    EXPECT_EQ(m_device->StopDacs(2), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(m_device->StopDacs(1), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 8}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_FALSE(m_sim->GetState().stimulator_on);
    EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 2u);
}

} // namespace
