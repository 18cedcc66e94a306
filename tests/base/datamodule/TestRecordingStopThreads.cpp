// The stop of a recording: the worker joined before anything it uses is freed, and what
// the stop keeps of previews, empty recordings and sweep groups.
#include "RecordingTestBench.h"

#include "PlurimondDefines.h"

#include <wx/filename.h>
#include <wx/textfile.h>

namespace {

using namespace rectest;

class RecordingStopThreads : public RecordingTest
{
protected:
    int SleepsOf(int ms)
    {
        const std::vector<int> sleeps = hooks.GuiSleeps();
        return static_cast<int>(std::count(sleeps.begin(), sleeps.end(), ms));
    }
};

// The worker is inside a read that does not watch the run state: the stop waits about a
// second, stops the unit so that the read returns, and joins the worker; only then are the
// rings and the frame buffer let go (the read writes its whole buffer as it returns).
TEST_F(RecordingStopThreads, AReadThatDoesNotReturnIsEndedByStoppingTheUnits)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    reader.BlockNextRead();
    ASSERT_TRUE(WaitFor([&] { return reader.InBlockedRead(); }));

    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_TRUE(reader.StoppedDuringRead());
    EXPECT_EQ(reader.Count("Stop"), 1) << "the units are stopped once";
    EXPECT_GE(SleepsOf(1), 1000) << "about a second of 1 ms waits came first";
    EXPECT_FALSE(P::m_thread(*module));
    EXPECT_TRUE(P::m_frame_buffer(*module).empty());
    ASSERT_EQ(P::m_block_list(*module).size(), 1u);
    EXPECT_FALSE(LastBlock()->IsBeingRecorded());
    EXPECT_EQ(LastBlock()->m_acq_settings.m_num_points, 100);
}

// A worker that leaves at once is not waited for, and the units are stopped after it.
TEST_F(RecordingStopThreads, AWorkerThatLeavesIsJoinedWithoutTheUnitsStoppedUnderIt)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_FALSE(reader.StoppedDuringRead());
    EXPECT_EQ(reader.Count("Stop"), 1);
    EXPECT_LT(SleepsOf(1), 1000);
}

TEST_F(RecordingStopThreads, WhatTheStopKeeps)
{
    const struct
    {
        const char* what;
        int request;
        int frames;
        bool save;
        size_t blocks;
        bool message;
        bool settings_file;
    } cases[] = {
        {"preview", 64, 100, true, 0, false, false},
        {"recording without samples, saved", 65, 0, true, 0, false, false},
        {"recording without samples, not saved", 65, 0, false, 0, true, false},
        {"recording with samples", 65, 100, true, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        app.received.clear();
        wxRemoveFile(CurrentFile(ACQ_SETTING_FILE));
        MessageCatcher messages;
        ScriptedReader& reader = AddReader("a");
        Publish();
        ASSERT_EQ(StartRecording(c.request), 0);
        EXPECT_EQ(Settings().m_recording_group, 0x10001u);
        if (c.frames > 0) {
            ASSERT_TRUE(Feed(reader, {c.frames, -1, "", 0}));
        }
        EXPECT_EQ(module->Stop(c.save), 0);
        app.ProcessPendingEvents();
        EXPECT_EQ(P::m_block_list(*module).size(), c.blocks);
        EXPECT_EQ(messages.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(messages.messages[0].StartsWith("Error: No Data Recorded"));
        }
        EXPECT_EQ(wxFileName::FileExists(CurrentFile(ACQ_SETTING_FILE)), c.settings_file);
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED), c.save ? 1 : 0);
        EXPECT_EQ(Record(), 0);
        EXPECT_EQ(reader.Count("Stop"), 1);
        // A preview gives its group back: the next recording is group 1 again.
        EXPECT_EQ(Settings().m_recording_group >> 16, c.request == 64 ? 0u : 1u);
        if (c.blocks == 1) {
            EXPECT_FALSE(LastBlock()->IsBeingRecorded());
            EXPECT_EQ(Settings().m_num_points, 100);
            EXPECT_DOUBLE_EQ(P::m_total_recorded_time(*module).load(), 0.1);
            EXPECT_EQ(module->GetBlockNameVector().size(), 1u);
            wxTextFile file(CurrentFile(ACQ_SETTING_FILE));
            ASSERT_TRUE(file.Open(wxConvUTF8));
            EXPECT_TRUE(file.GetFirstLine().Contains("BEGIN"));
        }
    }
}

// A saved stop of a multiple-sweep recording makes one group of the blocks from the
// group's first block to the last.
TEST_F(RecordingStopThreads, MultipleSweepStopMakesOneSweepGroup)
{
    ScriptedReader& reader = AddReader("a");
    Publish(2);
    Settings().m_stop_time = 0.05f;
    Settings().m_num_sweeps = 4;
    for (int index = 1; index <= 4; ++index) {
        auto stored = std::make_unique<COnlineBlock>();
        stored->m_block_number = index - 1;
        P::m_block_list(*module).push_back(std::move(stored));
    }
    ASSERT_EQ(StartRecording(), 0);
    EXPECT_EQ(LastBlock()->m_block_number, 4);
    P::m_start_block_number(*module) = 2;
    // One whole sweep: the worker ends its loop and reports the part; the stop comes first.
    reader.PushFrames(50);
    ASSERT_TRUE(WorkerGone());
    ASSERT_EQ(module->Stop(true), 0);
    const std::vector<CSweepGroup>& groups = P::m_sweep_groups(*module);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].m_name, "Group1");
    EXPECT_EQ(groups[0].m_sweeps, (std::set<int32_t>{2, 3, 4}));
}

// Nothing runs: only the audit line is written.
TEST_F(RecordingStopThreads, StopWhileNothingRunsOnlyWritesTheAuditLine)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    wxFileName::Mkdir(dir.File("cur_file"));
    P::m_block_list(*module).push_back(std::make_unique<COnlineBlock>());
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_EQ(reader.Calls().size(), 0u);
    EXPECT_EQ(P::m_block_list(*module).size(), 1u);
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED), 0);
    wxTextFile audit(CurrentFile(AUDIT_FILE));
    ASSERT_TRUE(audit.Open(wxConvUTF8));
    ASSERT_EQ(audit.GetLineCount(), 1u);
    EXPECT_TRUE(audit.GetFirstLine().EndsWith(wxString(wxChar(0x1D)) + "Stop Recording"));
}

// At exit a recording still running ends as a preview: its block goes.
TEST_F(RecordingStopThreads, ExitEndsARecordingAsAPreview)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    EXPECT_EQ(module->Exiting_StopAcquisitionIfNeeded(), 0);
    EXPECT_TRUE(P::m_block_list(*module).empty());
    EXPECT_FALSE(P::m_thread(*module));
    EXPECT_EQ(Record(), 0);
}

// The module goes while it records: the worker is joined first.
TEST_F(RecordingStopThreads, DestructionJoinsARunningWorker)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    reader.PushFrames(20, 50);
    module.reset();
    SUCCEED();
}

} // namespace
