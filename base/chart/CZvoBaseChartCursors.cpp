// The chart's cursors: how owners set them up and read them back, keyboard steps, and the
// mouse that grabs and drags them.
#include "CZvoBaseChart.h"

#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "ZvoChartGeometry.h"
#include "ZvoChartMouse.h"

#include <wx/cursor.h>
#include <wx/event.h>

#include <algorithm>
#include <cstdint>

// Allocated once, in this order, when the program starts.
wxDEFINE_EVENT(wxEVT_ZVO_CHART_CURSORS_MOVE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ZVO_CHART_OFFSET_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, wxCommandEvent);

// ---- Set-up by the owner.

void CZvoBaseChart::SetNumCursors(int count, bool, int mode, bool recording)
{
    // Only mode 5 gets starting positions here; the other modes keep the stored locations and
    // fractions as they were.
    m_cursor_mode = mode;
    // The positions live in arrays of 16.
    m_num_cursors = std::clamp(count, 0, MAX_CURSORS);
    Window().m_is_recording = recording;
    if (mode != 5)
        return;
    // The dual-cursor mode works on the shared cursors of the display channels.
    const int points = Window().m_num_data_points;
    m_num_points = points;
    // The cast to long drops the fraction: 512 points put the cursors at 153 and 307, and no
    // points put both at 0.
    Window().SetBothCursorsPointIndex(static_cast<long>(0.3 * points), static_cast<long>(0.6 * points), recording);
    m_cursor_fraction[0] = 0.3f;
    m_cursor_fraction[1] = 0.6f;
}

// Positions past MAX_CURSORS are dropped and the number kept is returned. The label list is stored
// whole; DrawCursors pairs labels with cursors by index and stops at the shorter of the two. No
// repaint is requested here.
int CZvoBaseChart::SetMultipleCursors(int mode, std::vector<float> positions, int num_points,
                                      std::vector<wxString>& labels, bool movable, std::vector<float> label_heights,
                                      wxColour colour)
{
    m_movable_cursors = movable;
    m_cursor_mode = mode;
    m_cursor_colour = colour;
    m_num_cursors = std::min(static_cast<int>(positions.size()), MAX_CURSORS);
    m_num_points = num_points;
    for (int i = 0; i < m_num_cursors; ++i) {
        m_cursor_label_y[i] = 0.0f;
        // Modes other than 1 and 2 take only the label heights; their locations and fractions keep
        // the earlier values.
        if (mode == 2) {
            m_cursor_location[i] = positions[i];
            m_cursor_fraction[i] = positions[i];
        } else if (mode == 1) {
            m_cursor_location[i] = positions[i];
            m_cursor_fraction[i] = zvochart::PointFraction(positions[i], static_cast<float>(num_points));
        }
        if (static_cast<size_t>(i) < label_heights.size())
            m_cursor_label_y[i] = label_heights[i];
    }
    m_cursor_labels = labels;
    return m_num_cursors;
}

void CZvoBaseChart::GetCursorLocations(int& mode, std::vector<float>& locations, int& num_points)
{
    mode = m_cursor_mode;
    num_points = static_cast<int>(m_num_points);
    const int count = zvochart::CursorsInUse(*this);
    if (num_points == 0 && mode == 1) {
        // Without points the positions are only known as fractions.
        num_points = 1;
        std::copy(m_cursor_fraction, m_cursor_fraction + count, m_cursor_location);
    }
    locations.assign(m_cursor_location, m_cursor_location + count);
}

void CZvoBaseChart::SetCursors(float first, float second)
{
    const float values[2] = {first, second};
    // Both entries are written whatever m_num_cursors says. Modes other than 1 and 2 change
    // nothing but still repaint.
    for (int i = 0; i < 2; ++i) {
        if (m_cursor_mode == 2) {
            m_cursor_location[i] = values[i];
            // DrawCursors measures this fraction from the top, so the value axis is flipped: 1
            // gives 0 (top edge), 0 gives 0.5 and -1 gives 1 (bottom edge).
            m_cursor_fraction[i] = (1.0f - values[i]) * 0.5f;
        } else if (m_cursor_mode == 1) {
            m_cursor_location[i] = values[i];
            m_cursor_fraction[i] = zvochart::PointFraction(values[i], static_cast<float>(m_num_points));
        }
    }
    Refresh();
}

// Points are fractions of the width and of the height from the bottom. DrawCursors closes the
// outline itself and draws nothing for fewer than two points.
void CZvoBaseChart::SetPolygonCursor(std::vector<wxPoint2DDouble>& points, wxColour colour)
{
    m_cursor_mode = 4;
    m_polygon_points = points;
    m_cursor_colour = colour;
}

// Without a valid channel both outputs stay untouched, so the caller has to initialise them.
void CZvoBaseChart::GetCursorPosition(long& first, long& second)
{
    if (m_dspl_channel && m_dspl_channel->IsValid())
        Window().GetCursorPosition(first, second);
}

// ---- Keyboard steps.

void CZvoBaseChart::MoveCursor(int step)
{
    if (step == 0 || !m_dspl_channel)
        return;
    const int points = Window().m_num_data_points;
    m_num_points = points;
    // Counts from 1, hence the k - 1 below. MouseEvent resets it to -1, and keys move nothing
    // while it stays there.
    const int k = m_active_cursor;
    if (k < 1 || k > zvochart::CursorsInUse(*this))
        return;
    float v = m_cursor_location[k - 1] + static_cast<float>(step);
    if (v < 0.0f)
        v = 0.0f;
    // The last index is points - 1: with 500 points, a step of 10 from 495 gives 505 and is pulled
    // back to 499.
    if (v >= static_cast<float>(points))
        v = static_cast<float>(points - 1);
    m_cursor_location[k - 1] = v;
    m_cursor_fraction[k - 1] = zvochart::PointFraction(v, static_cast<float>(points));
    // Only cursors 1 and 2 are passed on to the display; a higher one moves in this chart alone.
    if (k <= 2) {
        bool moved = false;
        Window().SetCursorPointIndex(k, static_cast<long>(v), Window().m_is_recording, moved);
    }
}

// ---- The mouse.

void CZvoBaseChart::MouseEvent(wxMouseEvent& event)
{
    const int tolerance = zvochart::ChartClickWidth(*this);
    const int x = event.GetX();
    const int y = event.GetY();
    const int previous = m_active_cursor;
    const int previous_y = m_offset_drag_y;
    // Each event starts with nothing grabbed. The old values survive only in the two locals, which
    // the drag helpers get so that they can tell a drag under way from a new one.
    m_active_cursor = -1;
    m_offset_drag_y = -1;
    m_drag_x = -1;
    SetCursor(wxNullCursor);

    // Mode 3 is the only one left for the final else, which drags the offset instead of a cursor.
    if (event.LeftIsDown() && m_movable_cursors && m_cursor_mode >= 1 && m_cursor_mode <= 6) {
        const float tol = static_cast<float>(tolerance);
        if (m_cursor_mode == 2)
            zvochart::DragLineCursors(*this, previous, tol, x, y, zvochart::CursorLocation::VALUE);
        else if (m_cursor_mode == 1 || m_cursor_mode == 5 || m_cursor_mode == 6)
            zvochart::DragLineCursors(*this, previous, tol, x, y, zvochart::CursorLocation::POINT_INDEX);
        else if (m_cursor_mode == 4)
            zvochart::DragPolygonEdges(*this, previous, tol, x, y);
        else
            zvochart::DragOffset(*this, previous_y, x, y, true);
    }
    if (event.LeftUp())
        m_offset_drag_y = -1;
    if (event.LeftDClick())
        zvochart::ReportDoubleClick(*this, x, y);
    // Lets the event go on to the default handling, which needs a left press to give the window
    // the keyboard focus.
    event.Skip();
}
