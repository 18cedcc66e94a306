// The ECG analysis dialog's channel change over 1,000,000 display points (the raw chart's
// values, the copy of the channel's values, the threshold series' maximum and the smoothed
// derivative) against a plain loop making the same passes over a std::deque<float>.
// Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "CDisplayChannel.h"
#include "CECGcalculationsdialog.h"
#include "CMobdStream.h"
#include "CPlxDocument.h"
#include "CZvoDerivative.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// Times OnChChanged on a live dialog and, for comparison, bare loops over equal input. main starts
// wxWidgets by hand, builds one EcgBench behind g_ecg_bench and lets both benchmarks use it, so
// neither counts the set-up in its time. The set-up gives every value to the document's channel
// and to a plain deque. The fixture must be built after the toolkit starts and deleted before it
// closes.
constexpr int ECG_BENCH_POINTS = 1000000;

class CEcgBenchApp : public wxApp
{
public:
    // Does not call wxApp::OnInit, so wxWidgets does not parse the command line.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateEcgBenchApp()
{
    return new CEcgBenchApp;
}

// A 6-point spike every 800 points on a slow sine: i = 803 gives 803 % 800 = 3, so 1.2 + 0.1 *
// sin(3.212), about 1.193. Values stay within -0.1 to 1.3, inside the display range of -1 to 2.
float EcgBenchValue(int i)
{
    return ((i % 800) < 6 ? 1.2f : 0.0f) + 0.1f * float(std::sin(i * 0.004));
}

struct EcgBench
{
    EcgBench()
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(1, CChannelUnitsSettings());
        settings.m_ain_calibration[0].SetTitle("ECG");
        settings.m_ain_calibration[0].m_display_max = 2;
        settings.m_ain_calibration[0].m_display_min = -1;
        settings.m_ain_used.reset();
        settings.m_ain_used.set(0);
        document.DataModule().SetAcquisitionSettings(settings, false);
        // Looked up only once the settings with input 0 in use are applied; the lines below need a
        // channel to be found.
        CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(0);
        channel->ReserveDataSize(ECG_BENCH_POINTS, 1);
        for (int i = 0; i < ECG_BENCH_POINTS; ++i) {
            channel->AddData(EcgBenchValue(i));
            source.push_back(EcgBenchValue(i));
        }
        benchwindow::ShowPoints(document.GetDisplayWindow(), ECG_BENCH_POINTS, 1000.0f);
        frame = new wxFrame(nullptr, wxID_ANY, "ecg", wxDefaultPosition, wxSize(1200, 900));
        dialog = new CECGcalculationsdialog(frame, CECGcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                            wxSize(1200, 900), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->UpdateDialogWithData(&document);
    }
    // Destroy only queues a top-level window; main's ProcessIdle deletes it.
    ~EcgBench() { frame->Destroy(); }

    CPlxDocument document;
    std::deque<float> source;
    wxFrame* frame = nullptr;
    CECGcalculationsdialog* dialog = nullptr;
};

EcgBench* g_ecg_bench = nullptr;

void ECGDialogChannelChange(benchmark::State& state)
{
    for (auto _ : state) {
        g_ecg_bench->dialog->OnChChanged();
        benchmark::DoNotOptimize(g_ecg_bench->dialog->m_mobd_max);
    }
    // Without this check, a dialog that read nothing would be reported as a very fast one.
    if (g_ecg_bench->dialog->m_ecg_data.size() != size_t(ECG_BENCH_POINTS))
        state.SkipWithError("the dialog read no channel");
}
BENCHMARK(ECGDialogChannelChange)->Unit(benchmark::kMillisecond);

void ECGPlainPasses(benchmark::State& state)
{
    const std::deque<float>& source = g_ecg_bench->source;
    std::vector<float> raw;
    std::deque<float> copy;
    std::deque<float> derivative;
    // These repeat the channel's display range: span is 2 - (-1) = 3, so a value of 0.5 becomes
    // (0.5 + 1) / 3 = 0.5 of the height.
    const float low = -1;
    const float span = 3;
    for (auto _ : state) {
        raw.assign(source.size(), 0.0f);
        copy.clear();
        // Made anew in each run, so that no state is carried from one pass over the data to the
        // next.
        CMobdStream mobd;
        double mobd_max = 0;
        for (size_t i = 0; i < source.size(); ++i) {
            raw[i] = (source[i] - low) / span;
            copy.push_back(source[i]);
            mobd_max = std::max(mobd_max, double(mobd.Consume(source[i])));
        }
        derivative.assign(source.size(), 0.0f);
        CZvoDerivative pass;
        pass.CalcDerivative(copy, derivative, 1000.0f, 3, unsigned(source.size()), 0);
        benchmark::DoNotOptimize(mobd_max);
        benchmark::DoNotOptimize(raw.data());
    }
}
BENCHMARK(ECGPlainPasses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Must come before wxEntryStart, which calls this function to create the application object.
    wxApp::SetInitializerFunction(CreateEcgBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_ecg_bench = new EcgBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_ecg_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
