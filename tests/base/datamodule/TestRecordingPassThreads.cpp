// The recording worker's loop over the read-and-save passes: the idle wait, the pause
// handshake, the ways the loop ends and the factory test.
#include "RecordingTestBench.h"

namespace {

using namespace rectest;

class RecordingPassThreads : public RecordingTest
{
};

// The worker's entries from the first read on, without the reads that delivered nothing
// after the last sleep pattern (the log is cut at the last "R0").
std::vector<std::string> UpToLastIdleRead(const std::vector<std::string>& entries)
{
    std::vector<std::string> cut = entries;
    while (!cut.empty() && cut.back() != "R0")
        cut.pop_back();
    return cut;
}

// A poll that found nothing is followed by the mode's sleep slices; a read that brought
// frames by the next read at once. Setting the run state to 0 ends the loop without an event.
TEST_F(RecordingPassThreads, IdleSlicesOnlyWhenNoFramesCameAndASilentEnd)
{
    const struct
    {
        int mode;
        int devices;
        std::vector<std::string> slices;
    } cases[] = {
        {0, 1, {"S27", "S27", "S27"}},
        {4, 2, {"S27", "S27", "S27"}},
        {2, 1, {"S25", "S25", "S25", "S25"}},
        {1, 2, {"S25", "S25", "S25", "S25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        log.Clear();
        app.received.clear();
        ScriptedReader& reader = AddReader("a");
        // Several units deliver alike: the read reports the frames of the last one.
        ScriptedReader* second = c.devices == 2 ? &AddReader("b", 2, false) : nullptr;
        Publish(c.mode, 1, 1000);
        Settings().m_stop_time = 10; // sweeps longer than anything fed here
        Settings().m_num_sweeps = 3;
        ASSERT_EQ(StartRecording(), 0);
        ASSERT_TRUE(WaitForPasses(reader, 3));

        // The three reads of the burst follow each other without a sleep.
        if (second)
            second->PushFrames(50, 3);
        reader.PushFrames(50, 3);
        ASSERT_TRUE(WaitFor([&] { return reader.ScriptEmpty(); }));
        ASSERT_TRUE(WaitForPasses(reader, 2));

        P::m_run_state(*module) = 0;
        ASSERT_TRUE(WorkerGone());
        const std::vector<std::string> entries = UpToLastIdleRead(log.Entries());
        std::vector<std::string> burst;
        for (size_t k = 0; k < entries.size(); ++k) {
            if (entries[k] == "R0" && k + 1 < entries.size() && entries[k + 1] != "R50") {
                // Every idle read is followed by the whole set of slices, then by a read.
                ASSERT_LE(k + c.slices.size() + 1, entries.size()) << k;
                EXPECT_EQ(std::vector<std::string>(entries.begin() + k + 1, entries.begin() + k + 1 + c.slices.size()),
                          c.slices)
                    << k;
            }
            if (entries[k] == "R50")
                burst.push_back(k + 1 < entries.size() ? entries[k + 1] : "");
        }
        // Each reading with frames is followed by the next read, never by a sleep.
        ASSERT_EQ(burst.size(), 3u);
        EXPECT_EQ(burst[0], "R50");
        EXPECT_EQ(burst[1], "R50");
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 0);
        // Live until the stop.
        EXPECT_TRUE(Record() & CDataModule::RECORD_LIVE);
        EXPECT_EQ(module->Stop(true), 0);
        EXPECT_FALSE(P::m_thread(*module));
    }
}

TEST_F(RecordingPassThreads, PauseIsAnsweredWithThreeAndHeldUntilTheStateChanges)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(WaitForPasses(reader, 1));
    P::m_run_state(*module) = 2;
    ASSERT_TRUE(WaitFor([&] { return P::m_run_state(*module).load() == 3; }));
    const int reads = reader.Reads();
    log.Clear();
    ASSERT_TRUE(WaitFor([&] { return log.Entries().size() >= 5; }));
    for (const std::string& entry : log.Entries())
        EXPECT_EQ(entry, "S5");
    EXPECT_EQ(reader.Reads(), reads) << "nothing is read while paused";
    P::m_run_state(*module) = 1;
    ASSERT_TRUE(WaitForPasses(reader, 2));
    P::m_run_state(*module) = 2;
    ASSERT_TRUE(WaitFor([&] { return P::m_run_state(*module).load() == 3; }));
    // A stop from the paused state ends the loop without an event.
    P::m_run_state(*module) = 0;
    ASSERT_TRUE(WorkerGone());
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 0);
    EXPECT_EQ(module->Stop(true), 0);
}

// A positive code ends the loop with exactly one thread-stopped event; a warning (-3) or
// 0 keeps it going.
TEST_F(RecordingPassThreads, LoopEndsWithOneThreadStoppedEvent)
{
    const struct
    {
        const char* what;
        std::function<void(CDataModule&, ScriptedReader&)> act;
    } cases[] = {
        {"live bit cleared: 47",
         [](CDataModule& m, ScriptedReader&) { P::m_record(m).fetch_and(~CDataModule::RECORD_LIVE); }},
        {"read error 17 without frames",
         [](CDataModule&, ScriptedReader& r) {
             r.Push({0, -1, "", 17});
         }},
        {"standard exception in a read",
         [](CDataModule&, ScriptedReader& r) {
             ReadStep step;
             step.throws = true;
             r.Push(step);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        app.received.clear();
        ScriptedReader& reader = AddReader("a");
        Publish();
        ASSERT_EQ(StartRecording(), 0);
        // A warning, and a code that came with frames (the frames count), go on.
        reader.Push({0, -1, "", -3});
        reader.Push({10, -1, "", 17});
        ASSERT_TRUE(WaitFor([&] { return reader.ScriptEmpty(); }));
        ASSERT_TRUE(WaitForPasses(reader, 1));
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 0);
        c.act(*module, reader);
        ASSERT_TRUE(WorkerGone());
        ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED) > 0; }));
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), 1);
        module->Stop(true);
        EXPECT_FALSE(P::m_thread(*module));
    }
}

// The factory test runs once on the current unit whatever the number of units; the stop
// puts the mode back, leaves the hardware running and the blocks alone.
TEST_F(RecordingPassThreads, DeviceTestRunsOnceAndTheModeIsRestored)
{
    for (int devices : {1, 2}) {
        SCOPED_TRACE(devices);
        TearDown();
        SetUp();
        app.received.clear();
        ScriptedReader& reader = AddReader("a");
        if (devices == 2)
            AddReader("b");
        Publish(3);
        P::m_block_list(*module).push_back(std::make_unique<COnlineBlock>());
        ASSERT_EQ(module->TestDevice(), 0);
        EXPECT_EQ(Record(), 0x150);
        EXPECT_EQ(module->GetAcquisitionMode(), 103);
        ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED) == 1; }));
        ASSERT_TRUE(WorkerGone());
        EXPECT_EQ(reader.Count("TestDevice"), 1);
        EXPECT_EQ(reader.Reads(), 0);
        module->Stop(true);
        EXPECT_EQ(module->GetAcquisitionMode(), 3);
        EXPECT_EQ(reader.Count("Stop"), 0);
        EXPECT_EQ(P::m_block_list(*module).size(), 1u);
        EXPECT_EQ(Record(), 0);
    }
}

TEST_F(RecordingPassThreads, DeviceTestWithoutAThreadKeepsTheMode)
{
    AddReader("a");
    Publish(2);
    hooks.threads_available = false;
    EXPECT_EQ(module->TestDevice(), 23);
    EXPECT_EQ(module->GetAcquisitionMode(), 2);
    EXPECT_EQ(Record(), 0);
    EXPECT_FALSE(P::m_thread(*module));
}

// The chart pass shows its status text from the tenth pass with frames and hides it after
// the twentieth; the frame takes each change once, under the status lock.
TEST_F(RecordingPassThreads, TheStatusTextBlinksAndIsTakenOnce)
{
    ScriptedReader& reader = AddReader("a");
    Publish();
    Settings().m_stop_time = 100;
    ASSERT_EQ(StartRecording(), 0);
    CStatusInfo status;
    module->TakeStatusInfo(status);
    for (int pass = 0; pass < 10; ++pass)
        ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    ASSERT_TRUE(module->TakeStatusInfo(status));
    EXPECT_EQ(status.m_text, "Acquiring Data");
    EXPECT_FALSE(module->TakeStatusInfo(status)) << "a change is taken once";
    for (int pass = 0; pass < 11; ++pass)
        ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    ASSERT_TRUE(module->TakeStatusInfo(status));
    EXPECT_TRUE(status.m_text.empty());
    EXPECT_EQ(module->Stop(true), 0);
}

} // namespace
