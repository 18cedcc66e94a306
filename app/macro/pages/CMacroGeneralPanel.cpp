#include "CMacroGeneralPanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"
#include "CFileChooser.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum Operation
{
    SAVE_FILE = 2,
    OPEN_FILE = 4,
    FILE_DIRECTORY = 5,
    SAVE_SCREENSHOT = 8,
    PUMP_SPEED = 9,
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMacroGeneralPanel, CMacroStepPage);

CMacroGeneralPanel::CMacroGeneralPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroGeneralPanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    const wxString operations[OPERATION_COUNT] = {_("Start Recording"),
                                                  _("Stop Recording"),
                                                  _("Save File"),
                                                  _("New File"),
                                                  _("Open File"),
                                                  _("File Directory"),
                                                  _("Resume Previously Running Macro"),
                                                  _("Mark Record"),
                                                  _("Save Screenshot"),
                                                  _("set Pump Speed")};
    m_operation_choice = CFixedChoice::Make(this, ID_OPERATION, wxArrayString(OPERATION_COUNT, operations));
    column->Add(m_operation_choice, 0, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    m_filename_label = new wxStaticText(this, ID_FILENAME_LABEL, _("Filename"));
    row->Add(m_filename_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_text = new wxTextCtrl(this, ID_TEXT, wxEmptyString);
    row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString suffixes[SUFFIX_COUNT] = {_("Append nothing"),    _("Increment"),         _("Append Date"),
                                             _("Append Parameter1"), _("Append Parameter2"), _("Append Parameter3"),
                                             _("Append Parameter4")};
    m_suffix_choice = CFixedChoice::Make(this, ID_SUFFIX, wxArrayString(SUFFIX_COUNT, suffixes));
    row->Add(m_suffix_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_browse_button = new wxButton(this, ID_BROWSE, wxT("..."), wxDefaultPosition, wxSize(25, -1));
    row->Add(m_browse_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CMacroGeneralPanel::UpdateGeneralChoice()
{
    const int operation = m_operation_choice->GetSelection();
    const bool names_a_file = operation == SAVE_FILE || operation == OPEN_FILE || operation == SAVE_SCREENSHOT;
    m_filename_label->Show(names_a_file);
    m_text->Show(names_a_file || operation == FILE_DIRECTORY || operation == PUMP_SPEED);
    m_suffix_choice->Show(operation == SAVE_FILE || operation == SAVE_SCREENSHOT);
    m_browse_button->Show(operation == FILE_DIRECTORY);
    LayOutShownControls();
    Refresh();
}

void CMacroGeneralPanel::OnGeneralChoiceSelected(wxCommandEvent&)
{
    UpdateGeneralChoice();
}

void CMacroGeneralPanel::OnBrowseButtonClick(wxCommandEvent&)
{
    CFileChooser::Request request;
    request.choose_folder = true;
    request.message = _("Choose the Default directory");
    request.folder = m_text->GetValue();
    request.style = wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result == wxID_OK)
        m_text->SetValue(answer.path);
}

void CMacroGeneralPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    SelectEntry(m_operation_choice, ints.empty() ? 0 : ints[0]);
    if (ints.size() >= 2)
        SelectEntry(m_suffix_choice, ints[1]);
    ShowFirstText(*step, m_text);
    UpdateGeneralChoice();
}

void CMacroGeneralPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {m_operation_choice->GetSelection(), m_suffix_choice->GetSelection()};
    step->m_string_params = {m_text->GetValue()};
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroGeneralPanel, CMacroStepPage)
    EVT_CHOICE(CMacroGeneralPanel::ID_OPERATION, CMacroGeneralPanel::OnGeneralChoiceSelected)
    EVT_BUTTON(CMacroGeneralPanel::ID_BROWSE, CMacroGeneralPanel::OnBrowseButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on
