#include "CIntegralPrefDialog.h"

#include "CCompChannelSettings.h"
#include "CFnSetupTrace.h"
#include "CFormGrid.h"
#include "CNumberField.h"
#include "CPlurimondConstants.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CIntegralPrefDialog, CZvoDialog);

namespace {

// The reset type a stored value names; "No Reset" for one without an entry (the
// computation treats 5 like "Reset Every Cycle", which resets nothing a user set).
int ResetTypeOf(double stored)
{
    if (!(stored >= 0 && stored < CIntegralPrefDialog::NUM_RESET_TYPES))
        return 0;
    return static_cast<int>(std::trunc(stored));
}

} // namespace

CIntegralPrefDialog::CIntegralPrefDialog() = default;

CIntegralPrefDialog::CIntegralPrefDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CIntegralPrefDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormGrid form(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_reset_type_combo = form.ChoiceList(ID_RESETTYPE_COMBOBOX);
    for (const wxString& text : CPlurimondConstants::m_reset_type_comboStrings)
        m_reset_type_combo->Append(text);
    m_reset_type_combo->SetSelection(0);
    form.AddField(m_reset_type_combo);
    m_reset_time_text = new wxTextCtrl(this, ID_INTEGRAL_RESET_TIME_TEXTCTRL);
    form.AddField(m_reset_time_text);
    m_sec_label = form.AddLabel(_("sec"), ID_INTEGRAL_SEC_LABEL, CFormGrid::FIELD_FLAGS);

    m_zero_text = form.AddRow(_("Use first"), new wxTextCtrl(this, ID_INTEGRAL_ZERO_TEXTCTRL));
    form.AddLabel(_("seconds as zero"), wxID_STATIC, CFormGrid::FIELD_FLAGS);

    form.AddLabel(wxEmptyString, wxID_STATIC, CFormGrid::FIELD_FLAGS);
    form.AddCancelOkCells(CFormGrid::FIELD_FLAGS, CFormGrid::FIELD_FLAGS);
}

bool CIntegralPrefDialog::UsesResetTime(int type)
{
    return type == 1 || type == 3 || type == 4;
}

void CIntegralPrefDialog::ShowResetTime(int type)
{
    const bool shown = UsesResetTime(type);
    m_reset_time_text->Show(shown);
    m_sec_label->Show(shown);
    Layout();
}

// ---- Filling: the record is only read, so that Cancel leaves it as it was.

void CIntegralPrefDialog::SetDialogParameters(CCompChannelSettings* record)
{
    const double* p = record->m_parameters;
    const int type = ResetTypeOf(p[2]);
    ShowResetTime(type);
    m_reset_type_combo->SetSelection(type);
    m_reset_time_text->ChangeValue(CNumberField::WriteFixed(UsesResetTime(type) ? p[1] : 0.0));
    // A zero level not above 0 (no number included) means none.
    m_zero_text->ChangeValue(CNumberField::WriteFixed(p[3] > 0 ? p[3] : 0.0));
}

void CIntegralPrefDialog::OnResettypeComboboxSelected(wxCommandEvent&)
{
    const int selected = m_reset_type_combo->GetSelection();
    if (selected >= 0 && selected < NUM_RESET_TYPES)
        ShowResetTime(selected);
}

// ---- Reading back.

void CIntegralPrefDialog::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    double* p = record->m_parameters;
    const int selected = m_reset_type_combo->GetSelection();
    const int type = selected == wxNOT_FOUND ? ResetTypeOf(p[2]) : selected;
    p[2] = type;
    if (UsesResetTime(type))
        CNumberField::ReadLeading(m_reset_time_text, p[1]);
    else
        p[1] = 0;
    // What the field falls back to is the zero level as it was shown.
    if (!(p[3] > 0))
        p[3] = 0;
    CNumberField::ReadLeading(m_zero_text, p[3]);
    CFnSetupTrace::StoredParameters("CIntegralPrefDialog", *record);
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CIntegralPrefDialog, CZvoDialog)
    EVT_COMBOBOX(ID_RESETTYPE_COMBOBOX, CIntegralPrefDialog::OnResettypeComboboxSelected)
wxEND_EVENT_TABLE()
