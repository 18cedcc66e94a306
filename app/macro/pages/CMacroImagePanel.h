// The macro editor's command page of Image & Media steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroImagePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroImagePanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroImagePanel() = default;
    CMacroImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
