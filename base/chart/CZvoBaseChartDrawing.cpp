// The chart's four drawing steps (grid, data, marks, cursors), its colour conversion and
// the point symbols of the derived charts. Every step builds one path per trace or kind
// of line and strokes or fills it once.
#include "CZvoBaseChart.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CMark.h"
#include "CMultiYAxisPanel.h"
#include "CTraceVertexPicker.h"
#include "CUtilityFunctions.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartGeometry.h"
#include "ZvoColourConversion.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

using zvochart::AddHorizontalLine;
using zvochart::AddVerticalLine;
using zvochart::ChartBrush;
using zvochart::ChartPen;
using zvochart::ChartTraceVertices;
using zvochart::ChartY;
using zvochart::LiveDisplaySettings;
using zvochart::PointX;
using zvochart::StrokeWith;

namespace {

// The gap in pixels between a mark's line and its text.
constexpr double MARK_TEXT_GAP = 5.0;

// Lines across the chart at fractions of its width (vertical lines) or of its height
// from the bottom (horizontal lines).
void StrokeTickLines(wxGraphicsContext* gc, const std::vector<double>& ticks, bool vertical, double w, double h,
                     const wxPen& pen)
{
    wxGraphicsPath path = gc->CreatePath();
    for (const double t : ticks) {
        if (vertical)
            AddVerticalLine(path, t * w, 0, h);
        else
            AddHorizontalLine(path, h - t * h, w);
    }
    StrokeWith(gc, path, pen);
}

// ---- Traces of float arrays and of the trace list.

// One trace of a float array, each value a fraction of the height from the bottom.
ChartTraceVertices ArrayTrace(const float* values, CTraceVertexPicker& picker, int64_t n, double w, double h)
{
    ChartTraceVertices trace;
    trace.points.emplace_back(0, ChartY(h, values[0]));
    trace.dense = zvochart::IsDenseTrace(n, w);
    for (const int64_t k : picker.Pick(values, n, w))
        trace.points.emplace_back(PointX(k, n, w), ChartY(h, values[k]));
    return trace;
}

// A dense float array's filled area, by pixel columns: pixel column c (x from c to c + 1)
// is filled up to the highest of the points that stand in it, as a path through every
// point fills it but for the joins to the neighbouring columns (less than a pixel wide).
// Columns of one height are one rectangle, so a band is a few rectangles whatever its
// points; every point is read once.
void FillArrayColumns(wxGraphicsContext* gc, const float* values, int64_t n, double w, double h,
                      const wxColour& colour)
{
    const int columns = static_cast<int>(std::ceil(w));
    const double points_per_pixel = static_cast<double>(n - 1) / w;
    wxGraphicsPath path = gc->CreatePath();
    int run_start = 0;
    float run_top = 0.0f;
    const auto close_run = [&](int end) {
        if (end > run_start && run_top > 0.0f)
            path.AddRectangle(run_start, ChartY(h, run_top), end - run_start, h - ChartY(h, run_top));
        run_start = end;
    };
    int64_t first = 0;
    for (int c = 0; c < columns; ++c) {
        // The last point, at x = w, belongs to the last column.
        const int64_t end = c + 1 == columns
                                ? n
                                : std::min<int64_t>(n, static_cast<int64_t>(std::ceil((c + 1) * points_per_pixel)));
        float lowest = 0.0f;
        float highest = 0.0f;
        if (end > first)
            zvochart::PieceExtremes(values + first, static_cast<size_t>(end - first), lowest, highest);
        // A column without a number draws nothing; one below the bottom neither.
        const float top = lowest <= highest ? std::min(highest, 1.0f) : 0.0f;
        if (c == 0 || top != run_top) {
            close_run(c);
            run_top = top;
        }
        first = std::max(first, end);
    }
    close_run(columns);
    gc->SetBrush(ChartBrush(colour));
    gc->FillPath(path);
}

// The filled area under the first trace of a float array.
void FillArrayArea(wxGraphicsContext* gc, const float* values, int64_t n, double w, double h, const wxColour& colour)
{
    if (zvochart::IsDenseTrace(n, w)) {
        FillArrayColumns(gc, values, n, w, h, colour);
        return;
    }
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(0, h);
    path.AddLineToPoint(0, ChartY(h, values[0]));
    const double step = w / static_cast<double>(n - 1);
    double x = 0;
    for (int64_t j = 1; j < n; ++j) {
        x += step;
        path.AddLineToPoint(x, (1.0 - values[j]) * h);
    }
    path.AddLineToPoint(x, h);
    path.CloseSubpath();
    gc->SetBrush(ChartBrush(colour));
    gc->FillPath(path, wxODDEVEN_RULE);
}

// Marker lines of a float array at every point whose marker value is above 0.
void StrokeArrayMarkers(wxGraphicsContext* gc, const CDisplaySettings& settings, const float* markers, int64_t n,
                        double w, double h)
{
    wxGraphicsPath path = gc->CreatePath();
    const float step = static_cast<float>(w) / static_cast<float>(n - 1);
    for (int64_t j = 0; j < n; ++j) {
        if (markers[j] > 0)
            AddVerticalLine(path, static_cast<float>(j) * step, 0, h);
    }
    StrokeWith(gc, path, ChartPen(ToWxColour(settings.m_mark_line_color), settings.m_mark_line_width));
}

// One trace of the trace list, the values fractions of the height from the bottom.
ChartTraceVertices ListTrace(const std::deque<float>& values, CTraceVertexPicker& picker, double w, double h)
{
    const int64_t n = static_cast<int64_t>(values.size());
    const float step = static_cast<float>(w / static_cast<double>(n - 1));
    ChartTraceVertices trace;
    trace.points.emplace_back(0, static_cast<float>((1.0 - values[0]) * h));
    trace.dense = zvochart::IsDenseTrace(n, w);
    for (const int64_t k : picker.Pick(values, n, w)) {
        const float x = static_cast<float>(k) * step;
        trace.points.emplace_back(x, static_cast<float>((1.0 - values[static_cast<size_t>(k)]) * h));
    }
    return trace;
}

// ---- Marks.

// What a paint needs of one mark, copied while the marks are held.
struct ChartMarkCopy
{
    int64_t index;
    double y_position;
    wxString text;
};

struct ChartMarksOnScreen
{
    std::vector<ChartMarkCopy> drawn;
    // Artifact regions, each from its begin mark to the display's end.
    std::vector<int64_t> artifact_starts;
};

// The marks of the displayed block that this chart shows: on screen, of all channels or of
// the chart's channel; artifact begins become regions, the others count when visible.
// The worker of a recording appends to the list meanwhile, so it is read under the
// displays' marks lock and only copies leave it.
ChartMarksOnScreen CollectMarks(const CDisplayChannel& channel, int n)
{
    ChartMarksOnScreen shown;
    const std::unique_lock<std::mutex> lock = channel.Window().LockMarks();
    const std::vector<CMark>* marks = channel.Window().p_mark_vector;
    if (!marks)
        return shown;
    for (const CMark& mark : *marks) {
        if (mark.m_display_index < 0)
            continue;
        if (mark.m_channel >= 0 && mark.m_channel != channel.m_mapped_index)
            continue;
        if (mark.m_type == MARK_ARTIFACT_BEGIN) {
            if (mark.m_display_index < n)
                shown.artifact_starts.push_back(mark.m_display_index);
        } else if (mark.IsVisible(channel.Window().m_show_image_marks)) {
            shown.drawn.push_back({mark.m_display_index, mark.m_y_position, mark.m_text});
        }
    }
    return shown;
}

} // namespace

// ---- The grid.

void CZvoBaseChart::DrawBackground(wxGraphicsContext* gc)
{
    const double w = m_width;
    const double h = m_height;
    const wxColour grid = ToWxColour(Window().m_display_settings.m_grid_color);
    wxColour lighter = grid;
    lighter.MakeDisabled(255);
    const wxPen major = ChartPen(grid, 1);
    const wxPen minor = ChartPen(lighter, 1);
    if (m_x_axis_panel) {
        StrokeTickLines(gc, m_x_axis_panel->m_minor_ticks, true, w, h, minor);
        StrokeTickLines(gc, m_x_axis_panel->m_label_positions, true, w, h, major);
    }
    if (m_y_axis_panel && m_y_axis_panel->IsShown()) {
        StrokeTickLines(gc, m_y_axis_panel->m_minor_ticks, false, w, h, minor);
        StrokeTickLines(gc, m_y_axis_panel->m_label_positions, false, w, h, major);
    } else if (m_multi_y_axis_panel && m_multi_y_axis_panel->IsShown()) {
        StrokeTickLines(gc, m_multi_y_axis_panel->m_tick_positions, false, w, h, major);
    }
    if (!m_x_axis_panel && !m_y_axis_panel && !m_multi_y_axis_panel)
        zvochart::StrokeDefaultGrid(gc, Window().m_display_settings, w, h, major);
}

// ---- The data.

void CZvoBaseChart::DrawDataGraph(wxGraphicsContext* gc)
{
    const double w = m_width;
    const double h = m_height;
    CTraceVertexPicker picker;
    if (m_dspl_channel && m_dspl_channel->IsValid()) {
        const int n = Window().m_num_data_points;
        m_num_points = n;
        if (n <= 0)
            return;
        // While recording the channel trace control draws the live traces.
        if (!Window().m_is_recording)
            zvochart::DrawTraces(gc, {zvochart::ChannelTrace(*m_dspl_channel, picker, n, w, h, &m_trace_summary)},
                                 m_line_colour, Window().m_display_settings.m_graph_line_width, w, h);
        const double ymax = m_dspl_channel->GetYMax();
        const double ymin = m_dspl_channel->GetYMin();
        // A range without extent would put the second trace at infinity.
        if (m_dspl_channel2 && !Window().m_is_recording && ymax != ymin && std::isfinite(ymax - ymin)) {
            zvochart::DrawTraces(
                gc,
                {zvochart::SecondChannelTrace(*m_dspl_channel2, picker, n, w, h, ymax, ymin, &m_second_trace_summary)},
                ToWxColour(m_dspl_channel2->GetLineColor()), LiveDisplaySettings(Window()).m_graph_line_width, w, h);
        }
        if (!Window().m_show_channel_bar)
            gc->DrawText(m_dspl_channel->GetTitle(), 0, 0);
        return;
    }
    if (m_data && m_num_points >= 2) {
        const int64_t n = m_num_points;
        if (m_graph_style == 1) {
            FillArrayArea(gc, m_data, n, w, h, m_line_colour);
        } else if (m_graph_style == 0) {
            const int width = Window().m_display_settings.m_graph_line_width;
            zvochart::DrawTraces(gc, {ArrayTrace(m_data, picker, n, w, h)}, m_line_colour, width, w, h);
            if (m_num_traces >= 2) {
                std::vector<ChartTraceVertices> further;
                for (int t = 1; t < m_num_traces; ++t)
                    further.push_back(ArrayTrace(m_data + t * n, picker, n, w, h));
                zvochart::DrawTraces(gc, further, m_second_line_colour, width, w, h);
            }
            if (m_marker_data)
                StrokeArrayMarkers(gc, Window().m_display_settings, m_marker_data, n, w, h);
        }
        return;
    }
    if (!m_xy_series.empty()) {
        for (size_t k = 0; k < m_xy_series.size(); ++k) {
            // A series without an entry of its own: no style draws nothing, no colour is
            // the second line colour.
            if (!m_xy_series[k] || k >= m_series_styles.size())
                continue;
            const wxColour colour = k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour;
            zvochart::DrawXYSeries(*this, gc, k, colour, m_series_styles[k], zvochart::XYDotStyle{2.0, 1});
        }
        return;
    }
    for (size_t k = 0; k < m_trace_list.size(); ++k) {
        const std::deque<float>* trace = m_trace_list[k];
        if (!trace || trace->size() < 2)
            continue;
        m_num_points = static_cast<int64_t>(trace->size());
        zvochart::DrawTraces(gc, {ListTrace(*trace, picker, w, h)},
                             k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour, 1, w, h);
    }
}

// ---- Marks, separators and artifact regions.

void CZvoBaseChart::DrawMarks(wxGraphicsContext* gc)
{
    if (!m_dspl_channel)
        return;
    const double w = m_width;
    const double h = m_height;
    const CDisplaySettings& live = LiveDisplaySettings(Window());
    const wxPen mark_pen = ChartPen(ToWxColour(Window().m_display_settings.m_mark_line_color), live.m_mark_line_width);
    const wxPen separator_pen =
        ChartPen(ToWxColour(Window().m_display_settings.m_block_separator_color), live.m_block_separator_width);
    const int n = Window().m_num_data_points;
    m_num_points = n;
    // A display without points has no positions.
    if (n <= 0)
        return;

    wxGraphicsPath separators = gc->CreatePath();
    for (const long s : Window().m_block_separator_vector)
        AddVerticalLine(separators, static_cast<float>(static_cast<double>(s) * w / n), 0, h);
    StrokeWith(gc, separators, separator_pen);

    const ChartMarksOnScreen shown = CollectMarks(*m_dspl_channel, n);
    double text_w = 0;
    double text_h = 0;
    // Measured only where a mark is drawn: a layout of the text at every paint costs more
    // than the paint of the kept picture.
    if (!shown.drawn.empty())
        gc->GetTextExtent(wxT("Text"), &text_w, &text_h);
    wxGraphicsPath lines = gc->CreatePath();
    for (const ChartMarkCopy& mark : shown.drawn) {
        const double x = static_cast<float>(MarkX(mark.index, n));
        if (mark.y_position >= 0) {
            const double top = mark.y_position * h;
            gc->DrawText(mark.text, x, top);
            AddVerticalLine(lines, x, 0, top - MARK_TEXT_GAP);
            AddVerticalLine(lines, x, top + text_h + MARK_TEXT_GAP, h);
        } else if (m_graph_style == 5) {
            gc->DrawText(mark.text, x, h - text_h);
            AddVerticalLine(lines, x, 0, h - text_h);
        } else {
            AddVerticalLine(lines, x, 0, h);
        }
    }
    StrokeWith(gc, lines, mark_pen);

    wxGraphicsPath regions = gc->CreatePath();
    const double right = static_cast<float>(w);
    for (const int64_t start : shown.artifact_starts) {
        const double left = static_cast<float>(static_cast<double>(start) * w / n);
        regions.AddRectangle(left, 0, right - left, h);
    }
    StrokeWith(gc, regions, mark_pen);
}

double CZvoBaseChart::MarkX(int64_t index, int num_points) const
{
    return PointX(index, num_points, m_width);
}

// ---- Cursors.

void CZvoBaseChart::DrawCursors(wxGraphicsContext* gc)
{
    const double w = m_width;
    const double h = m_height;
    const int count = std::clamp(m_num_cursors, 0, MAX_CURSORS);
    const int labelled = std::min(count, static_cast<int>(m_cursor_labels.size()));
    wxGraphicsPath path = gc->CreatePath();
    if (m_cursor_mode == 4) {
        if (m_polygon_points.size() < 2)
            return;
        path.MoveToPoint(m_polygon_points[0].m_x * w, (1.0 - m_polygon_points[0].m_y) * h);
        for (size_t i = 1; i < m_polygon_points.size(); ++i)
            path.AddLineToPoint(m_polygon_points[i].m_x * w, (1.0 - m_polygon_points[i].m_y) * h);
        path.CloseSubpath();
    } else if (m_cursor_mode == 6 && m_cursor_labels.empty()) {
        for (int i = 0; i < count; ++i)
            AddVerticalLine(path, m_cursor_fraction[i] * w, 0, h);
    } else if (m_cursor_mode == 6) {
        for (int i = 0; i < labelled; ++i) {
            double tw = 0;
            double th = 0;
            gc->GetTextExtent(m_cursor_labels[i], &tw, &th);
            const double x = m_cursor_fraction[i] * w;
            const float l = m_cursor_label_y[i];
            const double base = (1.0 - std::fabs(l)) * h;
            gc->DrawText(m_cursor_labels[i], x - tw / 2, l < 0 ? base + th : base - 2 * th);
            AddVerticalLine(path, x, base - (th - 2), base + (th - 2));
        }
    } else if (m_cursor_mode == 2) {
        for (int i = 0; i < count; ++i)
            AddHorizontalLine(path, m_cursor_fraction[i] * h, w);
    } else if (m_cursor_mode == 1) {
        for (int i = 0; i < count; ++i)
            AddVerticalLine(path, m_cursor_fraction[i] * w, 0, h);
        for (int j = 0; j < labelled; ++j)
            gc->DrawText(m_cursor_labels[j], m_cursor_fraction[j] * w, (1.0 - m_cursor_label_y[j]) * h);
    } else {
        // Modes 3 and 5: the derived charts draw their own.
        return;
    }
    StrokeWith(gc, path, ChartPen(m_cursor_colour, Window().m_display_settings.m_cursor_width));
}

// ---- Colours and point symbols.

void CZvoBaseChart::HSVtoRGB(float* r, float* g, float* b, float h, float s, float v)
{
    CUtilityFunctions::HSVtoRGB(r, g, b, h, s, v);
}

void CZvoBaseChart::DrawTriangle(wxGraphicsPath& path, float x, float y, float size)
{
    const float dx = static_cast<float>(static_cast<double>(m_aspect_ratio) * size * 0.866);
    path.MoveToPoint(x - dx, y - size / 2);
    path.AddLineToPoint(x + dx, y - size / 2);
    path.AddLineToPoint(x, y + size);
    path.CloseSubpath();
}

void CZvoBaseChart::DrawSquare(wxGraphicsPath& path, float x, float y, float size)
{
    const float dx = m_aspect_ratio * size;
    path.MoveToPoint(x + dx, y - size);
    path.AddLineToPoint(x + dx, y + size);
    path.AddLineToPoint(x - dx, y + size);
    path.AddLineToPoint(x - dx, y - size);
    path.AddLineToPoint(x + dx, y - size);
    path.CloseSubpath();
}

void CZvoBaseChart::DrawCircle(wxGraphicsPath&, float, float, float, int) {}
