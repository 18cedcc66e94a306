#include "CMacroImagePanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroImagePanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroImagePanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroImagePanel::CMacroImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroImagePanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroImagePanel::LoadMacroObject(CMacroObject*) {}

void CMacroImagePanel::SaveMacroObject(CMacroObject*) {}
