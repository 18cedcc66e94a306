// The bio-amplifier recorder's two stimulator outputs byte for byte from the unit's OUT
// capture: the ±10 V output's parameter block, constant level and waveforms (with the
// firmware-2 message), the current output's train block with its reset, repeat and
// amplitude limits, both caches, failed writes and the preparation that programs both.
#include "WiredStimulatorTestBench.h"
#include "Zvo648TestBench.h"

#include "CWiredStimulatorBlock.h"
#include "ZvoLogCapture.h"

#include <array>
#include <cmath>

namespace {

using wiredtest::BlockField;
using wiredtest::Req;

constexpr int REPLY_648_STIM = 8; // firmware 5 of the default identification

// The train of the current output: 10 mA, five 1 ms pulses every 10 ms, two trains 1 s apart.
CDacChannelSettings CurrentTrain648()
{
    CDacChannelSettings p = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_HV_TRAIN, 0.009f);
    p.m_amplitude = 10.0f;
    p.m_num_pulses = 5;
    p.m_num_trains = 2;
    p.m_intertrain_duration = 1.0f;
    return p;
}

// The ±10 V level code: (v + 10) × 65535 / 20, truncated.
unsigned VoltCode648(double volts)
{
    return static_cast<unsigned>((volts + 10.0) * 65535.0 / 20.0);
}

class Zvo648Stimulator : public wiredtest::StimulatorTest<wiredtest::Zvo648Test, CZvo648Device>
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo648Test::SetUp();
        Open(SimWiredUnit::DEFAULT_IDENTIFICATION);
    }
    void Open(const char* identification) { StimulatorTest::Open(Identified(identification)); }
    CDacChannelSettings& Protocol(int output)
    {
        return *m_device->m_dac_channels.at(static_cast<size_t>(output)).GetDacParameters();
    }
    // The block of output 1's protocol as the unit receives it from a fired start.
    std::vector<uint8_t> VoltageBlockOf(CDacChannelSettings protocol)
    {
        SetProtocol(*m_device, 0, protocol);
        m_device->m_dac_block_cache.Clear();
        ClearLog();
        EXPECT_EQ(m_device->StartDacs(1, true, false), 0);
        const auto blocks = Blocks();
        EXPECT_EQ(blocks.size(), 1u);
        return blocks.empty() ? std::vector<uint8_t>(64) : blocks.back();
    }
};

// 5 V pulses of 1 ms every 10 ms at 40 µs steps: 25 on and 225 off steps, level code 49151,
// 0 V as 32767, the Pulse protocol's repeat count with 1 and its inter-train time as one
// step, 8 clock periods per step, mode byte 0; then the fire request.
TEST_F(Zvo648Stimulator, PulseBlockByteForByte)
{
    CDacChannelSettings pulse = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_PULSE, 0.009f);
    pulse.m_amplitude = 5.0f;
    const std::vector<uint8_t> block = VoltageBlockOf(pulse);
    std::array<uint8_t, 64> expected{};
    auto put = wiredtest::FieldWriter(expected);
    put(1, 25);
    put(3, 225);
    put(9, 1);
    put(12, 49151);
    put(15, 32767);
    put(23, 32767);
    put(25, 32767);
    put(27, static_cast<unsigned>(Protocol(0).m_repeat_count));
    put(29, 1);
    put(35, 8);
    expected[38] = 1;
    EXPECT_EQ(Protocol(0).m_repeat_count, 10);
    EXPECT_EQ(block, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM}, {7, 1, 0, REPLY_648_STIM}}));
    EXPECT_EQ(m_device->m_dac_block_cache.GetLength(), 64u);
}

// "Train" carries the change of its on and off times per pulse (in update steps) from
// firmware 3 on, and then no slope; older units get zeros there.
TEST_F(Zvo648Stimulator, TrainChangesByFirmware)
{
    CDacChannelSettings train = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_TRAIN, 0.009f);
    train.m_s1s2_period = 0.2f; // ms: 5 steps of 40 µs
    train.m_s2s3_period = 0.4f; // 10 steps
    for (const char* identification : {"SIMB50N0000F3", "SIMB50N0000F2"}) {
        SCOPED_TRACE(identification);
        Open(identification);
        const bool changes = m_device->m_firmware_level >= 3;
        const std::vector<uint8_t> block = VoltageBlockOf(train);
        EXPECT_EQ(BlockField(block, 5, 2), changes ? 5u : 0u);
        EXPECT_EQ(BlockField(block, 7, 2), changes ? 10u : 0u);
        EXPECT_EQ(BlockField(block, 1, 2), 25u);
        EXPECT_EQ(BlockField(block, 3, 2), 225u);
        if (changes) {
            EXPECT_EQ(BlockField(block, 17, 3), 0u);
            EXPECT_EQ(BlockField(block, 20, 3), 0u);
        }
    }
}

// A stepped protocol takes one delay step when it has no delay, and its first level is the
// first amplitude less one increment (the unit adds it before the first pulse); with a
// delay, the delay steps and the delay level; without an increment and delay, neither.
TEST_F(Zvo648Stimulator, DelayStepsAndFirstLevel)
{
    struct Case
    {
        int type;
        float delay;
        float second_amplitude;
        int steps;
        unsigned delay_steps;
    };
    const Case cases[] = {
        {CDacChannelSettings::PROTOCOL_STEP, 0.0f, 3.0f, 3, 1},
        {CDacChannelSettings::PROTOCOL_STEP, 0.002f, 3.0f, 3, 50},
        {CDacChannelSettings::PROTOCOL_PULSE, 0.002f, 1.0f, 1, 50},
        {CDacChannelSettings::PROTOCOL_PULSE, 0.0f, 1.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " delay " << c.delay);
        CDacChannelSettings p = wiredtest::TestProtocol(c.type, 0.009f);
        p.m_delay = c.delay;
        p.m_amplitude2 = c.second_amplitude;
        p.m_num_steps = c.steps;
        p.m_delay_amplitude = -2.0f;
        const std::vector<uint8_t> block = VoltageBlockOf(p);
        const CDacChannelSettings& sent = Protocol(0);
        const float increment = sent.m_step_increment;
        EXPECT_EQ(BlockField(block, 31, 2), c.delay_steps);
        if (c.delay_steps != 0) {
            const float y = sent.m_amplitude + 10.0f - increment;
            const unsigned first =
                y > 0 ? static_cast<unsigned>(static_cast<double>(y * 65535.0f) / 20.0)
                      : static_cast<unsigned>(static_cast<double>((y + 20.0f) * 65536.0f) / 20.0 + 1.0);
            EXPECT_EQ(BlockField(block, 12, 2), first);
            EXPECT_EQ(BlockField(block, 33, 2), VoltCode648(sent.m_delay_amplitude));
        } else {
            EXPECT_EQ(BlockField(block, 12, 2), VoltCode648(sent.m_amplitude));
            EXPECT_EQ(BlockField(block, 33, 2), 0u);
        }
    }
}

// Output 1 goes to 0 V before anything else: "Constant" then sets its level, "Off" leaves
// it there, and a protocol that does not start with the recording (custom set, fire clear)
// only rests the output.
TEST_F(Zvo648Stimulator, ConstantOffAndRest)
{
    CDacChannelSettings constant = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_CONSTANT, 0.009f);
    constant.m_amplitude = -2.5f;
    SetProtocol(*m_device, 0, constant);
    EXPECT_EQ(m_device->SendDacParameters(0, true, false), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM}, {6, 24575, 0, REPLY_648_STIM}}));

    for (int type : {CDacChannelSettings::PROTOCOL_OFF, CDacChannelSettings::PROTOCOL_PULSE}) {
        SCOPED_TRACE(type);
        SetProtocol(*m_device, 0, wiredtest::TestProtocol(type, 0.009f));
        ClearLog();
        const bool fire = type == CDacChannelSettings::PROTOCOL_OFF;
        EXPECT_EQ(m_device->SendDacParameters(0, fire, !fire), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM}}));
        EXPECT_TRUE(Blocks().empty());
    }
    EXPECT_EQ(m_device->SendDacParameters(2, true, true), 41);
}

// "Custom_Voltage" sends at most 512 values, 2 bytes each, after its header (entry count,
// 8 clock periods per 40 µs step) and starts it at its last level; the same table again
// only fires it. A table of one value rests the output and clears the cache.
TEST_F(Zvo648Stimulator, CustomVoltageTables)
{
    CDacChannelSettings table = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE, 0.009f);
    for (int k = 0; k < 600; ++k)
        table.m_custom_values.push_back(static_cast<float>(k % 21) - 10.0f);
    SetProtocol(*m_device, 0, table);
    ASSERT_EQ(Protocol(0).m_custom_values.size(), 600u);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    const float last = Protocol(0).m_custom_values[511];
    const unsigned last_code = static_cast<unsigned>((static_cast<double>(last) + 10.0) * 65535.0 / 20.0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM},
                                            {8, 512, 8, REPLY_648_STIM},
                                            {9, 1, static_cast<int>(last_code), REPLY_648_STIM}}));
    auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0].size(), 1024u);
    for (size_t k = 0; k < 512; ++k) {
        const float v = Protocol(0).m_custom_values[k];
        ASSERT_EQ(BlockField(blocks[0], 2 * k, 2),
                  static_cast<unsigned>(std::min((v + 10.0f) * 65535.0f / 20.0f, 65535.0f)))
            << k;
    }

    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM}, {7, 1, 1, REPLY_648_STIM}}));
    EXPECT_TRUE(Blocks().empty());

    CDacChannelSettings single = table;
    single.m_custom_values.assign(1, 3.0f);
    SetProtocol(*m_device, 0, single);
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, REPLY_648_STIM}, {6, 0x7FFF, 0, REPLY_648_STIM}}));
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
}

// "Custom_Time_Voltage": pairs of steps and levels, the entry count with bit 15.
TEST_F(Zvo648Stimulator, CustomTimeVoltageTable)
{
    CDacChannelSettings table = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.009f);
    table.m_custom_values = {0.0f, 1.0f, 0.002f, -1.0f, 0.006f, 5.0f};
    SetProtocol(*m_device, 0, table);
    const std::vector<float> values = Protocol(0).m_custom_values;
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    const std::vector<Req> requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1], (Req{8, 0x8000 | 3, 8, REPLY_648_STIM}));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(BlockField(blocks[0], 4 * k, 2), static_cast<unsigned>(1000.0f * values[2 * k] / 0.04f)) << k;
        EXPECT_EQ(BlockField(blocks[0], 4 * k + 2, 2), VoltCode648(values[2 * k + 1])) << k;
    }
    EXPECT_EQ(BlockField(blocks[0], 12, 4), 0u);
}

// "S1-S2-S3" with 200 pulses plays 125 before its S2 and S3 pulses: 1 + 2 × 124 + 2 + 2
// time-and-level entries of 4 bytes, the entry count with bit 15, started at the holding level.
TEST_F(Zvo648Stimulator, S1S2S3PlaysAtMost125Pulses)
{
    CDacChannelSettings s123 = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_S1S2S3, 0.009f);
    s123.m_num_pulses = 200;
    s123.m_s1s2_period = 20.0f;
    s123.m_s2s3_period = 30.0f;
    SetProtocol(*m_device, 0, s123);
    ASSERT_EQ(Protocol(0).m_num_pulses, 200);
    EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
    const int entries = 1 + 2 * 124 + 2 + 2;
    const std::vector<Req> requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1], (Req{8, 0x8000 | entries, 8, REPLY_648_STIM}));
    EXPECT_EQ(requests[2], (Req{9, 1, static_cast<int>(VoltCode648(Protocol(0).m_holding_potential)), REPLY_648_STIM}));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<uint8_t>& b = blocks[0];
    const unsigned pulse = VoltCode648(Protocol(0).m_amplitude);
    int pulses = 0;
    for (int k = 0; k < entries; ++k) {
        if (BlockField(b, 4 * static_cast<size_t>(k) + 2, 2) == pulse)
            ++pulses;
    }
    EXPECT_EQ(pulses, 125 + 2);
    // The S1-S2 interval in steps of 0.04 ms, then the S2 pulse; the same for S2-S3.
    EXPECT_EQ(BlockField(b, 4 * 249, 2), 500u);
    EXPECT_EQ(BlockField(b, 4 * 250 + 2, 2), pulse);
    EXPECT_EQ(BlockField(b, 4 * 251, 2), 750u);
    EXPECT_EQ(BlockField(b, 4 * 253, 4), 0u);
}

// Units below firmware 3 cannot play time-and-level tables: the message, output 1 at 0 V and
// no block; "S1-S2-S3" shows the message and is sent all the same.
TEST_F(Zvo648Stimulator, FirmwareTwoMessage)
{
    Open("SIMB50N0000F2");
    const wxString message = "These protocols are supported by Firmware v3.0 and up.";
    CDacChannelSettings timed = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE, 0.009f);
    timed.m_custom_values = {0.0f, 1.0f, 0.002f, -1.0f};
    SetProtocol(*m_device, 0, timed);
    {
        zvotest::MessageLog log;
        EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
        wxLog::FlushActive();
        EXPECT_EQ(log.messages, std::vector<wxString>{message});
    }
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0x7FFF, 0, 0}, {6, 0x7FFF, 0, 0}}));
    EXPECT_TRUE(Blocks().empty());
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());

    SetProtocol(*m_device, 0, wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_S1S2S3, 0.009f));
    ClearLog();
    {
        zvotest::MessageLog log;
        EXPECT_EQ(m_device->StartDacs(1, true, true), 0);
        wxLog::FlushActive();
        EXPECT_EQ(log.messages, std::vector<wxString>{message});
    }
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_FALSE(m_device->m_dac_block_cache.IsEmpty());
}

// The current output's train block: 1, pulses, trains, amplitude code, then 24-bit counts
// of 20 µs steps (delay, gap after a train, on, off); the recording shows 10.05 mA during a
// pulse. The same call again finds it in the cache and starts the held train.
TEST_F(Zvo648Stimulator, CurrentTrainBlockByteForByte)
{
    SetProtocol(*m_device, 1, CurrentTrain648());
    EXPECT_EQ(m_device->StartDacs(2, true, true), 0);
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<uint8_t> head(blocks[0].begin(), blocks[0].begin() + 19);
    EXPECT_EQ(head,
              (std::vector<uint8_t>{1, 5, 0, 2, 0, 0xFF, 0x07, 0, 0, 0, 0x12, 0xC5, 0x00, 0x32, 0, 0, 0xC2, 0x01, 0}));
    EXPECT_EQ(std::vector<uint8_t>(blocks[0].begin() + 19, blocks[0].end()), std::vector<uint8_t>(45));
    EXPECT_TRUE(Requests().empty()); // the block starts the train by itself
    EXPECT_NEAR(m_device->m_hv_amplitude, 10.05f, 1e-5);
    EXPECT_TRUE(m_sim->GetState().train_playing);

    ClearLog();
    EXPECT_EQ(m_device->StartDacs(2, true, true), 0);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(Requests(), (std::vector<Req>{{7, 0, 1, REPLY_648_STIM}}));
}

// A reset (custom set, fire clear) turns the output off and writes one pulse of one step at
// 0 mA, even when the cache holds the block; "Off" sets the amplitude to 0 and turns the
// output off; Stop of output 2 clears its cache.
TEST_F(Zvo648Stimulator, CurrentResetOffAndStop)
{
    SetProtocol(*m_device, 1, CurrentTrain648());
    ASSERT_EQ(m_device->StartDacs(2, true, true), 0);
    ClearLog();
    EXPECT_EQ(m_device->SendDacParameters(1, false, true), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0, 1, REPLY_648_STIM}}));
    auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(BlockField(blocks[0], 0, 1), 1u);
    EXPECT_EQ(BlockField(blocks[0], 1, 2), 1u);
    EXPECT_EQ(BlockField(blocks[0], 3, 2), 1u);
    EXPECT_EQ(BlockField(blocks[0], 5, 2), 0u);
    EXPECT_EQ(BlockField(blocks[0], 13, 3), 1u);
    EXPECT_EQ(m_device->m_hv_amplitude, 0.0f);

    CDacChannelSettings off = CurrentTrain648();
    off.m_protocol = CDacChannelSettings::PROTOCOL_OFF;
    SetProtocol(*m_device, 1, off);
    Protocol(1).m_amplitude = 7.0f;
    ClearLog();
    EXPECT_EQ(m_device->StartDacs(2, true, true), 0);
    EXPECT_EQ(Protocol(1).m_amplitude, 0.0f);
    EXPECT_EQ(m_device->m_hv_amplitude, 0.0f);
    EXPECT_EQ(Requests(), (std::vector<Req>{{6, 0, 1, REPLY_648_STIM}}));
    EXPECT_TRUE(m_device->m_hv_block_cache.IsEmpty());

    SetProtocol(*m_device, 1, CurrentTrain648());
    ASSERT_EQ(m_device->StartDacs(2, true, false), 0);
    EXPECT_FALSE(m_device->m_hv_block_cache.IsEmpty());
    EXPECT_EQ(m_device->StopDacs(2), 0);
    EXPECT_TRUE(m_device->m_hv_block_cache.IsEmpty());
    EXPECT_NEAR(m_device->m_hv_amplitude, 10.05f, 1e-5); // a stop leaves the reported amplitude
}

TEST_F(Zvo648Stimulator, CurrentAmplitudeCodes)
{
    const std::pair<float, unsigned> cases[] = {{20.0f, 4095}, {19.99f, 4092}, {10.0f, 2047},
                                                {0.0f, 0},     {25.0f, 4095},  {-1.0f, 0}};
    for (const auto& [milliamperes, code] : cases)
        EXPECT_EQ(CWiredStimulatorBlock::CurrentCode(milliamperes), code) << milliamperes;
}

// A refused block gives 31 and leaves the cache as it was, so that the next call writes
// again; a start and the preparation pass the 31 on.
TEST_F(Zvo648Stimulator, RefusedBlocks)
{
    SetProtocol(*m_device, 0, wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_PULSE, 0.009f));
    SetProtocol(*m_device, 1, CurrentTrain648());
    FailWrites(true);
    EXPECT_EQ(m_device->SendDacParameters(0, true, false), 31);
    EXPECT_EQ(m_device->SendDacParameters(1, true, false), 31);
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());
    EXPECT_TRUE(m_device->m_hv_block_cache.IsEmpty());
    EXPECT_EQ(m_device->StartDacs(3, true, false), 31);
    CDacChannelSettings table = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE, 0.009f);
    table.m_custom_values = {1.0f, 2.0f, 3.0f};
    SetProtocol(*m_device, 0, table);
    EXPECT_EQ(m_device->SendCustomDacParameters(&Protocol(0)), 31);
    EXPECT_TRUE(m_device->m_dac_block_cache.IsEmpty());

    // The preparation resets the current output with a block: refused, the recording does
    // not start.
    ASSERT_EQ(Prepare(*m_device, wiredtest::Use648{0x3, true, true, false}, 1000), 0);
    ClearLog();
    EXPECT_EQ(m_device->PreStartSetup(nullptr), 31);
    for (const Req& r : Requests())
        EXPECT_NE(r.request, 4) << "the unit must not stream";

    FailWrites(false);
    ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
    EXPECT_FALSE(m_device->m_hv_block_cache.IsEmpty());
}

} // namespace
