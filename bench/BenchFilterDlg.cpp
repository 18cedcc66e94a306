// The FIR filter set-up's response to a change: UpdateGraph (the order raised, the design,
// the transform and the preview loaded with its cursors) and the preview's whole picture
// drawn again. At order 5001 (1000 samples/s: 8192-point transform, 4096 values) the goal
// is one 60 Hz frame, 16.7 ms; the capped worst case, 0.001 Hz at 100,000 samples/s (the
// preview designs 2^20 - 1 taps, a 2^20-point transform and 2^19 values), is reported in ms.
// Needs a display: run under xvfb-run -a.
#include "CCompChannelSettings.h"
#include "CFilterDlg.h"
#include "CZvoBaseChart.h"
#include "WxGuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/frame.h>

namespace {

// A FIR filter set-up filled from a record of the speed, cut-offs and order, in a frame.
struct ShownFilter
{
    ShownFilter(double speed, double low, double high, double order)
        : frame(new wxFrame(nullptr, wxID_ANY, "filter", wxDefaultPosition, wxSize(700, 400))),
          dialog(new CFilterDlg(frame))
    {
        CCompChannelSettings record;
        record.m_function_type = 7;
        record.m_parameters[0] = speed;
        record.m_parameters[2] = low;
        record.m_parameters[1] = high;
        record.m_parameters[3] = order;
        dialog->SetDialogParameters(&record);
        benchmark::DoNotOptimize(dialog->m_chart->GetBitmap().GetWidth());
    }
    ~ShownFilter()
    {
        dialog->Destroy();
        frame->Destroy();
    }
    wxFrame* frame;
    CFilterDlg* dialog;
};

// Arguments: sampling speed, low cut-off in millihertz, high cut-off in hertz, order.
void FilterChangeRedraw(benchmark::State& state)
{
    ShownFilter shown(static_cast<double>(state.range(0)), static_cast<double>(state.range(1)) / 1000,
                      static_cast<double>(state.range(2)), static_cast<double>(state.range(3)));
    CZvoBaseChart* chart = shown.dialog->m_chart;
    state.counters["points"] = static_cast<double>(shown.dialog->Response().size());
    state.counters["width"] = chart->m_width;
    for (auto _ : state) {
        shown.dialog->UpdateGraph();
        const wxBitmap picture = chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
}
BENCHMARK(FilterChangeRedraw)
    ->Args({1000, 10000, 100, 5001})
    ->Args({100000, 1, 50000, 51})
    ->Unit(benchmark::kMillisecond);

// The preview's redraw alone at order 5001, as after a resize or an exposure.
void FilterPreviewRedraw(benchmark::State& state)
{
    ShownFilter shown(1000, 10, 100, 5001);
    for (auto _ : state) {
        const wxBitmap picture = shown.dialog->m_chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
}
BENCHMARK(FilterPreviewRedraw)->Unit(benchmark::kMillisecond);

} // namespace
