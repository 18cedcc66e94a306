/*
 * Draws a push button by itself and turns mouse events into commands. The mouse handlers change
 * m_pressed and m_hovered and ask for a repaint; Render reads both together with the style bits. A
 * press captures the mouse, and the release sends a command only if the press still holds and the
 * pointer is inside. DoGetBestSize and Render add up picture, label, margins and arrow in the same
 * way, so a change to one needs the same change in the other.
 */
#include "mmMultiButton.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

wxDEFINE_EVENT(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, wxCommandEvent);

wxIMPLEMENT_CLASS(mmMultiButton, wxControl);

mmMultiButton::mmMultiButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxControl(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, wxT("mmMultiButton")),
      m_bitmap(bitmap), m_given_height(size.GetHeight())
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; Render then has to fill the whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetLabel(label);
    if (HasFlag(FIXED_SIZE))
        SetInitialSize(size);
    else
        FitToLabel();
    Bind(wxEVT_PAINT, &mmMultiButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &mmMultiButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click, not as a press; handling it
    // alike makes both clicks count.
    Bind(wxEVT_LEFT_DCLICK, &mmMultiButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &mmMultiButton::OnLeftUp, this);
    Bind(wxEVT_ENTER_WINDOW, &mmMultiButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &mmMultiButton::OnLeave, this);
    // A window that captures the mouse must handle its loss. Clearing m_pressed cancels the click,
    // so a later release sends nothing.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        Refresh();
    });
}

void mmMultiButton::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    if (!HasFlag(FIXED_SIZE))
        FitToLabel();
    Refresh();
}

void mmMultiButton::FitToLabel()
{
    // GetBestSize never returns less than the minimum size, so the old minimum is dropped first;
    // otherwise a shorter label could not narrow the button.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    SetMinSize(best);
    SetSize(best);
}

wxSize mmMultiButton::DoGetBestSize() const
{
    wxCoord text_width = 0;
    wxCoord text_height = 0;
    GetTextExtent(GetLabel(), &text_width, &text_height);
    // For a 30 by 13 label, a 16 by 16 picture and DROP_DOWN, the width is 30 + 8 + 16 + 4 + 12 =
    // 70 and the height the larger of 21 and 24.
    int width = text_width + 2 * MARGIN;
    int height = text_height + 2 * MARGIN;
    if (m_bitmap.IsOk()) {
        width += m_bitmap.GetWidth() + (GetLabel().empty() ? 0 : MARGIN);
        height = std::max(height, m_bitmap.GetHeight() + 2 * MARGIN);
    }
    if (HasFlag(DROP_DOWN))
        width += ARROW_WIDTH;
    // The default height of -1 fails this test and leaves the computed height.
    if (m_given_height > 0)
        height = m_given_height;
    return wxSize(width, height);
}

bool mmMultiButton::IsOnArrow(int x) const
{
    return HasFlag(DROP_DOWN) && x >= GetClientSize().GetWidth() - ARROW_WIDTH;
}

void mmMultiButton::Render(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const bool framed = !HasFlag(FLAT) || m_hovered || m_pressed;
    if (framed) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(m_pressed ? wxSYS_COLOUR_3DDKSHADOW : wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    }
    const int shift = m_pressed ? 1 : 0;
    const int content_width = size.GetWidth() - (HasFlag(DROP_DOWN) ? ARROW_WIDTH : 0);
    wxCoord text_width = 0;
    wxCoord text_height = 0;
    dc.SetFont(GetFont());
    dc.GetTextExtent(GetLabel(), &text_width, &text_height);
    int used = text_width;
    if (m_bitmap.IsOk())
        used += m_bitmap.GetWidth() + (GetLabel().empty() ? 0 : MARGIN);
    // Centres the content left of the arrow. In a button too narrow for it, the content starts at
    // the margin and runs over to the right. A press moves it by one pixel.
    int x = std::max(MARGIN, (content_width - used) / 2) + shift;
    if (m_bitmap.IsOk()) {
        dc.DrawBitmap(IsEnabled() ? m_bitmap : m_bitmap.ConvertToDisabled(), x,
                      (size.GetHeight() - m_bitmap.GetHeight()) / 2 + shift, true);
        x += m_bitmap.GetWidth() + MARGIN;
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    dc.DrawText(GetLabel(), x, (size.GetHeight() - text_height) / 2 + shift);
    if (HasFlag(DROP_DOWN)) {
        const int left = size.GetWidth() - ARROW_WIDTH;
        if (framed)
            dc.DrawLine(left, 2, left, size.GetHeight() - 2);
        const int cx = left + ARROW_WIDTH / 2;
        const int cy = size.GetHeight() / 2;
        const wxPoint arrow[3] = {wxPoint(cx - 3, cy - 2), wxPoint(cx + 3, cy - 2), wxPoint(cx, cy + 2)};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(dc.GetTextForeground()));
        dc.DrawPolygon(3, arrow);
    }
}

void mmMultiButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void mmMultiButton::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    m_pressed = true;
    // A release outside the button still reaches it; a hidden button gets no capture.
    if (!HasCapture() && IsShownOnScreen())
        CaptureMouse();
    Refresh();
    event.Skip();
}

void mmMultiButton::OnLeftUp(wxMouseEvent& event)
{
    // The capture is given back before any return, so that no path leaves the mouse held.
    if (HasCapture())
        ReleaseMouse();
    if (!m_pressed)
        return;
    // The state is reset before the command goes out, because its handlers run inside
    // ProcessWindowEvent.
    m_pressed = false;
    Refresh();
    if (!GetClientRect().Contains(event.GetPosition()))
        return;
    // The place of the release picks the event, not that of the press: in a drop-down button 70
    // pixels wide, x from 58 on sends the toggle.
    wxCommandEvent command(IsOnArrow(event.GetX()) ? wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE : wxEVT_BUTTON, GetId());
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void mmMultiButton::OnEnter(wxMouseEvent& event)
{
    m_hovered = true;
    Refresh();
    event.Skip();
}

void mmMultiButton::OnLeave(wxMouseEvent& event)
{
    m_hovered = false;
    Refresh();
    event.Skip();
}
