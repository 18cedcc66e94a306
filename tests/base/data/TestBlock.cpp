/*
 * Checks a CBlock in memory: the name it shows, the channels it builds from its settings, what
 * copying, assigning, copying data and moving data carry over, and how it counts its points. Most
 * tests put the result of Settings into m_acq_settings and then call SetupDataChannels, which
 * builds the channel objects and the pointer list m_all_channels. PointerOrder reads that list
 * back as channel indices, so a wrong, lost or misplaced channel shows up as a different sequence.
 * Recorded supplies a filled block for the copy and move tests.
 */
#include "BlockFixtures.h"
#include "CBlock.h"

#include <vector>

using zvotest::PointerOrder;
using zvotest::Settings;

TEST(Block, Names)
{
    CBlock unnumbered;
    EXPECT_EQ(unnumbered.GetBlockName(), "0");
    CBlock fifth(4);
    EXPECT_EQ(fifth.GetBlockName(), "5");
    // The group packs two numbers, the high 16 bits before the colon and the low 16 behind it: (3
    // << 16) | 2 reads "3:2". A group set this way takes precedence over the block number.
    fifth.m_acq_settings.m_recording_group = (3u << 16) | 2u;
    EXPECT_EQ(fifth.GetBlockName(), "3:2");
    // The top bit is set here, so a signed shift would give a negative number in place of 65535.
    fifth.m_acq_settings.m_recording_group = 0xFFFF0001u;
    EXPECT_EQ(fifth.GetBlockName(), "65535:1");
    // A title wins over the group, which is still set.
    fifth.m_acq_settings.m_sweep_title = "Baseline";
    EXPECT_EQ(fifth.GetBlockName(), "Baseline");
}

TEST(Block, SetupDataChannelsFollowsUsedSetsAndUnitBoundaries)
{
    struct Case
    {
        const char* name;
        CAcquisitionSettings settings;
        // Each bit is the end of a unit's range, one beyond its last input: bits 4 and 8 give the
        // units 0 to 3 and 4 to 7.
        std::vector<int> analog_bits, dac_bits, din_bits;
        // Channel indices as they stand in m_all_channels: analog input n is n, stimulator channel
        // n is 65 + n and digital input n is 96 + n.
        std::vector<int> order;
        // One count per unit. It counts the inputs in use even where they have no units record:
        // the fourth case has 3 + 2 + 2 = 7 in use but only 4 channels.
        std::vector<int32_t> unit_counts;
    };
    // In the third case the first unit takes analog 0 and 1, stimulator 0 and digital 0, which
    // gives 0, 1, 65, 96. The second takes analog 2 and 3 and stimulator 2, which gives 2, 3, 67.
    // Digital 1 lies beyond the last digital boundary and gets no channel. In the last case the
    // same happens to analog 4 and 5, since the one boundary is 3.
    std::vector<Case> cases = {
        {"one unit", Settings(4, 4, 4, {0, 2}, {1}, {0}), {}, {}, {}, {0, 2, 66, 96}, {4}},
        {"two analog units",
         Settings(8, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}),
         {4, 8},
         {},
         {},
         {0, 1, 2, 3, 4, 5, 6, 7},
         {4, 4}},
        {"units with stimulator and digital ranges",
         Settings(4, 4, 2, {0, 1, 2, 3}, {0, 2}, {0, 1}),
         {2, 4},
         {1, 3},
         {1},
         {0, 1, 65, 96, 2, 3, 67},
         {4, 3}},
        {"inputs beyond the records", Settings(2, 1, 1, {0, 1, 3}, {0, 5}, {0, 2}), {}, {}, {}, {0, 1, 65, 96}, {7}},
        {"a unit range without an end", Settings(6, 0, 0, {0, 4, 5}), {3}, {}, {}, {0}, {1}},
    };
    for (Case& c : cases) {
        for (int b : c.analog_bits)
            c.settings.m_ain_boundaries.set(static_cast<size_t>(b));
        for (int b : c.dac_bits)
            c.settings.m_dac_boundaries.set(static_cast<size_t>(b));
        for (int b : c.din_bits)
            c.settings.m_din_boundaries.set(static_cast<size_t>(b));
        CBlock block(0);
        block.m_acq_settings = c.settings;
        EXPECT_EQ(block.SetupDataChannels(), 0);
        EXPECT_EQ(PointerOrder(block), c.order) << c.name;
        EXPECT_EQ(block.m_unit_channel_count, c.unit_counts) << c.name;
        // The three stores together hold as many channels as the pointer list, so none was built
        // without being listed.
        EXPECT_EQ(block.m_analog_channels.size() + block.m_dac_channels.size() + block.m_din_channels.size(),
                  c.order.size())
            << c.name;
    }
}

TEST(Block, DigitalInputsTakeTheirRecordOnlyWithUnitRanges)
{
    for (bool units : {false, true}) {
        CBlock block;
        block.m_acq_settings = Settings(1, 0, 1, {0}, {}, {0});
        block.m_acq_settings.m_ain_calibration[0] = zvotest::Units(3, 1);
        block.m_acq_settings.m_din_calibration[0] = zvotest::Units(5, 2);
        if (units) {
            // A boundary at 1 in both sets makes one unit that holds analog 0 and digital 0.
            block.m_acq_settings.m_ain_boundaries.set(1);
            block.m_acq_settings.m_din_boundaries.set(1);
        }
        block.SetupDataChannels();
        ASSERT_EQ(block.m_din_channels.size(), 1u);
        EXPECT_EQ(block.m_analog_channels[0].GetSlope(), 3);
        // Without boundaries the digital channel keeps slope 1 and offset 0 although its record
        // says 5 and 2. The analog channel takes its record either way.
        EXPECT_EQ(block.m_din_channels[0].GetSlope(), units ? 5 : 1);
        EXPECT_EQ(block.m_din_channels[0].GetOffset(), units ? 2 : 0);
    }
}

TEST(Block, ComputedChannelsFollowTheDefinitions)
{
    CBlock block;
    block.m_acq_settings = Settings(1, 0, 0, {0});
    block.m_acq_settings.m_comp_settings.resize(2);
    block.m_acq_settings.m_comp_calibration = {zvotest::Units(2, 1), zvotest::Units(1, 0)};
    block.SetupDataChannels();
    ASSERT_EQ(block.m_comp_channels.size(), 2u);
    // Computed channels are numbered from 128 in the order of their definitions.
    EXPECT_EQ(block.m_comp_channels[0].GetChannelIndex(), 128);
    EXPECT_EQ(block.m_comp_channels[1].GetChannelIndex(), 129);
    EXPECT_EQ(block.m_comp_channels[1].GetChannelCategory(), 3);
    EXPECT_EQ(block.m_comp_channels[0].GetSlope(), 2);
    // They stay out of m_all_channels, which lists the recorded input alone.
    EXPECT_EQ(PointerOrder(block), std::vector<int>{0});
}

namespace {

// A block numbered 2 with analog inputs 0 and 1 of the given sample counts and two marks.
CBlock Recorded(int count0, int count1)
{
    CBlock block(2);
    block.m_acq_settings = Settings(2, 0, 0, {0, 1});
    block.m_acq_settings.m_comp_settings.resize(1);
    // Far more points than either channel holds, so a test can tell a recounted value from one
    // that was just carried over.
    block.m_acq_settings.m_num_points = 1 << 20;
    block.m_block_folder = "/blocks/2";
    block.m_unit_channel_count = {2};
    block.m_channel_delays.assign(256, 3);
    block.SetupDataChannels();
    zvotest::Fill(block.m_analog_channels[0], count0);
    // Starting at 100 keeps the values of the two channels apart.
    zvotest::Fill(block.m_analog_channels[1], count1, 100);
    block.m_marks.emplace_back(wxT("a"), 2, 10, -1, true, MARK_ORDINARY);
    block.m_marks.emplace_back(wxT("b"), 2, 20, 1, true, MARK_ORDINARY);
    block.m_samples_per_value[0] = 4;
    return block;
}

} // namespace

TEST(Block, CopiesTakeIdentityAndSettingsButNoData)
{
    CBlock source = Recorded(10, 12);
    source.m_gaze_data.m_gaze_data.resize(3);
    const CBlock copy(source);
    EXPECT_EQ(copy.m_block_number, 2);
    EXPECT_EQ(copy.m_block_folder, "/blocks/2");
    EXPECT_EQ(copy.m_acq_settings.m_ain_used, source.m_acq_settings.m_ain_used);
    EXPECT_EQ(copy.m_unit_channel_count, source.m_unit_channel_count);
    EXPECT_EQ(copy.m_channel_delays, source.m_channel_delays);
    EXPECT_EQ(copy.m_samples_per_value[0], 4);
    EXPECT_TRUE(copy.m_analog_channels.empty());
    EXPECT_TRUE(copy.m_all_channels.empty());
    EXPECT_TRUE(copy.m_comp_channels.empty());
    EXPECT_TRUE(copy.m_marks.empty());
    EXPECT_TRUE(copy.m_gaze_data.m_gaze_data.empty());

    CBlock assigned(7);
    // The channel goes into m_analog_channels alone. That PointerOrder finds it after the
    // assignment shows that assigning rebuilds the pointer list.
    zvotest::Fill(assigned.m_analog_channels.emplace_back(5), 3);
    assigned = source;
    EXPECT_EQ(assigned.m_block_number, 2);
    EXPECT_EQ(PointerOrder(assigned), std::vector<int>{5}); // its own channel stays

    CBlock& self = source;
    // Assigning a block to itself must not drop its channels, marks or computed channels.
    source = self;
    EXPECT_EQ(PointerOrder(source), (std::vector<int>{0, 1}));
    EXPECT_EQ(source.m_marks.size(), 2u);
    EXPECT_EQ(source.m_comp_channels.size(), 1u);
}

TEST(Block, CopyBlockDataCopiesSamplesAndMarks)
{
    CBlock source = Recorded(10, 12);
    source.m_changed_channels.set(5);
    CBlock target(9);
    // Five marks that must be replaced, not added to.
    target.m_marks.resize(5);
    target.CopyBlockData(source);
    EXPECT_EQ(target.m_block_number, 2);
    EXPECT_EQ(PointerOrder(target), (std::vector<int>{0, 1}));
    // The pointers must lead to the target's own channels; copied pointers would still lead into
    // the source.
    EXPECT_EQ(target.m_all_channels[0], &target.m_analog_channels[0]);
    EXPECT_EQ(zvotest::StoreOf(target.m_analog_channels[1]), zvotest::StoreOf(source.m_analog_channels[1]));
    ASSERT_EQ(target.m_marks.size(), 2u);
    EXPECT_EQ(target.m_marks[1].m_text, "b");
    EXPECT_TRUE(target.m_comp_channels.empty());
    EXPECT_TRUE(target.m_changed_channels.none());
    // The count becomes that of the shorter channel, 10 of 10 and 12.
    EXPECT_EQ(target.m_acq_settings.m_num_points, 10);
    EXPECT_EQ(target.m_block_folder, "/blocks/2");
    // The source keeps its own data.
    EXPECT_EQ(source.m_analog_channels[0].GetNumPointsInChannel(), 10u);
}

TEST(Block, MoveBlockDataSwapsChannelsAndMarks)
{
    CBlock source = Recorded(10, 12);
    CBlock target(9);
    target.m_acq_settings = Settings(1, 0, 0, {0});
    target.SetupDataChannels();
    zvotest::Fill(target.m_analog_channels[0], 4, 50);
    target.m_marks.emplace_back(wxT("t"), 9, 1, -1, true, MARK_ORDINARY);
    // The address is kept from before the move, to show below that the channel object itself
    // changed hands.
    const CDataChannel* moved = &source.m_analog_channels[0];

    target.MoveBlockData(source);
    EXPECT_EQ(target.m_block_number, 2);
    EXPECT_EQ(&target.m_analog_channels[0], moved); // taken, not copied
    EXPECT_EQ(PointerOrder(target), (std::vector<int>{0, 1}));
    EXPECT_EQ(target.m_marks.size(), 2u);
    EXPECT_EQ(target.m_acq_settings.m_num_points, 10);
    ASSERT_EQ(source.m_marks.size(), 1u);
    EXPECT_EQ(source.m_marks[0].m_text, "t");
    ASSERT_EQ(source.m_all_channels.size(), 1u);
    // The source now owns the target's former channel, and its pointer list has to follow.
    EXPECT_EQ(source.m_all_channels[0], &source.m_analog_channels[0]);
    EXPECT_EQ(source.m_analog_channels[0].GetData(0), 50);
}

TEST(Block, PointCounts)
{
    CBlock block;
    block.m_acq_settings = Settings(3, 0, 0, {0, 1, 2});
    block.SetupDataChannels();
    const int counts[] = {1000, 998, 1002};
    for (int i = 0; i < 3; ++i)
        zvotest::Fill(block.m_analog_channels[static_cast<size_t>(i)], counts[i]);
    // One count below the true one and one beyond 32 bits; both must give way to the shortest
    // channel, 998.
    for (int64_t before : {int64_t{5}, int64_t{1} << 40}) {
        block.m_acq_settings.m_num_points = before;
        block.CalculateNumPointsInBlock();
        EXPECT_EQ(block.m_acq_settings.m_num_points, 998);
    }
    // Resetting the pointers only ever lowers the count.
    block.m_acq_settings.m_num_points = 500;
    block.ResetPointers();
    EXPECT_EQ(block.m_acq_settings.m_num_points, 500);
    block.m_acq_settings.m_num_points = 5000;
    block.ResetPointers();
    EXPECT_EQ(block.m_acq_settings.m_num_points, 998);

    // With no channels there is nothing to count, and the old number stays.
    CBlock empty;
    empty.m_acq_settings.m_num_points = 77;
    empty.CalculateNumPointsInBlock();
    empty.ResetPointers();
    EXPECT_EQ(empty.m_acq_settings.m_num_points, 77);
}

TEST(Block, EyeTrackerAndVideoRecords)
{
    CBlock document_block;
    document_block.m_gaze_data.UserSettings().m_time_offset = 2.5f;
    CBlock block(document_block);
    EXPECT_EQ(block.m_gaze_data.UserSettings().m_time_offset, 2.5f); // a new block keeps the document's settings
    block.m_gaze_data.ResetUserSettings();
    EXPECT_FALSE(block.m_gaze_data.m_start_time.IsValid());
    EXPECT_EQ(block.m_gaze_data.m_data_version, 2);
    EXPECT_FALSE(block.m_video_data.m_start_time.IsValid());
    EXPECT_EQ(block.m_video_data.m_time_offset, 0.0f);
    EXPECT_TRUE(block.m_video_data.m_video_file.empty());

    CBlock other;
    other = block;
    // This call uses up any change still pending for this block, so that the checks below see just
    // the one made next.
    other.m_gaze_data.HaveGazePointSettingsChanged();
    block.m_gaze_data.UserSettings().m_settings_changed = true;
    // Asking one block must not use up the news for the other, which is asked after it.
    EXPECT_TRUE(block.m_gaze_data.HaveGazePointSettingsChanged());
    EXPECT_TRUE(other.m_gaze_data.HaveGazePointSettingsChanged()); // every block hears of it
    EXPECT_FALSE(other.m_gaze_data.HaveGazePointSettingsChanged());
    // New data is reported once as well, and then the flag is spent.
    other.m_gaze_data.m_new_data = true;
    EXPECT_TRUE(other.m_gaze_data.HaveGazePointSettingsChanged());
    EXPECT_FALSE(other.m_gaze_data.HaveGazePointSettingsChanged());

    CGazePointData record;
    record.m_gaze_data.resize(2);
    record.m_eyetracker_name = "tracker";
    record.m_new_data = true;
    record.m_data_version = 1;
    // A copy takes the samples and the tracker's name, but starts with no new data and with data
    // version 2, whatever the original held.
    const CGazePointData copy(record);
    EXPECT_EQ(copy.m_gaze_data.size(), 2u);
    EXPECT_EQ(copy.m_eyetracker_name, "tracker");
    EXPECT_FALSE(copy.m_new_data);
    EXPECT_EQ(copy.m_data_version, 2);
}
