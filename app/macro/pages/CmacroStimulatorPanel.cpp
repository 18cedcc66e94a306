/*
 * Builds the page of Stimulator steps and shows either the update and value or the settings file,
 * as the parameter code asks. The output and file choices can each hold one extra last entry for a
 * stored value that the document does not offer. Loading rebuilds or removes these entries before
 * selecting, and saving maps them back to the stored value. New document lists refill the output
 * choice, so a step has to be loaded after them.
 */
#include "CmacroStimulatorPanel.h"

#include "CFixedChoice.h"
#include "CMacroFileNames.h"
#include "CMacroObject.h"
#include "CStimulatorNames.h"
#include "MacroControlRow.h"
#include "MacroNotice.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CmacroStimulatorPanel, CMacroStepPage);

namespace {

// Bounds both the value control and the clamp in LoadMacroObject, so the two agree.
constexpr double VALUE_LIMIT = 1000.0;

} // namespace

CmacroStimulatorPanel::CmacroStimulatorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    Create(parent, id, pos, size, style);
}

void CmacroStimulatorPanel::CreateControls()
{
    wxBoxSizer* column = LayOutInColumn();
    auto* grid = new wxFlexGridSizer(2);
    column->Add(grid, 0, 0, 0);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Stimulator")), 0, centred, 5);
    m_stimulator_choice = new wxChoice(this, ID_STIMULATOR);
    // Fills the choice with the names known at creation; SetDocumentLists fills it again.
    ShowOutputNames();
    grid->Add(m_stimulator_choice, 0, centred, 5);

    m_stim_parameter_choice = CFixedChoice::Make(this, ID_STIM_PARAMETER, CMacroObject::m_stim_param_choiceStrings);
    m_update_choice = CFixedChoice::Make(this, ID_UPDATE, CMacroObject::m_OP_choiceStrings);
    m_value = new wxSpinCtrlDouble(this, ID_VALUE, wxT("0"), wxDefaultPosition, wxSize(75, -1), wxSP_ARROW_KEYS,
                                   -VALUE_LIMIT, VALUE_LIMIT, 0, 1);
    // The arrows step by whole units; typed values keep their fraction.
    m_value->SetDigits(3);
    macro_layout::AddRow(column, 0, 0, {m_stim_parameter_choice, m_update_choice, m_value});

    m_settings_file_choice = new wxChoice(this, ID_SETTINGS_FILE);
    m_settings_file_choice->Append(_("Stimulator Setting File"));
    // This entry only holds the place until the first load, when ShowSettingsFiles lists the
    // files.
    m_settings_file_choice->SetSelection(0);
    column->Add(m_settings_file_choice, 1, wxEXPAND | wxALL, 5);
}

wxString CmacroStimulatorPanel::OutputName(int output) const
{
    const wxString name = Stimulators().Name(output);
    // Outputs count from 0 but are shown from 1: an unnamed output 3 reads "Stim 4".
    return name.empty() ? wxString::Format(_("Stim %d"), output + 1) : wxGetTranslation(name);
}

void CmacroStimulatorPanel::ShowOutputNames()
{
    // The count is kept because it is also the index of the extra entry; ShowOutput and
    // SelectedOutput rely on it matching the entries appended here.
    m_outputs = Stimulators().Count();
    m_kept_output = -1;
    m_stimulator_choice->Clear();
    for (int output = 0; output < m_outputs; ++output)
        m_stimulator_choice->Append(OutputName(output));
}

void CmacroStimulatorPanel::SetDocumentLists(const CMacroFileNames& files, const CStimulatorNames& stimulators)
{
    // The base must take the lists first, since ShowOutputNames reads the names through it.
    CMacroStepPage::SetDocumentLists(files, stimulators);
    ShowOutputNames();
}

void CmacroStimulatorPanel::StimParameterChoiceChanged()
{
    // Codes 0 and 1 need no further control, 2 needs the file, and those above 2 the update and
    // value.
    const int parameter = m_stim_parameter_choice->GetSelection();
    m_update_choice->Show(parameter > LOAD_FROM_FILE);
    m_value->Show(parameter > LOAD_FROM_FILE);
    m_settings_file_choice->Show(parameter == LOAD_FROM_FILE);
    LayOutShownControls();
}

void CmacroStimulatorPanel::OnStimParameterChoiceSelected(wxCommandEvent&)
{
    StimParameterChoiceChanged();
}

void CmacroStimulatorPanel::ShowOutput(int output)
{
    // The previous step's extra entry goes first; left in place, it would hold index m_outputs,
    // where the next one is expected.
    if (m_kept_output >= 0)
        m_stimulator_choice->Delete(static_cast<unsigned>(m_outputs));
    m_kept_output = -1;
    if (output == NO_OUTPUT) {
        m_stimulator_choice->SetSelection(m_outputs > 0 ? 0 : wxNOT_FOUND);
    } else if (output >= m_outputs && output < CStimulatorNames::MAX_OUTPUTS) {
        // With 2 outputs offered and a stored 3 below MAX_OUTPUTS, the entry is appended at index
        // 2 while m_kept_output remembers 3.
        m_kept_output = output;
        m_stimulator_choice->Append(OutputName(output));
        m_stimulator_choice->SetSelection(m_outputs);
    } else if (m_outputs > 0) {
        // A negative output, or one from MAX_OUTPUTS up, ends here too and shows the first entry.
        SelectEntry(m_stimulator_choice, output);
    }
}

int CmacroStimulatorPanel::SelectedOutput() const
{
    const int selected = m_stimulator_choice->GetSelection();
    if (selected == wxNOT_FOUND)
        return 0;
    // The extra entry stands at index m_outputs and stands for the remembered output; the index of
    // any other entry is the output itself.
    return selected == m_outputs ? m_kept_output : selected;
}

void CmacroStimulatorPanel::ShowSettingsFiles(const std::vector<wxString>& strings)
{
    // The list is rebuilt at each load, which also drops a name kept for the step before.
    ListFiles(m_settings_file_choice, Files().m_stim_filename_vector, _("StimFile1"));
    m_kept_file = false;
    if (strings.empty()) {
        m_settings_file_choice->SetSelection(0);
        return;
    }
    // A file the folder does not list (deleted, or a step from elsewhere) keeps its name
    // until the user picks another.
    m_kept_file = SelectNameOrKeep(m_settings_file_choice, strings[0]);
}

bool CmacroStimulatorPanel::KeepsStoredFile() const
{
    // The kept name was appended last, so it still applies only while the last entry is selected.
    return m_kept_file &&
           m_settings_file_choice->GetSelection() == static_cast<int>(m_settings_file_choice->GetCount()) - 1;
}

void CmacroStimulatorPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    const bool complete = ints.size() >= 3;
    // A step with fewer than three integers is read as naming none of them, even if the first is
    // there.
    ShowOutput(complete ? ints[0] : NO_OUTPUT);
    SelectEntry(m_stim_parameter_choice, complete ? ints[1] : 0);
    SelectEntry(m_update_choice, complete ? ints[2] : 0);
    // The control's range may be narrower than a stored float, so the value is clamped first; an
    // empty list leaves the control as it was.
    if (!step->m_float_params.empty())
        m_value->SetValue(std::clamp(static_cast<double>(step->m_float_params[0]), -VALUE_LIMIT, VALUE_LIMIT));
    ShowSettingsFiles(step->m_string_params);
    StimParameterChoiceChanged();
}

void CmacroStimulatorPanel::SaveMacroObject(CMacroObject* step)
{
    step->m_int_params = {SelectedOutput(), m_stim_parameter_choice->GetSelection(), m_update_choice->GetSelection()};
    step->m_float_params = {static_cast<float>(m_value->GetValue())};
    // A file name stays with a step only under the load code; any other code saves no text.
    step->m_string_params.clear();
    if (step->m_int_params[1] != LOAD_FROM_FILE)
        return;
    // With an empty folder the list's first entry is a placeholder, which must not be saved as a
    // file name; a kept name is still a real one.
    if (!Files().m_stim_filename_vector.empty() || KeepsStoredFile()) {
        step->m_string_params.push_back(m_settings_file_choice->GetStringSelection());
        return;
    }
    // The step's integers are already written here, so it keeps the load code with no file name.
    macro_notice::Tell(_("Warning!!!. No Stimulator files imported."));
}

// clang-format off
wxBEGIN_EVENT_TABLE(CmacroStimulatorPanel, CMacroStepPage)
    EVT_CHOICE(CmacroStimulatorPanel::ID_STIM_PARAMETER, CmacroStimulatorPanel::OnStimParameterChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
