#include "zvoBitmapButton.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/event.h>
#include <wx/settings.h>

wxIMPLEMENT_CLASS(zvoBitmapButton, wxControl);

zvoBitmapButton::zvoBitmapButton(wxWindow* parent, wxWindowID id, wxBitmap bitmap, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CClickControl<wxControl>(parent, id, pos, size, style | wxBORDER_NONE), m_bitmap(bitmap)
{
    if (m_bitmap.IsOk())
        m_disabled_bitmap = m_bitmap.ConvertToDisabled();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &zvoBitmapButton::OnPaint, this);
}

wxSize zvoBitmapButton::DoGetBestSize() const
{
    if (!m_bitmap.IsOk())
        return wxSize(16, 16);
    return wxSize(m_bitmap.GetWidth() + 4, m_bitmap.GetHeight() + 4);
}

void zvoBitmapButton::Render(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    // A filled rectangle rather than Clear: the strip's image draws the button through a
    // moved origin into its own picture.
    // The button stands on its parent's colour unless it was given its own (a channel bar
    // changes colour with its channel).
    const wxColour background =
        (UseBgCol() || !GetParent()) ? GetBackgroundColour() : GetParent()->GetBackgroundColour();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, size.x, size.y);
    const bool hovered = IsHovered() && IsEnabled();
    if (hovered) {
        dc.SetPen(wxPen(background.ChangeLightness(160)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    const wxBitmap& picture = IsEnabled() ? m_bitmap : m_disabled_bitmap;
    if (!picture.IsOk())
        return;
    // Under the pointer the picture rises one pixel up and to the left.
    const int shift = hovered ? -1 : 0;
    dc.DrawBitmap(picture, (size.x - picture.GetWidth()) / 2 + shift, (size.y - picture.GetHeight()) / 2 + shift, true);
}

void zvoBitmapButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
