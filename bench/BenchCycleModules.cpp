// The cycle dialogs of one channel at 1000 display points per second: the calcium module's
// and the respiratory module's detection with the graph over a 60 s selection (what every
// cursor move costs at the next idle pass), the action-potential selection pass over one hour
// (Calculate; about 7,200 potentials), the lymphatic-contraction binding and Calculate over
// one hour, and the results graphs' pictures drawn alone. The channel change of each is timed
// too. Milliseconds per run; one 60 Hz frame is 16.7 ms.
// Needs a display: run under xvfb-run -a.
#include "CAPcalculationsdialog.h"
#include "CCAcalculationsdialog.h"
#include "CDisplayChannel.h"
#include "CLymphContractionsCalcDialog.h"
#include "CPlxDocument.h"
#include "CRESPcalculationsdialog.h"
#include "CXYDataChart.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>
#include <functional>

namespace {

constexpr float CYCLE_BENCH_RATE = 1000.0f;
constexpr int CA_BENCH_POINTS = 60 * 1000;
constexpr int AP_BENCH_POINTS = 3600 * 1000;
constexpr int LC_BENCH_POINTS = 3600 * 1000;
constexpr int RESP_BENCH_POINTS = 60 * 1000;

class CCycleBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateCycleBenchApp()
{
    return new CCycleBenchApp;
}

double CycleBenchRise(double u)
{
    return 1.0 / (1.0 + std::exp(-u));
}

// A potential every 500 points on a sinking rest, with a little noise-like wobble.
float APBenchValue(int i)
{
    const double t = double(i % 500);
    const double since = double((i + 400) % 500);
    const double up = CycleBenchRise((t - 100.0) / 1.2);
    return float(-80.0 - 4.0 * since / 500.0 + 110.0 * up * (1.0 - CycleBenchRise((t - 300.0) / 18.0)) +
                 0.1 * std::sin(i * 0.37));
}

// A transient every 600 points with a 90 ms decay.
float CABenchValue(int i)
{
    const double t = double((i + 540) % 600);
    return float(0.1 + 0.8 * (1.0 - std::exp(-t / 4.0)) * std::exp(-t / 90.0) + 0.002 * std::sin(i * 0.37));
}

// A contraction every 2 s (peak at 0.8 s, a dip at 0.6 s where it starts) on 10 mN.
float LCBenchValue(int i)
{
    const double t = double(i % 2000) - 800.0;
    const double dip = (t + 300.0) / 40.0;
    return float(10.0 + 20.0 * std::exp(-(t / 150.0) * (t / 150.0)) - 2.0 * std::exp(-dip * dip) +
                 0.01 * std::sin(i * 0.37));
}

// A breath every 4 s: 0.5 L over 3 s, then an apnoea.
float RESPBenchValue(int i)
{
    const double t = double(i % 4000);
    return float(t < 3000.0 ? 0.25 * (1.0 - std::cos(2.0 * M_PI * t / 3000.0)) : -0.001 * (t - 3000.0) / 1000.0);
}

// One document whose main window shows one channel of n points.
struct CycleBenchDocument
{
    CycleBenchDocument(int n, const std::function<float(int)>& value, double top, double bottom)
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(1, CChannelUnitsSettings());
        settings.m_ain_calibration[0].SetTitle(wxT("Signal"));
        settings.m_ain_calibration[0].m_display_max = top;
        settings.m_ain_calibration[0].m_display_min = bottom;
        settings.m_ain_used.reset();
        settings.m_ain_used.set(0);
        document.DataModule().SetAcquisitionSettings(settings, false);
        CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(0);
        channel->ReserveDataSize(n, 1);
        for (int i = 0; i < n; ++i)
            channel->AddData(value(i));
        channel->SetScale(top, bottom);
        benchwindow::ShowWholeForAnalysis(document.GetDisplayWindow(), n, CYCLE_BENCH_RATE);
    }

    CPlxDocument document;
};

struct CycleBench
{
    CycleBench()
        : ca(CA_BENCH_POINTS, CABenchValue, 1.5, 0.0), ap(AP_BENCH_POINTS, APBenchValue, 50.0, -100.0),
          lc(LC_BENCH_POINTS, LCBenchValue, 40.0, 0.0), resp(RESP_BENCH_POINTS, RESPBenchValue, 0.6, -0.1),
          frame(new wxFrame(nullptr, wxID_ANY, "cycles", wxDefaultPosition, wxSize(1400, 1000)))
    {
        const long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
        ca_dialog = new CCAcalculationsdialog(frame, &ca.document, CCAcalculationsdialog::DIALOG_ID, "bench",
                                              wxDefaultPosition, wxSize(1400, 1000), style);
        ca_dialog->UpdateDialogWithData(&ca.document);
        ap_dialog = new CAPcalculationsdialog(frame, &ap.document, CAPcalculationsdialog::DIALOG_ID, "bench",
                                              wxDefaultPosition, wxSize(1400, 1000), style);
        ap_dialog->UpdateDialogWithData(&ap.document);
        lc_dialog = new CLymphContractionsCalcDialog(frame, &lc.document, CLymphContractionsCalcDialog::DIALOG_ID,
                                                     "bench", wxDefaultPosition, wxSize(1400, 1000), style);
        lc_dialog->UpdateDialogWithData(&lc.document);
        resp_dialog = new CRESPcalculationsdialog(frame, &resp.document, CRESPcalculationsdialog::DIALOG_ID, "bench",
                                                  wxDefaultPosition, wxSize(1400, 1000), style);
        resp_dialog->UpdateDialogWithData(&resp.document);
        for (CCalculationsDialogBase* d :
             {static_cast<CCalculationsDialogBase*>(ca_dialog), static_cast<CCalculationsDialogBase*>(ap_dialog),
              static_cast<CCalculationsDialogBase*>(lc_dialog), static_cast<CCalculationsDialogBase*>(resp_dialog)})
            d->m_xy_chart->SetSize(700, 500);
    }
    ~CycleBench() { frame->Destroy(); }

    CycleBenchDocument ca;
    CycleBenchDocument ap;
    CycleBenchDocument lc;
    CycleBenchDocument resp;
    wxFrame* frame = nullptr;
    CCAcalculationsdialog* ca_dialog = nullptr;
    CAPcalculationsdialog* ap_dialog = nullptr;
    CLymphContractionsCalcDialog* lc_dialog = nullptr;
    CRESPcalculationsdialog* resp_dialog = nullptr;
};

CycleBench* g_cycle_bench = nullptr;

void CADialogChannelChange(benchmark::State& state)
{
    CCAcalculationsdialog& d = *g_cycle_bench->ca_dialog;
    for (auto _ : state) {
        d.OnChChanged();
        benchmark::DoNotOptimize(d.m_trace_buffer.data());
    }
    if (d.m_trace_points != CA_BENCH_POINTS)
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(CADialogChannelChange)->Unit(benchmark::kMillisecond);

// The idle pass after a cursor move: the detection, then the graph it asks for.
void CADialogDetectionAndGraph(benchmark::State& state)
{
    CCAcalculationsdialog& d = *g_cycle_bench->ca_dialog;
    d.OnChChanged();
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_average_points.data());
    }
    state.counters["transients"] = d.m_num_cycles;
    if (d.m_num_cycles < 90)
        state.SkipWithError("the detection found too few transients");
}
BENCHMARK(CADialogDetectionAndGraph)->Unit(benchmark::kMillisecond);

void CADialogCurvesPicture(benchmark::State& state)
{
    CCAcalculationsdialog& d = *g_cycle_bench->ca_dialog;
    d.OnChChanged();
    d.OnRawDataChanged();
    d.UpdateGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    if (d.m_average_points.empty())
        state.SkipWithError("the graph drew no average");
}
BENCHMARK(CADialogCurvesPicture)->Unit(benchmark::kMillisecond);

void APDialogChannelChange(benchmark::State& state)
{
    CAPcalculationsdialog& d = *g_cycle_bench->ap_dialog;
    for (auto _ : state) {
        d.OnChChanged();
        benchmark::DoNotOptimize(d.m_trace_buffer.data());
    }
    if (d.m_trace_points != AP_BENCH_POINTS)
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(APDialogChannelChange)->Unit(benchmark::kMillisecond);

// Calculate on the selection: the thresholds from the settings, the pass over the hour with
// the rows, the mark texts and the cycle list.
void APDialogSelectionPass(benchmark::State& state)
{
    CAPcalculationsdialog& d = *g_cycle_bench->ap_dialog;
    d.OnChChanged();
    for (auto _ : state) {
        d.SaveParameterData();
        d.CalculateAPParametersForSelection();
        benchmark::DoNotOptimize(d.m_cycle_values.data());
    }
    state.counters["potentials"] = d.m_num_cycles;
    if (d.m_num_cycles < 7000)
        state.SkipWithError("the pass found too few potentials");
}
BENCHMARK(APDialogSelectionPass)->Unit(benchmark::kMillisecond);

// The graph after the pass: the average of every potential, the selected one, its landmarks.
void APDialogGraph(benchmark::State& state)
{
    CAPcalculationsdialog& d = *g_cycle_bench->ap_dialog;
    d.OnChChanged();
    d.SaveParameterData();
    d.CalculateAPParametersForSelection();
    for (auto _ : state) {
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_average_points.data());
    }
    if (d.m_average_points.empty())
        state.SkipWithError("the graph drew no average");
}
BENCHMARK(APDialogGraph)->Unit(benchmark::kMillisecond);

void APDialogCurvesPicture(benchmark::State& state)
{
    CAPcalculationsdialog& d = *g_cycle_bench->ap_dialog;
    d.OnChChanged();
    d.SaveParameterData();
    d.CalculateAPParametersForSelection();
    d.UpdateGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    if (d.m_average_points.empty())
        state.SkipWithError("the graph drew no average");
}
BENCHMARK(APDialogCurvesPicture)->Unit(benchmark::kMillisecond);

void LCDialogChannelChange(benchmark::State& state)
{
    CLymphContractionsCalcDialog& d = *g_cycle_bench->lc_dialog;
    for (auto _ : state) {
        d.OnChChanged();
        benchmark::DoNotOptimize(d.m_trace_buffer.data());
    }
    if (d.m_trace_points != LC_BENCH_POINTS)
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(LCDialogChannelChange)->Unit(benchmark::kMillisecond);

// The binding's series (values, running slope, its average, the chart) and Calculate over the
// hour: the pass with the rows and mark texts, the cycle list and the summary.
void LCDialogBindingAndCalculate(benchmark::State& state)
{
    CLymphContractionsCalcDialog& d = *g_cycle_bench->lc_dialog;
    wxCommandEvent click;
    for (auto _ : state) {
        d.OnChChanged();
        d.OnCalculateButtonClick(click);
        benchmark::DoNotOptimize(d.m_cycle_values.data());
    }
    state.counters["contractions"] = d.m_num_cycles;
    if (d.m_num_cycles < 1700)
        state.SkipWithError("the pass found too few contractions");
}
BENCHMARK(LCDialogBindingAndCalculate)->Unit(benchmark::kMillisecond);

void LCDialogGraph(benchmark::State& state)
{
    CLymphContractionsCalcDialog& d = *g_cycle_bench->lc_dialog;
    d.m_display_list->Check(CLymphContractionsCalcDialog::SHOW_DERIVATIVE, true);
    d.OnChChanged();
    wxCommandEvent click;
    d.OnCalculateButtonClick(click);
    for (auto _ : state) {
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_cycle_points.data());
    }
    if (d.m_cycle_points.empty() || d.m_average_points.empty())
        state.SkipWithError("the graph drew no contraction");
}
BENCHMARK(LCDialogGraph)->Unit(benchmark::kMillisecond);

void LCDialogCurvesPicture(benchmark::State& state)
{
    CLymphContractionsCalcDialog& d = *g_cycle_bench->lc_dialog;
    d.OnChChanged();
    wxCommandEvent click;
    d.OnCalculateButtonClick(click);
    d.UpdateGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    if (d.m_cycle_points.empty())
        state.SkipWithError("the graph drew no contraction");
}
BENCHMARK(LCDialogCurvesPicture)->Unit(benchmark::kMillisecond);

void RESPDialogChannelChange(benchmark::State& state)
{
    CRESPcalculationsdialog& d = *g_cycle_bench->resp_dialog;
    for (auto _ : state) {
        d.OnChChanged();
        benchmark::DoNotOptimize(d.m_trace_buffer.data());
    }
    if (d.m_trace_points != RESP_BENCH_POINTS)
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(RESPDialogChannelChange)->Unit(benchmark::kMillisecond);

// The idle pass after a cursor move: the detection over the 60 s, then the graph it asks for.
void RESPDialogDetectionAndGraph(benchmark::State& state)
{
    CRESPcalculationsdialog& d = *g_cycle_bench->resp_dialog;
    d.OnChChanged();
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_cycle_points.data());
    }
    state.counters["breaths"] = d.m_num_cycles;
    if (d.m_num_cycles < 13 || d.m_cycle_points.empty())
        state.SkipWithError("the detection found too few breaths");
}
BENCHMARK(RESPDialogDetectionAndGraph)->Unit(benchmark::kMillisecond);

void RESPDialogCurvesPicture(benchmark::State& state)
{
    CRESPcalculationsdialog& d = *g_cycle_bench->resp_dialog;
    d.OnChChanged();
    d.OnRawDataChanged();
    d.UpdateGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    if (d.m_cycle_points.empty())
        state.SkipWithError("the graph drew no breath");
}
BENCHMARK(RESPDialogCurvesPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateCycleBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_cycle_bench = new CycleBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_cycle_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
