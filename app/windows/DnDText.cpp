#include "DnDText.h"

#include "CSweepManagerDlg.h"

bool DnDText::OnDropText(wxCoord x, wxCoord y, const wxString&)
{
    m_dialog->AddSweepsToGroup(true, wxPoint(x, y));
    return true;
}
