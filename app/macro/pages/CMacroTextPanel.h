// The macro editor's command page of Text steps.
#pragma once

#include "CMacroStepPage.h"

// Edits a Text step: I0 the source, I1 the style, I2 the size, I3 the angle, S0 the text, S1 its
// colour and S2 the background colour.
class CMacroTextPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroTextPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CMacroTextPanel() = default;
    CMacroTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

protected:
    void CreateControls() override;
};
