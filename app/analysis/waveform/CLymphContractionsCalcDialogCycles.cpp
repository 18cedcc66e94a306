// The series, the pass, Calculate and the results graph of the lymphatic contraction
// analysis dialog.
#include "CLymphContractionsCalcDialog.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CLCSelectionPass.h"
#include "CPlxDocument.h"
#include "LCContractionCurves.h"

#include <wx/checklst.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

// ---- The series.

void CLymphContractionsCalcDialog::OnChChanged()
{
    wxBusyCursor busy;
    // This first save puts the chosen channel into the record, where the next line reads it. Its
    // thresholds still come from the previous series, hence the second save below.
    SaveParameterData();
    m_chart_channel = DisplayChannelOf(m_calc_data.m_channels[0]);
    // Emptied before the early return, so that without a channel UpdateGraph finds no values and
    // stops.
    m_series.m_values.clear();
    m_series.m_derivative.clear();
    m_series.m_smoothed.clear();
    if (!m_chart_channel)
        return;
    if (m_document)
        m_data_name = m_document->GetFileNameOnly() + wxT("_") + m_channel_combo->GetStringSelection();
    FixResultAxisDivisions();
    m_series.ReadDisplay(m_chart_channel, m_document->GetDisplayWindow().m_num_data_points);
    // Works on the values just read, so it must follow ReadDisplay. The smoothing width is taken
    // from the spin here, which is why a changed width needs the channel read again.
    m_series.DeriveRunningSmoothed(m_document->GetDisplayWindow().m_current_display_speed, m_smooth_spin->GetValue());
    m_trace_points = m_series.NumPoints();
    // The chart buffer is the dialog's from here on; the series reads it no more.
    m_trace_buffer = std::move(m_series.m_chart);
    // The thresholds follow the new extremes.
    SaveParameterData();
    ShowTwoTraces(m_series.m_y_max, m_series.m_y_min, m_series.m_values);
}

// ---- The pass.

void CLymphContractionsCalcDialog::CalculateLCParametersForSelection()
{
    // Contractions run from one peak to the next.
    RunSelectionPass(m_series, &CLCSelectionPass::m_peaks, _("No contractions found in the analysed range"));
}

// ---- Calculate.

void CLymphContractionsCalcDialog::OnCalculateButtonClick(wxCommandEvent&)
{
    // Edited spins take effect here; with nothing changed the series already read is used again.
    if (HaveParametersChanged())
        OnChChanged();
    CalculateLCParametersForSelection();
    m_calc_data.m_column_mask.reset(COfflineCalcData::NUM_COLUMN_BITS - 1);
    m_time_display_mode = 0;
    ShowGraphPane();
    const wxString start_label = wxString::Format(_("Lymp Contraction Channel %d: \t"), 1) + _("Selection Start:\t");
    // Built after the pass because the counts are taken from m_cycle_values, which the pass
    // renews.
    m_results_text->SetValue(SelectionSummary(
        start_label, LCContractionCounts(m_cycle_values, m_document->GetDisplayWindow().m_current_display_speed)));
}

// ---- The results graph.

std::vector<CycleMarkerSpec> CLymphContractionsCalcDialog::ShownMarkers() const
{
    using C = CAutoMarkCalculation;
    // The derivative has no entry here: it is a curve, and UpdateGraph reads its tick directly.
    return CheckedLandmarks({
        {SHOW_ED, {wxT("D"), C::LC_ROW_START, -0.05, true}},
        {SHOW_MAX_DADT, {wxT("dAmax"), C::LC_ROW_MAX_DFDT_INDEX, 0.0, false}},
        {SHOW_MIN_DADT, {wxT("dAmin"), C::LC_ROW_MIN_DFDT_INDEX, 0.0, false}},
    });
}

void CLymphContractionsCalcDialog::UpdateGraph()
{
    // Lowered before the early returns, so an update that has nothing to draw does not leave the
    // request standing.
    m_update_graph = false;
    wxBusyCursor busy;
    const std::deque<float>& values = m_series.m_values;
    if (values.empty())
        return;
    // With fewer than two contractions the curves and landmarks stay as they were.
    if (!CyclesReadyToDraw())
        return;
    MarkCheckedRows();
    // Only the highlighted contraction is drawn; without one the graph is empty.
    m_average_points.clear();
    m_cycle_points.clear();
    m_cycle_window_start = 0;
    const int selected = m_cycle_list->GetSelection();
    // The highlight is checked against the rows as well, since it comes from the list and is used
    // as an index into m_cycle_values.
    if (selected != wxNOT_FOUND && size_t(selected) < m_cycle_values.size()) {
        const LCContractionCurves curves =
            LCContractionCurves::Of(m_cycle_values[size_t(selected)], m_window_length, values, m_series.m_smoothed,
                                    m_y_min, m_y_max, m_display_list->IsChecked(SHOW_DERIVATIVE));
        m_cycle_points = ChartPoints(curves.values);
        m_average_points = ChartPoints(curves.derivative);
        // BuildCycleMarkers below places the landmarks from this start, so it must belong to the
        // same contraction as the curve.
        m_cycle_window_start = curves.start;
    }
    CalculateMeanSd();
    ShowSelectedCycleRow();
    BuildCycleMarkers(ShownMarkers(), values);
    DrawLCGraph();
}

void CLymphContractionsCalcDialog::DrawLCGraph()
{
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}
