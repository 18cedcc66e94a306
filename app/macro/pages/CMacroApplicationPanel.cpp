#include "CMacroApplicationPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroApplicationPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroApplicationPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroApplicationPanel::CMacroApplicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroApplicationPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroApplicationPanel::LoadMacroObject(CMacroObject*) {}

void CMacroApplicationPanel::SaveMacroObject(CMacroObject*) {}
