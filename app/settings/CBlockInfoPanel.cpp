#include "CBlockInfoPanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBlockInfoPanel, CZvoPanel);

wxBEGIN_EVENT_TABLE(CBlockInfoPanel, CZvoPanel) wxEND_EVENT_TABLE()

    CBlockInfoPanel::CBlockInfoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CBlockInfoPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    Centre(wxBOTH);
    return true;
}

void CBlockInfoPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}
