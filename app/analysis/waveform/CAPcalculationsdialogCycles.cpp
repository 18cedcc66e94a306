// The series, the two passes, Calculate and the results graph of the action potential
// analysis dialog.
#include "CAPcalculationsdialog.h"

#include "CAPSelectionPass.h"
#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CStatusLabelProgress.h"

#include <wx/checklst.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

// ---- The series.

void CAPcalculationsdialog::OnChChanged()
{
    // The record is brought up to date first, because the next line takes the chosen channel from
    // it.
    SaveParameterData();
    m_chart_channel = DisplayChannelOf(m_calc_data.m_channels[0]);
    // Without the channel on the display the chart, the ranges and the derivative's extremes
    // stay those of the channel read last.
    m_series.m_values.clear();
    m_series.m_derivative.clear();
    if (!m_chart_channel)
        return;
    FixResultAxisDivisions();
    // The order matters: the derivative is made from the values just read, and the point count,
    // chart data and ranges below are taken from the finished series.
    m_series.ReadDisplay(m_chart_channel, m_document->GetDisplayWindow().m_num_data_points);
    m_series.DeriveRunning(m_document->GetDisplayWindow().m_current_display_speed);
    m_trace_points = m_series.NumPoints();
    m_trace_buffer = m_series.m_chart;
    ShowTwoTraces(m_series.m_y_max, m_series.m_y_min, m_series.m_values);
}

// ---- The passes.

void CAPcalculationsdialog::CalculateAPParametersForSelection()
{
    // Potentials are bounded by the lowest values before their upstrokes.
    RunSelectionPass(m_series, &CAPSelectionPass::m_boundaries, _("No action potentials found in the analysed range"));
}

void CAPcalculationsdialog::CalculateAPParameters()
{
    if (!m_document)
        return;
    // Rows and texts of an earlier pass must not mix with those of this one.
    m_cycle_values.clear();
    m_cycle_texts.clear();
    CDataModule& module = m_document->DataModule();
    CStatusLabelProgress status(m_status_text);
    module.CalculateAPParametersDocument(m_calc_data, m_cycle_values, m_cycle_texts, &status);
    // Done before TakeDocumentCycles works with the rows, so that a level the potential does not
    // meet is already marked as having no time.
    for (std::vector<double>& row : m_cycle_values)
        MarkAPValuesNotMet(row);
    const wxDateTime& start = module.GetFileStartTime();
    // wxDateTime holds milliseconds since the start of 1970 UTC, and the second GetValue unwraps
    // its wxLongLong. An invalid start leaves the previous start time in place.
    if (start.IsValid())
        m_start_date_time = start.GetValue().GetValue();
    TakeDocumentCycles(_("No action potentials found in the analysed range"));
}

// ---- Calculate.

void CAPcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    // Saving comes first because IsSelectionRange reads the range from the record, and because the
    // detection thresholds are set there from the current sensitivity.
    SaveParameterData();
    // Bits count from 0, so this is the last one of the column mask. It is set together with time
    // mode 1 for whole-document results and cleared together with mode 0 for the cursors' stretch;
    // the two must change together.
    const size_t time_bit = COfflineCalcData::NUM_COLUMN_BITS - 1;
    if (!IsSelectionRange()) {
        CalculateAPParameters();
        HideGraphPane();
        m_calc_data.m_column_mask.set(time_bit);
        m_time_display_mode = 1;
    } else {
        CalculateAPParametersForSelection();
        m_calc_data.m_column_mask.reset(time_bit);
        m_time_display_mode = 0;
        ShowGraphPane();
    }
    const wxString start_label =
        wxString::Format(_("Action Potential Channel %d: \t"), 1) + _("Selection Start") + wxT(":\t");
    m_results_text->SetValue(SelectionSummary(start_label));
}

// ---- The results graph.

std::vector<CycleMarkerSpec> CAPcalculationsdialog::ShownMarkers() const
{
    using Row = CAutoMarkCalculation::APRow;
    // The second and third recovery levels are addressed as one and two rows after the first, so
    // these three rows must stay adjacent and in order in APRow.
    return CheckedLandmarks({
        {SHOW_ED, {wxT("D"), Row::AP_ROW_UPSTROKE, -0.05, true}},
        {SHOW_MAX_DADT, {wxT("dAmax"), Row::AP_ROW_MAX_DADT_INDEX, 0.0, false}},
        {SHOW_MIN_DADT, {wxT("dAmin"), Row::AP_ROW_MIN_DADT_INDEX, 0.0, false}},
        {SHOW_REC_1, {wxT("R1"), Row::AP_ROW_REC1_INDEX, -0.05, true}},
        {SHOW_REC_2, {wxT("R2"), Row::AP_ROW_REC1_INDEX + 1, -0.05, true}},
        {SHOW_REC_3, {wxT("R3"), Row::AP_ROW_REC1_INDEX + 2, -0.05, true}},
    });
}

void CAPcalculationsdialog::UpdateGraph()
{
    // Cleared before any of the early returns, so that no path leaves the update pending.
    m_update_graph = false;
    // The whole-document results have no graph pane; their statistics follow the checks.
    if (!IsSelectionRange()) {
        CalculateMeanSd();
        return;
    }
    wxBusyCursor busy;
    const std::deque<float>& values = m_series.m_values;
    // The series is empty when the chosen channel is not on the display, since OnChChanged clears
    // it before giving up.
    if (values.empty())
        return;
    if (CyclesReadyToDraw())
        DrawCycles(values, CAutoMarkCalculation::AP_ROW_UPSTROKE, ShownMarkers());
}

void CAPcalculationsdialog::DrawAPGraph()
{
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}
