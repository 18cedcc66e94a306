// What the overlay charts of the analysis and scope windows share: their mouse on the
// display channels' shared cursors and their cursor drawing.
#pragma once

class CZvoBaseChart;
class wxGraphicsContext;
class wxMouseEvent;

namespace zvochart {

// A press within the click width grabs shared cursor 1 or 2 (the second wins, tested
// whatever the chart's cursor count), each following event with the button held drags it,
// the control key pans the display in time; any event without the button forgets the
// dragged cursor. Without a main channel the event is neither handled nor skipped.
void OverlayMouseEvent(CZvoBaseChart& chart, wxMouseEvent& event);

// The shared cursors in the chart's cursor colour with their ticks at the main channel's
// level, as many as the chart's own count says (1, or exactly 2); none while recording or
// without a main channel.
void DrawOverlayCursors(CZvoBaseChart& chart, wxGraphicsContext* gc);

} // namespace zvochart
