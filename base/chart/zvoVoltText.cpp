/*
 * Paints one measured value as text or as a vertical bar, and offers an edit menu on a click.
 * ComputeMeterBar does the bar's geometry without touching a window; Render only draws the
 * rectangles it returns. The font is fitted in SizeChanged, not while painting, so a new kind
 * needs that call before the text has the right size. A click leads through the menu to OnEdit,
 * which posts a button event and leaves the editing to its receiver.
 */
#include "zvoVoltText.h"

#include "CSideDisplayMenu.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/pen.h>

#include <algorithm>

namespace {

// No tile is large enough for a font beyond this; it only bounds the search.
constexpr int METER_FONT_SEARCH_LIMIT = 4096;

// Tells SizeChanged whether the text may use the whole tile or only the strip above the bar.
bool MeterKindShowsText(int kind)
{
    return kind == zvoVoltText::METER_NUMBER || kind == zvoVoltText::METER_OUT_OF_LIMITS ||
           kind == zvoVoltText::METER_TIME;
}

// A fill of the bar column: its top lies the offset below the frame's top.
CMeterBarFill MeterFill(int x, int width, int top, int height, const wxColour& colour)
{
    return {wxRect(x, top, width, height), colour};
}

} // namespace

// Example for the colour bar: a tile of 90 by 200 with fraction 0.625 has its margin at 10 and a
// bar 180 high. Blue starts at 145 and is 45 high, green at 100 with 45, yellow at 77 with 23, and
// the caption says 62. Each fill ends where the one below it starts.
CMeterBarLayout ComputeMeterBar(int kind, int width, int height, float fraction, const wxColour& foreground)
{
    CMeterBarLayout bar;
    const int margin = static_cast<int>(0.05 * height);
    const int bar_height = static_cast<int>(0.9 * height);
    const int left = width / 3;
    bar.m_frame = wxRect(left, margin, left, bar_height);
    // The argument order matters for NaN: std::max returns its first argument when the comparison
    // is false, so NaN becomes 0.
    const float f = std::min(1.0f, std::max(0.0f, fraction));
    bar.m_fraction = f;
    // The fill is inset from the frame's sides: for a width of 90 the frame spans 30 to 60 and the
    // fill 31 to 58.
    const int x = left + 1;
    const int column = left - 3;
    // The empty part above the fill, counted down from the frame's top: 0 for a full bar, the
    // whole bar height for an empty one.
    const int level = static_cast<int>((1 - f) * 0.9 * height);
    if (kind != zvoVoltText::METER_COLOUR_BAR) {
        bar.m_fills.push_back(MeterFill(x, column, margin + level, bar_height - level, foreground));
    } else {
        const int z75 = static_cast<int>(0.9 * height * 0.75);
        const int z50 = static_cast<int>(0.9 * height * 0.5);
        const int z25 = static_cast<int>(0.9 * height * 0.25);
        const wxColour blue(0, 0, 255), green(0, 255, 0), yellow(255, 255, 0), red(255, 0, 0);
        // Zones below the current one are filled completely and the current one is cut at the
        // level. A fraction exactly on a limit belongs to the upper zone, whose fill then has
        // little or no height.
        if (f < 0.25f) {
            bar.m_fills.push_back(MeterFill(x, column, margin + level, bar_height - level, blue));
        } else {
            bar.m_fills.push_back(MeterFill(x, column, margin + z75, bar_height - z75, blue));
            if (f < 0.5f) {
                bar.m_fills.push_back(MeterFill(x, column, margin + level, z75 - level, green));
            } else {
                bar.m_fills.push_back(MeterFill(x, column, margin + z50, z75 - z50, green));
                if (f < 0.75f) {
                    bar.m_fills.push_back(MeterFill(x, column, margin + level, z50 - level, yellow));
                } else {
                    bar.m_fills.push_back(MeterFill(x, column, margin + z25, z50 - z25, yellow));
                    bar.m_fills.push_back(MeterFill(x, column, margin + level, z25 - level, red));
                }
            }
        }
    }
    // Truncated, not rounded, so 0.999 still shows 99 and only a full bar reaches 100.
    bar.m_percent = static_cast<int>(f * 100.0f);
    return bar;
}

zvoVoltText::zvoVoltText(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos, const wxSize& size,
                         long style)
    : m_text(text)
{
    // Required by the buffered DC of OnPaint; Render clears the background instead of the system.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, pos, size, style, wxPanelNameStr);
    Bind(wxEVT_PAINT, &zvoVoltText::OnPaint, this);
}

zvoVoltText::~zvoVoltText() = default;

int zvoVoltText::SetIdealFontSize(const wxString& sample, const wxSize& area, wxSize& extent)
{
    wxFont font = GetFont();
    if (sample.empty())
        return -1;
    wxMemoryDC dc;
    int fitting = 0;
    // Tries the sizes upwards and stops at the first that does not fit, relying on the extent to
    // grow with the point size.
    for (int size = 1; size <= METER_FONT_SEARCH_LIMIT; ++size) {
        font.SetPointSize(size);
        dc.SetFont(font);
        wxCoord w = 0, h = 0, descent = 0;
        dc.GetTextExtent(sample, &w, &h, &descent);
        if (w > area.GetWidth() || h + descent > area.GetHeight())
            break;
        fitting = size;
        // Written only for sizes that fit, so after the loop it belongs to the chosen size and not
        // to the one that failed.
        extent = wxSize(w, h);
    }
    if (fitting >= 1) {
        // The local font still has the last size tried, usually one too large, and must be set
        // back.
        font.SetPointSize(fitting);
        SetFont(font);
    }
    return fitting;
}

void zvoVoltText::SizeChanged()
{
    const wxSize client = GetClientSize();
    // The two extra digits leave room for the text to grow a little without a new fit. They also
    // keep the sample from being empty, so the search always runs.
    const wxString sample = m_text + wxT("00");
    wxSize extent;
    if (MeterKindShowsText(m_display_style))
        SetIdealFontSize(sample, client, extent);
    else
        SetIdealFontSize(sample, wxSize(client.GetWidth(), client.GetHeight() / 20), extent);
    Refresh(true);
}

void zvoVoltText::Render(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxSize client = GetClientSize();
    if (m_display_style == METER_NUMBER || m_display_style == METER_TIME) {
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawText(m_text, 0, 0);
        return;
    }
    if (m_display_style == METER_OUT_OF_LIMITS) {
        // This kind swaps the two colours: the foreground fills the tile and the text is drawn in
        // the background colour.
        dc.SetBackground(wxBrush(GetForegroundColour()));
        dc.Clear();
        dc.SetFont(GetFont());
        dc.SetTextForeground(GetBackgroundColour());
        dc.DrawText(m_text, 0, 0);
        return;
    }
    const CMeterBarLayout bar =
        ComputeMeterBar(m_display_style, client.GetWidth(), client.GetHeight(), m_bar_fraction, GetForegroundColour());
    m_bar_fraction = bar.m_fraction;
    dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(bar.m_frame);
    // Without an outline the fills cover exactly their rectangles; a visible pen would draw a
    // black border around each zone.
    dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_TRANSPARENT));
    for (const CMeterBarFill& fill : bar.m_fills) {
        dc.SetBrush(wxBrush(fill.m_colour, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(fill.m_rect);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxString caption = wxString::Format(_("%d %%"), bar.m_percent);
    dc.DrawText(caption, (client.GetWidth() - dc.GetTextExtent(caption).GetWidth()) / 2, 0);
}

std::unique_ptr<wxMenu> zvoVoltText::BuildEditMenu() const
{
    return CSideDisplayMenu::Build(_("Edit..."));
}

void zvoVoltText::OnSize(wxSizeEvent& event)
{
    // The fitted font depends on the client size, so a resize repeats the search.
    SizeChanged();
    event.Skip();
}

void zvoVoltText::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void zvoVoltText::OnMouseEvent(wxMouseEvent& event)
{
    // The time tile has nothing to edit.
    if (m_display_style == METER_TIME)
        return;
    // Owned by this function, so the menu is destroyed once Show has returned.
    const std::unique_ptr<wxMenu> menu = BuildEditMenu();
    CSideDisplayMenu::Show(this, *menu, event.GetPosition());
}

void zvoVoltText::OnEdit(wxCommandEvent& event)
{
    // Queued, so that it reaches the frame after the menu has closed, and climbing every
    // parent up to the frame's meter-edit handler, which edits the tile it names.
    wxCommandEvent button(wxEVT_BUTTON, m_button_id);
    button.SetEventObject(this);
    button.SetInt(GetId());
    button.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    // The queue takes a clone of the event, so the local object may go out of scope.
    GetEventHandler()->AddPendingEvent(button);
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(zvoVoltText, wxWindow)
    EVT_SIZE(zvoVoltText::OnSize)
    EVT_LEFT_DOWN(zvoVoltText::OnMouseEvent)
    EVT_RIGHT_DOWN(zvoVoltText::OnMouseEvent)
    EVT_MENU(CSideDisplayMenu::ID_MENU_ITEM, zvoVoltText::OnEdit)
wxEND_EVENT_TABLE()
    // clang-format on
