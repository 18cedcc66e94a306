// The macro editor's command page of Keyboard steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroActionPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroActionPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroActionPanel() = default;
    CMacroActionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
