// The electroretinogram dialog's graphs on sweeps of 2,000 samples at 2,000 per second: a
// first group of 100 sweeps and 49 more of 20 (50 groups). The ERG graph of the first group
// rebuilt (re-average, curves, labels) and its picture drawn, the waterfall of the 50 groups
// likewise; the re-average of the group alone beside a plain summing loop; the averaged
// export text of the 50 groups beside a plain fprintf loop. Milliseconds per run; one 60 Hz
// frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "CERGAverageExport.h"
#include "CERGcalculationsdialog.h"
#include "CPlxDocument.h"
#include "CXYDataChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

namespace {

// Times the dialog's redraws, averaging and export through a single ERGGraphBench that the
// benchmarks share by a global pointer. main starts the toolkit, creates that object, runs the
// benchmarks and takes things down in reverse order. The constructor fills the dialog's analysis
// directly and calculates the groups, so baselines and averages exist before any timing. The
// redraw benchmarks first pick their view with Show, and the plain loops read the same analysis
// data as the code they are compared with.
constexpr int ERG_GRAPH_LENGTH = 2000;
constexpr int ERG_GRAPH_FIRST_GROUP = 100;
constexpr int ERG_GRAPH_GROUP = 20;
constexpr int ERG_GRAPH_GROUPS = 50;
constexpr float ERG_GRAPH_RATE = 2000.0f;

class CERGGraphBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// The toolkit calls this to create its application object, as no application macro is used here;
// the toolkit then owns the result.
wxAppConsole* CreateERGGraphBenchApp()
{
    return new CERGGraphBenchApp;
}

std::deque<float> ERGGraphBenchSweep(int s)
{
    std::deque<float> x(ERG_GRAPH_LENGTH);
    for (int i = 0; i < ERG_GRAPH_LENGTH; ++i) {
        const double t = i * 1000.0 / ERG_GRAPH_RATE;
        x[size_t(i)] =
            float(0.01 * s - 40 * std::exp(-std::pow((t - 25) / 4, 2)) + 110 * std::exp(-std::pow((t - 80) / 9, 2)) +
                  8 * std::sin(2 * M_PI * 150 * t / 1000) * std::exp(-std::pow((t - 55) / 12, 2)) +
                  0.3 * std::sin(i * 1.7 + s));
    }
    return x;
}

struct ERGGraphBench
{
    ERGGraphBench()
    {
        // 100 + 49 * 20 = 1,080 sweeps.
        const int sweeps = ERG_GRAPH_FIRST_GROUP + (ERG_GRAPH_GROUPS - 1) * ERG_GRAPH_GROUP;
        for (int s = 0; s < sweeps; ++s)
            data.push_back(ERGGraphBenchSweep(s));
        // The frame is the dialog's parent, so destroying the frame takes the dialog with it and
        // the destructor needs no second call.
        frame = new wxFrame(nullptr, wxID_ANY, "erg", wxDefaultPosition, wxSize(1400, 1000));
        dialog = new CERGcalculationsdialog(frame, &document);
        dialog->SetSize(1400, 1000);
        dialog->m_xy_chart->SetSize(700, 500);
        CERGGroupAnalysis& a = dialog->m_analysis;
        for (int s = 0; s < sweeps; ++s) {
            CERGClassifierData r;
            // True for sweeps 0, 100, 120 and so on up to 1,060: one start for the large group and
            // 49 for the small ones.
            const bool first =
                s == 0 || (s >= ERG_GRAPH_FIRST_GROUP && (s - ERG_GRAPH_FIRST_GROUP) % ERG_GRAPH_GROUP == 0);
            r.start_interval = first ? 30.0 : 1.0;
            a.m_sweep_records.push_back(r);
            // The analysis gets pointers into data, which was filled completely before and must
            // stay unchanged while the dialog is in use.
            a.m_sweep_data.push_back(&data[size_t(s)]);
        }
        // The dialog and its analysis each keep a rate, so both are set before the calculation.
        dialog->m_sample_rate = a.m_sample_rate = ERG_GRAPH_RATE;
        dialog->CreateRecordingGroupsIfMissing();
        dialog->CalculateParametersForAllGroups();
    }
    ~ERGGraphBench() { frame->Destroy(); }
    void Show(int item)
    {
        dialog->m_cycle_list->SetSelection(item);
        // Setting a list selection from code sends no event, so the handler's work has to be
        // called by hand.
        dialog->ShowCyclesInCurrentGroup();
        dialog->m_sweep_list->SetSelection(1);
    }

    CPlxDocument document;
    std::deque<std::deque<float>> data;
    wxFrame* frame = nullptr;
    CERGcalculationsdialog* dialog = nullptr;
};

ERGGraphBench* g_erg_graph_bench = nullptr;

void ERGGraphGroupRedraw(benchmark::State& state)
{
    CERGcalculationsdialog& d = *g_erg_graph_bench->dialog;
    g_erg_graph_bench->Show(0);
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        // Fetching the bitmap belongs to the timed work, so that the picture is measured along
        // with the rebuilt curves.
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    // Checked after the loop, so that a graph with missing sweeps is reported as an error and not
    // as a fast time.
    if (d.m_sweep_curves.size() != size_t(ERG_GRAPH_FIRST_GROUP))
        state.SkipWithError("the graph drew another number of sweeps");
}
BENCHMARK(ERGGraphGroupRedraw)->Unit(benchmark::kMillisecond);

void ERGGraphWaterfallRedraw(benchmark::State& state)
{
    CERGcalculationsdialog& d = *g_erg_graph_bench->dialog;
    // The groups are items 0 to 49, so item 50, just behind them, is the waterfall.
    g_erg_graph_bench->Show(ERG_GRAPH_GROUPS);
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    if (d.m_sweep_curves.size() != size_t(ERG_GRAPH_GROUPS))
        state.SkipWithError("the waterfall drew another number of groups");
}
BENCHMARK(ERGGraphWaterfallRedraw)->Unit(benchmark::kMillisecond);

void ERGGraphReAverage(benchmark::State& state)
{
    CERGGroupAnalysis& a = g_erg_graph_bench->dialog->m_analysis;
    for (auto _ : state) {
        a.AverageGroup(0);
        benchmark::DoNotOptimize(a.m_group_averages[0].size());
    }
}
BENCHMARK(ERGGraphReAverage)->Unit(benchmark::kMillisecond);

void ERGGraphPlainAverage(benchmark::State& state)
{
    const CERGGroupAnalysis& a = g_erg_graph_bench->dialog->m_analysis;
    std::vector<float> sum(ERG_GRAPH_LENGTH);
    std::deque<float> out;
    for (auto _ : state) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int s = 0; s < ERG_GRAPH_FIRST_GROUP; ++s) {
            // The baselines were worked out when the bench object was made, so this loop pays only
            // for subtracting and summing.
            const float baseline = float(a.m_sweep_baselines[size_t(s)]);
            auto it = a.m_sweep_data[size_t(s)]->begin();
            for (float& v : sum)
                v += *it++ - baseline;
        }
        // The sums go into a deque because the analysis keeps its averages in deques too; the
        // division then runs there.
        out.assign(sum.begin(), sum.end());
        for (float& v : out)
            v /= float(ERG_GRAPH_FIRST_GROUP);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(ERGGraphPlainAverage)->Unit(benchmark::kMillisecond);

void ERGGraphExportText(benchmark::State& state)
{
    const CERGGroupAnalysis& a = g_erg_graph_bench->dialog->m_analysis;
    for (auto _ : state) {
        const wxString text = CERGAverageExport::Text(a.m_group_averages, ERG_GRAPH_RATE, false);
        // The conversion to UTF-8 is timed as well, since the fprintf loop beside it also ends in
        // bytes.
        const wxScopedCharBuffer bytes = text.utf8_str();
        benchmark::DoNotOptimize(bytes.length());
    }
}
BENCHMARK(ERGGraphExportText)->Unit(benchmark::kMillisecond);

void ERGGraphPlainFprintf(benchmark::State& state)
{
    const CERGGroupAnalysis& a = g_erg_graph_bench->dialog->m_analysis;
    // The null device takes the text without disk work, leaving the cost of formatting and
    // buffering.
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        std::fprintf(sink, "Average ERG Group Data\nTime (ms),");
        for (size_t k = 1; k <= a.m_group_averages.size(); ++k)
            std::fprintf(sink, "Group%d,", int(k));
        std::fprintf(sink, "\n");
        for (int j = 0; j < ERG_GRAPH_LENGTH; ++j) {
            // One row per sample, with the time in milliseconds: j = 3 gives 1.5. The inner loop
            // expects each average to hold 2,000 samples.
            std::fprintf(sink, "%g,", j * 1000.0 / ERG_GRAPH_RATE);
            for (const std::deque<float>& average : a.m_group_averages)
                std::fprintf(sink, "%f,", double(average[size_t(j)]));
            std::fprintf(sink, "\n");
        }
    }
    std::fclose(sink);
}
BENCHMARK(ERGGraphPlainFprintf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Goes first because it removes the benchmark flags from argc and argv before the toolkit
    // reads what is left.
    benchmark::Initialize(&argc, argv);
    // Must be set before wxEntryStart, which creates the application object through it.
    wxApp::SetInitializerFunction(CreateERGGraphBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    // Windows can only be made once the toolkit runs, and the benchmarks use this pointer without
    // a check, so it is set between the two.
    g_erg_graph_bench = new ERGGraphBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_erg_graph_bench;
    // Destroying a frame only queues it for deletion; an idle pass lets that happen before the
    // toolkit is cleaned up.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
