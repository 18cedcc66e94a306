// A static text that acts as a button.
#pragma once

#include "CClickControl.h"

#include <wx/colour.h>
#include <wx/stattext.h>

// Posts wxEVT_BUTTON with its own id when clicked, and shows a lighter shade of its parent's
// background while the pointer is over it. GUI thread only.
class wxClickText : public CClickControl<wxStaticText>
{
public:
    wxClickText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, int style = 0, const wxString& name = wxStaticTextNameStr);

protected:
    // Lightens the background while the pointer is over the text.
    void HoverChanged() override;

private:
    // The parent's background when the pointer entered; the text returns to it.
    wxColour m_bg_colour;

    wxDECLARE_CLASS(wxClickText);
};
