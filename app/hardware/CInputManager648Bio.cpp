/*
 * Edits input modes whose permitted filters and ranges come from a table chosen by mode type.
 * UseModeType swaps in the tables and labels, after which LoadValues rebuilds the three value
 * lists for each mode shown: single values for a fixed mode, full tables for a user's mode.
 * Picking a high-pass entry may bring in another range table, so OnHPFSelected refills the ranges.
 * Each entry carries the number to store, which SaveValues reads back: the corner itself for
 * filters, but the place in the table for ranges.
 */
#include "CInputManager648Bio.h"

#include "CFormGrid.h"
#include "CListEntryNumber.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CInputManager648Bio, CInputModeDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CInputManager648Bio, CInputModeDialog)
    EVT_COMBOBOX(ID_INPUT_HP_COMBOBOX, CInputManager648Bio::OnHPFSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // The %g format drops trailing zeros: 500 is shown as "500" and 2.5 as "2.5".
    wxString Bio648RangeLabel(float full_scale)
    {
        return wxString::Format(wxT("%g"), full_scale);
    }

} // namespace

CInputManager648Bio::CInputManager648Bio() : CInputModeDialog(true)
{
    Init();
}

// Delegating to the default constructor runs Init before Create, so the tables and the count of
// fixed modes are set before any control is made.
CInputManager648Bio::CInputManager648Bio(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
    : CInputManager648Bio()
{
    Create(parent, id, caption, pos, size, style);
}

bool CInputManager648Bio::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CInputManager648Bio::Init()
{
    UseTables(CInputModeTables::BIO_648_MODE_TYPE);
    // These pointers have no initialisers in the class, so they are cleared here. Calling Init
    // once the controls exist would lose them.
    m_range_combo = nullptr;
    m_units_text = nullptr;
    m_hp_combo = nullptr;
    m_lp_combo = nullptr;
}

void CInputManager648Bio::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    AddModeRows(top, wxCB_READONLY, wxDefaultSize, true);

    CFormGrid grid(this, top, wxEXPAND | wxALL, 3);
    // The list is passed as a reference to the member pointer, so the lambda sets the member
    // itself. It returns the unit label, which is kept for the range row alone because UseModeType
    // changes that text.
    const auto add_row = [&](const wxString& label, wxComboBox*& list, int id, const wxString& unit) {
        list = grid.AddRow(label, grid.ChoiceList(id, wxSize(VALUE_LIST_WIDTH, -1)));
        return grid.AddLabel(unit, wxID_STATIC, CFormGrid::FIELD_FLAGS);
    };
    add_row(_("High pass Filter"), m_hp_combo, ID_INPUT_HP_COMBOBOX, _("Hz"));
    add_row(_("Low Pass Filter"), m_lp_combo, ID_INPUT_LP_COMBOBOX, _("Hz"));
    m_units_text = add_row(_("Input Range= +/-"), m_range_combo, ID_INPUT_RANGE_COMBOBOX, _("mV"));

    // What the lists show until a mode is loaded: the default tables.
    const CInputModeTables defaults = CInputModeTables::ForModeType(CInputModeTables::BIO_648_MODE_TYPE);
    for (int k = 0; k < defaults.high_pass.count; ++k)
        CListEntryNumber::Append(m_hp_combo, defaults.HighPassLabel(k), defaults.high_pass[k]);
    m_hp_combo->SetSelection(1);
    for (int k = 0; k < defaults.low_pass.count; ++k)
        CListEntryNumber::Append(m_lp_combo, wxString::Format(wxT("%d"), defaults.low_pass[k]), defaults.low_pass[k]);
    m_lp_combo->SetStringSelection(wxT("50"));
    // The number attached is the place k, not the range, because a mode stores its range as a
    // place in the table.
    for (int k = 0; k < defaults.range.count; ++k)
        CListEntryNumber::Append(m_range_combo, wxString::Format(wxT("%.1f"), defaults.range[k]), k);
    // At least 75 pixels, and as wide as the toolkit needs for the longest corner ("20000")
    // beside the arrow: at 75 pixels GTK cuts a range of three digits.
    const int width = std::max(VALUE_LIST_WIDTH, m_lp_combo->GetBestSize().x);
    for (wxComboBox* list : {m_hp_combo, m_lp_combo, m_range_combo})
        list->SetMinSize(wxSize(width, -1));

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// Needs the controls, since it writes the unit label. It must also run before a mode is loaded:
// m_hp_labels runs parallel to the high-pass table and both loaders index it, while UseTables
// alone does not fill it.
void CInputManager648Bio::UseModeType(int mode_type)
{
    UseTables(mode_type);
    m_hp_labels.Clear();
    for (int k = 0; k < m_tables.high_pass.count; ++k)
        m_hp_labels.Add(m_tables.HighPassLabel(k));
    m_units_text->SetLabel(m_tables.Units());
}

void CInputManager648Bio::UseTables(int mode_type)
{
    m_tables = CInputModeTables::ForModeType(mode_type);
    // The fixed count has to change along with the tables, because IsFixed decides by it which
    // modes are shown with single values and left out of SaveValues.
    m_list.SetFixedCount(m_tables.num_fixed);
}

void CInputManager648Bio::OnHPFSelected(wxCommandEvent&)
{
    // A fixed mode shows its own single values, whatever is chosen.
    if (m_list.IsFixed(m_list.Current()))
        return;
    // The place is read first because FillRanges clears the list and its selection. Place 4
    // becomes 2 when the new table has three ranges; an empty table gives -1, which means no
    // selection.
    const int kept = m_range_combo->GetSelection();
    FillRanges(m_tables.RangesFor(m_hp_combo->GetSelection()));
    if (kept != wxNOT_FOUND)
        m_range_combo->SetSelection(std::min(kept, static_cast<int>(m_range_combo->GetCount()) - 1));
}

void CInputManager648Bio::LoadValues(int index)
{
    // Both loaders append to the lists, so the entries of the mode shown before must go first.
    ClearValueLists();
    const CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    if (m_list.IsFixed(index))
        LoadFixedMode(mode);
    else
        LoadUserMode(mode);
    Layout();
}

void CInputManager648Bio::LoadFixedMode(const CChannelMode& mode)
{
    CListEntryNumber::Append(m_lp_combo, wxString::Format(wxT("%d"), mode.m_lp_filter), mode.m_lp_filter);
    m_lp_combo->SetSelection(0);

    // Several places of the table may hold the same corner under different labels. Each match is
    // added, but the first is the one selected and the one that picks the range table: matches at
    // places 1 and 2 give two entries and the ranges for place 1.
    int first_match = -1;
    for (int k = 0; k < m_tables.high_pass.count; ++k) {
        if (m_tables.high_pass[k] != mode.m_hp_filter)
            continue;
        if (first_match < 0)
            first_match = k;
        CListEntryNumber::Append(m_hp_combo, m_hp_labels[static_cast<size_t>(k)], mode.m_hp_filter);
    }
    // A corner the table lacks is still the mode's own: shown as it is.
    if (first_match < 0)
        CListEntryNumber::Append(m_hp_combo, CInputModeTables::CornerLabel(mode.m_hp_filter), mode.m_hp_filter);
    m_hp_combo->SetSelection(0);

    // Without a match the ranges for place 0 are used. A mode number outside that table leaves the
    // range list empty.
    const CInputModeChoices<float> ranges = m_tables.RangesFor(std::max(first_match, 0));
    if (ranges.Has(mode.m_mode_number)) {
        CListEntryNumber::Append(m_range_combo, Bio648RangeLabel(ranges[mode.m_mode_number]), mode.m_mode_number);
        m_range_combo->SetSelection(0);
    }
}

void CInputManager648Bio::LoadUserMode(const CChannelMode& mode)
{
    for (int k = 0; k < m_tables.low_pass.count; ++k)
        CListEntryNumber::Append(m_lp_combo, wxString::Format(wxT("%d"), m_tables.low_pass[k]), m_tables.low_pass[k]);
    // A corner the table lacks selects nothing, so SaveValues finds no choice and keeps the stored
    // one.
    m_lp_combo->SetStringSelection(wxString::Format(wxT("%d"), mode.m_lp_filter));

    // Each match overwrites the one before, so the last place with the mode's corner wins, unlike
    // in LoadFixedMode. With no match it stays wxNOT_FOUND, which leaves the high-pass list
    // without a selection.
    int last_match = wxNOT_FOUND;
    for (int k = 0; k < m_tables.high_pass.count; ++k) {
        CListEntryNumber::Append(m_hp_combo, m_hp_labels[static_cast<size_t>(k)], m_tables.high_pass[k]);
        if (m_tables.high_pass[k] == mode.m_hp_filter)
            last_match = k;
    }
    m_hp_combo->SetSelection(last_match);

    // The ranges are filled before one is selected, as filling clears the list.
    FillRanges(m_tables.RangesFor(last_match));
    // A place past the table shows no range and is kept until the user picks one.
    if (m_tables.RangesFor(last_match).Has(mode.m_mode_number))
        m_range_combo->SetSelection(mode.m_mode_number);
}

void CInputManager648Bio::SaveValues(int index)
{
    // The recorder's own modes are never rewritten.
    if (m_list.IsFixed(index))
        return;
    CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    // Without a choice the stored value stays, even one no entry offers.
    mode.m_mode_number = CListEntryNumber::Selected(m_range_combo, mode.m_mode_number);
    mode.m_lp_filter = CListEntryNumber::Selected(m_lp_combo, mode.m_lp_filter);
    mode.m_hp_filter = CListEntryNumber::Selected(m_hp_combo, mode.m_hp_filter);
    // No control here edits the options, and saving a user's mode sets them to zero.
    mode.m_options = 0;
}

void CInputManager648Bio::FillRanges(const CInputModeChoices<float>& ranges)
{
    // The old entries go first, so that each place in the list equals the number attached to it.
    // OnHPFSelected and LoadUserMode rely on this when they select a range by its place.
    m_range_combo->Clear();
    for (int k = 0; k < ranges.count; ++k)
        CListEntryNumber::Append(m_range_combo, Bio648RangeLabel(ranges[k]), k);
}

void CInputManager648Bio::ClearValueLists()
{
    m_hp_combo->Clear();
    m_lp_combo->Clear();
    m_range_combo->Clear();
}
