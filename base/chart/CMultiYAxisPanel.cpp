/*
 * Draws value axes onto a wxPanel in one of four layouts, picked anew on every paint from the
 * stored state. The setters replace that state and request a repaint, and OnPaint hands a paint DC
 * to Render, which chooses the layout: a display channel comes first, then axis descriptions, then
 * the single title with its limits. Outside channel mode the chosen layout first fills the shared
 * list of tick positions, and Render then draws the ticks from it, so that order matters.
 */
#include "CMultiYAxisPanel.h"

#include "CDisplayChannel.h"
#include "CMainWinChView.h"
#include "CUtilityFunctions.h"
#include "ZvoColourConversion.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CMultiYAxisPanel, wxPanel);

namespace {

// A text turned by 90 degrees, reading upwards from the anchor.
void DrawUpwards(wxDC& dc, const wxString& text, int x, int y)
{
    // The anchor is the lower left corner of the turned text, which covers the rows from y minus
    // its length up to y. A text 40 pixels long therefore needs y = 40 to end at the top edge, and
    // y = h to start at the bottom one.
    dc.DrawRotatedText(text, x, y, 90);
}

} // namespace

// With the default size, size.x is -1, so the minimum width never outweighs the width worked out
// from the channels.
CMultiYAxisPanel::CMultiYAxisPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_min_width(size.x)
{
    Create(parent, id, pos, size, style, wxT("panel"));
    // Four ticks give 0.25, 0.5 and 0.75, leaving out the panel's edges. The axis layouts replace
    // these values when they paint.
    for (int i = 1; i < m_num_ticks; ++i)
        m_tick_positions.push_back(static_cast<float>(i) / static_cast<float>(m_num_ticks));
}

// Axis descriptions and the single title are kept, so a null view, or one whose entries have no
// display channel, makes Render fall back to them. The pointers are stored as they are and read at
// every paint, so they must stay valid until a setter replaces them.
CDisplayChannel* CMultiYAxisPanel::SetDsplChannels(CMainWinChView* view)
{
    m_channels.clear();
    m_last_channel = nullptr;
    int width = BASE_WIDTH;
    if (view && !view->m_chart_channels.empty()) {
        for (const Dspl_Channel_info& entry : view->m_chart_channels) {
            m_channels.push_back(entry.m_p_dspl_channel);
            if (entry.m_p_dspl_channel)
                m_last_channel = entry.m_p_dspl_channel;
        }
        // Entries without a display channel count too: three entries need 5 + 3 * 10 = 35 pixels,
        // which a minimum width of 50 then overrides.
        width += CHANNEL_COLUMN_WIDTH * static_cast<int>(view->m_chart_channels.size());
    }
    SetSizeHints(std::max(width, m_min_width), -1, -1, -1);
    if (wxSizer* sizer = GetContainingSizer())
        sizer->Layout();
    // A panel that keeps its width would otherwise go on showing the former axes.
    Refresh(true);
    return m_last_channel;
}

// The format must take one floating-point value. It stays in m_format and also shapes the labels
// of a later channel mode.
void CMultiYAxisPanel::SetTitleAndScaling(wxString& title, double max, double min, wxString format)
{
    m_title = title;
    m_max = max;
    m_min = min;
    m_channels.clear();
    m_last_channel = nullptr;
    m_axis_data.clear();
    m_format = format;
    Refresh(true);
}

// An empty list brings back the single axis with the title and limits set before.
void CMultiYAxisPanel::SetYAxisData(std::vector<CYaxisData> axes, bool side_by_side)
{
    m_axis_data = std::move(axes);
    m_channels.clear();
    m_last_channel = nullptr;
    m_side_by_side = side_by_side;
    Refresh(true);
}

void CMultiYAxisPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    Render(dc, GetClientSize());
}

void CMultiYAxisPanel::Render(wxDC& dc, wxSize size)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The window's font, as a paint DC on the panel has it.
    dc.SetFont(GetFont());
    // A non-null last channel is what marks channel mode; the setters of the other modes must
    // reset it, or their axes would not show.
    if (m_last_channel) {
        // Channel mode draws no ticks.
        RenderChannels(dc, size.y);
        return;
    }
    if (!m_axis_data.empty() && m_side_by_side)
        RenderSideBySide(dc, size);
    else if (!m_axis_data.empty())
        RenderStacked(dc, size);
    else
        RenderSingleAxis(dc, size.y);
    m_num_ticks = static_cast<int>(m_tick_positions.size());
    for (double f : m_tick_positions) {
        const int y = static_cast<int>(size.y * f);
        dc.DrawLine(size.x, y, size.x - TICK_LENGTH, y);
    }
}

void CMultiYAxisPanel::RenderChannels(wxDC& dc, int h)
{
    int x = 0;
    for (const CDisplayChannel* channel : m_channels) {
        // An entry without a display channel keeps its column, empty.
        if (channel) {
            dc.SetTextForeground(ToWxColour(channel->GetLineColor()));
            const wxString max = wxString::Format(m_format, channel->GetYMax());
            DrawUpwards(dc, max, x, dc.GetTextExtent(max).x);
            const wxString title = channel->GetTitle() + "(" + channel->m_units + ")";
            // Centres the title: 60 pixels long in a height of 200, it starts at 130 and covers 70
            // to 130.
            DrawUpwards(dc, title, x, (dc.GetTextExtent(title).x + h) / 2);
            DrawUpwards(dc, wxString::Format(m_format, channel->GetYMin()), x, h);
        }
        x += CHANNEL_COLUMN_WIDTH;
    }
}

void CMultiYAxisPanel::RenderSideBySide(wxDC& dc, wxSize size)
{
    const int h = size.y;
    const int n = static_cast<int>(m_axis_data.size());
    // Render calls this with at least one description, so n is not zero. A width of 50 with three
    // axes gives columns of 15 pixels.
    const int column = (size.x - BASE_WIDTH) / n;
    // Starting the list afresh keeps repeated paints from piling up ticks.
    m_tick_positions.assign(1, 0.5);
    int used = 0;
    int last_max_width = 0;
    for (int i = 0; i < n; ++i) {
        const CYaxisData& axis = m_axis_data[i];
        const int x = i * column;
        dc.SetTextForeground(ToWxColour(axis.m_colour));
        const wxString max = CUtilityFunctions::GetFormattedValue(axis.m_ymax);
        last_max_width = dc.GetTextExtent(max).x;
        DrawUpwards(dc, max, x, last_max_width);
        const int title_width = dc.GetTextExtent(axis.m_title).x;
        DrawUpwards(dc, axis.m_title, x, (title_width + h) / 2);
        DrawUpwards(dc, CUtilityFunctions::GetFormattedValue(axis.m_ymin), x, h);
        // The room taken by the title and two end labels, at its largest over the axes.
        used = std::max(used, title_width + 2 * last_max_width);
    }
    // Quarter labels only where the height leaves room for them.
    if (last_max_width <= 0 || (h - used) / (2 * last_max_width) < 2)
        return;
    for (int i = 0; i < n; ++i) {
        const CYaxisData& axis = m_axis_data[i];
        const int x = i * column;
        dc.SetTextForeground(ToWxColour(axis.m_colour));
        const float span = axis.m_ymax - axis.m_ymin;
        // Values grow upwards while y grows downwards, so the quarter value goes to the lower
        // place: for a range of 0 to 8, the 2 stands low and the 6 high.
        DrawUpwards(dc, CUtilityFunctions::GetFormattedValue(axis.m_ymin + 0.25f * span), x,
                    static_cast<int>((h + last_max_width) * 0.75));
        m_tick_positions.push_back(0.25);
        DrawUpwards(dc, CUtilityFunctions::GetFormattedValue(axis.m_ymin + 0.75f * span), x,
                    static_cast<int>((h + last_max_width) * 0.25));
        m_tick_positions.push_back(0.75);
    }
}

void CMultiYAxisPanel::RenderStacked(wxDC& dc, wxSize size)
{
    const int w = size.x;
    const int h = size.y;
    // Divided as floats, so that bands of a height that does not divide evenly still fill the
    // panel without a growing gap.
    const float band = static_cast<float>(h) / static_cast<float>(m_axis_data.size());
    m_tick_positions.clear();
    for (size_t i = 0; i < m_axis_data.size(); ++i) {
        const CYaxisData& axis = m_axis_data[i];
        const float top = static_cast<float>(i) * band;
        const float centre = top + band * 0.5f;
        // Counted from the bottom, but equal bands lie symmetrically, so the ticks still meet the
        // band centres: two bands give 0.75 and then 0.25.
        m_tick_positions.push_back(1 - centre / h);
        dc.SetTextForeground(ToWxColour(axis.m_colour));
        const int title_width = dc.GetTextExtent(axis.m_title).x;
        // Centres the title within its band: 40 pixels long in a band of 100 starting at 100, it
        // is anchored at 170 and covers 130 to 170.
        DrawUpwards(dc, axis.m_title, 0, static_cast<int>((title_width + band) * 0.5f + top));
        const wxString max = wxString::Format("%4.1f", axis.m_ymax);
        const wxSize max_size = dc.GetTextExtent(max);
        // Right-aligned, ending BASE_WIDTH short of the edge, which leaves the strip where Render
        // draws the ticks.
        dc.DrawText(max, w - BASE_WIDTH - max_size.x, static_cast<int>(top));
        const wxString min = wxString::Format("%4.1f", axis.m_ymin);
        const wxSize min_size = dc.GetTextExtent(min);
        dc.DrawText(min, w - BASE_WIDTH - min_size.x, static_cast<int>(top + band - min_size.y));
        const float middle = axis.m_ymin + 0.5f * (axis.m_ymax - axis.m_ymin);
        const wxString mid = CUtilityFunctions::GetFormattedValue(middle);
        const wxSize mid_size = dc.GetTextExtent(mid);
        dc.DrawText(mid, w - BASE_WIDTH - mid_size.x, static_cast<int>(centre - mid_size.y / 2));
    }
}

void CMultiYAxisPanel::RenderSingleAxis(wxDC& dc, int h)
{
    // One tick at half height, without a value label beside it; the limits stand at the ends.
    m_tick_positions.assign(1, 0.5);
    dc.SetTextForeground(*wxBLACK);
    const wxString max = wxString::Format(m_format, m_max);
    DrawUpwards(dc, max, 0, dc.GetTextExtent(max).x);
    DrawUpwards(dc, m_title, 0, (dc.GetTextExtent(m_title).x + h) / 2);
    DrawUpwards(dc, wxString::Format(m_format, m_min), 0, h);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMultiYAxisPanel, wxPanel)
    EVT_PAINT(CMultiYAxisPanel::OnPaint)
wxEND_EVENT_TABLE()
