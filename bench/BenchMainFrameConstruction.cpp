// Building the main frame: menus, toolbars, the main recording window with its strips'
// panel, the centre and side windows, 32 meter tiles and the panes, then destroying it, in
// milliseconds per frame. Needs a display: run under xvfb-run -a.
#include "CMainFrame.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

namespace {

class CFrameBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateFrameBenchApp()
{
    return new CFrameBenchApp;
}

void BM_MainFrameConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        auto* frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxDefaultPosition,
                                     wxSize(1280, 900), wxDEFAULT_FRAME_STYLE);
        wxGetApp().GetDocument()->SetFrame(frame);
        delete frame;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(BM_MainFrameConstruction)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // A user folder of its own, and no unit on the bus.
    const wxString home = wxFileName::CreateTempFileName(wxT("zvoframebench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxSetEnv(wxT("PLURIMOND_USB_HOST"), wxT("sim:0"));
    wxApp::SetInitializerFunction(CreateFrameBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
