// The 700-series stimulator outputs: each output's block byte for byte from the unit's OUT
// capture (flags, ticks, level and slope codes, slots in the stream, the neutral block), the
// cache slot of each output, the start and stop masks, failed writes and the output changes
// of a recording.
#include "WiredStimulatorTestBench.h"
#include "Zvo704TestBench.h"

#include "CSequenceMessage.h"

#include <array>

namespace {

using wiredtest::BlockField;
using wiredtest::Req;

CDacChannelSettings Protocol704(int type)
{
    return wiredtest::TestProtocol(type, 0.004f);
}

class Zvo704Stimulator : public wiredtest::StimulatorTest<wiredtest::Zvo704Test, CZvo704Device>
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo704Test::SetUp();
        Open(7);
    }
    // An identified unit of the model, open, with empty logs.
    void Open(int model) { StimulatorTest::Open(Identified(model)); }
    // The block of a protocol on an output as the unit receives it from a start.
    std::vector<uint8_t> BlockOf(CDacChannelSettings protocol, int output = 2)
    {
        Set(output, protocol);
        m_device->m_dac_block_cache[static_cast<size_t>(output)].Clear();
        ClearLog();
        EXPECT_EQ(m_device->StartDacs(1u << output, true, false), 0);
        const auto blocks = Blocks();
        EXPECT_EQ(blocks.size(), 1u);
        return blocks.empty() ? std::vector<uint8_t>(64) : blocks.back();
    }
};

// A 1 ms pulse every 5 ms at 1 V on output 2 of a unit whose four inputs and outputs are
// all in the stream: ticks of 10 µs counted in pairs (50 and 200), the inter-train time
// raised to one update step (4 ticks), 0 V as 0x7FFF, ten pulses, the slots of input 2 and
// of read-back 2 among eight words.
TEST_F(Zvo704Stimulator, PulseBlockByteForByte)
{
    const std::vector<uint8_t> block = BlockOf(Protocol704(CDacChannelSettings::PROTOCOL_PULSE));
    std::array<uint8_t, 64> expected{};
    auto put = wiredtest::FieldWriter(expected);
    expected[0] = 2 + 16; // output 2, fired
    expected[1] = 46;
    expected[3] = 8; // a protocol runs
    expected[4] = 1; // time scale
    put(5, 50);
    put(7, 200);
    put(13, 4);
    put(15, 0x7FFF); // off-time level
    put(18, 36044);  // 1 V
    put(26, 0x7FFF); // delay level
    put(28, 0x7FFF); // holding level, twice
    put(30, 0x7FFF);
    put(32, 10); // the pulses
    put(34, 1);
    expected[38] = 1;
    put(39, 1); // the sample period before any preparation
    expected[41] = 41;
    expected[42] = 8;
    expected[43] = 253;
    expected[44] = 249;
    expected[45] = 248;
    EXPECT_EQ(block, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, 0xFFFB, 8}}));
    EXPECT_EQ(m_device->m_dac_block_cache[2].GetLength(), 46u);
}

// Fields that follow from the protocol.
TEST_F(Zvo704Stimulator, BlockFields)
{
    using Case = wiredtest::BlockFieldCase;
    using P = CDacChannelSettings;
    CDacChannelSettings levels = Protocol704(P::PROTOCOL_TRAIN);
    levels.m_amplitude = -10;
    levels.m_holding_potential = 2.5f;
    levels.m_delay_amplitude = -3;
    levels.m_off_amplitude = 10;
    CDacChannelSettings top = levels;
    top.m_amplitude = 10;
    CDacChannelSettings no_off = Protocol704(P::PROTOCOL_TRAIN);
    no_off.m_off_time = 0;
    CDacChannelSettings no_on = Protocol704(P::PROTOCOL_TRAIN);
    no_on.m_on_time = 0;
    CDacChannelSettings no_pulses = Protocol704(P::PROTOCOL_PULSE);
    no_pulses.m_num_pulses = 0;
    CDacChannelSettings no_trains = Protocol704(P::PROTOCOL_TRAIN);
    no_trains.m_num_trains = 0;
    CDacChannelSettings bipolar = Protocol704(P::PROTOCOL_TRAIN);
    bipolar.m_bipolar = true;
    CDacChannelSettings triangle = Protocol704(P::PROTOCOL_TRIANGLE);
    triangle.m_amplitude = -1;
    triangle.m_amplitude2 = 1;
    triangle.m_rise_time = 0.00021f; // 5 steps: 0.5 V per step
    CDacChannelSettings step = Protocol704(P::PROTOCOL_STEP);
    step.m_amplitude = -4;
    step.m_amplitude2 = -3; // 5 steps of 0.25 V
    step.m_num_pulses = 5;
    step.m_num_trains = 3;
    CDacChannelSettings delayed = step;
    delayed.m_delay = 0.01f;
    CDacChannelSettings slow = Protocol704(P::PROTOCOL_TRAIN);
    slow.m_time_resolution = 3; // 40 ms steps: ticks of 10 ms
    slow.m_on_time = 0.5f;
    slow.m_off_time = 0.5f;
    slow.m_intertrain_duration = 0.2f;
    CDacChannelSettings train_gap = Protocol704(P::PROTOCOL_TRAIN);
    train_gap.m_intertrain_duration = 0.05f;

    const Case cases[] = {
        {"lowest level", levels, 18, 2, 0},
        {"highest level", top, 18, 2, 0xFFFF},
        {"off-time level", levels, 15, 2, 0xFFFF},
        {"delay level", levels, 26, 2, 22937},
        {"holding level", levels, 28, 2, 40959},
        {"holding level again", levels, 30, 2, 40959},
        {"no off time: no off ticks", no_off, 7, 2, 0},
        {"no off time: flag 4", no_off, 3, 1, 8 | 4},
        {"no on time: two ticks", no_on, 5, 2, 2},
        {"no pulses: none counted", no_pulses, 32, 2, 0},
        {"no pulses: one series", no_pulses, 34, 2, 1},
        {"no pulses: flag 0x80", no_pulses, 3, 1, 8 | 0x80},
        {"no trains: none counted", no_trains, 34, 2, 0},
        {"no trains: flag 0x20", no_trains, 3, 1, 8 | 0x20},
        {"bipolar: flag 2", bipolar, 3, 1, 8 | 2},
        {"Triangle flags", triangle, 3, 1, 8 | 5},
        {"Triangle rising slope", triangle, 20, 3, 0x066660},
        {"Triangle falling slope", triangle, 23, 3, 0xF999A0},
        {"Step slope", step, 20, 3, 0x033330},
        {"Step slope again", step, 23, 3, 0x033330},
        {"Step count", step, 32, 2, 5},
        {"Step repeats", step, 34, 2, 3},
        {"Step first level", step, 18, 2, 19660},
        {"delay ticks", delayed, 36, 2, 1000},
        {"time scale", slow, 4, 1, 0xE8},
        {"time scale again", slow, 38, 1, 0xE8},
        {"on ticks of 10 ms", slow, 5, 2, 25},
        {"inter-train ticks of 10 ms", slow, 13, 2, 20},
        {"inter-train ticks", train_gap, 13, 2, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> block = BlockOf(c.protocol);
        EXPECT_EQ(BlockField(block, c.at, c.bytes), c.value);
    }
    // The increment goes back into the protocol.
    EXPECT_FLOAT_EQ(m_device->m_dac_channels[2].GetDacParameters()->m_step_increment, 0.0f);
    Set(2, step);
    m_device->SendDacParameters(2, true, false);
    EXPECT_FLOAT_EQ(m_device->m_dac_channels[2].GetDacParameters()->m_step_increment, 0.25f);
}

// The preparation sends every output a neutral block, fired: two ticks on, off and between
// trains, every level at 0 V, no slope, one step and one repeat; the delay and the place in
// the stream as in a normal block. A Triangle keeps its falling slope.
TEST_F(Zvo704Stimulator, NeutralBlocksOfThePreparation)
{
    CDacChannelSettings pulse = Protocol704(CDacChannelSettings::PROTOCOL_PULSE);
    pulse.m_delay = 0.01f;
    pulse.m_amplitude = 5;
    Set(0, pulse);
    CDacChannelSettings triangle = Protocol704(CDacChannelSettings::PROTOCOL_TRIANGLE);
    triangle.m_amplitude = -1;
    triangle.m_amplitude2 = 1;
    triangle.m_rise_time = 0.00021f;
    Set(1, triangle);
    ASSERT_EQ(Prepare(*m_device, 4, 2, 1000.0), 0);
    ClearLog();
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);

    std::array<uint8_t, 64> expected{};
    auto put = wiredtest::FieldWriter(expected);
    expected[0] = 16;
    expected[1] = 46;
    expected[3] = 8;
    expected[4] = 1;
    put(5, 2);
    put(7, 2);
    put(13, 2);
    for (size_t at : {15, 18, 26, 28, 30})
        put(at, 0x7FFF);
    put(32, 1);
    put(34, 1);
    put(36, 1000); // the delay
    expected[38] = 1;
    put(39, 100); // 1000 samples per second
    expected[41] = 41;
    expected[42] = 24;
    expected[43] = 255;     // input 0 first
    expected[44] = 255 - 4; // read-back 0 after the four inputs
    expected[45] = 256 - 6; // six words
    EXPECT_EQ(blocks[0], std::vector<uint8_t>(expected.begin(), expected.end()));

    EXPECT_EQ(BlockField(blocks[1], 20, 3), 0u);
    EXPECT_EQ(BlockField(blocks[1], 23, 3), 0xF999A0u);
    EXPECT_EQ(blocks[1][3], 8 | 5);
    // Outputs 2 and 3 are not recorded: no read-back slot.
    EXPECT_EQ(blocks[2][43], 253);
    EXPECT_EQ(blocks[2][44], 0);
    EXPECT_EQ(blocks[3][44], 0);
    // Each slot holds its neutral block: the first start writes the protocol again.
    ClearLog();
    ASSERT_EQ(m_device->StartDacs(0x1, true, false), 0);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(BlockField(Blocks()[0], 18, 2), 49151u); // 5 V
}

// Each output has a slot of its own: an unchanged protocol is written once and started by
// request 5 every time; a change writes it again.
TEST_F(Zvo704Stimulator, CachePerOutput)
{
    Set(0, Protocol704(CDacChannelSettings::PROTOCOL_TRAIN));
    Set(1, Protocol704(CDacChannelSettings::PROTOCOL_TRAIN));
    EXPECT_EQ(m_device->StartDacs(0x3, true, false), 0);
    EXPECT_EQ(m_device->StartDacs(0x3, true, false), 0);
    EXPECT_EQ(m_device->StartDacs(0x1, true, false), 0);
    EXPECT_EQ(Blocks().size(), 2u);
    CDacChannelSettings changed = Protocol704(CDacChannelSettings::PROTOCOL_TRAIN);
    changed.m_amplitude = 2;
    Set(1, changed);
    EXPECT_EQ(m_device->StartDacs(0x3, true, false), 0);
    ASSERT_EQ(Blocks().size(), 3u);
    EXPECT_EQ(Blocks()[2][0], 1 + 16);
    EXPECT_EQ(Requests(),
              (std::vector<Req>{{5, 1, 0xFFFC, 8}, {5, 1, 0xFFFC, 8}, {5, 1, 0xFFFE, 8}, {5, 1, 0xFFFC, 8}}));
}

// Starts of the outputs of a mask, at most the unit's own and the first 16; stops by the
// same active-low mask; the cache stays.
TEST_F(Zvo704Stimulator, StartAndStopMasks)
{
    struct Case
    {
        int model;
        unsigned outputs;
        size_t blocks;
        int start_word;
    };
    const Case cases[] = {
        {7, 0x0, 0, 0xFFFF},          {7, 0xFFFF, 4, 0xFFF0},   {7, 0x5, 2, 0xFFFA},
        {9, 0xFFFFFFFFu, 16, 0x0000}, {9, 0x30000u, 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " 0x" << std::hex << c.outputs);
        Open(c.model);
        for (size_t k = 0; k < m_device->m_dac_channels.size(); ++k)
            Set(static_cast<int>(k), Protocol704(CDacChannelSettings::PROTOCOL_TRAIN));
        EXPECT_EQ(m_device->StartDacs(c.outputs, true, false), 0);
        EXPECT_EQ(Blocks().size(), c.blocks);
        EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, c.start_word, 8}}));
    }

    Open(7);
    EXPECT_EQ(m_device->StopDacs(0x6), 0);
    EXPECT_EQ(m_device->StopDacs(0xFFFF), 0);
    m_sim->Refuse(3, 1);
    EXPECT_EQ(m_device->StopDacs(0x1), 9);
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0xFFF9, 0xFFF9, 8}, {3, 0, 0, 8}, {3, 0xFFFE, 0xFFFE, 8}}));
    EXPECT_FALSE(m_device->m_dac_block_cache[1].IsEmpty());
    m_sim->Refuse(5, 1);
    EXPECT_EQ(m_device->StartDacs(0x1, true, false), 9);
    EXPECT_EQ(m_device->SendDacParameters(4, true, false), 41);
    EXPECT_EQ(m_device->SendDacParameters(-1, true, false), 41);
}

// A block the unit does not take: 31, the output left out of the start, its slot as it was,
// so that the next start writes it again. The preparation and the start of a recording pass
// the failure on, and the recording does not start.
TEST_F(Zvo704Stimulator, FailedBlockWrites)
{
    Set(1, Protocol704(CDacChannelSettings::PROTOCOL_TRAIN));
    ASSERT_EQ(m_device->StartDacs(0x2, true, false), 0); // output 1 holds its block
    CDacChannelSettings changed = Protocol704(CDacChannelSettings::PROTOCOL_TRAIN);
    changed.m_amplitude = 3;
    Set(2, changed);
    const std::vector<uint8_t> before(m_device->m_dac_block_cache[2].GetData(),
                                      m_device->m_dac_block_cache[2].GetData() + 46);
    ClearLog();
    FailWrites(true);
    EXPECT_EQ(m_device->StartDacs(0x6, true, false), 31);
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, 0xFFFD, 8}})); // output 1 starts, output 2 does not
    EXPECT_EQ(
        std::vector<uint8_t>(m_device->m_dac_block_cache[2].GetData(), m_device->m_dac_block_cache[2].GetData() + 46),
        before);
    FailWrites(false);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(0x6, true, false), 0);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Blocks()[0][0], 2 + 16);
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, 0xFFF9, 8}}));

    ASSERT_EQ(Prepare(*m_device, 4, 0, 1000.0), 0);
    FailWrites(true);
    ClearLog();
    EXPECT_EQ(m_device->PreStartSetup(nullptr), 31);
    EXPECT_TRUE(Requests().empty()); // no channel set-up, no sampling
    FailWrites(false);
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    FailWrites(true);
    EXPECT_EQ(m_device->StartAcquisition(1), 31);
    EXPECT_FALSE(m_device->m_usb.IsRecording());
}

// Output changes of a recording on a 16-output unit: every output whose command fires it is
// started once, by one request, and those told to stop are stopped after.
TEST_F(Zvo704Stimulator, OutputChangesStartEachOutputOnce)
{
    Open(9);
    for (int k = 0; k < 16; ++k)
        Set(k, Protocol704(CDacChannelSettings::PROTOCOL_TRAIN));
    CSequenceMessage message;
    message.Reset();
    for (int k = 0; k < 16; ++k)
        message.m_dac_changes[static_cast<size_t>(k)] = k < 14 ? 1 : 2;
    EXPECT_EQ(m_device->ChangeOutputSetting(message), 0);
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 14u);
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(blocks[static_cast<size_t>(k)][0], k + 16);
    EXPECT_EQ(Requests(), (std::vector<Req>{{5, 1, 0xC000, 8}, {3, 0x3FFF, 0x3FFF, 8}}));

    // The digital lines: this unit's bits from its first line on.
    CSequenceMessage lines;
    m_device->m_first_dout = 4;
    lines.m_dout_on = 0x50;
    lines.m_dout_keep = 0xFFFFFFFFu;
    ClearLog();
    EXPECT_EQ(m_device->ChangeOutputSetting(lines), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0x05, 0, 8}}));
}

} // namespace
