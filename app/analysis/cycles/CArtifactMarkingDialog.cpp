/*
 * Shows two spin controls for the lower and upper bound of an amplitude and passes their values in
 * and out. CreateControls makes the controls with provisional ranges, SetArtifactLimits widens
 * these to fit the given limits before showing them, and GetArtifactLimits reads back what the
 * user left there.
 */
#include "CArtifactMarkingDialog.h"

#include "CFormRow.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CArtifactMarkingDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CArtifactMarkingDialog, CZvoDialog) wxEND_EVENT_TABLE()

    CArtifactMarkingDialog::CArtifactMarkingDialog()
{
}

CArtifactMarkingDialog::CArtifactMarkingDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CArtifactMarkingDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxStaticBoxSizer* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Artifact Marking")), wxVERTICAL);
    top->Add(box, 0, wxGROW | wxALL, 5);
    box->Add(new wxStaticText(this, wxID_STATIC,
                              _("Mark the region in the channel as an Artifact if the signal is outside the bounds")),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    CFormRow row(this, box, wxALL, 0);
    const long spin_style = wxSP_ARROW_KEYS;
    // The lower limit starts with a maximum of 10000, the upper with 100000, until the
    // opener's limits give both one range.
    m_lower_limit = row.Add(new wxSpinCtrlDouble(this, ID_LOWER_LIMIT, "0", wxDefaultPosition, wxSize(75, -1),
                                                 spin_style, -100000, 10000, 0, 1));
    row.AddLabel(_("< Valid  Amplitude <"), ID_VALID_AMPLITUDE_TEXT);
    m_upper_limit = row.Add(new wxSpinCtrlDouble(this, ID_UPPER_LIMIT, "0", wxDefaultPosition, wxSize(75, -1),
                                                 spin_style, -100000, 100000, 0, 1));
    // An increment of 1 alone would show, and read back, whole numbers only: the limits
    // of a channel shown between -1.25 and 2.5 would become -1 and 3.
    m_lower_limit->SetDigits(ARTIFACT_LIMIT_DIGITS);
    m_upper_limit->SetDigits(ARTIFACT_LIMIT_DIGITS);
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

// CreateControls must have run, as both control pointers are null until then.
int CArtifactMarkingDialog::SetArtifactLimits(const float& upper, const float& lower)
{
    // The lower control's present range takes part, so repeated calls can widen the range but
    // never narrow it. From the starting range of -100000 to 10000, limits of 80000 and -500 give
    // 160000, while limits of 3 and -3 give 100000.
    const double limit = std::max({2.0 * std::fabs(upper), 2.0 * std::fabs(lower), std::fabs(m_lower_limit->GetMin()),
                                   std::fabs(m_lower_limit->GetMax())});
    // The ranges come before the values, because a spin control does not hold a value outside its
    // range.
    m_lower_limit->SetRange(-limit, limit);
    m_upper_limit->SetRange(-limit, limit);
    // SetValue sends no change events.
    m_lower_limit->SetValue(lower);
    m_upper_limit->SetValue(upper);
    return 0;
}

// The upper limit is the first argument, as in SetArtifactLimits, although the dialog shows the
// lower one first. Both have the same type, so the compiler does not notice swapped arguments.
int CArtifactMarkingDialog::GetArtifactLimits(float& upper, float& lower)
{
    upper = static_cast<float>(m_upper_limit->GetValue());
    lower = static_cast<float>(m_lower_limit->GetValue());
    return 0;
}
