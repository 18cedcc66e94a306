// The playback-file device with its pacing thread: a replay read by another thread the way
// the recording thread reads it, stops, new starts over a running replay, and a device
// destroyed while it replays.
#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CZvoFileDevice.h"
#include "PlaybackTestSupport.h"
#include "ZvoPromptRecorder.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using zvotest::WaitUntil;

namespace {

// Three rows of two columns; a replay gives them again and again.
const std::string THREE_ROWS = "SPEED 1000\nNUM_CHANNELS 2\nEND_HEADER\n1 2\n3 4\n5 6\n";

} // namespace

class ZvoFileDeviceThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDeviceSleep::SetScale(0.1);
        log_filename = dir.File("trace.log");
        device = std::make_unique<CZvoFileDevice>(0);
        ASSERT_EQ(zvotest::LoadPlayback(*device, THREE_ROWS), 0);
        zvotest::UseChannels(*device, {0, 1});
    }
    void TearDown() override
    {
        device.reset();
        CDeviceSleep::SetScale(1);
        log_filename.clear();
    }

    // Reads on another thread until count frames came or the replay ended; the values.
    std::vector<float> ReadOnRecordingThread(size_t count)
    {
        std::vector<float> values;
        std::thread reader([&] {
            std::vector<float> buffer(8);
            long trigger = 0;
            std::atomic<int> keep_waiting{1};
            wxString text;
            while (values.size() < count * 2) {
                int frames = 0;
                const int capacity = static_cast<int>(std::min<size_t>(buffer.size(), count * 2 - values.size()));
                const int code = device->ReadData(buffer.data(), capacity, frames, trigger, keep_waiting, text);
                if (code == 47)
                    break;
                if (code == 0)
                    values.insert(values.end(), buffer.begin(), buffer.begin() + frames * 2);
                else
                    std::this_thread::yield();
            }
        });
        reader.join();
        return values;
    }

    zvotest::TempDir dir;
    zvotest::PromptRecorder prompts;
    std::unique_ptr<CZvoFileDevice> device;
};

TEST_F(ZvoFileDeviceThreads, AReplayLoopsOverTheRowsUntilTheStop)
{
    ASSERT_EQ(device->StartAcquisition(0), 0);
    EXPECT_TRUE(device->m_running.load());
    const std::vector<float> values = ReadOnRecordingThread(7);
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2}));

    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_running.load());
    // What was released before the stop is still handed over; then the replay has ended.
    const int64_t released = device->m_frames_released.load();
    const std::vector<float> rest = ReadOnRecordingThread(1000);
    EXPECT_EQ(device->m_frames_delivered.load(), released);
    EXPECT_EQ(rest.size(), static_cast<size_t>(released - 7) * 2);
    int frames = -1;
    float value = 0;
    long trigger = 0;
    std::atomic<int> keep_waiting{1};
    wxString text;
    EXPECT_EQ(device->ReadData(&value, 1, frames, trigger, keep_waiting, text), 47);
    EXPECT_EQ(device->m_frames_released.load(), released) << "no release after the stop";

    const std::string trace = zvotest::FileBytes(dir.File("trace.log"));
    EXPECT_NE(trace.find("CZvoFileDevice::StartAcquisition() entered\n"), std::string::npos);
}

// Pause leaves the replay running; each Restart starts a new one from the first row, with
// one pacing thread at a time.
TEST_F(ZvoFileDeviceThreads, PausesAndRestartsKeepOneReplay)
{
    ASSERT_EQ(device->StartAcquisition(0), 0);
    for (int sweep = 0; sweep < 4; ++sweep) {
        SCOPED_TRACE(sweep);
        const std::vector<float> values = ReadOnRecordingThread(2);
        EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4}));
        EXPECT_EQ(device->Pause(), 0);
        EXPECT_TRUE(device->m_running.load());
        ASSERT_EQ(device->Restart(0), 0);
        EXPECT_TRUE(device->m_running.load());
    }
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_FALSE(device->m_running.load());
}

TEST_F(ZvoFileDeviceThreads, ADeviceDestroyedWhileItReplays)
{
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ASSERT_TRUE(WaitUntil([&] { return device->m_frames_released.load() > 0; }));
    device.reset();
    SUCCEED() << "the pacing thread was joined";
}

// A slow file's long pause between releases does not hold the stop up for long: the thread
// sleeps in slices and sees the stop within one.
TEST_F(ZvoFileDeviceThreads, AStopDuringALongPauseEndsTheThread)
{
    CDeviceSleep::SetScale(1);
    ASSERT_EQ(zvotest::LoadPlayback(*device, "SPEED 1\nNUM_CHANNELS 2\nEND_HEADER\n1 2\n"), 0);
    EXPECT_EQ(device->m_release_interval_ms, 1000);
    std::atomic<int64_t> now_us{0};
    device->SetClock([&] { return now_us.load(); });
    ASSERT_EQ(device->StartAcquisition(0), 0);
    // The first row is due one second into the replay; the step after it pauses a second.
    now_us = 1000000;
    ASSERT_TRUE(WaitUntil([&] { return device->m_frames_released.load() == 1; }));
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_running.load());
}

// Reading a new entry while a replay runs first ends the replay.
TEST_F(ZvoFileDeviceThreads, ANewEntryEndsARunningReplay)
{
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ASSERT_TRUE(WaitUntil([&] { return device->m_frames_released.load() > 0; }));
    ASSERT_EQ(zvotest::LoadPlayback(*device, "NUM_CHANNELS 1\nEND_HEADER\n9\n"), 0);
    EXPECT_FALSE(device->m_running.load());
    EXPECT_EQ(device->m_samples, std::vector<float>{9});
}
