#include "CMacroVariablePanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroVariablePanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroVariablePanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroVariablePanel::CMacroVariablePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroVariablePanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroVariablePanel::LoadMacroObject(CMacroObject*) {}

void CMacroVariablePanel::SaveMacroObject(CMacroObject*) {}
