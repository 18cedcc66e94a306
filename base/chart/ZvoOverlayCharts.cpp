/*
 * Connects the shared cursors to a chart's mouse events and painting. Each mouse event takes the
 * drag state left by the one before, resets it and sets again what still applies, so a drag lasts
 * only while events keep renewing it.
 */
#include "ZvoOverlayCharts.h"

#include "CDisplaySettings.h"
#include "CZvoBaseChart.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartMouse.h"

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/graphics.h>

namespace zvochart {

void OverlayMouseEvent(CZvoBaseChart& chart, wxMouseEvent& event)
{
    if (!chart.m_dspl_channel)
        return;
    const int tolerance = LiveDisplaySettings(chart.Window()).m_cursor_click_width;
    // Read before the resets below, which would otherwise wipe out the drag in progress.
    const int dragged = chart.m_active_cursor;
    const int previous_x = chart.m_drag_x;
    chart.m_active_cursor = -1;
    chart.m_offset_drag_y = -1;
    chart.m_drag_x = -1;
    chart.SetCursor(wxNullCursor);
    const int x = event.GetX();
    if (event.LeftIsDown() && event.ControlDown()) {
        PanSharedTime(chart, x, previous_x);
    } else if (event.LeftIsDown()) {
        // This hit test decides only when no drag is under way; a cursor already held overrides it
        // and follows the pointer from any distance.
        chart.m_active_cursor = GrabSharedCursor(chart, x, tolerance, true, -1);
        if (dragged == 1 || dragged == 2)
            chart.m_active_cursor = DragSharedCursor(chart, dragged, x);
    }
    if (event.LeftUp()) {
        chart.m_active_cursor = 0;
        chart.m_offset_drag_y = -1;
    }
    // Lets the event go on to further handlers.
    event.Skip();
}

void DrawOverlayCursors(CZvoBaseChart& chart, wxGraphicsContext* gc)
{
    if (chart.Window().m_is_recording || !chart.m_dspl_channel)
        return;
    const int count = chart.m_num_cursors == 2 ? 2 : (chart.m_num_cursors >= 1 ? 1 : 0);
    wxGraphicsPath path = gc->CreatePath();
    // Called even for a count of 0: no line is added, but the cursor fractions used for grabbing
    // are renewed.
    AddSharedCursors(chart, path, count);
    StrokeWith(gc, path, ChartPen(chart.m_cursor_colour, chart.Window().m_display_settings.m_cursor_width));
}

} // namespace zvochart
