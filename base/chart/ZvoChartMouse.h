// The mouse and cursor pieces that the charts share: queued chart events, the drags of
// line cursors and polygon edges, and the cursors shared by every display channel.
#pragma once

#include <wx/event.h>

class CZvoBaseChart;
class wxGraphicsPath;

namespace zvochart {

// The chart's cursor count as its arrays hold it: 0 to 16.
int CursorsInUse(const CZvoBaseChart& chart);

// The grab tolerance in pixels of a chart's own cursors: the document's live "Cursors Mouse
// Click Width" when the chart shows a display channel, otherwise 5.
int ChartClickWidth(const CZvoBaseChart& chart);

// An event of the type with the chart's id and nothing else, queued on the chart so that
// it arrives after the current handler returned.
void QueueChartEvent(CZvoBaseChart& chart, wxEventType type);

// What a dragged line cursor's location becomes: the point index under it, its value from
// -1 (bottom) to 1 (top), or its fraction itself.
enum class CursorLocation
{
    POINT_INDEX,
    VALUE,
    FRACTION,
};

// Vertical cursors (horizontal ones in mode 2): the event's pointer within the tolerance
// grabs a cursor (the highest-numbered hit wins), and when the cursor grabbed by the
// previous event is reached it moves to the pointer (never left of or above the edge),
// the move is queued and the chart refreshed. Then each cursor's location is renewed.
void DragLineCursors(CZvoBaseChart& chart, int previous, float tolerance, int x, int y, CursorLocation location);

// The polygon's vertical and horizontal edges can be grabbed (edge i joins point i - 1 to
// point i, edge 0 the last point to point 0); a horizontal edge moves up and down, any
// other edge sideways. Sloped edges are never hit.
void DragPolygonEdges(CZvoBaseChart& chart, int previous, float tolerance, int x, int y);

// The vertical offset drag: each event with the button held after the first one stores the
// move since the previous one as a fraction of the height, positive upwards, and queues it
// when it is not 0; with report_point the point under the pointer becomes location 0.
void DragOffset(CZvoBaseChart& chart, int previous_y, int x, int y, bool report_point);

// A left double click: its position as fractions (x from the left, y from the bottom),
// queued.
void ReportDoubleClick(CZvoBaseChart& chart, int x, int y);

// ---- The two cursors shared by the display channels.

// Half the width of the tick at the trace's level on a shared cursor.
constexpr double SHARED_CURSOR_TICK = 5.0;

// The fractions of the shared cursors' point indices over the chart's point count, kept as
// the chart's first two cursor fractions; then a full-height line through each of the
// first count cursors (1 or 2) with a tick 10 pixels wide at the main channel's value
// under it.
void AddSharedCursors(CZvoBaseChart& chart, wxGraphicsPath& path, int count);

// The cursor the pointer is within the tolerance of: 1, then 2 (the second wins when both
// are that close, and is tested only when test_second); current when neither is.
int GrabSharedCursor(const CZvoBaseChart& chart, int x, int tolerance, bool test_second, int current);

// Drags shared cursor 1 or 2 to the point under the pointer (the left edge at most);
// returns the number of the cursor now under the pointer (they swap when they cross).
// When an index changed, that number becomes the last cursor moved and the move is
// queued.
int DragSharedCursor(CZvoBaseChart& chart, int cursor, int x);

// A control-key drag: the hand pointer, and when the previous event of the drag had the
// pointer at previous_x (0 or more) the shared time offset grows by the points moved
// over, through the main channel (which posts the data-changed notification).
void PanSharedTime(CZvoBaseChart& chart, int x, int previous_x);

} // namespace zvochart
