// A recording worker writes the buffer file while the GUI thread opened it before and
// closes it after. Run under ThreadSanitizer too.
#include "BufferFileBytes.h"
#include "CDataChannel.h"
#include "ZvoTestSupport.h"

#include <wx/filename.h>

#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RING = 1000;
constexpr int DEVICE_BUFFER = 97;

// The worker stores count raw samples i * 0.25 and flushes at the end of every device buffer.
void Record(CDataChannel& channel, int count)
{
    std::thread worker([&channel, count] {
        for (int i = 0; i < count; ++i) {
            channel.WriteAndSaveDataToOnlineBuffer(static_cast<float>(i) * 0.25f, i % RING);
            if (i % DEVICE_BUFFER == DEVICE_BUFFER - 1)
                channel.FlushBufferFile();
        }
    });
    worker.join();
}

} // namespace

TEST(BufferFileThreads, RecordingWritesEveryRawSample)
{
    zvotest::TempDir dir;
    CDataChannel channel(7);
    ASSERT_EQ(channel.SetOnlineBufferFilename(dir.Path()), 0);
    channel.CreateOnlineCircularBuffer(RING, 1);
    const int count = 20000; // several times the gathering buffer
    Record(channel, count);
    channel.DeleteOnlineCircularBuffer();
    EXPECT_FALSE(channel.BufferFileWriteFailed());

    const std::string bytes = zvotest::FileBytes(dir.File("CH007.dat"));
    ASSERT_EQ(bytes.size(), 128u + 10u * count);
    EXPECT_EQ(zvotest::HeaderWord(bytes, 0), 1u);
    const std::vector<double> raw = zvotest::FileValues(bytes);
    bool all = true;
    for (int i = 0; i < count; ++i)
        all = all && raw[static_cast<size_t>(i)] == i * 0.25;
    EXPECT_TRUE(all);
    EXPECT_EQ(channel.GetNumPointsInChannel(), static_cast<uint64_t>(count));
}

TEST(BufferFileThreads, AveragedSweepsKeepOneSweepInTheFile)
{
    zvotest::TempDir dir;
    CDataChannel channel(2);
    ASSERT_EQ(channel.SetOnlineBufferFilename(dir.Path()), 0);
    const int n = 50;
    channel.CreateOnlineCircularBuffer(n, 2);
    std::thread worker([&channel, n] {
        // Sweep s holds the values s + i; the average of sweeps 0 ... 3 is 1.5 + i.
        for (int s = 0; s < 4; ++s) {
            for (int i = 0; i < n; ++i)
                channel.WriteScopeDataToOnlineBuffer(static_cast<float>(s + i), i, n);
            channel.OnSweepAcquired(n, n, true);
        }
        channel.FlushBufferFile();
    });
    worker.join();
    const std::string during = zvotest::FileBytes(dir.File("CH002.dat"));
    channel.DeleteOnlineCircularBuffer();
    const std::string bytes = zvotest::FileBytes(dir.File("CH002.dat"));
    EXPECT_EQ(during.size(), 128u + 10u * n);
    ASSERT_EQ(bytes.size(), 128u + 10u * n);
    const std::vector<double> raw = zvotest::FileValues(bytes);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(raw[static_cast<size_t>(i)], 1.5 + i) << i;
}

TEST(BufferFileThreads, UncreatableFileIsReportedAndSamplesStayInMemory)
{
    zvotest::TempDir dir;
    CDataChannel channel(1);
    EXPECT_EQ(channel.SetOnlineBufferFilename(dir.File("missing")), 28);
    channel.CreateOnlineCircularBuffer(RING, 1);
    Record(channel, 500);
    channel.DeleteOnlineCircularBuffer();
    EXPECT_EQ(channel.GetNumPointsInChannel(), 500u);
    EXPECT_EQ(channel.GetData(499), 499 * 0.25f);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("missing/CH001.dat")));
}

TEST(BufferFileThreads, FailedWriteRaisesTheFlag)
{
    if (!wxFileName::Exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    zvotest::TempDir dir;
    ASSERT_EQ(symlink("/dev/full", dir.File("CH001.dat").c_str()), 0);
    CDataChannel channel(1);
    ASSERT_EQ(channel.SetOnlineBufferFilename(dir.Path()), 0);
    channel.CreateOnlineCircularBuffer(RING, 1);
    Record(channel, 500);
    EXPECT_TRUE(channel.BufferFileWriteFailed());
    channel.DeleteOnlineCircularBuffer();
    EXPECT_EQ(channel.GetNumPointsInChannel(), 500u);
}
