/*
 * Lets the user cut a template from a displayed waveform and shape the band around it, keeping the
 * working copy in m_band until it is written to a record. SetDialogParameters loads that copy and
 * the vertical range, and needs the controls to exist. The event handlers then change the band or
 * the modes, and those that change the band redraw through UpdateTemplateGraph.
 * GetCompChSettingsFromDialog finally stores the band with the tolerance type and value.
 */
#include "CTemplateDialog.h"

#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CTraceLog.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CTemplateDialog, CZvoDialog);

namespace {

// A cursor position as a display point: truncated toward zero, never below 0.
long PointOf(float position)
{
    // The negated test sends NaN to 0 as well.
    if (!(position > 0))
        return 0;
    // Capped before the cast, because converting a double beyond the range of long is undefined
    // and long has 32 bits on some platforms. A position of 7.9 gives point 7.
    return static_cast<long>(std::min(std::trunc(static_cast<double>(position)), 2147483647.0));
}

} // namespace

// Used by wxWidgets' dynamic creation; the window itself does not exist until Create is called.
CTemplateDialog::CTemplateDialog() = default;

CTemplateDialog::CTemplateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

// Builds the controls of one limit curve and hands the mode list and the width field back through
// the reference parameters. Both calls in CreateControls share it, so the high and low sides stay
// alike.
wxStaticBoxSizer* CTemplateDialog::CurveBox(int box_id, const wxString& title, int mode_id, int width_id,
                                            wxComboBox*& mode, wxSpinCtrl*& width)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, box_id, title), wxHORIZONTAL);
    // The order has to match LOCK_CURVE to RESET_CURVE, since the selected position is compared
    // directly with those values.
    const wxString modes[] = {_("lock curve"), _("Block Move curve"), _("freehand Move using"), _("Reset curve")};
    mode = new wxComboBox(box->GetStaticBox(), mode_id, modes[0], wxDefaultPosition, wxDefaultSize, WXSIZEOF(modes),
                          modes, wxCB_READONLY);
    mode->SetSelection(LOCK_CURVE);
    box->Add(mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The lower bound of 1 keeps the divisor in CTemplateBand::FreehandMove above 0.
    width = new wxSpinCtrl(box->GetStaticBox(), width_id, wxT("1"), wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS,
                           1, 100, 1);
    box->Add(width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("points")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return box;
}

void CTemplateDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    top->Add(new wxStaticText(this, wxID_STATIC, _("Choose a Region of the waveform to create a template.")), 0,
             wxALIGN_LEFT | wxALL, 5);
    m_data_chart = new CZvoBaseChart(this, ID_TEMPLATE_DATA_GRAPH, wxDefaultPosition, wxSize(-1, 150));
    top->Add(m_data_chart, 0, wxEXPAND | wxALL, 5);
    m_create_button = new wxButton(this, ID_TEMPLATE_CREATE_BUTTON, _("Create Template from data between cursors"));
    top->Add(m_create_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_TOP | wxALL, 0);
    auto* tolerance = new wxBoxSizer(wxHORIZONTAL);
    column->Add(tolerance, 0, wxALIGN_LEFT | wxALL, 3);
    tolerance->Add(new wxStaticText(this, wxID_STATIC, _("Tolerance")), 0, cell, 3);
    // The position in this list is the stored subtype: 0 fixed, 1 variable.
    const wxString types[] = {_("fixed"), _("Variable")};
    m_tolerance_type_combo = new wxComboBox(this, ID_TEMPLATE_TOLERANCE_TYPE, types[0], wxDefaultPosition,
                                            wxDefaultSize, WXSIZEOF(types), types, wxCB_READONLY);
    m_tolerance_type_combo->SetSelection(0);
    tolerance->Add(m_tolerance_type_combo, 0, cell, 3);
    // The range of 0 to 100 is provisional; SetDialogParameters replaces it with one derived from
    // the source's display range.
    m_fixed_tolerance_spin = new wxSpinCtrlDouble(this, ID_TEMPLATE_FIXED_TOLERANCE, wxT("0"), wxDefaultPosition,
                                                  wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0, 1);
    tolerance->Add(m_fixed_tolerance_spin, 0, cell, 3);
    m_high_box = CurveBox(ID_TEMPLATE_HIGH_BOX, _("High Threshold Limits"), ID_TEMPLATE_HIGH_MODE,
                          ID_TEMPLATE_HIGH_WIDTH, m_high_mode_combo, m_high_width_spin);
    column->Add(m_high_box, 0, wxEXPAND | wxALL, 3);
    m_low_box = CurveBox(ID_TEMPLATE_LOW_BOX, _("Low Threshold Limits"), ID_TEMPLATE_LOW_MODE, ID_TEMPLATE_LOW_WIDTH,
                         m_low_mode_combo, m_low_width_spin);
    column->Add(m_low_box, 0, wxEXPAND | wxALL, 3);
    m_template_chart = new CZvoBaseChart(this, ID_TEMPLATE_GRAPH, wxDefaultPosition, wxSize(300, 250));
    row->Add(m_template_chart, 1, wxEXPAND | wxALL, 3);

    top->Add(new wxStaticText(this, wxID_STATIC,
                              _("Warning!!! Sampling Speed has to be the same in all blocks for this function to work "
                                "properly")),
             0, wxALIGN_LEFT | wxALL, 5);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
    // Both curves start locked, and a width applies only to a freehand move.
    m_high_width_spin->Hide();
    m_low_width_spin->Hide();
}

// ---- Filling.

void CTemplateDialog::SetDialogParameters(CCompChannelSettings* settings, CDisplayChannel* channel)
{
    // The pointer is kept for reading samples later, so the channel must outlive its use here. It
    // may be null: the range is then 0 to 0, no template can be cut, and the template graph is not
    // drawn.
    m_display_channel = channel;
    // The display range of the source as the caller's display channel has it: a record's
    // links to its sources' units are run-time members that may never have been filled.
    m_ymax = channel ? channel->GetYMax() : 0;
    m_ymin = channel ? channel->GetYMin() : 0;
    m_band.Load(*settings);
    // The tolerance goes both up and down, so half the range is its largest value: -5 to 5 allows
    // 5, in steps of 0.05. An inverted range counts as 0.
    const double half_span = std::max(0.0, (m_ymax - m_ymin) / 2);
    m_fixed_tolerance_spin->SetRange(0, half_span);
    // With no span the earlier increment stays, as a step of 0 could not move the value.
    if (half_span > 0)
        m_fixed_tolerance_spin->SetIncrement(half_span / 100);
    if (channel) {
        m_data_chart->SetNumCursors(2, true, 1, false);
        m_data_chart->SetDsplChannelAndMarker(channel, nullptr);
    } else {
        m_data_chart->Hide();
        m_create_button->Hide();
    }
    // A subtype other than 1 is treated as fixed.
    const int subtype = settings->m_subtype == 1 ? 1 : 0;
    m_tolerance_type_combo->SetSelection(subtype);
    const double v = settings->m_parameters[1];
    // NaN has to be caught first because std::clamp would return it unchanged.
    m_fixed_tolerance_spin->SetValue(std::isnan(v) ? 0 : std::clamp(v, 0.0, half_span));
    // Setting the selection from code raises no event, so the dependent controls and
    // m_tolerance_type are brought into line by this call.
    ToleranceTypeChanged();
    UpdateTemplateGraph();
    Refresh();
}

// ---- Reading back.

void CTemplateDialog::GetCompChSettingsFromDialog(CCompChannelSettings* settings)
{
    const int selected = m_tolerance_type_combo->GetSelection();
    settings->m_subtype = selected == 1 ? 1 : 0;
    settings->m_parameters[1] = m_fixed_tolerance_spin->GetValue();
    // A fixed band is the template +/- the tolerance shown, whatever the curves were.
    if (settings->m_subtype == 0)
        m_band.SetFixed(static_cast<float>(m_fixed_tolerance_spin->GetValue()));
    // In variable mode the curves go out as they were moved. Store also sets param2, so it has to
    // run before the trace line that prints it.
    m_band.Store(*settings);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("CTemplateDialog::GetCompChSettingsFromDialog: m_sub_fn_type= %d "
                                               "param1 = %f param2 = %f m_num_pts_in_template = %d\n"),
                                           settings->m_subtype, settings->m_parameters[1], settings->m_parameters[2],
                                           m_band.Size()));
}

// ---- The band.

void CTemplateDialog::OnTemplateChanged(wxCommandEvent&)
{
    if (m_display_channel) {
        const long a = PointOf(m_data_chart->m_cursor_location[0]);
        const long b = PointOf(m_data_chart->m_cursor_location[1]);
        // The cursors may stand in either order. The lower point is included and the upper one is
        // not: positions 10.7 and 4.2 give points 4 to 9, six values. Two cursors on the same
        // point give an empty template, and the graph then keeps its last drawing.
        const long s = std::min(a, b);
        std::vector<float> values(static_cast<size_t>(std::max(a, b) - s));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(m_display_channel->GetOfflineValueAtCursor(s + static_cast<long>(i)));
        m_band.SetTemplate(std::move(values));
        // SetTemplate has put both curves on the template, so a fixed band must be opened again.
        // In variable mode the curves stay there, ready to be moved.
        if (FixedMode())
            m_band.SetFixed(static_cast<float>(m_fixed_tolerance_spin->GetValue()));
    }
    UpdateTemplateGraph();
}

void CTemplateDialog::OnFixedToleranceSpinctrlUpdated(wxSpinDoubleEvent&)
{
    // Overwrites both curves over their full length, whatever their shape; the field is hidden
    // while the variable type is chosen.
    m_band.SetFixed(static_cast<float>(m_fixed_tolerance_spin->GetValue()));
    UpdateTemplateGraph();
}

// Changes only which controls show and the mode that FixedMode reports. The offsets in m_band are
// untouched, so switching to fixed and back loses no moved curve unless the band is rewritten in
// between.
void CTemplateDialog::ToleranceTypeChanged()
{
    // Must be set before FixedMode is asked, which reads this member and not the list.
    m_tolerance_type = m_tolerance_type_combo->GetSelection() == 1 ? 1 : 0;
    const bool variable = !FixedMode();
    m_fixed_tolerance_spin->Show(!variable);
    m_high_box->ShowItems(variable);
    m_high_box->GetStaticBox()->Show(variable);
    m_low_box->ShowItems(variable);
    m_low_box->GetStaticBox()->Show(variable);
    // ShowItems has just shown everything in both boxes, including the width fields, so those not
    // in freehand mode must be hidden again.
    if (variable)
        UpdateThresholdSizers();
    Layout();
}

void CTemplateDialog::OnToleranceTypeChanged(wxCommandEvent&)
{
    ToleranceTypeChanged();
}

void CTemplateDialog::UpdateThresholdSizers()
{
    int h = m_high_mode_combo->GetSelection();
    int l = m_low_mode_combo->GetSelection();
    const auto moving = [](int mode) { return mode == BLOCK_MOVE || mode == FREEHAND_MOVE; };
    // The high curve wins: if both lists ask for a move, the low one is locked here, and the
    // second test then leaves the high one alone.
    if (moving(h))
        l = LOCK_CURVE;
    if (moving(l))
        h = LOCK_CURVE;
    // Setting the selections raises no combo box event, so the handlers that call this method are
    // not entered again.
    m_high_mode_combo->SetSelection(h);
    m_low_mode_combo->SetSelection(l);
    m_high_width_spin->Show(h == FREEHAND_MOVE);
    m_low_width_spin->Show(l == FREEHAND_MOVE);
    Layout();
}

void CTemplateDialog::CurveModeChosen(CTemplateBand::Curve curve, wxComboBox* mode, wxComboBox* other)
{
    const int chosen = mode->GetSelection();
    // Reset is an action and not a lasting mode: the list returns to locked whether the question
    // is answered yes or no, and choosing it again asks again.
    if (chosen == RESET_CURVE) {
        if (AskYesNo(_("Reset Tolerances"), _("Are you sure you want to reset the tolerances")))
            m_band.Reset(curve);
        mode->SetSelection(LOCK_CURVE);
        UpdateTemplateGraph();
    } else if (chosen == BLOCK_MOVE || chosen == FREEHAND_MOVE) {
        // Needed before UpdateThresholdSizers, which favours the high curve. If high is on block
        // move and the user picks freehand for low, the new choice would otherwise be cancelled.
        other->SetSelection(LOCK_CURVE);
    }
    UpdateThresholdSizers();
}

void CTemplateDialog::OnHighToleranceComboboxSelected(wxCommandEvent&)
{
    CurveModeChosen(CTemplateBand::Curve::HIGH, m_high_mode_combo, m_low_mode_combo);
}

void CTemplateDialog::OnLowToleranceComboboxSelected(wxCommandEvent&)
{
    CurveModeChosen(CTemplateBand::Curve::LOW, m_low_mode_combo, m_high_mode_combo);
}

void CTemplateDialog::OnThresholdMoved(wxCommandEvent&)
{
    // A fixed band follows the tolerance field alone, so drags on the graph do not alter it.
    if (FixedMode())
        return;
    const double position = m_template_chart->m_cursor_location[0];
    // The limits of one thousand million fit an int, which makes the cast defined for any finite
    // position; NaN and infinity become point 0.
    const int x0 = std::isfinite(position) ? static_cast<int>(std::clamp(std::trunc(position), -1e9, 1e9)) : 0;
    // The chart's step is taken as a fraction of the display range, the same scale that Scale
    // draws in: a step of 0.1 over -5 to 5 moves the curve by 1 unit.
    const double delta = (m_ymax - m_ymin) * static_cast<double>(m_template_chart->m_offset_step);
    const int high = m_high_mode_combo->GetSelection();
    const int low = m_low_mode_combo->GetSelection();
    // UpdateThresholdSizers leaves at most one list on a move, so the order of these tests does
    // not decide between curves. With both locked nothing moves and the graph is simply redrawn.
    if (high == BLOCK_MOVE)
        m_band.BlockMove(CTemplateBand::Curve::HIGH, static_cast<float>(delta));
    else if (low == BLOCK_MOVE)
        m_band.BlockMove(CTemplateBand::Curve::LOW, static_cast<float>(delta));
    else if (high == FREEHAND_MOVE)
        m_band.FreehandMove(CTemplateBand::Curve::HIGH, x0, m_high_width_spin->GetValue(), delta);
    else if (low == FREEHAND_MOVE)
        m_band.FreehandMove(CTemplateBand::Curve::LOW, x0, m_low_width_spin->GetValue(), delta);
    UpdateTemplateGraph();
}

void CTemplateDialog::UpdateTemplateGraph()
{
    // Without points, or without a display range to scale them into, the graph keeps what
    // it shows.
    if (!m_band.Scale(m_ymin, m_ymax, m_template_trace, m_high_trace, m_low_trace))
        return;
    // The traces are members, so the addresses passed here stay valid after the call. Their order
    // matches the colours: the template black, both limits grey.
    m_template_chart->UpdateData({&m_template_trace, &m_high_trace, &m_low_trace},
                                 {*wxBLACK, wxColour(192, 192, 192), wxColour(192, 192, 192)});
    m_template_chart->SetNumCursors(0, true, 3, false);
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CTemplateDialog, CZvoDialog)
    EVT_COMBOBOX(ID_TEMPLATE_TOLERANCE_TYPE, CTemplateDialog::OnToleranceTypeChanged)
    EVT_SPINCTRLDOUBLE(ID_TEMPLATE_FIXED_TOLERANCE, CTemplateDialog::OnFixedToleranceSpinctrlUpdated)
    EVT_COMBOBOX(ID_TEMPLATE_HIGH_MODE, CTemplateDialog::OnHighToleranceComboboxSelected)
    EVT_COMBOBOX(ID_TEMPLATE_LOW_MODE, CTemplateDialog::OnLowToleranceComboboxSelected)
    EVT_COMMAND(ID_TEMPLATE_GRAPH, wxEVT_ZVO_CHART_OFFSET_CHANGE, CTemplateDialog::OnThresholdMoved)
    EVT_BUTTON(ID_TEMPLATE_CREATE_BUTTON, CTemplateDialog::OnTemplateChanged)
wxEND_EVENT_TABLE()
