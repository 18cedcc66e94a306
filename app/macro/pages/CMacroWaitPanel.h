// The macro editor's command page of Wait steps.
#pragma once

#include "CMacroStepPage.h"

// Edits a Wait step: I0 the type, I1 the number waited for, F0 the first time and F1 the second
// time or timeout, both in seconds.
class CMacroWaitPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroWaitPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroWaitPanel() = default;
    CMacroWaitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
