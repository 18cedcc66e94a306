// The scroll bar over the file, and the window and cursors placed by find and go-to.
#include "CPlxDocument.h"

#include <wx/event.h>
#include <wx/scrolbar.h>

#include <cmath>
#include <limits>

namespace {

// A file of this many display points or more scrolls in this many units.
constexpr int64_t SCROLL_UNITS_IN_LONG_FILE = 10000;
// Line steps move the window by this share of its width.
constexpr double SCROLL_LINE_SHARE = 0.2;
// Go-to puts the cursors at these shares of the window.
constexpr double GO_TO_CURSOR1 = 0.33;
constexpr double GO_TO_CURSOR2 = 0.66;
// A hit wider than the window gets a window this much wider than the hit.
constexpr double FIND_WIDENING = 1.5;
constexpr int FIND_END_OF_BLOCK = 55;

// Scroll units as the scroll bar takes them.
int ScrollUnits(double value)
{
    if (!(value > 0))
        return 0;
    return value >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

} // namespace

int64_t CPlxDocument::ScrollPointsInFile() const
{
    const double points = static_cast<double>(m_display_speed) * m_data_module.GetTotalRecordedTime();
    if (!(points > 0))
        return 0;
    return points >= 9.0e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(points);
}

double CPlxDocument::ScrollUnitsPerSecond() const
{
    if (ScrollPointsInFile() < SCROLL_UNITS_IN_LONG_FILE)
        return m_display_speed;
    return static_cast<double>(SCROLL_UNITS_IN_LONG_FILE) / m_data_module.GetTotalRecordedTime();
}

double CPlxDocument::GetMaxScrollPos()
{
    return static_cast<double>(std::min(ScrollPointsInFile(), SCROLL_UNITS_IN_LONG_FILE));
}

void CPlxDocument::SetScrollbarPosition(wxScrollBar* bar)
{
    if (!bar)
        return;
    const double units = ScrollUnitsPerSecond();
    const int thumb = ScrollUnits(m_display_time * units);
    bar->SetScrollbar(ScrollUnits(m_display_start * units), thumb,
                      static_cast<int>(std::min(ScrollPointsInFile(), SCROLL_UNITS_IN_LONG_FILE)), thumb, true);
}

void CPlxDocument::SetScrollPosition(wxScrollEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) {
        m_display_start -= m_display_time * SCROLL_LINE_SHARE;
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        m_display_start += m_display_time * SCROLL_LINE_SHARE;
    } else {
        // Without a display speed or a recorded time there are no units to turn back into
        // seconds: the start stays.
        const double units = ScrollUnitsPerSecond();
        if (units > 0 && std::isfinite(units) && m_data_module.GetTotalRecordedTime() > 0)
            m_display_start = event.GetPosition() / units;
    }
    if (!(m_display_start >= 0))
        m_display_start = 0;
    m_scroll_position = event.GetPosition();
}

bool CPlxDocument::IsDefaultView()
{
    return m_current_view <= 0 || static_cast<size_t>(m_current_view) >= m_main_window_view.size();
}

void CPlxDocument::PlaceWindowOnHit(double t1, double t2)
{
    if (t2 - t1 > m_display_time)
        m_display_time = FIND_WIDENING * (t2 - t1);
    m_display_start = (t1 + t2 - m_display_time) / 2;
    ApplyDisplayWindow();
    m_data_module.SetCursorPosition(t1, t2);
}

int CPlxDocument::FindAndPlaceCursors(bool repeat)
{
    double t1 = 0;
    double t2 = 0;
    int result = m_data_module.FindAndPlaceCursors(repeat, t1, t2);
    if (result == FIND_END_OF_BLOCK) {
        PlaceWindowOnHit(t1, t2);
        result = m_data_module.FindAndPlaceCursors(repeat, t1, t2);
    }
    if (result != 0)
        return result;
    PlaceWindowOnHit(t1, t2);
    return 0;
}

int CPlxDocument::GoToTime(long seconds)
{
    const double p = m_data_module.GoToTime(seconds);
    if (!(p > 0))
        return 0;
    m_display_start = p - m_display_time / 2;
    ApplyDisplayWindow();
    m_data_module.SetCursorPosition(m_display_start + GO_TO_CURSOR1 * m_display_time,
                                    m_display_start + GO_TO_CURSOR2 * m_display_time);
    return 0;
}

int CPlxDocument::SetCursorPosition(double time1, double time2)
{
    m_data_module.SetCursorPosition(time1, time2);
    return 0;
}
