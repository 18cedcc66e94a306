// The dialog that edits the list of user scripts of the Scripting menu.
#pragma once

#include "CZvoDialog.h"
#include "CScriptingInfo.h"

#include <vector>

class wxComboBox;
class wxFilePickerCtrl;
class wxListBox;
class wxSpinCtrl;
class wxTextCtrl;

// Works on its own copy of the entries; the fields show what was last loaded or typed and
// change an entry only through Add, Update, Delete, Up and Down.
class CScriptingSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CScriptingSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_SCRIPTING_SETUP_DIALOG = 10000,
        ID_SCRIPT_LIST = 10001,
        ID_SCRIPT_NEW = 10002,
        ID_SCRIPT_ADD = 10003,
        ID_SCRIPT_UP = 10004,
        ID_SCRIPT_DOWN = 10005,
        ID_SCRIPT_DELETE = 10006,
        ID_SCRIPT_UPDATE = 10007,
        ID_SCRIPT_MENU_TEXT = 10008,
        ID_SCRIPT_PROGRAM = 10010,
        ID_SCRIPT_EXPORT_FILE = 10011,
        ID_SCRIPT_PARAMETERS = 10013,
        ID_SCRIPT_EXPORT_CHOICE = 10015,
        ID_SCRIPT_POINTS = 10016,
    };

    CScriptingSetupDialog() = default;
    CScriptingSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style);

    void SetScriptingArray(std::vector<CScriptingInfo> scripts);
    const std::vector<CScriptingInfo>& GetScriptingArray() const { return m_scripts; }
    // Selects and loads entry `index` (a negative index counts as 0; past the end: nothing).
    void SelectScript(int index);
    // Writes the fields into the selected entry and refills the list; false (nothing
    // written) when a field holds "^" or a line break, which the dialog has said.
    bool SaveChanges();
    // Refills the list with no row selected.
    void UpdateScriptListBox();

    void OnScriptNewButtonClick(wxCommandEvent& event);
    void OnScriptAddButtonClick(wxCommandEvent& event);
    void OnScriptDeleteButtonClick(wxCommandEvent& event);
    void OnScriptSelected(wxCommandEvent& event);
    void OnScriptUpButtonClick(wxCommandEvent& event);
    void OnScriptDownButtonClick(wxCommandEvent& event);
    void OnScriptUpdateButtonClick(wxCommandEvent& event);

    wxListBox* m_script_list = nullptr;
    wxTextCtrl* m_menu_text_ctrl = nullptr;
    wxFilePickerCtrl* m_program_picker = nullptr;
    wxFilePickerCtrl* m_export_file_picker = nullptr;
    wxComboBox* m_export_choice_combo = nullptr;
    wxTextCtrl* m_parameters_ctrl = nullptr;
    wxSpinCtrl* m_points_spin = nullptr;

private:
    void CreateControls() override;
    void FillScriptRows();
    CScriptingInfo EntryFromFields() const;
    // False, after saying so, when a field holds text the entry's stored line cannot keep.
    bool FieldsFitOneLine();
    // Swaps the selected entry with the one `step` rows away, after writing the fields.
    void MoveSelected(int step);

    std::vector<CScriptingInfo> m_scripts;
};
