#include "ZvoChartDrawing.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CChartPicture.h"
#include "CDenseTraceRenderer.h"
#include "CTraceColumns.h"
#include "CTraceVertexPicker.h"
#include "CZvoBaseChart.h"
#include "ZvoChartGeometry.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zvochart {

namespace {

// The XY waterfall style shifts each series by this many pixels right and up.
constexpr double WATERFALL_SHIFT = 10.0;
constexpr float WATERFALL_TOP_HUE = 240.0f;
// How many kept points ahead a trace's values are fetched while it builds its vertices.
constexpr size_t VERTEX_PREFETCH = 12;
// Dense traces are written on up to this many threads, each a band of columns of its own.
constexpr unsigned DENSE_WRITE_THREADS = 4;

} // namespace

uint32_t ChartRgb(const wxColour& colour)
{
    return (uint32_t{colour.Red()} << 16) | (uint32_t{colour.Green()} << 8) | colour.Blue();
}

wxPen ChartPen(const wxColour& colour, int width)
{
    return *wxThePenList->FindOrCreatePen(colour, width, wxPENSTYLE_SOLID);
}

wxBrush ChartBrush(const wxColour& colour)
{
    return *wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID);
}

const CDisplaySettings& LiveDisplaySettings(const CDisplayWindow& window)
{
    return window.p_display_settings ? *window.p_display_settings : window.m_display_settings;
}

void AddVerticalLine(wxGraphicsPath& path, double x, double from, double to)
{
    path.MoveToPoint(x, from);
    path.AddLineToPoint(x, to);
}

void AddHorizontalLine(wxGraphicsPath& path, double y, double width)
{
    path.MoveToPoint(0, y);
    path.AddLineToPoint(width, y);
}

void StrokeWith(wxGraphicsContext* gc, wxGraphicsPath& path, const wxPen& pen)
{
    gc->SetPen(pen);
    gc->StrokePath(path);
}

int DivisionsToDraw(int divisions, double pixels)
{
    return static_cast<int>(std::min<double>(divisions, std::floor(pixels)));
}

void StrokeDefaultGrid(wxGraphicsContext* gc, const CDisplaySettings& settings, double w, double h, const wxPen& pen)
{
    wxGraphicsPath path = gc->CreatePath();
    const int n = DivisionsToDraw(settings.m_num_divisions, h);
    if (n > 0) {
        const float step = static_cast<float>(h / n);
        for (int k = 1; k <= n; ++k)
            AddHorizontalLine(path, static_cast<float>(k) * step, w);
    }
    const int m = DivisionsToDraw(settings.m_num_time_divisions, w);
    if (m > 0) {
        const float step = static_cast<float>(w / m);
        for (int k = 1; k <= m; ++k)
            AddVerticalLine(path, static_cast<float>(k) * step, 0, h);
    }
    StrokeWith(gc, path, pen);
}

// ---- Traces.

bool WritesColumns(bool offset, int width)
{
    // A pen of odd width puts its line through x into pixel column x where the context
    // offsets thin lines by half a pixel, and across two columns otherwise, where the
    // traces' columns do not say which of them a sample reaches; the toolkit never offsets
    // an even pen, whose line through x the renderer puts between pixel columns.
    return offset || std::max(width, 1) % 2 == 0;
}

bool WritesColumns(const wxGraphicsContext* gc, int width)
{
    return WritesColumns(gc->OffsetEnabled(), width);
}

namespace {

// Dense traces given by their columns, each in its colour (0xRRGGBB), written in their
// order into the pixels the context draws on.
bool WriteColouredColumns(wxGraphicsContext* gc, const std::vector<const std::vector<TraceColumn>*>& traces,
                          const std::vector<uint32_t>& colours, const TraceRowMapping& rows, int width, double w,
                          double h, std::vector<CDenseTraceRenderer>& bands)
{
    if (!WritesColumns(gc, width))
        return false;
    const int pen = std::max(width, 1);
    return CChartPicture::WriteOnto(
        gc, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), [&](const TracePixels& pixels) {
            CDenseTraceRenderer::WriteInBands(bands, pixels, traces, colours, rows, pen, DENSE_WRITE_THREADS);
        });
}

bool WriteColouredColumns(wxGraphicsContext* gc, const std::vector<const std::vector<TraceColumn>*>& traces,
                          const std::vector<uint32_t>& colours, const TraceRowMapping& rows, int width, double w,
                          double h)
{
    std::vector<CDenseTraceRenderer> bands;
    return WriteColouredColumns(gc, traces, colours, rows, width, w, h, bands);
}

} // namespace

void ColumnsOfTrace(const ChartTraceVertices& trace, double w, std::vector<TraceColumn>& into)
{
    ColumnsOfVertices(trace.points, 0.0, static_cast<int>(std::ceil(w)) + 1, into);
}

bool WriteColumnTraces(wxGraphicsContext* gc, const std::vector<std::vector<TraceColumn>>& traces,
                       const TraceRowMapping& rows, const wxColour& colour, int width, double w, double h)
{
    std::vector<const std::vector<TraceColumn>*> columns;
    for (const std::vector<TraceColumn>& trace : traces)
        columns.push_back(&trace);
    return WriteColouredColumns(gc, columns, std::vector<uint32_t>(traces.size(), ChartRgb(colour)), rows, width, w, h);
}

bool WriteColumnTraces(wxGraphicsContext* gc, const std::vector<const std::vector<TraceColumn>*>& traces,
                       const TraceRowMapping& rows, const wxColour& colour, int width, double w, double h,
                       std::vector<CDenseTraceRenderer>& bands)
{
    return WriteColouredColumns(gc, traces, std::vector<uint32_t>(traces.size(), ChartRgb(colour)), rows, width, w, h,
                                bands);
}

TraceRowMapping RowsOfRange(double ymin, double span, double h)
{
    TraceRowMapping rows;
    rows.scale = 0.0;
    rows.offset = h;
    if (span != 0 && std::isfinite(span)) {
        rows.scale = -h / span;
        rows.offset = h + h * ymin / span;
    }
    return rows;
}

namespace {

// Dense traces written as their columns' runs of rows over what the context drew so far.
bool WriteDenseTraces(wxGraphicsContext* gc, const std::vector<ChartTraceVertices>& traces, const wxColour& colour,
                      int width, double w, double h)
{
    if (!WritesColumns(gc, width))
        return false;
    std::vector<std::vector<TraceColumn>> traced(traces.size());
    for (size_t i = 0; i < traces.size(); ++i)
        ColumnsOfTrace(traces[i], w, traced[i]);
    return WriteColumnTraces(gc, traced, TraceRowMapping{1.0, 0.0}, colour, width, w, h);
}

} // namespace

void DrawTraces(wxGraphicsContext* gc, const std::vector<ChartTraceVertices>& traces, const wxColour& colour, int width,
                double w, double h)
{
    const bool dense = !traces.empty() &&
                       std::all_of(traces.begin(), traces.end(), [](const ChartTraceVertices& t) { return t.dense; });
    if (dense && WriteDenseTraces(gc, traces, colour, width, w, h))
        return;
    wxGraphicsPath path = gc->CreatePath();
    for (const ChartTraceVertices& trace : traces) {
        if (trace.points.empty())
            continue;
        path.MoveToPoint(trace.points.front());
        for (size_t i = 1; i < trace.points.size(); ++i)
            path.AddLineToPoint(trace.points[i]);
    }
    StrokeWith(gc, path, ChartPen(colour, width));
}

void DrawColouredTraces(wxGraphicsContext* gc, const std::vector<ColouredTrace>& traces, int width, double w, double h)
{
    const bool dense = !traces.empty() &&
                       std::all_of(traces.begin(), traces.end(), [](const ColouredTrace& t) { return t.trace->dense; });
    if (dense && WritesColumns(gc, width)) {
        std::vector<const std::vector<TraceColumn>*> columns;
        std::vector<uint32_t> colours;
        for (const ColouredTrace& coloured : traces) {
            columns.push_back(coloured.columns);
            colours.push_back(ChartRgb(coloured.colour));
        }
        if (WriteColouredColumns(gc, columns, colours, TraceRowMapping{1.0, 0.0}, width, w, h))
            return;
    }
    for (const ColouredTrace& coloured : traces)
        DrawTraces(gc, {*coloured.trace}, coloured.colour, width, w, h);
}

bool PaintThroughPicture(CZvoBaseChart& chart, CChartPicture& picture, wxDC& dc)
{
    const std::unique_ptr<wxGraphicsContext> target(wxGraphicsContext::CreateFromUnknownDC(dc));
    const int columns = static_cast<int>(chart.m_width);
    const int rows = static_cast<int>(chart.m_height);
    if (!target || target->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !target->GetNativeContext() ||
        target->GetContentScaleFactor() > 1.0)
        return false;
    const uint32_t background = ChartRgb(chart.GetBackgroundColour());
    // Over the background a first part of the paint drew (on the same target, so on the same
    // path), nothing is filled again.
    const bool fill = !chart.PaintsOverBackground();
    if (CChartPicture::DrawOnto(
            target.get(), columns, rows, background, [&chart](wxGraphicsContext* gc) { chart.Draw(gc); }, fill)) {
        chart.PaintCoveredAll();
        return true;
    }
    if (!picture.Ensure(columns, rows))
        return false;
    if (fill)
        picture.Fill(background);
    if (!picture.Draw([&chart](wxGraphicsContext* gc) { chart.Draw(gc); }, target->OffsetEnabled()) ||
        !picture.PaintOnto(target.get()))
        return false;
    chart.PaintCoveredAll();
    return true;
}

namespace {

// The kept points of a display buffer: through the summary when it has one, the trace is
// reduced and the values are drawn a second time.
const std::vector<int64_t>& PickDisplayPoints(const CDisplayChannel& channel, CTraceVertexPicker& picker, int n,
                                              double w, CTraceExtremesSummary* summary)
{
    if (!summary || !CTraceVertexPicker::Reduces(n, w) ||
        !summary->Offer(channel.GetDisplayData(), channel.GetDisplayStamp()))
        return picker.Pick(channel.GetDisplayData(), n, w);
    return picker.Pick(*summary, n, w);
}

} // namespace

ChartTraceVertices ChannelTrace(const CDisplayChannel& channel, CTraceVertexPicker& picker, int n, double w, double h,
                                CTraceExtremesSummary* summary)
{
    ChartTraceVertices trace;
    trace.points.emplace_back(0, ChartY(h, channel.GetScaledDataForGraph(0)));
    trace.dense = IsDenseTrace(n, w);
    const std::vector<int64_t>& kept = PickDisplayPoints(channel, picker, n, w, summary);
    trace.points.reserve(kept.size() + 1);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (summary && i + VERTEX_PREFETCH < kept.size())
            summary->Prefetch(kept[i + VERTEX_PREFETCH]);
        const int64_t k = kept[i];
        trace.points.emplace_back(PointX(k, n, w), ChartY(h, channel.GetScaledDataForGraph(static_cast<int>(k))));
    }
    return trace;
}

ChartTraceVertices SecondChannelTrace(const CDisplayChannel& second, CTraceVertexPicker& picker, int n, double w,
                                      double h, double ymax, double ymin, CTraceExtremesSummary* summary)
{
    const double span = ymax - ymin;
    const auto y = [&](int j) { return ChartY(h, (second.GetRawData(j) - ymin) / span); };
    ChartTraceVertices trace;
    trace.points.emplace_back(0, y(0));
    trace.dense = IsDenseTrace(n, w);
    for (const int64_t k : PickDisplayPoints(second, picker, n, w, summary))
        trace.points.emplace_back(PointX(k, n, w), y(static_cast<int>(k)));
    return trace;
}

int64_t VisiblePoints(int64_t count, double dx, double w, int pen_width)
{
    if (!(dx > 0.0))
        return std::min<int64_t>(count, 1);
    // One point beyond the right edge (the segment that crosses it) and those a wide pen
    // still reaches back from.
    const double reach = (w + std::max(pen_width, 1) + 2.0) / dx + 2.0;
    if (reach >= static_cast<double>(count))
        return count;
    return static_cast<int64_t>(reach);
}

float ScaledAt(const CDisplayChannel& channel, int64_t position)
{
    if (position < 0 || position > std::numeric_limits<int>::max())
        return 0;
    return channel.GetScaledDataForGraph(static_cast<int>(position));
}

// ---- XY point series.

std::vector<size_t> ColumnExtremePoints(const std::vector<wxPoint2DDouble>& points, double scale, double shift)
{
    std::vector<size_t> kept;
    kept.reserve(points.size());
    size_t first = 0;
    while (first < points.size()) {
        const double column = std::floor(points[first].m_x * scale + shift);
        size_t lowest = first;
        size_t highest = first;
        size_t last = first;
        while (last + 1 < points.size() && std::floor(points[last + 1].m_x * scale + shift) == column) {
            ++last;
            if (points[last].m_y < points[lowest].m_y)
                lowest = last;
            if (points[last].m_y > points[highest].m_y)
                highest = last;
        }
        size_t run[] = {first, lowest, highest, last};
        std::sort(std::begin(run), std::end(run));
        for (size_t k = 0; k < 4; ++k)
            if (k == 0 || run[k] != run[k - 1])
                kept.push_back(run[k]);
        first = last + 1;
    }
    return kept;
}

double PenColumnShift(const wxGraphicsContext* gc, int width)
{
    // A pen of width W sets pixel column c (centre c + 0.5) from the points of x within W / 2
    // of it, of x + 0.5 where the toolkit shifts an odd width by half a pixel.
    const bool odd = std::max(width, 1) % 2 == 1;
    return odd && !gc->OffsetEnabled() ? 0.0 : 0.5;
}

bool ManyPointsPerColumn(size_t count, double columns)
{
    return static_cast<double>(count) > XY_POINTS_PER_COLUMN_TO_REDUCE * columns;
}

namespace {

wxPoint2DDouble XYPixel(const wxPoint2DDouble& p, double w, double h)
{
    return wxPoint2DDouble(p.m_x * w, (1.0 - p.m_y) * h);
}

// The colour of a waterfall segment from the y of its end point: blue at -1, green at 0,
// red at 1.
wxColour WaterfallColour(double y)
{
    float hue = WATERFALL_TOP_HUE - 120.0f * static_cast<float>(y + 1.0);
    hue = std::clamp(hue, 0.0f, WATERFALL_TOP_HUE);
    float r = 0, g = 0, b = 0;
    CZvoBaseChart::HSVtoRGB(&r, &g, &b, hue, 1.0f, 1.0f);
    return wxColour(static_cast<unsigned char>(r * 255), static_cast<unsigned char>(g * 255),
                    static_cast<unsigned char>(b * 255));
}

void StrokeWaterfall(wxGraphicsContext* gc, const std::vector<wxPoint2DDouble>& points, size_t series, size_t count,
                     double w, double h)
{
    const double shift = WATERFALL_SHIFT * static_cast<double>(series);
    const double area_w = w - WATERFALL_SHIFT * static_cast<double>(count);
    const double area_h = h - WATERFALL_SHIFT * static_cast<double>(count);
    // The reduced area sits at the bottom left, so that the last series, shifted furthest
    // right and up, still ends inside the chart.
    const auto at = [&](const wxPoint2DDouble& p) {
        return wxPoint2DDouble(p.m_x * area_w + shift, h - p.m_y * area_h - shift);
    };
    // The segments of one colour make one path, stroked in the order the colours first
    // appear: a pen and a stroke per colour instead of per segment. A segment that follows
    // the last one of its path continues that path's line.
    std::vector<wxColour> colours;
    std::vector<wxGraphicsPath> paths;
    std::vector<size_t> path_ends;
    std::unordered_map<uint32_t, size_t> path_of;
    const std::vector<size_t> kept = ColumnExtremePoints(points, area_w, shift + PenColumnShift(gc, 2));
    for (size_t i = 1; i < kept.size(); ++i) {
        const wxColour colour = WaterfallColour(points[kept[i]].m_y);
        const uint32_t key = ChartRgb(colour);
        auto found = path_of.find(key);
        if (found == path_of.end()) {
            found = path_of.emplace(key, paths.size()).first;
            colours.push_back(colour);
            paths.push_back(gc->CreatePath());
            path_ends.push_back(0);
        }
        const size_t c = found->second;
        if (path_ends[c] != i - 1 || i == 1)
            paths[c].MoveToPoint(at(points[kept[i - 1]]));
        paths[c].AddLineToPoint(at(points[kept[i]]));
        path_ends[c] = i;
    }
    for (size_t c = 0; c < paths.size(); ++c) {
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(colours[c], 2)));
        gc->StrokePath(paths[c]);
    }
}

void FillXYArea(wxGraphicsContext* gc, const std::vector<wxPoint2DDouble>& points, double w, double h,
                const wxColour& colour)
{
    const size_t last = points.size() - 2;
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(points[0].m_x * w, h);
    for (size_t i = 0; i <= last; ++i)
        path.AddLineToPoint(XYPixel(points[i], w, h));
    path.AddLineToPoint(points[last].m_x * w, h);
    path.CloseSubpath();
    gc->SetBrush(ChartBrush(colour));
    gc->FillPath(path, wxODDEVEN_RULE);
}

} // namespace

void DrawXYSeries(CZvoBaseChart& chart, wxGraphicsContext* gc, size_t k, const wxColour& colour, int style,
                  const XYDotStyle& dots)
{
    const std::vector<wxPoint2DDouble>& points = *chart.m_xy_series[k];
    const double w = chart.m_width;
    const double h = chart.m_height;
    const size_t n = points.size();
    chart.m_num_points = static_cast<int64_t>(n);
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    wxGraphicsPath path = gc->CreatePath();
    if (style == 0) {
        for (const wxPoint2DDouble& p : points) {
            const wxPoint2DDouble c = XYPixel(p, w, h);
            path.AddCircle(c.m_x, c.m_y, dots.radius);
        }
        StrokeWith(gc, path, ChartPen(colour, dots.pen_width));
    } else if (style == 1) {
        for (size_t i = 0; i + 1 < n; i += 2) {
            path.MoveToPoint(XYPixel(points[i], w, h));
            path.AddLineToPoint(XYPixel(points[i + 1], w, h));
        }
        StrokeWith(gc, path, ChartPen(colour, 1));
    } else if (n < 2) {
        return;
    } else if (style >= 2 && style <= 13) {
        const int width = style - 2;
        if (ManyPointsPerColumn(n, w)) {
            const std::vector<size_t> kept = ColumnExtremePoints(points, w, PenColumnShift(gc, width));
            path.MoveToPoint(XYPixel(points[kept[0]], w, h));
            for (size_t i = 1; i < kept.size(); ++i)
                path.AddLineToPoint(XYPixel(points[kept[i]], w, h));
        } else {
            path.MoveToPoint(XYPixel(points[0], w, h));
            for (size_t i = 1; i < n; ++i)
                path.AddLineToPoint(XYPixel(points[i], w, h));
        }
        StrokeWith(gc, path, ChartPen(colour, width));
    } else if (style == 14) {
        FillXYArea(gc, points, w, h, colour);
        chart.m_num_points = static_cast<int64_t>(n - 1);
    } else if (style == 16) {
        StrokeWaterfall(gc, points, k, chart.m_xy_series.size(), w, h);
    }
}

} // namespace zvochart
