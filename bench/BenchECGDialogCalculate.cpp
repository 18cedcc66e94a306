// "Calculate" of the ECG analysis dialog over one hour of ECG at 1000 samples/s (4,000
// cycles of 900 ms), data range "Complete File", 5 cycles a group, the "Human" preset:
// detection, validation, groups, the outlier page and every group's row. Once with the
// dialog's status label (every progress text set and repainted), once without it.
// Milliseconds per run, after one run that fills the lists and the results grid. Needs a display: run under xvfb-run
// -a.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CDisplayChannel.h"
#include "CECGcalculationsdialog.h"
#include "CPlxDocument.h"
#include "CZvoUiHook.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr double ECG_CALC_SPEED = 1000;
constexpr int64_t ECG_CALC_SAMPLES = 3600 * 1000;
constexpr int64_t ECG_CALC_BEAT = 900;

class CEcgCalcBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateEcgCalcBenchApp()
{
    return new CEcgCalcBenchApp;
}

double EcgCalcBump(double t, double centre, double width, double height)
{
    const double x = (t - centre) / width;
    return height * std::exp(-0.5 * x * x);
}

// One beat in mV, t in ms from the beat's start (R at 400 ms): P, Q, R, S and T, with a
// beat-to-beat change of the R amplitude.
float EcgCalcSample(int64_t i, std::mt19937& noise)
{
    std::normal_distribution<double> gauss(0.0, 0.01);
    const double t = double(i % ECG_CALC_BEAT);
    const double r = 1.0 + 0.05 * std::sin(double(i / ECG_CALC_BEAT) * 0.3);
    double v = EcgCalcBump(t, 240, 20, 0.15) + EcgCalcBump(t, 385, 6, -0.1) + EcgCalcBump(t, 400, 8, r) +
               EcgCalcBump(t, 418, 7, -0.2) + EcgCalcBump(t, 650, 45, 0.3);
    v += 0.05 * std::sin(double(i) * 2 * M_PI * 0.2 / ECG_CALC_SPEED) + gauss(noise);
    return float(v);
}

// The progress hook of the application: the dialog's label, which takes the pass's texts,
// repaints in a safe yield.
void InstallEcgCalcLabelHooks()
{
    CZvoUiHook::Callbacks hooks;
    hooks.safe_yield = [] { wxSafeYield(nullptr, true); };
    CZvoUiHook::Install(hooks);
}

struct EcgCalcBench
{
    EcgCalcBench()
    {
        InstallEcgCalcLabelHooks();
        CDataModule& dm = document.DataModule();
        CAcquisitionSettings settings = dm.GetAcquisitionSettings();
        benchinputs::UseAnalogInputs(settings, ECG_CALC_SPEED, 1);
        settings.m_ain_calibration[0].SetTitle("ECG");
        settings.m_ain_calibration[0].m_units = "mV";
        settings.m_ain_calibration[0].m_slope = 1;
        settings.m_ain_calibration[0].m_offset = 0;
        settings.m_num_points = ECG_CALC_SAMPLES;
        settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0, 0);
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = 0;
        block->m_acq_settings = settings;
        block->SetupDataChannels();
        std::mt19937 noise(7);
        for (int64_t i = 0; i < ECG_CALC_SAMPLES; ++i)
            block->m_analog_channels[0].AppendToOfflineDisplayData(EcgCalcSample(i, noise));
        CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
        dm.SetAcquisitionSettings(settings, false);
        dm.UpdateBlockList();
        double start = 0;
        double time = 300;
        dm.GetDataToDisplay(start, time);
        frame = new wxFrame(nullptr, wxID_ANY, "ecg", wxDefaultPosition, wxSize(1200, 900));
        dialog = new CECGcalculationsdialog(frame, CECGcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                            wxSize(1200, 900), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->UpdateDialogWithData(&document);
        status = dialog->m_status_text;
        document.GetDisplayWindow().SetCursorPositions(0, long(dialog->m_ecg_data.size()) - 1);
        dialog->SetHumanParameters();
        dialog->m_data_range_combo->SetSelection(2);
        // The first Calculate also fills the lists and the results grid for the first time.
        Calculate(true);
    }
    ~EcgCalcBench()
    {
        frame->Destroy();
        CZvoUiHook::Uninstall();
    }

    // The whole Calculate, detection included.
    void Calculate(bool with_status)
    {
        dialog->m_status_text = with_status ? status : nullptr;
        dialog->m_classifier_changed = true;
        dialog->CalculateECGParameters();
        dialog->m_status_text = status;
    }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CECGcalculationsdialog* dialog = nullptr;
    wxStaticText* status = nullptr;
};

EcgCalcBench* g_ecg_calc_bench = nullptr;

void EcgCalcCounters(benchmark::State& state)
{
    const CECGcalculationsdialog& d = *g_ecg_calc_bench->dialog;
    state.counters["cycles"] = double(d.m_classifier_data.size() > 2 ? d.m_classifier_data.size() - 2 : 0);
    state.counters["groups"] = double(d.m_cycle_values.size());
    if (d.m_cycle_values.size() < 700)
        state.SkipWithError("Calculate found too few groups");
}

void ECGDialogCalculateHour(benchmark::State& state)
{
    for (auto _ : state)
        g_ecg_calc_bench->Calculate(true);
    EcgCalcCounters(state);
}
BENCHMARK(ECGDialogCalculateHour)->Unit(benchmark::kMillisecond)->Iterations(3);

void ECGDialogCalculateHourNoStatus(benchmark::State& state)
{
    for (auto _ : state)
        g_ecg_calc_bench->Calculate(false);
    EcgCalcCounters(state);
}
BENCHMARK(ECGDialogCalculateHourNoStatus)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateEcgCalcBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_ecg_calc_bench = new EcgCalcBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_ecg_calc_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
