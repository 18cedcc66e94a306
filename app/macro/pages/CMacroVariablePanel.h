// The macro editor's command page of Parameter steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxSpinCtrl;

// Sets, increases or decreases one of the four user parameters (I0 the parameter, I1 the
// update code, I2 the value).
class CMacroVariablePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroVariablePanel);

public:
    enum
    {
        ID_PARAMETER = 10066,
        ID_UPDATE = 10076,
        ID_VALUE = 10077,
    };

    CMacroVariablePanel() = default;
    CMacroVariablePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    wxChoice* m_parameter_choice = nullptr;
    wxChoice* m_update_choice = nullptr;
    wxSpinCtrl* m_value = nullptr;

protected:
    void CreateControls() override;
};
