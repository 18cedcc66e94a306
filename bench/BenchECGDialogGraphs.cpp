// The ECG dialog's graph views, each rebuilt and drawn by the chart into its 1,000 x 600
// picture: the ECG view of a group of 100 cycle windows of 2,000 samples (1000 samples/s),
// and the waterfall of 100 group averages of the same length. Milliseconds per run; one
// 60 Hz frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "CAutoMarkCalculation.h"
#include "CECGcalculationsdialog.h"
#include "CXYDataChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

// Times the dialog's graph drawing alone, without any analysis before it. EcgGraphBench writes
// made-up cycles, averages and measurement rows straight into the dialog's members, and the
// benchmarks then call its drawing methods and ask the chart for its bitmap. All of them share the
// one dialog behind g_ecg_graph_bench, so each that needs a certain view sets it up before its
// timed loop, and the one that changes the check marks puts them back.
constexpr int ECG_GRAPH_BENCH_CYCLES = 100;
constexpr int ECG_GRAPH_BENCH_SAMPLES = 2000;

class CEcgGraphBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateEcgGraphBenchApp()
{
    return new CEcgGraphBenchApp;
}

std::deque<float> EcgGraphBenchWindow(int cycle)
{
    std::deque<float> w;
    for (int j = 0; j < ECG_GRAPH_BENCH_SAMPLES; ++j) {
        const double t = (j - 500) / 1000.0;
        w.push_back(float(std::exp(-t * t / 0.0001) + 0.3 * std::exp(-(t - 0.25) * (t - 0.25) / 0.002) +
                          0.01 * std::sin(j * 0.37 + cycle)));
    }
    return w;
}

struct EcgGraphBench
{
    EcgGraphBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "ecg", wxDefaultPosition, wxSize(1400, 1000));
        d = new CECGcalculationsdialog(frame, CECGcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                       wxSize(1400, 1000), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        d->m_xy_chart->SetSize(1000, 600);
        d->m_ecg_data.assign(1, 0.0f);
        d->m_classifier_changed = false;
        // The window must agree with the made-up samples: from -0.5 to 1.5 s is 2 s, which at 1000
        // samples/s makes the 2000 samples of each waveform.
        d->m_avg_window_start = -0.5;
        d->m_avg_window_end = 1.5;
        d->m_x_min = -0.5;
        d->m_x_max = 1.5;
        d->m_row_rates.assign(ECG_GRAPH_BENCH_CYCLES, 1000.0);
        for (int c = 0; c < ECG_GRAPH_BENCH_CYCLES; ++c) {
            CECGClassifierData cycle;
            cycle.m_state = 1;
            cycle.m_rate = 60;
            d->m_classifier_data.push_back(cycle);
            d->m_cycle_waveforms.push_back(EcgGraphBenchWindow(c));
            d->m_average_cycles.push_back(EcgGraphBenchWindow(c));
            std::vector<double> row(CAutoMarkCalculation::ECG_ROW_SIZE, 0.0);
            // Entries 37 to 47 rise in steps of 50, from 300 to 800; the rest of the row stays 0.
            // The row must therefore have at least 48 entries.
            for (int k = 37; k < 48; ++k)
                row[size_t(k)] = 300 + 50 * (k - 37);
            d->m_cycle_values.push_back(row);
            d->m_cycle_list->Check(d->m_cycle_list->Append(wxString::Format("%d", c + 1)));
        }
        // Leaves two default entries after the 100 cycles, 102 in all, while m_num_cycles stays at
        // 100.
        d->m_classifier_data.resize(d->m_classifier_data.size() + 2);
        // A single group: it starts at cycle 0 and the next start, 100, closes it.
        d->m_group_starts = {0, ECG_GRAPH_BENCH_CYCLES};
        d->m_num_cycles = ECG_GRAPH_BENCH_CYCLES;
        d->m_cycle_list->SetSelection(0);
    }
    ~EcgGraphBench() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CECGcalculationsdialog* d = nullptr;
};

EcgGraphBench* g_ecg_graph_bench = nullptr;

void ECGDialogEcgView(benchmark::State& state)
{
    CECGcalculationsdialog& d = *g_ecg_graph_bench->d;
    for (auto _ : state) {
        d.UpdateECGGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    // The ECG view is expected to leave one trace fewer than there are cycles, 99 for 100, unlike
    // the waterfall with its full 100.
    if (d.m_cycle_traces.size() + 1 != size_t(ECG_GRAPH_BENCH_CYCLES))
        state.SkipWithError("the ECG view did not draw the group");
}
BENCHMARK(ECGDialogEcgView)->Unit(benchmark::kMillisecond);

// The two halves of the ECG view apart: the traces rebuilt, and the chart's picture alone.
void ECGDialogEcgViewRebuildOnly(benchmark::State& state)
{
    CECGcalculationsdialog& d = *g_ecg_graph_bench->d;
    for (auto _ : state) {
        d.UpdateECGGraph();
        benchmark::DoNotOptimize(d.m_cycle_traces.data());
    }
}
BENCHMARK(ECGDialogEcgViewRebuildOnly)->Unit(benchmark::kMillisecond);

void ECGDialogEcgViewPictureOnly(benchmark::State& state)
{
    CECGcalculationsdialog& d = *g_ecg_graph_bench->d;
    // Builds the traces once, untimed, so the loop measures the picture alone and does not depend
    // on which benchmark ran before.
    d.UpdateECGGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(ECGDialogEcgViewPictureOnly)->Unit(benchmark::kMillisecond);

void ECGDialogWaterfall(benchmark::State& state)
{
    CECGcalculationsdialog& d = *g_ecg_graph_bench->d;
    d.UpdateECGGraph();
    for (auto _ : state) {
        d.DrawWaterFallGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    if (d.m_cycle_traces.size() != size_t(ECG_GRAPH_BENCH_CYCLES))
        state.SkipWithError("the waterfall drew no group");
}
BENCHMARK(ECGDialogWaterfall)->Unit(benchmark::kMillisecond);

// A hundred staggered traces leave the 1,000 x 600 chart no area of its own (each trace is
// shifted 10 pixels per trace); 20 of the groups checked leave 800 x 400 pixels.
void ECGDialogWaterfallOfTwenty(benchmark::State& state)
{
    CECGcalculationsdialog& d = *g_ecg_graph_bench->d;
    d.UpdateECGGraph();
    // Checks items 0, 5, 10 up to 95, which makes 20, and unchecks the others. Check sends no
    // event, so the drawing is left to the call in the loop.
    for (unsigned k = 0; k < d.m_cycle_list->GetCount(); ++k)
        d.m_cycle_list->Check(k, k % 5 == 0);
    for (auto _ : state) {
        d.DrawWaterFallGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    if (d.m_cycle_traces.size() != size_t(ECG_GRAPH_BENCH_CYCLES / 5))
        state.SkipWithError("the waterfall did not draw the checked groups");
    // The dialog is shared and the library may call this function several times, so all items are
    // checked again for whatever runs next.
    for (unsigned k = 0; k < d.m_cycle_list->GetCount(); ++k)
        d.m_cycle_list->Check(k, true);
}
BENCHMARK(ECGDialogWaterfallOfTwenty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateEcgGraphBenchApp);
    // Starts the toolkit without entering its event loop; OnInit has to be called separately
    // below.
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_ecg_graph_bench = new EcgGraphBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_ecg_graph_bench;
    // Deletes the frame that the fixture's destructor has only queued, while the toolkit is still
    // up.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
