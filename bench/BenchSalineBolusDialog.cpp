// The saline-bolus calibration dialog over 60 s displayed at 1000 points per second (pressure
// and volume, 600 cycles of 0.1 s whose volume grows as the bolus washes in): one cursor move
// (the calculation, the table of about 600 rows, the labels and the XY plot's series), which should
// fit inside one 60 Hz frame (16.7 ms), and the pictures of the raw chart (two traces of
// 60,000 points through the base chart's column reduction) and of the XY chart. Milliseconds
// per run. Needs a display: run under xvfb-run -a.
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CPvloopVolCalDlg.h"
#include "CSheetGrid.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

constexpr int kBolusDlgPoints = 60000;
constexpr int kBolusDlgPeriod = 100;

class CBolusBenchApp : public wxApp
{
public:
    // Returning true directly leaves out the base class's own command-line parsing and lets
    // CallOnInit() in main succeed.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateBolusBenchApp()
{
    return new CBolusBenchApp;
}

float BolusBenchValue(int channel, int i)
{
    const int t = i + kBolusDlgPeriod / 2;
    // The integer division keeps s constant within a cycle, so the volume grows in steps of 0.1 %
    // of the first cycle, up to s = 1.6 at the end; the largest volume, 190, stays inside the 0 to
    // 400 scale.
    const double s = 1.0 + 0.001 * (t / kBolusDlgPeriod);
    const double up = 0.5 - 0.5 * std::cos(2 * M_PI * (t % kBolusDlgPeriod) / kBolusDlgPeriod);
    return channel == 0 ? static_cast<float>(5 + 90 * up) : static_cast<float>(s * (100 - 50 * up) + 30);
}

// Owns the document and settings that the dialogs receive by pointer, so it has to outlive each
// dialog from Open().
struct BolusDialogBench
{
    BolusDialogBench()
    {
        settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(2, CChannelUnitsSettings());
        settings.m_ain_used.reset();
        const char* titles[] = {"LVP", "LVV"};
        // Each pair is the maximum first, then the minimum, the order SetScale takes below.
        const double ranges[2][2] = {{100, 0}, {400, 0}};
        for (size_t c = 0; c < 2; ++c) {
            settings.m_ain_calibration[c].SetTitle(titles[c]);
            settings.m_ain_calibration[c].m_display_max = ranges[c][0];
            settings.m_ain_calibration[c].m_display_min = ranges[c][1];
            settings.m_ain_used.set(c);
        }
        // Has to precede the loop below, which looks both channels up by index and uses the
        // pointers directly.
        document.DataModule().SetAcquisitionSettings(settings, false);
        for (int c = 0; c < 2; ++c) {
            CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(c);
            channel->ReserveDataSize(kBolusDlgPoints, 1);
            for (int i = 0; i < kBolusDlgPoints; ++i)
                channel->AddData(BolusBenchValue(c, i));
            channel->SetScale(ranges[c][0], ranges[c][1]);
        }
        benchwindow::ShowPoints(document.GetDisplayWindow(), kBolusDlgPoints, 1000.0F);
        // The computed channel joins only this fixture's copy of the settings, after the document
        // got its own; its sources are input 1 (LVV), then input 0 (LVP).
        CCompChannelSettings entry;
        entry.m_function_type = 17;
        entry.m_subtype = 0;
        entry.m_source_channels[0] = 1;
        entry.m_source_channels[1] = 0;
        entry.m_title = wxT("Volume");
        settings.m_comp_settings.push_back(entry);
        CChannelUnitsSettings units;
        units.SetTitle(wxT("Volume"));
        settings.m_comp_calibration.push_back(units);
        frame = new wxFrame(nullptr, wxID_ANY, "bolus", wxDefaultPosition, wxSize(1000, 800));
    }
    ~BolusDialogBench() { frame->Destroy(); }

    CPvloopVolCalDlg* Open()
    {
        auto* dialog = new CPvloopVolCalDlg(frame, 0);
        dialog->SetDialogParameters(&settings, &document, 0, 1);
        // The first cursor, sample 30, lies 20 samples before the first pressure minimum at sample
        // 50, so that minimum falls inside the range.
        dialog->m_raw_chart->SetCursors(kBolusDlgPeriod / 2 - 20, kBolusDlgPoints - 1);
        return dialog;
    }

    CPlxDocument document;
    CAcquisitionSettings settings;
    wxFrame* frame = nullptr;
};

BolusDialogBench* g_bolus_bench = nullptr;

void BolusDialogCursorMove(benchmark::State& state)
{
    CPvloopVolCalDlg* d = g_bolus_bench->Open();
    for (auto _ : state) {
        // The cursors stay put, so every iteration works on the same range.
        d->CalculateParallelVolume();
        benchmark::DoNotOptimize(d->m_scatter_points.data());
    }
    state.counters["cycles"] = d->m_table->GetNumberRows();
    // The range holds 600 pressure minima (samples 50, 150, ... 59950), hence 599 whole cycles
    // between neighbours; 590 leaves a little room.
    if (d->m_table->GetNumberRows() < 590)
        state.SkipWithError("the calculation found too few cycles");
    d->Destroy();
    // Destroy() only queues a top-level window for deletion; the idle pass deletes it, so no
    // dialog lingers into the next benchmark.
    wxTheApp->ProcessIdle();
}
BENCHMARK(BolusDialogCursorMove)->Unit(benchmark::kMillisecond);

void BolusDialogRawPicture(benchmark::State& state)
{
    CPvloopVolCalDlg* d = g_bolus_bench->Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(d->m_raw_chart->GetBitmap());
    d->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BolusDialogRawPicture)->Unit(benchmark::kMillisecond);

void BolusDialogXYPicture(benchmark::State& state)
{
    CPvloopVolCalDlg* d = g_bolus_bench->Open();
    // Fills the plot's series once, outside the timed loop, which then measures drawing alone.
    d->CalculateParallelVolume();
    d->m_xy_chart->SetSize(300, 200);
    for (auto _ : state)
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    d->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BolusDialogXYPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark flags out of argv before wxWidgets reads it.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateBolusBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_bolus_bench = new BolusDialogBench;
    benchmark::RunSpecifiedBenchmarks();
    // Queues the frame's deletion, which the idle pass below completes while the application
    // object still exists.
    delete g_bolus_bench;
    g_bolus_bench = nullptr;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
