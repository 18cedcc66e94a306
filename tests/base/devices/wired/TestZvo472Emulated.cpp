// The emulated units of the older recorders (models 3, 5, 4 and 200): channel tables,
// names, rates and output limits (that they never touch the bus: TestWiredDeviceBase).
#include "WiredTestBench.h"

#include "CDeviceFactory.h"
#include "CZvo376Device.h"
#include "CZvo472Device.h"

#include <cstring>

namespace {

// Builds emulated recorders without a bus and compares their channel tables, sampling figures and
// output limits with values written out here. Each expected input or read-back is a list of mode
// rows, which one helper checks field by field against a channel. The main test walks a table of
// models through the device factory, then pins the contents of the two limit tables those checks
// pointed at. The last test constructs each driver class directly with a model of the other class
// and expects no channel tables.
class Zvo472Emulated : public wiredtest::WiredTest
{
};

// One expected mode of a channel. The scale is a line through two points, raw 0 at minus
// full_scale and raw_top at plus full_scale, so a 5 V read-back with raw_top 4096 gives 0 V at raw
// 2048.
struct ModeRow472
{
    const char* name;
    const char* unit;
    float full_scale;
    float raw_top;
    unsigned code;
};

// Row order matters, as row k is compared with mode k and mode 0 must be the current one. Floats
// are compared exactly, so a row needs the same float literal as the driver's table.
void ExpectModes472(const CHardwareChannel& channel, const std::vector<ModeRow472>& rows)
{
    // A size mismatch returns from this helper before the indexing below; the calling test goes on
    // with its next channel.
    ASSERT_EQ(channel.m_modes.size(), rows.size());
    EXPECT_EQ(channel.GetCurrentChannelMode(), 0);
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].name);
        const CChannelMode& mode = channel.m_modes[k];
        EXPECT_EQ(mode.m_name, rows[k].name);
        EXPECT_EQ(mode.m_unit, rows[k].unit);
        EXPECT_EQ(mode.m_range_max, rows[k].full_scale);
        EXPECT_EQ(mode.m_range_min, -rows[k].full_scale);
        EXPECT_EQ(mode.m_unit_value1, rows[k].full_scale);
        EXPECT_EQ(mode.m_raw_value1, rows[k].raw_top);
        EXPECT_EQ(mode.m_unit_value2, -rows[k].full_scale);
        EXPECT_EQ(mode.m_raw_value2, 0.0f);
        EXPECT_EQ(mode.m_mode_number, 1);
        EXPECT_EQ(mode.m_usb_code, rows[k].code);
        EXPECT_EQ(mode.m_hp_filter, -1);
        EXPECT_EQ(mode.m_lp_filter, -1);
        EXPECT_EQ(mode.m_options, 0u);
        EXPECT_EQ(mode.m_mode_type, 0);
    }
}

// The codes run against the mode index: index 0 is code 3, index 3 is code 0. With both front
// inputs at index 0 the input-mode request carries 3 * 4 + 3 = 15.
const std::vector<ModeRow472> FRONT_472 = {{"BNC", "Volts", 5.0f, 65535.0f, 3},
                                           {"0.3-35Hz", "mV", 0.005f, 65535.0f, 2},
                                           {"0.03-150Hz", "mV", 0.005f, 65535.0f, 1},
                                           {"3-10KHz", "mV", 0.005f, 65535.0f, 0}};
const std::vector<ModeRow472> BNC_ONLY = {{"BNC", "Volts", 5.0f, 65535.0f, 3}};
const std::vector<ModeRow472> DIN8 = {{"DIN8", "Volts", 5.0f, 65535.0f, 0}};
// The top is 4096, not 4095, so one count is 10 / 4096 V and raw 4095 reads just under 5 V.
const std::vector<ModeRow472> READBACK_472 = {{"Record", "Volts", 5.0f, 4096.0f, 0}};
const std::vector<ModeRow472> INPUT_376 = {{"Record", "Volts", 10.0f, 65535.0f, 0}};
const std::vector<ModeRow472> READBACK_376 = {{"Record", "Volts", 10.0f, 4096.0f, 0}};

TEST_F(Zvo472Emulated, ChannelTablesOfEveryModel)
{
    struct Case
    {
        int model;
        const char* name;
        std::vector<std::vector<ModeRow472>> inputs;
        size_t outputs;
        // Counts channels, not lines: the eight-input unit has one digital channel for its four
        // input lines.
        size_t digital_inputs;
        int din_lines;
        int dout_lines;
        float max_rate;
        float single_rate;
        const DAC_Common_Limits* limits;
        const std::vector<ModeRow472>* readback;
    };
    // Models 3 and 5 differ in name, second input and top rate; models 4 and 200 expect identical
    // tables.
    const Case cases[] = {
        {3,
         "ZVO472",
         {FRONT_472, FRONT_472, DIN8, DIN8},
         1,
         0,
         0,
         0,
         100000,
         1000,
         &dac_472_common_limits,
         &READBACK_472},
        {5,
         "ZVO372",
         {FRONT_472, BNC_ONLY, DIN8, DIN8},
         1,
         0,
         0,
         0,
         10000,
         1000,
         &dac_472_common_limits,
         &READBACK_472},
        {4, "ZVO376", std::vector<std::vector<ModeRow472>>(8, INPUT_376), 2, 1, 4, 8, 100000, 10000,
         &dac_376_common_limits, &READBACK_376},
        {200, "ZVO376", std::vector<std::vector<ModeRow472>>(8, INPUT_376), 2, 1, 4, 8, 100000, 10000,
         &dac_376_common_limits, &READBACK_376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(c.model, -1);
        ASSERT_NE(device, nullptr);
        // The output count tells the driver classes apart, one for models 3 and 5, two for 4 and
        // 200. Testing both casts also fails a device that is of both classes.
        EXPECT_EQ(dynamic_cast<CZvo472Device*>(device.get()) != nullptr, c.outputs == 1);
        EXPECT_EQ(dynamic_cast<CZvo376Device*>(device.get()) != nullptr, c.outputs == 2);
        EXPECT_EQ(device->m_model, -1); // an emulated unit has no model of its own
        EXPECT_EQ(device->GetDeviceName(), c.name);
        ASSERT_EQ(device->m_analog_channels.size(), c.inputs.size());
        for (size_t k = 0; k < c.inputs.size(); ++k) {
            SCOPED_TRACE(k);
            ExpectModes472(device->m_analog_channels[k], c.inputs[k]);
        }
        ASSERT_EQ(device->m_dac_channels.size(), c.outputs);
        for (const CDacChannel& output : device->m_dac_channels) {
            ExpectModes472(output, *c.readback);
            // Compares the limits' bytes, not their address, so a channel may hold its own copy.
            EXPECT_EQ(std::memcmp(&output.GetCommonLimits(), c.limits, sizeof(DAC_Common_Limits)), 0);
        }
        EXPECT_EQ(device->m_din_channels.size(), c.digital_inputs);
        wiredtest::ExpectSamplingTable(*device,
                                       {0, 2, c.din_lines, c.dout_lines, c.max_rate, c.single_rate, 1000.0f, true});
    }
    // The loop only shows that channels carry the driver's tables; these literals catch a changed
    // value in the tables themselves.
    const DAC_Common_Limits limits472 = {0.65f, -5.0f, 5.0f,  0.01f, 15,     0.00001f, 0.65f,
                                         6.5f,  250,   0.65f, 32,    0x21Fu, 6u};
    const DAC_Common_Limits limits376 = {1500.0f, -10.0f, 10.0f,   0.01f, 250, 0.0001f, 6.0f,
                                         6.0f,    250,    1500.0f, 0,     31u, 0u};
    EXPECT_EQ(std::memcmp(&dac_472_common_limits, &limits472, sizeof limits472), 0);
    EXPECT_EQ(std::memcmp(&dac_376_common_limits, &limits376, sizeof limits376), 0);
}

// Another model only resets the driver's words.
TEST_F(Zvo472Emulated, ModelsOutsideTheFamilies)
{
    // Model 4 belongs to the other driver class, so no table is filled in.
    const CZvo472Device other472(-1, 4);
    wiredtest::ExpectNoModelTable(other472);
    EXPECT_TRUE(other472.m_dac_channels.empty());
    EXPECT_EQ(other472.m_sync_family, 0);
    // Starting words before any set-up. A start replaces them, for example with count 258 and
    // interval 99 for two inputs and the read-back at 1000 samples per second.
    EXPECT_EQ(other472.m_scan_count_word, 1);
    EXPECT_EQ(other472.m_scan_interval_word, 21);
    const CZvo376Device other376(-1, 3);
    wiredtest::ExpectNoModelTable(other376);
    EXPECT_EQ(other376.m_sync_family, 0);
}

} // namespace
