#include "CDsplPrefPanel.h"

CDsplPrefPanel::CDsplPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Options"))
{
}

void CDsplPrefPanel::SetDisplaySettings(const CDisplaySettings* settings)
{
    if (!settings)
        return;
    m_display_settings = *settings;
    m_filled = true;
}

// A page never filled has nothing of its own to give back.
void CDsplPrefPanel::GetNewDisplaySettings(CDisplaySettings* settings) const
{
    if (settings && m_filled)
        *settings = m_display_settings;
}
