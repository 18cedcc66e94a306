// The ANT layer with a simulated stick and its message thread: the one-stick rules, the
// registrations that outlive a close, the calls refused on the message thread, responses
// and events, a stick pulled out, the call log and the probe of the set-up dialog.
#include "AntTestSupport.h"
#include "CAntLibrary.h"
#include "CAntStickProbe.h"
#include "CDeviceSleep.h"
#include "ZvoPtyPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using zvotest::AntCall;
using zvotest::AntCallRecord;
using zvotest::ScopedAntHost;

namespace {

int Held()
{
    return CAntLibrary::Instance().HeldStick();
}

std::array<uint8_t, 9> Broadcast(uint8_t channel, uint8_t device_type, uint32_t period)
{
    std::array<uint8_t, 8> page{};
    CSimAntStickHost::SensorPage(device_type, period, page);
    std::array<uint8_t, 9> bytes{};
    bytes[0] = channel;
    std::copy(page.begin(), page.end(), bytes.begin() + 1);
    return bytes;
}

} // namespace

// The one-stick rules, as steps with the result each must give.
TEST(AntLayerThreads, OneStickPerProcess)
{
    struct Step
    {
        const char* what;
        std::function<bool()> call;
        bool result;
        int held_after;
    };
    ScopedAntHost ant({0, 2});
    const Step steps[] = {
        {"a close with nothing open",
         [] {
             ANT_Close();
             return true;
         },
         true, -1},
        {"stick 1 is not there", [] { return ANT_Init(1, ANT_BAUD_RATE); }, false, -1},
        {"stick 2 opens", [] { return ANT_Init(2, ANT_BAUD_RATE); }, true, 2},
        {"a second init of the same stick", [] { return ANT_Init(2, ANT_BAUD_RATE); }, false, 2},
        {"another stick while one is open", [] { return ANT_Init(0, ANT_BAUD_RATE); }, false, 2},
        {"the close",
         [] {
             ANT_Close();
             return true;
         },
         true, -1},
        {"a second close",
         [] {
             ANT_Close();
             return true;
         },
         true, -1},
        {"stick 0 now opens", [] { return ANT_Init(0, ANT_BAUD_RATE); }, true, 0},
        {"and closes",
         [] {
             ANT_Close();
             return true;
         },
         true, -1},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(), step.result) << step.what;
        EXPECT_EQ(Held(), step.held_after) << step.what;
    }
}

// Registrations made before the init, or before a close, stay in force.
TEST(AntLayerThreads, RegistrationsOutliveTheClose)
{
    ScopedAntHost ant({0});
    AntCallRecord record;
    ANT_AssignChannelEventFunction(1, record.Function(), record.buffer.data());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        record.Clear();
        ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
        ASSERT_TRUE(zvotest::OpenReceiveChannel(1, 120));
        ASSERT_TRUE(ant.host->Step(2));
        ASSERT_TRUE(ant.host->WaitIdle());
        EXPECT_EQ(record.Calls(), (std::vector<AntCall>{{1, ANT_EVENT_RX_BROADCAST, Broadcast(1, 120, 1)},
                                                        {1, ANT_EVENT_RX_BROADCAST, Broadcast(1, 120, 2)}}));
        ANT_Close();
    }
}

// Responses go to the response function with the id of the command answered; events of a
// channel to its own function only; a channel without a function is skipped.
TEST(AntLayerThreads, ResponsesAndEventsReachTheirFunctions)
{
    ScopedAntHost ant({0});
    AntCallRecord responses;
    AntCallRecord heart;
    AntCallRecord power;
    ANT_AssignResponseFunction(responses.Function(), responses.buffer.data());
    ANT_AssignChannelEventFunction(0, heart.Function(), heart.buffer.data());
    ANT_AssignChannelEventFunction(1, power.Function(), power.buffer.data());
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));

    EXPECT_TRUE(ANT_AssignChannel(0, 0, 0));
    EXPECT_FALSE(ANT_OpenChannel(5)) << "channel 5 was never assigned";
    EXPECT_TRUE(ANT_SetChannelId(0, 0, 120, 0));
    EXPECT_TRUE(ANT_OpenChannel(0));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(1, 11));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(2, 31)) << "no function: its events are dropped";
    ASSERT_TRUE(ant.host->Step(8));
    EXPECT_TRUE(ANT_CloseChannel(0));
    ASSERT_TRUE(ant.host->WaitIdle());

    const std::vector<AntCall> answered = responses.Calls();
    ASSERT_GE(answered.size(), 4u);
    EXPECT_EQ(answered[0], (AntCall{0, 0x42, {0, 0x42, 0x00}}));
    EXPECT_EQ(answered[1], (AntCall{5, 0x4B, {5, 0x4B, 0x15}}));
    EXPECT_EQ(answered[2], (AntCall{0, 0x51, {0, 0x51, 0x00}}));
    EXPECT_EQ(answered[3], (AntCall{0, 0x4B, {0, 0x4B, 0x00}}));

    // Eight periods: a missed message before the eighth broadcast, then the channel closed.
    const std::vector<AntCall> heard = heart.Calls();
    ASSERT_EQ(heard.size(), 10u);
    for (uint32_t period = 1; period <= 7; ++period)
        EXPECT_EQ(heard[period - 1], (AntCall{0, ANT_EVENT_RX_BROADCAST, Broadcast(0, 120, period)})) << period;
    EXPECT_EQ(heard[7], (AntCall{0, ANT_EVENT_RX_FAIL, {0}}));
    EXPECT_EQ(heard[8], (AntCall{0, ANT_EVENT_RX_BROADCAST, Broadcast(0, 120, 8)}));
    EXPECT_EQ(heard[9], (AntCall{0, ANT_EVENT_CHANNEL_CLOSED, {0}}));
    const std::vector<AntCall> powered = power.Calls();
    ASSERT_EQ(powered.size(), 9u);
    EXPECT_EQ(powered[0], (AntCall{1, ANT_EVENT_RX_BROADCAST, Broadcast(1, 11, 1)}));
    EXPECT_EQ(powered[3], (AntCall{1, ANT_EVENT_RX_BROADCAST, Broadcast(1, 11, 4)})) << "page 17 too";
}

// On the message thread the layer cannot start or end itself: ANT_Init is refused and
// ANT_Close does nothing; a function may replace its own registration there.
TEST(AntLayerThreads, TheMessageThreadCannotInitOrClose)
{
    ScopedAntHost ant({0, 1});
    std::vector<bool> inits;
    int held_in_callback = -2;
    AntCallRecord later;
    ANT_AssignChannelEventFunction(
        0,
        [&](uint8_t, uint8_t code) {
            if (code != ANT_EVENT_RX_BROADCAST)
                return false;
            inits.push_back(ANT_Init(1, ANT_BAUD_RATE));
            ANT_Close();
            held_in_callback = Held();
            ANT_AssignChannelEventFunction(0, later.Function(), later.buffer.data());
            return true;
        },
        nullptr);
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(0, 120));
    ASSERT_TRUE(ant.host->Step(2));
    ASSERT_TRUE(ant.host->WaitIdle());
    EXPECT_EQ(inits, std::vector<bool>{false});
    EXPECT_EQ(held_in_callback, 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(later.Calls(), (std::vector<AntCall>{{0, ANT_EVENT_RX_BROADCAST, Broadcast(0, 120, 2)}}));
}

// A registration changed from another thread while the old function runs returns only
// after that call has ended: nothing calls the old function afterwards.
TEST(AntLayerThreads, ARegistrationWaitsForTheCallInProgress)
{
    ScopedAntHost ant({0});
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool release = false;
    std::vector<std::string> order;
    ANT_AssignChannelEventFunction(
        0,
        [&](uint8_t, uint8_t code) {
            if (code != ANT_EVENT_RX_BROADCAST)
                return false;
            std::unique_lock<std::mutex> guard(lock);
            entered = true;
            changed.notify_all();
            changed.wait(guard, [&] { return release; });
            order.push_back("call ended");
            return true;
        },
        nullptr);
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(0, 120));
    ASSERT_TRUE(ant.host->Step(1));
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(30), [&] { return entered; }));
    }
    std::thread unregister([&] {
        ANT_AssignChannelEventFunction(0, AntCallback(), nullptr);
        std::lock_guard<std::mutex> guard(lock);
        order.push_back("registration returned");
    });
    std::this_thread::yield();
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
        changed.notify_all();
    }
    unregister.join();
    ASSERT_TRUE(ant.host->WaitIdle());
    EXPECT_EQ(order, (std::vector<std::string>{"call ended", "registration returned"}));
}

// A stick pulled out: its commands fail and its message thread ends; the layer holds it
// until the close, and it opens again once it is back.
TEST(AntLayerThreads, AStickPulledOut)
{
    ScopedAntHost ant({0});
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(0, 120));
    ant.host->Unplug(0);
    EXPECT_FALSE(ANT_CloseChannel(0));
    EXPECT_FALSE(ant.host->Step(1));
    EXPECT_EQ(Held(), 0);
    ANT_Close();
    EXPECT_EQ(Held(), -1);
    EXPECT_FALSE(ANT_Init(0, ANT_BAUD_RATE));
    ant.host->Plug(0);
    EXPECT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
}

// Every call reaches the host's log, in order, with its arguments; sends and naps too.
TEST(AntLayerThreads, TheCallLog)
{
    CDeviceSleep::SetScale(0);
    ScopedAntHost ant({0});
    const uint8_t key[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    const uint8_t page[8] = {49, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x58, 0x02};
    ANT_CloseChannel(3);
    ANT_Close();
    ANT_ResetSystem();
    ANT_Nap(1000);
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
    EXPECT_TRUE(ANT_SetNetworkKey(0, key));
    EXPECT_TRUE(ANT_AssignChannel(3, 0, 0));
    EXPECT_TRUE(ANT_SetChannelId(3, 0, 17, 0));
    EXPECT_TRUE(ANT_SetChannelSearchTimeout(3, 232));
    EXPECT_TRUE(ANT_SetChannelRFFreq(3, 57));
    EXPECT_FALSE(ANT_SendBroadcastData(3, page)) << "the channel is not open";
    EXPECT_TRUE(ANT_OpenChannel(3));
    EXPECT_TRUE(ANT_SendBroadcastData(3, page));
    CDeviceSleep::SetScale(1);
    EXPECT_EQ(ant.host->Log(), (std::vector<std::string>{
                                   "ANT_CloseChannel(3)",
                                   "ANT_Close()",
                                   "ANT_ResetSystem()",
                                   "ANT_Nap(1000)",
                                   "ANT_Init(0, 57600)",
                                   "ANT_SetNetworkKey(0, 0102030405060708)",
                                   "ANT_AssignChannel(3, 0, 0)",
                                   "ANT_SetChannelId(3, 0, 17, 0)",
                                   "ANT_SetChannelSearchTimeout(3, 232)",
                                   "ANT_SetChannelRFFreq(3, 57)",
                                   "ANT_SendBroadcastData(3, 31FFFFFFFFFF5802)",
                                   "ANT_OpenChannel(3)",
                                   "ANT_SendBroadcastData(3, 31FFFFFFFFFF5802)",
                               }));
}

// The probe lists the sticks that open, each closed again; a stick held open is listed
// untouched and alone.
TEST(AntLayerThreads, TheProbeListsTheSticksThatOpen)
{
    struct Case
    {
        const char* name;
        std::set<int> sticks;
        int held;
        std::vector<int> listed;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> all = {
        "ANT_Init(0, 57600)", "ANT_Close()", "ANT_Init(1, 57600)",
        "ANT_Init(2, 57600)", "ANT_Close()", "ANT_Init(3, 57600)",
    };
    const Case cases[] = {
        {"no stick",
         {},
         -1,
         {},
         {"ANT_Init(0, 57600)", "ANT_Init(1, 57600)", "ANT_Init(2, 57600)", "ANT_Init(3, 57600)"}},
        {"sticks 0 and 2", {0, 2}, -1, {0, 2}, all},
        {"stick 3",
         {3},
         -1,
         {3},
         {"ANT_Init(0, 57600)", "ANT_Init(1, 57600)", "ANT_Init(2, 57600)", "ANT_Init(3, 57600)", "ANT_Close()"}},
        {"stick 2 held by a device", {0, 2}, 2, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAntHost ant(c.sticks);
        if (c.held >= 0)
            ASSERT_TRUE(ANT_Init(static_cast<uint8_t>(c.held), ANT_BAUD_RATE));
        ant.host->ClearLog();
        EXPECT_EQ(CAntStickProbe::Probe(), c.listed);
        EXPECT_EQ(ant.host->Log(), c.calls);
        EXPECT_EQ(Held(), c.held);
    }
}

// The simulated stick broadcasts by itself about four times a second, at the devices'
// sleep scale.
TEST(AntLayerThreads, TheSimulatedSensorsBroadcastByThemselves)
{
    CDeviceSleep::SetScale(0.01);
    ScopedAntHost ant({0}, true);
    AntCallRecord record;
    ANT_AssignChannelEventFunction(2, record.Function(), record.buffer.data());
    ASSERT_TRUE(ANT_Init(0, ANT_BAUD_RATE));
    ASSERT_TRUE(zvotest::OpenReceiveChannel(2, 31));
    EXPECT_TRUE(zvotest::WaitUntil([&] { return record.Calls().size() >= 3; }));
    ANT_Close();
    CDeviceSleep::SetScale(1);
    const std::vector<AntCall> calls = record.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], (AntCall{2, ANT_EVENT_RX_BROADCAST, Broadcast(2, 31, 1)}));
}
