// The macro editor's command page of Message steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroMessagePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroMessagePanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroMessagePanel() = default;
    CMacroMessagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
