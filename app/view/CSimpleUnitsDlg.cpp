/*
 * Keeps one linear calibration in several equivalent forms, slope and offset plus two raw/unit
 * points, and lets the user edit whichever form the mode list selects. Opening values are worked
 * out before the window is built, then WriteDataToDialog shows them and ReadDataFromDialog takes
 * edits back. The same two unit boxes hold different quantities in each mode, so m_mode records
 * what the boxes mean at present and a read must come before the refresh that changes it. Each
 * read also brings the other form into line, so that switching modes carries the calibration over.
 */
#include "CSimpleUnitsDlg.h"

#include "CNumberField.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFormGrid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CSimpleUnitsDlg, CZvoDialog);

wxBEGIN_EVENT_TABLE(CSimpleUnitsDlg, CZvoDialog)
    EVT_COMBOBOX(ID_SIMPLE_UNITS_MODE_COMBOBOX, CSimpleUnitsDlg::OnUnitsModeComboboxSelected)
        EVT_BUTTON(ID_SIMPLE_UNITS_OFF_BUTTON, CSimpleUnitsDlg::OnUnitsOffButtonClick) wxEND_EVENT_TABLE()

            CSimpleUnitsDlg::CSimpleUnitsDlg() = default;

// A null channel leaves the units record null too, and the dialog then opens on raw values in
// volts.
CSimpleUnitsDlg::CSimpleUnitsDlg(wxWindow* parent, CDisplayChannel* channel, long cursor1, long cursor2, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_p_display_channel(channel), m_cursor1(cursor1), m_cursor2(cursor2),
      m_p_units_settings(channel ? channel->m_units_settings : nullptr)
{
    Create(parent, id, caption, pos, size, style);
}

// The cursors keep their default of -1, so CreateControls ticks and locks both check boxes and
// leaves the warning standing.
CSimpleUnitsDlg::CSimpleUnitsDlg(wxWindow* parent, CChannelUnitsSettings* settings, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_p_units_settings(settings)
{
    Create(parent, id, caption, pos, size, style);
}

bool CSimpleUnitsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Has to precede the building of the window, since CreateControls ends by writing these values
    // into the boxes.
    SetOpeningValues();
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    // The window shrinks or grows to what its controls need; centring comes afterwards because it
    // depends on the final size.
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

// Any two distinct raw values describe the line; 0 and 1 need no division. Slope 2 and offset 3
// give the points (0, 3) and (1, 5).
void CSimpleUnitsDlg::SetUnitPoints()
{
    m_raw_value1 = 0.0;
    m_raw_value2 = 1.0;
    m_unit_value1 = m_offset;
    m_unit_value2 = m_offset + m_slope;
}

void CSimpleUnitsDlg::SetRawCalibration()
{
    m_slope = 1.0;
    m_offset = 0.0;
    m_raw_value1 = 0.0;
    m_raw_value2 = 1.0;
    m_unit_value1 = 0.0;
    m_unit_value2 = 1.0;
}

// Works in stages, each a complete state to stop at: raw values in volts, then the record's
// calibration at raw 0 and 1, then the points under the cursors. An early return therefore leaves
// slope, offset and both points consistent with each other.
void CSimpleUnitsDlg::SetOpeningValues()
{
    SetRawCalibration();
    m_units_str = _("Volts");
    if (!m_p_units_settings)
        return;
    m_slope = m_p_units_settings->m_slope;
    m_offset = m_p_units_settings->m_offset;
    m_units_str = m_p_units_settings->m_units;
    SetUnitPoints();
    if (!m_p_display_channel || m_cursor1 < 0 || m_cursor2 < 0)
        return;
    const double unit1 = m_p_display_channel->GetOfflineValueAtCursor(m_cursor1);
    const double unit2 = m_p_display_channel->GetOfflineValueAtCursor(m_cursor2);
    // The channel delivers values already in units, so the calibration is inverted to find the raw
    // ones. With slope 2 and offset 1, displayed values 5 and 9 come from raw 2 and 4. A zero
    // slope gives an infinity or a NaN here, which the test below catches before anything is
    // stored.
    const double raw1 = (unit1 - m_offset) / m_slope;
    const double raw2 = (unit2 - m_offset) / m_slope;
    // A slope of 0 has no inverse: the points stay at raw values 0 and 1.
    if (m_slope == 0.0 || !std::isfinite(raw1) || !std::isfinite(raw2))
        return;
    m_unit_value1 = unit1;
    m_unit_value2 = unit2;
    m_raw_value1 = raw1;
    m_raw_value2 = raw2;
}

// The new controls are returned through the reference parameters, so the caller's members point at
// them. The sizer belongs to no parent until the caller adds it. The label takes the spare width,
// which keeps the boxes of both rows at the right edge.
wxBoxSizer* CSimpleUnitsDlg::NewValueRow(int label_id, int raw_id, int unit_id, wxStaticText*& label, wxTextCtrl*& raw,
                                         wxTextCtrl*& unit)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    label = new wxStaticText(this, label_id, _("Value at Cursor"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    row->Add(label, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    raw = new wxTextCtrl(this, raw_id, wxT("0.0000"), wxDefaultPosition, wxSize(75, -1));
    row->Add(raw, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, wxT("=>")), 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    unit = new wxTextCtrl(this, unit_id, wxT("0.0000"));
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

void CSimpleUnitsDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // WriteDataToDialog stores the list index as m_mode, so these entries must stay in the order
    // of the MODE_ enumerators.
    const wxString modes[] = {_("2 point calibration"), _("slope and offset"), _("offset only")};
    m_mode_combo = new wxComboBox(this, ID_SIMPLE_UNITS_MODE_COMBOBOX, modes[0], wxDefaultPosition, wxDefaultSize, 3,
                                  modes, wxCB_READONLY);
    m_mode_combo->SetSelection(MODE_TWO_POINTS);
    top->Add(m_mode_combo, 0, wxALL, 5);
    m_new_data_checkbox = new wxCheckBox(this, ID_SIMPLE_UNITS_NEW_DATA_CHECKBOX, _("Apply units to new data"));
    m_new_data_checkbox->SetValue(true);
    top->Add(m_new_data_checkbox, 0, wxALL, 5);
    m_all_blocks_checkbox = new wxCheckBox(this, ID_SIMPLE_UNITS_ALL_BLOCKS_CHECKBOX, _("Apply units to all blocks"));
    m_all_blocks_checkbox->SetValue(false);
    top->Add(m_all_blocks_checkbox, 0, wxALL, 5);

    wxBoxSizer* row1 = NewValueRow(ID_SIMPLE_UNITS_ROW1_LABEL, ID_SIMPLE_UNITS_RAW1_TEXTCTRL,
                                   ID_SIMPLE_UNITS_UNIT1_TEXTCTRL, m_row1_label, m_raw1_text, m_unit1_text);
    top->Add(row1, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // The second row's sizer is kept in a member because the offset-only mode hides the row as a
    // whole.
    m_row2_sizer = NewValueRow(ID_SIMPLE_UNITS_ROW2_LABEL, ID_SIMPLE_UNITS_RAW2_TEXTCTRL,
                               ID_SIMPLE_UNITS_UNIT2_TEXTCTRL, m_row2_label, m_raw2_text, m_unit2_text);
    top->Add(m_row2_sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    wxBoxSizer* units_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(units_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    units_row->Add(new wxStaticText(this, ID_SIMPLE_UNITS_NAME_LABEL, _("Unit Name ="), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_RIGHT),
                   1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_units_text = new wxTextCtrl(this, ID_SIMPLE_UNITS_NAME_TEXTCTRL, _("Volts"));
    units_row->Add(m_units_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_warning_text = new wxStaticText(this, ID_SIMPLE_UNITS_WARNING_LABEL,
                                      _("Warning!!! No blocks selected. Units will apply to All Blocks"));
    top->Add(m_warning_text, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_SIMPLE_UNITS_OFF_BUTTON, _("Units Off")), 0, wxALL, 5);
    CFormGrid::AddCancelOk(this, buttons, wxALL, wxALL);

    m_mode = MODE_TWO_POINTS;
    // Position 0 is a valid cursor; a negative one means it is absent. Disabled boxes still report
    // their ticks, so IsApplyToNewData and IsApplyToAllBlocks both return true in this case.
    if (m_cursor1 < 0 || m_cursor2 < 0) {
        // Without a span between cursors there are no blocks to choose from.
        m_new_data_checkbox->SetValue(true);
        m_all_blocks_checkbox->SetValue(true);
        m_new_data_checkbox->Disable();
        m_all_blocks_checkbox->Disable();
    } else {
        m_warning_text->SetLabel(wxEmptyString);
    }
    // Replaces the placeholder texts given to the boxes above with the opening values.
    WriteDataToDialog();
}

// Six decimals are shown, so 1/3 appears as 0.333333 and magnitudes below 0.0000005 appear as
// zero. ChangeValue sends no text event.
void CSimpleUnitsDlg::WriteNumberBox(wxTextCtrl* box, double value)
{
    box->ChangeValue(wxString::Format(wxT("%f"), value));
}

// Moves the points onto the present line while their raw values stay put. With raw 0 and 1 and
// slope 2, changing the offset from 1 to 3 moves the unit values from 1 and 3 to 3 and 5.
void CSimpleUnitsDlg::RecomputeUnitValues()
{
    m_unit_value1 = m_slope * m_raw_value1 + m_offset;
    m_unit_value2 = m_slope * m_raw_value2 + m_offset;
}

// Adopts the list's selection as m_mode, which from then on tells ReadDataFromDialog how to
// interpret the boxes. Calling this before pending edits are read discards them, because each
// visible box is overwritten from the members.
void CSimpleUnitsDlg::WriteDataToDialog()
{
    m_mode = m_mode_combo->GetSelection();
    // Everything is shown first and each branch hides what it does not use, so the result does not
    // depend on the mode that was displayed before.
    m_row1_label->Show();
    m_row2_label->Show();
    m_unit2_text->Show();
    m_row2_sizer->ShowItems(true);
    if (m_mode == MODE_TWO_POINTS) {
        m_raw1_text->Show();
        m_raw2_text->Show();
        m_row1_label->SetLabel(_("Value at Cursor") + wxT(" 1:"));
        m_row2_label->SetLabel(_("Value at Cursor") + wxT(" 2:"));
        WriteNumberBox(m_raw1_text, m_raw_value1);
        WriteNumberBox(m_raw2_text, m_raw_value2);
        // The six decimals shown become the points.
        CNumberField::ReadLeading(m_raw1_text, m_raw_value1);
        CNumberField::ReadLeading(m_raw2_text, m_raw_value2);
        RecomputeUnitValues();
        WriteNumberBox(m_unit1_text, m_unit_value1);
        WriteNumberBox(m_unit2_text, m_unit_value2);
    } else if (m_mode == MODE_SLOPE_OFFSET) {
        m_raw1_text->Hide();
        m_raw2_text->Hide();
        m_row1_label->SetLabel(_("Slope"));
        m_row2_label->SetLabel(_("Offset"));
        WriteNumberBox(m_unit1_text, m_slope);
        WriteNumberBox(m_unit2_text, m_offset);
    } else {
        m_raw1_text->Hide();
        m_row1_label->SetLabel(_("Mean Value between Cursor"));
        // The box shows the amount to subtract, which is the offset with its sign turned: an
        // offset of -2.5 appears as 2.5. ReadDataFromDialog turns the sign back.
        WriteNumberBox(m_unit1_text, -m_offset);
        m_row2_sizer->ShowItems(false);
    }
    m_units_text->ChangeValue(m_units_str);
    // Hidden items give up their space in a sizer, so the rows have to be arranged again after
    // each change of visibility.
    Layout();
}

// For raw 1 and 3 with units 10 and 20 the slope is 10 / 2 = 5 and the offset 10 - 5 x 1 = 5. The
// outputs are written after the last test, so a refusal cannot leave one new and one old.
bool CSimpleUnitsDlg::TwoPointCalibration(double raw1, double raw2, double unit1, double unit2, double& slope,
                                          double& offset)
{
    const double dx = raw2 - raw1;
    const double dy = unit2 - unit1;
    // Each share is compared in single precision; a share that is not a number passes
    // neither test.
    const float raw_share = static_cast<float>(10000.0 * dx / raw1);
    const float unit_share = static_cast<float>(10000.0 * dy / unit1);
    // Refused when neither share is large enough. The negated comparisons matter: a NaN compares
    // false, so it counts as too small, which a plain <= test would not do.
    if (!(std::fabs(raw_share) > 1.0f) && !(std::fabs(unit_share) > 1.0f))
        return false;
    const double new_slope = dy / dx;
    const double new_offset = unit1 - new_slope * raw1;
    // Equal raw values give no line; a flat one cannot be undone by the calibration.
    if (!std::isfinite(new_slope) || new_slope == 0.0 || !std::isfinite(new_offset))
        return false;
    slope = new_slope;
    offset = new_offset;
    return true;
}

// Reads by m_mode and not by the list, which may already show the next mode. The values before the
// read are saved first, since the tests below compare against them to tell an edit from untouched
// boxes.
void CSimpleUnitsDlg::ReadDataFromDialog(bool /*flag*/)
{
    m_prev_raw_value1 = m_raw_value1;
    m_prev_raw_value2 = m_raw_value2;
    m_prev_unit_value1 = m_unit_value1;
    m_prev_unit_value2 = m_unit_value2;
    m_prev_slope = m_slope;
    m_prev_offset = m_offset;
    if (m_mode == MODE_TWO_POINTS) {
        CNumberField::ReadLeading(m_raw1_text, m_raw_value1);
        CNumberField::ReadLeading(m_raw2_text, m_raw_value2);
        CNumberField::ReadLeading(m_unit1_text, m_unit_value1);
        CNumberField::ReadLeading(m_unit2_text, m_unit_value2);
        const bool unchanged = m_raw_value1 == m_prev_raw_value1 && m_raw_value2 == m_prev_raw_value2 &&
                               m_unit_value1 == m_prev_unit_value1 && m_unit_value2 == m_prev_unit_value2;
        // Points that read back the same leave slope and offset alone, sparing them a
        // recalculation from rounded numbers. When the new points are refused, slope and offset
        // also stay, and the next refresh in this mode derives the unit values from the raw ones
        // again.
        if (!unchanged)
            TwoPointCalibration(m_raw_value1, m_raw_value2, m_unit_value1, m_unit_value2, m_slope, m_offset);
    } else if (m_mode == MODE_SLOPE_OFFSET) {
        // A local copy is read so that a typed 0 can be dropped without losing the slope in use.
        // Starting it at the present slope means text that holds no number changes nothing.
        double slope = m_slope;
        CNumberField::ReadLeading(m_unit1_text, slope);
        // A slope of 0 would make every value the offset: the record refuses it.
        if (slope != 0.0)
            m_slope = slope;
        CNumberField::ReadLeading(m_unit2_text, m_offset);
        // Keeps the points on the new line, so a later switch to two-point mode shows the
        // calibration just typed.
        if (m_slope != m_prev_slope || m_offset != m_prev_offset)
            RecomputeUnitValues();
    } else {
        // Typing 2.5 sets the offset to -2.5, so with slope 1 a raw value of 4 becomes 1.5. The
        // slope is kept from the earlier modes.
        double subtracted = -m_offset;
        CNumberField::ReadLeading(m_unit1_text, subtracted);
        m_offset = -subtracted;
        if (m_slope != m_prev_slope || m_offset != m_prev_offset)
            RecomputeUnitValues();
    }
    m_units_str = m_units_text->GetValue();
}

// The order is essential: the read still uses the old m_mode, and the write then switches to the
// new one. Points (0, 1) and (1, 3) typed in two-point mode thus appear as slope 2 and offset 1.
void CSimpleUnitsDlg::OnUnitsModeComboboxSelected(wxCommandEvent& /*event*/)
{
    ReadDataFromDialog(false);
    WriteDataToDialog();
}

// Numbers typed but not yet read are dropped on purpose of the reset, and the mode stays as
// selected. The units record itself is not modified; its default units name is merely copied.
void CSimpleUnitsDlg::OnUnitsOffButtonClick(wxCommandEvent& /*event*/)
{
    SetRawCalibration();
    m_units_str = m_p_units_settings ? m_p_units_settings->m_default_units : wxString(_("Volts"));
    WriteDataToDialog();
}

// The pointer is null until CreateControls has run, and the answer is then false.
bool CSimpleUnitsDlg::IsApplyToNewData() const
{
    return m_new_data_checkbox && m_new_data_checkbox->GetValue();
}

bool CSimpleUnitsDlg::IsApplyToAllBlocks() const
{
    return m_all_blocks_checkbox && m_all_blocks_checkbox->GetValue();
}
