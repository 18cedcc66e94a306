/*
 * Builds the export options dialog and carries its settings between the controls and a
 * CExportParameters record. CreateControls makes the controls with their starting values,
 * SetParameters overwrites those from a record, and GetParameters builds a fresh record from what
 * the controls hold at that moment. These methods and ShowOptions use the control pointers
 * unchecked, so CreateControls has to have run first.
 */
#include "CExportParametersDlg.h"

#include "CFormRow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int EXPORT_MOST_POINTS_PER_VALUE = 100000;
// Length of the label array in CreateControls and the limit of the check in SetParameters. A
// label's position in that array is the number stored in m_value_type, so inserting or moving a
// label changes what an existing record means.
constexpr int NUM_VALUE_TYPES = 4;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CExportParametersDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CExportParametersDlg, CZvoDialog) wxEND_EVENT_TABLE()

    CExportParametersDlg::CExportParametersDlg() = default;

CExportParametersDlg::CExportParametersDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CExportParametersDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_titles_check = new wxCheckBox(this, ID_TITLES, _("Include Titles "));
    m_titles_check->SetValue(true);
    m_time_check = new wxCheckBox(this, ID_TIME, _("Include time values"));
    m_time_check->SetValue(true);
    m_time_of_day_check = new wxCheckBox(this, ID_TIME_OF_DAY, _("Include time of Day"));
    m_time_of_day_check->SetValue(false);
    m_separate_files_check = new wxCheckBox(this, ID_SEPARATE_FILES, _("Separate file for each Block"));
    m_separate_files_check->SetValue(true);
    for (wxCheckBox* box : {m_titles_check, m_time_check, m_time_of_day_check, m_separate_files_check})
        top->Add(box, 0, wxALL, 5);

    // The row reads as one sentence: Export, value type, every, N, data points.
    CFormRow row(this, top, wxALL, 0);
    row.AddLabel(_("Export"));
    const wxString types[NUM_VALUE_TYPES] = {_("Value at"), _("Mean Value of"), _("Max Value of"), _("Min Value of")};
    m_value_type_combo = row.Add(new wxComboBox(this, ID_VALUE_TYPE, _("Value at"), wxDefaultPosition, wxDefaultSize,
                                                NUM_VALUE_TYPES, types, wxCB_DROPDOWN));
    // Replaces the text given to the constructor: the dialog opens on entry 1, the mean, until
    // SetParameters picks another.
    m_value_type_combo->SetSelection(1);
    row.AddLabel(_("every"));
    m_points_spin = row.Add(new wxSpinCtrl(this, ID_POINTS, wxT("1"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                           1, EXPORT_MOST_POINTS_PER_VALUE, 1));
    row.AddLabel(_("data points"));

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CExportParametersDlg::SetParameters(const CExportParameters& params)
{
    m_titles_check->SetValue(params.m_include_titles);
    m_time_check->SetValue(params.m_include_time);
    m_time_of_day_check->SetValue(params.m_include_time_of_day);
    m_separate_files_check->SetValue(params.m_separate_files);
    // A type outside 0 to 3 falls back to entry 0: a record holding 4 or -1 shows "Value at"
    // instead of handing the combo box an index it has no entry for.
    const bool known = params.m_value_type >= 0 && params.m_value_type < NUM_VALUE_TYPES;
    m_value_type_combo->SetSelection(known ? params.m_value_type : 0);
    m_points_spin->SetValue(std::max<int32_t>(params.m_points_per_value, 1));
}

CExportParameters CExportParametersDlg::GetParameters() const
{
    CExportParameters params;
    params.m_include_titles = m_titles_check->GetValue();
    params.m_include_time = m_time_check->GetValue();
    params.m_include_time_of_day = m_time_of_day_check->GetValue();
    params.m_separate_files = m_separate_files_check->GetValue();
    // The combo box is not read-only, so its text may match no entry; GetSelection then gives
    // wxNOT_FOUND, which is -1, and the record gets 0.
    params.m_value_type = std::max(m_value_type_combo->GetSelection(), 0);
    params.m_points_per_value = std::max(m_points_spin->GetValue(), 1);
    return params;
}

void CExportParametersDlg::ShowOptions(bool column_options, bool separate_files)
{
    for (wxCheckBox* box : {m_titles_check, m_time_check, m_time_of_day_check})
        box->Show(column_options);
    m_separate_files_check->Show(separate_files);
    // Sizers leave no room for hidden windows, so the fit has to follow the Show calls.
    Layout();
    FitToSizer();
}
