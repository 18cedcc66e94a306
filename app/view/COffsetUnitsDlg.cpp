/*
 * Asks how a baseline offset is to be applied and hands the answers back unprocessed. The window
 * is built once with fixed defaults, the opener then puts the measured mean into the text box, and
 * the answers are read straight from the controls after the dialog closes. Reading and writing
 * both go through the control pointers that CreateControls sets, so neither may happen before the
 * window exists.
 */
#include "COffsetUnitsDlg.h"

#include "CFormRow.h"
#include "CNumberField.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(COffsetUnitsDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(COffsetUnitsDlg, CZvoDialog)
    EVT_RADIOBOX(ID_OFFSET_UNITS_APPLY_RADIOBOX, COffsetUnitsDlg::OnApplyTypeUpdated) wxEND_EVENT_TABLE()

        COffsetUnitsDlg::COffsetUnitsDlg() = default;

COffsetUnitsDlg::COffsetUnitsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void COffsetUnitsDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    CFormRow value_row(this, top, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP);
    m_value_label = value_row.AddLabel(_("Set Mean Value between Cursors to:"), ID_OFFSET_UNITS_LABEL);
    m_value_text = value_row.Add(new wxTextCtrl(this, ID_OFFSET_UNITS_VALUE_TEXTCTRL, wxEmptyString));

    // The order of these texts must match the APPLY_ enumerators, because GetDialogData returns
    // the bare selection index as the choice.
    const wxString choices[] = {
        _("Apply the calculated offset only to this block"),
        _("Apply the calculated offset for this block to all blocks"),
        _("Calculate offset for each block using the locations of the cursors."),
        _("Calculate offset for each Channel displayed using the locations of the cursors."),
    };
    m_apply_radiobox = new wxRadioBox(this, ID_OFFSET_UNITS_APPLY_RADIOBOX, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, 4, choices, 1, wxRA_SPECIFY_COLS);
    m_apply_radiobox->SetSelection(APPLY_THIS_BLOCK);
    top->Add(m_apply_radiobox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_next_block_checkbox =
        new wxCheckBox(this, ID_OFFSET_UNITS_NEXT_BLOCK_CHECKBOX, _("Apply units to the next recorded block"));
    m_next_block_checkbox->SetValue(true);
    top->Add(m_next_block_checkbox, 0, wxALIGN_LEFT | wxALL, 5);

    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL)->GetAffirmativeButton()->SetDefault();
}

// ChangeValue replaces the text without sending a text event, unlike SetValue.
void COffsetUnitsDlg::UpdateDialogData(double mean)
{
    m_value_text->ChangeValue(wxString::Format(wxT("%f"), mean));
}

void COffsetUnitsDlg::GetDialogData(double& value, bool& next_block, int& choice) const
{
    // A non-finite number is no offset.
    CNumberField::ReadLeading(m_value_text, value);
    // Hiding the box does not clear it: a tick set before APPLY_EACH_BLOCK was chosen is still
    // returned as true, so the caller has to weigh it together with choice.
    next_block = m_next_block_checkbox->GetValue();
    choice = m_apply_radiobox->GetSelection();
}

// Runs on a user's click in the radio box; SetSelection in CreateControls sends no event, and the
// box starts visible to suit APPLY_THIS_BLOCK.
void COffsetUnitsDlg::OnApplyTypeUpdated(wxCommandEvent& /*event*/)
{
    // No new layout: the check box's place stays empty while it is hidden.
    m_next_block_checkbox->Show(m_apply_radiobox->GetSelection() != APPLY_EACH_BLOCK);
}
