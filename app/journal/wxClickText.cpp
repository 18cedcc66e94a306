#include "wxClickText.h"

#include <wx/event.h>

wxIMPLEMENT_CLASS(wxClickText, wxStaticText);

namespace {
// How much lighter the background is under the pointer (wxColour::ChangeLightness).
constexpr int CLICK_TEXT_HOVER_LIGHTNESS = 150;
} // namespace

wxClickText::wxClickText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         int style, const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name)
{
    Bind(wxEVT_LEFT_DOWN, &wxClickText::OnLeftDown, this);
    Bind(wxEVT_ENTER_WINDOW, &wxClickText::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &wxClickText::OnLeave, this);
}

// Queued, so that the click's own handling ends before a handler opens a menu or a dialog.
void wxClickText::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (!IsEnabled())
        return;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    wxPostEvent(this, click);
}

void wxClickText::OnEnter(wxMouseEvent& event)
{
    event.Skip();
    if (m_hovered)
        return;
    m_hovered = true;
    // The parent's colour as it is now: a strip that changed colour since the text was
    // made gets its own colour back when the pointer leaves.
    m_bg_colour = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    SetBackgroundColour(m_bg_colour.ChangeLightness(CLICK_TEXT_HOVER_LIGHTNESS));
    Refresh();
}

void wxClickText::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    if (!m_hovered)
        return;
    m_hovered = false;
    SetBackgroundColour(m_bg_colour);
    Refresh();
}
