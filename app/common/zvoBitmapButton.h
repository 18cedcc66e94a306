// A flat button that shows a picture.
#pragma once

#include "CClickControl.h"

#include <wx/bitmap.h>
#include <wx/control.h>

class wxDC;
class wxPaintEvent;

// Posts wxEVT_BUTTON with its own id when clicked. The picture stands centred; while the
// pointer is over the button it moves one pixel up and to the left inside a light frame, and a
// disabled button shows it greyed and takes no clicks. GUI thread only.
class zvoBitmapButton : public CClickControl<wxControl>
{
public:
    zvoBitmapButton(wxWindow* parent, wxWindowID id, wxBitmap bitmap, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // Draws the button as a paint shows it, over its client area.
    void Render(wxDC& dc) const;
    const wxBitmap& GetBitmap() const { return m_bitmap; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    wxBitmap m_disabled_bitmap;

    wxDECLARE_CLASS(zvoBitmapButton);
};
