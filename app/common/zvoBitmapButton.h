// A flat button that shows a picture.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;

// Posts wxEVT_BUTTON with its own id when clicked. The picture stands centred; while the
// pointer is over the button it moves one pixel down and right inside a light frame, and a
// disabled button shows it greyed and takes no clicks. GUI thread only.
class zvoBitmapButton : public wxControl
{
public:
    zvoBitmapButton(wxWindow* parent, wxWindowID id, wxBitmap bitmap, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // Draws the button as a paint shows it, over its client area.
    void Render(wxDC& dc) const;
    bool IsHovered() const { return m_hovered; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxBitmap m_bitmap;
    wxBitmap m_disabled_bitmap;
    bool m_hovered = false;

    wxDECLARE_CLASS(zvoBitmapButton);
};
