#include "CMacroColorPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroColorPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroColorPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroColorPanel::CMacroColorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroColorPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroColorPanel::LoadMacroObject(CMacroObject*) {}

void CMacroColorPanel::SaveMacroObject(CMacroObject*) {}
