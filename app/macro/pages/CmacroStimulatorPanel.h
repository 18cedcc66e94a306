// The macro editor's command page of Stimulator steps.
#pragma once

#include "CMacroStepPage.h"

class CmacroStimulatorPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CmacroStimulatorPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CmacroStimulatorPanel() = default;
    CmacroStimulatorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
