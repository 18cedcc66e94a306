// The macro editor's command page of Parameter steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroVariablePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroVariablePanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroVariablePanel() = default;
    CMacroVariablePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
