#include "CMacroGeneralPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroGeneralPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroGeneralPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroGeneralPanel::CMacroGeneralPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroGeneralPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroGeneralPanel::LoadMacroObject(CMacroObject*) {}

void CMacroGeneralPanel::SaveMacroObject(CMacroObject*) {}
