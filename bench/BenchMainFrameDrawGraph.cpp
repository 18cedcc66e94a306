// One redraw of the main recording window (display window, strips, cursor-time text, time
// labels, display-time entry) while the simulated unit records, and of the stored file
// after the run, in milliseconds. Needs a display: run under xvfb-run -a.
#include "CAcquisitionSettings.h"
#include "CDataModule.h"
#include "CMainFrame.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CUsbHostProvider.h"
#include "PlurimondApp.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Measures redraws of the main window in two states: while a simulated unit is recording, and over
// the finished recording. Main gives the program a home folder of its own, starts the toolkit
// without entering its main loop, and runs both benchmarks. Each builds a DrawBenchWorld, which
// puts a simulated bus under the application's document and opens a frame on it, then starts a
// recording and waits for enough points before timing. As no event loop runs, events and idle work
// are handled where Pump is called.
class CDrawBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

// wxEntryStart calls this to make the application object, which wxEntryCleanup later deletes.
wxAppConsole* CreateDrawBenchApp()
{
    return new CDrawBenchApp;
}

// A frame over one simulated unit recording at `speed` samples a second.
struct DrawBenchWorld
{
    // The order matters: the bus is in place before FindDevices looks for units, and the speed is
    // set before the module and then the document are told of changed settings. The frame comes
    // last, over settings that are complete.
    explicit DrawBenchWorld(double speed)
    {
        bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, 1);
        CUsbHostProvider::Set(bus);
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        int count = 0;
        module.FindDevices(count, false);
        module.GetAcquisitionSettings().m_speed = speed;
        module.OnAcquisitionSettingsChanged(false);
        // Emptied before the document handles the new settings, so no view made for earlier ones
        // stays in the list.
        doc->MainWindowViews().clear();
        doc->OnAcquisitionSettingsChanged();
        doc->SetCurrentViewIndex(0);
        frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxDefaultPosition, wxSize(2100, 1000),
                               wxDEFAULT_FRAME_STYLE);
        wxGetApp().GetDocument()->SetFrame(frame);
        frame->Show();
        frame->OnAcqSettingsChanged();
        // 10 s at the 1,000 samples a second of both benchmarks is 10,000 samples across the
        // display.
        doc->SetDisplayTimeValue(10.0);
        Pump();
    }
    ~DrawBenchWorld()
    {
        CDataModule& module = doc->DataModule();
        // The benchmarks stop their recording themselves; this catches one still live, before the
        // frame it feeds is deleted.
        if (module.GetRecordFlags() & CDataModule::RECORD_LIVE)
            module.Stop(false);
        Pump();
        delete frame;
        CUsbHostProvider::Set(nullptr);
        Pump();
    }
    static void Pump()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    // Released after the destructor's body, so the bus outlives the frame and the provider's
    // reset.
    std::shared_ptr<SimUsbHost> bus;
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
};

void BM_MainWindowLiveDrawGraph(benchmark::State& state)
{
    DrawBenchWorld world(1000);
    CDataModule& module = world.doc->DataModule();
    double display_time = world.doc->DisplayTime();
    const int started = module.Start(CDataModule::RECORD_SAVING, display_time, false);
    // The document takes over whatever display_time holds after Start, before the result is
    // tested.
    world.doc->SetDisplayTimeValue(display_time);
    if (started != 0) {
        state.SkipWithError("the recording did not start");
        return;
    }
    CProMainWindow* window = world.frame->GetMainWindow();
    window->OnRecordingStarted(true);
    // 2,000 points are about 2 s of recording, so a fifth of the 10 s display is filled when
    // timing begins; the recording goes on during the loop.
    while (module.GetRecordedPointCount() < 2000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (auto _ : state) {
        world.frame->OnDataAcquired();
        window->DrawGraph(false);
        // Update paints the invalid areas at once. Without it the painting would wait for an event
        // loop and stay out of the measured time.
        window->Update();
    }
    module.Stop(true);
    DrawBenchWorld::Pump();
}
BENCHMARK(BM_MainWindowLiveDrawGraph)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MainWindowStoredDrawGraph(benchmark::State& state)
{
    DrawBenchWorld world(1000);
    CDataModule& module = world.doc->DataModule();
    double display_time = world.doc->DisplayTime();
    const int started = module.Start(CDataModule::RECORD_SAVING, display_time, false);
    world.doc->SetDisplayTimeValue(display_time);
    if (started != 0) {
        state.SkipWithError("the recording did not start");
        return;
    }
    // 12,000 points are 12 s, more than the 10 s display, so a full display is drawn.
    while (module.GetRecordedPointCount() < 12000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Stopped before timing, so every iteration draws the same data.
    module.Stop(true);
    DrawBenchWorld::Pump();
    CProMainWindow* window = world.frame->GetMainWindow();
    for (auto _ : state) {
        window->DrawGraph(false);
        window->Update();
    }
}
BENCHMARK(BM_MainWindowStoredDrawGraph)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvodrawbench"));
    // CreateTempFileName creates a file to reserve the name; it has to go before a folder can take
    // that name.
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxSetEnv(wxT("PLURIMOND_USB_HOST"), wxT("sim:0"));
    wxApp::SetInitializerFunction(CreateDrawBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    // Comes after the cleanup, when the application object can no longer write there.
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
