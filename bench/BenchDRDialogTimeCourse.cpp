// The dose-response dialog's time-course redraw of 50 selections of 60,000 samples in a chart
// 1,000 pixels wide: the series rebuilt from the selections (thinned to what the chart's
// pixel columns show) and handed to the XY chart, then the graph panel drawn into a bitmap
// as the screen shows it. Milliseconds per run; a 60 Hz frame is 16.7 ms. Needs a display:
// run under xvfb-run -a.
#include "CDRcalculationsdialog.h"
#include "CXYDataChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

// 60,000 samples at the records' m_sampling_rate of 1000 make each selection 60 s long, the span
// that m_x_max gives the time axis.
constexpr int DR_BENCH_SELECTIONS = 50;
constexpr int DR_BENCH_SAMPLES = 60000;
constexpr int DR_BENCH_CHART_WIDTH = 1000;

class CDrBenchApp : public wxApp
{
public:
    // Leaves out wxApp::OnInit and its command line parsing, so arguments meant for the benchmark
    // library cannot stop the start.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateDrBenchApp()
{
    return new CDrBenchApp;
}

// Fills the dialog's fields directly instead of running its calculation, so the redraw is timed on
// known data. It needs a started wxApp, since the constructor creates windows.
struct DrBench
{
    DrBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "dose", wxDefaultPosition, wxSize(1200, 900));
        dialog = new CDRcalculationsdialog(frame, CDRcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                           wxSize(1200, 900), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->SetSize(1600, 900);
        dialog->m_calc_data.m_parameters.assign(13, 0.0);
        dialog->m_calc_data.m_parameters[4] = DR_BENCH_SAMPLES / 1000.0;
        dialog->m_selections.resize(DR_BENCH_SELECTIONS);
        for (int s = 0; s < DR_BENCH_SELECTIONS; ++s) {
            CDoseResponseData& record = dialog->m_selections[size_t(s)];
            record.m_concentration = 1;
            record.m_sampling_rate = 1000;
            record.m_data.resize(DR_BENCH_SAMPLES);
            // A step from 0 to 1 after sample 10000 under a sine of 0.05. The phase s sets the
            // traces apart, and every value stays within -0.05 to 1.05, the limits stored below.
            for (int i = 0; i < DR_BENCH_SAMPLES; ++i)
                record.m_data[size_t(i)] = (i > 10000 ? 1.0 : 0.0) + 0.05 * std::sin(i * 0.01 + s);
            record.m_data_max = 1.05;
            record.m_data_min = -0.05;
            // Each record gets one checked row, appended in the same order as m_selections, so row
            // and record share an index.
            dialog->m_selection_list->Check(dialog->m_selection_list->Append("x"), true);
        }
        dialog->m_selection_list->SetSelection(0);
        dialog->m_num_concentrations = 1;
        dialog->m_concentrations = {1, 0};
        dialog->m_shown_conc = 1;
        dialog->m_shown_conc_index = 0;
        dialog->m_resp_max = 1.05;
        dialog->m_resp_min = -0.05;
        dialog->m_x_max = DR_BENCH_SAMPLES / 1000.0;
        dialog->m_x_min = 0;
        dialog->m_y_max = 1.05;
        dialog->m_y_min = -0.05;
        dialog->m_xy_chart->SetSize(wxSize(DR_BENCH_CHART_WIDTH, 600));
        // No event loop runs here, so the size event is handed to the chart directly and its
        // handler has run before the first redraw.
        wxSizeEvent sized(wxSize(DR_BENCH_CHART_WIDTH, 600), dialog->m_xy_chart->GetId());
        sized.SetEventObject(dialog->m_xy_chart);
        dialog->m_xy_chart->ProcessWindowEvent(sized);
    }
    // Destroying the frame takes the dialog, its child, along. The deletion is only queued, and
    // main's ProcessIdle carries it out.
    ~DrBench() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CDRcalculationsdialog* dialog = nullptr;
};

// A pointer, because the windows can exist only between wxEntryStart and wxEntryCleanup.
DrBench* g_dr_bench = nullptr;

void DRTimeCourseSeries(benchmark::State& state)
{
    for (auto _ : state) {
        g_dr_bench->dialog->UpdateDRGraph();
        benchmark::DoNotOptimize(g_dr_bench->dialog->m_average_trace.data());
    }
    // Counted after the timing, from the traces the last run left: the points kept of 50 * 60,000
    // = 3,000,000 samples. Any number of traces other than 50 fails the benchmark, so an empty
    // redraw cannot pass as a fast one.
    size_t points = 0;
    for (const auto& trace : g_dr_bench->dialog->m_traces)
        points += trace.size();
    state.counters["chart_width"] = g_dr_bench->dialog->m_xy_chart->m_width;
    state.counters["points"] = double(points);
    if (g_dr_bench->dialog->m_traces.size() != size_t(DR_BENCH_SELECTIONS))
        state.SkipWithError("the time course took no selection");
}
BENCHMARK(DRTimeCourseSeries)->Unit(benchmark::kMillisecond);

// Does the work of DRTimeCourseSeries and then draws, so the difference between the two times is
// the cost of the bitmap.
void DRTimeCourseRedraw(benchmark::State& state)
{
    for (auto _ : state) {
        g_dr_bench->dialog->UpdateDRGraph();
        wxBitmap shown = g_dr_bench->dialog->CopyGraph();
        benchmark::DoNotOptimize(shown.GetWidth());
    }
}
BENCHMARK(DRTimeCourseRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark flags out of argv before wxWidgets reads what is left.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateDrBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_dr_bench = new DrBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_dr_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
