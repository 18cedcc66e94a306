#include "CXYDataChart.h"

#include "CDisplaySettings.h"
#include "ZvoChartDrawing.h"
#include "ZvoChartMouse.h"

#include <wx/cursor.h>
#include <wx/event.h>

#include <algorithm>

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
    for (size_t k = 0; k < m_xy_series.size(); ++k) {
        // A series without an entry of its own: no style draws nothing, no colour is the
        // second line colour.
        if (!m_xy_series[k] || k >= m_series_styles.size())
            continue;
        const wxColour colour = k < m_series_colours.size() ? m_series_colours[k] : m_second_line_colour;
        zvochart::DrawXYSeries(*this, gc, k, colour, m_series_styles[k], zvochart::XYDotStyle{1.0, 2});
    }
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
