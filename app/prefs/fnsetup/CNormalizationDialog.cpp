/*
 * Shows a channel's calibration points and settings for editing, and fits a curve to them.
 * UpdateDialogWithData copies the record into the table, the fields and three parallel lists:
 * readings, forces and the table row of each point. After that the table is the source: OnFitData
 * and GetDataFromDialog both go through ReadDataFromTable, which rebuilds the lists and has
 * UpdateData rewrite the pressure column. The calculations are left to CNormalizationFit; ShowFit
 * only scales its results and draws them. The controls must have been created before data is
 * filled in or read back.
 */
#include "CNormalizationDialog.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFormGrid.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"
#include "ChannelStripPictures.h"
#include "ZvoSaturatingCast.h"
#include "zvoBitmapButton.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

// Creation by class name needs the default constructor, which leaves the control pointers null
// until CreateControls has run.
wxIMPLEMENT_DYNAMIC_CLASS(CNormalizationDialog, CZvoDialog);

namespace {

// The grid's columns from left to right. NORM_NUM_COLUMNS stays last, because it gives CreateGrid
// and the sizing loop their count.
enum NormalizationColumn
{
    NORM_MICROMETER_COLUMN,
    NORM_FORCE_COLUMN,
    NORM_PRESSURE_COLUMN,
    NORM_NUM_COLUMNS,
};

// The number a cell's text begins with (blanks trimmed, text after the number ignored);
// false when it begins with none.
bool NormalizationCellNumber(const wxString& cell, float& value)
{
    // "12.5 mN" gives 12.5 and "abc" gives false. On false, value is left as it was.
    std::istringstream in(cell.Strip(wxString::both).ToStdString());
    // The classic locale makes the point the decimal mark whatever the program's global locale is.
    in.imbue(std::locale::classic());
    double number = 0;
    if (!(in >> number) || !std::isfinite(number))
        return false;
    value = static_cast<float>(number);
    return true;
}

// A finite 12.5 becomes "12.500000"; an infinity or a NaN becomes the same dash that marks a row
// without a pressure.
wxString NormalizationPressureText(double pressure)
{
    return std::isfinite(pressure) ? wxString::Format("%f", pressure) : wxString(wxT("-"));
}

// The field's value as the record stores it: a whole number within the field's range.
int NormalizationWholeField(double stored, const wxSpinCtrl* field)
{
    // In a field from 0 to 100, a stored 150 gives 100 and a stored 90.7 gives 90. Clamping comes
    // before the conversion because a double outside the range of int must not be cast to it.
    const double clamped =
        std::clamp(stored, static_cast<double>(field->GetMin()), static_cast<double>(field->GetMax()));
    // A NaN passes through the clamp unchanged, since its comparisons are all false, so it is
    // caught here before the cast and becomes the field's minimum.
    return std::isnan(stored) ? field->GetMin() : static_cast<int>(std::trunc(clamped));
}

} // namespace

CNormalizationDialog::CNormalizationDialog() = default;

CNormalizationDialog::CNormalizationDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

// The table and chart columns take the spare height when the dialog grows (proportion 1), while
// the row of fields and the buttons keep theirs (proportion 0).
void CNormalizationDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CreateFields(top);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 1, wxGROW | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxGROW | wxALL, 5);
    m_table = new wxGrid(this, ID_NORM_TABLE, wxDefaultPosition, wxSize(360, 300), wxSUNKEN_BORDER);
    // The table starts without rows; UpdateDialogWithData appends one for each point. Selection is
    // by whole rows, which is what OnDeletePoint asks the grid for.
    m_table->CreateGrid(0, NORM_NUM_COLUMNS, wxGrid::wxGridSelectRows);
    m_table->SetColLabelValue(NORM_MICROMETER_COLUMN, _("Micrometer"));
    m_table->SetColLabelValue(NORM_FORCE_COLUMN, _("Force(mN)"));
    m_table->SetColLabelValue(NORM_PRESSURE_COLUMN, _("Pressure(kPa)"));
    m_table->SetRowLabelSize(40);
    for (int column = 0; column < NORM_NUM_COLUMNS; ++column)
        m_table->SetColSize(column, 105);
    left->Add(m_table, 1, wxGROW | wxALL, 5);
    left->Add(new wxButton(this, ID_NORM_DELETE_POINT, _("Delete Point")), 0, wxALIGN_LEFT | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 1, wxGROW | wxALL, 5);
    CreateChartPanel(right);
    right->Add(new wxButton(this, ID_NORM_FIT_BUTTON, _("Fit Exponential Equation to Data")), 0, wxALIGN_LEFT | wxALL,
               5);
    m_equation_label = new wxStaticText(this, ID_NORM_EQUATION_TEXT, _("Equation:"));
    right->Add(m_equation_label, 0, wxGROW | wxALL, 5);
    m_results_label = new wxStaticText(this, ID_NORM_RESULTS_TEXT, _("Micrometer X1 :"));
    right->Add(m_results_label, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    CFormGrid::AddCancelOk(this, buttons, wxALL, wxALL);
}

void CNormalizationDialog::CreateFields(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_LEFT | wxALL, 5);

    CFormGrid first(this, row, wxALIGN_TOP | wxALL);
    first.AddLabel(_("Target  Pressure (mmHg)"));
    // The range is 1 to 100 in steps of 1, so the target pressure cannot be set to zero here.
    m_target_pressure_spin = new wxSpinCtrlDouble(this, ID_NORM_TARGET_PRESSURE, wxT("13.3"), wxDefaultPosition,
                                                  wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 13.3, 1);
    // Its tenths count: the field would otherwise round them away with its whole steps.
    m_target_pressure_spin->SetDigits(1);
    // Set again now that a decimal is kept, in case 13.3 was already rounded when the field was
    // built.
    m_target_pressure_spin->SetValue(13.3);
    first.AddField(m_target_pressure_spin);
    first.AddLabel(_("L1/L100 Ratio"));
    m_ratio_spin = first.Spin(ID_NORM_RATIO, 0, 100, 90);
    first.AddField(m_ratio_spin);

    CFormGrid second(this, row, wxALIGN_TOP | wxALL);
    second.AddLabel(_("Wire Diameter (microns):"));
    m_wire_diameter_spin = second.Spin(ID_NORM_WIRE_DIAMETER, 0, 100, 0);
    second.AddField(m_wire_diameter_spin);
    second.AddLabel(_("Tissue Length (microns ):"));
    m_tissue_length_spin = new wxSpinCtrlDouble(this, ID_NORM_TISSUE_LENGTH, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                                wxSP_ARROW_KEYS, 0, 100, 1, 1);
    // Two decimals can be typed although the arrows move by 1.
    m_tissue_length_spin->SetDigits(2);
    second.AddField(m_tissue_length_spin);
}

void CNormalizationDialog::CreateChartPanel(wxSizer* column)
{
    // The axes, the chart and the small button are children of this panel, not of the dialog,
    // because the panel's own sizer lays them out.
    auto* panel = new wxPanel(this, ID_NORM_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    column->Add(panel, 1, wxGROW | wxALL, 5);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(across);

    auto* axis_column = new wxBoxSizer(wxVERTICAL);
    across->Add(axis_column, 0, wxGROW | wxALL, 0);
    m_y_axis = new CMultiYAxisPanel(panel, ID_NORM_Y_AXIS, wxDefaultPosition, wxSize(50, -1), wxTAB_TRAVERSAL);
    axis_column->Add(m_y_axis, 1, wxGROW | wxALL, 0);
    axis_column->Add(
        new zvoBitmapButton(panel, ID_NORM_DOWN_BUTTON, wxBitmap(down_btn_xpm), wxDefaultPosition, wxSize(16, 16)), 0,
        wxALIGN_LEFT | wxALL, 0);

    auto* chart_column = new wxBoxSizer(wxVERTICAL);
    across->Add(chart_column, 1, wxGROW | wxALL, 0);
    m_chart = new CXYDataChart(panel, ID_NORM_XY_CHART, wxDefaultPosition, wxSize(300, 250), wxBORDER_NONE,
                               wxT("PV XY Graph"));
    m_chart->SetNumCursors(0, true, 1, false);
    chart_column->Add(m_chart, 1, wxGROW | wxALL, 0);
    auto* x_axis = new wxBoxSizer(wxHORIZONTAL);
    chart_column->Add(x_axis, 0, wxGROW | wxALL, 0);
    m_xmin_text = new wxStaticText(panel, ID_NORM_XMIN_TEXT, _("Vmin"));
    x_axis->Add(m_xmin_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Without automatic resizing the label keeps the width the sizer gave it when ShowFit changes
    // its text, so the title stays centred between the two limits.
    m_xtitle_text = new wxStaticText(panel, ID_NORM_XTITLE_TEXT, _("V"), wxDefaultPosition, wxDefaultSize,
                                     wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    x_axis->Add(m_xtitle_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_xmax_text =
        new wxStaticText(panel, ID_NORM_XMAX_TEXT, _("Vmax"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    x_axis->Add(m_xmax_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

// ---- Filling and storing.

void CNormalizationDialog::UpdateDialogWithData(CDisplayChannel* channel)
{
    // Stored before the check, so a null channel also replaces the one remembered; the controls
    // then stay as they are.
    m_display_channel = channel;
    if (!channel || !channel->m_units_settings)
        return;
    // A copy, so that trimming the lists below leaves the channel's record alone.
    CNormalizationData data = channel->m_units_settings->m_normalization;
    // Only complete pairs are shown: 5 readings with 4 forces give 4 rows.
    const size_t n = std::min(data.m_micrometer.size(), data.m_force.size());
    data.m_micrometer.resize(n);
    data.m_force.resize(n);
    if (m_table->GetNumberRows() > 0)
        m_table->DeleteRows(0, m_table->GetNumberRows());
    m_table->AppendRows(static_cast<int>(n));
    // The stored order is target pressure, wire diameter, tissue length, ratio, and
    // GetDataFromDialog writes the same order. With a shorter list only the wire diameter is set,
    // and the other three fields keep what they show.
    if (data.m_parameters.size() >= CNormalizationData::NUM_PARAMETERS) {
        m_target_pressure_spin->SetValue(data.m_parameters[0]);
        m_ratio_spin->SetValue(NormalizationWholeField(data.m_parameters[3], m_ratio_spin));
        m_tissue_length_spin->SetValue(data.m_parameters[2]);
        // The stored diameter, so that an unchanged OK keeps it.
        m_wire_diameter_spin->SetValue(NormalizationWholeField(data.m_parameters[1], m_wire_diameter_spin));
    } else {
        m_wire_diameter_spin->SetValue(DEFAULT_WIRE_DIAMETER);
    }
    // The lists come straight from the record, not from the cells' text, so the first pressures
    // use the stored values rather than ones rounded to six decimals.
    m_micrometer_list = data.m_micrometer;
    m_force_list = data.m_force;
    m_list_rows.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i);
        m_table->SetCellValue(row, NORM_MICROMETER_COLUMN, wxString::Format("%f", data.m_micrometer[i]));
        m_table->SetCellValue(row, NORM_FORCE_COLUMN, wxString::Format("%f", data.m_force[i]));
        m_table->SetCellValue(row, NORM_PRESSURE_COLUMN, wxT("-"));
        // At this point each list index equals its row; that may stop being so once
        // ReadDataFromTable has skipped a row.
        m_list_rows[i] = row;
    }
    // Comes last, because it needs the lists, the rows and both the wire diameter and the tissue
    // length in place.
    UpdateData();
}

// Starts from a copy of the record and assigns it back whole, so whatever else the record holds is
// kept. A null channel, or one without units settings, stores nothing.
void CNormalizationDialog::GetDataFromDialog(CDisplayChannel* channel)
{
    if (!channel || !channel->m_units_settings)
        return;
    CNormalizationData data = channel->m_units_settings->m_normalization;
    // Picks up cells edited since the last read; the lists alone could be out of date.
    ReadDataFromTable();
    data.m_micrometer = m_micrometer_list;
    data.m_force = m_force_list;
    // Makes room for the settings when the record had no parameters, and cuts a longer list to the
    // same size.
    data.m_parameters.resize(CNormalizationData::NUM_PARAMETERS, 0.0f);
    data.m_parameters[0] = static_cast<float>(m_target_pressure_spin->GetValue());
    data.m_parameters[1] = static_cast<float>(m_wire_diameter_spin->GetValue());
    data.m_parameters[2] = static_cast<float>(m_tissue_length_spin->GetValue());
    data.m_parameters[3] = static_cast<float>(m_ratio_spin->GetValue());
    channel->m_units_settings->m_normalization = data;
}

// Keeps the three lists the same length. If row 1 of three rows cannot be read, m_list_rows
// becomes {0, 2}, and the point at index 1 belongs to row 2.
void CNormalizationDialog::ReadDataFromTable()
{
    m_micrometer_list.clear();
    m_force_list.clear();
    m_list_rows.clear();
    for (int row = 0; row < m_table->GetNumberRows(); ++row) {
        float reading = 0;
        float force = 0;
        // Both cells are read before anything is pushed, so a row with only one usable number adds
        // nothing to any list.
        if (!NormalizationCellNumber(m_table->GetCellValue(row, NORM_MICROMETER_COLUMN), reading) ||
            !NormalizationCellNumber(m_table->GetCellValue(row, NORM_FORCE_COLUMN), force))
            continue;
        m_micrometer_list.push_back(reading);
        m_force_list.push_back(force);
        m_list_rows.push_back(row);
    }
    UpdateData();
}

void CNormalizationDialog::UpdateData()
{
    if (m_micrometer_list.empty())
        return;
    // The results follow the order of the lists, not of the table; m_list_rows leads each one back
    // to its row.
    const std::vector<double> pressures = CNormalizationFit::Pressures(
        m_micrometer_list, m_force_list, m_wire_diameter_spin->GetValue(), m_tissue_length_spin->GetValue());
    // Rows left out of the lists have no pressure.
    std::vector<bool> listed(static_cast<size_t>(m_table->GetNumberRows()), false);
    for (size_t i = 0; i < pressures.size() && i < m_list_rows.size(); ++i) {
        const int row = m_list_rows[i];
        // The rows were noted at the last read, and the table may have become shorter since. A row
        // past its end would index outside both listed and the grid.
        if (row >= m_table->GetNumberRows())
            continue;
        listed[static_cast<size_t>(row)] = true;
        m_table->SetCellValue(row, NORM_PRESSURE_COLUMN, NormalizationPressureText(pressures[i]));
    }
    for (size_t row = 0; row < listed.size(); ++row) {
        if (!listed[row])
            m_table->SetCellValue(static_cast<int>(row), NORM_PRESSURE_COLUMN, wxT("-"));
    }
}

// ---- The fit.

void CNormalizationDialog::OnFitData()
{
    // Rereads the cells first, so the fit uses what the table shows now; this also refreshes the
    // pressure column.
    ReadDataFromTable();
    CNormalizationFit::Inputs inputs;
    inputs.micrometer = m_micrometer_list;
    inputs.force = m_force_list;
    inputs.wire_diameter = m_wire_diameter_spin->GetValue();
    inputs.tissue_length = m_tissue_length_spin->GetValue();
    inputs.target_pressure = m_target_pressure_spin->GetValue();
    inputs.ratio = m_ratio_spin->GetValue();
    CNormalizationFit fit;
    switch (fit.Run(inputs)) {
    case CNormalizationFit::Outcome::DONE:
        m_equation_text = wxString::FromUTF8(fit.m_equation);
        // Drawing comes before the move, which may leave the local fit's vectors empty. Only a
        // completed fit reaches m_fit, so the other outcomes leave the previous one there.
        ShowFit(fit);
        m_fit = std::move(fit);
        return;
    case CNormalizationFit::Outcome::TENSION_NOT_POSITIVE:
        wxLogMessage(_("Log functions take only positive numbers"));
        return;
    case CNormalizationFit::Outcome::EQUATION_REJECTED:
        // The rejected equation's text is kept, but the labels and the chart are not touched.
        m_equation_text = wxString::FromUTF8(fit.m_equation);
        return;
    case CNormalizationFit::Outcome::TOO_FEW_POINTS:
    default:
        return;
    }
}

// Expects a completed fit. The points are scaled to fractions of the fit's ranges before they
// reach the chart, while the axis texts get the unscaled limits.
void CNormalizationDialog::ShowFit(const CNormalizationFit& fit)
{
    // The %d formats need ints, so the circumference held as a floating-point number is converted
    // first.
    m_results_label->SetLabel(wxString::Format(_("IC100= %d, IC1 = %d, Micrometer = %d"),
                                               SaturatingCast<int>(fit.m_ic100), fit.m_ic1, fit.m_micrometer_setting));
    m_equation_label->SetLabel(wxString::Format(_("Equation: y = %fexp(%fx)"), fit.m_a, fit.m_b));

    const double x_span = fit.m_xmax - fit.m_xmin;
    const double y_span = fit.m_ymax - fit.m_ymin;
    // With limits of 200 and 600, an x of 300 becomes (300 - 200) / 400 = 0.25.
    const auto u = [&](double x) { return (x - fit.m_xmin) / x_span; };
    const auto v = [&](double y) { return (y - fit.m_ymin) / y_span; };
    // The vectors are members that are emptied and refilled, so the pointers put in m_series stay
    // valid after this method returns.
    for (std::vector<wxPoint2DDouble>& points : m_points)
        points.clear();
    for (size_t k = 0; k < fit.m_circumference.size(); ++k)
        m_points[DATA_POINTS].emplace_back(u(fit.m_circumference[k]), v(fit.m_tension[k]));
    // Two vertical segments over the plot's whole height.
    for (double x : {fit.m_ic100, static_cast<double>(fit.m_ic1)}) {
        // The heights are already in chart units and so do not go through v; only the position
        // across is scaled. Each circumference adds two points, four in all.
        m_points[MARKERS].emplace_back(u(x), -1.0);
        m_points[MARKERS].emplace_back(u(x), 1.0);
    }
    for (size_t k = 0; k < fit.m_sweep_x.size(); ++k) {
        // The target line and the fitted curve share the same sweep of x values, one point each
        // per step.
        m_points[TARGET_LINE].emplace_back(u(fit.m_sweep_x[k]), v(fit.m_sweep_target[k]));
        m_points[FIT_CURVE].emplace_back(u(fit.m_sweep_x[k]), v(fit.m_sweep_fit[k]));
    }
    m_series.clear();
    for (std::vector<wxPoint2DDouble>& points : m_points)
        m_series.push_back(&points);
    // One colour per series, in the order of the Series enum: points black, markers cyan, target
    // line green, fitted curve blue. A new series needs its colour at the same place.
    m_colours = {*wxBLACK, *wxCYAN, *wxGREEN, *wxBLUE};
    m_chart->UpdateData(m_series, m_colours, {});

    wxString title = _("RWT(mN)");
    // The upper limit is passed before the lower one.
    m_y_axis->SetTitleAndScaling(title, fit.m_ymax, fit.m_ymin, wxT("%.1f"));
    m_xtitle_text->SetLabel(wxGetTranslation(wxString::FromUTF8("IC(\xC2\xB5m")));
    m_xmax_text->SetLabel(wxString::Format("%4.0f", fit.m_xmax));
    m_xmin_text->SetLabel(wxString::Format("%4.0f", fit.m_xmin));
}

// ---- Events.

void CNormalizationDialog::OnNFitButtonClick(wxCommandEvent&)
{
    OnFitData();
}

void CNormalizationDialog::OnDeletePoint(wxCommandEvent&)
{
    wxArrayInt selected = m_table->GetSelectedRows();
    // Sorts downwards: selected rows 1 and 3 are deleted as 3, then 1. Row numbers are not
    // negative, so the subtraction cannot overflow.
    selected.Sort([](int* a, int* b) { return *b - *a; });
    // From the bottom up, so that the rows still to go keep their numbers.
    for (int row : selected)
        m_table->DeleteRows(row, 1);
}

// Bound to the target pressure only; the other field of this kind, the tissue length, has no entry
// in the event table.
void CNormalizationDialog::OnSpinCtrlDoubleChanged(wxSpinDoubleEvent&)
{
    OnFitData();
}

// Bound to the ratio, which is an input of the fit, so the whole fit runs again.
void CNormalizationDialog::OnUpdateGraph(wxSpinEvent&)
{
    OnFitData();
}

// Bound to the wire diameter. Only the pressure column is recalculated, from the lists as last
// read; the curve and the results stay until the next fit.
void CNormalizationDialog::OnUpdateTable(wxSpinEvent&)
{
    UpdateData();
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CNormalizationDialog, CZvoDialog)
    EVT_BUTTON(ID_NORM_FIT_BUTTON, CNormalizationDialog::OnNFitButtonClick)
    EVT_BUTTON(ID_NORM_DELETE_POINT, CNormalizationDialog::OnDeletePoint)
    EVT_SPINCTRLDOUBLE(ID_NORM_TARGET_PRESSURE, CNormalizationDialog::OnSpinCtrlDoubleChanged)
    EVT_SPINCTRL(ID_NORM_RATIO, CNormalizationDialog::OnUpdateGraph)
    EVT_SPINCTRL(ID_NORM_WIRE_DIAMETER, CNormalizationDialog::OnUpdateTable)
wxEND_EVENT_TABLE()
