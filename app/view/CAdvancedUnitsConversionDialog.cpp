/*
 * Calibrates a channel from two points measured on its own trace. SetDialogParameters takes over
 * the channel's slope, offset and point count and places four cursors; CalculateCurValues turns
 * them into two means, shown as raw and units values. A cursor move runs that measurement again,
 * so it replaces whatever was typed in the four boxes. From there on the boxes are the source:
 * CalculateSlopeOffset fits a line through their contents, and UpdateDisplayChannelFromDialog
 * writes that line into the caller's record. The controls must exist before any of these run.
 */
#include "CAdvancedUnitsConversionDialog.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFormGrid.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CAdvancedUnitsConversionDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CAdvancedUnitsConversionDialog, CZvoDialog)
    EVT_BUTTON(ID_ADV_UNITS_OFF_BUTTON, CAdvancedUnitsConversionDialog::OnUnitsOffButtonClick)
    EVT_COMMAND(ID_ADV_UNITS_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CAdvancedUnitsConversionDialog::OnCursorsChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    CAdvancedUnitsConversionDialog::CAdvancedUnitsConversionDialog()
{
}

CAdvancedUnitsConversionDialog::CAdvancedUnitsConversionDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                               const wxPoint& pos, const wxSize& size, long style)
{
    // Runs in the body, after the member initialisers have set the control pointers to null; any
    // pointer stored earlier would be overwritten by them.
    Create(parent, id, caption, pos, size, style);
}

// Adds exactly four cells, which is what the four-column grid needs for one row. The two boxes go
// back through the reference parameters. Both rows' labels get the same id, so tell them apart by
// the returned pointer, not by an id lookup.
wxStaticText* CAdvancedUnitsConversionDialog::AddValueRow(wxSizer* grid, const wxString& label, int raw_id,
                                                          int units_id, wxSpinCtrlDouble*& raw,
                                                          wxSpinCtrlDouble*& units)
{
    const int cell = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    auto* text = new wxStaticText(this, ID_ADV_UNITS_MEAN_LABEL, label);
    grid->Add(text, 0, cell, 5);
    raw = NewValueBox(raw_id);
    grid->Add(raw, 0, cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("=>")), 0, cell, 5);
    units = NewValueBox(units_id);
    grid->Add(units, 0, cell, 5);
    return text;
}

void CAdvancedUnitsConversionDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // The trace takes what the user gives the dialog when enlarging it.
    m_chart = new CZvoBaseChart(this, ID_ADV_UNITS_CHART, wxDefaultPosition, wxSize(700, 150),
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(m_chart, 1, wxGROW | wxALL, 2);

    m_next_block_checkbox =
        new wxCheckBox(this, ID_ADV_UNITS_NEXT_BLOCK_CHECKBOX, _("Apply units to the next recorded block"));
    m_next_block_checkbox->SetValue(true);
    top->Add(m_next_block_checkbox, 0, wxALL, 5);
    m_all_blocks_checkbox = new wxCheckBox(this, ID_ADV_UNITS_ALL_BLOCKS_CHECKBOX, _("Apply units to all blocks"));
    m_all_blocks_checkbox->SetValue(true);
    top->Add(m_all_blocks_checkbox, 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
    top->Add(grid, 0, wxALL, 5);
    m_left_label = AddValueRow(grid, _("Mean Value between left 2 cursors:"), ID_ADV_UNITS_LEFT_RAW_SPINCTRL,
                               ID_ADV_UNITS_LEFT_UNITS_SPINCTRL, m_left_raw_spin, m_left_units_spin);
    m_right_label = AddValueRow(grid, _("Mean Value between right 2 cursors:"), ID_ADV_UNITS_RIGHT_RAW_SPINCTRL,
                                ID_ADV_UNITS_RIGHT_UNITS_SPINCTRL, m_right_raw_spin, m_right_units_spin);

    auto* name_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(name_row, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    name_row->Add(new wxStaticText(this, ID_ADV_UNITS_NAME_LABEL, _("Unit Name ="), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The text is only a start value: SetDialogParameters replaces it with the channel's own
    // units.
    m_units_text = new wxTextCtrl(this, ID_ADV_UNITS_NAME_TEXTCTRL, _("Volts"));
    name_row->Add(m_units_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADV_UNITS_OFF_BUTTON, _("Units Off")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    CFormGrid::AddCancelOk(this, buttons, wxALIGN_CENTER_VERTICAL | wxALL, wxALIGN_CENTER_VERTICAL | wxALL);
}

wxSpinCtrlDouble* CAdvancedUnitsConversionDialog::NewValueBox(int id)
{
    auto* box = new wxSpinCtrlDouble(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, -BOX_LIMIT,
                                     BOX_LIMIT, 0.0, 0.001);
    box->SetDigits(BOX_DIGITS);
    return box;
}

void CAdvancedUnitsConversionDialog::SetDialogParameters(CDisplayChannel* channel, int64_t first_cursor,
                                                         int64_t second_cursor)
{
    m_dspl_channel = channel;
    if (!channel)
        return;
    m_units_str = channel->m_units;
    m_units_text->ChangeValue(m_units_str);
    // Without a settings record the slope and offset keep the values they have, 1 and 0 in a fresh
    // dialog, so raw and units values read the same.
    if (const CChannelUnitsSettings* units = channel->m_units_settings) {
        m_current_slope = units->m_slope;
        m_current_offset = units->m_offset;
    }
    m_num_points = channel->Window().m_num_data_points;

    // Each pair spans a tenth of the display around its centre; the left centre follows the
    // first main cursor, the right one the second, kept in the right half.
    const int64_t n = m_num_points;
    // With 1000 points t is 100: the left centre is held to 200..800 and the right one to
    // 700..800. Missing cursors (-1) give centres 200 and 700, so the cursors stand at 100, 300,
    // 600 and 800. Below 10 points t is 0, both cursors of a pair coincide and their mean is 0.
    const int64_t t = n / 10;
    const int64_t left = std::min(std::max(first_cursor, 2 * t), n - 2 * t);
    const int64_t right = std::min(std::max(second_cursor, n / 2 + 2 * t), n - 2 * t);
    m_cursor_positions = {static_cast<float>(left - t), static_cast<float>(left + t), static_cast<float>(right - t),
                          static_cast<float>(right + t)};

    m_chart->SetDsplChannelAndMarker(channel, nullptr);
    m_chart->m_graph_style = 5;
    std::vector<wxString> no_labels;
    m_chart->SetMultipleCursors(1, m_cursor_positions, m_num_points, no_labels, true, {}, wxColour(0, 0, 255));
    // Comes last because it reads the channel, calibration, point count and positions set above.
    CalculateCurValues();
}

void CAdvancedUnitsConversionDialog::CalculateCurValues()
{
    if (!m_dspl_channel || m_cursor_positions.size() < 4)
        return;
    // However the cursors were dragged, the two lowest form the left pair.
    std::sort(m_cursor_positions.begin(), m_cursor_positions.end());
    // The upper bound is applied last, so it wins over the lower bound of 1 when there are fewer
    // than two points. Clamping after the sort keeps the order. MeanBetween leaves out its end
    // point, so the last point of the trace is never read.
    const float last = static_cast<float>(m_num_points - 1);
    int64_t p[4];
    for (int i = 0; i < 4; ++i) {
        m_cursor_positions[i] = std::min(std::max(m_cursor_positions[i], 1.0f), last);
        p[i] = static_cast<int64_t>(m_cursor_positions[i]);
    }
    // The trace values are already in current units, so the mean goes to the units box as it is
    // and RawOf works back to the raw one.
    const double left = MeanBetween(p[0], p[1]);
    SetBox(m_left_raw_spin, RawOf(left));
    SetBox(m_left_units_spin, left);
    const double right = MeanBetween(p[2], p[3]);
    SetBox(m_right_raw_spin, RawOf(right));
    SetBox(m_right_units_spin, right);
}

double CAdvancedUnitsConversionDialog::MeanBetween(int64_t first, int64_t last) const
{
    // Coinciding cursors would otherwise divide 0 by 0.
    if (last <= first)
        return 0.0;
    double sum = 0.0;
    for (int64_t i = first; i < last; ++i)
        sum += m_dspl_channel->GetOfflineValueAtCursor(static_cast<long>(i));
    return sum / static_cast<double>(last - first);
}

double CAdvancedUnitsConversionDialog::RawOf(double value) const
{
    // Under a slope of 0 every raw value reads as the offset: no raw value can be told, and
    // the box shows the value itself rather than an infinity.
    if (!IsUsableSlope(m_current_slope))
        return value;
    // Inverts units = raw * slope + offset: with slope 2 and offset 1, a mean of 5 comes from raw
    // 2.
    return (value - m_current_offset) / m_current_slope;
}

void CAdvancedUnitsConversionDialog::CalculateSlopeOffset()
{
    // Raw 1 reading 10 and raw 3 reading 50 give slope 40 / 2 = 20 and offset 10 - 20 = -10.
    const double v1 = GetBox(m_left_raw_spin);
    const double u1 = GetBox(m_left_units_spin);
    const double v2 = GetBox(m_right_raw_spin);
    const double u2 = GetBox(m_right_units_spin);
    // Set first, so that each early return below leaves the current calibration as the result.
    m_new_slope = m_current_slope;
    m_new_offset = m_current_offset;
    // An exact comparison is enough, since GetBox rounds both values to the same thousandths.
    if (v1 == v2)
        return;
    const double slope = (u2 - u1) / (v2 - v1);
    const double offset = u1 - v1 * slope;
    // Equal unit values would make every value read as the offset, and the blocks refuse a
    // slope of 0: the current calibration stays, as for equal raw means.
    if (!IsUsableSlope(slope) || !std::isfinite(offset))
        return;
    m_new_slope = slope;
    m_new_offset = offset;
}

void CAdvancedUnitsConversionDialog::UpdateDisplayChannelFromDialog(CChannelUnitsSettings& units)
{
    // Must run before the current slope and offset are replaced by the record's: its fallback is
    // the calibration the means were measured under.
    CalculateSlopeOffset();
    m_current_slope = units.m_slope;
    m_current_offset = units.m_offset;
    // The range keeps its raw span; under a record slope of 0 it has none, and stays.
    if (IsUsableSlope(m_current_slope)) {
        // Each limit goes back to raw through the record's old calibration, then forward through
        // the new one. With old slope 2 and offset 0, limits 10 and -10 are raw 5 and -5; new
        // slope -20 and offset -10 turn them into -110 and 90.
        const double a = m_new_offset + m_new_slope * ((units.m_display_max - m_current_offset) / m_current_slope);
        const double b = m_new_offset + m_new_slope * ((units.m_display_min - m_current_offset) / m_current_slope);
        if (std::isfinite(a) && std::isfinite(b)) {
            // A negative slope swaps the limits, so they are sorted again. Both are replaced or
            // neither, which keeps the pair consistent.
            units.m_display_max = std::max(a, b);
            units.m_display_min = std::min(a, b);
        }
    }
    units.m_slope = m_new_slope;
    units.m_offset = m_new_offset;
    units.m_units = m_units_text->GetValue();
}

void CAdvancedUnitsConversionDialog::OnUnitsOffButtonClick(wxCommandEvent&)
{
    // The points (0, 0) and (1, 1) make CalculateSlopeOffset return slope 1 and offset 0. The
    // record stays untouched until UpdateDisplayChannelFromDialog.
    SetBox(m_left_raw_spin, 0.0);
    SetBox(m_left_units_spin, 0.0);
    SetBox(m_right_raw_spin, 1.0);
    SetBox(m_right_units_spin, 1.0);
    m_units_text->ChangeValue(_("Volts"));
}

void CAdvancedUnitsConversionDialog::OnCursorsChanged(wxCommandEvent&)
{
    int mode = 0;
    int num_points = 0;
    // Only the positions are used; the point count stays the one SetDialogParameters stored.
    m_chart->GetCursorLocations(mode, m_cursor_positions, num_points);
    CalculateCurValues();
}

double CAdvancedUnitsConversionDialog::BoxValue(double value)
{
    // Tested first because clamping and rounding would let a NaN through. Infinities need no test:
    // the clamp turns them into the box limits.
    if (std::isnan(value))
        return 0.0;
    // Must change together with BOX_DIGITS, or the boxes would show other decimals than the
    // calculation uses. For example 1.23456 becomes 1.235.
    const double scale = 1000.0; // 10 to the power BOX_DIGITS
    return std::round(std::clamp(value, -BOX_LIMIT, BOX_LIMIT) * scale) / scale;
}

void CAdvancedUnitsConversionDialog::SetBox(wxSpinCtrlDouble* box, double value)
{
    box->SetValue(BoxValue(value));
}

// The toolkit's spin button need not round what it was given or what the user typed.
double CAdvancedUnitsConversionDialog::GetBox(const wxSpinCtrlDouble* box)
{
    return BoxValue(box->GetValue());
}

bool CAdvancedUnitsConversionDialog::IsUsableSlope(double slope)
{
    // A NaN also differs from 0, so it is the finite test that rejects it.
    return slope != 0.0 && std::isfinite(slope);
}
