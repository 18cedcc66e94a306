#include "CBPBarPanel.h"

#include "CValueBarSetup.h"

wxIMPLEMENT_CLASS(CBPBarPanel, wxPanel);

CBPBarPanel::CBPBarPanel(int bar, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_bar(bar)
{
}

bool CBPBarPanel::SetupBPBar(bool rebuild_only)
{
    return CValueBarSetup::Run(this, wxT("CBPBarPanel::SetupBPBar"), _("Blood Pressure Bar Setup"), rebuild_only);
}
