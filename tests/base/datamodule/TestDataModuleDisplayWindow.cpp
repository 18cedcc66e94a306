// The display window over stored blocks: clipping, point limits, the display speed, the
// block separators, the labels' time origin and the window commands.
#include "TimelineFixture.h"

#include "ZvoDataModuleEvents.h"
#include "ZvoTestSupport.h"

#include <wx/app.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using timeline::P;
using timeline::TimelineTest;

class DisplayWindow : public TimelineTest
{
};

// A second module on the same timeline, inside a test.
class SecondModule : public TimelineTest
{
    void TestBody() override {}
};

TEST_F(DisplayWindow, WindowsAreClippedLimitedAndShownAtTheFastestSpeed)
{
    Build(timeline::ThreeBlocks());
    struct Case
    {
        const char* what;
        double start, time;
        long longest;
        double want_start, want_time;
        float want_speed;
        std::vector<long> separators;
    };
    const Case cases[] = {
        {"inside the first block", 2, 5, 300000, 2, 5, 100, {}},
        {"across the first two blocks", 8, 4, 300000, 8, 4, 1000, {2000}},
        {"past the end moves back", 33, 5, 300000, 30, 5, 200, {}},
        {"a negative start becomes 0", -3, 2, 300000, 0, 2, 100, {}},
        {"below ten points", 1, 0.05, 300000, 1, 0.1, 100, {}},
        {"capped by the longest display", 8, 4, 3000, 8, 3, 1000, {2000}},
        {"longer than the file", 4, 100, 300000, 0, 35, 1000, {10000, 15000}},
        {"from the gap's far side on", 14, 3, 300000, 14, 3, 1000, {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P::m_display_settings(*module).m_max_display_length = c.longest;
        // The 10-point floor of a request counts at the speed of the window before.
        P::m_current_max_speed(*module) = 100.0f;
        double start = c.start;
        double time = c.time;
        float speed = 0;
        ASSERT_EQ(module->SetDisplayTime(start, time, speed), 0);
        EXPECT_DOUBLE_EQ(start, c.want_start);
        EXPECT_NEAR(time, c.want_time, 1e-9);
        EXPECT_EQ(speed, c.want_speed);
        EXPECT_EQ(DisplayStart(), c.want_start);
        EXPECT_NEAR(DisplayPoints(), c.want_time * c.want_speed, 1e-6);
        EXPECT_EQ(module->GetDisplayWindow().m_current_display_speed, c.want_speed);
        EXPECT_EQ(module->GetDisplayWindow().m_block_separator_vector, c.separators);
        const long points = std::lround(c.want_time * c.want_speed);
        for (const CDisplayChannel& channel : Displays())
            EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), points);
        EXPECT_EQ(module->GetDisplayWindow().m_num_data_points, points);
    }
}

TEST_F(DisplayWindow, EachBlockIsResampledToTheDisplaySpeed)
{
    Build(timeline::ThreeBlocks());
    ShowWindow(9, 2);
    // Display point k lies at 9 + k / 1000 s; the values are the block's own milliseconds.
    // The slower block is drawn within one of its samples (10 ms) of the true value.
    const CDisplayChannel& channel = Displays().front();
    ASSERT_EQ(channel.GetNumPointsInDisplayBuffer(), 2000);
    for (int k : {0, 10, 500, 990}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(channel.GetRawData(k), 9000.0 + k, 10.0);
    }
    for (int k : {1000, 1500, 1999}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(channel.GetRawData(k), k - 1000.0, 1e-3);
    }
    // The second channel keeps its own values.
    EXPECT_NEAR(Displays()[1].GetRawData(1500), 10500.0, 1e-3);
}

TEST_F(DisplayWindow, AWindowEndingAtTheLastSampleStartsOnItsOwnSample)
{
    // 10.11 s at 100/s and a 10 s window at the end, as a stopped recording shows it:
    // 10.11 - 10 is a rounding error short of 0.11 s, and the window still begins with
    // sample 11 and ends with the last sample, 1010.
    Build({{100, 1011, 0}});
    const double total = 1011 / 100.0;
    ShowWindow(total - 10.0, 10.0);
    const CDisplayChannel& channel = Displays().front();
    ASSERT_EQ(module->GetDisplayWindow().m_num_data_points, 1000);
    EXPECT_NEAR(channel.GetRawData(0), 110.0, 1e-3);
    EXPECT_NEAR(channel.GetRawData(999), 10100.0, 1e-3);
    // A start between two samples still begins with the sample before it.
    ShowWindow(0.114, 5.0);
    EXPECT_NEAR(Displays().front().GetRawData(0), 110.0, 1e-3);
}

// Showing the window shown last again, over the same values, keeps each channel's values
// and their stamp; another start, length or block, or new values of one channel in the
// window, give that window's values under new stamps (the other channel's kept where its
// values are the same).
TEST_F(DisplayWindow, TheSameWindowOverTheSameValuesKeepsTheChannelsStamps)
{
    struct Case
    {
        const char* what;
        double start;
        double time;
        bool new_values;
        bool kept;
    };
    const Case cases[] = {
        {"the same window", 2, 5, false, true},
        {"a later start", 2.5, 5, false, false},
        {"a shorter window", 2, 4, false, false},
        {"a longer window", 2, 6, false, false},
        {"a window in another block", 10.5, 2, false, false},
        {"new values in the window", 2, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Build(timeline::ThreeBlocks());
        ShowWindow(2, 5);
        std::vector<uint64_t> stamps;
        for (const CDisplayChannel& channel : Displays())
            stamps.push_back(channel.GetDisplayStamp());
        if (c.new_values) {
            // Channel 0 of the first block holds other values at the same samples.
            CDataChannel& store = Block(0).m_analog_channels[0];
            store.ClearChannelData();
            for (int64_t i = 0; i < 1000; ++i)
                store.AppendToOfflineDisplayData(-1.0 - static_cast<double>(i));
        }
        ShowWindow(c.start, c.time);
        // What a module that showed nothing before makes of the window.
        SecondModule fresh;
        fresh.SetUp();
        fresh.Build(timeline::ThreeBlocks());
        if (c.new_values) {
            CDataChannel& store = fresh.Block(0).m_analog_channels[0];
            store.ClearChannelData();
            for (int64_t i = 0; i < 1000; ++i)
                store.AppendToOfflineDisplayData(-1.0 - static_cast<double>(i));
        }
        fresh.ShowWindow(c.start, c.time);
        for (size_t k = 0; k < Displays().size(); ++k) {
            SCOPED_TRACE("channel " + std::to_string(k));
            const std::deque<float>& shown = Displays()[k].GetDisplayData();
            const std::deque<float>& wanted = fresh.Displays()[k].GetDisplayData();
            ASSERT_EQ(shown.size(), wanted.size());
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), wanted.begin()));
            const bool kept = c.kept || (c.new_values && k != 0);
            EXPECT_EQ(Displays()[k].GetDisplayStamp() == stamps[k], kept);
        }
        fresh.TearDown();
        TearDown();
    }
}

// What a display window pass leaves: every channel's buffer, the shared display state
// (point count, start index, sweeps, speed, separators), the window and the marks' texts
// and places.
struct WindowShown
{
    std::vector<std::vector<float>> buffers;
    int points = 0;
    long start_index = 0;
    int sweeps = 0;
    float speed = 0;
    std::vector<long> separators;
    double start = 0;
    double time = 0;
    double display_points = 0;
    std::vector<std::pair<wxString, int64_t>> marks;
    bool operator==(const WindowShown& o) const
    {
        return buffers == o.buffers && points == o.points && start_index == o.start_index && sweeps == o.sweeps &&
               speed == o.speed && separators == o.separators && start == o.start && time == o.time &&
               display_points == o.display_points && marks == o.marks;
    }
};

// A window shown again after a change shows what it shows when nothing of the last pass
// is kept (the buffers refilled by another window in between): the window over blocks 0
// and 1 with a mark in each, two analog channels and a computed copy of the first.
TEST_F(DisplayWindow, ARepeatedWindowShowsEveryChangeAsAFreshPassDoes)
{
    struct Window
    {
        double start = 8;
        double time = 4;
    };
    struct Case
    {
        const char* change;
        std::function<void(DisplayWindow&, Window&)> apply;
        bool shows = true;
    };
    const auto refill = [](DisplayWindow& t, size_t b, size_t c, double value) {
        CDataChannel& store = t.Block(b).m_analog_channels[c];
        const int64_t n = t.Block(b).m_acq_settings.m_num_points;
        store.ClearChannelData();
        for (int64_t i = 0; i < n; ++i)
            store.AppendToOfflineDisplayData(value);
    };
    const Case cases[] = {
        {"nothing", [](DisplayWindow&, Window&) {}, false},
        {"another start", [](DisplayWindow&, Window& w) { w.start = 8.5; }},
        {"another length", [](DisplayWindow&, Window& w) { w.time = 3; }},
        {"another block shown",
         [](DisplayWindow&, Window& w) {
             w.start = 12;
             w.time = 20;
         }},
        {"samples appended past the block's count",
         [](DisplayWindow& t, Window&) {
             for (int i = 0; i < 100; ++i)
                 t.Block(1).m_analog_channels[1].AppendToOfflineDisplayData(-7.0);
         },
         false},
        {"a channel's samples replaced", [refill](DisplayWindow& t, Window&) { refill(t, 1, 1, -5.0); }},
        {"a channel recalibrated",
         [](DisplayWindow& t, Window&) {
             CChannelUnitsSettings units = t.Block(0).m_acq_settings.m_ain_calibration.at(1);
             units.m_slope *= 2;
             units.m_offset += 3;
             ASSERT_EQ(t.Block(0).SetCalibrationFunction(units, 0, 1, true), 0);
         }},
        {"the computed channel recomputed from another input",
         [](DisplayWindow& t, Window&) {
             t.module->GetAcquisitionSettings().m_comp_settings[0].m_source_channels[0] = 1;
         }},
        {"a mark added", [](DisplayWindow& t, Window&) { t.Block(1).AddMark(wxString("late"), 1200L, -1); }},
        {"a block being recorded",
         [](DisplayWindow& t, Window&) {
             for (CDataChannel* channel : t.Block(1).m_all_channels)
                 channel->CreateOnlineCircularBuffer(100, 1);
         }},
    };
    const auto run = [this](const Window& w) {
        WindowShown shown;
        shown.start = w.start;
        shown.time = w.time;
        EXPECT_EQ(Show(shown.start, shown.time), 0);
        for (const CDisplayChannel& channel : Displays())
            shown.buffers.emplace_back(channel.GetDisplayData().begin(), channel.GetDisplayData().end());
        shown.points = module->GetDisplayWindow().m_num_data_points;
        shown.start_index = module->GetDisplayWindow().m_start_index;
        shown.sweeps = module->GetDisplayWindow().m_num_sweeps;
        shown.speed = module->GetDisplayWindow().m_current_display_speed;
        shown.separators = module->GetDisplayWindow().m_block_separator_vector;
        shown.display_points = DisplayPoints();
        for (const CMark& mark : module->GetMarkContainer())
            shown.marks.emplace_back(mark.m_text, mark.m_display_index);
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        SetUp();
        Build(timeline::ThreeBlocks());
        CAcquisitionSettings& s = module->GetAcquisitionSettings();
        s.m_comp_settings.assign(1, CCompChannelSettings());
        s.m_comp_settings[0].m_function_type = 0;
        s.m_comp_settings[0].m_source_channels[0] = 0;
        s.m_comp_calibration.assign(1, CChannelUnitsSettings());
        s.m_comp_calibration[0].SetTitle("Copy");
        module->OnAcquisitionSettingsChanged(false);
        ASSERT_EQ(Displays().size(), 3u);
        Block(0).AddMark(wxT("in block 0"), 950L, -1);
        Block(1).AddMark(wxT("in block 1"), 500L, 0);
        Window window;
        const WindowShown before = run(window);
        ASSERT_EQ(before.marks.size(), 2u);
        ASSERT_EQ(before.buffers[2], before.buffers[0]) << "the computed channel copies input 1";
        c.apply(*this, window);
        const WindowShown kept = run(window);
        ShowWindow(20, 5);
        const WindowShown fresh = run(window);
        EXPECT_TRUE(kept == fresh);
        EXPECT_EQ(kept == before, !c.shows);
        if (Block(1).IsBeingRecorded()) {
            for (CDataChannel* channel : Block(1).m_all_channels)
                channel->DeleteOnlineCircularBuffer();
        }
        TearDown();
    }
}

TEST_F(DisplayWindow, TheWindowsMarksComeWithTheirDisplayIndices)
{
    Build(timeline::ThreeBlocks());
    Block(0).AddMark(wxT("before"), 100L, -1);
    Block(0).AddMark(wxT("in block 0"), 950L, -1);
    Block(1).AddMark(wxT("in block 1"), 500L, 0);
    Block(2).AddMark(wxT("after"), 10L, -1);
    ShowWindow(9, 2);
    const std::vector<CMark>& marks = module->GetMarkContainer();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].m_text, wxT("in block 0"));
    EXPECT_EQ(marks[0].m_display_index, 500);
    EXPECT_EQ(marks[1].m_text, wxT("in block 1"));
    EXPECT_EQ(marks[1].m_display_index, 1500);
    // The next window replaces them.
    ShowWindow(20, 5);
    EXPECT_TRUE(module->GetMarkContainer().empty());
}

TEST_F(DisplayWindow, TheLabelOriginFollowsTheTimeMode)
{
    Build(timeline::ThreeBlocks());
    const wxDateTime day = timeline::FileStart().GetDateOnly();
    struct Case
    {
        int mode;
        double start;
        wxDateTime origin;
    };
    const Case cases[] = {
        // From the file start, the gap before the third block included.
        {0, 12.5, day + wxTimeSpan::Milliseconds(12500)},
        {0, 17.25, day + wxTimeSpan::Milliseconds(62250)},
        // From the block start.
        {1, 12.5, day + wxTimeSpan::Milliseconds(2500)},
        {1, 17.25, day + wxTimeSpan::Milliseconds(2250)},
        // Time of day.
        {2, 17.25, timeline::FileStart() + wxTimeSpan::Milliseconds(62250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.start);
        module->SetTimeMode(c.mode);
        ShowWindow(c.start, 1);
        EXPECT_EQ(module->GetDisplayWindow().m_data_start_time, c.origin);
    }
}

TEST_F(DisplayWindow, AnEmptyFileShowsTenZeroPoints)
{
    Build({});
    P::m_current_max_speed(*module) = 5.0f;
    double start = 3;
    double time = 1;
    ASSERT_EQ(Show(start, time), 0);
    EXPECT_DOUBLE_EQ(time, 2.0);
    for (const CDisplayChannel& channel : Displays()) {
        ASSERT_EQ(channel.GetNumPointsInDisplayBuffer(), 10);
        EXPECT_EQ(channel.GetRawData(9), 0.0f);
    }
}

// The separators of a file shown before are not drawn into the next, empty one.
TEST_F(DisplayWindow, ANewFileShowsNoSeparatorsOfTheFileBefore)
{
    zvotest::TempDir dir;
    zvotest::UseUserFolder(*module, dir.File("user"));
    Build(timeline::ThreeBlocks());
    ShowWindow(4, 100);
    ASSERT_EQ(module->GetDisplayWindow().m_block_separator_vector, (std::vector<long>{10000, 15000}));
    ASSERT_EQ(module->OnNewFile(), 0);
    double start = 0;
    double time = 1;
    ASSERT_EQ(Show(start, time), 0);
    EXPECT_TRUE(module->GetDisplayWindow().m_block_separator_vector.empty());
}

TEST_F(DisplayWindow, BadInputGivesThePartsCodesAndChangesNothing)
{
    // No display channels: the extraction says so and the window stays.
    Build(timeline::ThreeBlocks(), 0);
    Displays().clear();
    double start = 4;
    double time = 2;
    EXPECT_EQ(module->GetDataToDisplay(start, time), 14);
    float speed = 7;
    EXPECT_EQ(module->SetDisplayTime(start, time, speed), -5);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(time, 2);
    EXPECT_EQ(speed, 7);
}

TEST_F(DisplayWindow, NoBlockHoldingTheStartGives38)
{
    Build(timeline::ThreeBlocks());
    // A block that lost its samples leaves the timeline without a block at time 0.
    P::m_total_recorded_time(*module) = 35.0;
    for (auto& block : P::m_block_list(*module))
        block->m_acq_settings.m_speed = 0;
    double start = 0;
    double time = 1;
    EXPECT_EQ(module->GetDataToDisplay(start, time), 38);
}

TEST_F(DisplayWindow, ANewDisplayTimeMarksTheFileChangedAndTellsTheWindows)
{
    Build(timeline::ThreeBlocks());
    zvotest::RestoreAppInstance restore;
    wxAppConsole app;
    wxAppConsole::SetInstance(&app);
    int posted = 0;
    module->Bind(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED, [&posted](wxThreadEvent&) { ++posted; });
    P::m_changed_flags(*module) = 0;
    ShowWindow(0, 5);
    app.ProcessPendingEvents();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(P::m_changed_flags(*module) & 1, 1);
    P::m_changed_flags(*module) = 0;
    ShowWindow(3, 5);
    app.ProcessPendingEvents();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(P::m_changed_flags(*module), 0);
    EXPECT_EQ(module->GetDisplayTime(), 5);
}

TEST_F(DisplayWindow, ThePendingDragMovesTheStart)
{
    Build(timeline::ThreeBlocks());
    ShowWindow(2, 4);
    // The chart was dragged 50 display points to the right: the window starts earlier.
    module->GetDisplayWindow().m_time_offset_points = 50;
    double start = 2;
    double time = 4;
    ASSERT_EQ(Show(start, time), 0);
    EXPECT_DOUBLE_EQ(start, 1.5);
    EXPECT_EQ(module->GetDisplayWindow().m_time_offset_points, 0);
}

// ---- Commands through CheckIfDisplayOptionsValid.

TEST_F(DisplayWindow, CommandsCorrectTheWindowBeforeItIsApplied)
{
    Build(timeline::ThreeBlocks());
    P::m_display_time_list(*module) = {1.0, 4.0};
    enum Command
    {
        DOUBLE,
        ALL,
        MENU0,
        MENU1,
        MENU2
    };
    struct Case
    {
        const char* what;
        Command command;
        double start, time;
        long longest;
        double want_start, want_time;
    };
    const Case cases[] = {
        {"double inside a block", DOUBLE, 2, 2, 300000, 1, 4},
        {"double at the end", DOUBLE, 30, 4, 300000, 27, 8},
        {"double across blocks within the limit", DOUBLE, 8, 4, 300000, 6, 8},
        {"double across blocks beyond it", DOUBLE, 8, 4, 6000, 7, 6},
        {"all", ALL, 5, 2, 300000, 0, 35},
        {"all beyond the limit", ALL, 5, 2, 20000, 7.5, 20},
        {"menu entry 0", MENU0, 2, 2, 300000, 2.5, 1},
        {"menu entry 1", MENU1, 2, 2, 300000, 1, 4},
        {"menu entry beyond the list", MENU2, 2, 2, 300000, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double start = c.start;
        double time = c.time;
        switch (c.command) {
        case DOUBLE:
            module->OnDisplayDouble(start, time, c.longest, 300000);
            break;
        case ALL:
            module->OnDisplayAllData(start, time, c.longest, 300000);
            break;
        default:
            module->OnSetDisplayFromMenu(c.command - MENU0, start, time, c.longest, 300000);
            break;
        }
        EXPECT_DOUBLE_EQ(start, c.want_start);
        EXPECT_DOUBLE_EQ(time, c.want_time);
    }
}

TEST_F(DisplayWindow, ZoomMakesTheCursorSpanTheWindow)
{
    Build(timeline::ThreeBlocks());
    ShowWindow(0, 10);
    Cursors(400, 100);
    double start = 0;
    double time = 10;
    module->OnDisplayZoom(start, time);
    EXPECT_DOUBLE_EQ(start, 1);
    EXPECT_NEAR(time, 3, 1e-6);
    EXPECT_EQ(module->GetDisplayWindow().m_cursor1_point_index, 100);
    EXPECT_EQ(module->GetDisplayWindow().m_cursor2_point_index, 200);
    EXPECT_EQ(DisplayStart(), 1);
    EXPECT_EQ(Displays().front().GetNumPointsInDisplayBuffer(), 300);

    // One cursor, or both on one point: the window stays and is shown again.
    for (long second : {-1L, 100L}) {
        SCOPED_TRACE(second);
        Cursors(100, second);
        start = 1;
        time = 3;
        module->OnDisplayZoom(start, time);
        EXPECT_DOUBLE_EQ(start, 1);
        EXPECT_NEAR(time, 3, 1e-6);
    }
}

TEST_F(DisplayWindow, TheCurrentBlocksSamplesNeedBothCursorsInOneBlock)
{
    Build(timeline::ThreeBlocks());
    ShowWindow(8, 4);
    float speed = 0;
    Cursors(2500, 3500);
    const std::deque<float>* samples = module->GetConstDataVectorForCurrentBlk(0, speed);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples, Block(1).m_display_data[0]);
    EXPECT_EQ(speed, 1000.0f);
    Cursors(500, 3500);
    EXPECT_EQ(module->GetConstDataVectorForCurrentBlk(0, speed), nullptr);
    Cursors(2500, -1);
    EXPECT_EQ(module->GetConstDataVectorForCurrentBlk(0, speed), nullptr);
}

TEST_F(DisplayWindow, SmallMembers)
{
    Build(timeline::ThreeBlocks());
    module->SetCurrentBackGroundColor(false);
    EXPECT_FALSE(module->GetDisplaySettings().IsNormalBackgroundCurrent());
    module->SetCurrentBackGroundColor(true);
    EXPECT_TRUE(module->GetDisplaySettings().IsNormalBackgroundCurrent());

    P::m_current_montage(*module) = 1;
    module->UpdateCurrentEEGMontageYaxisScale(0.25);
    EXPECT_EQ(module->GetEEGMontageData()[1].m_y_range, 0.25);
    P::m_current_montage(*module) = 1000;
    module->UpdateCurrentEEGMontageYaxisScale(0.75);
    EXPECT_EQ(module->GetEEGMontageData()[1].m_y_range, 0.25);

    module->SetStatusInfo(wxT("Acquiring Data"), 42, false);
    float progress = 0;
    EXPECT_EQ(module->GetStatus(progress), wxString());
    EXPECT_EQ(progress, 42.0f);

    CProgressSink* sink = &CProgressSink::Silent();
    module->SetProgressSink(sink);
    EXPECT_EQ(module->GetProgressSink(), sink);
    module->SetProgressSink(nullptr);
    EXPECT_EQ(module->GetProgressSink(), nullptr);
}

} // namespace
