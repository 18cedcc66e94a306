// Cost of the EEG display's pictures: the montage chart of 18 strips, 2000 pixels wide, over
// 30 s at 1000 points per second (each strip the difference of two of 19 electrodes): the
// stored montage traces drawn again with their columns kept (a new graph type, scale or
// size) and with new values (every difference worked out and reduced again), one online
// paint of a 30,000-point window that wraps round the rings' end, the band-power colour map;
// for reference the same 18 strips each from one channel through the channel trace
// control; and the head map's paint on a 400 × 400 control. Needs a display: run under
// xvfb-run -a. With ZVO_EEG_PICTURES set to a folder, the pictures are kept there as PNG.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CZvoEEGChart.h"
#include "CZvoEEGHeadViewGC.h"
#include "CzvoChGraph.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "WxGuiBenchmarkMain.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int STRIPS = 18;
constexpr int ELECTRODES = STRIPS + 1;
constexpr int WIDTH = 2000;
constexpr int STRIP_HEIGHT = 40;
constexpr int POINTS = 30000;
constexpr int RING = 40000;
constexpr int WINDOW_START = 25000;

// Paints a chart as on a paint event: its area cleared, a graphics context made for the
// target kept for all, the chart's Draw.
void PaintInto(wxBitmap& target, CZvoBaseChart& chart)
{
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
    chart.Draw(gc.get());
}

void Resize(CZvoBaseChart& chart, wxSize size)
{
    chart.SetSize(size);
    wxSizeEvent event(size, chart.GetId());
    event.SetEventObject(&chart);
    chart.GetEventHandler()->ProcessEvent(event);
}

class CEEGBench
{
public:
    CEEGBench() : m_units(ELECTRODES), m_rings(ELECTRODES)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(2200, 1000));
        std::mt19937 random(11);
        std::normal_distribution<float> noise(0.0f, 0.02f);
        for (int e = 0; e < ELECTRODES; ++e) {
            m_units[e].m_display_max = 1;
            m_units[e].m_display_min = -1;
            m_channels.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), e, 0, &m_units[e], nullptr));
            CDisplayChannel& channel = *m_channels.back();
            channel.m_y_span = 2;
            channel.ReserveDataSize(POINTS, 1);
            for (int k = 0; k < POINTS; ++k)
                channel.AddData(0.05f * static_cast<float>(std::sin(k * 0.06 + e)) + noise(random));
            m_rings[e].resize(RING);
            for (int k = 0; k < RING; ++k)
                m_rings[e][k] = 0.05f * static_cast<float>(std::cos(k * 0.05 + e)) + noise(random);
        }
        for (int e = 0; e < ELECTRODES; ++e)
            m_channels[e]->SetOnlineData(&m_rings[e], POINTS, RING, nullptr);
        m_montage.m_y_range = 0.5;
        for (int i = 0; i < STRIPS; ++i) {
            CMontageChannelData channel(wxT("FP1"), wxT("F7"));
            channel.m_active_channel = m_channels[i].get();
            channel.m_reference_channel = m_channels[i + 1].get();
            for (int s = 0; s < POINTS / 1000; ++s)
                channel.m_power.push_back({float(s % 7), float(s % 5), float(s % 3), float(s % 11)});
            m_montage.m_channels.push_back(channel);
        }
        TestDisplayWindow().m_num_data_points = POINTS;
        TestDisplayWindow().m_current_display_speed = 1000;
        TestDisplayWindow().m_num_cursors = 2;
        TestDisplayWindow().m_cursor1_point_index = POINTS / 4;
        TestDisplayWindow().m_cursor2_point_index = POINTS / 2;

        m_chart = new CZvoEEGChart(m_frame, 13441, wxPoint(0, 0), wxSize(WIDTH, STRIPS * STRIP_HEIGHT),
                                   wxTAB_TRAVERSAL | wxBORDER_NONE);
        Resize(*m_chart, wxSize(WIDTH, STRIPS * STRIP_HEIGHT));
        m_chart->SetDsplChannel(m_channels[0].get(), nullptr);
        m_chart->SetEEGMontage(&m_montage, 10);
        m_chart_target = wxBitmap(WIDTH, STRIPS * STRIP_HEIGHT, 24);
        PaintInto(m_chart_target, *m_chart);

        for (int i = 0; i < STRIPS; ++i) {
            auto* strip = new CzvoChGraph(m_frame, 13440, wxPoint(0, i * STRIP_HEIGHT), wxSize(WIDTH, STRIP_HEIGHT));
            Resize(*strip, wxSize(WIDTH, STRIP_HEIGHT));
            strip->SetDsplChannel(m_channels[i].get(), nullptr);
            m_strips.push_back(strip);
        }
        m_strip_target = wxBitmap(WIDTH, STRIP_HEIGHT, 24);
        PaintStrips();

        m_head = new CZvoEEGHeadViewGC(m_frame, 10017, wxPoint(0, 0), wxSize(400, 400));
        m_head->SetClientSize(400, 400);
        wxSizeEvent size(wxSize(400, 400), m_head->GetId());
        m_head->GetEventHandler()->ProcessEvent(size);
        m_head_powers.resize(STRIPS, CEEGPower{3, 6, 9, 12});
        m_head->UpdateData(&m_head_powers, &m_montage.m_channels, 12);
        m_head_target = wxBitmap(400, 400, 24);
    }
    ~CEEGBench() { m_frame->Destroy(); }

    // The chart's stored and online pictures and the head map as PNG files in the folder,
    // for a look by eye.
    void KeepPictures(const wxString& folder)
    {
        wxImage::AddHandler(new wxPNGHandler);
        StoredRedraw();
        m_chart_target.ConvertToImage().SaveFile(folder + "/eeg_stored.png", wxBITMAP_TYPE_PNG);
        OnlinePaint();
        m_chart_target.ConvertToImage().SaveFile(folder + "/eeg_online.png", wxBITMAP_TYPE_PNG);
        PowerMap();
        m_chart_target.ConvertToImage().SaveFile(folder + "/eeg_power_map.png", wxBITMAP_TYPE_PNG);
        HeadMap();
        m_head_target.ConvertToImage().SaveFile(folder + "/eeg_head_map.png", wxBITMAP_TYPE_PNG);
    }

    void StoredRedraw()
    {
        m_chart->m_redraw_data = 1;
        PaintInto(m_chart_target, *m_chart);
    }
    void StoredRedrawOfNewValues()
    {
        m_chart->SetEEGMontage(&m_montage, 10);
        PaintInto(m_chart_target, *m_chart);
    }
    void OnlinePaint()
    {
        TestDisplayWindow().m_is_recording = true;
        TestDisplayWindow().m_buffer_start_index = WINDOW_START;
        PaintInto(m_chart_target, *m_chart);
        TestDisplayWindow().m_is_recording = false;
    }
    void PowerMap()
    {
        m_chart->SetGraphType(CZvoEEGChart::GRAPH_EEG_POWER);
        PaintInto(m_chart_target, *m_chart);
        m_chart->SetGraphType(CZvoEEGChart::GRAPH_EEG_DATA);
    }
    void PaintStrips()
    {
        for (CzvoChGraph* strip : m_strips) {
            strip->m_redraw_data = 1;
            PaintInto(m_strip_target, *strip);
        }
    }
    void HeadMap()
    {
        wxMemoryDC dc(m_head_target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        m_head->Draw(gc.get());
    }

private:
    wxFrame* m_frame;
    std::vector<CChannelUnitsSettings> m_units;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    std::vector<std::deque<float>> m_rings;
    CMontageData m_montage;
    CZvoEEGChart* m_chart = nullptr;
    std::vector<CzvoChGraph*> m_strips;
    CZvoEEGHeadViewGC* m_head = nullptr;
    std::vector<CEEGPower> m_head_powers;
    wxBitmap m_chart_target;
    wxBitmap m_strip_target;
    wxBitmap m_head_target;
};

CEEGBench& Bench()
{
    // Never destroyed: its frame goes with the toolkit's shutdown, before static objects.
    static CEEGBench* bench = [] {
        auto* made = new CEEGBench;
        if (const char* folder = std::getenv("ZVO_EEG_PICTURES"))
            made->KeepPictures(folder);
        return made;
    }();
    return *bench;
}

// The type-0 picture drawn again from the kept columns (new graph type, scale or size); the
// budget is one 60 Hz frame.
void EEGChartStoredRedraw(benchmark::State& state)
{
    for (auto _ : state)
        Bench().StoredRedraw();
    state.SetItemsProcessed(state.iterations() * STRIPS * POINTS);
}
BENCHMARK(EEGChartStoredRedraw)->Unit(benchmark::kMillisecond);

// New values: each strip's difference worked out and reduced to its columns again.
void EEGChartStoredRedrawOfNewValues(benchmark::State& state)
{
    for (auto _ : state)
        Bench().StoredRedrawOfNewValues();
    state.SetItemsProcessed(state.iterations() * STRIPS * POINTS);
}
BENCHMARK(EEGChartStoredRedrawOfNewValues)->Unit(benchmark::kMillisecond);

// One paint while recording: 18 differences of a 30,000-point window over the rings' end;
// the budget is one 60 Hz frame.
void EEGChartOnlinePaint(benchmark::State& state)
{
    for (auto _ : state)
        Bench().OnlinePaint();
    state.SetItemsProcessed(state.iterations() * STRIPS * POINTS);
}
BENCHMARK(EEGChartOnlinePaint)->Unit(benchmark::kMillisecond);

// The band-power colour map: 18 × 30 entries × 4 cells.
void EEGChartPowerMap(benchmark::State& state)
{
    for (auto _ : state)
        Bench().PowerMap();
}
BENCHMARK(EEGChartPowerMap)->Unit(benchmark::kMillisecond);

// Reference: 18 channel-trace strips of 2000 × 40, each one channel, drawn again.
void ReferenceEighteenChannelStrips(benchmark::State& state)
{
    for (auto _ : state)
        Bench().PaintStrips();
    state.SetItemsProcessed(state.iterations() * STRIPS * POINTS);
}
BENCHMARK(ReferenceEighteenChannelStrips)->Unit(benchmark::kMillisecond);

// The head map's paint (picture scaled once per size); the budget is 2 ms.
void EEGHeadMapPaint(benchmark::State& state)
{
    for (auto _ : state)
        Bench().HeadMap();
}
BENCHMARK(EEGHeadMapPaint)->Unit(benchmark::kMillisecond);

} // namespace
