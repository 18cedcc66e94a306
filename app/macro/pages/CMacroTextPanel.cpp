#include "CMacroTextPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroTextPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroTextPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroTextPanel::CMacroTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroTextPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroTextPanel::LoadMacroObject(CMacroObject*) {}

void CMacroTextPanel::SaveMacroObject(CMacroObject*) {}
