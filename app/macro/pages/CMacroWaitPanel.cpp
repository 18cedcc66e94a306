#include "CMacroWaitPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroWaitPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroWaitPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroWaitPanel::CMacroWaitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroWaitPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroWaitPanel::LoadMacroObject(CMacroObject*) {}

void CMacroWaitPanel::SaveMacroObject(CMacroObject*) {}
