// The macro editor's command page of Loop steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroLoopPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroLoopPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroLoopPanel() = default;
    CMacroLoopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
