// Recordings made of parts: the sweep event of each part, its handler, the wait between
// sweeps with its dialog, the continuation of multiple chart recordings and the cancels.
#include "RecordingTestBench.h"

namespace {

using namespace rectest;

class RecordingPartThreads : public RecordingTest
{
protected:
    // The application's sweep handler: the part handler, then the continuation of a multiple
    // chart recording when the handler asks for it.
    void HandleSweeps()
    {
        app.on_sweep = [this] {
            unsigned left = 0;
            module->OnPartMultipleSweepAcquired(left);
            parts_left.push_back(left);
            if (left != 0)
                module->ContinueChartMultipleSweep(static_cast<int>(left));
        };
    }
    // A scope recording of sweeps of 50 samples at 1000 samples per second.
    void ScopeParts(int mode, int sweeps, float interval = 0)
    {
        reader = &AddReader("a");
        Publish(mode);
        Settings().m_stop_time = 0.05f;
        Settings().m_num_sweeps = sweeps;
        Settings().m_sweep_delay = interval;
        HandleSweeps();
    }
    bool Ended()
    {
        return WaitFor([&] { return !(Record() & CDataModule::RECORD_LIVE) && !P::m_thread(*module); });
    }
    std::vector<wxString> StatusTexts(const wxString& start) const
    {
        std::vector<wxString> texts;
        for (const wxString& text : ui.texts) {
            if (text.StartsWith(start))
                texts.push_back(text);
        }
        return texts;
    }

    ScriptedReader* reader = nullptr;
    std::vector<unsigned> parts_left;
};

// Without an interval no dialog is shown. Mode 2: a new block per sweep and one group of
// them when the last sweep was saved; mode 3: every sweep averaged into one block.
TEST_F(RecordingPartThreads, MultipleAndAveragedScopeRecordingsEndAfterTheirSweeps)
{
    const struct
    {
        int mode;
        int sweeps;
        size_t blocks;
        size_t groups;
    } cases[] = {{2, 3, 3, 1}, {3, 2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        app.received.clear();
        parts_left.clear();
        ScopeParts(c.mode, c.sweeps);
        ASSERT_EQ(StartRecording(), 0);
        reader->PushFrames(50, c.sweeps);
        ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED) == 1; }));
        ASSERT_TRUE(Ended());
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), c.sweeps) << "one event per sweep";
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED), c.sweeps);
        EXPECT_EQ(P::m_sweeps_left(*module).load(), 0);
        EXPECT_EQ(P::m_block_list(*module).size(), c.blocks);
        EXPECT_EQ(P::m_sweep_groups(*module).size(), c.groups);
        if (c.groups == 1) {
            EXPECT_EQ(P::m_sweep_groups(*module)[0].m_sweeps, (std::set<int32_t>{0, 1, 2}));
        }
        for (const auto& block : P::m_block_list(*module)) {
            EXPECT_FALSE(block->IsBeingRecorded());
            EXPECT_EQ(block->m_acq_settings.m_num_points, 50);
        }
        EXPECT_EQ(hooks.dialogs, 0);
        EXPECT_TRUE(reader->ScriptEmpty());
    }
}

// Mode 1 restarts the sweep into the same block for as long as it runs.
TEST_F(RecordingPartThreads, RepetitiveScopeGoesOnUntilStopped)
{
    ScopeParts(1, 0);
    ASSERT_EQ(StartRecording(), 0);
    reader->PushFrames(50, 3);
    ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED) == 3; }));
    ASSERT_TRUE(WaitFor([&] { return P::m_thread(*module) && !P::m_thread(*module)->HasFinished(); }));
    EXPECT_TRUE(Record() & CDataModule::RECORD_LIVE);
    EXPECT_EQ(P::m_block_list(*module).size(), 1u);
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_EQ(P::m_block_list(*module).size(), 1u);
    EXPECT_FALSE(LastBlock()->IsBeingRecorded());
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED), 4);
}

// Mode 4, 4 parts, the file saved every 2 groups: the handler asks for the save after the
// second part and after every one after it; each part is a block of its own.
TEST_F(RecordingPartThreads, MultipleChartPartsAndTheFileSavedEveryTwoGroups)
{
    reader = &AddReader("a");
    Publish(4);
    Settings().m_stop_time = 0.05f;
    Settings().m_num_sweeps = 4;
    Settings().m_save_file_every = 2;
    HandleSweeps();
    ASSERT_EQ(StartRecording(), 0);
    for (size_t part = 0; part < 4; ++part) {
        ASSERT_TRUE(WaitFor([&] { return P::m_thread(*module) != nullptr; })) << part;
        reader->PushFrames(50);
        ASSERT_TRUE(WaitFor([&] { return parts_left.size() == part + 1; })) << part;
    }
    ASSERT_TRUE(Ended());
    EXPECT_EQ(parts_left, (std::vector<unsigned>{0, 2, 1, 0}));
    EXPECT_EQ(P::m_block_list(*module).size(), 4u);
    uint32_t group = 0;
    for (const auto& block : P::m_block_list(*module)) {
        EXPECT_EQ(block->m_acq_settings.m_num_points, 50);
        EXPECT_EQ(block->m_acq_settings.m_recording_group >> 16, ++group);
    }
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED), 4);
}

// One event per part: a chart part that is complete only drains the unit until its stop.
TEST_F(RecordingPartThreads, ACompletePartPostsOneEventAndKeepsItsSamples)
{
    reader = &AddReader("a");
    Publish(0);
    Settings().m_stop_time = 0.05f;
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(*reader, {80, -1, "", 0}));
    ASSERT_TRUE(Feed(*reader, {100, -1, "", 0}));
    ASSERT_TRUE(Feed(*reader, {100, -1, "", 0}));
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 1);
    EXPECT_EQ(module->GetRecordedPointCount(), 50);
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_EQ(LastBlock()->m_acq_settings.m_num_points, 50);
    // The event of a part that was stopped before it was handled starts nothing.
    unsigned left = 7;
    P::m_sweeps_left(*module) = 3;
    module->OnPartMultipleSweepAcquired(left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(P::m_sweeps_left(*module).load(), 3);
    EXPECT_FALSE(P::m_thread(*module));
}

// The part's event is still queued when the user stops: the stop handles it while it waits
// for the worker, and the handler starts nothing.
TEST_F(RecordingPartThreads, ASweepEventHandledDuringAStopStartsNothing)
{
    reader = &AddReader("a");
    Publish(4);
    Settings().m_stop_time = 0.05f;
    Settings().m_num_sweeps = 3;
    HandleSweeps();
    ASSERT_EQ(StartRecording(), 0);
    reader->PushFrames(50);
    ASSERT_TRUE(WaitUnhandled([&] { return module->Queued(wxEVT_ZVO_ON_SWEEP_ACQUIRED) == 1; }));
    ASSERT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 0);
    EXPECT_EQ(module->Stop(true), 0);
    app.ProcessPendingEvents();
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 1);
    EXPECT_EQ(parts_left, (std::vector<unsigned>{0}));
    EXPECT_FALSE(P::m_thread(*module));
    EXPECT_EQ(Record(), 0);
    EXPECT_EQ(P::m_block_list(*module).size(), 1u);
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED), 1);
    EXPECT_EQ(P::m_sweeps_left(*module).load(), 3);
}

// The wait between sweeps shows its dialog until the interval is over; the status text
// counts the interval's seconds waited.
TEST_F(RecordingPartThreads, WaitBetweenSweepsRunsOut)
{
    ScopeParts(2, 2, 2.0f);
    P::m_progress(*module) = &ui;
    ASSERT_EQ(StartRecording(), 0);
    reader->PushFrames(50, 2);
    ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED) == 1; }));
    EXPECT_EQ(hooks.dialogs, 1);
    EXPECT_EQ(hooks.dialog_ranges, (std::vector<int>{2000}));
    // The stop before the wait takes a varying number of 1 ms waits: the first update comes
    // at that time, every further one 49 x 20 ms later, the last before the period is over.
    const std::vector<int>& updates = hooks.updates;
    ASSERT_GE(updates.size(), 2u);
    for (size_t k = 1; k < updates.size(); ++k)
        EXPECT_EQ(updates[k] - updates[k - 1], 980);
    EXPECT_LT(updates.back(), 2000);
    EXPECT_GE(updates.back() + 980, 2000);
    std::vector<wxString> expected;
    for (int elapsed : updates)
        expected.push_back(wxString::Format("Delay Between Sweeps: %d of 2 sec", elapsed / 1000));
    EXPECT_EQ(StatusTexts("Delay Between Sweeps:"), expected);
    EXPECT_EQ(expected.front(), "Delay Between Sweeps: 0 of 2 sec");
    EXPECT_EQ(P::m_block_list(*module).size(), 2u);
}

// A cancelled wait: in mode 2 the finished sweeps stay and make one group; in mode 3 the
// averaged block goes with them.
TEST_F(RecordingPartThreads, CancelledWaitEndsTheRecording)
{
    const struct
    {
        int mode;
        size_t blocks;
        size_t groups;
    } cases[] = {{2, 1, 1}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        app.received.clear();
        hooks.updates.clear();
        hooks.dialogs = 0;
        hooks.cancel_at_update = 1;
        ScopeParts(c.mode, 3, 5.0f);
        ASSERT_EQ(StartRecording(), 0);
        reader->PushFrames(50, 3);
        ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED) == 1; }));
        ASSERT_TRUE(Ended());
        EXPECT_EQ(hooks.dialogs, 1);
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_SWEEP_ACQUIRED), 1);
        EXPECT_EQ(P::m_sweeps_left(*module).load(), 0);
        EXPECT_EQ(P::m_block_list(*module).size(), c.blocks);
        EXPECT_EQ(P::m_sweep_groups(*module).size(), c.groups);
        EXPECT_EQ(module->GetBlockNameVector().size(), c.blocks);
        for (const CDisplayChannel& display : P::m_display_channels(*module))
            EXPECT_EQ(display.m_online_data, nullptr);
    }
    hooks.cancel_at_update = 0;
}

// Part 10 700 samples at 1000 samples per second, interval 5.5 s: the next part starts at
// once and saves after what is left of the period, in whole seconds.
TEST_F(RecordingPartThreads, DelayedSaveCountOfTheNextChartPart)
{
    const struct
    {
        int64_t points;
        float interval;
        int64_t elapsed_ms;
        int expected;
    } cases[] = {
        {10700, 5.5f, 12345, 3000}, {10700, 5.5f, 15400, 0}, {10700, 5.5f, 20000, 0},
        {500, 2.0f, 0, 2000},       {500, 0.0f, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed_ms);
        Settings().m_speed = 1000;
        Settings().m_num_points = c.points;
        Settings().m_sweep_delay = c.interval;
        P::m_sweep_watch(*module).Start();
        hooks.Advance(c.elapsed_ms);
        P::SetDelayedSaveCount(*module);
        EXPECT_EQ(Settings().m_sweep_wait, c.expected);
    }
}

} // namespace
