/*
 * Edits a notch filter's three parameters: the mains frequency in 1, the 3rd harmonic in 2 and the
 * 2nd harmonic in 3. SetDialogParameters only reads the record; GetCompChSettingsFromDialog writes
 * all three and then traces them.
 */
#include "CNotchFilterDialog.h"

#include "CCompChannelSettings.h"
#include "CFnSetupTrace.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CNotchFilterDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CNotchFilterDialog, CZvoDialog) wxEND_EVENT_TABLE()

    CNotchFilterDialog::CNotchFilterDialog()
{
}

CNotchFilterDialog::CNotchFilterDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CNotchFilterDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // wxRB_GROUP starts the group and the next radio button joins it, so choosing one clears the
    // other.
    m_50hz_radio = new wxRadioButton(this, ID_NOTCH_50HZ_RADIOBUTTON, _("50 Hz Notch Filter"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    top->Add(m_50hz_radio, 0, wxALIGN_LEFT | wxALL, 5);
    m_60hz_radio = new wxRadioButton(this, ID_NOTCH_60HZ_RADIOBUTTON, _("60 Hz Notch Filter"));
    m_60hz_radio->SetValue(true);
    top->Add(m_60hz_radio, 0, wxALIGN_LEFT | wxALL, 5);
    m_3rd_harmonic_check = new wxCheckBox(this, ID_NOTCH_3RD_HARMONIC_CHECKBOX, _("filter 3rd harmonic"));
    m_3rd_harmonic_check->SetValue(true);
    top->Add(m_3rd_harmonic_check, 0, wxALIGN_LEFT | wxALL, 5);
    m_2nd_harmonic_check = new wxCheckBox(this, ID_NOTCH_2ND_HARMONIC_CHECKBOX, _("filter 2nd harmonic"));
    top->Add(m_2nd_harmonic_check, 0, wxALIGN_LEFT | wxALL, 5);
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CNotchFilterDialog::SetDialogParameters(CCompChannelSettings* record)
{
    const double* p = record->m_parameters;
    // Only exactly 50 selects 50 Hz; 0, 49.9 or a NaN shows as 60 Hz.
    if (p[1] == 50.0)
        m_50hz_radio->SetValue(true);
    else
        m_60hz_radio->SetValue(true);
    // A NaN is not 0.0, so it counts as set.
    m_3rd_harmonic_check->SetValue(!(p[2] == 0.0));
    m_2nd_harmonic_check->SetValue(!(p[3] == 0.0));
}

void CNotchFilterDialog::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    double* p = record->m_parameters;
    // Stores what is shown, not what was there: a former 55 becomes 60.
    p[1] = m_50hz_radio->GetValue() ? 50.0 : 60.0;
    // A flag is stored as 1 or 0, so a former 0.5, shown as ticked, becomes 1.
    p[2] = m_3rd_harmonic_check->GetValue() ? 1.0 : 0.0;
    p[3] = m_2nd_harmonic_check->GetValue() ? 1.0 : 0.0;
    // Runs after the writes, so the trace shows the new values; its param4 is whatever the record
    // already held.
    CFnSetupTrace::StoredParameters("CNotchFilterDialog", *record);
}
