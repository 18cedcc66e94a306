// What the GUI thread hands to a running worker: the switch from preview to recording,
// marks, device trigger marks, output changes (merged, refused) and stimulator changes.
#include "RecordingTestBench.h"

#include "CPlurimondConstants.h"
#include "CTraceLog.h"

#include <wx/ffile.h>
#include <wx/textfile.h>

namespace {

using namespace rectest;

class RecordingRequestThreads : public RecordingTest
{
protected:
    void TearDown() override
    {
        log_filename.clear();
        RecordingTest::TearDown();
    }
    // The bench set up anew with one reader "a", published.
    ScriptedReader& AgainWithOneReader()
    {
        TearDown();
        SetUp();
        ScriptedReader& reader = AddReader("a");
        Publish();
        return reader;
    }
    std::vector<wxString> MarkTexts()
    {
        std::vector<wxString> texts;
        for (const CMark& mark : BlockMarks())
            texts.push_back(mark.m_text);
        return texts;
    }
    // The audit lines' texts.
    std::vector<wxString> AuditTexts()
    {
        std::vector<wxString> texts;
        wxTextFile file(dir.File("cur_file") + wxFILE_SEP_PATH + "audit.txt");
        if (!file.Exists() || !file.Open(wxConvUTF8))
            return texts;
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            texts.push_back(file.GetLine(i).AfterLast(wxChar(0x1D)));
        return texts;
    }
};

// In every pass the start request merges at the next pass with samples; the chart passes
// also switch the block, whose samples then start afresh.
TEST_F(RecordingRequestThreads, PreviewSwitchesToRecordingAtTheNextPassWithSamples)
{
    const struct
    {
        int mode;
        int devices;
        bool switches_block;
    } cases[] = {{0, 1, true}, {4, 2, true}, {2, 1, false}, {1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        app.received.clear();
        wxRemoveFile(dir.File("cur_file") + wxFILE_SEP_PATH + "audit.txt");
        ScriptedReader& reader = AddReader("a");
        ScriptedReader* second = c.devices == 2 ? &AddReader("b", 2, false) : nullptr;
        Publish(c.mode);
        Settings().m_stop_time = 100;
        ASSERT_EQ(StartRecording(64), 0);
        ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_PREVIEW_STARTED) == 1; }));
        if (second)
            second->PushFrames(30, 2);
        ASSERT_TRUE(Feed(reader, {30, -1, "", 0}));
        EXPECT_EQ(LastBlock()->GetSampleCount(), 30);

        // A preview request changes nothing; a recording request only asks the worker.
        double time = 1.0;
        EXPECT_EQ(module->Start(64, time, false), 0);
        EXPECT_EQ(P::m_record_request(*module).load(), 0);
        EXPECT_EQ(module->Start(65, time, false), 0);
        EXPECT_EQ(P::m_record_request(*module).load() & 1, 1);
        EXPECT_EQ(Record() & CDataModule::RECORD_SAVING, 0) << "not before the next pass with samples";
        ASSERT_TRUE(WaitForPasses(reader, 2));
        EXPECT_EQ(Record() & CDataModule::RECORD_SAVING, 0);

        ASSERT_TRUE(Feed(reader, {30, -1, "", 0}));
        EXPECT_EQ(Record() & CDataModule::RECORD_SAVING, CDataModule::RECORD_SAVING);
        EXPECT_EQ(P::m_record_request(*module).load(), 0);
        EXPECT_EQ(LastBlock()->GetSampleCount(), c.switches_block ? 0 : 60);
        const std::vector<wxString> audit = AuditTexts();
        EXPECT_EQ(std::count(audit.begin(), audit.end(), "Switch from Preview to Record"), 1);
        module->Stop(true);
    }
}

// Marks wait in order; none is dropped. While previewing they wait; the first pass with
// samples after saving began adds them all.
TEST_F(RecordingRequestThreads, MarksAreAddedInOrderAndHeldWhilePreviewing)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(64), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    module->QueueOnlineMark("first", -1, 10, MARK_ORDINARY);
    module->QueueOnlineMark("second", 0, 20, MARK_REMOTE);
    module->QueueOnlineMark("third", -1, -1, MARK_ORDINARY);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_TRUE(BlockMarks().empty());
    EXPECT_EQ(P::m_mark_queue(*module).size(), 3u);

    double time = 1.0;
    ASSERT_EQ(module->Start(65, time, false), 0);
    // The pass that switches to saving comes after its mark step; the next one adds them.
    ASSERT_TRUE(Feed(reader, {40, -1, "", 0}));
    module->QueueOnlineMark("fourth", -1, 5, MARK_ORDINARY);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    const std::vector<CMark> marks = BlockMarks();
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(MarkTexts(), (std::vector<wxString>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(marks[1].m_channel, 0);
    EXPECT_EQ(marks[1].m_type, MARK_REMOTE);
    // The switching pass dropped its frames with the preview's: the block holds 10.
    EXPECT_EQ(marks[2].m_sample_index, 10) << "a negative index is the block's sample at that pass";
    EXPECT_TRUE(P::m_mark_queue(*module).empty());
    module->Stop(true);
}

// A mark handed over after the worker's last pass (just before the stop) is kept by the stop,
// at its index or, without one, at the block's end; while previewing it goes with the stop.
TEST_F(RecordingRequestThreads, AMarkAfterTheLastPassIsKeptByTheStop)
{
    for (int request : {65, 64}) {
        SCOPED_TRACE(request);
        ScriptedReader& reader = AgainWithOneReader();
        ASSERT_EQ(StartRecording(request), 0);
        ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
        module->QueueOnlineMark("late", -1, 40, MARK_ORDINARY);
        module->QueueOnlineMark("last", -1, -1, MARK_ORDINARY);
        module->Stop(true);
        if (request == 64) {
            EXPECT_TRUE(LastBlock() == nullptr || BlockMarks().empty());
            continue;
        }
        const std::vector<CMark> marks = BlockMarks();
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].m_text, "late");
        EXPECT_EQ(marks[0].m_sample_index, 40);
        EXPECT_EQ(marks[1].m_text, "last");
        EXPECT_EQ(marks[1].m_sample_index, 100);
        EXPECT_TRUE(P::m_mark_queue(*module).empty());
    }
}

// A trigger at frame i (counted from 0; below 0: none) of a read of n frames marks the block
// at i + count - n, only while saving: a trigger in a read's first frame is a real one.
TEST_F(RecordingRequestThreads, DeviceTriggerMarks)
{
    const struct
    {
        int request;
        long trigger;
        size_t marks;
    } cases[] = {{65, 5, 1}, {65, 0, 1}, {65, 99, 1}, {65, -1, 0}, {65, -7, 0}, {64, 5, 0}, {64, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        ScriptedReader& reader = AgainWithOneReader();
        ASSERT_EQ(StartRecording(c.request), 0);
        ASSERT_TRUE(Feed(reader, {900, -1, "", 0}));
        ASSERT_TRUE(Feed(reader, {100, c.trigger, "Trigger In", 0}));
        const std::vector<CMark> marks = BlockMarks();
        ASSERT_EQ(marks.size(), c.marks);
        if (c.marks == 1) {
            EXPECT_EQ(marks[0].m_sample_index, 900 + c.trigger);
            EXPECT_EQ(marks[0].m_text, "Trigger In");
            EXPECT_EQ(marks[0].m_type, MARK_DEVICE);
            EXPECT_EQ(marks[0].m_channel, -1);
        }
        module->Stop(true);
    }
}

// An output change goes to the devices once, at the next pass with samples, whether the
// recording saves or previews; a second one before that pass is merged with the first as
// the devices would apply the two in turn; a mark waiting at the same time is kept.
TEST_F(RecordingRequestThreads, OutputChangeAppliedOnceAndMergedWhileWaiting)
{
    for (int request : {65, 64}) {
        SCOPED_TRACE(request);
        ScriptedReader& reader = AgainWithOneReader();
        ASSERT_EQ(StartRecording(request), 0);
        ASSERT_TRUE(WaitForPasses(reader, 1));
        module->QueueOnlineMark("kept", -1, 1, MARK_ORDINARY);
        // "D0 On", then "D1 On", "D2 On" and "D0 Off".
        CSequenceMessage first;
        first.Reset();
        first.m_dout_on = 0x1;
        first.m_dac_changes[2] = 0x1;
        first.m_output_changed = true;
        CSequenceMessage second;
        second.Reset();
        second.m_dout_on = 0x6;
        second.m_dout_keep.reset(0);
        second.m_dac_changes[2] = 0x4;
        second.m_output_changed = true;
        module->QueueOutputChange(first);
        module->QueueOutputChange(second);
        ASSERT_TRUE(WaitForPasses(reader, 2));
        EXPECT_TRUE(reader.OutputChanges().empty()) << "passes without samples apply nothing";
        ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
        ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
        EXPECT_EQ(reader.OutputChanges(), (std::vector<unsigned long>{0x7}));
        const std::vector<CSequenceMessage> handed = reader.OutputMessages();
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].m_dout_keep.to_ulong(), 0xFFFFFFFEul);
        EXPECT_EQ(handed[0].m_dac_changes[2].to_ulong(), 0x5u) << "change words add up";
        EXPECT_EQ(BlockMarks().size(), request == 65 ? 1u : 0u);
        EXPECT_EQ(P::m_mark_queue(*module).size(), request == 65 ? 0u : 1u);
        module->Stop(true);
    }
}

// A device that refuses an output change: the answer is traced and shown as the worker's
// status once; the recording goes on and the change is not handed over again.
TEST_F(RecordingRequestThreads, ARefusedOutputChangeIsTracedReportedAndNotRetried)
{
    ScriptedReader& reader = AddReader("a");
    reader.SetCode("ChangeOutputSetting", 9);
    Publish();
    log_filename = dir.File("trace.log");
    ASSERT_EQ(StartRecording(65), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    CSequenceMessage change;
    change.Reset();
    change.m_dout_on = 0x1;
    change.m_output_changed = true;
    module->QueueOutputChange(change);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_EQ(reader.OutputChanges(), (std::vector<unsigned long>{0x1}));
    wxString trace;
    wxFFile file(dir.File("trace.log"), "r");
    ASSERT_TRUE(file.IsOpened() && file.ReadAll(&trace, wxConvUTF8));
    EXPECT_TRUE(trace.Contains("CDataModule::ChangeOutputSetting: the devices answered 9; not retried\n"));
    EXPECT_EQ(module->GetStatusInfo().m_text, CPlurimondConstants::GetError(9));

    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_EQ(reader.Count("ChangeOutputSetting"), 1);
    EXPECT_EQ(LastBlock()->GetSampleCount(), 40);
    EXPECT_TRUE(Record() & CDataModule::RECORD_LIVE);
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 0);
    module->Stop(true);
}

// Stimulator changes while recording wait for the next pass with samples; the caller's list
// is emptied at once; the outputs' protocols then come back to the settings. Not recording,
// they go to the devices at once.
TEST_F(RecordingRequestThreads, StimulatorChangesAndStopRequests)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    CMacroStimUpdateData updates;
    updates.m_values.resize(2);
    module->ChangeStimSettings(updates);
    EXPECT_TRUE(updates.m_values.empty());
    EXPECT_EQ(reader.StimChanges(), (std::vector<size_t>{2}));
    EXPECT_EQ(module->StopDacs(0x1), 0);
    EXPECT_EQ(P::m_dac_stop_mask(*module).load(), 0u) << "nothing waits outside a recording";

    ASSERT_EQ(StartRecording(), 0);
    updates.m_values.resize(3);
    module->ChangeStimSettings(updates);
    EXPECT_TRUE(updates.m_values.empty());
    updates.m_values.resize(1);
    module->ChangeStimSettings(updates);
    ASSERT_TRUE(WaitForPasses(reader, 2));
    EXPECT_EQ(reader.StimChanges().size(), 1u);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_EQ(reader.StimChanges(), (std::vector<size_t>{2, 4}));
    EXPECT_EQ(module->GetDacSettingsVector().size(), Settings().m_dac_settings.size());

    // The chart pass stops outputs before its read, also when nothing comes.
    module->StopDacs(0x2);
    ASSERT_TRUE(WaitForPasses(reader, 2));
    EXPECT_EQ(reader.Count("StopDacs"), 1);
    module->Stop(true);
}

// Changes the stopped worker never took are dropped with it: the next recording starts
// without them.
TEST_F(RecordingRequestThreads, StimulatorChangesLeftAtAStopAreDropped)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    CMacroStimUpdateData updates;
    updates.m_values.resize(3);
    module->ChangeStimSettings(updates);
    ASSERT_TRUE(WaitForPasses(reader, 1));
    module->Stop(true);
    EXPECT_TRUE(P::m_stim_updates(*module).m_values.empty());

    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_TRUE(reader.StimChanges().empty());
    module->Stop(true);
}

} // namespace
