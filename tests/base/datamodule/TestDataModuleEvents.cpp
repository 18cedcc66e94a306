// The application's event types and the way worker threads post them.
#include "CDataModule.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoIndependentDeviceEvents.h"
#include "ZvoTestSupport.h"
#include "ZvoPlaybackEvents.h"
#include "ZvoQueueEvent.h"
#include "ZvoSerialEvents.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// The data module's twenty types, in the order they are made. Read when a test runs: a
// table filled while the program loads could run before the types have their values.
std::vector<wxEventType> DataModuleTypes()
{
    return {
    wxEVT_ZVO_ON_RECORDING_STARTED,    wxEVT_ZVO_ON_PREVIEW_STARTED,        wxEVT_ZVO_ON_RECORDING_STOPPED,
    wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, wxEVT_ZVO_ON_DATA_ACQUIRED,      wxEVT_ZVO_ON_DATA_CHANGED,
    wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED, wxEVT_ZVO_ON_ACQ_SETTING_CHANGED,    wxEVT_ZVO_ON_SWEEP_ACQUIRED,
    wxEVT_ZVO_ON_STIM_CHANGED,         wxEVT_ZVO_ON_DISPLAY_IMAGE,          wxEVT_ZVO_ON_DISPLAY_MEDIA,
    wxEVT_ZVO_ON_DISPLAY_COLOUR,       wxEVT_ZVO_ON_PVLOOP_CHANGED,         wxEVT_ZVO_ON_BPDATA_CHANGED,
    wxEVT_ZVO_ON_MBDATA_CHANGED,       wxEVT_ZVO_ON_MCDATA_CHANGED,         wxEVT_ZVO_ON_OSB_CHANGED,
    wxEVT_ZVO_ON_PREVIEW_MODE_STARTED, wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED,
    };
}

// A console application that binds every type of the data module and records each event
// it receives with the thread it ran on. It stands in for the process's application
// object while it lives.
class RecordingApp : private zvotest::RestoreAppInstance, public wxAppConsole
{
public:
    struct Received
    {
        wxEventType type;
        int id;
        int value;
        wxString text;
        std::thread::id thread;
    };

    RecordingApp()
    {
        wxAppConsole::SetInstance(this);
        for (wxEventType type : DataModuleTypes())
            Bind(wxEventTypeTag<wxThreadEvent>(type), &RecordingApp::OnEvent, this);
    }
    int OnRun() override { return 0; }

    std::vector<Received> m_received;

private:
    void OnEvent(wxThreadEvent& event)
    {
        m_received.push_back(
            {event.GetEventType(), event.GetId(), event.GetInt(), event.GetString(), std::this_thread::get_id()});
    }
};

TEST(DataModuleEvents, TwentyTypesMadeInOrderBeforeMain)
{
    // Made one after the other by the toolkit's counter while the program was loaded, so
    // they are consecutive, in the listed order, and older than any type made now.
    const std::vector<wxEventType> types = DataModuleTypes();
    ASSERT_EQ(types.size(), 20u);
    EXPECT_NE(types[0], wxEVT_NULL);
    for (size_t k = 0; k < types.size(); ++k)
        EXPECT_EQ(types[k], types[0] + static_cast<wxEventType>(k)) << k;
    EXPECT_GT(wxNewEventType(), types.back());

    std::set<wxEventType> all(types.begin(), types.end());
    for (wxEventType other : {wxEventType(wxEVT_ZVO_ON_FILEDEVICE_LOADED), wxEventType(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK),
                              wxEventType(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR),
                              wxEventType(wxEVT_ZVOSERIAL_ON_HARDWARE_ERROR)}) {
        EXPECT_NE(other, wxEVT_NULL);
        EXPECT_TRUE(all.insert(other).second) << other;
    }
}

TEST(DataModuleEvents, AnEventQueuedByAWorkerReachesTheApplicationOnceOnTheMainThread)
{
    RecordingApp app;
    auto module = std::make_unique<CDataModule>();
    std::thread worker([&] { ZvoQueueEvent(*module, wxEVT_ZVO_ON_DATA_ACQUIRED); });
    worker.join();
    std::thread bar([&] { ZvoQueueEvent(*module, wxEVT_ZVO_ON_BPDATA_CHANGED, wxID_ANY, "row", 5); });
    bar.join();
    EXPECT_TRUE(app.m_received.empty()) << "nothing runs before the main thread processes its queue";

    app.ProcessPendingEvents();
    app.ProcessPendingEvents();
    ASSERT_EQ(app.m_received.size(), 2u);
    EXPECT_EQ(app.m_received[0].type, wxEVT_ZVO_ON_DATA_ACQUIRED);
    EXPECT_EQ(app.m_received[0].id, -1);
    EXPECT_EQ(app.m_received[1].type, wxEVT_ZVO_ON_BPDATA_CHANGED);
    EXPECT_EQ(app.m_received[1].value, 5);
    EXPECT_EQ(app.m_received[1].text, "row");
    for (const RecordingApp::Received& event : app.m_received)
        EXPECT_EQ(event.thread, std::this_thread::get_id());
}

} // namespace
