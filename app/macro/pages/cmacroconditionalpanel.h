// The macro editor's command page of Conditional steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;

// If a user parameter compares with a value, or End If (I0 0 or 1, I1 the parameter, I2
// the comparison code, I3 the value).
class cmacroconditionalpanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(cmacroconditionalpanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PARAMETER = 10101,
        ID_COMPARISON = 10102,
        ID_VALUE = 10103,
        ID_IF_CHOICE = 10104,
    };

    cmacroconditionalpanel() = default;
    cmacroconditionalpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnCondChoiceSelected(wxCommandEvent& event);
    // The comparison shows only for If.
    void CondChoiceSelected();

    wxChoice* m_if_choice = nullptr;
    wxChoice* m_parameter_choice = nullptr;
    wxChoice* m_comparison_choice = nullptr;
    wxSpinCtrl* m_value = nullptr;

protected:
    void CreateControls() override;
};
