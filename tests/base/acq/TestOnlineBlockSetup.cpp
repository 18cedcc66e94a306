// The set-up of a block before its recording: buffer folder and files, rings, tables,
// the start trigger, the online calculators and the binding of the displays.
#include "OnlineBlockFixtures.h"

#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"
#include "ZvoUiRecorder.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

#include <fstream>
#include <typeinfo>

using zvoacqtest::OnlineBlockTest;
using zvoacqtest::RecordingSettings;

namespace {

// Reads the whole file to get its length on disk, which is cheap for the small files of these
// tests.
size_t FileSize(const wxString& path)
{
    return zvotest::FileBytes(path).size();
}

} // namespace

// Calls SetupChannels directly instead of through Prepare, because it needs its own progress sink
// and a run state that already has a bit set.
TEST_F(OnlineBlockTest, SetupCreatesFilesRingsAndTables)
{
    zvotest::UiRecorder ui;
    COnlineBlock block;
    block.m_block_number = 0;
    CAcquisitionSettings settings = RecordingSettings({0, 1});
    settings.m_stop_time = 7.5f;
    // A bit that the start settings do not use; it shows that the set-up keeps what the caller had
    // in the run state.
    run_state = 0x100;
    ASSERT_EQ(
        block.SetupChannels(settings, Folder(), 0, displays, run_state, 100, &ui, COnlineBlock::MODE_CHART),
        0);
    EXPECT_EQ(run_state, 0x100) << "start mode 0 adds no bits";

    // Files: one buffer file per raw channel, the marks header and a settings file that
    // reads back.
    EXPECT_TRUE(wxFileName::FileExists(FileIn("CH000.dat")));
    EXPECT_TRUE(wxFileName::FileExists(FileIn("CH001.dat")));
    // 128 is the mapped index of the computed channel. It has a ring but no buffer file, as only
    // raw channels are written to disk.
    EXPECT_FALSE(wxFileName::FileExists(FileIn("CH128.dat")));
    EXPECT_EQ(zvotest::FileBytes(FileIn(MARK_FILE)), zvoacqtest::MarksHeader());
    {
        // Reads the file right after the set-up, so the settings must be completely written before
        // any sample is recorded.
        wxFileInputStream in(FileIn(BLK_SETTING_FILE));
        CAcquisitionSettings back;
        double display_time;
        long c1, c2;
        ASSERT_EQ(back.ReadFile(in, display_time, c1, c2), 0);
        EXPECT_EQ(back.m_speed, 1000);
        EXPECT_EQ(back.m_stop_time, 7.5f);
        EXPECT_EQ(back.m_ain_used, settings.m_ain_used);
        EXPECT_EQ(back.m_comp_settings.size(), 1u);
    }

    // Tables by mapped index: raw channels first, then the computed one.
    EXPECT_EQ(block.m_num_real_ch, 2);
    EXPECT_EQ(block.m_num_analog_ch, 2);
    EXPECT_EQ(block.m_num_comp_ch, 1);
    // The length at which the position wraps, not the allocated size, which is 10 larger.
    EXPECT_EQ(block.m_online_buffer_size, 100);
    EXPECT_EQ(std::vector<int>(block.m_channel_index, block.m_channel_index + 3), (std::vector<int>{0, 1, 128}));
    ASSERT_EQ(block.m_display_data.size(), 256u);
    // Goes through all 256 mapped indexes, since an unused one must hold null: that is how a
    // display of an unrecorded channel is told apart. The entries point into the block's own
    // channels, so these must stay in place while the tables are in use.
    for (int index = 0; index < 256; ++index) {
        const CDataChannel* channel = index == 0     ? &block.m_analog_channels[0]
                                      : index == 1   ? &block.m_analog_channels[1]
                                      : index == 128 ? &block.m_comp_channels[0]
                                                     : nullptr;
        EXPECT_EQ(block.m_online_buffers[index], channel ? &channel->GetOnlineBuffer() : nullptr) << index;
        EXPECT_EQ(block.m_display_data[index] != nullptr, channel != nullptr) << index;
    }
    EXPECT_TRUE(block.m_comp_channels[0].HasOnlineFunction());
    // The computed channel's settings must point to the list inside the block and not to one of
    // the caller's, which could end before the recording does.
    EXPECT_EQ(block.m_acq_settings.m_comp_settings[0].m_online_calc_list, &block.m_online_calc_data);
    // -1 marks a chart mode, which has no sweep; the scope modes start at 0.
    EXPECT_EQ(block.m_sweep_points, -1);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 0);
    EXPECT_TRUE(block.m_acq_settings.m_start_time.IsValid());

    // The order is part of the check. The texts count the raw channels from 1, although their
    // indexes start at 0.
    const std::vector<wxString> expected = {
        "Creating Buffer Files",
        "Setting Up Channels",
        "Setting Up Channels: Allocating Memory",
        "Setting Up Channels: Allocating Memory for Real Channel 1",
        "Setting Up Channels: Allocating Memory for Real Channel 1: Done Buffer",
        "Setting Up Channels: Allocating Memory for Real Channel 1: Done copying old data",
        "Setting Up Channels: Allocating Memory for Real Channel 1: Done getting vector",
        "Setting Up Channels: Allocating Memory for Real Channel 2",
        "Setting Up Channels: Allocating Memory for Real Channel 2: Done Buffer",
        "Setting Up Channels: Allocating Memory for Real Channel 2: Done copying old data",
        "Setting Up Channels: Allocating Memory for Real Channel 2: Done getting vector",
        "Setting Up Channels: Allocating Memory for Computed Channels: 1",
        "Setting Up Channels: Allocating Memory for Computed Channels: 1: done",
        "Setting Up Channels: Allocating Memory: Done",
        "Setting Up Channels: Done",
    };
    EXPECT_EQ(ui.texts, expected);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, RingsHoldNPlusTenOrThreeNPlusTenWhenAveraged)
{
    // With n = 50 the plain modes allocate 50 + 10 and the averaged mode 3 x 50 + 10. Averaging
    // needs the extra room because the incoming sweep lies from position n on while the averages
    // lie from position 0 on.
    const struct
    {
        int mode;
        size_t size;
        int64_t sweep_points;
    } cases[] = {
        {COnlineBlock::MODE_CHART, 60, -1},          {COnlineBlock::MODE_REPETITIVE_SCOPE, 60, 0},
        {COnlineBlock::MODE_MULTIPLE_SCOPE, 60, 0},  {COnlineBlock::MODE_AVERAGED_SCOPE, 160, 0},
        {COnlineBlock::MODE_MULTIPLE_CHART, 60, -1},
    };
    for (const auto& c : cases) {
        COnlineBlock block;
        ASSERT_EQ(Prepare(block, RecordingSettings({0}), 50, c.mode), 0);
        EXPECT_EQ(block.m_analog_channels[0].GetOnlineBuffer().size(), c.size) << c.mode;
        EXPECT_EQ(block.m_comp_channels[0].GetOnlineBuffer().size(), c.size) << c.mode;
        EXPECT_EQ(block.m_sweep_points, c.sweep_points) << c.mode;
        EXPECT_EQ(block.m_acquisition_mode, c.mode);
        block.DeleteOnlineCircularBuffer();
    }
}

// An empty channel list is valid input: the set-up succeeds and still writes the marks header and
// the settings, so the folder can be read like that of other blocks.
TEST_F(OnlineBlockTest, BlockWithoutChannelsStillGetsItsFiles)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, zvotest::Settings(0, 0, 0, {}), 10), 0);
    EXPECT_EQ(block.m_num_real_ch, 0);
    EXPECT_EQ(block.m_num_comp_ch, 0);
    EXPECT_EQ(zvotest::FileBytes(FileIn(MARK_FILE)), zvoacqtest::MarksHeader());
    EXPECT_TRUE(wxFileName::FileExists(FileIn(BLK_SETTING_FILE)));
    EXPECT_GT(FileSize(FileIn(BLK_SETTING_FILE)), 0u);
}

TEST_F(OnlineBlockTest, MissingParentFolderGives45AndSetsNothingElse)
{
    zvotest::UiRecorder ui;
    COnlineBlock block;
    // Speed and mark are set beforehand so that a set-up which went on after the folder error
    // would be seen to overwrite them.
    block.m_acq_settings.m_speed = 123;
    block.m_marks.emplace_back("kept", 0, 5, -1, true, MARK_ORDINARY);
    // The set-up creates only the last folder of the path, so a missing parent makes it fail.
    const wxString folder = dir.File("missing") + wxFILE_SEP_PATH + "blk0";
    run_state = 0;
    EXPECT_EQ(block.SetupChannels(RecordingSettings({0}), folder, 0, displays, run_state, 10, &ui,
                                  COnlineBlock::MODE_REPETITIVE_SCOPE),
              45);
    EXPECT_FALSE(wxFileName::DirExists(folder));
    // Progress sink, mode and sweep points are assigned before the folder is created and therefore
    // change even on failure. Settings, marks, channels, folder name and run state come later and
    // must stay as they were.
    EXPECT_EQ(block.m_progress, &ui);
    EXPECT_EQ(block.m_acquisition_mode, COnlineBlock::MODE_REPETITIVE_SCOPE);
    EXPECT_EQ(block.m_sweep_points, 0);
    EXPECT_EQ(block.m_acq_settings.m_speed, 123);
    EXPECT_EQ(block.m_marks.size(), 1u);
    EXPECT_TRUE(block.m_all_channels.empty());
    EXPECT_TRUE(block.m_block_folder.empty());
    EXPECT_EQ(run_state, 0);
    EXPECT_EQ(ui.texts, std::vector<wxString>{"Creating Buffer Files"});
}

TEST_F(OnlineBlockTest, UnopenableSettingsFileGives28WithItsMessageAndEveryChannelSetUp)
{
    zvoacqtest::MessageRecorder messages;
    // A folder with the file's name makes opening the file for writing fail. The full-path flag
    // creates the block folder as well, which the set-up accepts as already existing.
    ASSERT_TRUE(wxFileName::Mkdir(FileIn(BLK_SETTING_FILE), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Switches the trace log on for this one set-up. The name is global, so it is cleared again
    // right after the call, or later tests would write to the same file.
    log_filename = dir.File("trace.log");
    COnlineBlock block;
    CAcquisitionSettings settings = RecordingSettings({0, 1});
    settings.m_start_mode = 1;
    EXPECT_EQ(Prepare(block, settings, 20), 28);
    log_filename.clear();
    const wxString error = "COnlineBlock::SetupChannels: Error creating temporary Block Settings file at: " + Folder();
    // The log holds the entry line and then the same text as the message box, each ending in a
    // line break.
    EXPECT_EQ(zvotest::FileBytes(dir.File("trace.log")),
              "COnlineBlock::SetupChannels entered\n" + error.ToStdString() + "\n");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, error);
    EXPECT_EQ(messages.messages[0].caption, "Message");
    EXPECT_EQ(messages.messages[0].style, wxOK | wxCENTRE);
    // Every channel, ring, buffer file and the trigger are in place.
    EXPECT_EQ(block.m_analog_channels[1].GetOnlineBuffer().size(), 30u);
    EXPECT_EQ(block.m_comp_channels[0].GetOnlineBuffer().size(), 30u);
    EXPECT_TRUE(wxFileName::FileExists(FileIn("CH001.dat")));
    // Start mode 1 has added its 0x6 although the call answers 28, so a caller that gives up must
    // not expect an untouched run state.
    EXPECT_EQ(run_state, 0x6);
    EXPECT_TRUE(block.m_trigger_event.m_enabled);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, UncreatableBufferFileGives28AfterSettingUpEveryChannel)
{
    zvoacqtest::MessageRecorder messages;
    // The same trick for a buffer file: a folder occupies the name of the first raw channel.
    ASSERT_TRUE(wxFileName::Mkdir(FileIn("CH000.dat"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    COnlineBlock block;
    EXPECT_EQ(Prepare(block, RecordingSettings({0, 1}), 20, COnlineBlock::MODE_CHART, 0x1), 28);
    // Unlike the settings file, a failed buffer file shows no message of its own and is known only
    // from the answer 28.
    EXPECT_TRUE(messages.messages.empty()) << "the caller reports the code";
    EXPECT_EQ(block.m_analog_channels[0].GetOnlineBuffer().size(), 30u);
    EXPECT_EQ(block.m_online_buffers[1], &block.m_analog_channels[1].GetOnlineBuffer());
    EXPECT_TRUE(wxFileName::FileExists(FileIn("CH001.dat")));
    // The failure does not end the set-up early: the second channel and the settings file, which
    // follow it, are still done.
    EXPECT_GT(FileSize(FileIn(BLK_SETTING_FILE)), 0u);

    // The channel without its file still records into memory.
    const float frames[] = {1, 10, 2, 20};
    int64_t count = 0;
    block.SaveOnlineData(frames, 2, count, run_state, -1);
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), (std::vector<float>{3, 5}));
    EXPECT_EQ(SavedValues(1), (std::vector<double>{10, 20}));
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, ReusedFolderIsTruncated)
{
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // 5000 bytes are more than the set-up writes to a file, so old content that survives shows up
    // by its length or by an x.
    for (const char* name : {"marks.txt", "blk_setting.txt", "CH000.dat"})
        std::ofstream(FileIn(name).ToStdString()) << std::string(5000, 'x');
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}, false), 10), 0);
    EXPECT_EQ(zvotest::FileBytes(FileIn(MARK_FILE)), zvoacqtest::MarksHeader());
    EXPECT_LT(FileSize(FileIn(BLK_SETTING_FILE)), 5000u);
    EXPECT_EQ(zvotest::FileBytes(FileIn(BLK_SETTING_FILE)).find('x'), std::string::npos);
    // The file is measured after the rings are deleted. No frame was recorded, so 128 bytes is
    // what a buffer file without samples holds.
    block.DeleteOnlineCircularBuffer();
    EXPECT_EQ(FileSize(FileIn("CH000.dat")), 128u);
}

TEST_F(OnlineBlockTest, DisplaysPreloadTheRingsAndAreBound)
{
    // Two displays of input 0 (both preload, one after the other), one of the computed
    // channel and one of an input the block does not record.
    displays.emplace_back(TestDisplayWindow(), 0, 0, nullptr, nullptr);
    displays.emplace_back(TestDisplayWindow(), 0, 0, nullptr, nullptr);
    displays.emplace_back(TestDisplayWindow(), 0, 3, nullptr, nullptr);
    displays.emplace_back(TestDisplayWindow(), 5, 0, nullptr, nullptr);
    zvodisplaytest::Fill(displays[0], {1, 2, 3});
    zvodisplaytest::Fill(displays[1], {7, 8});
    zvodisplaytest::Fill(displays[2], {4});
    zvodisplaytest::Fill(displays[3], {9, 9});
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 6), 0);
    const std::deque<float>& ring = block.m_analog_channels[0].GetOnlineBuffer();
    // Preloaded values end at position n - 1, just before the place where recording starts. 1, 2,
    // 3 first gives 0, 0, 0, 1, 2, 3; then 7, 8 overwrites the last two. With two displays of one
    // channel, the later one wins where they overlap.
    EXPECT_EQ(std::vector<float>(ring.begin(), ring.begin() + 6), (std::vector<float>{0, 0, 0, 1, 7, 8}));
    const std::deque<float>& comp_ring = block.m_comp_channels[0].GetOnlineBuffer();
    EXPECT_EQ(std::vector<float>(comp_ring.begin(), comp_ring.begin() + 6), (std::vector<float>{0, 0, 0, 0, 0, 4}));

    // Binding hands each display a pointer to the ring of its channel, without a copy. Input 5 has
    // no ring, so its display stays at null despite its own data.
    EXPECT_EQ(block.GetOnlineDataToDisplay(4, displays), 0);
    EXPECT_EQ(displays[0].m_online_data, &ring);
    EXPECT_EQ(displays[1].m_online_data, &ring);
    EXPECT_EQ(displays[2].m_online_data, &comp_ring);
    EXPECT_EQ(displays[3].m_online_data, nullptr);
    EXPECT_EQ(displays[3].m_online_average_data, nullptr);
    EXPECT_EQ(displays[0].m_online_average_data, block.m_display_data[0]);
    EXPECT_EQ(TestDisplayWindow().m_online_num_data_points, 4);
    EXPECT_EQ(TestDisplayWindow().m_online_buffer_size, 6);

    // The displays outlive the block, so Stop has to take back the pointers into its rings before
    // these disappear.
    EXPECT_EQ(block.Stop(displays), 0);
    for (const CDisplayChannel& display : displays)
        EXPECT_EQ(display.m_online_data, nullptr);
    EXPECT_EQ(TestDisplayWindow().m_online_buffer_size, 0);
}

TEST_F(OnlineBlockTest, RestartArmsTheStartFromTheSettings)
{
    // Pre-trigger samples are the milliseconds times the rate with the fraction dropped: 2.5 gives
    // 2 and 3.9 gives 3. The buffer holds that many frames of 3 channels, 6 or 9 values, and 10
    // more are allocated. The bits of a trigger and a delay combine: 0x6 and 0x200 make 0x206.
    const struct
    {
        const char* name;
        int start_mode;
        float pretrigger_ms;
        int delay;
        int bits;
        int pretrigger_points;
        int buffer_length;
        size_t allocated;
    } cases[] = {
        {"immediate", 0, 2.5f, 0, 0x0, 0, 0, 0},
        {"trigger: no pre-trigger samples", 1, 2.5f, 0, 0x6, 0, 0, 0},
        {"external trigger, 2.5 ms at 1000 per second", 2, 2.5f, 0, 0x6, 2, 6, 16},
        {"external trigger without pre-trigger time", 2, 0, 0, 0x6, 0, 0, 0},
        {"delayed start", 0, 0, 5, 0x200, 0, 0, 0},
        {"delayed and triggered", 2, 3.9f, 1, 0x206, 3, 9, 19},
    };
    for (const auto& c : cases) {
        // Three inputs make the buffer length differ from the number of samples, so a mix-up of
        // the two is noticed.
        CAcquisitionSettings settings = RecordingSettings({0, 1, 2}, false);
        settings.m_start_mode = c.start_mode;
        settings.m_trigger_time = c.pretrigger_ms;
        settings.m_sweep_wait = c.delay;
        settings.m_trigger_channel = 2;
        settings.m_trigger_type = 3;
        settings.m_trigger_high = 4.5f;
        settings.m_trigger_low = -1.5f;
        COnlineBlock block;
        ASSERT_EQ(Prepare(block, settings, 10, COnlineBlock::MODE_CHART, 0x1), 0) << c.name;
        EXPECT_EQ(run_state, 0x1 | c.bits) << c.name;
        EXPECT_EQ(block.m_pretrigger_points, c.pretrigger_points) << c.name;
        EXPECT_EQ(block.m_pretrigger_buffer_length, c.buffer_length) << c.name;
        EXPECT_EQ(block.m_pretrigger_buffer.size(), c.allocated) << c.name;
        EXPECT_EQ(block.m_delay_points, c.delay) << c.name;
        const CEvent& trigger = block.m_trigger_event;
        // Only this flag depends on the start mode. Channel, type, thresholds and rate are taken
        // from the settings even for an immediate start.
        EXPECT_EQ(trigger.m_enabled, c.start_mode != 0) << c.name;
        EXPECT_EQ(trigger.m_channel, 2);
        EXPECT_EQ(trigger.m_type, 3);
        EXPECT_EQ(trigger.m_threshold_high, 4.5);
        EXPECT_EQ(trigger.m_threshold_low, -1.5);
        EXPECT_EQ(trigger.m_rate, 1000);
        EXPECT_EQ(trigger.m_priority, 50);
        block.DeleteOnlineCircularBuffer();
    }
}

TEST_F(OnlineBlockTest, RestartKeepsTheRingPositionAndAddsBitsOnly)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}, false), 10, COnlineBlock::MODE_CHART, 0x1), 0);
    const float frames[] = {1, 2, 3};
    int64_t count = 0;
    block.SaveOnlineData(frames, 3, count, run_state, -1);
    // Changed in the block's own settings after the set-up, because a restart reads its start
    // conditions from there.
    block.m_acq_settings.m_start_mode = 1;
    run_state = 0x8 | 0x1;
    EXPECT_EQ(block.SetupRestartChannels(run_state), 0);
    // The 0x8 of a finished recording survives the restart, so clearing it is up to the caller.
    EXPECT_EQ(run_state, 0x8 | 0x1 | 0x6);
    // The next recording goes on at ring position 3, while both sample counts start again at 0.
    EXPECT_EQ(block.m_online_index, 3u);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 0);
    EXPECT_EQ(block.GetSampleCount(), 0);
    block.DeleteOnlineCircularBuffer();
}

TEST(OnlineBlockCalculators, OneCalculatorPerEnabledRecordOfAKnownType)
{
    // Two types, 2 and 9, share one calculator class. The enabled value 2 counts as on, like 1; a
    // disabled record and the unknown types 0 and 13 get no calculator.
    const struct
    {
        int type;
        int enabled;
        const std::type_info* calculator; // null: none
    } cases[] = {
        {1, 1, &typeid(CZvoOnlinePVLoopCalc)},
        {2, 1, &typeid(CZvoOnlineBPCalc)},
        {9, 2, &typeid(CZvoOnlineBPCalc)},
        {10, 1, &typeid(CZvoOnlineMBCartCalc)},
        {11, 1, &typeid(CZvoOnlineMixingChamberCalc)},
        {12, 1, &typeid(CZvoOnlineOSBCalc)},
        {0, 1, nullptr},
        {13, 1, nullptr},
        {3, 0, nullptr},
    };
    // Created at full size, because the pointers taken below would dangle if the vector grew. It
    // also outlives the block, whose calculators point to these records.
    std::vector<CZvoOnlineCalcData> records(std::size(cases));
    std::vector<CZvoOnlineCalcData*> pointers;
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].m_type = cases[i].type;
        records[i].m_enabled = cases[i].enabled;
        pointers.push_back(&records[i]);
    }
    // A null entry in the middle must be skipped without shifting the calculators after it, yet it
    // stays in the block's list.
    pointers.insert(pointers.begin() + 3, nullptr);

    COnlineBlock block;
    block.SetupOnlineCalculations(pointers, 250.0f);
    EXPECT_EQ(block.m_online_calc_data, pointers);
    std::vector<const std::type_info*> made;
    for (const auto& calculator : block.m_online_calculators)
        made.push_back(&typeid(*calculator));
    std::vector<const std::type_info*> expected;
    // Calculators are numbered without gaps in the order of their records, so the index comes from
    // the length of the expected list and not from i.
    for (size_t i = 0; i < records.size(); ++i) {
        if (cases[i].calculator) {
            expected.push_back(cases[i].calculator);
            EXPECT_EQ(records[i].m_sampling_rate, 250.0) << i;
            EXPECT_EQ(block.m_online_calculators[expected.size() - 1]->m_data, &records[i]);
        } else {
            EXPECT_EQ(records[i].m_sampling_rate, 200.0) << "left untouched: " << i;
        }
    }
    ASSERT_EQ(made.size(), expected.size());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(*made[i], *expected[i]) << i;
    EXPECT_EQ(block.m_num_online_calculators, 6);

    // A second set-up from the block's own list replaces the calculators.
    records[0].m_enabled = 0;
    // The argument is the very list the call stores into, so it must not be emptied before it has
    // been read. One record less leaves 5 calculators, while all list entries remain.
    block.SetupOnlineCalculations(block.m_online_calc_data, 100.0f);
    EXPECT_EQ(block.m_num_online_calculators, 5);
    EXPECT_EQ(block.m_online_calc_data.size(), pointers.size());
}

TEST_F(OnlineBlockTest, CopiesStartWithAFreshOnlineState)
{
    zvotest::UiRecorder ui;
    COnlineBlock block;
    block.m_block_number = 3;
    CAcquisitionSettings settings = RecordingSettings({0});
    // Start mode 2 with 5 ms gives the original pre-trigger samples, so the 0 expected in the copy
    // proves a reset.
    settings.m_start_mode = 2;
    settings.m_trigger_time = 5;
    run_state = 0;
    ASSERT_EQ(block.SetupChannels(settings, Folder(), 0, displays, run_state, 10, &ui,
                                  COnlineBlock::MODE_REPETITIVE_SCOPE),
              0);
    block.m_events.resize(2);

    COnlineBlock copy(block);
    EXPECT_EQ(copy.m_block_number, 3);
    EXPECT_EQ(copy.m_acq_settings.m_speed, 1000);
    EXPECT_EQ(copy.m_progress, nullptr);
    EXPECT_EQ(copy.m_sweep_points, -1);
    EXPECT_EQ(copy.m_pretrigger_points, 0);
    EXPECT_TRUE(copy.m_pretrigger_buffer.empty());
    EXPECT_TRUE(copy.m_events.empty());
    EXPECT_EQ(copy.m_online_buffer_size, 0);
    // Copied ring pointers would lead into the original's channels and dangle once its rings are
    // deleted, so a copy starts without any.
    for (const std::deque<float>* ring : copy.m_online_buffers)
        EXPECT_EQ(ring, nullptr);

    // Assignment takes the stored block and forgets the progress sink only.
    COnlineBlock target;
    target.m_progress = &ui;
    // Neither 0 nor the source's value, so finding 7 afterwards shows that assignment neither
    // resets nor copies the pre-trigger state.
    target.m_pretrigger_points = 7;
    target = block;
    EXPECT_EQ(target.m_block_number, 3);
    EXPECT_EQ(target.m_progress, nullptr);
    EXPECT_EQ(target.m_pretrigger_points, 7);

    // Through either base the whole block goes.
    std::unique_ptr<CBlock> as_block = std::make_unique<COnlineBlock>(block);
    std::unique_ptr<wxEvtHandler> as_handler = std::make_unique<COnlineBlock>(block);
    as_block.reset();
    as_handler.reset();
    block.DeleteOnlineCircularBuffer();
}
