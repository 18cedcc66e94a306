// The drawing pieces that the charts' steps share: pens and brushes from the toolkit's
// lists, lines, the default grid, traces ordered by x and XY point series.
#pragma once

#include "CDenseTraceRenderer.h"
#include "CTraceColumns.h"
#include "CTraceExtremesSummary.h"
#include "CTraceVertexPicker.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/pen.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CChartPicture;
class CDisplayChannel;
class CDisplaySettings;
class CDisplayWindow;
class CZvoBaseChart;
class wxDC;
class wxGraphicsContext;
class wxGraphicsPath;

namespace zvochart {

// A colour as 0xRRGGBB, as the charts' pictures hold their pixels.
uint32_t ChartRgb(const wxColour& colour);

// A solid pen or brush of the toolkit's shared lists.
wxPen ChartPen(const wxColour& colour, int width);
wxBrush ChartBrush(const wxColour& colour);

// The live display settings of the window's document; the charts' copy while it has none.
const CDisplaySettings& LiveDisplaySettings(const CDisplayWindow& window);

void AddVerticalLine(wxGraphicsPath& path, double x, double from, double to);
void AddHorizontalLine(wxGraphicsPath& path, double y, double width);
void StrokeWith(wxGraphicsContext* gc, wxGraphicsPath& path, const wxPen& pen);

// A division count beyond the pixels of its direction (a damaged settings file may hold
// billions) draws a line on every pixel: that many lines are drawn.
int DivisionsToDraw(int divisions, double pixels);

// The default grid of the settings' divisions: lines down to the bottom edge and out to
// the right edge, none on the top or left edge.
void StrokeDefaultGrid(wxGraphicsContext* gc, const CDisplaySettings& settings, double w, double h, const wxPen& pen);

// The pixel row of a fraction of the height counted from the bottom.
inline float ChartY(double height, double fraction)
{
    return static_cast<float>(height - fraction * height);
}

// The vertices of one trace, left to right; dense when it holds at least one point per
// pixel column (its vertices then are its columns' first, lowest, highest and last points,
// or every point).
struct ChartTraceVertices
{
    std::vector<wxPoint2DDouble> points;
    bool dense = false;
};

// Traces of one colour and pen, drawn once: dense traces as their columns' runs of rows
// (CDenseTraceRenderer), written into the pixels the context draws on or laid over them,
// sparse ones as one stroked path through their vertices.
void DrawTraces(wxGraphicsContext* gc, const std::vector<ChartTraceVertices>& traces, const wxColour& colour, int width,
                double w, double h);

// The columns (ColumnsOfVertices) of a trace of vertices in pixels across a chart w pixels
// wide, as the dense traces are written from them.
void ColumnsOfTrace(const ChartTraceVertices& trace, double w, std::vector<TraceColumn>& into);

// A trace in its own colour, among traces of other colours, with its columns across the
// chart (ColumnsOfTrace) where it is dense.
struct ColouredTrace
{
    const ChartTraceVertices* trace;
    const std::vector<TraceColumn>* columns;
    wxColour colour;
};

// Traces of their own colours with one pen, each later one over those before, as
// DrawTraces draws each in turn: dense ones written together in one pass over the
// pixels (each pixel once), where every trace is dense.
void DrawColouredTraces(wxGraphicsContext* gc, const std::vector<ColouredTrace>& traces, int width, double w, double h);

// Whether dense traces drawn with a pen of the width through the context are written as
// their columns' runs of rows (WriteColumnTraces) rather than stroked; the same for a
// context that offsets thin lines or not.
bool WritesColumns(const wxGraphicsContext* gc, int width);
bool WritesColumns(bool offset, int width);

// Dense traces of one colour and pen given by their columns (CTraceColumnGrid of the
// chart's width), their values on the rows: written into the pixels the context draws on
// (CDenseTraceRenderer), over what it drew so far. False, and nothing drawn, where the
// context's pixels cannot be reached or WritesColumns is false.
bool WriteColumnTraces(wxGraphicsContext* gc, const std::vector<std::vector<TraceColumn>>& traces,
                       const TraceRowMapping& rows, const wxColour& colour, int width, double w, double h);
// The same for traces given by their addresses, the bands of columns written on a few
// threads by the renderers of `bands`, whose memory the caller keeps from call to call.
bool WriteColumnTraces(wxGraphicsContext* gc, const std::vector<const std::vector<TraceColumn>*>& traces,
                       const TraceRowMapping& rows, const wxColour& colour, int width, double w, double h,
                       std::vector<CDenseTraceRenderer>& bands);

// The rows of the values of a range from ymin spanning span in a chart h pixels high: the
// fraction f of the range from the bottom at row h − f × h; every value on the bottom row
// where the span is 0 or not finite.
TraceRowMapping RowsOfRange(double ymin, double span, double h);

// Paints the chart's picture through a picture of its own, kept from paint to paint: the
// chart's background colour everywhere (as a DC is cleared before the chart paints), the
// chart's Draw into it, where dense lines are written straight into its pixels, then the
// picture onto the DC in one paint. A DC that draws into an image of its own (a bitmap's
// memory DC) takes the background and the Draw straight into its pixels instead. False
// (nothing painted) where the DC is not drawn on through cairo, its pixels are finer than
// one unit (the base chart's drawing keeps the lines sharp there) or no picture can be had.
bool PaintThroughPicture(CZvoBaseChart& chart, CChartPicture& picture, wxDC& dc);

// The display-channel trace of the display buffer: every kept point at its x, its y from
// the channel's scaled value (0 at the bottom, 1 at the top). With a summary, a dense
// trace reads its columns' extremes from it (made when values are drawn a second time).
ChartTraceVertices ChannelTrace(const CDisplayChannel& channel, CTraceVertexPicker& picker, int n, double w, double h,
                                CTraceExtremesSummary* summary = nullptr);

// A second channel's display-buffer values on another range (the first channel's).
ChartTraceVertices SecondChannelTrace(const CDisplayChannel& second, CTraceVertexPicker& picker, int n, double w,
                                      double h, double ymax, double ymin, CTraceExtremesSummary* summary = nullptr);

// A trace of count consecutive buffer values from first on, point j at x = j × dx, y from
// fraction(first + j), that position's fraction of the height from the bottom.
template <class Fraction>
ChartTraceVertices BufferTrace(const std::deque<float>& values, int64_t first, int64_t count, double dx,
                               CTraceVertexPicker& picker, double h, Fraction fraction)
{
    ChartTraceVertices trace;
    const double width = dx * static_cast<double>(count - 1);
    trace.dense = IsDenseTrace(count, width);
    for (const int64_t k : picker.Pick(values, first, count, width))
        trace.points.emplace_back(static_cast<double>(k) * dx, ChartY(h, fraction(first + k)));
    return trace;
}

// How many of a trace's count points, spaced dx apart from the left edge, a pen of the
// width can show in a chart w pixels wide: the points beyond that change no pixel. A
// spacing of 0 (a display of one point) shows the first point alone.
int64_t VisiblePoints(int64_t count, double dx, double w, int pen_width);

// The display-buffer value at a 64-bit position scaled to the channel's range; 0 outside
// the buffer.
float ScaledAt(const CDisplayChannel& channel, int64_t position);

// A line with more points than this per pixel column is drawn through the points that
// show: ColumnExtremePoints.
constexpr double XY_POINTS_PER_COLUMN_TO_REDUCE = 2.0;

// The points of a line worth drawing where many fall into one pixel column: of each run of
// consecutive points in one column (the floor of x × scale + shift), the first, the lowest,
// the highest and the last, in their order. The others lie inside the vertical extent these
// draw in their column, and the lines between columns stay as they were.
std::vector<size_t> ColumnExtremePoints(const std::vector<wxPoint2DDouble>& points, double scale, double shift);

// The shift for ColumnExtremePoints of a line drawn with a pen of the width through the
// context: one that puts the bounds of the points' columns where the pen's reach into a
// pixel column begins and ends, so that each column of points reaches a pixel column as a
// whole or not at all.
double PenColumnShift(const wxGraphicsContext* gc, int width);

// Whether count points across the columns are many more than the columns show.
bool ManyPointsPerColumn(size_t count, double columns);

// How the dots of XY style 0 look: a circle of the radius stroked with the pen width.
struct XYDotStyle
{
    double radius;
    int pen_width;
};

// Series k of the chart's XY point series in its style: 0 dots, 1 separate pairs, 2 to 13 a
// line of width style - 2 (through its ColumnExtremePoints where it has many points per
// column), 14 a filled area, 16 the colour-coded waterfall; anything else draws nothing.
// Sets the chart's point count to the series' (one less for style 14).
void DrawXYSeries(CZvoBaseChart& chart, wxGraphicsContext* gc, size_t k, const wxColour& colour, int style,
                  const XYDotStyle& dots);

} // namespace zvochart
