#include "CmacroStimulatorPanel.h"

#include "CMacroObject.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CmacroStimulatorPanel, CMacroStepPage);

wxBEGIN_EVENT_TABLE(CmacroStimulatorPanel, CMacroStepPage) wxEND_EVENT_TABLE()

    CmacroStimulatorPanel::CmacroStimulatorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CmacroStimulatorPanel::CreateControls()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CmacroStimulatorPanel::LoadMacroObject(CMacroObject*) {}

void CmacroStimulatorPanel::SaveMacroObject(CMacroObject*) {}
