// Stimulus files found by name, the colour stimuli and the channels of the IMU views.
#include "DataModuleTestPeer.h"
#include "TimelineFixture.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// Checks how the data module finds stimulus files, turns numbers into colours, maps IMU channels
// to displayed ones and picks the block record under a cursor. This helper writes one-byte files
// for the search; its ASSERT leaves only the helper, so the calling test runs on. Most tests set
// the fields of a bare module through the test peer, while the record test moves a window over
// three blocks. A lookup without a result gives an empty path or a null pointer.
void TouchStimulusFile(const wxString& path)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(wxT("x"));
}

TEST(DataModuleMedia, StimulusFilesAreFoundAbsoluteOrAlongTheSearchPaths)
{
    zvotest::TempDir temp;
    const wxString first = temp.File(wxT("first"));
    const wxString second = temp.File(wxT("second"));
    ASSERT_TRUE(wxMkdir(first));
    ASSERT_TRUE(wxMkdir(second));
    TouchStimulusFile(second + wxT("/face.PNG"));
    TouchStimulusFile(second + wxT("/both.wav"));
    TouchStimulusFile(first + wxT("/both.wav"));
    CDataModule module;
    // Emptied first, so that the result depends only on the two folders added next and their
    // order.
    P::m_media_search_paths(module).Clear();
    module.AddMediaSearchPath(first);
    module.AddMediaSearchPath(second);
    const struct
    {
        wxString name;
        wxString found;
    } cases[] = {
        {wxT("face.PNG"), second + wxT("/face.PNG")},
        {wxT("both.wav"), first + wxT("/both.wav")}, // the first folder listed wins
        {second + wxT("/both.wav"), second + wxT("/both.wav")},
        {second + wxT("/missing.png"), wxString()},
        {wxT("missing.png"), wxString()},
        {wxString(), wxString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(module.FindStimulusFile(c.name), c.found) << c.name;
}

TEST(DataModuleMedia, ColourStimuliByNumber)
{
    CDataModule module;
    const unsigned expected[8][3] = {{0, 0, 0},     {0, 0, 255},     {0, 255, 255}, {0, 255, 0},
                                     {255, 255, 0}, {192, 192, 192}, {255, 0, 0},   {255, 255, 255}};
    for (int n = 0; n < 8; ++n) {
        module.SetImageDisplayColor(n);
        const CZvoColour& colour = module.GetDisplayColour();
        EXPECT_EQ(colour.Red(), expected[n][0]) << n;
        EXPECT_EQ(colour.Green(), expected[n][1]) << n;
        EXPECT_EQ(colour.Blue(), expected[n][2]) << n;
    }
    // Blue is set first to show that a number outside 0 to 7 keeps the colour: a fall back to
    // black would clear Blue, one to white would set Red.
    module.SetImageDisplayColor(1);
    for (int outside : {-1, 8, 100}) {
        module.SetImageDisplayColor(outside);
        EXPECT_EQ(module.GetDisplayColour().Blue(), 255) << outside;
        EXPECT_EQ(module.GetDisplayColour().Red(), 0) << outside;
    }
}

TEST(DataModuleMedia, IMUViewsTakeTheirDisplayChannelsInSetUpOrder)
{
    CDataModule module;
    std::vector<CDisplayChannel>& channels = P::m_display_channels(module);
    // The pointers compared below point into this vector, so it gets its full size before they are
    // taken.
    channels.resize(3, CDisplayChannel(module.GetDisplayWindow()));
    channels[0].m_mapped_index = 4;
    channels[1].m_mapped_index = 7;
    channels[2].m_mapped_index = 130;
    std::vector<IMU_Setup>& setups = module.GetIMUSettings().m_imu_vector;
    setups.resize(2);
    // Slots are matched against m_mapped_index, not the position in the list: 7 finds channels[1].
    // -1 and an index that is not displayed, here 5, give null. Slots keep their places, and one
    // channel may fill two.
    const int32_t indices[9] = {7, -1, 4, 5, 130, -1, -1, 7, -1};
    std::copy(std::begin(indices), std::end(indices), setups[0].m_channel_index);

    const auto views = module.GetIMUDisplayVectors();
    ASSERT_EQ(views.size(), 2u);
    const std::vector<CDisplayChannel*> first = {&channels[1], nullptr, &channels[0], nullptr, &channels[2],
                                                 nullptr,      nullptr, &channels[1], nullptr};
    EXPECT_EQ(views[0], first);
    EXPECT_EQ(views[1], std::vector<CDisplayChannel*>(9, nullptr)) << "all indices -1";
}

} // namespace

namespace {

using timeline::TimelineTest;

class DataModuleMediaRecords : public TimelineTest
{
};

// Blocks of 10 s, 5 s and 20 s; each block's records told apart by their offsets.
TEST_F(DataModuleMediaRecords, EyeTrackingAndVideoRecordsOfTheBlockAtTheCursor)
{
    Build(timeline::ThreeBlocks());
    auto& blocks = P::m_block_list(*module);
    ASSERT_EQ(blocks.size(), 3u);
    std::vector<COnlineBlock*> block;
    for (auto& b : blocks)
        block.push_back(b.get());
    // Each video began a second after its block, shifted by the user's offset.
    for (size_t i = 0; i < block.size(); ++i) {
        block[i]->m_video_data.m_time_offset = static_cast<float>(i) * 0.5f;
        // This start already includes the offset, so the playback time is the time in the block
        // minus this value alone: 18 - 2.0 in the third block.
        block[i]->m_video_data.m_video_start_in_block = 1.0f + static_cast<float>(i) * 0.5f;
    }

    struct Case
    {
        double start;
        float x;
        int block; // -1: none
        double in_block;
    };
    // The cursor is in seconds from the window's start: 8 + 4 = 12 s is 2 s into the second block.
    // 30 + 10 = 40 s lies past the file's 35 s and is held at the last block's end, 20 s.
    const Case cases[] = {{0, 2.0f, 0, 2.0}, {8, 4.0f, 1, 2.0}, {14, 3.0f, 2, 2.0}, {30, 10.0f, 2, 20.0}};
    for (const Case& c : cases) {
        ShowWindow(c.start, 4.0);
        double t = -1;
        wxDateTime start;
        CGazePointData* found = module->GetEyeTrackingDataVectorAtCursor(t, start, c.x);
        ASSERT_EQ(found, &block[static_cast<size_t>(c.block)]->m_gaze_data) << c.start;
        EXPECT_NEAR(t, c.in_block, 1e-9) << c.start;
        EXPECT_EQ(start, block[static_cast<size_t>(c.block)]->m_acq_settings.m_start_time) << c.start;
    }

    // 9 + 2 = 11 s is 1 s into the second block, whose video starts at 1.5 s: the time is negative
    // and the record is still returned. 33 + 2 = 35 s is the file's end, which gives null here
    // instead of the last block.
    const Case video[] = {{0, 0, 0, 2.0 - 1.0}, {9, 0, 1, 1.0 - 1.5}, {31, 0, 2, 18.0 - 2.0}, {33, 0, -1, 0}};
    for (const Case& c : video) {
        ShowWindow(std::min(c.start, 31.0), 4.0); // the media cursor at the middle: start + 2 s
        // A window that ends past the file is only left by a file that shrank (blocks deleted).
        P::m_display_start_time(*module).store(c.start);
        // The call moves the media cursor back to the middle; starting from 0.1 makes that
        // visible.
        module->GetDisplayWindow().m_media_cursor_location = 0.1f;
        double t = -1;
        CVideoCaptureData* found = module->GetVideoPlayBackDataAtMediaCursor(t);
        EXPECT_FLOAT_EQ(module->GetDisplayWindow().m_media_cursor_location, 0.5f);
        if (c.block < 0) {
            EXPECT_EQ(found, nullptr) << "past the last block";
            continue;
        }
        ASSERT_EQ(found, &block[static_cast<size_t>(c.block)]->m_video_data) << c.start;
        EXPECT_NEAR(t, c.in_block, 1e-6) << c.start;
    }
}

TEST(DataModuleMedia, WithoutBlocksThereIsNoRecordAtTheCursor)
{
    CDataModule module;
    double t = -1;
    wxDateTime start;
    EXPECT_EQ(module.GetEyeTrackingDataVectorAtCursor(t, start, 1.0f), nullptr);
    EXPECT_EQ(start, P::m_file_start_time(module));
    EXPECT_EQ(module.GetVideoPlayBackDataAtMediaCursor(t), nullptr);
}

} // namespace
