// A flat push button with a label, an optional picture and an optional drop-down arrow.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;

// A click on the arrow part of a drop-down button; the event's id is the button's.
wxDECLARE_EVENT(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, wxCommandEvent);

// Posts wxEVT_BUTTON with its own id when clicked; with DROP_DOWN the arrow at its right
// edge posts wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE instead. With FLAT the frame shows only
// while the pointer is over the button. Unless it has FIXED_SIZE, the button fits its
// width to the label (with picture, arrow and margin) when it is created and whenever it
// is relabelled; the height given at creation stays. GUI thread only.
class mmMultiButton : public wxControl
{
public:
    // Window style bits of the button.
    static constexpr long FLAT = 0x0001;
    static constexpr long DROP_DOWN = 0x0002;
    static constexpr long FIXED_SIZE = 0x0004;
    // Width of the arrow part and the margin around label and picture, in pixels.
    static constexpr int ARROW_WIDTH = 12;
    static constexpr int MARGIN = 4;

    mmMultiButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap = wxNullBitmap,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = FLAT);

    void SetLabel(const wxString& label) override;
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    bool IsHovered() const { return m_hovered; }
    // Whether a press at this client x lies on the arrow part.
    bool IsOnArrow(int x) const;

    // Draws the button as a paint shows it, over its client area.
    void Render(wxDC& dc) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void FitToLabel();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxBitmap m_bitmap;
    int m_given_height = -1;
    bool m_hovered = false;
    bool m_pressed = false;

    wxDECLARE_CLASS(mmMultiButton);
};
