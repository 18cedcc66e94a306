// The results table of an analysis dialog with 10,000 checked cycles and 31 shown
// parameters: the fill with its statistics (CalculateMeanSd) against formatting the same
// 310,000 texts into a vector, and the results text and its comma-separated form (what
// "Copy" and "Export" hand out) against joining those texts with tabs and line feeds. Milliseconds per
// run. Needs a display: run under xvfb-run -a.
#include "CCalculationsDialogBase.h"
#include "CFixedPointText.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace {

constexpr int RESULTS_BENCH_CYCLES = 10000;
// The cycle number and 31 shown parameters, the time among them.
constexpr int RESULTS_BENCH_PARAMETERS = 32;

class CResultsBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateResultsBenchApp()
{
    return new CResultsBenchApp;
}

struct ResultsBench
{
    ResultsBench()
    {
        for (int i = 0; i < RESULTS_BENCH_PARAMETERS; ++i) {
            labels.push_back(wxString::Format("P%d", i));
            decimals.push_back(i % 4);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "results", wxDefaultPosition, wxSize(1200, 900));
        dialog =
            new CCalculationsDialogBase(frame, CCalculationsDialogBase::FIRST_DIALOG_ID + 2, "bench", wxDefaultPosition,
                                        wxSize(1200, 900), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->m_num_parameters = RESULTS_BENCH_PARAMETERS;
        dialog->m_short_labels = labels.data();
        dialog->m_long_labels = labels.data();
        dialog->m_decimals = decimals.data();
        dialog->m_calc_data.m_column_mask.set();
        dialog->OnUpdateTableColumns();
        dialog->m_cycle_list = new wxCheckListBox(dialog->m_setup_panel, CCalculationsDialogBase::ID_CYCLE_LIST);
        wxArrayString items;
        for (int j = 0; j < RESULTS_BENCH_CYCLES; ++j)
            items.Add(wxString::Format("Cycle %d", j + 1));
        dialog->m_cycle_list->Set(items);
        for (int j = 0; j < RESULTS_BENCH_CYCLES; ++j) {
            dialog->m_cycle_list->Check(unsigned(j), j % 7 != 3);
            std::vector<double> row(RESULTS_BENCH_PARAMETERS);
            row[0] = j + 1;
            row[1] = 0.8 * j;
            for (int i = 2; i < RESULTS_BENCH_PARAMETERS; ++i)
                row[size_t(i)] = 100.0 * i + 0.37 * j - 0.001 * j * i;
            dialog->m_cycle_values.push_back(row);
        }
        dialog->m_num_cycles = RESULTS_BENCH_CYCLES;
        // The first two fills fit the column widths; the benchmark measures the later ones.
        dialog->m_autosize_count = 0;
        dialog->CalculateMeanSd();
    }
    ~ResultsBench() { frame->Destroy(); }

    // The cycle cells' texts, cycle after cycle.
    std::vector<wxString> FormattedCells() const
    {
        std::vector<wxString> texts;
        texts.reserve(size_t(RESULTS_BENCH_CYCLES) * (RESULTS_BENCH_PARAMETERS - 1));
        for (const std::vector<double>& row : dialog->m_cycle_values)
            for (int i = 1; i < RESULTS_BENCH_PARAMETERS; ++i)
                texts.push_back(CFixedPointText::Format(row[size_t(i)], decimals[size_t(i)]));
        return texts;
    }

    std::vector<wxString> labels;
    std::vector<int32_t> decimals;
    wxFrame* frame = nullptr;
    CCalculationsDialogBase* dialog = nullptr;
};

ResultsBench* g_results_bench = nullptr;

void ResultsFillWithStatistics(benchmark::State& state)
{
    for (auto _ : state)
        g_results_bench->dialog->CalculateMeanSd();
}
BENCHMARK(ResultsFillWithStatistics)->Unit(benchmark::kMillisecond);

void ResultsFormatTextsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<wxString> texts = g_results_bench->FormattedCells();
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(ResultsFormatTextsOnly)->Unit(benchmark::kMillisecond);

// What "Copy" puts on the clipboard: the tab-separated results text.
void ResultsTableText(benchmark::State& state)
{
    for (auto _ : state) {
        wxString text = g_results_bench->dialog->GetResultsText();
        benchmark::DoNotOptimize(text.wx_str());
    }
}
BENCHMARK(ResultsTableText)->Unit(benchmark::kMillisecond);

// What the comma-separated export writes.
void ResultsTableCsvText(benchmark::State& state)
{
    for (auto _ : state) {
        wxString csv = g_results_bench->dialog->GetResultsCsvText();
        benchmark::DoNotOptimize(csv.wx_str());
    }
}
BENCHMARK(ResultsTableCsvText)->Unit(benchmark::kMillisecond);

void ResultsJoinTextsOnly(benchmark::State& state)
{
    const std::vector<wxString> texts = g_results_bench->FormattedCells();
    const size_t columns = RESULTS_BENCH_PARAMETERS - 1;
    for (auto _ : state) {
        wxString joined;
        for (size_t k = 0; k < texts.size(); ++k) {
            joined += texts[k];
            joined += (k + 1) % columns == 0 ? wxT('\n') : wxT('\t');
        }
        benchmark::DoNotOptimize(joined.wx_str());
    }
}
BENCHMARK(ResultsJoinTextsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateResultsBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_results_bench = new ResultsBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_results_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
