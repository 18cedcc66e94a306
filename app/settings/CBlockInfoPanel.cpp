/*
 * Makes a panel that holds just an empty vertical sizer; the constructor with arguments goes
 * through Create, which leaves the work to CreateCentredPanel and passes on its result.
 */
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
    return CreateCentredPanel(parent, id, pos, size, style);
}

void CBlockInfoPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}
