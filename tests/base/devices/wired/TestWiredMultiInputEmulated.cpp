// The emulated units of the 700-series and of the 800- and 900-series: every model's channel
// table, name, rates and output limits and the gain modes of model 206 (that they never
// touch the bus whatever they are asked: TestWiredDeviceBase).
#include "WiredTestBench.h"

#include "CDeviceFactory.h"
#include "CWiredDevice.h"
#include "CZvo704Device.h"
#include "CZvo8xxDevice.h"

#include <cstring>

namespace {

class WiredMultiInputEmulated : public wiredtest::WiredTest
{
};

struct EmulatedModel
{
    int model;
    const char* name;
    size_t inputs;
    size_t outputs;
    size_t digital_inputs;
    int din_lines;
    int dout_lines;
    int word_bytes;
    float max_rate;
    float single_rate;
    float chain_rate;
    bool shared;
    int sync_family;
};

const EmulatedModel EMULATED_MODELS[] = {
    {7, "ZVO704", 4, 4, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {8, "ZVO708", 8, 8, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {9, "ZVO716", 16, 16, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {202, "Corvan4_K9", 4, 4, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {203, "Corvan8_K9", 8, 8, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {204, "Corvan16_K9", 16, 16, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {206, "VORAND 6300", 4, 4, 0, 0, 8, 4, 5000, 1000, 200, false, 1},
    {12, "ZVO808", 8, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
    {13, "ZVO816", 16, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
    {14, "ZVO832", 32, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
    {15, "ZVO864", 64, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
    {48, "ZVO908", 8, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
    {49, "ZVO916", 16, 1, 1, 4, 4, 2, 100000, 1000, 1000, true, 0},
};

void ExpectMode(const CChannelMode& mode, const char* name, float raw_high, float value_low, float raw_low,
                unsigned code)
{
    EXPECT_EQ(mode.m_name, name);
    EXPECT_EQ(mode.m_unit, "Volts");
    EXPECT_EQ(mode.m_range_max, 10.0f);
    EXPECT_EQ(mode.m_range_min, -10.0f);
    EXPECT_EQ(mode.m_unit_value1, 10.0f);
    EXPECT_EQ(mode.m_raw_value1, raw_high);
    EXPECT_EQ(mode.m_unit_value2, value_low);
    EXPECT_EQ(mode.m_raw_value2, raw_low);
    EXPECT_EQ(mode.m_mode_number, 1);
    EXPECT_EQ(mode.m_usb_code, code);
    EXPECT_EQ(mode.m_hp_filter, -1);
    EXPECT_EQ(mode.m_lp_filter, -1);
    EXPECT_EQ(mode.m_options, 0u);
    EXPECT_EQ(mode.m_mode_type, 0);
}

// Built by the factory as emulated units: the tables of each model.
TEST_F(WiredMultiInputEmulated, ChannelTablesOfEveryModel)
{
    for (const EmulatedModel& m : EMULATED_MODELS) {
        SCOPED_TRACE(m.name);
        const std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(m.model, -1);
        ASSERT_NE(device, nullptr);
        const bool family704 = m.word_bytes == 4;
        EXPECT_EQ(dynamic_cast<CZvo704Device*>(device.get()) != nullptr, family704);
        EXPECT_EQ(dynamic_cast<CZvo8xxDevice*>(device.get()) != nullptr, !family704);
        EXPECT_EQ(device->m_model, -1); // an emulated unit has no model of its own
        EXPECT_EQ(device->GetDeviceName(), m.name);
        EXPECT_EQ(device->m_analog_channels.size(), m.inputs);
        EXPECT_EQ(device->m_dac_channels.size(), m.outputs);
        EXPECT_EQ(device->m_din_channels.size(), m.digital_inputs);
        wiredtest::ExpectSamplingTable(*device, {m.sync_family, m.word_bytes, m.din_lines, m.dout_lines, m.max_rate,
                                                 m.single_rate, m.chain_rate, m.shared});
        const auto* wired = dynamic_cast<const CWiredDevice*>(device.get());
        ASSERT_NE(wired, nullptr);
        EXPECT_TRUE(wired->m_option_flag);
        EXPECT_EQ(wired->m_bytes_per_sec, 100);

        for (const CAnalogInChannel& input : device->m_analog_channels) {
            ASSERT_EQ(input.m_modes.size(), m.model == 206 ? 7u : 1u);
            EXPECT_EQ(input.GetCurrentChannelMode(), 0);
            if (m.model == 206)
                continue;
            if (family704)
                ExpectMode(input.m_modes[0], "Record", 805306368.0f, -10.0f, 268435456.0f, 0);
            else
                ExpectMode(input.m_modes[0], "Record", 65535.0f, -10.0f, 0.0f, 0);
        }
        const DAC_Common_Limits& limits = family704 ? dac_704_common_limits : dac_8xx_common_limits;
        for (const CDacChannel& output : device->m_dac_channels) {
            ASSERT_EQ(output.m_modes.size(), 1u);
            ExpectMode(output.m_modes[0], "Record", 65535.0f, 0.0f, 32767.0f, 0);
            EXPECT_EQ(std::memcmp(&output.GetCommonLimits(), &limits, sizeof limits), 0);
        }
    }
    const DAC_Common_Limits limits704 = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                         1.2f, 30000,  0.6f,  0,      127u,  28031u};
    const DAC_Common_Limits limits8xx = {0.6f, -10.0f, 10.0f, 0.001f, 65000, 0.00004f, 1.2f,
                                         1.2f, 30000,  1.2f,  -256,   127u,  0x7F6Fu};
    EXPECT_EQ(std::memcmp(&dac_704_common_limits, &limits704, sizeof limits704), 0);
    EXPECT_EQ(std::memcmp(&dac_8xx_common_limits, &limits8xx, sizeof limits8xx), 0);
}

// Model 206 offers seven gain modes with one calibration: choosing another one changes the
// label and code word the channel keeps, not the scaling, and sends nothing.
TEST_F(WiredMultiInputEmulated, GainModesOfModel206)
{
    const CZvo704Device device(-1, 206);
    const struct
    {
        const char* label;
        unsigned code;
    } modes[] = {{"Gain x1", 0x60},   {"Gain x10", 0xA0},  {"Gain x100", 0xE0}, {"Gain x1000", 0xC0},
                 {"Bit2 x100", 0xE2}, {"Bit3 x100", 0xE4}, {"Bit4 x100", 0xE8}};
    CAnalogInChannel input = device.m_analog_channels.at(0);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(modes[i].label);
        ExpectMode(input.m_modes[i], modes[i].label, 805306368.0f, -10.0f, 268435456.0f, modes[i].code);
        ASSERT_EQ(input.SetCurrentChannelMode(static_cast<int>(i)), 0);
        float slope = 0;
        float offset = 0;
        input.GetCalibration(slope, offset);
        EXPECT_FLOAT_EQ(slope, 20.0f / 536870912.0f);
        EXPECT_FLOAT_EQ(offset, -20.0f);
        unsigned code = 0;
        ASSERT_EQ(input.GetCurrentUSBValueToSend(code), 0);
        EXPECT_EQ(code, modes[i].code);
    }
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

// Another model only resets the driver's words.
TEST_F(WiredMultiInputEmulated, ModelsOutsideTheFamilies)
{
    const CZvo704Device other704(-1, 12);
    wiredtest::ExpectNoModelTable(other704);
    EXPECT_TRUE(other704.m_dac_channels.empty());
    EXPECT_EQ(other704.m_sync_family, 1);
    EXPECT_EQ(other704.m_timer_reload, 2);
    EXPECT_EQ(other704.m_rate_code, 8);
    EXPECT_EQ(other704.m_channel_off_mask, 10);
    const CZvo8xxDevice other8xx(-1, 7);
    wiredtest::ExpectNoModelTable(other8xx);
    EXPECT_EQ(other8xx.m_channel_setup_index, 10);
    EXPECT_EQ(other8xx.m_inter_sample_delay, 1);
}

} // namespace
