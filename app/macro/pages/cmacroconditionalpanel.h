// The macro editor's command page of Conditional steps.
#pragma once

#include "CMacroStepPage.h"

// Edits a Conditional step: I0 is 0 for If and 1 for End If, I1 the parameter, I2 the comparison
// code and I3 the value compared with.
class cmacroconditionalpanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(cmacroconditionalpanel);
    wxDECLARE_EVENT_TABLE();

public:
    cmacroconditionalpanel() = default;
    cmacroconditionalpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
