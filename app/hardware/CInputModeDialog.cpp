#include "CInputModeDialog.h"

#include "CFormRow.h"
#include "CQuestionBoxAnswer.h"
#include "CTextEntryQuestion.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CInputModeDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CInputModeDialog, CZvoDialog)
    EVT_COMBOBOX(ID_INPUT_COMBOBOX, CInputModeDialog::OnInputComboboxSelected)
    EVT_BUTTON(ID_INPUT_RENAME_BUTTON, CInputModeDialog::OnInputRenameButtonClick)
    EVT_BUTTON(ID_INPUT_NEW_BUTTON, CInputModeDialog::OnInputNewButtonClick)
    EVT_BUTTON(ID_INPUT_DELETE_BUTTON, CInputModeDialog::OnInputDeleteButtonClick)
    EVT_BUTTON(ID_INPUT_SAVE_BUTTON, CInputModeDialog::OnInputSaveButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    void CInputModeDialog::AddModeRows(wxSizer* top, long list_style, const wxSize& list_size, bool exact_buttons)
{
    CFormRow mode_row(this, top, wxEXPAND | wxALL);
    mode_row.AddLabel(_("Current Mode :"));
    m_mode_combo = new wxComboBox(this, ID_INPUT_COMBOBOX, wxEmptyString, wxDefaultPosition, list_size, wxArrayString(),
                                  list_style);
    mode_row.Add(m_mode_combo, 1);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, exact_buttons ? wxEXPAND | wxALL : wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const long exact = exact_buttons ? wxBU_EXACTFIT : 0;
    const struct
    {
        int id;
        wxString text;
        long style;
    } rows[] = {{ID_INPUT_RENAME_BUTTON, _("Rename"), exact},
                {ID_INPUT_NEW_BUTTON, _("New"), exact},
                {ID_INPUT_DELETE_BUTTON, _("Delete"), 0},
                {ID_INPUT_SAVE_BUTTON, _("Save"), 0}};
    for (const auto& row : rows)
        buttons->Add(new wxButton(this, row.id, row.text, wxDefaultPosition, wxDefaultSize, row.style), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CInputModeDialog::ShowModes(const std::vector<CChannelMode>& modes, int current)
{
    m_list.Assign(modes, current);
    ReloadModeVector();
}

void CInputModeDialog::LoadInputMode(int index)
{
    if (m_list.IsInList(index))
        LoadValues(index);
    TakeListSelection();
}

void CInputModeDialog::SaveInputMode(int index)
{
    if (m_list.IsInList(index))
        SaveValues(index);
}

void CInputModeDialog::ReloadModeVector()
{
    m_mode_combo->Clear();
    for (const wxString& name : m_list.Names())
        m_mode_combo->Append(name);
    if (m_list.HasCurrent()) {
        m_mode_combo->SetSelection(m_list.Current());
    } else {
        m_mode_combo->SetSelection(wxNOT_FOUND);
        m_mode_combo->ChangeValue(wxEmptyString);
    }
    LoadInputMode(m_list.Current());
}

void CInputModeDialog::OnInputComboboxSelected(wxCommandEvent&)
{
    // The edits to the mode shown so far are kept before another is shown.
    SaveInputMode(m_list.Current());
    TakeListSelection();
    LoadInputMode(m_list.Current());
}

void CInputModeDialog::OnInputSaveButtonClick(wxCommandEvent&)
{
    SaveShownMode();
}

void CInputModeDialog::SaveShownMode()
{
    TakeListSelection();
    SaveInputMode(m_list.Current());
}

const std::vector<CChannelMode>& CInputModeDialog::SavedModes()
{
    SaveShownMode();
    return m_list.Modes();
}

void CInputModeDialog::UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current, int mode_type)
{
    UseModeType(mode_type);
    ShowModes(modes, current);
}

const std::vector<CChannelMode>& CInputModeDialog::GetDataFromDialog()
{
    return SavedModes();
}

void CInputModeDialog::UpdateChannelSettings(CChannelUnitsSettings* channel, CChannelUnitsSettings* reference)
{
    SaveShownMode();
    m_list.WriteTo(channel, reference);
}

void CInputModeDialog::OnInputRenameButtonClick(wxCommandEvent&)
{
    TakeListSelection();
    if (!m_list.HasCurrent())
        return;
    wxString name;
    if (!AskName(_("Rename input mode to:"), _("Rename Input Mode"),
                 m_mode_combo->GetString(static_cast<unsigned>(m_list.Current())), name))
        return;
    m_list.Rename(name);
    ReloadModeVector();
}

void CInputModeDialog::OnInputNewButtonClick(wxCommandEvent&)
{
    // With no mode shown there is nothing to copy.
    if (!m_list.HasCurrent())
        return;
    wxString name;
    if (!AskName(_("Name of Input Mode:"), _("Create Input Mode"), _("new mode"), name))
        return;
    m_list.AppendCopy(name);
    ReloadModeVector();
}

void CInputModeDialog::OnInputDeleteButtonClick(wxCommandEvent&)
{
    TakeListSelection();
    if (!m_list.HasCurrent())
        return;
    const wxString text = wxString::Format(_("Are you sure you want to delete %s?"), m_list.CurrentMode().m_name);
    if (CQuestionBoxAnswer::ShowBox(_("Delete Input Mode"), text, true, this) != CZvoQuestionHook::Reply::Yes)
        return;
    m_list.DeleteCurrent();
    ReloadModeVector();
}

void CInputModeDialog::TakeListSelection()
{
    m_list.SetCurrent(m_mode_combo->GetSelection());
}

bool CInputModeDialog::AskName(const wxString& prompt, const wxString& caption, const wxString& initial, wxString& name)
{
    wxString typed = initial;
    if (!CTextEntryQuestion::Ask(this, prompt, caption, typed))
        return false;
    name = typed;
    return true;
}
