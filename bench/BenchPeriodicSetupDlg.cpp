// The periodic set-up dialog over a one-hour recording at 1000 samples/s shown whole
// (3,600,000 display points): opening it (build, fill from the settings and the document,
// first picture of the preview), and the redraw after a drag of the preview's cursors.
// Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "BenchShownPulseHour.h"
#include "CDisplayChannel.h"
#include "CPeriodicSetupDlg.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

// Times the periodic set-up dialog inside a wxWidgets application started by hand. main starts the
// toolkit, then builds one shared fixture with the document, the settings and a parent frame,
// which both benchmarks reach through a global pointer. One benchmark builds and destroys a dialog
// per iteration; the other keeps a single dialog and sends it cursor events. The fixture owns a
// window, so it is made after the toolkit starts and deleted before the cleanup.
class CPeriodicBenchApp : public wxApp
{
public:
    // The base OnInit, which parses the command line for wxWidgets, is not called, so arguments
    // left by the benchmark library are not rejected here.
    bool OnInit() override { return true; }
};

wxAppConsole* CreatePeriodicBenchApp()
{
    return new CPeriodicBenchApp;
}

struct PeriodicBench
{
    PeriodicBench()
    {
        CAcquisitionSettings settings;
        benchpulse::ShowPulseHour(document, settings);
        working = settings;
        CCompChannelSettings rate;
        rate.m_function_type = 1;
        for (int& source : rate.m_source_channels)
            source = 0;
        rate.m_parameters[3] = 60;
        rate.m_parameters[4] = 3;
        // Both vectors get exactly one entry, matching the index 0 that the benchmarks pass to
        // SetDialogParameters.
        working.m_comp_settings.assign(1, rate);
        CChannelUnitsSettings units;
        units.SetTitle("Rate");
        working.m_comp_calibration.assign(1, units);
        frame = new wxFrame(nullptr, wxID_ANY, "periodic", wxDefaultPosition, wxSize(900, 700));
    }
    ~PeriodicBench() { frame->Destroy(); }

    CPlxDocument document;
    CAcquisitionSettings working;
    wxFrame* frame = nullptr;
};

PeriodicBench* g_periodic_bench = nullptr;

// Goal: 200 ms.
void PeriodicDialogOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new CPeriodicSetupDlg(g_periodic_bench->frame);
        dialog->SetDialogParameters(&g_periodic_bench->working, &g_periodic_bench->document, 0);
        const wxBitmap picture = dialog->m_chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
        if (!dialog->m_chart->IsShown())
            state.SkipWithError("no preview");
        dialog->Destroy();
    }
}
BENCHMARK(PeriodicDialogOpen)->Unit(benchmark::kMillisecond);

// Goal: one 60 Hz frame, 16.7 ms.
void PeriodicCursorDragRedraw(benchmark::State& state)
{
    auto* dialog = new CPeriodicSetupDlg(g_periodic_bench->frame);
    dialog->SetDialogParameters(&g_periodic_bench->working, &g_periodic_bench->document, 0);
    CZvoBaseChart* chart = dialog->m_chart;
    // The first picture is drawn before the loop, so its cost stays out of the redraw times.
    benchmark::DoNotOptimize(chart->GetBitmap().GetWidth());
    state.counters["width"] = chart->m_width;
    state.counters["height"] = chart->m_height;
    int step = 0;
    for (auto _ : state) {
        // The cursor moves from 0.5 (step 0) down to 0.401 (step 99), then jumps back to 0.5, so
        // no iteration repeats the position before it.
        chart->m_cursor_location[0] = 0.5f - 0.001f * static_cast<float>(step % 100);
        chart->m_cursor_location[1] = -0.2f;
        ++step;
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, chart->GetId());
        moved.SetEventObject(chart);
        // ProcessEvent runs the handlers before it returns, so their work is timed and precedes
        // the picture.
        chart->GetEventHandler()->ProcessEvent(moved);
        const wxBitmap picture = chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
    dialog->Destroy();
}
BENCHMARK(PeriodicCursorDragRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreatePeriodicBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_periodic_bench = new PeriodicBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_periodic_bench;
    // Destroy on a frame only queues it for deletion; this idle pass deletes it while the
    // application still exists.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
