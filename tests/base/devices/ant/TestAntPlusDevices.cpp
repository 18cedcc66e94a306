// The three ANT+ sensor devices without a stick: what they are built with, the frames they
// hand over, the network key and the set-up.
#include "AntDeviceTestSupport.h"
#include "AntTestSupport.h"
#include "CAntNetworkKey.h"
#include "CAntSetupHook.h"
#include "CTraceLog.h"
#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds what differs from device to device for one analog input. The voltage range isn't stored
// because it is expected to be the same for all of them and is checked while the channels are
// read.
struct ChannelSeen
{
    wxString title;
    wxString mode;
    wxString unit;
    float slope;
};

// Collects the channels in the device's own order, which the caller relies on to compare by
// position. The checks in here are EXPECT because an ASSERT can only be used in a function
// returning void.
std::vector<ChannelSeen> Channels(CDevice& device)
{
    std::vector<ChannelSeen> seen;
    for (CAnalogInChannel& channel : device.m_analog_channels) {
        EXPECT_EQ(channel.m_modes.size(), 1u);
        // GetRange takes the maximum first. Both start at 0, so a call that wrote nothing would
        // fail the two range checks.
        float range_max = 0;
        float range_min = 0;
        channel.GetRange(range_max, range_min);
        EXPECT_EQ(range_max, 5.0f);
        EXPECT_EQ(range_min, -5.0f);
        seen.push_back({channel.GetLabel(), channel.GetDefaultName(), channel.GetDefaultUnit(), channel.GetSlope()});
    }
    return seen;
}

} // namespace

TEST(AntPlusDevices, WhatEachIsBuiltWith)
{
    // The host has no sticks and is declared before the devices, so it is destroyed after them.
    // That order matters because devices call the ANT layer when they are built and again when
    // they go.
    zvotest::ScopedAntHost ant({});
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusBikePowerDevice bike;
    CzvoAntPlusMuscleOxygenDevice oxygen;
    struct Case
    {
        CzvoAntPlusDevice* device;
        const char* name;
        int index;
        std::vector<ChannelSeen> channels;
    };
    // The slope turns a stored integer into the displayed unit: a saturation of 603 at 0.1 reads
    // 60.3 %, and a haemoglobin of 300 at 0.01 reads 3.00 g/dl.
    const Case cases[] = {
        {&heart, "ANT+HR", 10000, {{"HR", "ANT+HR", "bpm", 1.0f}}},
        {&bike, "ANT+ Bike Power", 10001, {{"Pwr", "ANT+ Power", "watts", 1.0f}, {"Cd", "ANT+ Cadence", "#", 1.0f}}},
        {&oxygen, "ANT+ Muscle Oxygen", 10014, {{"SmO2", "ANT+ SmO2", "%", 0.1f}, {"THg", "ANT+ THg", "g/dl", 0.01f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CzvoAntPlusDevice& device = *c.device;
        EXPECT_EQ(device.GetDeviceName(), c.name);
        EXPECT_EQ(device.GetDeviceIndex(), c.index);
        const std::vector<ChannelSeen> channels = Channels(device);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same k.
        ASSERT_EQ(channels.size(), c.channels.size());
        for (size_t k = 0; k < channels.size(); ++k) {
            EXPECT_EQ(channels[k].title, c.channels[k].title);
            EXPECT_EQ(channels[k].mode, c.channels[k].mode);
            EXPECT_EQ(channels[k].unit, c.channels[k].unit);
            EXPECT_NEAR(channels[k].slope, c.channels[k].slope, 1e-7);
        }
        EXPECT_TRUE(device.m_din_channels.empty());
        EXPECT_TRUE(device.m_dac_channels.empty());
        EXPECT_EQ(device.m_num_din_lines, 0);
        EXPECT_EQ(device.m_num_dout_lines, 0);
        EXPECT_EQ(device.m_bytes_per_sample, 2);
        EXPECT_EQ(device.m_max_speed, 100000.0f);
        EXPECT_EQ(device.m_single_device_rate, 10000.0f);
        EXPECT_EQ(device.m_chain_rate, 0.1f);
        EXPECT_FALSE(device.m_speed_shared);
        EXPECT_EQ(device.m_ant_port, 0);
        EXPECT_FALSE(device.InSession());
    }
    // A stored -1 means nothing heard yet. Cadence is the exception and starts at 0, so before
    // data it can't be told from a standstill.
    EXPECT_EQ(heart.m_heart_rate.load(), -1);
    EXPECT_EQ(bike.m_power.load(), -1);
    EXPECT_EQ(bike.m_cadence.load(), 0.0f);
    EXPECT_EQ(oxygen.m_smo2.load(), -1);
    EXPECT_EQ(oxygen.m_total_hb.load(), -1);
}

TEST(AntPlusDevices, ConstructionsCopiesAndTheirTraces)
{
    zvotest::ScopedAntHost ant({});
    zvotest::TempDir dir;
    // log_filename is global, so it must be set before the first construction for that device's
    // trace line to land in this file.
    log_filename = dir.File("trace.log");
    {
        // The devices live in an inner block, so their destructors have also run by the time the
        // trace file is compared.
        CzvoAntPlusBikePowerDevice indexed(3);
        EXPECT_EQ(indexed.GetDeviceIndex(), 3) << "only the heart-rate device sets its index again";
        CzvoAntPlusHRDevice heart(3);
        EXPECT_EQ(heart.GetDeviceIndex(), 10000);
        EXPECT_EQ(heart.InitializeDevice(), 7);
        CzvoAntPlusMuscleOxygenDevice emulated(-1, 99);
        EXPECT_EQ(emulated.m_analog_channels.size(), 2u);

        // Values unlike the defaults, so that the copy below shows whether it took them over or
        // started afresh.
        indexed.m_power = 250;
        indexed.m_cadence = 80.0f;
        indexed.m_ant_port = 2;
        // A copy keeps the name but starts with unheard values, port 0 and no analog channels, so
        // it can't stand in for the original in a recording.
        const CzvoAntPlusBikePowerDevice copy(indexed);
        EXPECT_EQ(copy.m_power.load(), -1);
        EXPECT_EQ(copy.m_cadence.load(), 0.0f);
        EXPECT_EQ(copy.m_ant_port, 0);
        EXPECT_TRUE(copy.m_analog_channels.empty());
        EXPECT_EQ(copy.GetDeviceName(), "ANT+ Bike Power");
    }
    // The bike line comes from its constructor; the heart-rate lines come from its constructor and
    // the explicit call. Neither the muscle oxygen device nor the copy writes a line.
    EXPECT_EQ(zvotest::FileBytes(dir.File("trace.log")), "CzvoAntPlusBikePowerDevice::InitializeDevice() entered\n"
                                                         "CzvoAntPlusHRDevice::InitializeDevice() entered\n"
                                                         "CzvoAntPlusHRDevice::InitializeDevice() entered\n");
    // Resets the global so that later tests don't trace into a directory that is about to be
    // removed.
    log_filename.clear();
}

// Each device registers its own channel with itself when it is built, a copy registers
// nothing, and a device that goes gives its channel back to the one registered before it
// (or to no one); nothing touches the stick.
TEST(AntPlusDevices, EachDeviceRegistersItsOwnChannel)
{
    zvotest::ScopedAntHost ant({});
    // Empty pointers let each step decide when a device is built or destroyed. The steps build on
    // one another, so their order can't be changed freely.
    std::unique_ptr<CzvoAntPlusHRDevice> first;
    std::unique_ptr<CzvoAntPlusHRDevice> copy;
    std::unique_ptr<CzvoAntPlusHRDevice> second;
    std::unique_ptr<CzvoAntPlusMuscleOxygenDevice> oxygen;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    // Registering and giving back produce the same log text. The log therefore shows that a call
    // was made for the channel, but not which device now receives its events.
    const std::string channel_0 = "ANT_AssignChannelEventFunction(0)";
    const Step steps[] = {
        {"the first heart-rate device", [&] { first = std::make_unique<CzvoAntPlusHRDevice>(); }, {channel_0}},
        {"a copy", [&] { copy = std::make_unique<CzvoAntPlusHRDevice>(*first); }, {}},
        {"an assignment", [&] { copy->assign(*first); }, {}},
        {"the muscle oxygen device",
         [&] { oxygen = std::make_unique<CzvoAntPlusMuscleOxygenDevice>(); },
         {"ANT_AssignChannelEventFunction(2)"}},
        {"a second heart-rate device", [&] { second = std::make_unique<CzvoAntPlusHRDevice>(); }, {channel_0}},
        {"the second goes: the channel back to the first", [&] { second.reset(); }, {channel_0}},
        {"the copy goes", [&] { copy.reset(); }, {}},
        {"a second again, then the first goes",
         [&] {
             // Only building the second makes a call. The first is no longer the channel's current
             // holder when it goes, so its destruction leaves the registration alone and the step
             // expects one entry, not two.
             second = std::make_unique<CzvoAntPlusHRDevice>();
             first.reset();
         },
         {channel_0}},
        {"the last on the channel goes", [&] { second.reset(); }, {channel_0}},
        {"the muscle oxygen device goes", [&] { oxygen.reset(); }, {"ANT_AssignChannelEventFunction(2)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step so that the log holds that step's calls alone.
        ant.host->ClearLog();
        step.act();
        EXPECT_EQ(ant.host->Log(), step.calls);
    }
}

TEST(AntPlusDevices, OperationsWithoutEffect)
{
    zvotest::ScopedAntHost ant({});
    CzvoAntPlusHRDevice device;
    EXPECT_EQ(device.ChangeOutputSetting(CSequenceMessage()), 0);
    EXPECT_EQ(device.SetDOutput(1), 0);
    EXPECT_EQ(device.StartDacs(1, true, true), 0);
    EXPECT_EQ(device.StopDacs(1), 0);
    EXPECT_EQ(device.Pause(), 0);
    EXPECT_EQ(device.TestDevice(), 0);
    EXPECT_EQ(device.SetInputMode(), 0);
    EXPECT_EQ(device.StartAcquisition(0), 0);
}

// The frames of the newest values: the calibrated -1 before any data, the inputs enabled in
// their order, the averaging factor, the frame count of the pass, and never past the
// capacity.
TEST(AntPlusDevices, FramesOfTheNewestValues)
{
    zvotest::ScopedAntHost ant({});
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusBikePowerDevice bike;
    CzvoAntPlusMuscleOxygenDevice oxygen;
    struct Case
    {
        const char* name;
        CDevice* device;
        std::vector<int> inputs;
        int averaging;
        int frames;
        // Counted in single values, not frames: five frames of two inputs with a capacity of 5
        // give four values, because only two whole frames fit.
        int capacity;
        std::vector<float> values;
    };
    // The unheard -1 passes through the slope like any reading, which is why muscle oxygen shows
    // -0.1 and -0.01.
    const Case before[] = {
        {"heart rate before data", &heart, {0}, 1, 3, 100, {-1, -1, -1}},
        {"muscle oxygen before data", &oxygen, {0, 1}, 1, 2, 100, {-0.1f, -0.01f, -0.1f, -0.01f}},
        {"power before data, cadence 0", &bike, {0, 1}, 1, 1, 100, {-1, 0}},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.name);
        // The devices are shared between cases, so inputs and averaging are set anew before each
        // read.
        zvotest::UseInputs(*c.device, c.inputs, c.averaging);
        int frames_after = -1;
        zvotest::ExpectValues(zvotest::ReadFrames(*c.device, c.frames, c.capacity, &frames_after), c.values);
        EXPECT_EQ(frames_after, c.frames) << "the frame count stays the pass's";
    }
    // Written straight into the fields the decoders fill, so no stick or message thread is needed.
    heart.m_heart_rate = 72;
    bike.m_power = 300;
    bike.m_cadence = 90.0f;
    oxygen.m_smo2 = 603;
    oxygen.m_total_hb = 300;
    // Averaging must not scale the result: 72 clocked in four times still reads 72. With several
    // inputs the values are interleaved frame by frame.
    const Case after[] = {
        {"heart rate", &heart, {0}, 1, 2, 100, {72, 72}},
        {"heart rate, averaging 4", &heart, {0}, 4, 2, 100, {72, 72}},
        {"power and cadence", &bike, {0, 1}, 1, 2, 100, {300, 90, 300, 90}},
        {"cadence alone", &bike, {1}, 1, 2, 100, {90, 90}},
        {"power alone", &bike, {0}, 10, 1, 100, {300}},
        {"muscle oxygen", &oxygen, {0, 1}, 2, 1, 100, {60.3f, 3.0f}},
        {"total haemoglobin alone", &oxygen, {1}, 1, 1, 100, {3.0f}},
        {"a frame count of 0", &bike, {0, 1}, 1, 0, 100, {}},
        {"no more than the capacity holds", &bike, {0, 1}, 1, 5, 5, {300, 90, 300, 90}},
    };
    for (const Case& c : after) {
        SCOPED_TRACE(c.name);
        zvotest::UseInputs(*c.device, c.inputs, c.averaging);
        int frames_after = -1;
        zvotest::ExpectValues(zvotest::ReadFrames(*c.device, c.frames, c.capacity, &frames_after), c.values);
        // Holds even where the capacity cuts the output short: five frames asked for stay five,
        // though two were delivered.
        EXPECT_EQ(frames_after, c.frames);
    }
}

// A value that changes between two clockings of one frame gives the mean.
TEST(AntPlusDevices, AValueChangingWithinAFrameGivesTheMean)
{
    zvotest::ScopedAntHost ant({});
    CzvoAntPlusHRDevice heart;
    zvotest::UseInputs(heart, {0});
    CAnalogInChannel& channel = heart.m_analog_channels[0];
    heart.m_heart_rate = 60;
    // Clocks 60 in by hand and leaves it pending in the channel. With an oversampling of 1 the
    // read adds one clocking of 80, and (60 + 80) / 2 gives 70.
    channel.ClockDataIn(heart.NewestValue(0));
    heart.m_heart_rate = 80;
    heart.m_oversampling = 1;
    zvotest::ExpectValues(zvotest::ReadFrames(heart, 1, 10), {70});
}

TEST(AntNetworkKey, TheUsersKey)
{
    struct Case
    {
        const char* text;
        bool read;
        CAntNetworkKey::Key key;
    };
    // Separators, 0x prefixes and either letter case are accepted, but there must be exactly eight
    // bytes of two hex digits. Eight single digits are therefore refused.
    const Case cases[] = {
        {"0102030405060708", true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"01 02 03 04 05 06 07 08\n", true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"0xA1, 0xb2, 0xC3, 0xd4, 0xE5, 0xf6, 0x07, 0x18", true, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18}},
        {"01020304050607", false, {}},
        {"010203040506070809", false, {}},
        {"01 02 03 04 05 06 07 0G", false, {}},
        {"1 2 3 4 5 6 7 8", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CAntNetworkKey::Key key;
        // Filled with a pattern first, so the refused cases prove that Parse clears the key
        // instead of leaving its old content.
        key.fill(0xEE);
        EXPECT_EQ(CAntNetworkKey::Parse(wxString::FromUTF8(c.text), key), c.read);
        EXPECT_EQ(key, c.key);
    }
    zvotest::TempDir dir;
    const wxString path = dir.File(CAntNetworkKey::FILE_NAME);
    EXPECT_EQ(CAntNetworkKey::Read(path), CAntNetworkKey::Key{}) << "no file: zeros";
    // The digits are read as hexadecimal, so 10 in the file becomes 0x10, not ten.
    zvotest::WriteKeyFile(path, "10 20 30 40 50 60 70 80\n");
    EXPECT_EQ(CAntNetworkKey::Read(path), (CAntNetworkKey::Key{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}));
}

TEST(AntPlusDevices, TheSetUpAsksThroughTheHook)
{
    zvotest::ScopedAntHost ant({});
    CzvoAntPlusMuscleOxygenDevice device;
    struct Case
    {
        const char* name;
        bool installed;
        bool confirm;
        int port;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing installed", false, false, 1, false},
        {"cancelled", true, false, 1, false},
        {"confirmed", true, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxString asked;
        if (c.installed)
            zvotest::InstallSetUpAnswer(asked, c.confirm);
        // Set back to 1 on each pass, so a changed port can only come from that pass's answer.
        device.m_ant_port = 1;
        bool enabled = false;
        // Returns 0 whether confirmed, cancelled or never asked; the caller learns the outcome
        // from enabled.
        EXPECT_EQ(device.SetupExtDevice(enabled), 0);
        EXPECT_EQ(device.m_ant_port, c.port);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(asked, c.installed ? "Ant+ Muscle Oxygen Monitor" : "");
        // The installed answer writes to asked during the set-up, so it has to be removed before
        // that string goes out of scope at the end of the pass.
        CAntSetupHook::Uninstall();
    }
}
