// The macro editor's command page of Wait steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// The kind of wait (I0), the event number or awaited value (I1) and two durations in
// seconds (F0, F1), typed as texts such as "100 ms", "1.5 s" or "01:30".
class CMacroWaitPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroWaitPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_WAIT_TYPE = 10012,
        ID_FIRST_TIME = 10013,
        ID_SEPARATOR = 10014,
        ID_SECOND_TIME = 10015,
        ID_NUMBER = 10016,
    };
    static constexpr int TYPE_COUNT = 8;

    CMacroWaitPanel() = default;
    CMacroWaitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnWaitTypeChoiceSelected(wxCommandEvent& event);
    // Shows the controls the selected kind of wait uses.
    void WaitTypeChanged();

    // A duration in seconds as a step stores it: a 32-bit float, the largest finite one for
    // a longer time, 0 for a value that is not finite.
    static float StoredSeconds(double seconds);

    wxChoice* m_type_choice = nullptr;
    wxTextCtrl* m_first_time = nullptr;
    wxStaticText* m_separator = nullptr;
    wxTextCtrl* m_second_time = nullptr;
    wxSpinCtrl* m_number = nullptr;

protected:
    void CreateControls() override;
};
