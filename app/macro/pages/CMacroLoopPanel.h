// The macro editor's command page of Loop steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;

// Begin Loop with its count or End Loop (I0 0 or 1, I1 the count).
class CMacroLoopPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroLoopPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_LOOP_CHOICE = 10056,
        ID_COUNT = 10057,
    };

    CMacroLoopPanel() = default;
    CMacroLoopPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnLoopOpChoiceSelected(wxCommandEvent& event);
    // The count shows only for Begin Loop.
    void LoopOpChoiceSelected();

    wxChoice* m_loop_choice = nullptr;
    wxSpinCtrl* m_count = nullptr;

protected:
    void CreateControls() override;
};
