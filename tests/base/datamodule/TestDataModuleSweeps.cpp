// Sweeps of the scope modes: one sweep shown from its start, sweeps overlaid and averaged,
// and the edits of sweeps and sweep groups with the user's answers.
#include "TimelineFixture.h"

#include "ZvoPromptRecorder.h"

#include <wx/defs.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace {

using timeline::BlockSpec;
using timeline::P;
using timeline::TimelineTest;

// Five sweeps of different speeds and lengths, two seconds apart on the clock: 0.5, 1,
// 0.75, 0.25 and 0.5 s (binary fractions, so that the sums are exact); 3 s of file time;
// the longest block 1 s, the fastest 1000/s.
std::vector<BlockSpec> FiveSweeps()
{
    return {{1000, 500, 0}, {500, 500, 2}, {1000, 750, 4}, {1000, 250, 6}, {250, 125, 8}};
}
constexpr double SWEEP_STARTS[] = {0, 0.5, 1.5, 2.25, 2.5};

// Sweep b's value at its sample i: 1000 b plus the sample's time in ms, so each sweep is
// told apart and a mean over the wrong sweeps shows.
double SweepValue(int block, int channel, int64_t i, double speed)
{
    return 1000.0 * block + channel * 100000.0 + static_cast<double>(i) * 1000.0 / speed;
}

class Sweeps : public TimelineTest
{
protected:
    void BuildSweeps()
    {
        Build(FiveSweeps(), 2, SweepValue);
        module->GetAcquisitionSettings().m_acquisition_mode = 1;
        for (size_t b = 0; b < 5; ++b)
            Block(b).AddMark(wxString::Format("m%zu", b), static_cast<long>(50), -1);
    }
    double Graph(bool average, int& sweep, double& in_sweep, double& time, const std::vector<int>& selection,
                 double& sweep_start, double& display_start)
    {
        float speed = 0;
        return module->UpdateScopeDisplayGraph(average, sweep, sweep_start, in_sweep, display_start, time, speed,
                                               selection);
    }
    std::vector<float> Shown(size_t channel = 0)
    {
        const std::deque<float>& data = Displays().at(channel).GetDisplayData();
        return {data.begin(), data.end()};
    }
    std::set<int32_t> Group(size_t g) { return P::m_sweep_groups(*module).at(g).m_sweeps; }
    void AddGroup(const wxString& name, std::set<int32_t> sweeps)
    {
        CSweepGroup group;
        group.m_name = name;
        group.m_sweeps = std::move(sweeps);
        P::m_sweep_groups(*module).push_back(group);
    }
    zvotest::PromptRecorder prompts;
};

TEST_F(Sweeps, OneSweepIsShownWholeFromItsStartAtItsOwnSpeed)
{
    BuildSweeps();
    struct Case
    {
        int asked;
        int shown;
    };
    // A sweep number below 0 shows sweep 0, one beyond the last shows the last.
    const Case cases[] = {{-3, 0}, {2, 2}, {7, 4}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const BlockSpec spec = FiveSweeps()[static_cast<size_t>(c.shown)];
        int sweep = c.asked;
        double start = -1;
        double time = 99;
        ASSERT_EQ(module->GetSweepDataToDisplay(sweep, start, time), 0);
        EXPECT_EQ(sweep, c.shown);
        EXPECT_NEAR(start, SWEEP_STARTS[c.shown], 1e-12);
        EXPECT_NEAR(time, static_cast<double>(spec.points) / spec.speed, 1e-12);
        EXPECT_EQ(DisplaySpeed(), spec.speed);
        EXPECT_EQ(module->GetDisplayWindow().m_current_display_speed, spec.speed);
        EXPECT_EQ(DisplayStart(), start);
        EXPECT_NEAR(DisplayPoints(), static_cast<double>(spec.points), 1e-9);
        EXPECT_TRUE(module->GetDisplayWindow().m_block_separator_vector.empty());
        const std::vector<float> shown = Shown();
        ASSERT_EQ(shown.size(), static_cast<size_t>(spec.points));
        EXPECT_FLOAT_EQ(shown.front(), 1000.0f * c.shown);
        EXPECT_FLOAT_EQ(shown.back(), static_cast<float>(SweepValue(c.shown, 0, spec.points - 1, spec.speed)));
        // Its own mark, at its sample index.
        ASSERT_EQ(module->GetMarkContainer().size(), 1u);
        EXPECT_EQ(module->GetMarkContainer().front().m_text, wxString::Format("m%d", c.shown));
        EXPECT_EQ(module->GetMarkContainer().front().m_display_index, 50);
    }
}

TEST_F(Sweeps, AnEmptyFileKeepsTenPointsAndNoSweep)
{
    Build({});
    module->GetAcquisitionSettings().m_speed = 1000;
    int sweep = 3;
    double start = 0;
    double time = 0.001;
    EXPECT_EQ(module->GetSweepDataToDisplay(sweep, start, time), 0);
    EXPECT_EQ(sweep, -1);
    EXPECT_NEAR(time, 0.01, 1e-12);
}

TEST_F(Sweeps, WithoutDisplayChannelsOrSpeedTheSweepIsNotShown)
{
    BuildSweeps();
    Block(2).m_acq_settings.m_speed = 0;
    int sweep = 2;
    double start = 0;
    double time = 1;
    EXPECT_EQ(module->GetSweepDataToDisplay(sweep, start, time), 38);
    Displays().clear();
    sweep = 1;
    EXPECT_EQ(module->GetSweepDataToDisplay(sweep, start, time), 14);
}

TEST_F(Sweeps, TheLabelsCountFromTheFileTheSweepOrTheClock)
{
    BuildSweeps();
    const wxDateTime day = timeline::FileStart().GetDateOnly();
    const wxDateTime clock4 = timeline::FileStart() + wxTimeSpan::Seconds(8);
    struct Case
    {
        int mode;
        double in_sweep; // -1: the whole sweep
        wxDateTime origin;
    };
    const Case cases[] = {
        // From the file start: the durations of the sweeps before, no gaps.
        {0, -1, day + wxTimeSpan::Milliseconds(2500)},
        {0, 0.125, day + wxTimeSpan::Milliseconds(2625)},
        {1, -1, day},
        {1, 0.125, day + wxTimeSpan::Milliseconds(125)},
        {2, -1, clock4},
        {2, 0.125, clock4 + wxTimeSpan::Milliseconds(125)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + (c.in_sweep < 0 ? 0 : 1));
        module->SetTimeMode(c.mode);
        int sweep = 4;
        double time = 0.25;
        if (c.in_sweep < 0) {
            double start = 0;
            ASSERT_EQ(module->GetSweepDataToDisplay(sweep, start, time), 0);
        } else {
            double in_sweep = c.in_sweep;
            double sweep_start = 0;
            double display_start = 0;
            Graph(false, sweep, in_sweep, time, {}, sweep_start, display_start);
        }
        EXPECT_EQ(module->GetDisplayWindow().m_data_start_time, c.origin);
    }
}

TEST_F(Sweeps, LiveOnlyTheWindowSizeChangesAndStoredDataShowTheWholeSweep)
{
    BuildSweeps();
    module->GetAcquisitionSettings().m_speed = 2000;
    P::m_online_buffer_length(*module) = 1000;
    P::m_last_display_time(*module) = 0.2;
    P::m_changed_flags(*module) = 0;

    P::m_record(*module) = CDataModule::RECORD_LIVE;
    int sweep = 3;
    double start = 0.25;
    double time = 0.2;
    float speed = 0;
    EXPECT_EQ(module->SetDisplaySweep(sweep, start, time, speed), 0);
    EXPECT_EQ(speed, 2000.0f);
    EXPECT_EQ(time, 0.2);
    EXPECT_EQ(DisplayPoints(), 400);
    EXPECT_EQ(P::m_changed_flags(*module), 0) << "the display time did not change";
    // Beyond the online rings the window is cut to them.
    time = 2;
    module->SetDisplaySweep(sweep, start, time, speed);
    EXPECT_DOUBLE_EQ(time, 0.5);
    EXPECT_EQ(DisplayPoints(), 1000);
    EXPECT_EQ(P::m_changed_flags(*module) & 1, 1);
    // A preset about the window's centre.
    P::m_display_time_list(*module) = {0.1, 0.3};
    module->SetDisplaySweepFromMenu(1, sweep, start, time, speed);
    EXPECT_DOUBLE_EQ(start, 0.25 + 0.25 - 0.15);
    EXPECT_DOUBLE_EQ(time, 0.3);
    module->SetDisplaySweepFromMenu(2, sweep, start, time, speed);
    EXPECT_DOUBLE_EQ(time, 0.3) << "an index beyond the list changes nothing";
    EXPECT_EQ(sweep, 3);

    // Stored data show the whole sweep.
    P::m_record(*module) = 0;
    P::m_changed_flags(*module) = 0;
    module->SetDisplaySweepFromMenu(0, sweep, start, time, speed);
    EXPECT_EQ(speed, 1000.0f);
    EXPECT_EQ(start, 2.25);
    EXPECT_EQ(time, 0.25);
    EXPECT_EQ(P::m_changed_flags(*module) & 1, 1);
    P::m_changed_flags(*module) = 0;
    module->SetDisplaySweep(sweep, start, time, speed);
    EXPECT_EQ(P::m_changed_flags(*module), 0) << "the display time did not change";
    sweep = 9;
    module->SetDisplaySweep(sweep, start, time, speed);
    EXPECT_EQ(sweep, 4);
    EXPECT_EQ(speed, 250.0f);
    EXPECT_EQ(time, 0.5);
    EXPECT_EQ(P::m_last_display_time(*module), 0.5);
    EXPECT_EQ(P::m_changed_flags(*module) & 1, 1);
}

// The shown sweep 1 first, then the selected sweeps 0, 2 and 4 (3 is not selected), each
// from the same start within its sweep, at the fastest speed: lengths 1000, 500, 750 and
// 496 display points (the 125 samples of sweep 4 are drawn in pairs, the last one alone
// is left out).
TEST_F(Sweeps, SelectedSweepsAreOverlaidOrAveragedOverTheSweepsThatReachEachPoint)
{
    BuildSweeps();
    const std::vector<int> selection = {1, 1, 1, 0, 7};
    // Sweep means at display point j (ms = j): every sweep holds 1000 b + j.
    const auto expected_mean = [](int j) {
        if (j < 496)
            return (1000 + 0 + 2000 + 4000) / 4.0 + j;
        if (j < 500)
            return (1000 + 0 + 2000) / 3.0 + j;
        if (j < 750)
            return (1000 + 2000) / 2.0 + j;
        return 1000.0 + j;
    };
    for (bool average : {false, true}) {
        SCOPED_TRACE(average);
        int sweep = 1;
        double in_sweep = 0;
        double time = 1;
        double sweep_start = -1;
        double display_start = -1;
        EXPECT_EQ(Graph(average, sweep, in_sweep, time, selection, sweep_start, display_start), 1.0);
        EXPECT_EQ(sweep_start, 0.5);
        EXPECT_EQ(display_start, 0.5);
        EXPECT_EQ(DisplaySpeed(), 1000.0f);
        EXPECT_EQ(module->GetDisplayWindow().m_current_display_speed, 1000.0f);
        EXPECT_EQ(DisplayStart(), 0.5);
        EXPECT_NEAR(DisplayPoints(), 1000, 1e-9);
        EXPECT_EQ(module->GetDisplayWindow().m_num_data_points, 1000);
        // Only the shown sweep's mark.
        ASSERT_EQ(module->GetMarkContainer().size(), 1u);
        EXPECT_EQ(module->GetMarkContainer().front().m_text, "m1");
        for (size_t c = 0; c < 2; ++c) {
            SCOPED_TRACE(c);
            const CDisplayChannel& channel = Displays()[c];
            const std::vector<float> shown = Shown(c);
            const double offset = c * 100000.0;
            if (!average) {
                EXPECT_EQ(module->GetDisplayWindow().m_num_sweeps, 4);
                EXPECT_EQ(module->GetDisplayWindow().m_block_separator_vector,
                          (std::vector<long>{1000, 1500, 2250, 2746}));
                ASSERT_EQ(shown.size(), 2746u);
                // Each trace starts with its own sweep.
                EXPECT_NEAR(shown[0], offset + 1000, 1e-3);
                EXPECT_NEAR(shown[1000], offset + 0, 1e-3);
                EXPECT_NEAR(shown[1500], offset + 2000, 1e-3);
                EXPECT_NEAR(shown[2250], offset + 4000, 1e-3);
                ASSERT_EQ(channel.m_average_data.size(), 1000u);
            } else {
                EXPECT_EQ(module->GetDisplayWindow().m_num_sweeps, 1);
                EXPECT_EQ(module->GetDisplayWindow().m_block_separator_vector, std::vector<long>{1000});
                ASSERT_EQ(shown.size(), 1000u);
                EXPECT_TRUE(channel.m_average_data.empty());
            }
            const std::deque<float>& mean = average ? channel.GetDisplayData() : channel.m_average_data;
            // The slower sweeps are drawn within one of their samples (4 ms at 250/s).
            for (int j : {0, 250, 495, 496, 499, 500, 600, 749, 750, 999}) {
                SCOPED_TRACE(j);
                EXPECT_NEAR(mean[static_cast<size_t>(j)], offset + expected_mean(j), 4.0);
            }
        }
    }
}

TEST_F(Sweeps, TheWindowIsCutToTheLongestBlockAndAnEmptySelectionShowsOneTrace)
{
    BuildSweeps();
    struct Case
    {
        double in_sweep, time;
        double want_in_sweep, want_time;
    };
    const Case cases[] = {
        {0, 3, 0, 1},
        {0.75, 0.5, 0.5, 0.5},
        {0.25, 0.5, 0.25, 0.5},
        {-0.25, 0.25, 0, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_sweep * 100 + c.time);
        int sweep = 2;
        double in_sweep = c.in_sweep;
        double time = c.time;
        double sweep_start = 0;
        double display_start = 0;
        Graph(true, sweep, in_sweep, time, {0, 0, 0, 0, 0}, sweep_start, display_start);
        EXPECT_NEAR(in_sweep, c.want_in_sweep, 1e-12);
        EXPECT_NEAR(time, c.want_time, 1e-12);
        EXPECT_NEAR(display_start, 1.5 + c.want_in_sweep, 1e-12);
        EXPECT_EQ(module->GetDisplayWindow().m_num_sweeps, 1);
        const long points = std::lround(c.want_time * 1000);
        // Sweep 2 is 0.75 s long: a window beyond its end shows what it holds.
        const long held = std::min(points, std::lround((0.75 - c.want_in_sweep) * 1000));
        EXPECT_EQ(module->GetDisplayWindow().m_block_separator_vector, std::vector<long>{held});
        EXPECT_EQ(Shown().size(), static_cast<size_t>(held));
    }
}

TEST_F(Sweeps, AnEmptyFileOnlyKeepsTenPointsOfTheDisplay)
{
    Build({});
    P::m_current_max_speed(*module) = 200.0f;
    int sweep = 0;
    double in_sweep = 0;
    double time = 0.01;
    double sweep_start = 0;
    double display_start = 0;
    EXPECT_EQ(Graph(false, sweep, in_sweep, time, {}, sweep_start, display_start), 0.0);
    EXPECT_NEAR(time, 0.05, 1e-12);
    EXPECT_EQ(P::m_last_display_time(*module), time);
}

TEST_F(Sweeps, ASweepTakesTheTitleTheUserEnters)
{
    BuildSweeps();
    prompts.text_answers = {"Control"};
    EXPECT_EQ(module->EditSweepTitle(3), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, 't');
    EXPECT_EQ(prompts.asked[0].text, "Please enter the new title");
    EXPECT_EQ(prompts.asked[0].caption, "Edit Sweep Title");
    EXPECT_EQ(prompts.asked[0].initial, "4");
    EXPECT_EQ(Block(3).m_acq_settings.m_sweep_title, "Control");
    EXPECT_EQ(module->GetBlockNameVector()[3], "Control");
    EXPECT_EQ(P::m_changed_flags(*module) & 1, 1);

    // Cancelled, or no such sweep: nothing changes.
    P::m_changed_flags(*module) = 0;
    EXPECT_EQ(module->EditSweepTitle(1), 0);
    EXPECT_EQ(Block(1).m_acq_settings.m_sweep_title, "");
    for (int bad : {-1, 5})
        EXPECT_EQ(module->EditSweepTitle(bad), 0);
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(P::m_changed_flags(*module), 0);
}

TEST_F(Sweeps, AGroupGoesOnlyAfterAYes)
{
    BuildSweeps();
    AddGroup("Group1", {0, 1});
    AddGroup("Group2", {2});
    AddGroup("Group3", {3, 4});
    for (int bad : {-1, 3})
        EXPECT_EQ(module->DeleteSweepGroup(bad), -6);
    EXPECT_TRUE(prompts.asked.empty());
    prompts.box_answers = {wxNO, wxCANCEL, wxYES};
    EXPECT_EQ(module->DeleteSweepGroup(1), -6);
    EXPECT_EQ(module->DeleteSweepGroup(1), -6);
    EXPECT_EQ(P::m_sweep_groups(*module).size(), 3u);
    EXPECT_EQ(module->DeleteSweepGroup(1), 0);
    ASSERT_EQ(P::m_sweep_groups(*module).size(), 2u);
    EXPECT_EQ(P::m_sweep_groups(*module)[0].m_name, "Group1");
    EXPECT_EQ(P::m_sweep_groups(*module)[1].m_name, "Group3");
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[0].text, "Are you sure you want to delete Group2?");
    EXPECT_EQ(prompts.asked[0].caption, "Delete Sweep Group");
    EXPECT_EQ(prompts.asked[0].style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
}

TEST_F(Sweeps, ADeletedSweepLeavesTheGroupsAndTheLaterSweepsOneLower)
{
    BuildSweeps();
    AddGroup("Group1", {1, 2, 3, 5});
    AddGroup("Group2", {2});
    AddGroup("Group3", {0, 4});
    for (int bad : {-1, 5})
        EXPECT_EQ(module->DeleteSweep(bad), -6);
    prompts.box_answers = {wxNO};
    EXPECT_EQ(module->DeleteSweep(2), -6);
    EXPECT_EQ(P::m_block_list(*module).size(), 5u);
    EXPECT_EQ(Group(0), (std::set<int32_t>{1, 2, 3, 5}));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Are you sure you want to delete 3?");
    EXPECT_EQ(prompts.asked[0].caption, "Delete Sweep");

    prompts.box_answers = {wxYES};
    EXPECT_EQ(module->DeleteSweep(2), 0);
    ASSERT_EQ(P::m_block_list(*module).size(), 4u);
    EXPECT_EQ(Block(2).m_acq_settings.m_num_points, 250) << "the sweep after it moved down";
    EXPECT_EQ(Group(0), (std::set<int32_t>{1, 2, 4}));
    EXPECT_EQ(Group(1), (std::set<int32_t>{}));
    EXPECT_EQ(Group(2), (std::set<int32_t>{0, 3}));
    EXPECT_EQ(module->GetTotalRecordedTime(), 2.25);
    EXPECT_EQ(module->GetBlockNameVector().size(), 4u);
}

TEST_F(Sweeps, NoSweepIsDeletedWhileAWorkerExists)
{
    BuildSweeps();
    AddGroup("Group1", {1, 2});
    prompts.box_answers = {wxYES};
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->DeleteSweep(1), 47);
    P::m_record(*module) = 0;
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(P::m_block_list(*module).size(), 5u);
    EXPECT_EQ(Group(0), (std::set<int32_t>{1, 2}));
}

} // namespace

namespace {

// What a scope pass leaves on display: every channel's buffer and average, the sweeps and
// their separators, the point count and the marks' texts and places.
struct ScopeShown
{
    std::vector<std::vector<float>> buffers;
    std::vector<std::vector<float>> averages;
    int sweeps = 0;
    std::vector<long> separators;
    int points = 0;
    std::vector<std::pair<wxString, int64_t>> marks;
    bool operator==(const ScopeShown& o) const
    {
        return buffers == o.buffers && averages == o.averages && sweeps == o.sweeps && separators == o.separators &&
               points == o.points && marks == o.marks;
    }
};

} // namespace

// A pass repeated after a change shows what a pass after the change shows when nothing of
// the last pass is kept (its buffers refilled by a one-sweep pass in between); the leading
// sweeps the change leaves as they were keep their names in every channel, the others get
// names no sweep had.
TEST_F(Sweeps, ARepeatedPassShowsEveryChangeAsAFreshPassDoes)
{
    struct Pass
    {
        bool average = false;
        double in_sweep = 0;
        double time = 1;
        std::vector<int> selection = {1, 1, 1, 0, 1};
    };
    const auto run = [this](const Pass& p) {
        int sweep = 1;
        double in_sweep = p.in_sweep;
        double time = p.time;
        double sweep_start = 0;
        double display_start = 0;
        Graph(p.average, sweep, in_sweep, time, p.selection, sweep_start, display_start);
        ScopeShown shown;
        for (const CDisplayChannel& channel : Displays()) {
            shown.buffers.emplace_back(channel.GetDisplayData().begin(), channel.GetDisplayData().end());
            shown.averages.emplace_back(channel.m_average_data.begin(), channel.m_average_data.end());
        }
        shown.sweeps = module->GetDisplayWindow().m_num_sweeps;
        shown.separators = module->GetDisplayWindow().m_block_separator_vector;
        shown.points = module->GetDisplayWindow().m_num_data_points;
        for (const CMark& mark : module->GetMarkContainer())
            shown.marks.emplace_back(mark.m_text, mark.m_display_index);
        return shown;
    };
    struct Case
    {
        const char* change;
        std::function<void(Sweeps&, Pass&)> apply;
        // How many leading sweeps (the shown sweep 1, then 0, 2 and 4) keep their names.
        size_t named;
        // The window and the selection of the pass before the change.
        double time = 1;
        std::vector<int> selection = {1, 1, 1, 0, 1};
    };
    const Case cases[] = {
        {"nothing", [](Sweeps&, Pass&) {}, 4},
        {"another sweep selected", [](Sweeps&, Pass& p) { p.selection[3] = 1; }, 3},
        {"a sweep unselected", [](Sweeps&, Pass& p) { p.selection[2] = 0; }, 2},
        {"the last sweep unselected", [](Sweeps&, Pass& p) { p.selection[4] = 0; }, 3},
        {"the first sweep unselected", [](Sweeps&, Pass& p) { p.selection[0] = 0; }, 1},
        {"a sweep selected after the others", [](Sweeps&, Pass& p) { p.selection[4] = 1; }, 3, 1, {1, 1, 1, 0, 0}},
        {"a sweep selected after the others and unselected again",
         [&run](Sweeps&, Pass& p) {
             p.selection[4] = 1;
             run(p);
             p.selection[4] = 0;
         },
         3, 1, {1, 1, 1, 0, 0}},
        {"the average replaces the sweeps", [](Sweeps&, Pass& p) { p.average = true; }, 0},
        {"the window moved in the sweep", [](Sweeps&, Pass& p) { p.in_sweep = 0.125; p.time = 0.5; }, 0},
        {"the window scrolled", [](Sweeps&, Pass& p) { p.in_sweep = 0.25; }, 0, 0.5},
        {"the window widened", [](Sweeps&, Pass& p) { p.time = 1; }, 0, 0.5},
        {"the window narrowed and a sweep unselected",
         [](Sweeps&, Pass& p) {
             p.time = 0.5;
             p.selection[2] = 0;
         },
         0},
        {"samples appended to a selected sweep",
         [](Sweeps& t, Pass&) {
             for (int i = 0; i < 100; ++i)
                 t.Block(3).m_analog_channels[0].AppendToOfflineDisplayData(-7.0);
         },
         0},
        {"a selected sweep recalibrated",
         [](Sweeps& t, Pass&) {
             CChannelUnitsSettings units = t.Block(2).m_acq_settings.m_ain_calibration.at(0);
             units.m_slope *= 2;
             units.m_offset += 3;
             t.Block(2).SetCalibrationFunction(units, 0, 0, true);
         },
         0},
        {"a mark added to the shown sweep", [](Sweeps& t, Pass&) { t.Block(1).AddMark(wxString("late"), 120L, -1); },
         4},
    };
    const auto names = [this] {
        std::vector<std::vector<uint64_t>> all;
        for (const CDisplayChannel& channel : Displays())
            all.push_back(channel.GetSweepNames());
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        BuildSweeps();
        Pass pass;
        pass.time = c.time;
        pass.selection = c.selection;
        run(pass);
        const std::vector<std::vector<uint64_t>> before = names();
        c.apply(*this, pass);
        const ScopeShown kept = run(pass);
        const std::vector<std::vector<uint64_t>> after = names();
        ASSERT_EQ(after.size(), before.size());
        for (size_t channel = 0; channel < after.size(); ++channel) {
            ASSERT_EQ(before[channel].size(), static_cast<size_t>(std::count(c.selection.begin(), c.selection.end(), 1)));
            ASSERT_EQ(after[channel].size(), static_cast<size_t>(module->GetDisplayWindow().m_num_sweeps));
            for (size_t k = 0; k < after[channel].size(); ++k) {
                const bool old_name = std::find(before[channel].begin(), before[channel].end(),
                                                after[channel][k]) != before[channel].end();
                EXPECT_EQ(k < c.named ? after[channel][k] == before[channel][k] : !old_name, true)
                    << "channel " << channel << " sweep " << k;
            }
        }
        int one = 0;
        double start = 0;
        double time = 1;
        float speed = 0;
        module->SetDisplaySweep(one, start, time, speed);
        const ScopeShown fresh = run(pass);
        EXPECT_TRUE(kept == fresh);
        EXPECT_FALSE(kept.buffers.empty());
    }
}

namespace {

// Sample i of sweep b in channel c: values whose single-precision sums round.
double RoundingSweepValue(int block, int channel, int64_t i, double)
{
    return std::sin(0.0113 * static_cast<double>(i) + block + 3.0 * channel) * 1000.3 + 0.1 * block;
}

} // namespace

// Scrolling the window through sweeps of one speed shows in every channel, bit for bit, the
// sweeps and the average that a pass from nothing kept (its buffers refilled by a one-sweep
// pass in between) shows, whether the window moves on, back, by a point, by all but a point
// of itself, by itself or more, or to the sweeps' end.
TEST_F(Sweeps, AScrolledPassShowsWhatAFreshPassShows)
{
    Build({{1000, 1000, 0}, {1000, 1000, 2}, {1000, 1000, 4}}, 2, RoundingSweepValue);
    module->GetAcquisitionSettings().m_acquisition_mode = 2;
    const std::vector<int> selection = {1, 1, 1};
    const auto run = [&](double start) {
        int sweep = 0;
        double in_sweep = start;
        double time = 0.5;
        double sweep_start = 0;
        double display_start = 0;
        Graph(false, sweep, in_sweep, time, selection, sweep_start, display_start);
        std::vector<std::vector<float>> shown;
        for (const CDisplayChannel& channel : Displays()) {
            shown.emplace_back(channel.GetDisplayData().begin(), channel.GetDisplayData().end());
            shown.emplace_back(channel.m_average_data.begin(), channel.m_average_data.end());
        }
        return shown;
    };
    run(0);
    for (const double start : {0.25, 0.125, 0.126, 0.5, 0.1, 0.0, 0.499, 0.0, 0.5, 0.001}) {
        SCOPED_TRACE(start);
        const std::vector<std::vector<float>> scrolled = run(start);
        int one = 0;
        double from = 0;
        double time = 1;
        float speed = 0;
        module->SetDisplaySweep(one, from, time, speed);
        const std::vector<std::vector<float>> fresh = run(start);
        ASSERT_EQ(scrolled.size(), 4u);
        EXPECT_EQ(scrolled[1].size(), 500u);
        EXPECT_TRUE(scrolled == fresh);
        run(start); // the next pass scrolls from here
    }
}
