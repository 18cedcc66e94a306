#include "CMacroDoutPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroDoutPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroDoutPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroDoutPanel::CMacroDoutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroDoutPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroDoutPanel::LoadMacroObject(CMacroObject*) {}

void CMacroDoutPanel::SaveMacroObject(CMacroObject*) {}
