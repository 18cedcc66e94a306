#include "CXYDataChart.h"

#include "CDisplaySettings.h"
#include "CTraceColumnRuns.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartMouse.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__WXGTK3__)
#include <cairo.h>
#endif

CXYDataChart::CXYDataChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
}

CXYDataChart::~CXYDataChart() = default;

void CXYDataChart::UpdateData(std::vector<std::vector<wxPoint2DDouble>*>& series, std::vector<wxColour>& colours,
                              std::vector<int> styles)
{
    m_dspl_channel = nullptr;
    m_num_traces = 0;
    m_num_points = 0;
    m_data = nullptr;
    m_xy_series = series;
    m_trace_list.clear();
    m_series_colours = colours;
    m_series_styles = std::move(styles);
    if (m_series_colours.empty())
        m_series_colours.push_back(m_line_colour);
    m_graph_style = 6;
    if (m_series_colours.size() < m_xy_series.size())
        m_series_colours.resize(m_xy_series.size(), m_second_line_colour);
    if (m_series_styles.empty())
        m_series_styles = {0, 1};
    if (m_series_styles.size() < m_xy_series.size())
        m_series_styles.resize(m_xy_series.size(), m_display_settings.m_graph_line_width + 2);
    m_redraw_data = 1;
    m_redraw_background = 1;
    Refresh();
}

int CXYDataChart::SetMultipleCursors(int mode, std::vector<float> positions, int divisor, std::vector<wxString>& labels,
                                     bool movable, std::vector<float> label_heights, wxColour colour)
{
    m_movable_cursors = movable;
    m_cursor_mode = mode;
    m_cursor_colour = colour;
    m_num_cursors = std::min(static_cast<int>(positions.size()), MAX_CURSORS);
    const int by = divisor <= 0 ? 1 : divisor;
    m_num_points = by;
    for (int i = 0; i < m_num_cursors; ++i) {
        m_cursor_fraction[i] = positions[i] / static_cast<float>(by);
        m_cursor_location[i] = m_cursor_fraction[i];
        m_cursor_label_y[i] = static_cast<size_t>(i) < label_heights.size() ? label_heights[i] : 0.0f;
    }
    m_cursor_labels = labels;
    return m_num_cursors;
}

void CXYDataChart::GetOnlyCursorLocations(std::vector<float>& fractions)
{
    fractions.assign(m_cursor_fraction, m_cursor_fraction + zvochart::CursorsInUse(*this));
}

void CXYDataChart::DrawDataGraph(wxGraphicsContext* gc)
{
    // Dense lines are laid down before the next stroked series and at the end, so that the
    // series stay in their order.
    m_dense_raster.Clear();
    for (size_t k = 0; k < m_xy_series.size(); ++k) {
        // A series without an entry of its own: no style draws nothing, no colour is the
        // second line colour.
        if (!m_xy_series[k] || k >= m_series_styles.size())
            continue;
        const wxColour colour = k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour;
        if (AddDenseLine(k, m_series_styles[k], colour, gc))
            continue;
        DrawDenseLines(gc);
        zvochart::DrawXYSeries(*this, gc, k, colour, m_series_styles[k], zvochart::XYDotStyle{1.0, 2});
    }
    DrawDenseLines(gc);
}

void CXYDataChart::PaintInto(wxDC& dc)
{
    // Only a picture with dense lines gains from the picture of its own (one more copy).
    bool dense = false;
    for (size_t k = 0; k < m_xy_series.size() && k < m_series_styles.size() && !dense; ++k)
        dense = m_xy_series[k] && (m_series_styles[k] == 2 || m_series_styles[k] == 3) &&
                static_cast<double>(m_xy_series[k]->size()) > m_width;
    if (dense) {
        const std::unique_ptr<wxGraphicsContext> target(wxGraphicsContext::CreateFromUnknownDC(dc));
        if (target && PaintPicture(target.get()))
            return;
    }
    CZvoBaseChart::PaintInto(dc);
}

bool CXYDataChart::PaintPicture(wxGraphicsContext* target)
{
#if defined(__WXGTK3__)
    const int columns = static_cast<int>(m_width);
    const int rows = static_cast<int>(m_height);
    // A picture of one pixel per unit: where the target's pixels are finer, the base
    // chart's drawing keeps the lines sharp.
    if (columns <= 0 || rows <= 0 || target->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() ||
        !target->GetNativeContext() || target->GetContentScaleFactor() > 1.0)
        return false;
    if (!m_picture || m_picture_width != columns || m_picture_height != rows) {
        m_picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns, rows), cairo_surface_destroy);
        m_picture_width = columns;
        m_picture_height = rows;
        if (cairo_surface_status(m_picture.get()) != CAIRO_STATUS_SUCCESS) {
            m_picture.reset();
            return false;
        }
    }
    cairo_surface_t* surface = m_picture.get();
    // The background colour everywhere, as a DC is cleared before the chart paints.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const wxColour background = GetBackgroundColour();
    const uint32_t fill =
        0xff000000u | (uint32_t{background.Red()} << 16) | (uint32_t{background.Green()} << 8) | background.Blue();
    for (int y = 0; y < rows; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        std::fill(row, row + columns, fill);
    }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    {
        const std::unique_ptr<wxGraphicsContext> gc(
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        if (!gc) {
            cairo_destroy(cr);
            return false;
        }
        // The same settings as a context on the target: its pixel offset for thin lines too.
        gc->EnableOffset(target->OffsetEnabled());
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
        m_picture_gc = gc.get();
        Draw(gc.get());
        m_picture_gc = nullptr;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // One opaque copy onto the target.
    cairo_t* out = static_cast<cairo_t*>(target->GetNativeContext());
    target->Flush();
    cairo_save(out);
    cairo_set_source_surface(out, surface, 0, 0);
    cairo_paint(out);
    cairo_restore(out);
    return true;
#else
    (void)target;
    return false;
#endif
}

// A line of the 1-pixel pen (styles 2 and 3) with more points than the chart has pixel
// columns, ordered by x, sets one run of rows per column (CTraceColumnRuns), which the
// toolkit's stroker finds slowly, joining and scanning every segment; any other series is
// stroked.
bool CXYDataChart::AddDenseLine(size_t k, int style, const wxColour& colour, wxGraphicsContext* gc)
{
    const std::vector<wxPoint2DDouble>& points = *m_xy_series[k];
    if ((style != 2 && style != 3) || !gc->OffsetEnabled() || !(static_cast<double>(points.size()) > m_width))
        return false;
    for (size_t i = 1; i < points.size(); ++i)
        if (!(points[i].m_x >= points[i - 1].m_x))
            return false;
    CTraceColumnRuns runs;
    runs.Begin(m_width, m_height);
    const auto add = [&](const wxPoint2DDouble& p) { runs.Add(p.m_x * m_width, (1.0 - p.m_y) * m_height); };
    if (zvochart::ManyPointsPerColumn(points.size(), m_width)) {
        // The runs put pixel column c's centre at x = c: its points are those within half a
        // pixel of it.
        for (const size_t i : zvochart::ColumnExtremePoints(points, m_width, 0.5))
            add(points[i]);
    } else {
        for (const wxPoint2DDouble& p : points)
            add(p);
    }
    m_dense_raster.Add(runs, colour);
    m_num_points = static_cast<int64_t>(points.size());
    return true;
}

void CXYDataChart::DrawDenseLines(wxGraphicsContext* gc)
{
    if (m_dense_raster.IsEmpty())
        return;
#if defined(__WXGTK3__)
    if (gc == m_picture_gc && m_picture) {
        // The chart's own opaque picture: the runs go straight into its pixels, over what
        // was drawn so far and under what follows.
            gc->Flush();
        cairo_surface_flush(m_picture.get());
        m_dense_raster.WriteInto(cairo_image_surface_get_data(m_picture.get()), m_picture_width, m_picture_height,
                                 static_cast<size_t>(cairo_image_surface_get_stride(m_picture.get())));
        cairo_surface_mark_dirty(m_picture.get());
        m_dense_raster.Clear();
        return;
    }
#endif
    const int columns = static_cast<int>(std::ceil(m_width));
    const int rows = static_cast<int>(std::ceil(m_height));
    if (columns > 0 && rows > 0) {
        // A bitmap with alpha kept from paint to paint: written in place and handed to the
        // context as it is, where an image would be converted into a new bitmap each time.
        if (!m_dense_bitmap.IsOk() || m_dense_bitmap.GetWidth() != columns || m_dense_bitmap.GetHeight() != rows) {
            m_dense_bitmap.Create(columns, rows, 32);
            m_dense_bitmap.UseAlpha();
        }
        if (CTraceRaster::ClearToTransparent(m_dense_bitmap) && m_dense_raster.WriteInto(m_dense_bitmap)) {
            gc->DrawBitmap(m_dense_bitmap, 0, 0, columns, rows);
        } else {
            if (!m_dense_image.IsOk() || m_dense_image.GetWidth() != columns || m_dense_image.GetHeight() != rows) {
                m_dense_image.Create(columns, rows, false);
                m_dense_image.InitAlpha();
            }
            // Transparent everywhere but where a run is written.
            std::memset(m_dense_image.GetAlpha(), wxIMAGE_ALPHA_TRANSPARENT,
                        static_cast<size_t>(columns) * static_cast<size_t>(rows));
            m_dense_raster.WriteInto(m_dense_image);
            gc->DrawBitmap(wxBitmap(m_dense_image), 0, 0, columns, rows);
        }
    }
    m_dense_raster.Clear();
}

void CXYDataChart::MouseEvent(wxMouseEvent& event)
{
    const float tolerance = static_cast<float>(zvochart::ChartClickWidth(*this));
    const int x = event.GetX();
    const int y = event.GetY();
    const int previous = m_active_cursor;
    const int previous_y = m_offset_drag_y;
    m_active_cursor = -1;
    m_offset_drag_y = -1;
    m_drag_x = -1;
    SetCursor(wxNullCursor);
    if (event.LeftIsDown() && m_movable_cursors) {
        if (m_cursor_mode == 1 || m_cursor_mode == 2)
            zvochart::DragLineCursors(*this, previous, tolerance, x, y, zvochart::CursorLocation::FRACTION);
        else if (m_cursor_mode == 3)
            zvochart::DragOffset(*this, previous_y, x, y, false);
        else if (m_cursor_mode == 4)
            zvochart::DragPolygonEdges(*this, previous, tolerance, x, y);
    }
    if (event.LeftUp())
        m_offset_drag_y = -1;
    if (event.LeftDClick())
        zvochart::ReportDoubleClick(*this, x, y);
    event.Skip();
}
