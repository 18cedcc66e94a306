// The news of a data module go to its own listener, and only there, on the GUI thread,
// whichever thread queued them.
#include "CDataModuleNews.h"
#include "NewsRecorder.h"
#include "RecordingTestBench.h"

#include "CEvent.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoQueueEvent.h"

namespace {

using namespace rectest;
using zvotest::NewsRecorder;

// Two documents in one process: each module's news, queued from a worker thread, reach
// its own listener and not the other's.
TEST(DataModuleNewsThreads, TwoModulesEachTellOnlyTheirOwnListener)
{
    EventApp app;
    auto first = std::make_unique<CDataModule>();
    auto second = std::make_unique<CDataModule>();
    NewsRecorder first_news;
    NewsRecorder second_news;
    first->SetListener(&first_news);
    second->SetListener(&second_news);
    std::thread worker([&] {
        ZvoQueueEvent(*first, wxEVT_ZVO_ON_RECORDING_STARTED);
        ZvoQueueEvent(*second, wxEVT_ZVO_ON_PREVIEW_STARTED);
        ZvoQueueEvent(*second, wxEVT_ZVO_ON_DATA_ACQUIRED);
        ZvoQueueEvent(*first, wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, wxID_ANY, wxString(), 23);
    });
    worker.join();
    EXPECT_TRUE(first_news.calls.empty()) << "nothing is told before the GUI thread handles the queue";
    app.ProcessPendingEvents();
    EXPECT_EQ(first_news.Names(), (std::vector<std::string>{"RecordingStarted(saving)", "RecordingThreadStopped(23)"}));
    EXPECT_EQ(second_news.Names(), (std::vector<std::string>{"RecordingStarted(preview)", "DataAcquired"}));
    for (const NewsRecorder* news : {&first_news, &second_news})
        for (const NewsRecorder::Call& call : news->calls)
            EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.what;
    // Told news end at the module: the application object hears none of them twice.
    EXPECT_TRUE(app.received.empty());
    // Without a listener they pass on to it, as the engine's tests watch them.
    second->SetListener(nullptr);
    std::thread late([&] { ZvoQueueEvent(*second, wxEVT_ZVO_ON_DATA_ACQUIRED); });
    late.join();
    app.ProcessPendingEvents();
    EXPECT_EQ(app.received, std::vector<wxEventType>{wxEVT_ZVO_ON_DATA_ACQUIRED});
    EXPECT_EQ(second_news.calls.size(), 2u);
}

// Each news type makes its own call; a module without a listener tells no one.
TEST(DataModuleNewsThreads, EachTypeMakesItsCallAndNoListenerNone)
{
    const std::vector<std::pair<wxEventType, std::string>> rows = {
        {wxEVT_ZVO_ON_RECORDING_STARTED, "RecordingStarted(saving)"},
        {wxEVT_ZVO_ON_PREVIEW_STARTED, "RecordingStarted(preview)"},
        {wxEVT_ZVO_ON_RECORDING_STOPPED, "RecordingStopped"},
        {wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, "RecordingThreadStopped(0)"},
        {wxEVT_ZVO_ON_DATA_ACQUIRED, "DataAcquired"},
        {wxEVT_ZVO_ON_DATA_CHANGED, "DataChanged"},
        {wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED, "DisplayDataChanged"},
        {wxEVT_ZVO_ON_ACQ_SETTING_CHANGED, "AcquisitionSettingsChanged"},
        {wxEVT_ZVO_ON_SWEEP_ACQUIRED, "SweepAcquired"},
        {wxEVT_ZVO_ON_STIM_CHANGED, "StimulatorChanged"},
        {wxEVT_ZVO_ON_DISPLAY_IMAGE, "ImageToShow"},
        {wxEVT_ZVO_ON_DISPLAY_MEDIA, "MediaToPlay"},
        {wxEVT_ZVO_ON_DISPLAY_COLOUR, "ColourToShow"},
        {wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED, "SaveModeChanged(saving)"},
        {wxEVT_ZVO_ON_PREVIEW_MODE_STARTED, "SaveModeChanged(preview)"},
    };
    EXPECT_EQ(CDataModuleNews::Types().size(), rows.size());
    CDataModule module;
    NewsRecorder news;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.second);
        module.SetListener(nullptr);
        wxThreadEvent unheard(row.first);
        module.ProcessEvent(unheard);
        EXPECT_TRUE(news.calls.empty());
        module.SetListener(&news);
        wxThreadEvent heard(row.first);
        module.ProcessEvent(heard);
        EXPECT_EQ(news.Names(), std::vector<std::string>{row.second});
        news.calls.clear();
    }
    // The online rows are the panels' news, not the module's.
    wxThreadEvent row(wxEVT_ZVO_ON_BPDATA_CHANGED);
    module.ProcessEvent(row);
    EXPECT_TRUE(news.calls.empty());
}

class DataModuleNewsRecordingThreads : public RecordingTest
{
};

// A real recording: the worker's start and data news arrive at the listener on the thread
// that handles the module's queue, never on the worker's.
TEST_F(DataModuleNewsRecordingThreads, WorkerNewsReachTheListenerOnTheGuiThread)
{
    NewsRecorder news;
    module->SetListener(&news);
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    news.calls.clear();
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    ASSERT_TRUE(
        WaitFor([&] { return news.Count("RecordingStarted(saving)") == 1 && news.Count("DataAcquired") >= 1; }));
    module->Stop(true);
    ASSERT_TRUE(WaitFor([&] { return news.Count("RecordingStopped") == 1; }));
    for (const NewsRecorder::Call& call : news.calls)
        EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.what;
}

// The worker's event actions change the user parameters of the module that records, which
// its macros read on the GUI thread; another document's stay as they were.
TEST_F(DataModuleNewsRecordingThreads, AnEventOfTheRecordingSetsItsOwnModulesParameter)
{
    CDataModule other;
    CEvent set(100, -1, CEvent::TYPE_IN_WINDOW, 1, -1, true, 50);
    set.m_action = CEvent::ACTION_SET_PARAMETER1;
    set.m_value = 8;
    module->SetEventVector({set});
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    ASSERT_EQ(StartRecording(), 0);
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    EXPECT_EQ(module->GetUserParameters().m_parameter[0].load(), 8);
    EXPECT_EQ(other.GetUserParameters().m_parameter[0].load(), 0);
    module->Stop(true);
}

} // namespace
