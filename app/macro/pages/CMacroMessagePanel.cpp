#include "CMacroMessagePanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroMessagePanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroMessagePanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroMessagePanel::CMacroMessagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroMessagePanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroMessagePanel::LoadMacroObject(CMacroObject*) {}

void CMacroMessagePanel::SaveMacroObject(CMacroObject*) {}
