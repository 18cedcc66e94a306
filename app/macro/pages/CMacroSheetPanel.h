// The macro editor's command page of SpreadSheet steps.
#pragma once

#include "CMacroStepPage.h"

class CMacroSheetPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroSheetPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroSheetPanel() = default;
    CMacroSheetPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
