// The macro editor's command page of Digital Outputs steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroDoutPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroDoutPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroDoutPanel() = default;
    CMacroDoutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
