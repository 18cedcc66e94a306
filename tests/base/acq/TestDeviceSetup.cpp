// A device's channels published into the acquisition settings, and the settings applied to
// the device before a recording.
#include "CAcquisitionSettings.h"
#include "CDevice.h"
#include "CPlurimondConstants.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

namespace {

struct Layout
{
    int analog = 4;
    int stim = 0;
    int din_ports = 0;
    int din_lines = 0;
    std::vector<const char*> analog_labels; // "-" where not given
    const char* din_label = "-";
    float max_speed = 100000;
    bool shared = false;
    float single_rate = 0;
    float chain_rate = 0;
    int bytes_per_sample = 2;
    const char* name = "Unit";
    const char* serial = "S";
};

// A device with the channel tables of a layout, as a driver builds them.
class LayoutDevice : public CDevice
{
public:
    explicit LayoutDevice(const Layout& layout) : CDevice(0)
    {
        m_analog_channels.resize(static_cast<size_t>(layout.analog));
        for (size_t i = 0; i < layout.analog_labels.size(); ++i)
            m_analog_channels[i].SetLabel(layout.analog_labels[i]);
        m_dac_channels.resize(static_cast<size_t>(layout.stim));
        for (int i = 0; i < layout.stim; ++i) {
            DAC_Common_Limits limits = default_dac_common_limits;
            limits.max_amplitude = 1.0f + static_cast<float>(i);
            m_dac_channels[static_cast<size_t>(i)].SetParameters(limits);
        }
        m_din_channels.resize(static_cast<size_t>(layout.din_ports));
        if (layout.din_ports > 0)
            m_din_channels[0].SetLabel(layout.din_label);
        m_num_din_lines = layout.din_lines;
        m_max_speed = layout.max_speed;
        m_speed_shared = layout.shared;
        m_single_device_rate = layout.single_rate;
        m_chain_rate = layout.chain_rate;
        m_bytes_per_sample = layout.bytes_per_sample;
        m_serial_number = layout.serial;
        SetDeviceName(layout.name);
    }
};

// The devices as the acquisition module publishes them: first and last marked, in order.
void Publish(std::vector<LayoutDevice>& devices, CAcquisitionSettings& settings)
{
    for (size_t k = 0; k < devices.size(); ++k) {
        devices[k].SetFirstDevice(false);
        devices[k].SetLastDevice(false);
    }
    devices.front().SetFirstDevice(true);
    devices.back().SetLastDevice(true);
    for (LayoutDevice& device : devices)
        ASSERT_EQ(device.GetDeviceAcquisitionSettings(settings), 0);
}

int SetUpAll(std::vector<LayoutDevice>& devices, CAcquisitionSettings& settings, int frames = 131071)
{
    int code = 0;
    for (LayoutDevice& device : devices) {
        code = device.DeviceSetup(settings, frames, static_cast<unsigned>(devices.size()));
        if (code != 0)
            break;
    }
    return code;
}

// Uses the analog entries whose bits are given, with their first mode.
void UseAnalog(CAcquisitionSettings& settings, std::vector<int> entries)
{
    settings.m_ain_used.reset();
    for (int g : entries) {
        settings.m_ain_used.set(static_cast<size_t>(g));
        settings.m_ain_calibration.at(static_cast<size_t>(g)).m_mode_index = 0;
    }
}

std::vector<int> SetBits(const std::bitset<65>& bits)
{
    std::vector<int> set;
    for (size_t k = 0; k < bits.size(); ++k) {
        if (bits.test(k))
            set.push_back(static_cast<int>(k));
    }
    return set;
}

std::vector<LayoutDevice> Devices(std::vector<Layout> layouts)
{
    std::vector<LayoutDevice> devices;
    devices.reserve(layouts.size());
    for (const Layout& layout : layouts)
        devices.emplace_back(layout);
    return devices;
}

} // namespace

TEST(DeviceSetup, PublicationNamesLabelsAndMarks)
{
    Layout dashes;
    Layout labelled;
    labelled.analog = 2;
    labelled.analog_labels = {"Ax", "-"};
    Layout pair;
    pair.analog = 2;
    Layout with_din;
    with_din.analog = 1;
    with_din.din_ports = 1;
    with_din.din_lines = 1;
    Layout named_din = with_din;
    named_din.din_label = "Trig";

    struct Case
    {
        const char* name;
        std::vector<Layout> devices;
        std::vector<const char*> titles;
        std::vector<const char*> labels;
        std::vector<int> analog_marks;
        int din_mark;
        std::vector<int> first_analog;
        const char* din_title;
        const char* din_label;
    };
    const Case cases[] = {
        {"one unit",
         {dashes},
         {"Raw Ch 1", "Raw Ch 2", "Raw Ch 3", "Raw Ch 4"},
         {"A1", "A2", "A3", "A4"},
         {4},
         0,
         {0},
         nullptr,
         nullptr},
        {"labels", {labelled}, {"Ax", "Raw Ch 2"}, {"Ax", "A2"}, {2}, 0, {0}, nullptr, nullptr},
        {"two chained",
         {pair, pair},
         {"Raw Ch 1", "Raw Ch 2", "Raw Ch 3", "Raw Ch 4"},
         {"A1", "A2", "A3", "A4"},
         {2, 4},
         0,
         {0, 2},
         nullptr,
         nullptr},
        {"digital line", {with_din}, {"Raw Ch 1"}, {"A1"}, {1}, 1, {0}, "Dig. Input 1", "Din"},
        {"named digital port", {named_din}, {"Raw Ch 1"}, {"A1"}, {1}, 1, {0}, "Trig", "Trig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LayoutDevice> devices = Devices(c.devices);
        CAcquisitionSettings settings;
        settings.m_ain_used.set();
        settings.m_din_used.set();
        Publish(devices, settings);

        ASSERT_EQ(settings.m_ain_calibration.size(), c.titles.size());
        for (size_t g = 0; g < c.titles.size(); ++g) {
            EXPECT_EQ(settings.m_ain_calibration[g].m_default_title, c.titles[g]) << g;
            EXPECT_EQ(settings.m_ain_calibration[g].m_hardware_label, c.labels[g]) << g;
            EXPECT_NE(settings.m_ain_calibration[g].m_hardware_channel, nullptr) << g;
            // A newly published entry shows the unit of its input's values, on every device.
            EXPECT_EQ(settings.m_ain_calibration[g].m_units, settings.m_ain_calibration[g].m_default_units) << g;
        }
        EXPECT_EQ(SetBits(settings.m_ain_boundaries), c.analog_marks);
        EXPECT_EQ(settings.m_din_boundaries.to_ulong(), 1ul << c.din_mark);
        for (size_t k = 0; k < devices.size(); ++k)
            EXPECT_EQ(devices[k].m_first_analog, c.first_analog[k]) << k;
        // Used bits stay only for the published entries.
        EXPECT_EQ(settings.m_ain_used.count(), c.titles.size());
        EXPECT_EQ(settings.m_num_ain_available, static_cast<int>(c.titles.size()));
        // Digital lines are published as entry 0; further entries are switched off.
        if (!c.din_title) {
            EXPECT_TRUE(settings.m_din_calibration.empty());
            continue;
        }
        ASSERT_FALSE(settings.m_din_calibration.empty());
        EXPECT_EQ(settings.m_din_calibration[0].m_default_title, c.din_title);
        EXPECT_EQ(settings.m_din_calibration[0].m_hardware_label, c.din_label);
        for (size_t i = 1; i < settings.m_din_calibration.size(); ++i)
            EXPECT_EQ(settings.m_din_calibration[i].m_mode_index, -1) << i;
        EXPECT_EQ(settings.m_din_used.to_ulong() & 0xEul, 0ul);
    }
}

TEST(DeviceSetup, PublicationOfStimulatorOutputsOverDevices)
{
    Layout first;
    first.analog = 1;
    first.stim = 2;
    first.max_speed = 50000;
    Layout second;
    second.analog = 1;
    second.stim = 1;
    second.max_speed = 200000;
    second.shared = true;
    std::vector<LayoutDevice> devices = Devices({first, second});
    CAcquisitionSettings settings;
    settings.m_dac_used.set();
    Publish(devices, settings);

    EXPECT_EQ(devices[1].m_first_dac, 2);
    EXPECT_EQ(settings.m_num_dac_available, 3);
    EXPECT_EQ(settings.m_stimulator_names.Count(), 3);
    EXPECT_EQ(settings.m_dac_boundaries.to_ulong(), (1ul << 2) | (1ul << 3));
    const char* names[] = {"Stim 1", "Stim 2", "Stim 3"};
    const char* labels[] = {"S1", "S2", "S3"};
    const float limits[] = {1.0f, 2.0f, 1.0f};
    ASSERT_EQ(settings.m_dac_calibration.size(), 3u);
    ASSERT_EQ(settings.m_dac_settings.size(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(settings.m_dac_calibration[g].m_default_title, names[g]);
        EXPECT_EQ(settings.m_dac_calibration[g].m_hardware_label, labels[g]);
        EXPECT_EQ(settings.m_stimulator_names.Name(static_cast<int>(g)), names[g]);
        EXPECT_EQ(settings.m_dac_settings[g].m_limits.max_amplitude, limits[g]);
    }
    // Used bits beyond the published outputs are cleared by the last device.
    EXPECT_EQ(settings.m_dac_used.to_ulong(), 0x7ul);
    // The highest speed of all, shared when any device shares it.
    EXPECT_EQ(settings.m_max_speed, 200000.0f);
    EXPECT_TRUE(settings.m_shared_speed);
}

TEST(DeviceSetup, SetUpRenamesUsedEntriesWithinTheDevice)
{
    Layout pair;
    pair.analog = 2;
    pair.analog_labels = {"Ax", "-"};
    std::vector<LayoutDevice> devices = Devices({pair, pair});
    CAcquisitionSettings settings;
    Publish(devices, settings);
    UseAnalog(settings, {0, 2, 3});
    settings.m_hardware_name = wxT("old");
    settings.PreDeviceSetup();
    ASSERT_EQ(SetUpAll(devices, settings), 0);

    const char* titles[] = {"Raw Ch 1", "Raw Ch 2", "Raw Ch 1", "Raw Ch 2"};
    // Entry 1 was not used: it keeps its published name.
    titles[1] = "Raw Ch 2";
    for (size_t g = 0; g < 4; ++g)
        EXPECT_EQ(settings.m_ain_calibration[g].m_default_title, titles[g]) << g;
    EXPECT_EQ(settings.m_ain_calibration[0].m_hardware_label, "Ax");
    EXPECT_EQ(devices[0].m_num_analog_used, 1);
    EXPECT_EQ(devices[1].m_num_analog_used, 2);
    EXPECT_EQ(devices[1].m_analog_used.to_ulong(), 0x3ul);
    ASSERT_EQ(devices[1].m_used_analog_channels.size(), 2u);
    EXPECT_EQ(devices[1].m_used_analog_channels[1], &devices[1].m_analog_channels[1]);
    EXPECT_EQ(settings.m_hardware_name, "Unit:Unit:");
    // The first unit of a chain carries its hardware index.
    EXPECT_EQ(settings.m_hardware_serial, "S_0:S:");
}

TEST(DeviceSetup, SpeedLimitAndRaisedHighestSpeed)
{
    struct Case
    {
        const char* name;
        float max_speed;
        bool shared;
        int used;
        double speed;
        double expected_speed;
        float expected_max;
    };
    const Case cases[] = {
        {"shared by 4 inputs", 200000, true, 4, 100000, 50000, 200000},
        {"not shared", 200000, false, 4, 100000, 100000, 200000},
        {"3 used, raised", 5000, false, 3, 10000, 5000, 100000},
        {"8 used at the budget", 50000, false, 8, 1000, 1000, 50000},
        {"none used", 5000, true, 0, 100000, 100000, 2000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.analog = 8;
        layout.max_speed = c.max_speed;
        layout.shared = c.shared;
        std::vector<LayoutDevice> devices = Devices({layout, Layout()});
        CAcquisitionSettings settings;
        Publish(devices, settings);
        std::vector<int> used;
        for (int g = 0; g < c.used; ++g)
            used.push_back(g);
        UseAnalog(settings, used);
        settings.m_speed = c.speed;
        ASSERT_EQ(devices[0].DeviceSetup(settings, 16, 2), 0);
        EXPECT_EQ(settings.m_speed, c.expected_speed);
        EXPECT_EQ(devices[0].m_speed, static_cast<float>(c.expected_speed));
        EXPECT_EQ(devices[0].m_max_speed, c.expected_max);
        EXPECT_EQ(devices[0].m_in_use, c.used > 0);
    }
}

TEST(DeviceSetup, OversamplingRatio)
{
    struct Case
    {
        bool alone;
        float single_rate;
        float chain_rate;
        double speed;
        int expected;
    };
    const Case cases[] = {
        {true, 10000, 100, 1000, 10}, {true, 10000, 100, 10, 1000},  {true, 10000, 100, 0.5, 200},
        {true, 10000, 100, 20000, 1}, {false, 10000, 1000, 100, 10}, {false, 10000, 1000, 2000, 1},
        {true, 10000, 0, 3000, 3},
    };
    for (const Case& c : cases) {
        Layout layout;
        layout.analog = 1;
        layout.single_rate = c.single_rate;
        layout.chain_rate = c.chain_rate;
        layout.max_speed = 1e7f;
        std::vector<LayoutDevice> devices =
            Devices(c.alone ? std::vector<Layout>{layout} : std::vector<Layout>{layout, layout});
        CAcquisitionSettings settings;
        Publish(devices, settings);
        UseAnalog(settings, {0});
        settings.m_speed = c.speed;
        ASSERT_EQ(devices[0].DeviceSetup(settings, 1, static_cast<unsigned>(devices.size())), 0);
        EXPECT_EQ(devices[0].m_oversampling, c.expected) << c.speed << (c.alone ? " alone" : " chained");
        EXPECT_EQ(devices[0].m_frames_per_packet, 1);
    }
}

TEST(DeviceSetup, RawBufferAndTheCodesOfAFailedSetUp)
{
    Layout layout;
    layout.analog = 8;
    layout.single_rate = 10000;
    layout.max_speed = 1e7f;
    std::vector<LayoutDevice> devices = Devices({layout});
    CAcquisitionSettings settings;
    Publish(devices, settings);
    UseAnalog(settings, {0, 1, 2, 3, 4, 5, 6, 7});
    settings.m_speed = 1000;
    ASSERT_EQ(SetUpAll(devices, settings), 0);
    LayoutDevice& device = devices[0];
    EXPECT_EQ(device.m_oversampling, 10);
    EXPECT_EQ(device.m_raw_buffer_size, 8u * 131071u * 2u * 10u + 128u);
    ASSERT_NE(device.m_raw_buffer, nullptr);

    // The only device with nothing used: 14, and the buffer of the set-up before stays.
    const uint8_t* before = device.m_raw_buffer.get();
    UseAnalog(settings, {});
    EXPECT_EQ(device.DeviceSetup(settings, 131071, 1), 14);
    EXPECT_FALSE(device.m_in_use);
    EXPECT_EQ(device.m_raw_buffer.get(), before);
    EXPECT_EQ(device.m_raw_buffer_size, 8u * 131071u * 2u * 10u + 128u);

    // One of several devices with nothing used is fine: out of use, 128 bytes.
    EXPECT_EQ(device.DeviceSetup(settings, 131071, 2), 0);
    EXPECT_FALSE(device.m_in_use);
    EXPECT_EQ(device.m_raw_buffer_size, 128u);

    // A size beyond 64 bits: 23 and no buffer.
    UseAnalog(settings, {0});
    device.m_bytes_per_sample = INT_MAX;
    device.m_single_device_rate = 2e9f;
    settings.m_speed = 1;
    EXPECT_EQ(device.DeviceSetup(settings, 131071, 1), 23);
    EXPECT_EQ(device.m_raw_buffer, nullptr);
    EXPECT_EQ(device.m_raw_buffer_size, 0u);
    EXPECT_TRUE(device.m_in_use);
}

TEST(DeviceSetup, UsedBitsOutsideTheDeviceAndBeyondTheSet)
{
    // 60 + 8 inputs: the lists hold 64 entries; entries from 64 up have no used bit and are
    // never taken for entry 0, whose bit is set.
    Layout big;
    big.analog = 60;
    Layout tail;
    tail.analog = 8;
    std::vector<LayoutDevice> devices = Devices({big, tail});
    CAcquisitionSettings settings;
    Publish(devices, settings);
    ASSERT_EQ(settings.m_ain_calibration.size(), 64u);
    EXPECT_EQ(devices[1].m_first_analog, 60);
    UseAnalog(settings, {0, 61});
    ASSERT_EQ(SetUpAll(devices, settings), 0);
    EXPECT_EQ(devices[0].m_num_analog_used, 1);
    EXPECT_EQ(devices[1].m_num_analog_used, 1);
    EXPECT_EQ(devices[1].m_analog_used.to_ulong(), 0x2ul);

    // The last device clears the bits after its channels of every kind.
    Layout small;
    small.analog = 2;
    small.stim = 1;
    small.din_ports = 1;
    small.din_lines = 1;
    std::vector<LayoutDevice> one = Devices({small});
    CAcquisitionSettings wide;
    Publish(one, wide);
    wide.m_ain_used.set();
    wide.m_dac_used.set();
    wide.m_din_used.set();
    wide.m_ain_calibration.resize(64);
    wide.m_dac_calibration.resize(31);
    wide.m_din_calibration.resize(4);
    ASSERT_EQ(one[0].DeviceSetup(wide, 1, 1), 0);
    EXPECT_EQ(wide.m_ain_used.to_ullong(), 0x3ull);
    EXPECT_EQ(wide.m_dac_used.to_ulong(), 0x1ul);
    EXPECT_EQ(wide.m_din_used.to_ulong(), 0x1ul);
    EXPECT_EQ(one[0].m_num_channels_used, 4);
    EXPECT_EQ(wide.m_din_calibration[0].m_default_title, "Dig. Input 1");
    EXPECT_EQ(wide.m_din_calibration[0].m_default_units, "#");
    EXPECT_EQ(wide.m_dac_calibration[0].m_default_title, "Stim 1");
}

TEST(DeviceSetup, UsedEntryWithoutAnEntryThrows)
{
    Layout layout;
    std::vector<LayoutDevice> devices = Devices({layout});
    CAcquisitionSettings settings;
    settings.m_ain_used.set(2);
    EXPECT_THROW(devices[0].DeviceSetup(settings, 1, 1), std::out_of_range);
}

TEST(DeviceSetup, StartOptionStopValueAndOutputProtocols)
{
    Layout layout;
    layout.analog = 1;
    layout.stim = 2;
    std::vector<LayoutDevice> devices = Devices({layout});
    CAcquisitionSettings settings;
    Publish(devices, settings);
    UseAnalog(settings, {0});
    settings.m_start_stimulator = 0x12345;
    settings.m_stop_time = 12.7f;
    settings.m_dac_settings[1].m_delay = 0.25f;
    ASSERT_EQ(SetUpAll(devices, settings), 0);
    EXPECT_EQ(devices[0].m_start_option, 0x2345);
    EXPECT_EQ(devices[0].m_stop_value, 12);
    EXPECT_EQ(devices[0].m_dac_channels[1].GetDacParameters()->m_delay, 0.25f);
    EXPECT_EQ(settings.m_hardware_name, "Unit");
    EXPECT_EQ(settings.m_hardware_serial, "S");
}
