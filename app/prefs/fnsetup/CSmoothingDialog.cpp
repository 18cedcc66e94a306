#include "CSmoothingDialog.h"

#include "CCompChannelSettings.h"
#include "CFnSetupTrace.h"
#include "CFormGrid.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CSmoothingDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CSmoothingDialog, CZvoDialog)
    EVT_COMBOBOX(ID_SMOOTH_TYPE_COMBOBOX, CSmoothingDialog::OnSmoothTypeComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    CSmoothingDialog::CSmoothingDialog() = default;

CSmoothingDialog::CSmoothingDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CSmoothingDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormGrid form(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    const wxString kinds[NUM_KINDS] = {_("Moving Average"), _("Savitsky-Golay Smooth"),
                                       _("Savitsky-Golay 1st Derivative"), _("Savitsky-Golay 2nd Derivative"),
                                       _("Savitsky-Golay 3rd Derivative")};
    m_type_combo =
        form.AddRow(_("Smoothing Type"), new wxComboBox(this, ID_SMOOTH_TYPE_COMBOBOX, wxEmptyString, wxDefaultPosition,
                                                        wxDefaultSize, NUM_KINDS, kinds, wxCB_READONLY));
    m_order_label = form.AddLabel(_("Polynomial Order"), ID_SMOOTH_ORDER_LABEL);
    m_order_spin = form.Spin(ID_SMOOTH_ORDER_SPINCTRL, 1, 10, 2);
    form.AddField(m_order_spin);
    m_points_spin = form.AddRow(_("Points on each side"), form.Spin(ID_SMOOTH_POINTS_SPINCTRL, 1, MAX_POINTS, 1));
    form.AddCancelOkCells(wxALIGN_CENTER | wxALL, wxALIGN_CENTER | wxALL);
}

void CSmoothingDialog::SetDialogParameters(CCompChannelSettings* record)
{
    const double* p = record->m_parameters;
    m_points_spin->SetValue(std::clamp(SaturatingCast<int>((p[3] - 1) * 0.5), 1, MAX_POINTS));
    // A kind needs an order of 2 at least; the record takes it only on OK.
    const double order = p[1] < MIN_ORDER ? MIN_ORDER : p[1];
    m_order_spin->SetValue(std::clamp(SaturatingCast<int>(order), 1, 10));
    // A kind the list does not offer is shown, and stored, as a moving average.
    int kind = SaturatingCast<int>(p[4]);
    if (kind < 0 || kind >= NUM_KINDS)
        kind = 0;
    m_type_combo->SetSelection(kind);
    m_order_spin->SetRange(MIN_ORDER, MAX_ORDER);
    m_order_spin->SetValue(std::clamp(m_order_spin->GetValue(), MIN_ORDER, MAX_ORDER));
    ShowOrder(kind != 0);
    Refresh();
}

void CSmoothingDialog::GetCompChSettingsFromDialog(CCompChannelSettings* record)
{
    double* p = record->m_parameters;
    p[3] = 2.0 * m_points_spin->GetValue() + 1;
    p[1] = m_order_spin->GetValue();
    p[4] = std::max(0, m_type_combo->GetSelection());
    CFnSetupTrace::StoredParameters("CSmoothingDialog", *record);
}

wxString CSmoothingDialog::RefusalText()
{
    return _("A Savitsky-Golay filter needs a polynomial order of at most twice the points on each side, "
             "and at least the order of its derivative.");
}

bool CSmoothingDialog::Validate()
{
    if (!CZvoDialog::Validate())
        return false;
    const int kind = m_type_combo->GetSelection();
    if (kind <= 0)
        return true;
    const int order = m_order_spin->GetValue();
    const int derivative = kind - 1;
    if (order <= 2 * m_points_spin->GetValue() && derivative <= order)
        return true;
    wxMessageBox(RefusalText(), _("Warning Dialog"), wxOK | wxICON_WARNING, this);
    return false;
}

void CSmoothingDialog::OnSmoothTypeComboboxSelected(wxCommandEvent&)
{
    const bool savitzky_golay = m_type_combo->GetSelection() > 0;
    if (savitzky_golay && m_order_spin->GetValue() <= 1)
        m_order_spin->SetValue(MIN_ORDER);
    ShowOrder(savitzky_golay);
    Refresh();
}

void CSmoothingDialog::ShowOrder(bool shown)
{
    m_order_label->Show(shown);
    m_order_spin->Show(shown);
    // The row the order leaves or takes: the other rows stand where the user sees them.
    Layout();
}
