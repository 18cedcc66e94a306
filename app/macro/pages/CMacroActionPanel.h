// The macro editor's command page of Keyboard steps.
#pragma once

#include "CMacroStepPage.h"

class wxCheckBox;
class wxTextCtrl;

// A text typed into the focused window (S0), then Enter when I0 is set. I1 and I2 are the
// Shift and Ctrl flags: typing ignores them and their boxes are never shown, but a step
// that carries them keeps them through editing (the step list shows them).
class CMacroActionPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroActionPanel);

public:
    enum
    {
        ID_TEXT = 10111,
        ID_SHIFT = 10112,
        ID_CTRL = 10113,
        ID_ENTER = 10114,
    };

    CMacroActionPanel() = default;
    CMacroActionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    wxTextCtrl* m_text = nullptr;
    wxCheckBox* m_shift = nullptr;
    wxCheckBox* m_ctrl = nullptr;
    wxCheckBox* m_enter = nullptr;

protected:
    void CreateControls() override;
};
