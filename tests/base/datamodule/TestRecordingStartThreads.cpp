// The start of a recording: the display window, the block and its folder, the events, and
// every failure leaving nothing live, no worker and the units stopped.
#include "RecordingTestBench.h"

#include "CTevraDev.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

using namespace rectest;

// Checks how a start sets the display window, makes the block and reports itself, then how it
// fails. The first three tests each register a scripted reader, publish settings and call Start,
// then compare the module's state and the events received with worked-out numbers. The last runs a
// table of obstacles through one loop, where the return code, the block list and the reader's call
// record show how far the start got and what it undid.
class RecordingStartThreads : public RecordingTest
{
};

TEST_F(RecordingStartThreads, DisplayWindowBlockAndEvents)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 2, 1000);
    Settings().m_sweep_wait = 500; // a fresh start clears the delayed save
    P::m_block_list(*module).push_back(std::make_unique<COnlineBlock>());
    P::m_block_list(*module).push_back(std::make_unique<COnlineBlock>());
    double display_time = 0;
    ASSERT_EQ(module->Start(65, display_time, false), 0);
    // A window of 0 s is raised to 10 samples, and 10 / 1000 per second gives 0.01 s, written back
    // through the argument.
    EXPECT_DOUBLE_EQ(display_time, 0.01) << "at least 10 samples";
    EXPECT_DOUBLE_EQ(P::m_display_points(*module).load(), 10.0);
    EXPECT_FLOAT_EQ(module->GetDisplayWindow().m_current_display_speed, 1000.0f);
    EXPECT_EQ(Settings().m_sweep_wait, 0);
    // The third block goes to blk2 and gets its position, 2.
    EXPECT_EQ(LastBlock()->m_block_number, 2);
    EXPECT_EQ(LastBlock()->m_block_folder, CurrentFile("blk2"));
    EXPECT_EQ(P::m_start_block_number(*module), 2);
    // The request 65 is 0x41; the running start adds bit 0x10, which gives 0x51.
    EXPECT_EQ(Record() & 0xFF, 0x51);
    // The displays are bound before the worker runs.
    for (const CDisplayChannel& display : P::m_display_channels(*module))
        EXPECT_NE(display.m_online_data, nullptr);
    EXPECT_EQ(reader.Count("StartAcquisition"), 1);
    ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_RECORDING_STARTED) == 1; }));
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_PREVIEW_STARTED), 0);
    module->Stop(true);
}

// A scope sweep of 0.5 s at 2000 samples per second: rings of 1010 samples, and a 2 s window
// shrinks to them.
TEST_F(RecordingStartThreads, ScopeRingsBoundTheDisplayWindow)
{
    AddReader("a");
    Publish(2, 1, 2000);
    Settings().m_stop_time = 0.5f;
    Settings().m_num_sweeps = 2;
    double display_time = 2.0;
    ASSERT_EQ(module->Start(65, display_time, false), 0);
    // 0.5 s * 2000 per second is 1000 samples, and the ring holds 10 more. The 2 s window would
    // need 4000 samples, so it is cut to 1010, or 1010 / 2000 = 0.505 s.
    EXPECT_EQ(P::m_online_buffer_length(*module), 1010u);
    EXPECT_DOUBLE_EQ(P::m_display_points(*module).load(), 1010.0);
    EXPECT_DOUBLE_EQ(display_time, 0.505);
    EXPECT_EQ(P::m_sweeps_left(*module).load(), 2);
    module->Stop(true);
}

// A delayed save shows the part first: the start is reported as a preview.
TEST_F(RecordingStartThreads, ADelayedChartPartStartsAsAPreview)
{
    AddReader("a");
    Publish(4);
    Settings().m_sweep_wait = 100;
    double display_time = 1.0;
    // The last argument is true here, so the wait of 100 survives; with false, as in the first
    // test, the start sets it to 0.
    ASSERT_EQ(module->Start(65, display_time, true), 0);
    EXPECT_TRUE(Record() & CDataModule::RECORD_DELAYED);
    ASSERT_TRUE(WaitFor([&] { return app.Count(wxEVT_ZVO_ON_PREVIEW_STARTED) == 1; }));
    // Looked at only after the preview event has arrived, so a count of zero is not just a look
    // taken too early.
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED), 0);
    module->Stop(true);
}

TEST_F(RecordingStartThreads, FailuresLeaveNothingRunning)
{
    const struct
    {
        const char* what;
        int code;
        std::function<void(RecordingStartThreads&)> prepare;
        // Blocks left in the list afterwards: a start refused before the block is added leaves 0,
        // while a later failure keeps the new block, no longer recording.
        size_t blocks;
        // Whether StartAcquisition was called at all, so it is true even when that call itself
        // returned the error.
        bool units_started;
    } cases[] = {
        {"no device", 7, [](RecordingStartThreads&) {}, 0, false},
        {"the current-file folder cannot be made", 44,
         [](RecordingStartThreads& t) {
             t.AddReader("a");
             t.Publish();
             // A plain file stands where the parent folder should be, so no folder can be made
             // below it.
             wxFFile(t.dir.File("file"), "w").Write("x");
             P::m_current_file_folder(*t.module) = t.dir.File("file") + wxFILE_SEP_PATH + "cur_file";
         },
         0, false},
        {"the block's folder cannot be made", 45,
         [](RecordingStartThreads& t) {
             t.AddReader("a");
             t.Publish();
             // The outer folder has to exist first, so that a plain file can take the name blk0
             // inside it and block only the inner folder.
             wxFileName::Mkdir(t.dir.File("cur_file"));
             wxFFile(t.CurrentFile("blk0"), "w").Write("x");
         },
         1, false},
        {"the units do not start", 9,
         [](RecordingStartThreads& t) {
             t.AddReader("a").SetCode("StartAcquisition", 9);
             t.Publish();
         },
         1, true},
        {"no thread", 23,
         [](RecordingStartThreads& t) {
             t.AddReader("a");
             t.Publish();
             t.hooks.threads_available = false;
         },
         1, true},
        {"a used input without its entry", 22,
         [](RecordingStartThreads& t) {
             t.AddReader("a");
             t.Publish();
             // One entry covers input 0 only, so marking input 1 as used points past the end of
             // the list.
             t.Settings().m_ain_calibration.resize(1);
             t.Settings().m_ain_used.set(1);
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest sets the fixture up once per test, so the loop rebuilds it by hand to give each
        // case its own module.
        TearDown();
        SetUp();
        app.received.clear();
        hooks.threads_available = true;
        // The plain file blk0 from an earlier case would otherwise make the next start end with 45
        // before it reached the units.
        wxFileName::Rmdir(dir.File("cur_file"), wxPATH_RMDIR_RECURSIVE);
        c.prepare(*this);
        ScriptedReader* reader =
            Acquisition().m_devices.empty() ? nullptr : dynamic_cast<ScriptedReader*>(Acquisition().m_devices.front());
        EXPECT_EQ(StartRecording(), c.code);
        // Delivers events still queued, so that a wrongly sent start event would be counted below.
        app.ProcessPendingEvents();
        EXPECT_EQ(Record() & CDataModule::RECORD_LIVE, 0);
        EXPECT_FALSE(P::m_thread(*module));
        EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STARTED) + app.Count(wxEVT_ZVO_ON_PREVIEW_STARTED), 0);
        EXPECT_EQ(P::m_block_list(*module).size(), c.blocks);
        if (LastBlock()) {
            EXPECT_FALSE(LastBlock()->IsBeingRecorded()) << "the block's rings and files are let go";
        }
        if (reader) {
            EXPECT_EQ(reader->Count("StartAcquisition") > 0, c.units_started);
            // Units that were asked to start are stopped again.
            EXPECT_EQ(reader->Count("Stop") > 0, c.units_started);
        }
        for (const CDisplayChannel& display : P::m_display_channels(*module))
            EXPECT_EQ(display.m_online_data, nullptr);
        hooks.threads_available = true;
        // Nothing is left that would keep the next start from working.
        if (reader && c.code != 44 && c.code != 22 && c.code != 45) {
            reader->SetCode("StartAcquisition", 0);
            ASSERT_EQ(StartRecording(), 0);
            EXPECT_EQ(module->Stop(true), 0);
        }
    }
}

} // namespace
