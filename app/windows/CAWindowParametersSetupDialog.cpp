#include "CAWindowParametersSetupDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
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
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Baseline =")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_baseline_text = new wxTextCtrl(this, ID_BASELINE_TEXT, wxT("0"), wxDefaultPosition, wxSize(50, -1), 0);
    row->Add(m_baseline_text, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("seconds before Cursor 1")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CAWindowParametersSetupDialog::SetupDialogParameters(float baseline)
{
    m_baseline_text->SetValue(wxString::Format(wxT("%g"), double(baseline)));
}

float CAWindowParametersSetupDialog::GetDataFromDialog() const
{
    // The leading number of the text, as the user's locale writes numbers.
    const wxString value = m_baseline_text->GetValue();
    const wxScopedCharBuffer text = value.mb_str();
    return float(std::strtod(text.data(), nullptr));
}
