/*
 * Turns pointer positions into moved cursors, polygon edges and offsets. A drag runs over several
 * events: the caller passes in what the previous event left, and the function stores the new state
 * in the chart's members and queues a command event when something moved. Line cursors and polygon
 * points are kept as fractions of the chart's size, so hit tests multiply by the width or height
 * and drags divide by it. The shared cursors are point indices held by the window;
 * AddSharedCursors derives from them the fractions that GrabSharedCursor later tests.
 */
#include "ZvoChartMouse.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CZvoBaseChart.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartGeometry.h"

#include <wx/cursor.h>
#include <wx/graphics.h>

#include <algorithm>
#include <vector>

namespace zvochart {

namespace {

// The grab tolerance of a chart without a display channel, and of one while the document
// has no display settings.
constexpr int DEFAULT_CURSOR_CLICK_WIDTH = 5;

// Both ends of polygon edge i in pixels.
void PolygonEdgeEnds(const CZvoBaseChart& chart, size_t i, float& ax, float& ay, float& bx, float& by)
{
    // Points hold y as a fraction from the bottom while pixel rows count from the top, hence 1 -
    // y: a y of 0.25 in a chart 200 pixels high is row 150.
    const std::vector<wxPoint2DDouble>& points = chart.m_polygon_points;
    const wxPoint2DDouble& a = points[i == 0 ? points.size() - 1 : i - 1];
    const wxPoint2DDouble& b = points[i];
    const float w = static_cast<float>(chart.m_width);
    const float h = static_cast<float>(chart.m_height);
    ax = static_cast<float>(a.m_x) * w;
    ay = (1.0f - static_cast<float>(a.m_y)) * h;
    bx = static_cast<float>(b.m_x) * w;
    by = (1.0f - static_cast<float>(b.m_y)) * h;
}

// An edge may run in either direction, so a can be the larger end.
bool WithinEnds(float value, float a, float b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

} // namespace

int CursorsInUse(const CZvoBaseChart& chart)
{
    // The result bounds loops over the cursor arrays; a stored count of 20 gives 16 and a negative
    // one gives 0, so no index leaves them.
    return std::clamp(chart.m_num_cursors, 0, CZvoBaseChart::MAX_CURSORS);
}

int ChartClickWidth(const CZvoBaseChart& chart)
{
    if (chart.m_dspl_channel && chart.Window().p_display_settings)
        return chart.Window().p_display_settings->m_cursor_click_width;
    return DEFAULT_CURSOR_CLICK_WIDTH;
}

void QueueChartEvent(CZvoBaseChart& chart, wxEventType type)
{
    // AddPendingEvent queues a copy, so this local event may go out of scope at once.
    wxCommandEvent event(type, chart.GetId());
    chart.GetEventHandler()->AddPendingEvent(event);
}

void DragLineCursors(CZvoBaseChart& chart, int previous, float tolerance, int x, int y, CursorLocation location)
{
    const bool horizontal = chart.m_cursor_mode == 2;
    const int pointer = horizontal ? y : x;
    const double extent = horizontal ? chart.m_height : chart.m_width;
    for (int i = 0; i < CursorsInUse(chart); ++i) {
        const float p = chart.m_cursor_fraction[i] * static_cast<float>(extent);
        if (p - tolerance < pointer && pointer < p + tolerance)
            chart.m_active_cursor = i + 1;
        // Cursor numbers start at 1, so a previous of 0 or below matches no cursor and moves
        // nothing. The tolerance is not asked for here: a cursor already held follows even a
        // pointer that jumped far in one event.
        if (i + 1 == previous) {
            chart.m_cursor_fraction[i] = static_cast<float>(std::max(pointer, 0) / extent);
            chart.m_active_cursor = previous;
            QueueChartEvent(chart, wxEVT_ZVO_CHART_CURSORS_MOVE);
            chart.Refresh();
        }
        // The location comes after the move, so it reflects the new fraction: with 101 points a
        // fraction of 0.25 gives index 25.
        if (location == CursorLocation::POINT_INDEX)
            chart.m_cursor_location[i] = static_cast<float>(chart.m_num_points - 1) * chart.m_cursor_fraction[i];
        else if (location == CursorLocation::FRACTION)
            chart.m_cursor_location[i] = chart.m_cursor_fraction[i];
    }
    if (location == CursorLocation::VALUE) {
        // Fractions count from the top in mode 2, so the top (0) becomes 1, a quarter down 0.5 and
        // the bottom (1) becomes -1.
        for (int i = 0; i < CursorsInUse(chart); ++i)
            chart.m_cursor_location[i] = 1.0f - 2.0f * chart.m_cursor_fraction[i];
    }
}

void DragPolygonEdges(CZvoBaseChart& chart, int previous, float tolerance, int x, int y)
{
    std::vector<wxPoint2DDouble>& points = chart.m_polygon_points;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    for (size_t i = 0; i < points.size(); ++i) {
        float ax = 0, ay = 0, bx = 0, by = 0;
        PolygonEdgeEnds(chart, i, ax, ay, bx, by);
        // Exact comparison suffices because two ends with the same stored coordinate convert to
        // the same pixel value; an edge that is even slightly sloped is neither.
        const bool vertical = ax == bx;
        const bool horizontal = ay == by;
        if (vertical && ax - tolerance < px && px < ax + tolerance && WithinEnds(py, ay, by))
            chart.m_active_cursor = static_cast<int>(i) + 1;
        if (horizontal && ay - tolerance < py && py < ay + tolerance && WithinEnds(px, ax, bx))
            chart.m_active_cursor = static_cast<int>(i) + 1;
        if (static_cast<int>(i) + 1 != previous)
            continue;
        wxPoint2DDouble& a = points[i == 0 ? points.size() - 1 : i - 1];
        wxPoint2DDouble& b = points[i];
        if (horizontal) {
            // Both ends get one value, so the edge still passes the exact test on the next event.
            // The neighbouring edges share these points and stretch along with it.
            a.m_y = b.m_y = 1.0 - y / chart.m_height;
        } else {
            a.m_x = b.m_x = std::max(x, 0) / chart.m_width;
        }
        chart.m_active_cursor = previous;
        QueueChartEvent(chart, wxEVT_ZVO_CHART_CURSORS_MOVE);
        chart.Refresh();
    }
}

void DragOffset(CZvoBaseChart& chart, int previous_y, int x, int y, bool report_point)
{
    // Stored before the early return, so that the first event of a drag, which has a negative
    // previous_y, gives the next one its starting row.
    chart.m_offset_drag_y = y;
    if (previous_y < 0)
        return;
    if (report_point)
        chart.m_cursor_location[0] = static_cast<float>(static_cast<double>(chart.m_num_points * x) / chart.m_width);
    // Rows grow downwards, so moving up from row 120 to 100 in a chart 200 pixels high gives +0.1.
    chart.m_offset_step = static_cast<float>((previous_y - y) / chart.m_height);
    if (chart.m_offset_step != 0.0f)
        QueueChartEvent(chart, wxEVT_ZVO_CHART_OFFSET_CHANGE);
}

void ReportDoubleClick(CZvoBaseChart& chart, int x, int y)
{
    chart.m_dclick_x = static_cast<float>(static_cast<float>(x) / chart.m_width);
    chart.m_dclick_y = static_cast<float>(1.0 - static_cast<float>(y) / chart.m_height);
    QueueChartEvent(chart, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK);
}

// ---- Shared cursors.

void AddSharedCursors(CZvoBaseChart& chart, wxGraphicsPath& path, int count)
{
    const double w = chart.m_width;
    const double h = chart.m_height;
    const long indices[2] = {chart.Window().m_cursor1_point_index, chart.Window().m_cursor2_point_index};
    const float points = static_cast<float>(chart.m_num_points);
    // Both fractions are renewed whatever the count, as GrabSharedCursor may test the second
    // cursor even where only one line is drawn.
    for (int i = 0; i < 2; ++i)
        chart.m_cursor_fraction[i] = PointFraction(static_cast<float>(indices[i]), points);
    for (int i = 0; i < std::min(count, 2); ++i) {
        const double x = chart.m_cursor_fraction[i] * w;
        AddVerticalLine(path, x, 0, h);
        const double y = ChartY(h, chart.m_dspl_channel->GetScaledDataForGraph(static_cast<int>(indices[i])));
        path.MoveToPoint(x - SHARED_CURSOR_TICK, y);
        path.AddLineToPoint(x + SHARED_CURSOR_TICK, y);
    }
}

int GrabSharedCursor(const CZvoBaseChart& chart, int x, int tolerance, bool test_second, int current)
{
    int grabbed = current;
    for (int i = 0; i < (test_second ? 2 : 1); ++i) {
        const float p = chart.m_cursor_fraction[i] * static_cast<float>(chart.m_width);
        if (p - tolerance < x && x < p + tolerance)
            grabbed = i + 1;
    }
    return grabbed;
}

int DragSharedCursor(CZvoBaseChart& chart, int cursor, int x)
{
    const int xc = std::max(x, 0);
    // Scales by the point count: x = 250 in a chart 500 pixels wide with 1000 points gives index
    // 500.
    const long index = static_cast<long>(static_cast<double>(chart.m_num_points) * xc / chart.m_width);
    bool moved = false;
    // The cursors can change numbers when they cross, so the returned number, not the one passed
    // in, is recorded and handed back for the caller to go on dragging.
    const int under = chart.Window().SetCursorPointIndex(cursor, index, chart.Window().m_is_recording, moved);
    if (moved) {
        chart.Window().m_last_cursor_moved = under;
        QueueChartEvent(chart, wxEVT_ZVO_CHART_CURSORS_MOVE);
    }
    return under;
}

void PanSharedTime(CZvoBaseChart& chart, int x, int previous_x)
{
    chart.SetCursor(wxCursor(wxCURSOR_HAND));
    chart.m_drag_x = x;
    // Only the step since the previous event is added, since the earlier ones are already in the
    // offset. Ten pixels in a chart 500 wide with 1000 points add 20 points; the double keeps
    // fractions of a point from slow drags.
    if (previous_x >= 0)
        chart.m_dspl_channel->AddTimeOffsetPoints(static_cast<double>(x - previous_x) * chart.m_num_points /
                                                  chart.m_width);
}

} // namespace zvochart
