// The RR-interval export dialog over a document of 16 inputs at 1000 samples/s, each
// holding an hour of a pulse wave shown whole (3,600,000 display points per input): opening
// it (build, the list of the 16 inputs, the preview pointed at the first input and its first
// picture).
// Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "BenchShownPulseHour.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CRRIntervalExportDialog.h"
#include "CZvoBaseChart.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <map>

namespace {

class CRRBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateRRBenchApp()
{
    return new CRRBenchApp;
}

constexpr int INPUTS = 16;

struct RRBench
{
    RRBench()
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_speed = 1000;
        settings.m_ain_calibration.assign(INPUTS, CChannelUnitsSettings());
        settings.m_ain_used.reset();
        for (int i = 0; i < INPUTS; ++i) {
            CChannelUnitsSettings& input = settings.m_ain_calibration[static_cast<size_t>(i)];
            input.SetTitle(i == 0 ? wxString("Pressure") : wxString::Format("Input %d", i + 1));
            input.m_display_max = 10;
            input.m_display_min = 0;
            input.m_mode_index = 0;
            settings.m_ain_used.set(static_cast<size_t>(i));
        }
        document.DataModule().SetAcquisitionSettings(settings, false);
        // Every input holds the hour; the dialog previews the first and lists them all.
        for (int c = 0; c < INPUTS; ++c) {
            CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(c);
            if (!channel)
                continue;
            channel->ReserveDataSize(benchpulse::POINTS, 1);
            for (int i = 0; i < benchpulse::POINTS; ++i)
                channel->AddData(benchpulse::PulseValue(i));
        }
        benchwindow::ShowPoints(document.GetDisplayWindow(), benchpulse::POINTS, 1000.0f);
        frame = new wxFrame(nullptr, wxID_ANY, "rr", wxDefaultPosition, wxSize(900, 700));
        std::map<int, wxString> titles;
        document.GetChTitlesMap(titles);
        channels = static_cast<int>(titles.size());
        if (channels != INPUTS)
            fprintf(stderr, "the document lists %d inputs, not %d\n", channels, INPUTS);
    }
    ~RRBench() { frame->Destroy(); }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    int channels = 0;
};

RRBench* g_rr_bench = nullptr;

// Goal: 200 ms.
void RRIntervalDialogOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new CRRIntervalExportDialog(g_rr_bench->frame, CRRIntervalExportDialog::DIALOG_ID,
                                                   wxT("RR Interval Export Dialog"));
        dialog->SetDialogParameters(&g_rr_bench->document);
        const wxBitmap picture = dialog->m_chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
        if (!dialog->m_chart->IsShown())
            state.SkipWithError("no preview");
        dialog->Destroy();
    }
    state.counters["listed"] = g_rr_bench->channels;
    state.counters["points"] = static_cast<double>(benchpulse::POINTS);
}
BENCHMARK(RRIntervalDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateRRBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_rr_bench = new RRBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_rr_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
