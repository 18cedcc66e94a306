/*
 * Checks that a block with an open online buffer refuses to hand out display data, and that it
 * does so once a worker thread has taken up a pause. Both requests reuse one display channel, mark
 * list and point counter, so the first must leave them empty for the second to prove anything.
 */
#include "BlockFixtures.h"
#include "ZvoErrorCodes.h"
#include "CBlock.h"
#include "CDisplayChannel.h"
#include "ZvoTestDisplayWindow.h"

#include <thread>
#include <vector>

namespace {

} // namespace

TEST(BlockDisplayThreads, BlockBeingRecordedIsShownOnlyWhilePaused)
{
    // Display points later match samples one to one: ten points, value 9 at index 9, and the mark
    // of sample 4 at display index 4.
    CBlock block(0);
    block.m_acq_settings = zvotest::Settings(1, 0, 0, {0});
    block.m_acq_settings.m_num_points = 10;
    block.SetupDataChannels();
    CDataChannel& channel = block.m_analog_channels[0];
    zvotest::Fill(channel, 10);
    CAcquisitionSettings document = block.m_acq_settings;
    block.UpdateChannelData(document, nullptr);
    block.AddMark(wxT("m"), 4L, -1);
    channel.CreateOnlineCircularBuffer(100, 1);

    std::vector<CDisplayChannel> shown(1, CDisplayChannel(TestDisplayWindow()));
    shown[0].m_mapped_index = 0;
    shown[0].ReserveDataSize(0, 1);
    std::vector<CMark> marks;
    double start = 0;
    double time = 1;
    int64_t points = 0;
    EXPECT_EQ(block.GetDataToDisplay(start, time, 100, shown, marks, points), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(shown[0].GetNumPointsInDisplayBuffer(), 0);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(points, 0);

    // The worker takes the pause with its next sample; the held store is then shown.
    channel.PauseData();
    // join() returns only after the write has finished, so the checks below run with no writer
    // active.
    std::thread worker([&channel] { channel.WriteDataToOnlineBuffer(50.0f, 0); });
    worker.join();
    ASSERT_TRUE(block.IsPausedForReading());
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 0);
    EXPECT_EQ(block.GetDataToDisplay(start, time, 100, shown, marks, points), 0);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(shown[0].GetNumPointsInDisplayBuffer(), 10);
    EXPECT_EQ(shown[0].GetDisplayData()[9], 9.0f);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_display_index, 4);
    channel.DeleteOnlineCircularBuffer();
}
