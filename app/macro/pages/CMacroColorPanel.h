// The macro editor's command page of Color steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroColorPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroColorPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroColorPanel() = default;
    CMacroColorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
