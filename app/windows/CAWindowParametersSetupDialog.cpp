/*
 * Builds a one-field dialog for the baseline and converts between the float and the field's text.
 * The caller fills the field with SetupDialogParameters, shows the dialog and reads
 * GetDataFromDialog after OK.
 */
#include "CAWindowParametersSetupDialog.h"

#include "CFormRow.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>

CAWindowParametersSetupDialog::CAWindowParametersSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                             const wxPoint& pos, const wxSize& size, long style)
{
    CreateDialog(parent, id, caption, pos, size, style);
}

void CAWindowParametersSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormRow row(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    row.AddLabel(_("Baseline ="));
    m_baseline_text = row.Add(new wxTextCtrl(this, ID_BASELINE_TEXT, wxT("0"), wxDefaultPosition, wxSize(50, -1), 0), 0,
                              wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM);
    row.AddLabel(_("seconds before Cursor 1"));
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CAWindowParametersSetupDialog::SetupDialogParameters(float baseline)
{
    // %g keeps six significant digits, so 0.1234567 shows as 0.123457 and is read back as that.
    m_baseline_text->SetValue(wxString::Format(wxT("%g"), double(baseline)));
}

float CAWindowParametersSetupDialog::GetDataFromDialog() const
{
    // The leading number of the text, as the user's locale writes numbers.
    const wxString value = m_baseline_text->GetValue();
    const wxScopedCharBuffer text = value.mb_str();
    // Conversion stops at the first character that does not belong to the number: "2 s" reads as
    // 2, and an empty field as 0. Negative values pass unchanged.
    return float(std::strtod(text.data(), nullptr));
}
