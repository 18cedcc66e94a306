#include "CBlockInfoPanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBlockInfoPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CBlockInfoPanel, wxPanel) wxEND_EVENT_TABLE()

    CBlockInfoPanel::CBlockInfoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CBlockInfoPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CBlockInfoPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}
