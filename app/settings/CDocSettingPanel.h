// The author, aim, notes and difficulty of a document, shown for reading and editing.
#pragma once

#include "CSettingInfo.h"

#include <wx/panel.h>
#include <wx/string.h>

class wxSpinCtrl;
class wxTextCtrl;

enum
{
    ID_DOC_SETTING_PANEL = 16629,
    ID_DOC_AUTHOR_TEXT = 16633,
    ID_DOC_AIM_TEXT = 16634,
    ID_DOC_DIFFICULTY_SPIN = 16635,
    ID_DOC_NOTES_TEXT = 16636,
};

// The "General" page of the document properties. It edits a copy of the information: the
// caller hands it in with SetDialogParameters and takes the edited copy with
// GetSettingInfo; the file name passes through unchanged. The difficulty runs from 1 to 10.
class CDocSettingPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CDocSettingPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CDocSettingPanel() = default;
    CDocSettingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    static bool ShowToolTips() { return true; }

    void SetDialogParameters(const CSettingInfo* info);
    // The information as shown in the controls now.
    CSettingInfo GetSettingInfo();
    // "General Properties", author, aim and notes as the export's first lines.
    wxString GetPropertiesString() const;

    wxTextCtrl* m_author_text = nullptr;
    wxTextCtrl* m_aim_text = nullptr;
    wxSpinCtrl* m_difficulty_spin = nullptr;
    wxTextCtrl* m_notes_text = nullptr;

private:
    CSettingInfo m_setting_info;
};
