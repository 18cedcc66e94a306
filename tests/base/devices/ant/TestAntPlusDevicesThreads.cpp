// The three ANT+ sensor devices on the simulated stick and its message thread: their
// decoding, the connection and its calls, several sensors on one stick, no stick, a stick
// pulled out, Pause and Restart, Stop, and their lifetime while broadcasts arrive.
#include "AntDeviceTestSupport.h"
#include "AntTestSupport.h"
#include "CAntNetworkKey.h"
#include "CAntStickSession.h"
#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "ZvoLogCapture.h"
#include "ZvoPtyPeer.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using zvotest::ScopedAntHost;
using zvotest::ScopedNoNaps;

namespace {

using Data = std::array<uint8_t, 8>;
using Calls = std::vector<std::string>;

// The layer's buffer for a broadcast: the channel, then the eight data bytes.
std::array<uint8_t, ANT_MESSAGE_BUFFER_BYTES> Buffer(uint8_t channel, const Data& data)
{
    std::array<uint8_t, ANT_MESSAGE_BUFFER_BYTES> buffer{};
    buffer[0] = channel;
    std::copy(data.begin(), data.end(), buffer.begin() + 1);
    return buffer;
}

AntMessage BroadcastOf(uint8_t channel, const Data& data)
{
    AntMessage message;
    message.channel = channel;
    message.code = ANT_EVENT_RX_BROADCAST;
    message.data = data;
    return message;
}

// The calls that open channel as a receive channel for device_type on an open stick.
Calls ChannelCalls(int channel, int device_type)
{
    const std::string c = std::to_string(channel);
    return {
        "ANT_AssignChannel(" + c + ", 0, 0)",
        "ANT_SetChannelId(" + c + ", 0, " + std::to_string(device_type) + ", 0)",
        "ANT_SetChannelSearchTimeout(" + c + ", 232)",
        "ANT_SetChannelRFFreq(" + c + ", 57)",
        "ANT_OpenChannel(" + c + ")",
    };
}

Calls Join(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A host whose sticks throw when they are opened.
class ThrowingHost : public IAntStickHost
{
public:
    std::unique_ptr<IAntStick> Open(int, unsigned) override { throw std::runtime_error("no driver"); }
    void OnCall(const std::string&) override {}
};

} // namespace

TEST(AntPlusDevicesThreads, HeartRateDecoding)
{
    zvotest::ScopedNoNaps no_naps;
    zvotest::ScopedAntHost ant({0});
    CzvoAntPlusHRDevice device;
    struct Case
    {
        const char* name;
        uint8_t event;
        Data data;
        bool result;
        int stored;
    };
    const Case cases[] = {
        {"byte 7 of page 0", 154, {0x00, 0, 0, 0, 0, 0, 0, 72}, true, 72},
        {"any page", 154, {0x84, 9, 9, 9, 9, 9, 9, 73}, true, 73},
        {"all ones, unchecked", 154, {4, 0, 0, 0, 0, 0, 0, 255}, true, 255},
        {"zero", 154, {4, 0, 0, 0, 0, 0, 0, 0}, true, 0},
        {"a search time-out", ANT_EVENT_RX_SEARCH_TIMEOUT, {0, 0, 0, 0, 0, 0, 0, 99}, false, 0},
        {"a closed channel", ANT_EVENT_CHANNEL_CLOSED, {0, 0, 0, 0, 0, 0, 0, 99}, false, 0},
    };
    ASSERT_TRUE(device.ConnectToAntDevice());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buffer = Buffer(0, c.data);
        std::copy(buffer.begin(), buffer.end(), device.m_message_received);
        EXPECT_EQ(device.receive_message(0, c.event), c.result);
        EXPECT_EQ(device.m_heart_rate.load(), c.stored);
    }
    const auto buffer = Buffer(0, {1, 0, 0, 0, 0, 0, 0, 88});
    EXPECT_EQ(device.parse_message(buffer.data()), 88);
    EXPECT_EQ(device.m_heart_rate.load(), 88);
}

TEST(AntPlusDevicesThreads, BikePowerDecoding)
{
    zvotest::ScopedNoNaps no_naps;
    zvotest::ScopedAntHost ant({0});
    CzvoAntPlusBikePowerDevice device;
    struct Case
    {
        const char* name;
        uint8_t event;
        Data data;
        bool result;
        int power;
        float cadence;
    };
    const Case cases[] = {
        {"page 16: 300 W at 90 rpm", 154, {16, 1, 0xFF, 90, 0, 0, 0x2C, 0x01}, true, 300, 90},
        {"page 17 changes nothing", 154, {17, 1, 0xFF, 50, 0, 0, 0x10, 0x00}, true, 300, 90},
        {"the high byte alone", 154, {16, 2, 0xFF, 0, 0, 0, 0x00, 0x01}, true, 256, 0},
        {"all ones, unchecked", 154, {16, 3, 0xFF, 255, 0, 0, 0xFF, 0xFF}, true, 65535, 255},
        {"another event", ANT_EVENT_RX_FAIL, {16, 4, 0xFF, 1, 0, 0, 1, 0}, false, 65535, 255},
    };
    ASSERT_TRUE(device.ConnectToAntDevice());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buffer = Buffer(1, c.data);
        std::copy(buffer.begin(), buffer.end(), device.m_message_received);
        EXPECT_EQ(device.bikepower_receive_message(1, c.event), c.result);
        EXPECT_EQ(device.m_power.load(), c.power);
        EXPECT_EQ(device.m_cadence.load(), c.cadence);
    }
    EXPECT_FALSE(device.parse_message(Buffer(1, {2, 0, 0, 0, 0, 0, 0, 0}).data()));
    EXPECT_TRUE(device.parse_message(Buffer(1, {16, 0, 0, 10, 0, 0, 5, 0}).data()));
    EXPECT_EQ(device.m_power.load(), 5);
}

TEST(AntPlusDevicesThreads, MuscleOxygenDecoding)
{
    zvotest::ScopedNoNaps no_naps;
    zvotest::ScopedAntHost ant({0});
    CzvoAntPlusMuscleOxygenDevice device;
    struct Case
    {
        const char* name;
        uint8_t event;
        Data data;
        bool result;
        int smo2;
        int total_hb;
    };
    const Case cases[] = {
        {"page 1: 3.00 g/dl, 60.3 %", 154, {1, 0, 0, 0, 0x2C, 0x01, 0xC0, 0x96}, true, 603, 300},
        {"the high nibble of byte 5 is not the concentration's",
         154,
         {1, 0, 0, 0, 0x2C, 0xF1, 0xC0, 0x96},
         true,
         603,
         300},
        {"page 2 changes nothing", 154, {2, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}, true, 603, 300},
        {"the low six bits of byte 6 are not the saturation's", 154, {1, 0, 0, 0, 0, 0, 0x3F, 0x00}, true, 0, 0},
        {"all ones, unchecked: 102.3 %, 40.95 g/dl", 154, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, true, 1023, 4095},
        {"another event", ANT_EVENT_RX_SEARCH_TIMEOUT, {1, 0, 0, 0, 1, 0, 0, 1}, false, 1023, 4095},
    };
    ASSERT_TRUE(device.ConnectToAntDevice());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buffer = Buffer(2, c.data);
        std::copy(buffer.begin(), buffer.end(), device.m_message_received);
        EXPECT_EQ(device.ant_mo2_receive_message(2, c.event), c.result);
        EXPECT_EQ(device.m_smo2.load(), c.smo2);
        EXPECT_EQ(device.m_total_hb.load(), c.total_hb);
    }
}

// One device's connection (after the registration of its channel when it was built): the
// stick reset once per run, the stick of the port or else of
// the next number, the user's network key (zeros without a file), then the device's
// channel; without a stick the family's message goes to the log and nothing else happens.
TEST(AntPlusDevicesThreads, TheConnectionAndItsCalls)
{
    struct Case
    {
        const char* name;
        std::set<int> sticks;
        int port;
        const char* key_file;
        bool heart; // else the bike power meter
        Calls calls;
        bool in_session;
        std::vector<wxString> messages;
    };
    const Calls reset = {"ANT_ResetSystem()", "ANT_Nap(1000)"};
    const Case cases[] = {
        {"stick 0, no key file",
         {0},
         0,
         nullptr,
         true,
         Join(Join({"ANT_AssignChannelEventFunction(0)", "ANT_CloseChannel(0)"}, reset),
              Join({"ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"}, ChannelCalls(0, 120))),
         true,
         {}},
        {"the next number when the port's stick does not open",
         {1},
         0,
         nullptr,
         false,
         Join(Join({"ANT_AssignChannelEventFunction(1)", "ANT_CloseChannel(1)"}, reset),
              Join({"ANT_Init(0, 57600)", "ANT_Init(1, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"},
                   ChannelCalls(1, 11))),
         true,
         {}},
        {"port 2 with the user's key",
         {2},
         2,
         "A1 B2 C3 D4 E5 F6 07 18\n",
         true,
         Join(Join({"ANT_AssignChannelEventFunction(0)", "ANT_CloseChannel(0)"}, reset),
              Join({"ANT_Init(2, 57600)", "ANT_SetNetworkKey(0, A1B2C3D4E5F60718)"}, ChannelCalls(0, 120))),
         true,
         {}},
        {"a key file that does not read gives zeros",
         {0},
         0,
         "not a key",
         true,
         Join(Join({"ANT_AssignChannelEventFunction(0)", "ANT_CloseChannel(0)"}, reset),
              Join({"ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"}, ChannelCalls(0, 120))),
         true,
         {}},
        {"no stick for the port (-1) counts as port 0",
         {0},
         -1,
         nullptr,
         false,
         Join(Join({"ANT_AssignChannelEventFunction(1)", "ANT_CloseChannel(1)"}, reset),
              Join({"ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"}, ChannelCalls(1, 11))),
         true,
         {}},
        {"no stick: the heart-rate message",
         {},
         0,
         nullptr,
         true,
         Join(Join({"ANT_AssignChannelEventFunction(0)", "ANT_CloseChannel(0)"}, reset),
              {"ANT_Init(0, 57600)", "ANT_Init(1, 57600)"}),
         false,
         {"Unable to connect to Ant+ HeartRate Device. Please check Connections."}},
        {"no stick: the bike power message",
         {3},
         1,
         nullptr,
         false,
         Join(Join({"ANT_AssignChannelEventFunction(1)", "ANT_CloseChannel(1)"}, reset),
              {"ANT_Init(1, 57600)", "ANT_Init(2, 57600)"}),
         false,
         {"Unable to connect to Ant+ Bike Power Device. Please check Connections."}},
    };
    ScopedNoNaps no_naps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zvotest::TempDir home;
        zvotest::ScopedEnv home_env("HOME", home.Path());
        if (c.key_file)
            zvotest::WriteKeyFile(CAntNetworkKey::DefaultPath(), c.key_file);
        ScopedAntHost ant(c.sticks);
        std::unique_ptr<CzvoAntPlusDevice> device;
        if (c.heart)
            device = std::make_unique<CzvoAntPlusHRDevice>();
        else
            device = std::make_unique<CzvoAntPlusBikePowerDevice>();
        device->m_ant_port = c.port;
        zvotest::LogCapture log;
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(ant.host->Log(), c.calls);
        EXPECT_EQ(device->InSession(), c.in_session);
        EXPECT_EQ(CAntStickSession::Users(), c.in_session ? 1 : 0);
        EXPECT_EQ(log.Texts(wxLOG_Message), c.messages);
        // Recording goes on without a stick: the values before data.
        zvotest::UseInputs(*device, {0});
        zvotest::ExpectValues(zvotest::ReadFrames(*device, 2, 10), {-1, -1});
    }
}

// A second connection in the same run resets the stick no more; Stop closes the channel
// and, for the last user, the stick.
TEST(AntPlusDevicesThreads, TheStickIsResetOncePerRun)
{
    ScopedNoNaps no_naps;
    ScopedAntHost ant({0});
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusMuscleOxygenDevice oxygen;
    ASSERT_TRUE(heart.ConnectToAntDevice());
    EXPECT_EQ(heart.Stop(), 0);
    EXPECT_FALSE(heart.InSession());
    ant.host->ClearLog();
    EXPECT_EQ(oxygen.PreStartSetup(nullptr), 0);
    EXPECT_EQ(ant.host->Log(),
              Join({"ANT_CloseChannel(2)", "ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"},
                   ChannelCalls(2, 31)));
    ant.host->ClearLog();
    EXPECT_EQ(oxygen.StopADConly(), 0);
    EXPECT_EQ(ant.host->Log(), (Calls{"ANT_CloseChannel(2)", "ANT_Close()"}));
    EXPECT_EQ(CAntStickSession::Users(), 0);
}

// Three sensors on one stick: each device opens only its own channel, the stick is opened
// once, and each receives its own sensor's scripted pages; a page a device does not decode
// and the missed-message event leave the values held.
TEST(AntPlusDevicesThreads, ThreeSensorsRecordTogether)
{
    ScopedNoNaps no_naps;
    ScopedAntHost ant({0});
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusBikePowerDevice bike;
    CzvoAntPlusMuscleOxygenDevice oxygen;
    zvotest::UseInputs(heart, {0});
    zvotest::UseInputs(bike, {0, 1});
    zvotest::UseInputs(oxygen, {0, 1});
    for (CzvoAntPlusDevice* device : std::vector<CzvoAntPlusDevice*>{&heart, &bike, &oxygen})
        EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    const Calls log = ant.host->Log();
    const Calls opened =
        Join(Join(Join({"ANT_AssignChannelEventFunction(0)", "ANT_AssignChannelEventFunction(1)",
                        "ANT_AssignChannelEventFunction(2)", "ANT_CloseChannel(0)", "ANT_ResetSystem()",
                        "ANT_Nap(1000)", "ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"},
                       ChannelCalls(0, 120)),
                  Join({"ANT_CloseChannel(1)"}, ChannelCalls(1, 11))),
             Join({"ANT_CloseChannel(2)"}, ChannelCalls(2, 31)));
    EXPECT_EQ(log, opened);
    EXPECT_EQ(CAntStickSession::Users(), 3);

    struct Step
    {
        const char* name;
        int periods;
        std::vector<float> heart, bike, oxygen;
    };
    const Step steps[] = {
        {"silence: the values before data", 0, {-1}, {-1, 0}, {-0.1f, -0.01f}},
        {"period 1", 1, {61}, {187, 81}, {60.1f, 12.01f}},
        {"period 3", 2, {63}, {261, 83}, {60.3f, 12.03f}},
        {"period 4: the bike's torque page holds its values", 1, {64}, {261, 83}, {60.4f, 12.04f}},
        {"period 5: the oxygen monitor's common page holds its values", 1, {65}, {335, 85}, {60.4f, 12.04f}},
        {"period 8: the missed message first, then the pages", 3, {68}, {209, 87}, {60.8f, 12.08f}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.periods > 0) {
            ASSERT_TRUE(ant.host->Step(step.periods));
            ASSERT_TRUE(ant.host->WaitIdle());
        }
        zvotest::ExpectValues(zvotest::ReadFrames(heart, 1, 10), step.heart);
        zvotest::ExpectValues(zvotest::ReadFrames(bike, 1, 10), step.bike);
        zvotest::ExpectValues(zvotest::ReadFrames(oxygen, 1, 10), step.oxygen);
    }

    // Stop of one closes only its channel; the others go on receiving.
    ant.host->ClearLog();
    EXPECT_EQ(bike.Stop(), 0);
    EXPECT_EQ(ant.host->Log(), (Calls{"ANT_CloseChannel(1)"}));
    ASSERT_TRUE(ant.host->Step(1));
    ASSERT_TRUE(ant.host->WaitIdle());
    zvotest::ExpectValues(zvotest::ReadFrames(heart, 1, 10), {69});
    zvotest::ExpectValues(zvotest::ReadFrames(bike, 1, 10), {209, 87});
    zvotest::ExpectValues(zvotest::ReadFrames(oxygen, 1, 10), {60.9f, 12.09f});
    ant.host->ClearLog();
    EXPECT_EQ(heart.Stop(), 0);
    EXPECT_EQ(oxygen.Stop(), 0);
    EXPECT_EQ(ant.host->Log(), (Calls{"ANT_CloseChannel(0)", "ANT_CloseChannel(2)", "ANT_Close()"}));
    EXPECT_EQ(CAntStickSession::Users(), 0);
}

// Pause in a sweep recording keeps the channel open and the values; Restart connects the
// channel again on the open stick, and the values are those before data until heard.
TEST(AntPlusDevicesThreads, PauseAndRestartInASweepRecording)
{
    ScopedNoNaps no_naps;
    ScopedAntHost ant({0});
    CzvoAntPlusBikePowerDevice bike;
    zvotest::UseInputs(bike, {0, 1});
    ASSERT_EQ(bike.PreStartSetup(nullptr), 0);
    ASSERT_TRUE(ant.host->Step(3));
    ASSERT_TRUE(ant.host->WaitIdle());
    zvotest::ExpectValues(zvotest::ReadFrames(bike, 1, 10), {261, 83});

    struct Step
    {
        const char* name;
        std::function<int()> call;
        Calls calls;
        int periods;
        std::vector<float> values;
    };
    const Step steps[] = {
        {"Pause", [&] { return bike.Pause(); }, {}, 0, {261, 83}},
        {"Restart: power unheard, cadence kept",
         [&] { return bike.Restart(3); },
         Join({"ANT_CloseChannel(1)"}, ChannelCalls(1, 11)),
         0,
         {-1, 83}},
        {"the first period after it", [] { return 0; }, {}, 1, {187, 81}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ant.host->ClearLog();
        EXPECT_EQ(step.call(), 0);
        if (step.periods > 0) {
            ASSERT_TRUE(ant.host->Step(step.periods));
        }
        ASSERT_TRUE(ant.host->WaitIdle());
        EXPECT_EQ(ant.host->Log(), step.calls);
        zvotest::ExpectValues(zvotest::ReadFrames(bike, 1, 10), step.values);
    }
    EXPECT_EQ(CAntStickSession::Users(), 1);
}

// A stick pulled out while recording: the values stay held, Stop leaves the session, and
// the stick put back serves the next connection.
TEST(AntPlusDevicesThreads, AStickLostWhileRecording)
{
    ScopedNoNaps no_naps;
    ScopedAntHost ant({0});
    CzvoAntPlusHRDevice heart;
    zvotest::UseInputs(heart, {0});
    ASSERT_EQ(heart.PreStartSetup(nullptr), 0);
    ASSERT_TRUE(ant.host->Step(2));
    ASSERT_TRUE(ant.host->WaitIdle());
    ant.host->Unplug(0);
    EXPECT_FALSE(ant.host->Step(1));
    zvotest::ExpectValues(zvotest::ReadFrames(heart, 2, 10), {62, 62});
    EXPECT_EQ(heart.Stop(), 0);
    EXPECT_EQ(CAntStickSession::Users(), 0);
    ant.host->Plug(0);
    ant.host->ClearLog();
    EXPECT_EQ(heart.Restart(1), 0);
    EXPECT_EQ(ant.host->Log(),
              Join({"ANT_CloseChannel(0)", "ANT_Init(0, 57600)", "ANT_SetNetworkKey(0, 0000000000000000)"},
                   ChannelCalls(0, 120)));
    ASSERT_TRUE(ant.host->Step(1));
    ASSERT_TRUE(ant.host->WaitIdle());
    zvotest::ExpectValues(zvotest::ReadFrames(heart, 1, 10), {61});
}

// An exception while connecting: the heart-rate device catches it and logs its message;
// the other two let it through, leaving the session as it was.
TEST(AntPlusDevicesThreads, AnExceptionWhileConnecting)
{
    ScopedNoNaps no_naps;
    ScopedAntHost ant({});
    CAntStickProvider::Set(std::make_shared<ThrowingHost>());
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusBikePowerDevice bike;
    CzvoAntPlusMuscleOxygenDevice oxygen;
    zvotest::LogCapture log;
    EXPECT_EQ(heart.PreStartSetup(nullptr), 0);
    EXPECT_EQ(log.Texts(wxLOG_Message),
              std::vector<wxString>{"Unable to connect to Ant+ HeartRate Device. Please check Connections."});
    EXPECT_FALSE(heart.ConnectToAntDevice());
    EXPECT_EQ(heart.Restart(1), 0);
    EXPECT_THROW(bike.PreStartSetup(nullptr), std::runtime_error);
    EXPECT_THROW(bike.Restart(1), std::runtime_error);
    EXPECT_THROW(oxygen.ConnectToAntDevice(), std::runtime_error);
    EXPECT_EQ(CAntStickSession::Users(), 0);
    EXPECT_FALSE(heart.InSession());
}

// After Stop returns, a broadcast still arriving for the device's channel stores nothing.
TEST(AntPlusDevicesThreads, NothingIsStoredAfterStop)
{
    CDeviceSleep::SetScale(0.01);
    ScopedAntHost ant({0}, true);
    CzvoAntPlusHRDevice heart;
    CzvoAntPlusMuscleOxygenDevice oxygen; // keeps the stick open
    ASSERT_EQ(oxygen.PreStartSetup(nullptr), 0);
    ASSERT_EQ(heart.PreStartSetup(nullptr), 0);
    EXPECT_TRUE(zvotest::WaitUntil([&] { return heart.m_heart_rate.load() >= 0; }));
    EXPECT_EQ(heart.Stop(), 0);
    ant.host->SetRunning(false);
    ASSERT_TRUE(ant.host->WaitIdle());
    const int32_t held = heart.m_heart_rate.load();
    ASSERT_TRUE(ant.host->Inject(BroadcastOf(0, {0, 0, 0, 0, 0, 0, 0, 222})));
    ASSERT_TRUE(ant.host->WaitIdle());
    EXPECT_EQ(heart.m_heart_rate.load(), held);
    EXPECT_NE(held, 222);
    CDeviceSleep::SetScale(1);
}

// Copies and a second object of the same sensor come and go while the message thread
// broadcasts: none of them takes the first device's values or closes its stick, and when
// they are gone the channel is the first device's again (fault of a process-wide target).
TEST(AntPlusDevicesThreads, CopiesAndASecondObjectWhileBroadcasting)
{
    CDeviceSleep::SetScale(0.01);
    ScopedAntHost ant({0}, true);
    CzvoAntPlusHRDevice heart;
    ASSERT_EQ(heart.PreStartSetup(nullptr), 0);
    EXPECT_TRUE(zvotest::WaitUntil([&] { return heart.m_heart_rate.load() >= 0; }));
    for (int round = 0; round < 20; ++round) {
        {
            CzvoAntPlusHRDevice copy(heart);
            CzvoAntPlusHRDevice assigned;
            assigned.assign(heart);
            EXPECT_EQ(copy.m_heart_rate.load(), -1);
        }
        CzvoAntPlusHRDevice second;
        EXPECT_FALSE(second.InSession());
    }
    EXPECT_TRUE(heart.InSession());
    EXPECT_EQ(ant.host->OpenStick(), 0) << "the stick stays open";
    ant.host->SetRunning(false);
    ASSERT_TRUE(ant.host->WaitIdle());
    ASSERT_TRUE(ant.host->Inject(BroadcastOf(0, {0, 0, 0, 0, 0, 0, 0, 111})));
    ASSERT_TRUE(ant.host->WaitIdle());
    EXPECT_EQ(heart.m_heart_rate.load(), 111);
    CDeviceSleep::SetScale(1);
}

// Devices destroyed while broadcasts arrive for their channels: each takes its function
// back before it goes, and the stick closes with the last of them.
TEST(AntPlusDevicesThreads, DestroyedWhileBroadcastsArrive)
{
    CDeviceSleep::SetScale(0.01);
    ScopedAntHost ant({0}, true);
    for (int round = 0; round < 5; ++round) {
        auto heart = std::make_unique<CzvoAntPlusHRDevice>();
        auto bike = std::make_unique<CzvoAntPlusBikePowerDevice>();
        ASSERT_EQ(heart->PreStartSetup(nullptr), 0);
        ASSERT_EQ(bike->PreStartSetup(nullptr), 0);
        EXPECT_TRUE(zvotest::WaitUntil([&] { return bike->m_power.load() >= 0; }));
        heart.reset();
        EXPECT_EQ(ant.host->OpenStick(), 0);
        bike.reset();
        EXPECT_EQ(ant.host->OpenStick(), -1);
        EXPECT_EQ(CAntStickSession::Users(), 0);
    }
    CDeviceSleep::SetScale(1);
}
