// A static text that acts as a button.
#pragma once

#include <wx/colour.h>
#include <wx/stattext.h>

class wxMouseEvent;

// Posts wxEVT_BUTTON with its own id when clicked, and shows a lighter shade of its parent's
// background while the pointer is over it. GUI thread only.
class wxClickText : public wxStaticText
{
public:
    wxClickText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, int style = 0, const wxString& name = wxStaticTextNameStr);

    // Whether the pointer is over the text (its background is lightened meanwhile).
    bool IsHovered() const { return m_hovered; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    // The parent's background when the pointer entered; the text returns to it.
    wxColour m_bg_colour;
    bool m_hovered = false;

    wxDECLARE_CLASS(wxClickText);
};
