// Cost of a chart pass: sixteen base charts of 2000 by 100 pixels painted into bitmaps
// (the painting pipeline without data, then the full redraw with one display channel of
// 300,000 or 1,000,000 points each), sixteen axis panels rebuilt after a resize, as the
// strips of a main window with sixteen channels need each frame; beside them the column
// reduction of the traces alone (walking every value, and through the traces' extremes
// summaries, with the cost of making those once) and a plain per-column minimum and
// maximum over the same values for reference. Then sixteen channel-trace strips of 1,000,000 display points and
// 1,000,000-value rings: the full stored redraw (data image and cursors), the repaint of a
// cursor drag (cached image and cursors) and the live redraw of a 300,000-sample window
// that wraps round the rings' end, with the plain column loop over that window. Needs a
// display: run under xvfb-run -a.
#include "CAxisPanel.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CTraceExtremesSummary.h"
#include "CTraceVertexPicker.h"
#include "CZvoBaseChart.h"
#include "CzvoChGraph.h"
#include "GuiBenchApp.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int STRIPS = 16;
constexpr int CHART_WIDTH = 2000;
constexpr int STRIP_HEIGHT = 100;
constexpr int AXIS_WIDTH = 60;

// One frame with sixteen charts and their value axes, made once for all cases.
class CStrips
{
public:
    CStrips()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(2200, 1800));
        for (int i = 0; i < STRIPS; ++i) {
            auto* chart = new CZvoBaseChart(m_frame, wxID_ANY, wxPoint(AXIS_WIDTH, i * STRIP_HEIGHT),
                                            wxSize(CHART_WIDTH, STRIP_HEIGHT));
            Resize(*chart, wxSize(CHART_WIDTH, STRIP_HEIGHT));
            m_charts.push_back(chart);
            auto* axis =
                new CAxisPanel(m_frame, wxID_ANY, wxPoint(0, i * STRIP_HEIGHT), wxSize(AXIS_WIDTH, STRIP_HEIGHT));
            axis->SetTitleAndScaling("mV", 5, -5, AXIS_VERTICAL, 5, false, "%g", *wxBLACK);
            m_axes.push_back(axis);
        }
    }
    ~CStrips() { m_frame->Destroy(); }

    // A new size and its size event (the toolkit sends it from SetSize on some platforms,
    // later on others).
    static void Resize(wxWindow& window, wxSize size)
    {
        int sent = 0;
        auto count = [&sent](wxSizeEvent& event) {
            ++sent;
            event.Skip();
        };
        window.Bind(wxEVT_SIZE, count);
        window.SetSize(size);
        window.Unbind(wxEVT_SIZE, count);
        if (sent > 0)
            return;
        wxSizeEvent event(size, window.GetId());
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    void PaintCharts()
    {
        for (CZvoBaseChart* chart : m_charts) {
            const wxBitmap bitmap = chart->GetBitmap();
            benchmark::DoNotOptimize(bitmap.IsOk());
        }
    }

    // Every axis gets a new height, so its bitmap is made anew as after a window resize.
    void ResizeAxes()
    {
        m_taller = !m_taller;
        const wxSize size(AXIS_WIDTH, STRIP_HEIGHT + (m_taller ? 1 : 0));
        for (CAxisPanel* axis : m_axes) {
            Resize(*axis, size);
            benchmark::DoNotOptimize(axis->m_num_labels);
        }
    }

private:
    wxFrame* m_frame = nullptr;
    std::vector<CZvoBaseChart*> m_charts;
    std::vector<CAxisPanel*> m_axes;
    bool m_taller = false;
};

CStrips* g_strips = nullptr;

// Sixteen charts, each showing a display channel of its own, all of one point count (the
// display channels share it); a plain copy of every trace's values for the reference loop.
class CTracedStrips
{
public:
    explicit CTracedStrips(int points) : m_units(STRIPS)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(2200, 1800));
        std::mt19937 random(5);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        for (int i = 0; i < STRIPS; ++i) {
            m_units[i].m_display_max = 1;
            m_units[i].m_display_min = -1;
            m_channels.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, &m_units[i], nullptr));
            CDisplayChannel& channel = *m_channels.back();
            channel.m_y_span = 2;
            channel.ReserveDataSize(points, 1);
            std::vector<float> plain(static_cast<size_t>(points));
            for (int k = 0; k < points; ++k) {
                plain[k] = 0.5f * static_cast<float>(std::sin(k * 2e-5 + i)) + noise(random);
                channel.AddData(plain[k]);
            }
            m_plain.push_back(std::move(plain));
            auto* chart =
                new CZvoBaseChart(m_frame, wxID_ANY, wxPoint(0, i * STRIP_HEIGHT), wxSize(CHART_WIDTH, STRIP_HEIGHT));
            CStrips::Resize(*chart, wxSize(CHART_WIDTH, STRIP_HEIGHT));
            chart->SetDsplChannel(&channel, nullptr);
            chart->m_num_cursors = 0;
            m_charts.push_back(chart);
        }
        m_points = points;
    }
    ~CTracedStrips() { m_frame->Destroy(); }

    void PaintCharts()
    {
        for (CZvoBaseChart* chart : m_charts) {
            const wxBitmap bitmap = chart->GetBitmap();
            benchmark::DoNotOptimize(bitmap.IsOk());
        }
    }

    void PickVertices()
    {
        for (const std::unique_ptr<CDisplayChannel>& channel : m_channels) {
            const std::vector<int64_t>& kept = m_picker.Pick(channel->GetDisplayData(), m_points, CHART_WIDTH);
            benchmark::DoNotOptimize(kept.data());
        }
    }

    // The same through the traces' extremes summaries, made once.
    void PickSummarizedVertices()
    {
        if (m_summaries.empty()) {
            m_summaries.resize(m_channels.size());
            for (size_t i = 0; i < m_channels.size(); ++i)
                m_summaries[i].Summarize(m_channels[i]->GetDisplayData(), m_channels[i]->GetDisplayStamp());
        }
        for (const CTraceExtremesSummary& summary : m_summaries) {
            const std::vector<int64_t>& kept = m_picker.Pick(summary, m_points, CHART_WIDTH);
            benchmark::DoNotOptimize(kept.data());
        }
    }

    // The summaries made anew, as after a new extraction of the display data.
    void SummarizeTraces()
    {
        std::vector<CTraceExtremesSummary> summaries(m_channels.size());
        for (size_t i = 0; i < m_channels.size(); ++i)
            summaries[i].Summarize(m_channels[i]->GetDisplayData(), i + 1);
        benchmark::DoNotOptimize(summaries.data());
    }

    // The lowest and highest value of every column of every trace, the plain way.
    void PlainColumnLoop()
    {
        std::vector<float> lowest(CHART_WIDTH + 1);
        std::vector<float> highest(CHART_WIDTH + 1);
        const double per_pixel = static_cast<double>(m_points - 1) / CHART_WIDTH;
        for (const std::vector<float>& values : m_plain) {
            int64_t k = 0;
            for (int c = 0; c <= CHART_WIDTH && k < m_points; ++c) {
                const int64_t end = std::min<int64_t>(m_points, static_cast<int64_t>(std::ceil((c + 0.5) * per_pixel)));
                float lo = values[k];
                float hi = values[k];
                for (; k < end; ++k) {
                    lo = std::min(lo, values[k]);
                    hi = std::max(hi, values[k]);
                }
                lowest[c] = lo;
                highest[c] = hi;
            }
            benchmark::DoNotOptimize(lowest.data());
            benchmark::DoNotOptimize(highest.data());
        }
    }

    int64_t Points() const { return m_points; }

private:
    wxFrame* m_frame = nullptr;
    std::vector<CChannelUnitsSettings> m_units;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    std::vector<std::vector<float>> m_plain;
    std::vector<CZvoBaseChart*> m_charts;
    CTraceVertexPicker m_picker;
    std::vector<CTraceExtremesSummary> m_summaries;
    int64_t m_points = 0;
};

// One set of traced strips at a time: the display channels share their point count.
std::unique_ptr<CTracedStrips> g_traced;

CTracedStrips& TracedStrips(int points)
{
    if (!g_traced || g_traced->Points() != points)
        g_traced = std::make_unique<CTracedStrips>(points);
    return *g_traced;
}

// Sixteen channel-trace strips, each with a value axis, 1,000,000 display points and a ring
// of 1,000,000 values whose live window of 300,000 samples wraps round the ring's end.
class CChannelTraceStrips
{
public:
    static constexpr int POINTS = 1000000;
    static constexpr int RING = 1000000;
    static constexpr int WINDOW = 300000;
    static constexpr int WINDOW_START = 850000;

    CChannelTraceStrips() : m_units(STRIPS), m_rings(STRIPS)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(2200, 1800));
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        for (int i = 0; i < STRIPS; ++i) {
            m_units[i].m_display_max = 1;
            m_units[i].m_display_min = -1;
            m_channels.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, &m_units[i], nullptr));
            CDisplayChannel& channel = *m_channels.back();
            channel.m_y_span = 2;
            channel.ReserveDataSize(POINTS, 1);
            for (int k = 0; k < POINTS; ++k)
                channel.AddData(0.5f * static_cast<float>(std::sin(k * 2e-5 + i)) + noise(random));
            m_rings[i].resize(RING);
            for (int k = 0; k < RING; ++k)
                m_rings[i][k] = 0.5f * static_cast<float>(std::cos(k * 3e-5 + i)) + noise(random);
            auto* axis =
                new CAxisPanel(m_frame, wxID_ANY, wxPoint(0, i * STRIP_HEIGHT), wxSize(AXIS_WIDTH, STRIP_HEIGHT));
            axis->SetTitleAndScaling("mV", 1, -1, AXIS_VERTICAL, 5, false, "%g", *wxBLACK);
            auto* chart = new CzvoChGraph(m_frame, 13440, wxPoint(AXIS_WIDTH, i * STRIP_HEIGHT),
                                          wxSize(CHART_WIDTH, STRIP_HEIGHT));
            CStrips::Resize(*chart, wxSize(CHART_WIDTH, STRIP_HEIGHT));
            chart->m_y_axis_panel = axis;
            chart->SetDsplChannel(&channel, nullptr);
            m_charts.push_back(chart);
        }
        for (int i = 0; i < STRIPS; ++i)
            m_channels[i]->SetOnlineData(&m_rings[i], WINDOW, RING, nullptr);
        TestDisplayWindow().m_num_data_points = POINTS;
        TestDisplayWindow().m_num_cursors = 2;
        TestDisplayWindow().m_cursor1_point_index = POINTS / 4;
        TestDisplayWindow().m_cursor2_point_index = POINTS / 2;
        PaintCharts();
    }
    ~CChannelTraceStrips() { m_frame->Destroy(); }

    // Each chart paints as on a paint event: its whole area cleared to the background, a
    // graphics context made for it and the chart's Draw; into one target kept for all, as
    // the window's paint buffer is.
    void PaintCharts()
    {
        wxMemoryDC dc(m_target);
        for (CzvoChGraph* chart : m_charts) {
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
            gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
            chart->Draw(gc.get());
        }
        benchmark::DoNotOptimize(m_target.IsOk());
    }

    // New stored data: every strip renders its data image again.
    void FullRedraw()
    {
        for (CzvoChGraph* chart : m_charts)
            chart->m_redraw_data = 1;
        PaintCharts();
    }

    // A cursor moved: the cached images and the cursors.
    void DragRepaint()
    {
        m_cursor_step = -m_cursor_step;
        TestDisplayWindow().m_cursor1_point_index += m_cursor_step;
        PaintCharts();
    }

    void LiveRedraw()
    {
        TestDisplayWindow().m_is_recording = true;
        TestDisplayWindow().m_num_data_points = WINDOW;
        TestDisplayWindow().m_buffer_start_index = WINDOW_START;
        for (CzvoChGraph* chart : m_charts)
            chart->m_redraw_data = 1;
        PaintCharts();
        TestDisplayWindow().m_is_recording = false;
        TestDisplayWindow().m_num_data_points = POINTS;
    }

    // The lowest and highest value of every column of every live window, the plain way,
    // over plain copies of the windows.
    void PlainLiveColumnLoop()
    {
        if (m_plain_windows.empty()) {
            for (const std::deque<float>& ring : m_rings) {
                std::vector<float> window(WINDOW);
                for (int k = 0; k < WINDOW; ++k)
                    window[k] = ring[(WINDOW_START + k) % RING];
                m_plain_windows.push_back(std::move(window));
            }
        }
        std::vector<float> lowest(CHART_WIDTH + 1);
        std::vector<float> highest(CHART_WIDTH + 1);
        const double per_pixel = static_cast<double>(WINDOW - 1) / CHART_WIDTH;
        for (const std::vector<float>& values : m_plain_windows) {
            int64_t k = 0;
            for (int c = 0; c <= CHART_WIDTH && k < WINDOW; ++c) {
                const int64_t end = std::min<int64_t>(WINDOW, static_cast<int64_t>(std::ceil((c + 0.5) * per_pixel)));
                float lo = values[k];
                float hi = values[k];
                for (; k < end; ++k) {
                    lo = std::min(lo, values[k]);
                    hi = std::max(hi, values[k]);
                }
                lowest[c] = lo;
                highest[c] = hi;
            }
            benchmark::DoNotOptimize(lowest.data());
            benchmark::DoNotOptimize(highest.data());
        }
    }

private:
    wxFrame* m_frame = nullptr;
    std::vector<CChannelUnitsSettings> m_units;
    std::vector<std::deque<float>> m_rings;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    std::vector<CzvoChGraph*> m_charts;
    std::vector<std::vector<float>> m_plain_windows;
    wxBitmap m_target{CHART_WIDTH, STRIP_HEIGHT, 24};
    long m_cursor_step = 1;
};

std::unique_ptr<CChannelTraceStrips> g_channel_traces;

CChannelTraceStrips& ChannelTraces()
{
    // The display channels share their point count with the traced strips above.
    g_traced.reset();
    if (!g_channel_traces)
        g_channel_traces = std::make_unique<CChannelTraceStrips>();
    return *g_channel_traces;
}

void SixteenChartBitmaps(benchmark::State& state)
{
    for (auto _ : state)
        g_strips->PaintCharts();
    state.SetItemsProcessed(state.iterations() * STRIPS);
}
BENCHMARK(SixteenChartBitmaps)->Unit(benchmark::kMillisecond);

void SixteenAxisRebuilds(benchmark::State& state)
{
    for (auto _ : state)
        g_strips->ResizeAxes();
    state.SetItemsProcessed(state.iterations() * STRIPS);
}
BENCHMARK(SixteenAxisRebuilds)->Unit(benchmark::kMillisecond);

// Both together: the budget is a quarter of a 60 Hz frame.
void ChartPassOfSixteenStrips(benchmark::State& state)
{
    for (auto _ : state) {
        g_strips->PaintCharts();
        g_strips->ResizeAxes();
    }
}
BENCHMARK(ChartPassOfSixteenStrips)->Unit(benchmark::kMillisecond);

// The full redraw: sixteen charts with a trace of the given points each. The budget is
// half a 60 Hz frame, and at most 1.5 times the plain column loop.
void SixteenTracedChartBitmaps(benchmark::State& state)
{
    CTracedStrips& strips = TracedStrips(static_cast<int>(state.range(0)));
    for (auto _ : state)
        strips.PaintCharts();
    state.SetItemsProcessed(state.iterations() * STRIPS * state.range(0));
}
BENCHMARK(SixteenTracedChartBitmaps)->Arg(1000000)->Arg(300000)->Unit(benchmark::kMillisecond);

void SixteenTracesReducedToTheirColumns(benchmark::State& state)
{
    CTracedStrips& strips = TracedStrips(static_cast<int>(state.range(0)));
    for (auto _ : state)
        strips.PickVertices();
    state.SetItemsProcessed(state.iterations() * STRIPS * state.range(0));
}
BENCHMARK(SixteenTracesReducedToTheirColumns)->Arg(1000000)->Arg(300000)->Unit(benchmark::kMillisecond);

void SixteenTracesReducedThroughTheirSummaries(benchmark::State& state)
{
    CTracedStrips& strips = TracedStrips(static_cast<int>(state.range(0)));
    for (auto _ : state)
        strips.PickSummarizedVertices();
    state.SetItemsProcessed(state.iterations() * STRIPS * state.range(0));
}
BENCHMARK(SixteenTracesReducedThroughTheirSummaries)->Arg(1000000)->Arg(300000)->Unit(benchmark::kMillisecond);

void SixteenTraceSummariesMade(benchmark::State& state)
{
    CTracedStrips& strips = TracedStrips(static_cast<int>(state.range(0)));
    for (auto _ : state)
        strips.SummarizeTraces();
    state.SetItemsProcessed(state.iterations() * STRIPS * state.range(0));
}
BENCHMARK(SixteenTraceSummariesMade)->Arg(1000000)->Unit(benchmark::kMillisecond);

void PlainColumnMinMaxOfSixteenTraces(benchmark::State& state)
{
    CTracedStrips& strips = TracedStrips(static_cast<int>(state.range(0)));
    for (auto _ : state)
        strips.PlainColumnLoop();
    state.SetItemsProcessed(state.iterations() * STRIPS * state.range(0));
}
BENCHMARK(PlainColumnMinMaxOfSixteenTraces)->Arg(1000000)->Arg(300000)->Unit(benchmark::kMillisecond);

// The full stored redraw of sixteen strips: their data images and cursors. The budget is
// well inside a 60 Hz frame, and at most 1.5 times the plain column loop over the same
// samples (PlainColumnMinMaxOfSixteenTraces/1000000).
void SixteenChannelTracesFullRedraw(benchmark::State& state)
{
    CChannelTraceStrips& strips = ChannelTraces();
    for (auto _ : state)
        strips.FullRedraw();
    state.SetItemsProcessed(state.iterations() * STRIPS * CChannelTraceStrips::POINTS);
}
BENCHMARK(SixteenChannelTracesFullRedraw)->Unit(benchmark::kMillisecond);

// The repaint of a cursor drag: sixteen cached images and their cursors; the budget is
// 2 ms.
void SixteenChannelTracesDragRepaint(benchmark::State& state)
{
    CChannelTraceStrips& strips = ChannelTraces();
    for (auto _ : state)
        strips.DragRepaint();
    state.SetItemsProcessed(state.iterations() * STRIPS);
}
BENCHMARK(SixteenChannelTracesDragRepaint)->Unit(benchmark::kMillisecond);

// The live redraw of sixteen strips over their rings' window of 300,000 samples; the budget
// is one 60 Hz frame.
void SixteenChannelTracesLiveRedraw(benchmark::State& state)
{
    CChannelTraceStrips& strips = ChannelTraces();
    for (auto _ : state)
        strips.LiveRedraw();
    state.SetItemsProcessed(state.iterations() * STRIPS * CChannelTraceStrips::WINDOW);
}
BENCHMARK(SixteenChannelTracesLiveRedraw)->Unit(benchmark::kMillisecond);

void PlainColumnMinMaxOfSixteenLiveWindows(benchmark::State& state)
{
    CChannelTraceStrips& strips = ChannelTraces();
    for (auto _ : state)
        strips.PlainLiveColumnLoop();
    state.SetItemsProcessed(state.iterations() * STRIPS * CChannelTraceStrips::WINDOW);
}
BENCHMARK(PlainColumnMinMaxOfSixteenLiveWindows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(zvobench::CreateGuiBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_strips = new CStrips;
    benchmark::RunSpecifiedBenchmarks();
    g_traced.reset();
    g_channel_traces.reset();
    delete g_strips;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
