#include "CMacroSheetPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroSheetPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroSheetPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroSheetPanel::CMacroSheetPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroSheetPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroSheetPanel::LoadMacroObject(CMacroObject*) {}

void CMacroSheetPanel::SaveMacroObject(CMacroObject*) {}
