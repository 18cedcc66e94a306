#include "CPVLoopBarPanel.h"

#include "CValueBarSetup.h"

wxIMPLEMENT_CLASS(CPVLoopBarPanel, wxPanel);

CPVLoopBarPanel::CPVLoopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}

bool CPVLoopBarPanel::m_setup_dialog_open = false;

bool CPVLoopBarPanel::SetupPVLoop(bool rebuild_only)
{
    return CValueBarSetup::Run(this, wxT("CPVLoopBarPanel::SetupPVLoop"), _("PV Loop Setup"),
                               rebuild_only || m_setup_dialog_open);
}
