// The power set-up's response to a change: UpdateGraph (the cut-offs on the grid, the
// fields, the band rebuilt at 10 points per hertz) and the preview's whole picture drawn
// again, at 100,000 samples/s (500,000 preview points) and 2,000,000 samples/s (10 million
// points, 40 MB). Milliseconds per change. Needs a display: run under xvfb-run -a.
#include "CCompChannelSettings.h"
#include "CPowerDlg.h"
#include "CZvoBaseChart.h"
#include "WxGuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/frame.h>

namespace {

// Goal at 100,000 samples/s: one 60 Hz frame, 16.7 ms.
void PowerBandChangeRedraw(benchmark::State& state)
{
    const double speed = static_cast<double>(state.range(0));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "power", wxDefaultPosition, wxSize(700, 400));
    auto* dialog = new CPowerDlg(frame);
    CCompChannelSettings record;
    record.m_function_type = 10;
    record.m_parameters[0] = speed;
    record.m_parameters[1] = speed / 4;
    record.m_parameters[2] = 10;
    record.m_parameters[4] = 2;
    dialog->SetDialogParameters(&record);
    CZvoBaseChart* chart = dialog->m_chart;
    benchmark::DoNotOptimize(chart->GetBitmap().GetWidth());
    state.counters["points"] = static_cast<double>(dialog->Preview().size());
    state.counters["width"] = chart->m_width;
    int step = 0;
    for (auto _ : state) {
        // A cursor dragged a little further each time, as the chart reports it.
        chart->m_cursor_location[0] = static_cast<float>(100 + step % 1000);
        chart->m_cursor_location[1] = static_cast<float>(speed * 2.5 - step % 1000);
        ++step;
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, chart->GetId());
        moved.SetEventObject(chart);
        chart->GetEventHandler()->ProcessEvent(moved);
        const wxBitmap picture = chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
    dialog->Destroy();
    frame->Destroy();
}
BENCHMARK(PowerBandChangeRedraw)->Arg(100000)->Arg(2000000)->Unit(benchmark::kMillisecond);

} // namespace
