// The recording window's share of the GUI thread: the main frame, shown, over a simulated
// ZVO716 (PLURIMOND_USB_HOST=sim:m9) recording its 16 inputs at 1,000 samples per second for
// 10 s, driven by the toolkit's own event loop as the program is: the worker's data events
// raise the window's redraw, which runs when the loop is idle. Reported per run: the GUI
// thread's CPU time over the wall time ("gui_share", a fraction of one core; the goal is
// under 0.15), the first strip's paints per second and the strips shown. With
// ZVO_SHARE_SCREENSHOT set to a path, the frame's picture after 8 s of the first run is
// saved there as a PNG. Needs a display: run under xvfb-run -a -s "-screen 0 2200x1800x24".
#include "CAcquisitionSettings.h"
#include "CDataModule.h"
#include "CChannelChart.h"
#include "CMainChartPanel.h"
#include "CMainFrame.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CZvoBaseChart.h"
#include "PlurimondApp.h"
#include "ZvoDataModuleEvents.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

constexpr double RECORD_SECONDS = 10.0;
constexpr double RECORD_SPEED = 1000.0;
constexpr int RECORD_INPUTS = 16;

class CShareBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateShareBenchApp()
{
    return new CShareBenchApp;
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The frame over the simulated unit, every input a channel of the view.
struct ShareBenchWorld
{
    ShareBenchWorld()
    {
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        int count = 0;
        module.FindDevices(count, false);
        CAcquisitionSettings& settings = module.GetAcquisitionSettings();
        settings.m_speed = RECORD_SPEED;
        for (int i = 0; i < RECORD_INPUTS; ++i) {
            settings.SetInputMode(i, 1);
            settings.m_displayed.set(static_cast<size_t>(i));
        }
        settings.UpdateChannelsUsed(false);
        module.OnAcquisitionSettingsChanged(false);
        doc->MainWindowViews().clear();
        doc->OnAcquisitionSettingsChanged();
        doc->SetCurrentViewIndex(0);
        frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxPoint(0, 0), wxSize(1920, 1400),
                               wxDEFAULT_FRAME_STYLE);
        frame->Show();
        frame->OnAcqSettingsChanged();
        doc->SetDisplayTimeValue(RECORD_SECONDS);
        // The first strip's paints count the frames the window shows.
        CMainChartPanel* panel = frame->GetMainWindow()->GetChartPanel();
        if (panel->GetNumChannels() > 0)
            panel->GetChannelChart(0)->m_chart->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                ++paints;
                event.Skip();
            });
        // The application object hands the worker's data events to its frame.
        wxTheApp->Bind(wxEVT_ZVO_ON_DATA_ACQUIRED, &ShareBenchWorld::OnDataAcquired, this);
        Run(0.5);
    }
    ~ShareBenchWorld()
    {
        wxTheApp->Unbind(wxEVT_ZVO_ON_DATA_ACQUIRED, &ShareBenchWorld::OnDataAcquired, this);
        CDataModule& module = doc->DataModule();
        if (module.GetRecordFlags() & CDataModule::RECORD_LIVE)
            module.Stop(false);
        Run(0.2);
        delete frame;
        Run(0.2);
    }
    void OnDataAcquired(wxThreadEvent& event)
    {
        frame->OnDataAcquired();
        event.Skip();
    }
    // What the frame shows, as the screen has it.
    void Screenshot(const char* path) const
    {
        wxScreenDC source;
        const wxRect area = frame->GetScreenRect();
        wxBitmap bitmap(area.width, area.height, 24);
        wxMemoryDC target(bitmap);
        target.Blit(0, 0, area.width, area.height, &source, area.x, area.y);
        target.SelectObject(wxNullBitmap);
        bitmap.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }
    // The toolkit's event loop for the seconds.
    static void Run(double seconds)
    {
        wxGUIEventLoop loop;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
        timer.StartOnce(static_cast<int>(seconds * 1000));
        loop.Run();
    }

    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    int paints = 0;
};

void RecordingWindowGuiShare(benchmark::State& state)
{
    ShareBenchWorld world;
    CDataModule& module = world.doc->DataModule();
    CProMainWindow* window = world.frame->GetMainWindow();
    double share = 0;
    double redraws = 0;
    double points = 0;
    for (auto _ : state) {
        double display_time = world.doc->DisplayTime();
        const int started = module.Start(CDataModule::RECORD_SAVING, display_time, false);
        world.doc->SetDisplayTimeValue(display_time);
        if (started != 0) {
            state.SkipWithError("the recording did not start");
            return;
        }
        window->OnRecordingStarted(true);
        const int paints = world.paints;
        const double cpu = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const char* shot = std::getenv("ZVO_SHARE_SCREENSHOT");
        if (shot && state.iterations() == 0) {
            ShareBenchWorld::Run(RECORD_SECONDS - 2.0);
            world.Screenshot(shot);
            ShareBenchWorld::Run(2.0);
        } else {
            ShareBenchWorld::Run(RECORD_SECONDS);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        share += (ThreadCpuSeconds() - cpu) / wall;
        redraws += static_cast<double>(world.paints - paints) / wall;
        points += static_cast<double>(module.GetRecordedPointCount());
        module.Stop(true);
        window->OnRecordingStopped(false, false);
        ShareBenchWorld::Run(0.2);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["gui_share"] = share / runs;
    state.counters["paints_per_s"] = redraws / runs;
    state.counters["points"] = points / runs;
    state.counters["strips"] = window->GetChartPanel()->GetNumChannels();
}
BENCHMARK(RecordingWindowGuiShare)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvosharebench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxSetEnv(wxT("PLURIMOND_USB_HOST"), wxT("sim:m9"));
    wxApp::SetInitializerFunction(CreateShareBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxPNGHandler);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
