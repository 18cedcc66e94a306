// Marks while recording, the events checked after every frame, the switch from preview,
// pause, resume and stop.
#include "OnlineBlockFixtures.h"

#include "CPlurimondConstants.h"
#include "PlurimondDefines.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <unistd.h>

using zvoacqtest::OnlineBlockTest;
using zvoacqtest::RecordingSettings;

namespace {

struct Placed
{
    wxString text;
    int channel;
    int64_t index;
    bool operator==(const Placed& o) const { return text == o.text && channel == o.channel && index == o.index; }
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "(" << p.text.ToStdString() << ", " << p.channel << ", " << p.index << ")";
}

std::vector<Placed> PlacedOf(const std::vector<CMark>& marks)
{
    std::vector<Placed> placed;
    for (const CMark& m : marks)
        placed.push_back({m.m_text, m.m_channel, m.m_sample_index});
    return placed;
}

// The marks of a marks file, read back line by line after its header.
std::vector<CMark> MarksInFile(const wxString& path)
{
    const wxString text = wxString::FromUTF8(zvotest::FileBytes(path));
    std::vector<CMark> marks;
    wxStringTokenizer lines(text, "\n");
    bool header = true;
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (header) {
            header = false;
            continue;
        }
        CMark mark;
        EXPECT_TRUE(mark.ReadMark(line, 0)) << line;
        marks.push_back(mark);
    }
    return marks;
}

// An event on the newest value of input 0 (stored as 2v + 1) that fires while it lies in
// [low, high].
CEvent Window(double low, double high, int action)
{
    CEvent event(1000, 0, CEvent::TYPE_IN_WINDOW, high, low, true, 50);
    event.m_action = action;
    return event;
}

// The ids of the detected-event posts that reach the block's handler.
struct DetectedIds
{
    explicit DetectedIds(COnlineBlock& block)
    {
        block.Bind(wxEVT_ZVO_DATA_EVENT_DETECTED, [this](wxThreadEvent& event) { ids.push_back(event.GetId()); });
    }
    std::vector<int> ids;
};

} // namespace

TEST_F(OnlineBlockTest, MarkTextsNameTheirChannels)
{
    const struct
    {
        const char* text;
        int channel;
        std::vector<Placed> expected;
    } cases[] = {
        {"Stim^A1^C1", -1, {{"Stim", 0, 500}, {"Stim", 128, 501}}},
        {"Stim^S2", -1, {{"Stim", 66, 500}}},
        {"Stim^D1", -1, {{"Stim", 96, 500}}},
        {"Note^X5", 7, {{"Note", 7, 500}}},
        {"Plain", 3, {{"Plain", 3, 500}}},
        {"", 2, {{"", 2, 500}}},
        {"Mix^A2^X9^C3^", -1, {{"Mix", 1, 500}, {"Mix", 1, 501}, {"Mix", 130, 502}}},
        {"^A4", -1, {{"", 3, 500}}},
        {"Gap^^A2", 5, {{"Gap", 5, 500}, {"Gap", 1, 501}}},
        {"Tail^A1^^", -1, {{"Tail", 0, 500}}},
        // A piece whose number is missing, is not a plain decimal or names a channel outside
        // the mapped indices keeps the channel before it.
        {"Bad^A", 4, {{"Bad", 4, 500}}},
        {"Bad^A1x", 4, {{"Bad", 4, 500}}},
        {"Bad^A-1", 4, {{"Bad", 4, 500}}},
        {"Bad^A0", 4, {{"Bad", 4, 500}}},
        {"Bad^C129", 4, {{"Bad", 4, 500}}},
        {"Bad^A99999999999", 4, {{"Bad", 4, 500}}},
        {"Bad^a1", 4, {{"Bad", 4, 500}}},
        {"Edge^C128^A2^Cx", -1, {{"Edge", 255, 500}, {"Edge", 1, 501}, {"Edge", 1, 502}}},
    };
    for (const auto& c : cases) {
        COnlineBlock block;
        block.m_block_number = 0;
        module_marks.clear();
        ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8), 0);
        EXPECT_EQ(block.AddOnlineMark(wxString::FromUTF8(c.text), c.channel, 500, false, MARK_REMOTE), 0);
        EXPECT_EQ(PlacedOf(block.m_marks), c.expected) << c.text;
        EXPECT_EQ(PlacedOf(module_marks), c.expected) << c.text;
        EXPECT_EQ(PlacedOf(MarksInFile(FileIn(MARK_FILE))), c.expected) << c.text;
        for (const CMark& mark : block.m_marks)
            EXPECT_EQ(mark.m_type, MARK_REMOTE);
        block.DeleteOnlineCircularBuffer();
    }
}

TEST_F(OnlineBlockTest, MarkWithoutIndexLandsAtTheCurrentSample)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8, COnlineBlock::MODE_CHART, 0x1), 0);
    const float frames[] = {1, 2, 3};
    int64_t count = 0;
    block.SaveOnlineData(frames, 3, count, run_state, -1);
    block.AddOnlineMark("Now^A1^A2", -1, -1, false, MARK_IMAGE);
    EXPECT_EQ(PlacedOf(block.m_marks), (std::vector<Placed>{{"Now", 0, 3}, {"Now", 1, 4}}));
    // The file keeps the header and appends: an earlier mark stays.
    block.AddOnlineMark("Later", -1, 7, false, MARK_IMAGE);
    EXPECT_EQ(MarksInFile(FileIn(MARK_FILE)).size(), 3u);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, MarksGoToTheListsWhenTheFileCannotBeOpened)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8), 0);
    ASSERT_TRUE(wxRemoveFile(FileIn(MARK_FILE)));
    ASSERT_TRUE(wxFileName::Mkdir(FileIn(MARK_FILE), wxS_DIR_DEFAULT, 0));
    EXPECT_EQ(block.AddOnlineMark("Kept", 2, 9, false, MARK_ORDINARY), 0);
    EXPECT_EQ(PlacedOf(block.m_marks), (std::vector<Placed>{{"Kept", 2, 9}}));
    EXPECT_EQ(PlacedOf(module_marks), (std::vector<Placed>{{"Kept", 2, 9}}));
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, EventsPostMarkAndSwitchEachOther)
{
    user_parameters.m_wait_until_next_event = -1;
    COnlineBlock block;
    DetectedIds detected(block);
    block.m_events = {Window(100, 1e9, 3), Window(100, 1e9, CEvent::ACTION_NONE), Window(100, 1e9, 10000)};
    block.m_events[2].m_value = 42;
    block.m_events[0].m_add_mark = true;
    block.m_events[0].m_mark_text = "Hit^A1";
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8, COnlineBlock::MODE_CHART, 0x1), 0);
    EXPECT_EQ(block.m_num_events, 3);
    const float frames[] = {1, 100, 2};
    int64_t count = 0;
    block.SaveOnlineData(frames, 3, count, run_state, -1);
    ProcessQueued();
    EXPECT_EQ(detected.ids, std::vector<int>{0}) << "no action: posted only while a macro waits for it";
    EXPECT_EQ(PlacedOf(block.m_marks), (std::vector<Placed>{{"Hit", 0, 2}}));
    EXPECT_EQ(block.m_marks[0].m_type, MARK_EVENT);
    EXPECT_EQ(user_parameters.m_parameter[0].load(), 42);

    user_parameters.m_wait_until_next_event = 1;
    block.SaveOnlineData(frames + 1, 1, count, run_state, -1);
    ProcessQueued();
    EXPECT_EQ(detected.ids, (std::vector<int>{0, 0, 1}));
    user_parameters.m_wait_until_next_event = 2;
    block.SaveOnlineData(frames + 1, 1, count, run_state, -1);
    ProcessQueued();
    EXPECT_EQ(detected.ids, (std::vector<int>{0, 0, 1, 0, 2})) << "a parameter action waited for";
    user_parameters.m_wait_until_next_event = -1;
    user_parameters.m_parameter[0] = 0;
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, EnabledEarlierInTheListMeansTestedInTheSameFrame)
{
    user_parameters.m_wait_until_next_event = -1;
    COnlineBlock block;
    DetectedIds detected(block);
    // Every event watches channel -1 (the value 0) inside [-1, 1]: it fires whenever enabled.
    const auto always = [](int action, bool enabled) {
        CEvent event(1000, -1, CEvent::TYPE_IN_WINDOW, 1, -1, enabled, 50);
        event.m_action = action;
        return event;
    };
    block.m_events = {always(-1, true), always(1, false), always(2, false), always(-1, true), always(4, true)};
    block.m_events[0].m_enable_events.set(1);
    block.m_events[3].m_enable_events.set(2);
    block.m_events[3].m_enable_events.set(4);
    block.m_events[3].m_disable_events.set(4);
    ASSERT_EQ(Prepare(block, RecordingSettings({0}, false), 8), 0);
    const float frame[] = {0};
    int64_t count = 0;
    block.SaveOnlineData(frame, 1, count, run_state, -1);
    ProcessQueued();
    EXPECT_EQ(detected.ids, std::vector<int>{1}) << "enabled by an earlier event: tested at once";
    block.SaveOnlineData(frame, 1, count, run_state, -1);
    ProcessQueued();
    EXPECT_EQ(detected.ids, (std::vector<int>{1, 1, 2})) << "enabled by a later event: from the next frame";
    EXPECT_FALSE(block.m_events[4].m_enabled) << "named by both masks";
    EXPECT_EQ(block.CheckIFEventOccured(), 0);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, PauseForFiftySamplesEqualsAnUninterruptedRun)
{
    std::vector<float> frames(100);
    for (size_t t = 0; t < frames.size(); ++t)
        frames[t] = static_cast<float>(t) * 0.5f;
    int64_t count = 0;

    COnlineBlock whole;
    ASSERT_EQ(Prepare(whole, RecordingSettings({0}), 16, COnlineBlock::MODE_CHART, 0x1), 0);
    whole.SaveOnlineData(frames.data(), 100, count, run_state, -1);
    const std::vector<float> stored = zvotest::StoreOf(whole.m_analog_channels[0]);
    const std::vector<float> computed = zvotest::StoreOf(whole.m_comp_channels[0]);
    const std::vector<double> saved = SavedValues(0);
    whole.DeleteOnlineCircularBuffer();

    COnlineBlock paused;
    ASSERT_EQ(Prepare(paused, RecordingSettings({0}), 16, COnlineBlock::MODE_CHART, 0x1), 0);
    paused.SaveOnlineData(frames.data(), 25, count, run_state, -1);
    paused.PauseData();
    paused.SaveOnlineData(frames.data() + 25, 50, count, run_state, -1);
    EXPECT_TRUE(paused.IsPausedForReading());
    EXPECT_EQ(paused.m_analog_channels[0].GetNumPointsInChannel(), 25u) << "the display holds";
    paused.ResumeData();
    paused.SaveOnlineData(frames.data() + 75, 25, count, run_state, -1);
    EXPECT_EQ(zvotest::StoreOf(paused.m_analog_channels[0]), stored);
    EXPECT_EQ(zvotest::StoreOf(paused.m_comp_channels[0]), computed);
    EXPECT_EQ(SavedValues(0), saved);
    EXPECT_EQ(count, 100);
    paused.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, StopEndsTheOnlineState)
{
    const struct
    {
        const char* name;
        int mode;
        int frames;      // fed in one pass; scope sweeps are 4 samples
        bool pause;      // pause before the last 5 frames
        int64_t count;   // sample counter after Stop
        uint64_t stored; // samples of input 0 after Stop
    } cases[] = {
        {"chart: the counter stays", COnlineBlock::MODE_CHART, 12, false, 12, 12},
        {"chart, stopped while paused: nothing is lost", COnlineBlock::MODE_CHART, 12, true, 12, 12},
        {"scope: the counter becomes the last sweep", COnlineBlock::MODE_REPETITIVE_SCOPE, 6, false, 4, 4},
        {"scope without a sweep", COnlineBlock::MODE_REPETITIVE_SCOPE, 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        displays.clear();
        displays.emplace_back(TestDisplayWindow(), 0, 0, nullptr, nullptr);
        COnlineBlock block;
        CAcquisitionSettings settings = RecordingSettings({0});
        settings.m_stop_time = 0.004f;
        if (c.mode == COnlineBlock::MODE_CHART)
            settings.m_stop_time = 0;
        ASSERT_EQ(Prepare(block, settings, 8, c.mode, 0x1), 0);
        block.GetOnlineDataToDisplay(4, displays);
        std::vector<float> frames(static_cast<size_t>(c.frames), 1.0f);
        int64_t count = 0;
        if (c.mode == COnlineBlock::MODE_CHART) {
            block.SaveOnlineData(frames.data(), c.frames - 5, count, run_state, -1);
            if (c.pause)
                block.PauseData();
            block.SaveOnlineData(frames.data(), 5, count, run_state, -1);
        } else {
            block.SaveOnlineScopeData(frames.data(), c.frames, count, run_state, -1);
            // After a sweep the data module restarts; the next frames are not yet a sweep.
            run_state &= ~(COnlineBlock::RUN_STOP_REACHED | COnlineBlock::RUN_END_WORKER);
            block.SetupRestartChannels(run_state);
            block.SaveOnlineScopeData(frames.data(), 2, count, run_state, -1);
        }
        TestDisplayWindow().m_start_index = 3;
        EXPECT_EQ(block.Stop(displays), 0);
        EXPECT_EQ(block.m_acq_settings.m_num_points, c.count);
        EXPECT_EQ(block.m_analog_channels[0].GetNumPointsInChannel(), c.stored);
        EXPECT_FALSE(block.IsBeingRecorded());
        EXPECT_TRUE(block.m_analog_channels[0].GetOnlineBuffer().empty());
        EXPECT_EQ(block.m_num_real_ch, 0);
        EXPECT_EQ(displays[0].m_online_data, nullptr);
        EXPECT_EQ(displays[0].m_online_average_data, nullptr);
        EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
        EXPECT_EQ(TestDisplayWindow().m_online_num_data_points, 0);
        // A second stop finds no rings and only detaches the displays again.
        EXPECT_EQ(block.Stop(displays), 0);
    }
}

TEST_F(OnlineBlockTest, PreviewSwitchesToRecordingFromAnEmptyStore)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8), 0);
    const float frames[] = {1, 2, 3};
    int64_t count = 0;
    block.SaveOnlineData(frames, 2, count, run_state, -1);
    ASSERT_TRUE(wxRemoveFile(FileIn(BLK_SETTING_FILE)));
    const wxDateTime before = block.m_acq_settings.m_start_time;
    wxMilliSleep(2);
    block.SwitchFromPreviewToRecording();
    run_state |= COnlineBlock::RUN_SAVING;
    EXPECT_TRUE(zvotest::StoreOf(block.m_analog_channels[0]).empty());
    EXPECT_TRUE(zvotest::StoreOf(block.m_comp_channels[0]).empty());
    EXPECT_EQ(block.m_acq_settings.m_num_points, 0);
    EXPECT_TRUE(block.m_acq_settings.m_start_time.IsLaterThan(before));
    EXPECT_TRUE(wxFileName::FileExists(FileIn(BLK_SETTING_FILE)));
    block.SaveOnlineData(frames + 2, 1, count, run_state, -1);
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), std::vector<float>{7});
    EXPECT_EQ(SavedValues(0), std::vector<double>{3});
    EXPECT_EQ(count, 1);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, FailedBufferFileWriteIsOffered)
{
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), wxS_DIR_DEFAULT, 0));
    if (symlink("/dev/full", FileIn("CH001.dat").fn_str()) != 0)
        GTEST_SKIP() << "no symbolic link to /dev/full";
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0, 1}), 8, COnlineBlock::MODE_CHART, 0x1), 0);
    EXPECT_FALSE(block.BufferFileWriteFailed());
    const float frames[] = {1, 2};
    int64_t count = 0;
    block.SaveOnlineData(frames, 1, count, run_state, -1);
    EXPECT_TRUE(block.BufferFileWriteFailed());
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[1]), std::vector<float>{2}) << "memory keeps the sample";
    block.DeleteOnlineCircularBuffer();
    EXPECT_TRUE(block.BufferFileWriteFailed());
}
