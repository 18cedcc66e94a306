// The template-match set-up over a one-hour source at 1000 samples/s shown whole (3,600,000
// display points): one freehand drag step on a band of N = 100,000 points (the Gaussian
// move and the template graph drawn again), and the data graph's redraw. Goal for both: one
// 60 Hz frame, 16.7 ms. Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "BenchShownPulseHour.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CTemplateDialog.h"
#include "CZvoBaseChart.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/spinctrl.h>

#include <cmath>

namespace {

constexpr int TEMPLATE_BENCH_BAND = 100000;

// The document of the hour shown whole, and a variable band of N points on it.
struct TemplateBench
{
    TemplateBench()
    {
        CAcquisitionSettings settings;
        channel = benchpulse::ShowPulseHour(document, settings);
        record.m_function_type = 16;
        record.m_subtype = 1;
        record.m_parameters[2] = TEMPLATE_BENCH_BAND;
        record.m_extra_parameters.resize(3 * TEMPLATE_BENCH_BAND);
        for (int i = 0; i < TEMPLATE_BENCH_BAND; ++i) {
            const double v = benchpulse::PulseValue(i);
            record.m_extra_parameters[i] = v;
            record.m_extra_parameters[TEMPLATE_BENCH_BAND + i] = v + 1;
            record.m_extra_parameters[2 * TEMPLATE_BENCH_BAND + i] = v - 1;
        }
        frame = new wxFrame(nullptr, wxID_ANY, "template", wxDefaultPosition, wxSize(900, 700));
        dialog = new CTemplateDialog(frame);
        dialog->SetDialogParameters(&record, channel);
    }
    ~TemplateBench()
    {
        dialog->Destroy();
        frame->Destroy();
    }

    CPlxDocument document;
    CDisplayChannel* channel = nullptr;
    CCompChannelSettings record;
    wxFrame* frame = nullptr;
    CTemplateDialog* dialog = nullptr;
};

// Built after the toolkit starts and destroyed before it stops.
TemplateBench* g_template_bench = nullptr;

TemplateBench& Bench()
{
    return *g_template_bench;
}

class CTemplateBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateTemplateBenchApp()
{
    return new CTemplateBenchApp;
}

void TemplateFreehandDragStep(benchmark::State& state)
{
    CTemplateDialog& dialog = *Bench().dialog;
    dialog.m_high_mode_combo->SetSelection(CTemplateDialog::FREEHAND_MOVE);
    dialog.UpdateThresholdSizers();
    dialog.m_high_width_spin->SetValue(50);
    CZvoBaseChart& chart = *dialog.m_template_chart;
    benchmark::DoNotOptimize(chart.GetBitmap().GetWidth());
    state.counters["points"] = dialog.Band().Size();
    int step = 0;
    for (auto _ : state) {
        chart.m_cursor_location[0] = static_cast<float>(1000 * (step % 100));
        chart.m_offset_step = (step % 2 == 0) ? 0.01f : -0.01f;
        ++step;
        wxCommandEvent moved(wxEVT_ZVO_CHART_OFFSET_CHANGE, chart.GetId());
        moved.SetEventObject(&chart);
        chart.GetEventHandler()->ProcessEvent(moved);
        const wxBitmap picture = chart.GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
}
BENCHMARK(TemplateFreehandDragStep)->Unit(benchmark::kMillisecond);

void TemplateDataGraphRedraw(benchmark::State& state)
{
    CZvoBaseChart& chart = *Bench().dialog->m_data_chart;
    state.counters["width"] = chart.m_width;
    for (auto _ : state) {
        const wxBitmap picture = chart.GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
}
BENCHMARK(TemplateDataGraphRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateTemplateBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_template_bench = new TemplateBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_template_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
