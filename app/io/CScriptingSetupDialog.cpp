/*
 * Edits a working list of script entries, held in m_scripts and shown in a list box with one row
 * per entry in the same order, so a row number is also an index into m_scripts. SelectScript
 * copies an entry into the fields and EntryFromFields reads the fields back. What the user types
 * reaches m_scripts only through Add or SaveChanges, which Update and the move buttons call;
 * choosing another row reloads the fields and drops unsaved typing. Code that changes m_scripts
 * must refill the rows and then select one again.
 */
#include "CScriptingSetupDialog.h"

#include "CQuestionBoxAnswer.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(CScriptingSetupDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CScriptingSetupDialog, CZvoDialog)
    EVT_BUTTON(ID_SCRIPT_NEW, CScriptingSetupDialog::OnScriptNewButtonClick)
        EVT_BUTTON(ID_SCRIPT_ADD, CScriptingSetupDialog::OnScriptAddButtonClick)
            EVT_BUTTON(ID_SCRIPT_DELETE, CScriptingSetupDialog::OnScriptDeleteButtonClick)
                EVT_LISTBOX(ID_SCRIPT_LIST, CScriptingSetupDialog::OnScriptSelected)
                    EVT_BUTTON(ID_SCRIPT_UP, CScriptingSetupDialog::OnScriptUpButtonClick)
                        EVT_BUTTON(ID_SCRIPT_DOWN, CScriptingSetupDialog::OnScriptDownButtonClick)
                            EVT_BUTTON(ID_SCRIPT_UPDATE, CScriptingSetupDialog::OnScriptUpdateButtonClick)
                                wxEND_EVENT_TABLE()

                                    CScriptingSetupDialog::CScriptingSetupDialog(wxWindow* parent, wxWindowID id,
                                                                                 const wxString& caption,
                                                                                 const wxPoint& pos, const wxSize& size,
                                                                                 long style)
{
    Create(parent, id, caption, pos, size, style);
}

namespace {

// The buttons belong to the parent window, but the returned sizer belongs to nobody until the
// caller adds it to another sizer.
wxBoxSizer* ScriptButtonPair(wxWindow* parent, int first_id, const wxString& first, int second_id,
                             const wxString& second)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, first_id, first), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(parent, second_id, second), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

} // namespace

void CScriptingSetupDialog::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    main->Add(columns, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxEXPAND, 0);
    left->Add(ScriptButtonPair(this, ID_SCRIPT_NEW, _("New"), ID_SCRIPT_ADD, _("Add")), 0, wxALIGN_CENTER_HORIZONTAL);
    left->Add(ScriptButtonPair(this, ID_SCRIPT_UPDATE, _("Update"), ID_SCRIPT_DELETE, _("Delete")), 0,
              wxALIGN_CENTER_HORIZONTAL);
    // Single selection is what lets the handlers treat GetSelection as the one current row.
    m_script_list = new wxListBox(this, ID_SCRIPT_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    left->Add(m_script_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    left->Add(ScriptButtonPair(this, ID_SCRIPT_UP, _("Up"), ID_SCRIPT_DOWN, _("Down")), 0, wxALIGN_CENTER_HORIZONTAL);

    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    right->Add(new wxStaticText(this, wxID_STATIC, _("Menu Text ( how you want this to appear in the Scripting menu)")),
               0, wxALL, 5);
    m_menu_text_ctrl = new wxTextCtrl(this, ID_SCRIPT_MENU_TEXT, wxString());
    right->Add(m_menu_text_ctrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Export Displayed Data to File")), wxVERTICAL);
    right->Add(box, 0, wxEXPAND | wxALL, 0);
    auto* export_row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(export_row, 0, wxEXPAND);
    // The position in this array is stored as m_export_choice, with 0 for no export, so reordering
    // the labels would change the meaning of entries already saved.
    const wxString choices[] = {_("No Data Exported"), _("Export Value at every"), _("Export Mean Value of"),
                                _("Export Max Value of"), _("Export Min Value of")};
    m_export_choice_combo = new wxComboBox(this, ID_SCRIPT_EXPORT_CHOICE, choices[0], wxDefaultPosition, wxDefaultSize,
                                           WXSIZEOF(choices), choices, wxCB_DROPDOWN);
    m_export_choice_combo->SetSelection(0);
    export_row->Add(m_export_choice_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_points_spin = new wxSpinCtrl(this, ID_SCRIPT_POINTS, wxT("1"), wxDefaultPosition, wxSize(60, -1), wxSP_ARROW_KEYS,
                                   1, 100000, 1);
    export_row->Add(m_points_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    export_row->Add(new wxStaticText(this, wxID_STATIC, _("data points")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_export_file_picker =
        new wxFilePickerCtrl(this, ID_SCRIPT_EXPORT_FILE, wxString(), _("Export Data"),
                             wxT("MatLab(*.mat)|*.mat|DADISP(*.dat)|*.dat|Excel(*.xls)|*.xls|Text(*.txt)|*.txt"),
                             wxDefaultPosition, wxDefaultSize, wxFLP_SAVE | wxFLP_USE_TEXTCTRL);
    box->Add(m_export_file_picker, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* program_row = new wxBoxSizer(wxHORIZONTAL);
    right->Add(program_row, 0, wxEXPAND);
    program_row->Add(new wxStaticText(this, wxID_STATIC, _("Program to Run"), wxDefaultPosition, wxSize(300, -1)), 1,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_program_picker =
        new wxFilePickerCtrl(this, ID_SCRIPT_PROGRAM, wxString(), _("Select a Program to Run"), wxT("*.*"),
                             wxDefaultPosition, wxDefaultSize, wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    right->Add(m_program_picker, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* parameters_row = new wxBoxSizer(wxHORIZONTAL);
    right->Add(parameters_row, 0, wxEXPAND);
    parameters_row->Add(new wxStaticText(this, wxID_STATIC, _("Additional Parameters to be passed to the Program")), 0,
                        wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_parameters_ctrl = new wxTextCtrl(this, ID_SCRIPT_PARAMETERS, wxString());
    right->Add(m_parameters_ctrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    AddOkCancelRow(main, wxEXPAND | wxALL);
}

// Clear also drops the selection. Callers that need a current row call SelectScript afterwards,
// because until then GetSelection returns wxNOT_FOUND.
void CScriptingSetupDialog::FillScriptRows()
{
    m_script_list->Clear();
    for (const CScriptingInfo& entry : m_scripts)
        m_script_list->Append(entry.m_menu_text);
}

void CScriptingSetupDialog::SetScriptingArray(std::vector<CScriptingInfo> scripts)
{
    m_scripts = std::move(scripts);
    FillScriptRows();
    // Shows the first entry; with an empty list this does nothing and the fields keep their
    // contents.
    SelectScript(0);
}

void CScriptingSetupDialog::SelectScript(int index)
{
    // Negative indexes mean the first row. This covers wxNOT_FOUND as well as the -1 that results
    // from deleting row 0.
    if (index < 0)
        index = 0;
    // Reached with an empty list, where even index 0 has no entry; the fields are then left
    // untouched.
    if (static_cast<size_t>(index) >= m_scripts.size())
        return;
    const CScriptingInfo& entry = m_scripts[static_cast<size_t>(index)];
    // Selecting a row from code sends no list box event, so this does not lead back into
    // OnScriptSelected.
    m_script_list->SetSelection(index);
    m_menu_text_ctrl->ChangeValue(entry.m_menu_text);
    m_program_picker->SetPath(entry.m_program);
    m_parameters_ctrl->ChangeValue(entry.m_parameters);
    m_points_spin->SetValue(entry.m_points_per_value);
    m_export_choice_combo->SetSelection(entry.m_export_choice);
    m_export_file_picker->SetPath(entry.m_export_file);
}

// Leaves m_reserved_path at its default because no control shows it; SaveChanges has to put it
// back for an existing entry.
CScriptingInfo CScriptingSetupDialog::EntryFromFields() const
{
    CScriptingInfo entry;
    entry.m_menu_text = m_menu_text_ctrl->GetValue();
    entry.m_program = m_program_picker->GetPath();
    entry.m_export_choice = m_export_choice_combo->GetSelection();
    entry.m_parameters = m_parameters_ctrl->GetValue();
    entry.m_points_per_value = m_points_spin->GetValue();
    entry.m_export_file = m_export_file_picker->GetPath();
    return entry;
}

bool CScriptingSetupDialog::FieldsFitOneLine()
{
    // An entry is kept as one line of the preferences file with its fields ended by "^":
    // a field holding either would come back as other fields or other entries.
    const CScriptingInfo entry = EntryFromFields();
    // Only the typed texts need the check, as the export choice and the point count are numbers. A
    // menu text such as "Plot^2" is refused, and the fields stay as typed so that the user can
    // correct them.
    for (const wxString& field : {entry.m_menu_text, entry.m_program, entry.m_parameters, entry.m_export_file}) {
        if (field.find_first_of(wxT("^\r\n")) != wxString::npos) {
            wxMessageBox(_("A script entry cannot hold the character ^ or a line break."), _("Scripting Setup Dialog"),
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
    }
    return true;
}

// Writes the fields over the selected entry. False means only that a field was refused; with no
// row selected there is nothing to save and the result is true, so a caller that needs a row must
// check the selection itself.
bool CScriptingSetupDialog::SaveChanges()
{
    const int index = m_script_list->GetSelection();
    if (index == wxNOT_FOUND)
        return true;
    if (!FieldsFitOneLine())
        return false;
    CScriptingInfo& entry = m_scripts[static_cast<size_t>(index)];
    CScriptingInfo edited = EntryFromFields();
    // Carried over by hand from the old entry, since the assignment below replaces the whole
    // record and would otherwise lose it.
    edited.m_reserved_path = entry.m_reserved_path;
    entry = edited;
    // The menu text may have changed, so the rows are rebuilt; that clears the selection, which
    // the next call restores.
    FillScriptRows();
    SelectScript(index);
    return true;
}

// Rebuilds the rows without choosing one, so Update and Delete have no effect until a row is
// selected again.
void CScriptingSetupDialog::UpdateScriptListBox()
{
    FillScriptRows();
}

// Resets the fields but creates no entry. The list selection stays where it was, so Add appends
// the new text as an entry while Update writes it over the selected one.
void CScriptingSetupDialog::OnScriptNewButtonClick(wxCommandEvent&)
{
    m_menu_text_ctrl->ChangeValue(wxString());
    m_program_picker->SetPath(wxString());
    m_export_file_picker->SetPath(wxString());
    m_parameters_ctrl->ChangeValue(wxString());
    m_export_choice_combo->SetSelection(0);
    m_points_spin->SetValue(1);
}

void CScriptingSetupDialog::OnScriptAddButtonClick(wxCommandEvent&)
{
    if (!FieldsFitOneLine())
        return;
    m_scripts.push_back(EntryFromFields());
    FillScriptRows();
    // The new entry is the last one: with three entries before, it gets index 3 and is selected
    // there.
    SelectScript(static_cast<int>(m_scripts.size()) - 1);
}

void CScriptingSetupDialog::OnScriptDeleteButtonClick(wxCommandEvent&)
{
    const int index = m_script_list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    const wxString question =
        wxString::Format(_("Are you sure you want to delete %s?"), m_scripts[static_cast<size_t>(index)].m_menu_text);
    // Any reply other than Yes leaves the list as it is.
    if (CQuestionBoxAnswer::ShowBox(_("Delete Script"), question, true, this) != CZvoQuestionHook::Reply::Yes)
        return;
    m_scripts.erase(m_scripts.begin() + index);
    FillScriptRows();
    // Selects the row above: deleting row 2 shows row 1, and deleting row 0 passes -1, which
    // becomes the new first row. After the last entry is gone nothing is selected, and the fields
    // still show the deleted text.
    SelectScript(index - 1);
}

void CScriptingSetupDialog::OnScriptSelected(wxCommandEvent&)
{
    SelectScript(m_script_list->GetSelection());
}

// Moves the selected entry by step rows, -1 for up and 1 for down. The fields are saved first
// because SelectScript reloads them at the end, which would discard unsaved typing; if they are
// refused, nothing moves.
void CScriptingSetupDialog::MoveSelected(int step)
{
    if (!SaveChanges())
        return;
    const int index = m_script_list->GetSelection();
    const int target = index + step;
    // The index needs its own test: with no selection it is -1, and a step of 1 would give target
    // 0, which looks valid. The sign of target is tested before the cast, which would turn a
    // negative number into a huge one. At either end of the list the entry stays put, though its
    // edits are already saved.
    if (index == wxNOT_FOUND || target < 0 || static_cast<size_t>(target) >= m_scripts.size())
        return;
    std::swap(m_scripts[static_cast<size_t>(index)], m_scripts[static_cast<size_t>(target)]);
    FillScriptRows();
    // The selection follows the moved entry, so pressing the same button again carries it further.
    SelectScript(target);
}

void CScriptingSetupDialog::OnScriptUpButtonClick(wxCommandEvent&)
{
    MoveSelected(-1);
}

void CScriptingSetupDialog::OnScriptDownButtonClick(wxCommandEvent&)
{
    MoveSelected(1);
}

void CScriptingSetupDialog::OnScriptUpdateButtonClick(wxCommandEvent&)
{
    // The result can be ignored because FieldsFitOneLine has already told the user about a refused
    // field.
    SaveChanges();
}
