/*
 * Plots one channel against another as a single line and, once no recording runs, overlays cursor
 * markers and angle vectors. DrawDataGraph picks the live or the stored source, and each source
 * hands DrawCurve a function that turns a point number into pixels. DrawCurve then either writes
 * the pixels itself or strokes a path. PaintInto asks the same WritesLinePixels question
 * beforehand, because the pixel route is meant to paint through m_picture. Channel pointers may be
 * null throughout, so each drawing step tests them or falls back to 0.
 */
#include "CzvoOnlineXYChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartGeometry.h"

#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include <cmath>
#include <cstdint>

namespace {

// The size of the cursor markers.
constexpr float XY_MARKER_SIZE = 5.0f;
// The angles are given in degrees of this half turn.
constexpr float XY_HALF_TURN = 3.14159f;

// A point of the curve in pixels from the X and Y channels' fractions of their ranges.
wxPoint2DDouble XYPoint(float x, float y, double w, double h)
{
    // Pixel rows count downwards, so the Y fraction is turned over: y = 0.25 in a height of 200
    // lands on 150. Fractions outside 0 to 1 are not clamped and give points outside the chart.
    return wxPoint2DDouble(x * w, (1.0 - y) * h);
}

// The scaled display-buffer value of a channel, 0 without one.
float ScaledOrZero(const CDisplayChannel* channel, long index)
{
    return channel ? channel->GetScaledDataForGraph(static_cast<int>(index)) : 0.0f;
}

// The pixel of the value 0 on both channels; false when a channel is missing or a range
// has no width, so that 0 has no finite place.
bool ZeroPoint(const CDisplayChannel* x_channel, const CDisplayChannel* y_channel, double w, double h,
               wxPoint2DDouble& origin)
{
    if (!x_channel || !y_channel)
        return false;
    const float xmin = static_cast<float>(x_channel->GetYMin());
    const float xmax = static_cast<float>(x_channel->GetYMax());
    const float ymin = static_cast<float>(y_channel->GetYMin());
    const float ymax = static_cast<float>(y_channel->GetYMax());
    // A range that is not a number passes this test, since NaN differs from 0; the isfinite test
    // below catches it.
    if (!(xmax - xmin != 0.0f) || !(ymax - ymin != 0.0f))
        return false;
    // For a range of -50 to 150 and a width of 400, 0 lies a quarter of the way along, at 50 * 400
    // / 200 = 100. A range that does not contain 0 puts the origin outside the chart, which is
    // still a valid result.
    const float ox = -xmin * static_cast<float>(w) / (xmax - xmin);
    // This is the same fraction turned over for downward rows: -50 to 150 in a height of 200 gives
    // (1 - 0.25) * 200 = 150.
    const float oy = (1.0f + ymin / (ymax - ymin)) * static_cast<float>(h);
    if (!std::isfinite(ox) || !std::isfinite(oy))
        return false;
    origin = wxPoint2DDouble(ox, oy);
    return true;
}

float AngleInDegrees(const wxPoint2DDouble& origin, const wxPoint2DDouble& point)
{
    // The Y difference is taken origin minus point, so that angles grow counterclockwise on
    // screen. From (100, 150) to (200, 50) both differences are 100, giving 45 degrees. The angle
    // is measured in pixels, so it changes with the chart's proportions and the display ranges.
    const double angle = std::atan2(origin.m_y - point.m_y, point.m_x - origin.m_x);
    return static_cast<float>(angle * 180.0 / XY_HALF_TURN);
}

} // namespace

CzvoOnlineXYChart::CzvoOnlineXYChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxString& name, int unused)
    : CZvoBaseChart(parent, id, pos, size, style, name, unused)
{
    m_show_vector = false;
}

CzvoOnlineXYChart::~CzvoOnlineXYChart() = default;

void CzvoOnlineXYChart::MouseEvent(wxMouseEvent& event)
{
    event.Skip();
}

void CzvoOnlineXYChart::DrawDataGraph(wxGraphicsContext* gc)
{
    // Only the Y channel is tested here; both drawing methods test the X channel as well before
    // they dereference it.
    if (!m_dspl_channel)
        return;
    if (Window().m_is_recording)
        DrawOnlineData(gc);
    else
        DrawOfflineData(gc);
}

void CzvoOnlineXYChart::DrawOfflineData(wxGraphicsContext* gc)
{
    const int n = Window().m_num_data_points;
    // Stored before the early return, so the count is up to date even when nothing is drawn.
    // DrawCurve asks for point 0 unconditionally, which is why n < 1 must stop here.
    m_num_points = n;
    if (!m_dspl_channel || !m_dspl_channel2 || n < 1)
        return;
    const CDisplayChannel& y = *m_dspl_channel;
    const CDisplayChannel& x = *m_dspl_channel2;
    DrawCurve(gc, n, [&](int64_t k) {
        const int i = static_cast<int>(k);
        return XYPoint(x.GetScaledDataForGraph(i), y.GetScaledDataForGraph(i), m_width, m_height);
    });
}

void CzvoOnlineXYChart::DrawOnlineData(wxGraphicsContext* gc)
{
    // Read once, so that the window and the curve work with the same count during this paint.
    const int n = Window().m_num_data_points;
    m_num_points = n;
    if (!m_dspl_channel || !m_dspl_channel2 || n < 1)
        return;
    // One paint draws one window, whatever the recording thread moves meanwhile.
    const zvochart::OnlineWindow window{Window().m_buffer_start_index, Window().m_online_buffer_size, n};
    const CDisplayChannel& y = *m_dspl_channel;
    const CDisplayChannel& x = *m_dspl_channel2;
    const auto at = [&](int64_t k) {
        // The k-th point of the window becomes the index that the online getters take; both
        // channels are read at the same index, which keeps each X and Y pair together.
        const int p = static_cast<int>(window.Position(k));
        return XYPoint(x.GetOnlineScaledDataForGraph(p), y.GetOnlineScaledDataForGraph(p), m_width, m_height);
    };
    DrawCurve(gc, n, at);
}

bool CzvoOnlineXYChart::WritesLinePixels(int64_t points) const
{
    // At a width of 800, 801 points are written as pixels and 800 are stroked. Any other line
    // width is stroked, because the pixel writer draws 1-pixel lines only.
    return zvochart::LiveDisplaySettings(Window()).m_graph_line_width == 1 && static_cast<double>(points) > m_width;
}

template <class PointAt> void CzvoOnlineXYChart::DrawCurve(wxGraphicsContext* gc, int64_t count, PointAt at)
{
    if (WritesLinePixels(count)) {
        // The pixel that holds the 1-pixel pen's centre: the line through x lands in pixel
        // column x where the context offsets thin lines, half a pixel to the left otherwise.
        const double centre = gc->OffsetEnabled() ? 0.5 : 0.0;
        // Clearing keeps the vector's capacity, so later paints of a similar size need no new
        // allocation.
        m_line_pixels.clear();
        m_line_pixels.reserve(static_cast<size_t>(count));
        for (int64_t k = 0; k < count; ++k) {
            const wxPoint2DDouble p = at(k);
            // A point that is not a number becomes a break mark here, leaving a gap in the line.
            m_line_pixels.push_back(zvochart::PixelOf(p.m_x + centre, p.m_y + centre));
        }
        const uint32_t colour = zvochart::ChartRgb(m_line_colour);
        // The size is rounded up so that a fractional last column or row still has pixels: 300.4
        // becomes 301. When WriteOnto returns false, the same points are stroked below instead.
        if (CChartPicture::WriteOnto(
                gc, static_cast<int>(std::ceil(m_width)), static_cast<int>(std::ceil(m_height)),
                [&](const TracePixels& pixels) { zvochart::WriteLinePixels(m_line_pixels, colour, pixels); }))
            return;
    }
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(at(0));
    for (int64_t k = 1; k < count; ++k)
        path.AddLineToPoint(at(k));
    zvochart::StrokeWith(gc, path,
                         zvochart::ChartPen(m_line_colour, zvochart::LiveDisplaySettings(Window()).m_graph_line_width));
}

void CzvoOnlineXYChart::PaintInto(wxDC& dc)
{
    // Both channels are required because the curve is not drawn without them. If the picture
    // cannot be used, the base chart's painting takes over.
    if (m_dspl_channel && m_dspl_channel2 && WritesLinePixels(Window().m_num_data_points) &&
        zvochart::PaintThroughPicture(*this, m_picture, dc))
        return;
    CZvoBaseChart::PaintInto(dc);
}

void CzvoOnlineXYChart::DrawCursors(wxGraphicsContext* gc)
{
    if (Window().m_is_recording)
        return;
    const long indices[2] = {Window().m_cursor1_point_index, Window().m_cursor2_point_index};
    wxPoint2DDouble points[2];
    // Both points are worked out whatever the number of cursors; a missing channel counts as
    // fraction 0, the left or bottom edge.
    for (int k = 0; k < 2; ++k) {
        points[k] = XYPoint(ScaledOrZero(m_dspl_channel2, indices[k]), ScaledOrZero(m_dspl_channel, indices[k]),
                            m_width, m_height);
    }
    wxGraphicsPath markers = gc->CreatePath();
    if (m_num_cursors >= 1)
        DrawTriangle(markers, static_cast<float>(points[0].m_x), static_cast<float>(points[0].m_y), XY_MARKER_SIZE);
    if (m_num_cursors == 2)
        DrawSquare(markers, static_cast<float>(points[1].m_x), static_cast<float>(points[1].m_y), XY_MARKER_SIZE);
    gc->SetPen(*wxBLACK_PEN);
    gc->SetBrush(*wxBLACK_BRUSH);
    // Both markers share one path, so under the odd-even rule an area covered by both stays
    // unfilled.
    gc->FillPath(markers, wxODDEVEN_RULE);

    wxPoint2DDouble origin;
    // Without a finite zero point there is nothing to measure an angle from.
    if (!m_show_vector || m_num_cursors < 1 || !ZeroPoint(m_dspl_channel2, m_dspl_channel, m_width, m_height, origin))
        return;
    // The early return above leaves at least one cursor, and any count other than 2 gives a single
    // vector.
    const int vectors = m_num_cursors == 2 ? 2 : 1;
    wxGraphicsPath lines = gc->CreatePath();
    wxString text;
    for (int k = 0; k < vectors; ++k) {
        lines.MoveToPoint(origin);
        lines.AddLineToPoint(points[k]);
        const double degrees = AngleInDegrees(origin, points[k]);
        // The line break at the end of each text puts the second angle below the first in the
        // single DrawText call.
        text += wxString::Format(k == 0 ? _("Cur1 Angle = %g\n") : _("Cur2 Angle = %g\n"), degrees);
    }
    zvochart::StrokeWith(gc, lines, *wxBLACK_PEN);
    gc->DrawText(text, 0, 0);
}
