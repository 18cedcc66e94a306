/*
 * Edits input modes through three value lists and a check box, converting between what is shown
 * and what a mode stores. CreateControls fills the lists once from the generic tables; LoadValues
 * then moves the selections to match a mode, and SaveValues writes the selections into a mode of
 * the dialog's own list. Ranges are shown in millivolts but stored as whole-number gains, so both
 * directions convert.
 */
#include "CInputManager.h"

#include "CFormGrid.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CInputManager, CInputModeDialog);

namespace {

// The list entries and the text LoadValues searches for both come from here. They are compared as
// text, so a different format in one place would stop ranges from being found.
wxString GenericRangeText(float millivolts)
{
    return wxString::Format(wxT("%.1f"), millivolts);
}

} // namespace

CInputManager::CInputManager() : CInputModeDialog(false) {}

CInputManager::CInputManager(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
    : CInputModeDialog(false)
{
    Create(parent, id, caption, pos, size, style);
}

// A range of 500 mV gives gain 2, and 300 mV gives 3 because the fraction of 3.33 is cut off. The
// range must not be zero, since the quotient would not fit an int.
int CInputManager::GainOfRange(float millivolts)
{
    return static_cast<int>(1000.0f / millivolts);
}

void CInputManager::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    AddModeRows(top, wxCB_READONLY, wxDefaultSize, true);

    CFormGrid grid(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    wxStaticText* unit_text = nullptr;
    const auto add_row = [&](const wxString& label, int id, const wxArrayString& entries, const wxString& unit) {
        wxComboBox* list = grid.AddRow(label, grid.ChoiceList(id, wxDefaultSize, entries));
        // Starting on the first entry gives each list a value even before a mode is loaded.
        list->SetSelection(0);
        unit_text = grid.AddLabel(unit, wxID_STATIC, CFormGrid::FIELD_FLAGS);
        return list;
    };
    wxArrayString ranges;
    wxArrayString high_passes;
    wxArrayString low_passes;
    for (int k = 0; k < m_tables.range.count; ++k)
        ranges.Add(GenericRangeText(m_tables.range[k]));
    for (int k = 0; k < m_tables.high_pass.count; ++k)
        high_passes.Add(m_tables.HighPassLabel(k));
    for (int k = 0; k < m_tables.low_pass.count; ++k)
        low_passes.Add(wxString::Format(wxT("%d"), m_tables.low_pass[k]));
    m_range_combo = add_row(_("Input Range"), ID_INPUT_RANGE_COMBOBOX, ranges, _("mV"));
    // The lambda overwrites unit_text on every call, so the range row's label has to be taken
    // before the next row is added.
    m_units_text = unit_text;
    m_hp_combo = add_row(_("High pass Filter"), ID_INPUT_HP_COMBOBOX, high_passes, _("Hz"));
    m_lp_combo = add_row(_("Low Pass Filter"), ID_INPUT_LP_COMBOBOX, low_passes, _("Hz"));

    m_driven_ground = new wxCheckBox(this, ID_INPUT_DRIVEN_GROUND_CHECKBOX, _("Driven Ground"));
    top->Add(m_driven_ground, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void CInputManager::UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current)
{
    ShowModes(modes, current);
}

// The index must be a valid place in the mode list, as it is not checked here. Gain 4 is looked up
// as "250.0"; gain 0 gives an infinite range, which matches no entry.
void CInputManager::LoadValues(int index)
{
    const CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    // A gain none of the ranges gives leaves the range shown before.
    const int range =
        m_range_combo->FindString(GenericRangeText(1000.0f / static_cast<float>(mode.m_mode_number)), true);
    if (range != wxNOT_FOUND)
        m_range_combo->SetSelection(range);
    // A corner the list lacks leaves the previous selection standing, and a later SaveValues would
    // store that selection in the mode.
    const int low_pass = m_lp_combo->FindString(wxString::Format(wxT("%d"), mode.m_lp_filter), true);
    if (low_pass != wxNOT_FOUND)
        m_lp_combo->SetSelection(low_pass);
    m_driven_ground->SetValue((mode.m_options & DRIVEN_GROUND) != 0);
    const int high_pass = m_tables.high_pass.Find(mode.m_hp_filter);
    if (high_pass >= 0)
        m_hp_combo->SetSelection(high_pass);
}

void CInputManager::SaveValues(int index)
{
    CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    // The lists are filled once with a selection each, which the user can only move.
    if (m_tables.range.Has(m_range_combo->GetSelection()))
        mode.m_mode_number = GainOfRange(m_tables.range[m_range_combo->GetSelection()]);
    long low_pass = 0;
    // ToLong fails on the empty text of a list without a selection, so the stored corner then
    // stays.
    if (m_lp_combo->GetStringSelection().ToLong(&low_pass))
        mode.m_lp_filter = static_cast<int>(low_pass);
    if (m_tables.high_pass.Has(m_hp_combo->GetSelection()))
        mode.m_hp_filter = m_tables.high_pass[m_hp_combo->GetSelection()];
    // The whole options word is replaced: the result is 1 or 0, and other bits the mode had are
    // dropped.
    mode.m_options = m_driven_ground->GetValue() ? DRIVEN_GROUND : 0u;
}
