// The replay's pace against a clock the test moves: the pacing thread of the playback-file
// device releases floor(t x speed) rows t seconds into a replay, at every rate, and a pause
// with a new start neither repeats nor drops a row.
#include "CDeviceSleep.h"
#include "CZvoFileDevice.h"
#include "PlaybackTestSupport.h"
#include "ZvoPromptRecorder.h"
#include "ZvoPtyPeer.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using zvotest::WaitUntil;

namespace {

// Rows whose one sample is the row's number, 0 to count - 1.
std::string NumberedRows(int64_t speed, int count)
{
    std::string text = "SPEED " + std::to_string(speed) + "\nNUM_CHANNELS 1\nEND_HEADER\n";
    for (int k = 0; k < count; ++k)
        text += std::to_string(k) + "\n";
    return text;
}

// floor(ms x speed / 1000) in exact integers.
int64_t Due(int64_t ms, int64_t speed)
{
    return ms * speed / 1000;
}

constexpr int ROWS = 1000;

} // namespace

class ZvoFileDevicePacingThreads : public ::testing::Test
{
protected:
    void SetUp() override { CDeviceSleep::SetScale(0.05); }
    void TearDown() override
    {
        device.reset();
        CDeviceSleep::SetScale(1);
    }

    void Load(int64_t speed)
    {
        device = std::make_unique<CZvoFileDevice>(0);
        ASSERT_EQ(zvotest::LoadPlayback(*device, NumberedRows(speed, ROWS)), 0);
        zvotest::UseChannels(*device, {0});
        device->SetClock([this] { return now_us.load(); });
    }
    // Puts the clock at ms after the start and waits until the thread has released what is due;
    // the clock stands still, so the count stays there.
    bool At(int64_t ms, int64_t speed)
    {
        now_us = start_us + ms * 1000;
        const int64_t due = Due(ms, speed);
        return WaitUntil([&] { return device->m_frames_released.load() >= due; }) &&
               device->m_frames_released.load() == due;
    }
    // Everything released so far, read the way the recording thread reads.
    std::vector<float> ReadReleased()
    {
        std::vector<float> values;
        for (;;) {
            const zvotest::ReadResult read = zvotest::ReadFrames(*device, 4096);
            if (read.code != 0 || read.frames <= 0)
                return values;
            values.insert(values.end(), read.values.begin(), read.values.end());
        }
    }

    zvotest::PromptRecorder prompts;
    std::unique_ptr<CZvoFileDevice> device;
    std::atomic<int64_t> now_us{7000000};
    int64_t start_us = 7000000;
};

TEST_F(ZvoFileDevicePacingThreads, RowsReleasedAreTheTimeTimesTheSpeedRoundedDown)
{
    const int64_t speeds[] = {1, 100, 150, 250, 360, 1000, 2000, 40000};
    // Times in ms since the start, growing, with odd fractions of a row at every speed.
    const int64_t times[] = {10, 20, 30, 70, 100, 333, 999, 1000, 1001, 2718, 10000, 33333, 59990, 60000};
    for (const int64_t speed : speeds) {
        SCOPED_TRACE(speed);
        Load(speed);
        now_us = start_us;
        ASSERT_EQ(device->StartAcquisition(0), 0);
        for (const int64_t ms : times)
            EXPECT_TRUE(At(ms, speed)) << ms << " ms: " << device->m_frames_released.load() << " rows, "
                                       << Due(ms, speed) << " due";
        EXPECT_EQ(device->Stop(), 0);
    }
}

// After a pause the next sweep starts a new replay from the first row: every row released
// before it is handed over once, in order, and the new replay counts from its own start,
// with nothing of the old thread added afterwards.
TEST_F(ZvoFileDevicePacingThreads, APauseAndANewStartRepeatAndDropNoRow)
{
    const int64_t speed = 360;
    Load(speed);
    now_us = start_us;
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ASSERT_TRUE(At(1234, speed));
    const std::vector<float> first = ReadReleased();
    ASSERT_EQ(first.size(), size_t(Due(1234, speed)));
    for (size_t k = 0; k < first.size(); ++k)
        ASSERT_EQ(first[k], float(k % ROWS)) << k;

    EXPECT_EQ(device->Pause(), 0);
    ASSERT_TRUE(At(1500, speed)) << "the pause leaves the replay running";
    const std::vector<float> paused = ReadReleased();
    ASSERT_EQ(paused.size(), size_t(Due(1500, speed) - Due(1234, speed)));
    for (size_t k = 0; k < paused.size(); ++k)
        ASSERT_EQ(paused[k], float((first.size() + k) % ROWS)) << k;

    // The restart comes 0.7 s later; its replay starts then.
    start_us += 2200 * 1000;
    now_us = start_us;
    ASSERT_EQ(device->Restart(0), 0);
    EXPECT_EQ(device->m_frames_released.load(), 0);
    ASSERT_TRUE(At(5000, speed));
    const std::vector<float> second = ReadReleased();
    ASSERT_EQ(second.size(), size_t(Due(5000, speed)));
    for (size_t k = 0; k < second.size(); ++k)
        ASSERT_EQ(second[k], float(k % ROWS)) << k;
    EXPECT_EQ(device->m_frames_delivered.load(), device->m_frames_released.load());
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->m_frames_released.load(), Due(5000, speed)) << "no release after the stop";
}
