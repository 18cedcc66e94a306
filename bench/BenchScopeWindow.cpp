// The scope window's redraw and sweep-grid rebuild, in milliseconds. A window 2000 pixels
// wide shows 8 channels of 50 sweeps of 100 000 points (10 s at 10 000 per second): one
// redraw (DrawGraph: extraction of the selected sweeps, the strips, the labels and the bar,
// then the paint) with 20 sweeps overlaid and their average drawn, against the same redraw
// of one sweep; and InitializeSweepGrid over 5000 sweep names. Needs a display: run under
// xvfb-run -a.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CDataModule.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <memory>

namespace {

constexpr size_t CHANNELS = 8;
constexpr int SWEEPS = 50;
constexpr int64_t SWEEP_POINTS = 100000;
constexpr double SPEED = 10000;

class CScopeBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateScopeBenchApp()
{
    return new CScopeBenchApp;
}

void UseScopeInputs(CAcquisitionSettings& s)
{
    benchinputs::UseAnalogInputs(s, SPEED, CHANNELS);
    s.m_acquisition_mode = 2;
}

void Pump()
{
    for (int i = 0; i < 20; ++i)
        wxYield();
}

// The document of sweeps, a shown frame holding the scope window, the window activated.
struct ScopeBenchWorld
{
    ScopeBenchWorld()
    {
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        UseScopeInputs(module.GetAcquisitionSettings());
        for (int b = 0; b < SWEEPS; ++b) {
            auto block = std::make_unique<COnlineBlock>();
            block->m_block_number = b;
            UseScopeInputs(block->m_acq_settings);
            block->m_acq_settings.m_num_points = SWEEP_POINTS;
            block->SetupDataChannels();
            for (size_t c = 0; c < CHANNELS; ++c) {
                for (int64_t i = 0; i < SWEEP_POINTS; ++i)
                    block->m_analog_channels[c].AppendToOfflineDisplayData(float((i * int64_t(c + 1) + b * 37) % 1009) -
                                                                           500.0f);
            }
            CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
        }
        module.UpdateBlockList();
        module.OnAcquisitionSettingsChanged(false);
        doc->OnAcquisitionSettingsChanged();
        module.UpdateTotalRecordingTime();
        doc->SetDisplayTimeValue(SWEEP_POINTS / SPEED);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Scope"), wxDefaultPosition, wxSize(2000, 1000));
        window = new CScopeWindow(doc, frame, wxID_ANY);
        frame->Show();
        Pump();
        doc->SetCurrentSweepIndex(0);
        window->ActivateWindow();
    }
    ~ScopeBenchWorld()
    {
        frame->Destroy();
        Pump();
    }
    // The current sweep and `others` more selected, the average drawn over them.
    void Select(int others)
    {
        window->InitializeSweepGrid();
        for (int i = 1; i <= others; ++i)
            window->SelectSweep(i * (SWEEPS / (others + 1)));
        window->m_chart_panel->ShowAverageSweep(others > 0);
    }
    void Redraw()
    {
        window->DrawGraph();
        frame->Update();
    }

    CPlxDocument* doc = nullptr;
    wxFrame* frame = nullptr;
    CScopeWindow* window = nullptr;
};

ScopeBenchWorld& World()
{
    static ScopeBenchWorld* world = new ScopeBenchWorld;
    return *world;
}

void BM_ScopeDrawGraph20SweepsAndAverage(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(19);
    for (auto _ : state)
        world.Redraw();
    state.counters["sweeps"] =
        double(std::count(world.window->m_sweep_selection.begin(), world.window->m_sweep_selection.end(), 1));
}
BENCHMARK(BM_ScopeDrawGraph20SweepsAndAverage)->Unit(benchmark::kMillisecond);

// The document's part of the redraw alone: the selected sweeps' display data and average.
void BM_ScopeExtraction20SweepsAndAverage(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(19);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.doc->UpdateScopeDisplayGraph(world.window->m_sweep_selection, 0));
}
BENCHMARK(BM_ScopeExtraction20SweepsAndAverage)->Unit(benchmark::kMillisecond);

// Reference: the strips showing the current sweep alone.
void BM_ScopeDrawGraphOneSweep(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(0);
    for (auto _ : state)
        world.Redraw();
}
BENCHMARK(BM_ScopeDrawGraphOneSweep)->Unit(benchmark::kMillisecond);

// The redraws after a real change, each step undone by the next: a sweep selected and
// unselected (21 and 20 sweeps with their average), the window scrolled by a quarter of a
// sweep and back (a window of half a sweep), the average shown and hidden.
void BM_ScopeRedrawAfterSelection(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(19);
    world.Redraw();
    const int extra = SWEEPS - 1;
    for (auto _ : state) {
        world.window->SelectSweep(extra);
        world.Redraw();
    }
    world.Select(19);
}
BENCHMARK(BM_ScopeRedrawAfterSelection)->Unit(benchmark::kMillisecond);

void BM_ScopeRedrawAfterScroll(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(19);
    const double sweep = SWEEP_POINTS / SPEED;
    world.doc->SetDisplayTimeValue(sweep / 2);
    world.Redraw();
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        world.doc->SetSweepTimeOffset(moved ? sweep / 4 : 0.0);
        world.doc->SetDisplayStart(world.doc->SweepTimeOffset() + world.doc->SweepDisplayStart());
        world.Redraw();
    }
    world.doc->SetSweepTimeOffset(0);
    world.doc->SetDisplayStart(world.doc->SweepDisplayStart());
    world.doc->SetDisplayTimeValue(sweep);
    world.Redraw();
}
BENCHMARK(BM_ScopeRedrawAfterScroll)->Unit(benchmark::kMillisecond);

void BM_ScopeRedrawAfterAverageToggle(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    world.Select(19);
    world.Redraw();
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        world.window->m_chart_panel->ShowAverageSweep(shown);
        world.Redraw();
    }
    world.window->m_chart_panel->ShowAverageSweep(true);
}
BENCHMARK(BM_ScopeRedrawAfterAverageToggle)->Unit(benchmark::kMillisecond);

// Reference: a plain blit of a picture of the window's size.
void BM_ScopePlainBlit(benchmark::State& state)
{
    const int w = 2000, h = 1000;
    wxBitmap source(w, h, 24);
    {
        wxMemoryDC dc(source);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    for (auto _ : state) {
        wxBitmap target(w, h, 24);
        wxMemoryDC to(target);
        wxMemoryDC from(source);
        to.Blit(0, 0, w, h, &from, 0, 0);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_ScopePlainBlit)->Unit(benchmark::kMillisecond);

// The grid's rebuild over 5000 sweep names, the names standing in for the blocks.
void BM_ScopeInitializeSweepGrid5000(benchmark::State& state)
{
    ScopeBenchWorld& world = World();
    wxArrayString& names = world.doc->DataModule().GetBlockNameVector();
    const wxArrayString kept = names;
    names.Clear();
    for (int i = 0; i < 5000; ++i)
        names.Add(wxString::Format(wxT("%d"), i + 1));
    for (auto _ : state)
        world.window->InitializeSweepGrid();
    names = kept;
    world.window->InitializeSweepGrid();
}
BENCHMARK(BM_ScopeInitializeSweepGrid5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvoscopebench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxApp::SetInitializerFunction(CreateScopeBenchApp);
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
