// The macro editor's command page of Message steps.
#pragma once

#include "CMacroStepPage.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// A message shown while the macro runs: its kind (I0, 0 text, 1 HTML), whether the macro
// waits until it is closed (I1) and the message itself (S0).
class CMacroMessagePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroMessagePanel);

public:
    enum
    {
        ID_KIND = 10080,
        ID_MESSAGE = 10081,
        ID_WAIT = 10082,
    };

    CMacroMessagePanel() = default;
    CMacroMessagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    wxChoice* m_kind_choice = nullptr;
    wxCheckBox* m_wait_check = nullptr;
    wxTextCtrl* m_message = nullptr;

protected:
    void CreateControls() override;
};
