#include "CMacroActionPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroActionPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroActionPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroActionPanel::CMacroActionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroActionPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroActionPanel::LoadMacroObject(CMacroObject*) {}

void CMacroActionPanel::SaveMacroObject(CMacroObject*) {}
