// The blood-pressure dialog on one hour of display at 1000 points per second (three pressures
// and an ECG, the four channels the main window shows at first; a beat every 0.9 s): the channel change (series,
// smoothing, derivatives and the raw-data chart's buffer), the selection pass over the whole hour with the graph's
// curves, and each chart's picture drawn alone: the raw-data chart's two traces of 3,600,000 points and the results
// graph's average, selected beat and landmarks. Milliseconds per run; one 60 Hz frame is 16.7 ms. Needs a display: run
// under xvfb-run -a.
#include "CBPcalculationsdialog.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CXYDataChart.h"
#include "CzvoChGraph.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

constexpr int BP_GRAPH_BENCH_POINTS = 3600 * 1000;

class CBPGraphBenchApp : public wxApp
{
public:
    // No window is made here and the base version is not called, so the command line is not parsed
    // a second time by the toolkit.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateBPGraphBenchApp()
{
    return new CBPGraphBenchApp;
}

double BPGraphBenchBump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

float BPGraphBenchValue(int channel, int i)
{
    const double phase = double(i % 900) / 900.0;
    const double wobble = 0.3 * std::sin(i * 0.37);
    if (channel == 3)
        return float(BPGraphBenchBump(phase, 0.1, 0.006));
    // Base and height shift with the channel: channel 0 peaks near 5 + 110 = 115, channel 1 near
    // 105 and channel 2 near 95, all inside the 0 to 150 display range.
    return float(5 + (110 - 20 * channel) * BPGraphBenchBump(phase, 0.32, 0.09) + 10 * channel + wobble);
}

struct BPGraphBench
{
    // The order matters: the settings give the document its four channels, the channels then take
    // their data, the display window learns the extent, and the dialog comes last so that it finds
    // everything in place.
    BPGraphBench()
    {
        // A copy is edited and handed back whole further down, so the module gets the four
        // channels in one change.
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(4, CChannelUnitsSettings());
        settings.m_ain_used.reset();
        const char* titles[] = {"LV", "Arterial", "Venous", "ECG"};
        for (size_t c = 0; c < 4; ++c) {
            settings.m_ain_calibration[c].SetTitle(titles[c]);
            settings.m_ain_calibration[c].m_display_max = c < 3 ? 150 : 2;
            settings.m_ain_calibration[c].m_display_min = c < 3 ? 0 : -1;
            settings.m_ain_used.set(c);
        }
        document.DataModule().SetAcquisitionSettings(settings, false);
        for (int c = 0; c < 4; ++c) {
            // The pointer is used without a test; the settings applied above must have produced a
            // display channel for each of the indices 0 to 3.
            CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(c);
            channel->ReserveDataSize(BP_GRAPH_BENCH_POINTS, 1);
            for (int i = 0; i < BP_GRAPH_BENCH_POINTS; ++i)
                channel->AddData(BPGraphBenchValue(c, i));
            channel->SetScale(c < 3 ? 150 : 2, c < 3 ? 0 : -1);
        }
        benchwindow::ShowWholeForAnalysis(document.GetDisplayWindow(), BP_GRAPH_BENCH_POINTS, 1000.0f);
        frame = new wxFrame(nullptr, wxID_ANY, "bp", wxDefaultPosition, wxSize(1400, 1000));
        dialog =
            new CBPcalculationsdialog(frame, &document, CBPcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                      wxSize(1400, 1000), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->UpdateDialogWithData(&document);
        // Fixed chart sizes keep the number of pixels drawn, and so the picture timings,
        // independent of the dialog's layout.
        dialog->m_data_chart->SetSize(1200, 300);
        dialog->m_xy_chart->SetSize(700, 500);
    }
    ~BPGraphBench() { frame->Destroy(); }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CBPcalculationsdialog* dialog = nullptr;
};

// The benchmarks are plain functions and reach the dialog through this pointer. It is filled in
// main, since windows can only be made once the toolkit has started.
BPGraphBench* g_bp_graph_bench = nullptr;

void BPDialogChannelChange(benchmark::State& state)
{
    CBPcalculationsdialog& d = *g_bp_graph_bench->dialog;
    for (auto _ : state) {
        d.OnChChanged();
        benchmark::DoNotOptimize(d.m_trace_buffer.data());
    }
    // A dialog that read nothing would finish very quickly; the run is then reported as an error
    // and not as a good time.
    if (d.m_trace_points != BP_GRAPH_BENCH_POINTS)
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(BPDialogChannelChange)->Unit(benchmark::kMillisecond);

void BPDialogSelectionAndGraph(benchmark::State& state)
{
    CBPcalculationsdialog& d = *g_bp_graph_bench->dialog;
    // The selection works on the series this call reads, so it must come first; it stays outside
    // the timing, being measured on its own above.
    d.OnChChanged();
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_average_points.data());
    }
    state.counters["beats"] = d.m_num_cycles;
    // The hour holds 3,600,000 / 900 = 4,000 beats. The limit leaves room for beats that are not
    // accepted, yet catches a selection that mostly failed.
    if (d.m_num_cycles < 3000)
        state.SkipWithError("the selection found too few beats");
}
BENCHMARK(BPDialogSelectionAndGraph)->Unit(benchmark::kMillisecond);

void BPDialogRawChartPicture(benchmark::State& state)
{
    CBPcalculationsdialog& d = *g_bp_graph_bench->dialog;
    // Fills the trace buffer once, so that the loop times the drawing alone.
    d.OnChChanged();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_data_chart->GetBitmap());
}
BENCHMARK(BPDialogRawChartPicture)->Unit(benchmark::kMillisecond);

void BPDialogCurvesPicture(benchmark::State& state)
{
    CBPcalculationsdialog& d = *g_bp_graph_bench->dialog;
    // Channel data, selection, curves: each step uses the result of the one before, and only the
    // picture is timed.
    d.OnChChanged();
    d.OnRawDataChanged();
    d.UpdateGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    if (d.m_average_points.empty())
        state.SkipWithError("the graph drew no average");
}
BENCHMARK(BPDialogCurvesPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs first because it takes the benchmark options out of argc and argv before the toolkit
    // sees them.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateBPGraphBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_bp_graph_bench = new BPGraphBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_bp_graph_bench;
    // Destroying a top-level window only queues it; idle processing deletes it, and with it the
    // dialog, its child. No event loop runs here, so this call does that before the toolkit is
    // shut down.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
