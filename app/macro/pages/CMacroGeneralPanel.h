// The macro editor's command page of General steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroGeneralPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroGeneralPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroGeneralPanel() = default;
    CMacroGeneralPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
