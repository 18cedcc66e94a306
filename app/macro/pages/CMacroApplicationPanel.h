// The macro editor's command page of Application steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroApplicationPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroApplicationPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroApplicationPanel() = default;
    CMacroApplicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
