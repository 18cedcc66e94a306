// What the chart and scope passes hand to the GUI thread on their less common paths: the
// end of a delayed start, the live display window, the end of a sweep of several units and
// the progress of a sweep.
#include "RecordingTestBench.h"

namespace {

using namespace rectest;

class RecordingPassPathsThreads : public RecordingTest
{
protected:
    void Reset()
    {
        TearDown();
        SetUp();
        app.received.clear();
        log.Clear();
    }
    // Read only between passes: the worker restarts the watch within a pass.
    int64_t WatchUs() { return P::m_sweep_watch(*module).TimeInMicro(); }
    double DisplayStart() { return P::m_display_start_time(*module).load(); }
    int Progress()
    {
        CStatusInfo status;
        return module->TakeStatusInfo(status) ? status.m_progress : -1;
    }
};

// A continued part whose interval is not over shows its first 100 samples only; the pass
// that ends the delay restarts the part's watch and tells the GUI, once, that saving began,
// with one unit as with several.
TEST_F(RecordingPassPathsThreads, TheEndOfADelayedStartRestartsTheWatchAndPostsOnce)
{
    const struct
    {
        std::vector<int> delayed; // passes that end inside the delay
        int switching;            // frames of the pass that ends it
        int64_t saved;            // samples kept after that pass
        int devices;
    } cases[] = {{{60}, 60, 20, 1}, {{}, 100, 0, 1}, {{40, 40}, 150, 130, 1}, {{60}, 60, 20, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switching << " frames, " << c.devices << " units");
        Reset();
        ScriptedReader& reader = AddReader("a");
        ScriptedReader* second = c.devices == 2 ? &AddReader("b", 2, false) : nullptr;
        auto feed = [&](int frames) {
            if (second)
                second->PushFrames(frames);
            return Feed(reader, {frames, -1, "", 0});
        };
        Publish(4);
        Settings().m_stop_time = 100;
        Settings().m_num_sweeps = 3;
        Settings().m_sweep_wait = 100;
        double time = 1.0;
        ASSERT_EQ(module->Start(1, time, true), 0);
        ASSERT_TRUE(WaitForPasses(reader, 1));
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_PREVIEW_STARTED), 1);
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED), 0);
        hooks.Advance(4000);
        const int64_t before = WatchUs();
        ASSERT_GE(before, 4000000);
        for (int frames : c.delayed) {
            ASSERT_TRUE(feed(frames));
            EXPECT_TRUE(Record() & CDataModule::RECORD_DELAYED);
            EXPECT_EQ(WatchUs(), before);
            EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED), 0);
        }
        ASSERT_TRUE(feed(c.switching));
        EXPECT_EQ(Record() & (CDataModule::RECORD_DELAYED | CDataModule::RECORD_SAVING), CDataModule::RECORD_SAVING);
        EXPECT_EQ(module->GetRecordedPointCount(), c.saved);
        EXPECT_EQ(WatchUs(), 0) << "the watch restarts with saving";
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED), 1);

        // Later passes save on and leave the watch running.
        hooks.Advance(1000);
        ASSERT_TRUE(feed(10));
        EXPECT_EQ(module->GetRecordedPointCount(), c.saved + 10);
        EXPECT_EQ(WatchUs(), 1000000);
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED), 1);
        EXPECT_EQ(module->Stop(true), 0);
    }
}

// The live window of 1000 points (1 s at 1000 samples per second) ends at the newest
// sample; its start in file time counts the blocks recorded before. A paused display keeps
// its window while the samples go on.
TEST_F(RecordingPassPathsThreads, TheDisplayStartFollowsTheSamplesRecorded)
{
    const struct
    {
        int earlier; // samples of a block saved before
        int frames;
    } cases[] = {{0, 300}, {0, 1500}, {2000, 300}, {2000, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier + c.frames);
        Reset();
        ScriptedReader& reader = AddReader("a");
        Publish(0);
        Settings().m_stop_time = 100;
        if (c.earlier > 0) {
            ASSERT_EQ(StartRecording(), 0);
            ASSERT_TRUE(Feed(reader, {c.earlier, -1, "", 0}));
            ASSERT_EQ(module->Stop(true), 0);
        }
        const double offset = c.earlier / 1000.0;
        ASSERT_DOUBLE_EQ(module->GetTotalRecordedTime(), offset);
        ASSERT_EQ(StartRecording(65, 1.0), 0);
        ASSERT_TRUE(Feed(reader, {c.frames, -1, "", 0}));
        const double shown = offset + (c.frames - 1000) / 1000.0;
        EXPECT_DOUBLE_EQ(DisplayStart(), shown);

        P::m_display_paused(*module) = true;
        ASSERT_TRUE(Feed(reader, {200, -1, "", 0}));
        EXPECT_DOUBLE_EQ(DisplayStart(), shown);
        P::m_display_paused(*module) = false;
        ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
        EXPECT_DOUBLE_EQ(DisplayStart(), offset + (c.frames + 300 - 1000) / 1000.0);
        EXPECT_EQ(module->Stop(true), 0);
    }
}

// Two units, sweeps of 50 samples. Repetitive: the units pause and restart within the
// worker after a 2 ms wait, no part event, the next sweep counts from 0; with sweeps left
// the units stop and one part event is posted, later frames are only drained.
TEST_F(RecordingPassPathsThreads, TheSweepEndOfSeveralUnits)
{
    const struct
    {
        int mode;
        int sweeps;
        bool restarts;
    } cases[] = {{1, 0, true}, {2, 3, false}, {3, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Reset();
        ScriptedReader& master = AddReader("a");
        ScriptedReader& other = AddReader("b", 2, false);
        Publish(c.mode);
        Settings().m_stop_time = 0.05f;
        Settings().m_num_sweeps = c.sweeps;
        ASSERT_EQ(StartRecording(), 0);
        const int restarts = c.restarts ? 1 : 0;
        for (int sweep = 1; sweep <= 2; ++sweep) {
            SCOPED_TRACE(sweep);
            ASSERT_TRUE(Feed(master, {50, -1, "", 0}));
            for (const ScriptedReader* unit : {&master, &other}) {
                EXPECT_EQ(unit->Count("Pause"), restarts * sweep);
                EXPECT_EQ(unit->Count("Restart"), restarts * sweep);
                EXPECT_EQ(unit->Count("Stop"), 1 - restarts);
            }
            EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 1 - restarts);
            EXPECT_EQ(Record() & (CDataModule::RECORD_LIVE | CDataModule::RECORD_PART_COMPLETE),
                      CDataModule::RECORD_LIVE);
        }
        // What the worker did right after each sweep's read: the restart's wait, or the
        // part event's and then at once the read of the drained pass.
        const std::vector<std::string> expected =
            c.restarts ? std::vector<std::string>{"S2", "S2"} : std::vector<std::string>{"S100", "R0"};
        std::vector<std::string> after;
        const std::vector<std::string> entries = log.Entries();
        for (size_t k = 0; k + 1 < entries.size(); ++k) {
            if (entries[k] == "R50")
                after.push_back(entries[k + 1]);
        }
        EXPECT_EQ(after, expected);
        if (c.restarts) {
            CStatusInfo status;
            ASSERT_TRUE(module->TakeStatusInfo(status));
            EXPECT_EQ(status.m_text, "Acquiring Data");
            EXPECT_EQ(status.m_progress, 0);
            ASSERT_TRUE(Feed(master, {30, -1, "", 0}));
            EXPECT_EQ(module->GetRecordedPointCount(), 30) << "the next sweep counts from 0";
        }
        EXPECT_EQ(module->Stop(true), 0);
    }
}

// A unit that cannot restart ends the repetitive recording with one thread-stopped event.
TEST_F(RecordingPassPathsThreads, AFailedRestartEndsTheWorker)
{
    ScriptedReader& master = AddReader("a");
    AddReader("b", 2, false).SetCode("Restart", 17);
    Publish(1);
    Settings().m_stop_time = 0.05f;
    ASSERT_EQ(StartRecording(), 0);
    master.PushFrames(50);
    ASSERT_TRUE(WorkerGone());
    ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED) > 0; }));
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 1);
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 0);
    module->Stop(true);
}

// After each scope pass the progress is the part of the sweep recorded, in whole percent
// (truncated), with one unit or several.
TEST_F(RecordingPassPathsThreads, TheSweepProgressIsThePartOfTheSweepRecorded)
{
    const struct
    {
        int mode;
        int devices;
        float stop_time;
        double speed;
        std::vector<int> passes;
        std::vector<int> progress;
    } cases[] = {
        {2, 1, 0.25f, 1000, {50, 75}, {20, 50}},
        {2, 1, 0.375f, 1000, {100, 1}, {26, 26}},
        {3, 1, 0.125f, 2000, {50, 100}, {20, 60}},
        {1, 2, 0.5f, 1000, {100, 399}, {20, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop_time);
        Reset();
        ScriptedReader& reader = AddReader("a");
        if (c.devices == 2)
            AddReader("b", 2, false);
        Publish(c.mode, 1, c.speed);
        Settings().m_stop_time = c.stop_time;
        Settings().m_num_sweeps = 2;
        ASSERT_EQ(StartRecording(), 0);
        std::vector<int> progress;
        for (int frames : c.passes) {
            ASSERT_TRUE(Feed(reader, {frames, -1, "", 0}));
            progress.push_back(Progress());
        }
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 0);
        EXPECT_EQ(module->Stop(true), 0);
    }
}

} // namespace

// One unit with an external device among the current devices (a sensor that is no unit):
// both are read, each into its own share, and each block channel holds its own device's
// samples; a lone unit is read alone.
TEST_F(RecordingPassPathsThreads, AUnitWithAnExternalDeviceIsReadWithIt)
{
    const struct
    {
        const char* name;
        bool external;
        std::vector<float> first_samples; // sample 3 of each analog block channel
    } cases[] = {{"the unit alone", false, {3, 3}}, {"with an external device", true, {3, 3, 1003}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ScriptedReader& unit = AddReader("a");
        ScriptedReader sensor("x", nullptr, 1);
        sensor.SetWave([](int64_t t, int) { return static_cast<float>(1000 + t); });
        if (c.external)
            Acquisition().m_current_devices.push_back(&sensor);
        Publish(0, 3);
        Settings().m_stop_time = 100;
        ASSERT_EQ(StartRecording(), 0);
        sensor.PushFrames(10, 3);
        ASSERT_TRUE(Feed(unit, {10, -1, "", 0}));
        EXPECT_EQ(module->Stop(true), 0);
        ASSERT_TRUE(WorkerGone());
        EXPECT_EQ(sensor.Reads() > 0, c.external);
        const COnlineBlock* block = LastBlock();
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->m_analog_channels.size(), c.first_samples.size());
        for (size_t k = 0; k < c.first_samples.size(); ++k) {
            EXPECT_GE(block->m_analog_channels[k].GetNumPointsInChannel(), 10u) << k;
            EXPECT_EQ(block->m_analog_channels[k].GetData(3), c.first_samples[k]) << k;
        }
        Acquisition().m_current_devices.resize(1);
    }
}
