// The independent device's thread: recording until the stop, the error event, a thread that
// outlives the stop's wait, and a refused thread.
#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CTraceLog.h"
#include "ScriptedIndependentDevice.h"
#include "ZvoIndependentDeviceEvents.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <wx/app.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using zvotest::WaitUntil;

namespace {

// Stands in for the application object, which the device's events travel to, and keeps
// the error events it is handed. The test puts the application object before it back.
class ErrorEventApp : public wxAppConsole
{
public:
    struct Received
    {
        int code;
        // The sender, kept only to be compared with the device's address.
        wxObject* object;
    };

    ErrorEventApp()
    {
        wxAppConsole::SetInstance(this);
        // The handler runs inside ProcessPendingEvents, on the test's own thread, so the list
        // needs no lock.
        Bind(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, [this](wxThreadEvent& event) {
            received.push_back({event.GetInt(), event.GetEventObject()});
        });
    }
    // No event loop runs in these tests, so events stay queued until a test calls
    // ProcessPendingEvents.
    int OnRun() override { return 0; }

    std::vector<Received> received;
};

} // namespace

class IndependentDeviceThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDeviceSleep::SetScale(0.2);
        log_filename = dir.File("trace.log");
    }
    // The sleep scale, the refusals and the trace name are shared by the whole program, so each
    // goes back to its normal value.
    void TearDown() override
    {
        CDeviceSleep::SetScale(1);
        CDeviceThreadStarter::RefuseNextStarts(0);
        log_filename.clear();
    }
    std::string Trace() const { return zvotest::FileBytes(dir.File("trace.log")); }

    zvotest::TempDir dir;
    // The order of these members matters. The restorer is built before the application object
    // replaces the current one and is destroyed after it. The device comes last and is destroyed
    // first, so its thread is joined while the application object and the trace directory still
    // exist.
    zvotest::RestoreAppInstance restore_app;
    ErrorEventApp app;
    ScriptedIndependentDevice device;
};

TEST_F(IndependentDeviceThreads, RecordsUntilStoppedAndEndsOncePerRun)
{
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The pass count runs on over both runs, so each run waits for three passes beyond its own
        // starting count.
        const int passes = device.Passes();
        ASSERT_EQ(device.StartRecordingDataFromDevice(), 0);
        EXPECT_TRUE(device.m_recording.load());
        ASSERT_TRUE(WaitUntil([&] { return device.Passes() >= passes + 3; }));
        EXPECT_EQ(device.Stop(), 0);
        EXPECT_FALSE(device.m_recording.load());
        EXPECT_TRUE(device.m_thread_stopped.load());
        EXPECT_EQ(device.Exits(), run);
    }
    app.ProcessPendingEvents();
    EXPECT_TRUE(app.received.empty());
    EXPECT_EQ(device.m_error_code.load(), 0);
}

TEST_F(IndependentDeviceThreads, AnErrorEndsTheThreadWithOneEventAndTheCodeKept)
{
    // Passes 1 and 2 answer 0 and pass 3 answers 5, which ends the thread without any call of
    // Stop.
    device.FailAtPass(3, 5);
    ASSERT_EQ(device.StartRecordingDataFromDevice(), 0);
    // The checks below rely on the thread setting this flag last, after the error code, the
    // recording flag and its exit call.
    ASSERT_TRUE(WaitUntil([&] { return device.m_thread_stopped.load(); }));
    EXPECT_EQ(device.m_error_code.load(), 5);
    EXPECT_FALSE(device.m_recording.load());
    EXPECT_EQ(device.Passes(), 3);
    EXPECT_EQ(device.Exits(), 1);
    app.ProcessPendingEvents();
    ASSERT_EQ(app.received.size(), 1u);
    EXPECT_EQ(app.received[0].code, 5);
    EXPECT_EQ(app.received[0].object, &device);
    // The next stop finds the thread ended.
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_NE(Trace().find("CleanUpAfterStopRecording: Count=999\n"), std::string::npos);
    // A new run keeps the old code until another error.
    device.FailAtPass(-1, 0);
    // Passes are numbered from 1, so a fail pass of -1 matches none and this run has no error.
    ASSERT_EQ(device.StartRecordingDataFromDevice(), 0);
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_EQ(device.m_error_code.load(), 5);
}

TEST_F(IndependentDeviceThreads, AnErrorAfterTheStopperClearedTheFlagIsNotReported)
{
    device.HoldAtPass(2);
    device.FailAtPass(2, 7);
    ASSERT_EQ(device.StartRecordingDataFromDevice(), 0);
    ASSERT_TRUE(WaitUntil([&] { return device.IsHeld(); }));
    // Cleared directly, not through Stop, which would go on to wait for a thread that is still
    // held. When pass 2 then answers 7, the flag is already false, so the code is not kept and no
    // event is sent.
    device.m_recording.store(false);
    device.Release();
    EXPECT_EQ(device.CleanUpAfterStopRecording(), 0);
    ASSERT_TRUE(WaitUntil([&] { return device.Exits() == 1; }));
    app.ProcessPendingEvents();
    EXPECT_TRUE(app.received.empty());
    EXPECT_EQ(device.m_error_code.load(), 0);
}

// The stop gives up on a thread held past its wait; the next start waits for that thread,
// so two never run at once.
TEST_F(IndependentDeviceThreads, AThreadOutlivingTheStopWaitIsJoinedBeforeTheNextStart)
{
    // With no time spent in sleeps, the stop's wait runs out at once while the thread is still
    // held.
    CDeviceSleep::SetScale(0);
    device.HoldAtPass(2);
    ASSERT_EQ(device.StartRecordingDataFromDevice(), 0);
    ASSERT_TRUE(WaitUntil([&] { return device.IsHeld(); }));
    // The stop answers 0 even when it gives up; only the trace, with Count=0 instead of 999, and
    // the stopped flag show it.
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_NE(Trace().find("CleanUpAfterStopRecording: Count=0\n"), std::string::npos);
    EXPECT_FALSE(device.m_thread_stopped.load()) << "still held";

    CDeviceSleep::SetScale(0.2);
    int started = -1;
    // The start blocks until the old thread has ended, and that thread needs the Release below, so
    // the start runs on a thread of its own. Its result is read only after the join.
    std::thread starter([&] { started = device.StartRecordingDataFromDevice(); });
    device.Release();
    starter.join();
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(WaitUntil([&] { return device.Passes() >= 5; }));
    EXPECT_EQ(device.Stop(), 0);

    const std::vector<ScriptedIndependentDevice::Entry> log = device.Log();
    ASSERT_FALSE(log.empty());
    const std::thread::id first = log.front().thread;
    size_t k = 0;
    // Counts the leading entries of the first thread. A log of P P X followed by P P P X gives k =
    // 3, and entry 2 is the X that closes the first run.
    while (k < log.size() && log[k].thread == first)
        ++k;
    ASSERT_GT(k, 0u);
    EXPECT_EQ(log[k - 1].what, 'X') << "the first thread ended before the second began";
    for (size_t i = k; i < log.size(); ++i)
        EXPECT_NE(log[i].thread, first) << "entry " << i;
    EXPECT_EQ(device.Exits(), 2);
}

TEST_F(IndependentDeviceThreads, ADeviceDestroyedWhileItsThreadIsHeldJoinsIt)
{
    CDeviceSleep::SetScale(0);
    auto held = std::make_unique<ScriptedIndependentDevice>();
    held->HoldAtPass(1);
    ASSERT_EQ(held->StartRecordingDataFromDevice(), 0);
    ASSERT_TRUE(WaitUntil([&] { return held->IsHeld(); }));
    EXPECT_EQ(held->Stop(), 0);
    // The destructor releases the held pass before it joins; the other way round, the join would
    // wait for ever.
    held.reset();
}

TEST_F(IndependentDeviceThreads, ARefusedThreadEndsTheStartWith23)
{
    CDeviceThreadStarter::RefuseNextStarts(1);
    EXPECT_EQ(device.StartRecordingDataFromDevice(), 23);
    EXPECT_FALSE(device.m_recording.load());
    EXPECT_TRUE(device.m_thread_stopped.load());
    EXPECT_EQ(device.Stop(), 0);
    // With no thread started there is neither a pass nor an exit call, and the stop above still
    // answers 0.
    EXPECT_EQ(device.Passes(), 0);
    EXPECT_EQ(device.Exits(), 0);
}

TEST(IndependentDevice, AStopOfANeverStartedDeviceFindsNoThread)
{
    zvotest::TempDir dir;
    log_filename = dir.File("trace.log");
    // This test has no fixture, so it sets the scale and the trace name itself and puts both back
    // below.
    CDeviceSleep::SetScale(0);
    ScriptedIndependentDevice device;
    EXPECT_EQ(device.Stop(), 0);
    EXPECT_EQ(zvotest::FileBytes(dir.File("trace.log")),
              "\nCzvoIndependentDevice::CleanUpAfterStopRecording: Count=999\n");
    CDeviceSleep::SetScale(1);
    log_filename.clear();

    // The base's own stop stops nothing.
    CzvoIndependentDevice base(3);
    EXPECT_EQ(base.Stop(), 6);
    EXPECT_EQ(base.m_device_index, 3);
    CzvoIndependentDevice copy(base);
    EXPECT_EQ(copy.m_device_index, -1) << "a copy is a fresh device";
    // Assignment takes over the device index, unlike the copy constructor.
    copy = base;
    EXPECT_EQ(copy.m_device_index, 3);
}
