#include "CMacroLoopPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroLoopPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CMacroLoopPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CMacroLoopPanel::CMacroLoopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroLoopPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CMacroLoopPanel::LoadMacroObject(CMacroObject*) {}

void CMacroLoopPanel::SaveMacroObject(CMacroObject*) {}
