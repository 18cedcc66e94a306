// One rebuild of the main recording window's sweep strip, as every acquired sweep of a scope
// recording runs it, for a file of many sweeps, in milliseconds. The block names stand in
// for the recorded blocks. Needs a display: run under xvfb-run -a.
#include "CAcquisitionSettings.h"
#include "CDataModule.h"
#include "CMainFrame.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/utils.h>

namespace {

class CSweepBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateSweepBenchApp()
{
    return new CSweepBenchApp;
}

// A shown frame in the multiple-scope mode over `sweeps` block names.
struct SweepBenchWorld
{
    explicit SweepBenchWorld(int sweeps)
    {
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        module.GetAcquisitionSettings().m_acquisition_mode = 2;
        wxArrayString& names = module.GetBlockNameVector();
        names.Clear();
        for (int i = 0; i < sweeps; ++i)
            names.Add(wxString::Format(wxT("%d"), i + 1));
        frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxDefaultPosition, wxSize(1600, 900),
                               wxDEFAULT_FRAME_STYLE);
        wxGetApp().GetDocument()->SetFrame(frame);
        frame->Show();
        Pump();
        window = frame->GetMainWindow();
        window->UpdateSweepGrid();
    }
    ~SweepBenchWorld()
    {
        doc->DataModule().GetBlockNameVector().Clear();
        doc->DataModule().GetAcquisitionSettings().m_acquisition_mode = 0;
        frame->Destroy();
        wxGetApp().GetDocument()->SetFrame(nullptr);
        Pump();
    }
    static void Pump()
    {
        for (int i = 0; i < 20; ++i)
            wxYield();
    }

    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
};

// The newest sweep highlighted: the strip shows the last columns.
void BM_SweepStripNewSweep(benchmark::State& state)
{
    SweepBenchWorld world(int(state.range(0)));
    for (auto _ : state)
        world.window->OnAcquiredSweep();
}
BENCHMARK(BM_SweepStripNewSweep)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// An older sweep highlighted: the strip keeps its scrolled position.
void BM_SweepStripScrolled(benchmark::State& state)
{
    SweepBenchWorld world(int(state.range(0)));
    auto* grid = wxWindow::FindWindowById(CProMainWindow::ID_SWEEP_GRID, world.window);
    wxGridEvent click(CProMainWindow::ID_SWEEP_GRID, wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, int(state.range(0) / 2));
    grid->ProcessWindowEvent(click);
    for (auto _ : state)
        world.window->UpdateSweepGrid();
}
BENCHMARK(BM_SweepStripScrolled)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvosweepbench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxApp::SetInitializerFunction(CreateSweepBenchApp);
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
