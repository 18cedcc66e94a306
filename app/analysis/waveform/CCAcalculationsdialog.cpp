// The calcium transient analysis dialog: construction, the set-up panel, the settings, the
// detection, the results graph and the average-cycle export.
#include "CCAcalculationsdialog.h"

#include "AnalysisSetupPages.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CZvoOnlineCalcData.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <map>

// Analyses the cycles of one calcium channel between the cursors of the raw-data chart and draws
// their average, the selected cycle and four landmarks. Choosing a channel reads its samples,
// derives the smoothed derivative and sets the detection thresholds from it. A change of the
// raw-data selection then stores the levels from the spins, runs a CCASelectionPass and hands its
// cycles to the base class. The graph is drawn from those cycles and the same series, so the
// series must be read before a pass runs. The average built for the graph is also what the export
// writes.
wxIMPLEMENT_DYNAMIC_CLASS(CCAcalculationsdialog, CCalculationsDialogBase);

// The set-up controls and the export; the graph menu, axes, raw-data chart, cycle list and
// close are the base's.
// clang-format off
wxBEGIN_EVENT_TABLE(CCAcalculationsdialog, CCycleAnalysisDialog)
    EVT_COMBOBOX(CCAcalculationsdialog::ID_CHANNEL, CCAcalculationsdialog::OnCAPChComboboxSelected)
    EVT_SPINCTRLDOUBLE(CCAcalculationsdialog::ID_TAU_FIT, CCalculationsDialogBase::OnDoubleSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(CCAcalculationsdialog::ID_DPDT_A, CCalculationsDialogBase::OnDoubleSpinctrlUpdated)
    EVT_SPINCTRLDOUBLE(CCAcalculationsdialog::ID_DPDT_B, CCalculationsDialogBase::OnDoubleSpinctrlUpdated)
    EVT_MENU(CCAcalculationsdialog::ID_EXPORT_AVG_CYCLE, CCAcalculationsdialog::OnExportAvgCycle)
wxEND_EVENT_TABLE()

CCAcalculationsdialog::CCAcalculationsdialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
}
// clang-format on

CCAcalculationsdialog::CCAcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CCAcalculationsdialog()
{
    // The delegated constructor has already run Init(), so the parameter catalogue is in place by
    // now. The document is set before Create(), so anything Create() calls finds it.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CCAcalculationsdialog::~CCAcalculationsdialog() = default;

void CCAcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_CA_PARAMETERS, CZvoOnlineCalcData::Online_CA_Long_Labels,
               CZvoOnlineCalcData::Online_CA_Short_Labels, CZvoOnlineCalcData::CA_Decimal_Resolution,
               CZvoOnlineCalcData::CA_Algorithms, CZvoOnlineCalcData::Online_CA_Units);
    // A name to start with; OnChChanged replaces it with the file name and the chosen channel's
    // title once there is a document and a channel.
    m_data_name = _("CA Data");
    // A decay the fits cannot take has no time constant.
    using Row = CAutoMarkCalculation::CARow;
    SetNoValueColumns(Row::CA_ROW_TAU_WEISS, Row::CA_ROW_TAU_GLANTZ);
}

// ---- The panel.

namespace {

constexpr int CA_SETUP_BORDER = 3;

wxSpinCtrlDouble* CASpin(wxWindow* parent, int id, double max, double initial)
{
    // The text and the numeric initial value are given together so that they agree. The range
    // always starts at 0 and the arrows move by 1.
    auto* spin = new wxSpinCtrlDouble(parent, id, wxString::Format(wxT("%g"), initial), wxDefaultPosition,
                                      wxDefaultSize, wxSP_ARROW_KEYS, 0.0, max, initial, 1.0);
    // Levels between the whole steps can be typed in.
    spin->SetDigits(2);
    return spin;
}

// A stored setting into its spin, held in the spin's range; one that is not a number leaves
// the spin as it is.
void CASetStored(wxSpinCtrlDouble* spin, const std::vector<double>& values, size_t i)
{
    if (i >= values.size() || std::isnan(values[i]))
        return;
    // A stored value outside the range is moved to the nearest limit: 20 for the Tau spin, whose
    // maximum is 15, is shown as 15.
    spin->SetValue(std::clamp(values[i], spin->GetMin(), spin->GetMax()));
}

} // namespace

void CCAcalculationsdialog::CreateSetupPanelControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_setup_panel->SetSizer(row);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxEXPAND | wxALL, CA_SETUP_BORDER);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    left->Add(grid, 0, wxALL, CA_SETUP_BORDER);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    // Fills the three cells of one grid row. A row without a unit passes an empty string, because
    // leaving out the cell would shift every later row by one column.
    auto add_row = [&](const wxString& label, wxWindow* control, const wxString& after) {
        grid->Add(new wxStaticText(m_setup_panel, wxID_STATIC, label), 0, centred, CA_SETUP_BORDER);
        grid->Add(control, 0, centred, CA_SETUP_BORDER);
        grid->Add(new wxStaticText(m_setup_panel, wxID_STATIC, after), 0, centred, CA_SETUP_BORDER);
    };
    m_channel_combo = AnalysisSetupPages::ReadOnlyList(m_setup_panel, ID_CHANNEL, wxArrayString());
    add_row(_("Calcium Channel"), m_channel_combo, wxString());
    m_tau_fit_spin = CASpin(m_setup_panel, ID_TAU_FIT, 15.0, 5.0);
    add_row(_("Tau: Fit upto"), m_tau_fit_spin, _("above min"));
    m_dpdt_a_spin = CASpin(m_setup_panel, ID_DPDT_A, 100.0, 5.0);
    add_row(_("DPDT A"), m_dpdt_a_spin, wxString());
    m_dpdt_b_spin = CASpin(m_setup_panel, ID_DPDT_B, 100.0, 10.0);
    add_row(_("DPDT B"), m_dpdt_b_spin, wxString());

    // Filled by UpdateGraph with the summary of the selection. It takes the height left over in
    // the column, as the grid above has a proportion of 0.
    m_results_text = new wxTextCtrl(m_setup_panel, ID_SUMMARY, wxString(), wxDefaultPosition, wxSize(250, -1),
                                    wxTE_MULTILINE | wxTE_READONLY);
    left->Add(m_results_text, 1, wxEXPAND | wxALL, CA_SETUP_BORDER);
    left->Add(new wxStaticLine(m_setup_panel, wxID_STATIC), 0, wxEXPAND | wxALL, CA_SETUP_BORDER);

    AddCycleListColumn(row, wxLB_SINGLE | wxLB_ALWAYS_SB);
}

void CCAcalculationsdialog::AppendGraphMenuItems(wxMenu& menu)
{
    // The id is bound to OnExportAvgCycle in the event table above.
    menu.Append(ID_EXPORT_AVG_CYCLE, _("Export Avg. data"));
}

// ---- The settings.

void CCAcalculationsdialog::LoadParameterData()
{
    LoadFirstChannel(*m_channel_combo);
    const std::vector<double>& s = m_calc_data.m_parameters;
    CASetStored(m_tau_fit_spin, s, TAU_FIT_LIMIT);
    CASetStored(m_dpdt_a_spin, s, LEVEL_A);
    CASetStored(m_dpdt_b_spin, s, LEVEL_B);
    // Comes last, when the channel and the three levels are in their controls. It takes the
    // channel from the list and prepares the series for it.
    OnChChanged();
}

// Nothing is left to save here: OnChChanged writes the channel into the record when it is chosen,
// and StoreLevels writes the levels each time a detection runs.
void CCAcalculationsdialog::SaveParameterData() {}

CCASelectionPass::Levels CCAcalculationsdialog::StoreLevels()
{
    // One Levels object supplies both the record and the pass, so the stored settings are the ones
    // the results were computed with. The whole parameter record is replaced by them.
    const CCASelectionPass::Levels levels =
        CCASelectionPass::Levels::Of(m_tau_fit_spin->GetValue(), m_dpdt_a_spin->GetValue(), m_dpdt_b_spin->GetValue());
    m_calc_data.m_parameters = levels.Stored();
    return levels;
}

void CCAcalculationsdialog::OnCAPChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

// ---- The series and the detection.

void CCAcalculationsdialog::OnChChanged()
{
    // With no channel to choose (a document without channels) the record keeps its own.
    const int channel = SelectedChannel(*m_channel_combo);
    if (channel != NO_CHANNEL) {
        if (m_document)
            m_data_name = m_document->GetFileNameOnly() + wxT("_") + m_channel_combo->GetStringSelection();
        // Makes sure that entry 0 exists without shortening the vector: an empty one grows to 1
        // entry and one of 3 stays at 3.
        m_calc_data.m_channels.resize(std::max<size_t>(m_calc_data.m_channels.size(), 1), 0);
        m_calc_data.m_channels[0] = channel;
    }
    // Null when the channel is not on display. The series then keep their last contents, and
    // OnRawDataChanged stops at its own test of this pointer.
    m_chart_channel = DisplayChannelOf(channel);
    if (!m_chart_channel)
        return;
    FixResultAxisDivisions();
    const float rate = m_document->GetDisplayWindow().m_current_display_speed;
    // The three calls build on each other: the derivative needs the samples, and the thresholds
    // need the derivative's extremes. The sensitivity is fixed at 5.0, as this panel has no
    // control for it.
    m_series.ReadDisplay(m_chart_channel, m_document->GetDisplayWindow().m_num_data_points);
    m_series.DeriveSmoothed(rate);
    SetThresholds(m_series.m_derivative_high, m_series.m_derivative_low, 5.0);
    m_trace_points = m_series.NumPoints();
    m_trace_buffer = m_series.m_chart;
    ShowTwoTraces(m_series.m_y_max, m_series.m_y_min, m_series.m_values);
}

void CCAcalculationsdialog::OnRawDataChanged()
{
    // Cleared before the test below, so a request without a channel or a trace is also done with.
    m_raw_data_changed = false;
    if (!m_chart_channel || m_trace_buffer.empty())
        return;
    const CycleSelection selection = TakeCursorSelection();
    // The levels are taken from the spins at each detection, so a changed spin takes effect with
    // the next pass.
    const CCASelectionPass::Levels levels = StoreLevels();
    CCASelectionPass pass;
    pass.Run(m_series, m_document->GetDisplayWindow().m_current_display_speed, m_upper_threshold, m_lower_threshold,
             selection.start, selection.end, levels);
    // The count before the pass's series are moved out.
    const int found = pass.NumCycles();
    // The boundaries and rows are moved, not copied, so the pass must not be read for them
    // afterwards. The empty braces stand for the cycle texts, which this analysis does not pass
    // on.
    TakeCycles(found, std::move(pass.m_boundaries), std::move(pass.m_rows), {}, pass.m_window_length);
}

// ---- The results graph.

void CCAcalculationsdialog::UpdateGraph()
{
    m_update_graph = false;
    wxBusyCursor busy;
    const std::deque<float>& values = m_series.m_values;
    if (values.empty())
        return;
    // A table out of step detects again; that detection asks for the graph.
    if (TableCycleRows() != m_num_cycles) {
        OnRawDataChanged();
        return;
    }
    // The time axis runs from 0 to the window length of the last pass, so it has to be set before
    // the graph is drawn.
    m_graph_x_max = double(m_window_length);
    m_graph_x_min = 0.0;
    using Row = CAutoMarkCalculation::CARow;
    // The curves are built from the start column of each cycle, and they must be ready before the
    // markers are placed and the graph is drawn.
    BuildCycleCurves(values, Row::CA_ROW_START);
    m_results_text->SetValue(SelectionSummary(_("Selection Start:\t")));
    CalculateMeanSd();
    ShowSelectedCycleRow();
    // The four landmarks are always shown, as this panel has no display list. Each names its label
    // and the CARow column that holds its position.
    const std::vector<CycleMarkerSpec> points = {
        {wxT("Min"), Row::CA_ROW_START, -0.05, false},
        {wxT("MaxD"), Row::CA_ROW_MAX_SLOPE_INDEX, -0.01, false},
        {wxT("Max"), Row::CA_ROW_PEAK, 0.01, false},
        {wxT("MinD"), Row::CA_ROW_MIN_SLOPE_INDEX, 0.0, false},
    };
    BuildCycleMarkers(points, values);
    DrawCAGraph();
}

void CCAcalculationsdialog::DrawCAGraph()
{
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}

// ---- The export.

void CCAcalculationsdialog::OnExportAvgCycle(wxCommandEvent&)
{
    wxString path;
    // Leaving the file dialog without a choice ends the export before anything is written.
    if (!ChooseTextExportFile(_("Avg_Cycle_Data"), path))
        return;
    wxBusyCursor busy;
    // Exports m_average as the last graph update left it; nothing is detected again here. The
    // display speed is passed along with the average to make the text.
    WriteResultsTextFile(path, CAAverageExportText(m_document->GetDisplayWindow().m_current_display_speed, m_average));
}
