#include "wxClickText.h"

wxIMPLEMENT_CLASS(wxClickText, wxStaticText);

namespace {
// How much lighter the background is under the pointer (wxColour::ChangeLightness).
constexpr int CLICK_TEXT_HOVER_LIGHTNESS = 150;
} // namespace

wxClickText::wxClickText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         int style, const wxString& name)
    : CClickControl<wxStaticText>(parent, id, label, pos, size, style, name)
{
}

void wxClickText::HoverChanged()
{
    if (IsHovered()) {
        // The parent's colour as it is now: a strip that changed colour since the text was
        // made gets its own colour back when the pointer leaves.
        m_bg_colour = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
        SetBackgroundColour(m_bg_colour.ChangeLightness(CLICK_TEXT_HOVER_LIGHTNESS));
    } else {
        SetBackgroundColour(m_bg_colour);
    }
    Refresh();
}
