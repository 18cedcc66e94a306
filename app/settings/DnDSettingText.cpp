#include "DnDSettingText.h"

#include "CSettingManagerDlg.h"

bool DnDSettingText::OnDropText(wxCoord x, wxCoord y, const wxString&)
{
    m_dialog->AddSettingsToGroup(wxPoint(x, y));
    return true;
}
