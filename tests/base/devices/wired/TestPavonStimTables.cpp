// The model-44 unit's tables without a unit: monitor inputs and outputs with their modes,
// the output limits, the default command image, and the encoder from protocols to records
// and pulse lists.
#include "PavonStimTestBench.h"

#include "CDeviceFactory.h"

#include <cmath>

namespace {

using pavonstim::NUM_MONITORS;
using pavonstim::NUM_OUTPUTS;

class PavonStimTables : public wiredtest::PavonStimTest
{
};

TEST_F(PavonStimTables, EmulatedUnitHasItsChannelsAndSendsNothing)
{
    std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(44, -1);
    ASSERT_NE(made, nullptr);
    auto* device = dynamic_cast<CPavonStimDevice*>(made.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDeviceName(), "Pavon-Stimulation");
    ASSERT_EQ(device->m_analog_channels.size(), 6u);
    ASSERT_EQ(device->m_dac_channels.size(), 6u);
    EXPECT_TRUE(device->m_din_channels.empty());
    wiredtest::ExpectSamplingTable(*device, {2, 2, 0, 0, 20000.0f, 1000.0f, 1000.0f, false});
    EXPECT_EQ(device->m_bytes_per_sec, 100);
    EXPECT_EQ(device->m_inter_sample_delay, 1);

    const char* monitor_modes[] = {"IM_ADC", "CV_ADC", "CC_ADC"};
    const char* monitor_units[] = {"#", "V", "mA"};
    for (int i = 0; i < NUM_MONITORS; ++i) {
        CAnalogInChannel& input = device->m_analog_channels[static_cast<size_t>(i)];
        EXPECT_EQ(input.GetLabel(), wxString::Format("O%d", i + 1));
        ASSERT_EQ(input.m_modes.size(), 3u);
        EXPECT_EQ(input.GetCurrentChannelMode(), 0);
        for (int m = 0; m < 3; ++m) {
            ASSERT_EQ(input.SetCurrentChannelMode(m), 0);
            EXPECT_EQ(input.GetDefaultName(), monitor_modes[m]);
            EXPECT_EQ(input.GetDefaultUnit(), monitor_units[m]);
            EXPECT_EQ(input.GetChModeType(), 101);
            int hp = 0, lp = 0, number = 0;
            unsigned options = 9;
            input.GetCurrentValues(hp, lp, number, options);
            EXPECT_EQ(hp, 0);
            EXPECT_EQ(lp, 25000);
            EXPECT_EQ(number, 1);
            EXPECT_EQ(options, 0u);
        }
    }
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        CDacChannel& output = device->m_dac_channels[static_cast<size_t>(i)];
        EXPECT_EQ(output.GetLabel(), wxString::Format("S%d", i + 1));
        ASSERT_EQ(output.m_modes.size(), 2u);
        EXPECT_EQ(output.GetCurrentChannelMode(), 0);
        EXPECT_EQ(output.GetDefaultName(), "Record");
        EXPECT_EQ(output.GetDefaultUnit(), "V");
        ASSERT_EQ(output.SetCurrentChannelMode(1), 0);
        EXPECT_EQ(output.GetDefaultUnit(), "mA");
        float max = 0, min = 1;
        output.GetRange(max, min);
        EXPECT_EQ(max, 100.0f);
        EXPECT_EQ(min, 0.0f);
    }
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

// The calibration of the three monitor modes over the offset 12-bit sample.
TEST_F(PavonStimTables, MonitorModesConvertTheOffsetSample)
{
    CPavonStimDevice device(-1, 44);
    CAnalogInChannel& input = device.m_analog_channels[0];
    const struct
    {
        int mode;
        unsigned raw;
        float value;
    } cases[] = {{0, 1234, 1234.0f}, {1, 2048, 0.0f},  {1, 4096, 20.0f},
                 {1, 0, -20.0f},     {2, 3072, 55.5f}, {2, 2048, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        ASSERT_EQ(input.SetCurrentChannelMode(c.mode), 0);
        EXPECT_NEAR(input.GetCalibratedValue(c.raw), c.value, 1e-4f);
    }
}

TEST_F(PavonStimTables, OutputLimitsAndProtocols)
{
    CPavonStimDevice device(-1, 44);
    const DAC_Common_Limits& limits = device.m_dac_channels[3].GetCommonLimits();
    EXPECT_EQ(limits.max_delay, 1000.0f);
    EXPECT_EQ(limits.min_amplitude, -100.0f);
    EXPECT_EQ(limits.max_amplitude, 100.0f);
    EXPECT_EQ(limits.amplitude_resolution, 0.5f);
    EXPECT_EQ(limits.max_pulses, 8);
    EXPECT_EQ(limits.update_period, 0.00005f);
    EXPECT_EQ(limits.max_time, 10.0f);
    EXPECT_EQ(limits.max_pulse_time, 0.00025f);
    EXPECT_EQ(limits.max_repeats, 65500);
    EXPECT_EQ(limits.max_intertrain, 3.275f);
    EXPECT_EQ(limits.num_transitions, 16);
    EXPECT_EQ(limits.protocol_mask, 0x105u);
    EXPECT_EQ(limits.capability_flags, 0x00010310u);
    // The protocol record holds the limits too: the check caps pulses at 8, 4 when bipolar,
    // and an "HV Train mA" on time at 10 ms.
    CDacChannelSettings p = *device.m_dac_channels[3].GetDacParameters();
    EXPECT_EQ(p.m_limits.num_transitions, 16);
    EXPECT_EQ(p.m_protocol, CDacChannelSettings::PROTOCOL_OFF);
    wiredtest::PavonStimTest::SetTrain(device, 3, CDacChannelSettings::PROTOCOL_HV_TRAIN, 20, 0.05f, 0.001f, 5.0f, 1, 0,
                                       true);
    const CDacChannelSettings* hv = device.m_dac_channels[3].GetDacParameters();
    EXPECT_EQ(hv->m_num_pulses, 4);
    EXPECT_NEAR(hv->m_on_time, 0.01f, 1e-6f);
    EXPECT_GE(hv->m_off_time, hv->m_on_time);
}

TEST_F(PavonStimTables, DefaultCommandImage)
{
    CPavonStimDevice device(-1, 44);
    for (int output = 0; output < NUM_OUTPUTS; ++output) {
        const uint32_t expected[] = {25, 3, 4, 10, 0, 2560, 1536, 2048};
        for (int w = 0; w < 8; ++w)
            EXPECT_EQ(device.m_stim_params[static_cast<size_t>(output * 8 + w)], expected[w]) << output << " " << w;
        const uint32_t* list = &device.m_stim_pulses[static_cast<size_t>(output) * 16];
        EXPECT_EQ(list[0], 0xC0000014u);
        EXPECT_EQ(list[1], 0x80000014u);
        EXPECT_EQ(list[2], 100u);
        for (int e = 3; e < 16; ++e)
            EXPECT_EQ(list[e], 0u);
    }
}

// A second table build rebuilds the tables from scratch and the defaults of the image; the
// pulse-list entries beyond the first three keep their content.
TEST_F(PavonStimTables, SecondBuildRewritesTheDefaults)
{
    CPavonStimDevice device(-1, 44);
    device.m_analog_channels.resize(9);
    device.m_dac_channels.resize(2);
    device.m_analog_channels[0].SetCurrentChannelMode(2);
    device.m_stim_params[5] = 77;
    device.m_stim_pulses[0] = 1;
    device.m_stim_pulses[7] = 0x1234;
    EXPECT_EQ(device.CommonInitialization(44), 0);
    EXPECT_EQ(device.m_analog_channels.size(), 6u);
    EXPECT_EQ(device.m_dac_channels.size(), 6u);
    EXPECT_EQ(device.m_analog_channels[0].m_modes.size(), 3u);
    EXPECT_EQ(device.m_analog_channels[0].GetCurrentChannelMode(), 0);
    EXPECT_EQ(device.m_dac_channels[5].m_modes.size(), 2u);
    EXPECT_EQ(device.m_dac_channels[5].GetCommonLimits().num_transitions, 16);
    EXPECT_EQ(device.m_stim_params[5], 2560u);
    EXPECT_EQ(device.m_stim_pulses[0], 0xC0000014u);
    EXPECT_EQ(device.m_stim_pulses[7], 0x1234u);
}

// ---- The encoder -----------------------------------------------------------------------------

TEST(PavonStimEncoder, TicksInTheUnitsSinglePrecisionStep)
{
    const struct
    {
        float seconds;
        uint32_t ticks;
    } cases[] = {{0.001f, 20}, {0.00005f, 1}, {0.01f, 200}, {0.00035f, 6}, {0.0f, 0}, {-1.0f, 0}, {1e30f, 0x3FFFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(CPavonStimEncoder::Ticks(c.seconds), c.ticks) << c.seconds;
    EXPECT_EQ(CPavonStimEncoder::Ticks(std::nanf("")), 0u);
}

TEST(PavonStimEncoder, AmplitudeCodes)
{
    const struct
    {
        float gain;
        float amplitude;
        uint32_t positive;
        uint32_t negative;
    } cases[] = {{102, 10, 1020, 0}, {102, 45, 4095, 0}, {102, -10, 0, 1020},  {37, -50, 0, 1850},
                 {37, 100, 3700, 0}, {37, 200, 4095, 0}, {102, -100, 0, 4095}, {102, 0, 0, 0}};
    for (const auto& c : cases) {
        uint32_t positive = 9, negative = 9;
        CPavonStimEncoder::AmplitudeCodes(c.gain, c.amplitude, positive, negative);
        EXPECT_EQ(positive, c.positive) << c.amplitude;
        EXPECT_EQ(negative, c.negative) << c.amplitude;
    }
}

struct EncodeRow
{
    const char* name;
    int protocol;
    int pulses;
    float on;
    float off;
    bool bipolar;
    float amplitude;
    float delay;
    float intertrain;
    int transitions;
    std::vector<uint32_t> record;
    std::vector<uint32_t> list;
};

std::ostream& operator<<(std::ostream& out, const EncodeRow& row)
{
    return out << row.name;
}

class PavonStimEncode : public ::testing::TestWithParam<EncodeRow>
{
};

// A protocol record straight to its record words and pulse list: the entries beyond the
// count keep what they held (0xEEEEEEEE here).
TEST_P(PavonStimEncode, RecordAndPulseList)
{
    const EncodeRow& row = GetParam();
    CDacChannelSettings p;
    p.m_protocol = row.protocol;
    p.m_num_pulses = row.pulses;
    p.m_on_time = row.on;
    p.m_off_time = row.off;
    p.m_bipolar = row.bipolar;
    p.m_amplitude = row.amplitude;
    p.m_delay = row.delay;
    p.m_intertrain_duration = row.intertrain;
    p.m_repeat_count = 3;
    p.m_limits.num_transitions = row.transitions;
    CPavonStimEncoder::Gain gain{};
    ASSERT_TRUE(CPavonStimEncoder::GainOf(row.protocol, gain));
    CPavonStimEncoder::Record record{};
    CPavonStimEncoder::PulseList list;
    list.fill(0xEEEEEEEEu);
    const uint32_t n = CPavonStimEncoder::Encode(p, gain, record, list);
    EXPECT_EQ(std::vector<uint32_t>(record.begin(), record.end()), row.record);
    EXPECT_EQ(n, row.list.size());
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.begin() + n), row.list);
    for (size_t k = n; k < list.size(); ++k)
        EXPECT_EQ(list[k], 0xEEEEEEEEu);
    EXPECT_GE(p.m_delay, 0.0f);
}

const uint32_t A = 0xC0000014u; // first phase, 1 ms
const uint32_t B = 0x80000014u; // second phase, 1 ms

const EncodeRow ENCODE_ROWS[] = {
    {"train", 2, 2, 0.001f, 0.004f, false, 10, 0.0f, 0.01f, 16, {1, 5, 3, 10, 2, 1020, 0, 0}, {A, 80, A, 80, 200}},
    {"bipolar", 2, 1, 0.001f, 0.002f, true, -10, 0.01f, 0, 16, {200, 3, 3, 10, 2, 0, 1020, 0}, {A, B, 40}},
    {"no pause", 2, 3, 0.001f, 0, false, 45, 0.001f, 0, 16, {20, 3, 3, 10, 2, 4095, 0, 0}, {A, A, A}},
    {"eight pulses",
     2,
     8,
     0.001f,
     0.001f,
     false,
     1,
     0,
     0.5f,
     16,
     {1, 15, 3, 10, 2, 102, 0, 0},
     {A, 20, A, 20, A, 20, A, 20, A, 20, A, 20, A, 20, 10000}},
    {"four bipolar",
     8,
     4,
     0.001f,
     0.001f,
     true,
     -50,
     0,
     0.5f,
     16,
     {1, 13, 3, 10, 3, 0, 1850, 0},
     {A, B, 20, A, B, 20, A, B, 20, A, B, 20, 10000}},
    {"negative delay", 8, 1, 0.001f, 0.001f, false, 1, -0.5f, 0, 16, {1, 2, 3, 10, 3, 37, 0, 0}, {A, 20}},
    {"few transitions", 2, 4, 0.001f, 0.001f, false, 1, 0, 0.01f, 3, {1, 1, 3, 10, 2, 102, 0, 0}, {200}},
    {"no transitions", 2, 4, 0.001f, 0.001f, false, 1, 0, 0.01f, 0, {1, 0, 3, 10, 2, 102, 0, 0}, {}},
    {"short inter-train", 2, 1, 0.001f, 0.001f, false, 1, 0, 0.00001f, 16, {1, 2, 3, 10, 2, 102, 0, 0}, {A, 20}},
    {"no pulses", 2, 0, 0.001f, 0.001f, false, 1, 0, 0.01f, 16, {1, 1, 3, 10, 2, 102, 0, 0}, {200}},
};

INSTANTIATE_TEST_SUITE_P(Protocols, PavonStimEncode, ::testing::ValuesIn(ENCODE_ROWS));

TEST(PavonStimEncoder, OnlyTheTwoTrainsHaveAGain)
{
    CPavonStimEncoder::Gain gain{};
    ASSERT_TRUE(CPavonStimEncoder::GainOf(CDacChannelSettings::PROTOCOL_TRAIN, gain));
    EXPECT_EQ(gain.codes_per_unit, 102.0f);
    EXPECT_EQ(gain.mode, 2u);
    ASSERT_TRUE(CPavonStimEncoder::GainOf(CDacChannelSettings::PROTOCOL_HV_TRAIN, gain));
    EXPECT_EQ(gain.codes_per_unit, 37.0f);
    EXPECT_EQ(gain.mode, 3u);
    for (int protocol : {0, 1, 3, 7, 13, 16})
        EXPECT_FALSE(CPavonStimEncoder::GainOf(protocol, gain)) << protocol;
}

} // namespace
