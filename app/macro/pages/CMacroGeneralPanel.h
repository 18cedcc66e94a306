// The macro editor's command page of General steps.
#pragma once

#include "CMacroStepPage.h"

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

// One of ten operations on recording and files (I0), the suffix rule of the saves (I1) and
// the text the operation needs (S0: a file name, a folder or a pump speed).
class CMacroGeneralPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroGeneralPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_OPERATION = 10016,
        ID_FILENAME_LABEL = 10017,
        ID_TEXT = 10018,
        ID_SUFFIX = 10019,
        ID_BROWSE = 10020,
    };
    static constexpr int OPERATION_COUNT = 10;
    static constexpr int SUFFIX_COUNT = 7;

    CMacroGeneralPanel() = default;
    CMacroGeneralPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnGeneralChoiceSelected(wxCommandEvent& event);
    void OnBrowseButtonClick(wxCommandEvent& event);
    // Shows the controls the selected operation uses.
    void UpdateGeneralChoice();

    wxChoice* m_operation_choice = nullptr;
    wxStaticText* m_filename_label = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxChoice* m_suffix_choice = nullptr;
    wxButton* m_browse_button = nullptr;

protected:
    void CreateControls() override;
};
