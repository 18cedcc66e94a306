#include "CzvoChGraph.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CTraceRaster.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartGeometry.h"
#include "ZvoChartMouse.h"
#include "ZvoColourConversion.h"

#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

using zvochart::AddHorizontalLine;
using zvochart::AddVerticalLine;
using zvochart::ChartPen;
using zvochart::ChartTraceVertices;
using zvochart::ChartY;
using zvochart::OnlineWindow;
using zvochart::StrokeWith;

namespace {

// The grid colour lightened towards white for the minor lines: each of red, green and blue
// becomes 255 + 0.4 × (c − 255), truncated.
wxColour MinorGridColour(const wxColour& grid)
{
    const auto lighter = [](unsigned char c) { return static_cast<unsigned char>(255.0 + 0.4 * (c - 255.0)); };
    return wxColour(lighter(grid.Red()), lighter(grid.Green()), lighter(grid.Blue()), grid.Alpha());
}

// The ring a live trace reads, its binding's stamp and the summary of its extremes that
// follows the window.
struct OnlineTraceRing
{
    const std::deque<float>* ring;
    uint64_t stamp;
    CTraceExtremesSummary& summary;
};

// Feeds the picker the window's samples of the ring: from the start position up to the
// ring's end, then from the ring's start on, their extremes read from the ring's summary
// once it has taken in the samples new to the window. Positions outside the values the
// ring holds (none bound, a window beyond the ring) count as missing.
const std::vector<int64_t>& PickOnlineWindow(CTraceVertexPicker& picker, const OnlineTraceRing& source,
                                             const OnlineWindow& window, double w)
{
    picker.Begin(window.points, w);
    if (!CTraceVertexPicker::Reduces(window.points, w))
        return picker.Finish();
    const std::deque<float>* ring = source.ring;
    const int64_t held = ring ? std::min<int64_t>(window.size, static_cast<int64_t>(ring->size())) : 0;
    if (ring)
        source.summary.Follow(*ring, held, source.stamp, window.start, window.points, window.size);
    for (int64_t k = 0; k < window.points;) {
        const int64_t p = window.Position(k);
        const int64_t run = p < window.size ? std::min(window.points - k, window.size - p) : window.points - k;
        if (p < 0) {
            const int64_t missing = std::min(run, -p);
            picker.AddMissing(missing);
            k += missing;
        } else if (p >= held) {
            picker.AddMissing(run);
            k += run;
        } else {
            const int64_t valid = std::min(run, held - p);
            picker.AddSummarized(source.summary, p, valid);
            k += valid;
        }
    }
    return picker.Finish();
}

// A live trace: the kept samples of the window at their x, y from the fraction the
// position's value gives.
template <class Fraction>
ChartTraceVertices OnlineTrace(const OnlineTraceRing& source, const OnlineWindow& window, CTraceVertexPicker& picker,
                               double w, double h, Fraction fraction)
{
    ChartTraceVertices trace;
    trace.dense = CTraceVertexPicker::Reduces(window.points, w);
    const std::vector<int64_t>& kept = PickOnlineWindow(picker, source, window, w);
    trace.points.reserve(kept.size());
    // The values of kept points a few ahead are fetched while this one is read: they lie
    // far apart in the ring.
    constexpr size_t ahead = 12;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i + ahead < kept.size())
            source.summary.Prefetch(window.Position(kept[i + ahead]));
        const int64_t k = kept[i];
        const int position = static_cast<int>(window.Position(k));
        trace.points.emplace_back(zvochart::PointX(k, window.points, w), ChartY(h, fraction(position)));
    }
    return trace;
}

// A range a second channel can be drawn on: one with an extent.
bool DrawableRange(double ymax, double ymin)
{
    return ymax != ymin && std::isfinite(ymax - ymin);
}

} // namespace

CzvoChGraph::CzvoChGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
}

CzvoChGraph::~CzvoChGraph() = default;

// ---- Painting.

void CzvoChGraph::Draw(wxGraphicsContext* gc)
{
    gc->SetFont(GetFont(), *wxBLACK);
    if (m_is_recording) {
        // Nothing is kept from one live paint to the next: the picture is drawn anew into
        // an image of its own, where the dense traces' pixels can be written directly.
        RenderImage(m_live_bitmap, GetBackgroundColour(), true);
        DrawImage(gc, m_live_bitmap);
    } else {
        if (m_redraw_data)
            SaveDataBitmap();
        DrawImage(gc, m_data_bitmap);
    }
    DrawCursors(gc);
}

void CzvoChGraph::DrawImage(wxGraphicsContext* gc, const wxBitmap& image)
{
    if (!image.IsOk())
        return;
#if defined(__WXGTK3__)
    // The cairo context draws the bitmap's own surface; the toolkit's bitmap drawing would
    // convert the whole image first on every paint.
    if (gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer() && gc->GetNativeContext()) {
        image.Draw(static_cast<cairo_t*>(gc->GetNativeContext()), 0, 0);
        return;
    }
#endif
    gc->DrawBitmap(image, 0, 0, m_width, m_height);
}

void CzvoChGraph::SaveDataBitmap()
{
    RenderImage(m_data_bitmap, *wxWHITE, false);
}

void CzvoChGraph::RenderImage(wxBitmap& image, const wxColour& background, bool live)
{
    const int w = static_cast<int>(m_width);
    const int h = static_cast<int>(m_height);
    // An image of the same size is drawn over anew; only a new size needs a new one.
    if (!image.IsOk() || image.GetWidth() != w || image.GetHeight() != h)
        image.Create(w, h, wxBITMAP_SCREEN_DEPTH);
    const auto open = [this](wxMemoryDC& dc) {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc) {
            gc->SetFont(GetFont(), *wxBLACK);
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
            gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
        }
        return gc;
    };
    CTraceRaster raster;
    {
        wxMemoryDC dc(image);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc = open(dc);
        if (!gc)
            return;
        DrawBackground(gc.get());
        m_image_raster = &raster;
        m_title_deferred = false;
        if (live)
            DrawOnlineData(gc.get());
        else
            DrawOfflineData(gc.get());
        m_image_raster = nullptr;
        if (raster.IsEmpty()) {
            DrawMarks(gc.get());
            return;
        }
    }
    // The dense traces' pixels lie over the grid and under the title and the marks.
    const bool written = raster.WriteInto(image);
    wxMemoryDC dc(image);
    const std::unique_ptr<wxGraphicsContext> gc = open(dc);
    if (!gc)
        return;
    if (!written)
        raster.FillThrough(gc.get());
    if (m_title_deferred)
        DrawTitle(gc.get());
    DrawMarks(gc.get());
}

// ---- The grid.

void CzvoChGraph::DrawBackground(wxGraphicsContext* gc)
{
    m_redraw_background = 0;
    if (!m_dspl_channel)
        return;
    if (m_is_recording && CDisplayChannel::m_auto_offset) {
        m_dspl_channel->CalculateOnlineAutoOffset();
        if (m_y_axis_panel)
            m_y_axis_panel->UpdateYmaxMin(m_dspl_channel->GetYMax(), m_dspl_channel->GetYMin());
    }
    const double w = m_width;
    const double h = m_height;
    const wxColour grid = ToWxColour(m_display_settings.m_grid_color);
    const wxPen major = ChartPen(grid, 1);
    if (!m_y_axis_panel) {
        zvochart::StrokeDefaultGrid(gc, m_display_settings, w, h, major);
        return;
    }
    if (!m_is_recording) {
        wxGraphicsPath minor = gc->CreatePath();
        for (const double f : m_y_axis_panel->m_minor_ticks)
            AddHorizontalLine(minor, h - f * h, w);
        const double quarter = w / 4;
        const int m = zvochart::DivisionsToDraw(m_display_settings.m_num_minor_time_divisions, quarter);
        for (int k = 0; k < 4 && m > 0; ++k) {
            for (int j = 0; j < m; ++j)
                AddVerticalLine(minor, k * quarter + j * quarter / m, 0, h);
        }
        StrokeWith(gc, minor, ChartPen(MinorGridColour(grid), 1));
    }
    wxGraphicsPath lines = gc->CreatePath();
    for (const double f : m_y_axis_panel->m_label_positions)
        AddHorizontalLine(lines, h - f * h, w);
    for (const double q : {0.25, 0.5, 0.75})
        AddVerticalLine(lines, q * w, 0, h);
    StrokeWith(gc, lines, major);
}

// ---- The traces.

void CzvoChGraph::DrawDataGraph(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    if (m_is_recording)
        DrawOnlineData(gc);
    else
        DrawOfflineData(gc);
}

void CzvoChGraph::DrawOfflineData(wxGraphicsContext* gc)
{
    m_redraw_data = 0;
    const int n = CDisplayChannel::m_num_data_points;
    m_num_points = n;
    if (n <= 0 || !m_dspl_channel)
        return;
    const double w = m_width;
    const double h = m_height;
    const int width = zvochart::LiveDisplaySettings().m_graph_line_width;
    CTraceVertexPicker picker;
    zvochart::DrawTraces(gc, {zvochart::ChannelTrace(*m_dspl_channel, picker, n, w, h, &m_trace_summary)},
                         m_line_colour, width, w, h, m_image_raster);
    const double ymax = m_dspl_channel->GetYMax();
    const double ymin = m_dspl_channel->GetYMin();
    // A range without extent would put the second trace at infinity.
    if (m_dspl_channel2 && DrawableRange(ymax, ymin)) {
        zvochart::DrawTraces(
            gc, {zvochart::SecondChannelTrace(*m_dspl_channel2, picker, n, w, h, ymax, ymin, &m_second_trace_summary)},
            ToWxColour(m_dspl_channel2->GetLineColor()), width, w, h, m_image_raster);
    }
    if (m_show_channel_bar)
        return;
    if (m_image_raster && !m_image_raster->IsEmpty())
        m_title_deferred = true;
    else
        DrawTitle(gc);
}

void CzvoChGraph::DrawTitle(wxGraphicsContext* gc)
{
    gc->DrawText(m_dspl_channel->GetTitle(), 0, 0);
}

void CzvoChGraph::DrawOnlineData(wxGraphicsContext* gc)
{
    const int n = CDisplayChannel::m_num_data_points;
    m_num_points = n;
    if (n <= 0 || !m_dspl_channel)
        return;
    // One paint draws one window, whatever the recording thread moves meanwhile.
    const OnlineWindow window{CDisplayChannel::m_buffer_start_index, CDisplayChannel::m_online_buffer_size, n};
    const double w = m_width;
    const double h = m_height;
    const int width = m_display_settings.m_graph_line_width;
    CTraceVertexPicker picker;
    const CDisplayChannel& main = *m_dspl_channel;
    zvochart::DrawTraces(gc,
                         {OnlineTrace({main.m_online_data, main.GetOnlineStamp(), m_trace_summary}, window, picker, w,
                                      h, [&main](int position) { return main.GetOnlineScaledDataForGraph(position); })},
                         m_line_colour, width, w, h, m_image_raster);
    const double ymax = main.GetYMax();
    const double ymin = main.GetYMin();
    if (!m_dspl_channel2 || !DrawableRange(ymax, ymin))
        return;
    const CDisplayChannel& second = *m_dspl_channel2;
    const double span = ymax - ymin;
    zvochart::DrawTraces(
        gc,
        {OnlineTrace({second.m_online_data, second.GetOnlineStamp(), m_second_trace_summary}, window, picker, w, h,
                     [&](int position) { return (second.GetOnlineRawData(position) - ymin) / span; })},
        ToWxColour(second.GetLineColor()), width, w, h, m_image_raster);
}

// ---- Cursors.

void CzvoChGraph::DrawCursors(wxGraphicsContext* gc)
{
    if (m_is_recording || !m_dspl_channel)
        return;
    m_num_cursors = CDisplayChannel::m_num_cursors;
    if (m_num_cursors <= 0)
        return;
    wxGraphicsPath path = gc->CreatePath();
    zvochart::AddSharedCursors(*this, path, m_num_cursors == 2 ? 2 : 1);
    StrokeWith(gc, path, ChartPen(ToWxColour(m_display_settings.m_cursor_color), m_display_settings.m_cursor_width));
    if (!m_show_media_cursor)
        return;
    wxGraphicsPath media = gc->CreatePath();
    AddVerticalLine(media, CDisplayChannel::m_media_cursor_location * m_width, 0, m_height);
    StrokeWith(gc, media, *wxGREEN_PEN);
}

void CzvoChGraph::MoveCursor(int points)
{
    CDisplayChannel::MoveCursor(points);
}

// ---- The mouse.

void CzvoChGraph::MouseEvent(wxMouseEvent& event)
{
    if (!m_dspl_channel)
        return;
    const int tolerance = zvochart::LiveDisplaySettings().m_cursor_click_width;
    const int previous_y = m_offset_drag_y;
    const int previous_x = m_drag_x;
    m_offset_drag_y = -1;
    m_drag_x = -1;
    SetCursor(wxNullCursor);
    const int x = event.GetX();
    if (event.LeftIsDown() && event.ControlDown()) {
        zvochart::PanSharedTime(*this, x, previous_x);
    } else if (event.LeftIsDown()) {
        const int dragged = m_active_cursor;
        m_active_cursor = zvochart::GrabSharedCursor(*this, x, tolerance, m_num_cursors >= 2, m_active_cursor);
        if (dragged == 1 || dragged == 2)
            m_active_cursor = zvochart::DragSharedCursor(*this, dragged, x);
        else
            DragTraceOffset(previous_y, event.GetY());
    }
    if (event.LeftUp()) {
        m_active_cursor = 0;
        m_offset_drag_y = -1;
    }
    event.Skip();
}

void CzvoChGraph::DragTraceOffset(int previous_y, int y)
{
    SetCursor(wxCursor(wxCURSOR_HAND));
    m_offset_drag_y = y;
    if (previous_y < 0)
        return;
    const double span = m_dspl_channel->GetYMax() - m_dspl_channel->GetYMin();
    const float amount = static_cast<float>(0.5 * span * (y - previous_y) / m_height);
    if (amount == 0.0f)
        return;
    m_dspl_channel->AddOffset(amount);
    zvochart::QueueChartEvent(*this, wxEVT_ZVO_CHART_OFFSET_CHANGE);
}
