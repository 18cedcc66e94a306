// The stimulator page's preview: the points of a 10,000-sample protocol against a plain loop
// filling the same samples, and one whole idle redraw of the page (store, check, points,
// chart painted at 600 x 300 px, axis). Milliseconds or microseconds per run; one 60 Hz
// frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "CStimPrefPanel.h"
#include "CStimProtocolPreview.h"
#include "CXYDataChart.h"
#include "WxGuiBenchmarkMain.h"
#include "../tests/app/stimulator/StimTestRecords.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <vector>

namespace {

// A train of 50 pulses of 10.1 ms on, 10.1 ms off at 0.1 ms steps, cut at the 10,000 samples
// the preview shows.
CDacChannelSettings Train()
{
    CDacChannelSettings record = stimtest::Record(CDacChannelSettings::PROTOCOL_TRAIN, 0, (1u << 1) | (1u << 9));
    record.m_limits.num_transitions = 100000;
    record.m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    record.m_time_resolution = 0;
    record.m_time_flags.reset();
    record.m_delay = 0;
    record.m_amplitude = 1.5f;
    record.m_num_pulses = 50;
    record.m_num_trains = 1;
    record.m_on_time = 0.0101f;
    record.m_off_time = 0.0101f;
    record.m_intertrain_duration = 0;
    record.m_holding_potential = 0;
    record.m_off_amplitude = 0;
    record.CheckProtocol();
    return record;
}

void StimPreviewPoints(benchmark::State& state)
{
    CDacChannelSettings record = Train();
    const double delta = CStimProtocolPreview::TimeStep(record);
    size_t points = 0;
    for (auto _ : state) {
        // A copy starts with its own derived counts: they are the record's here.
        CDacChannelSettings copy = record;
        copy.m_num_steps = record.m_num_steps;
        copy.m_repeat_count = record.m_repeat_count;
        copy.m_step_increment = record.m_step_increment;
        const CStimProtocolPreview::Result result = CStimProtocolPreview::Build(copy, delta);
        points = result.points.size();
        benchmark::DoNotOptimize(result.points.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(StimPreviewPoints)->Unit(benchmark::kMicrosecond);

// The floor: the same samples filled into a queue and mapped to points by a plain loop.
void StimPreviewPlainLoop(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<float> samples;
        for (int pulse = 0; pulse < 50; ++pulse) {
            samples.insert(samples.end(), 101, 1.499f);
            samples.insert(samples.end(), 101, 0.0f);
        }
        samples.resize(10000);
        std::vector<wxPoint2DDouble> points;
        points.reserve(samples.size());
        const double dx = 1.0 / static_cast<double>(samples.size());
        double x = 0;
        for (const float v : samples) {
            points.emplace_back(x, (v + 0.1) / 1.65);
            x += dx;
        }
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(StimPreviewPlainLoop)->Unit(benchmark::kMicrosecond);

struct StimPreviewBench
{
    StimPreviewBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(1400, 1000));
        page = new CStimPrefPanel(frame, 16040);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(page, 1, wxEXPAND);
        frame->SetSizer(column);
        frame->Show();
        page->SetDacSettings({Train()}, std::vector<CChannelUnitsSettings>(1));
        page->ActivateGraph();
        chart = static_cast<CXYDataChart*>(page->FindWindow(CStimPrefPanel::ID_PREVIEW_CHART));
        chart->SetSize(600, 300);
    }
    ~StimPreviewBench() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CStimPrefPanel* page = nullptr;
    CXYDataChart* chart = nullptr;
};

void StimPreviewIdleRedraw(benchmark::State& state)
{
    StimPreviewBench bench;
    wxBitmap bitmap(600, 300, 24);
    for (auto _ : state) {
        bench.page->UpdateGraph();
        wxIdleEvent idle;
        bench.page->ProcessWindowEvent(idle);
        wxMemoryDC dc(bitmap);
        bench.chart->PaintInto(dc);
    }
    if (bench.chart->m_xy_series.empty() || !bench.chart->m_xy_series[0] || bench.chart->m_xy_series[0]->size() < 10000)
        state.SkipWithError("the preview drew no trace");
}
BENCHMARK(StimPreviewIdleRedraw)->Unit(benchmark::kMillisecond);

} // namespace
