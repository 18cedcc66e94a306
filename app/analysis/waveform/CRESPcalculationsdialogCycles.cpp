// The series, the pass, Calculate and the results graph of the respiratory analysis dialog.
#include "CRESPcalculationsdialog.h"

#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CRESPSelectionPass.h"
#include "CycleTraceScale.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

// ---- The series.

void CRESPcalculationsdialog::OnChChanged()
{
    SaveParameterData();
    m_chart_channel = DisplayChannelOf(m_calc_data.m_channels[VOLUME]);
    const int pressure = m_calc_data.m_channels[PRESSURE];
    // "None" and a pressure channel not on the display both mean no pressure.
    m_pressure_channel = pressure >= 0 && pressure != NO_CHANNEL ? DisplayChannelOf(pressure) : nullptr;
    m_volume.m_values.clear();
    m_volume.m_derivative.clear();
    m_pressure_values.clear();
    if (!m_chart_channel)
        return;
    FixResultAxisDivisions();
    const int n = m_document->GetDisplayWindow().m_num_data_points;
    m_volume.ReadDisplay(m_chart_channel, n);
    m_volume.DeriveRunning(m_document->GetDisplayWindow().m_current_display_speed);
    if (m_pressure_channel) {
        CCycleChannelSeries pressure_series;
        pressure_series.ReadDisplay(m_pressure_channel, n);
        m_pressure_values = std::move(pressure_series.m_values);
    }
    m_trace_points = m_volume.NumPoints();
    // The chart buffer is the dialog's from here on; the series reads it no more.
    m_trace_buffer = std::move(m_volume.m_chart);
    // The thresholds follow the new flow's extremes.
    SaveParameterData();
    ShowTwoTraces(m_volume.m_y_max, m_volume.m_y_min, m_volume.m_values);
}

void CRESPcalculationsdialog::OnRawDataChanged()
{
    m_raw_data_changed = false;
    CalculateRESPParametersForSelection();
}

// ---- The pass.

void CRESPcalculationsdialog::CalculateRESPParametersForSelection()
{
    if (!m_chart_channel || m_trace_buffer.empty())
        return;
    const CycleSelection selection = TakeCursorSelection();
    CRESPSelectionPass pass;
    pass.Run(m_calc_data, m_volume, m_pressure_values, m_document->GetDisplayWindow().m_current_display_speed,
             m_upper_threshold, m_lower_threshold, selection.start, selection.end);
    // A selection without a whole breath keeps the rows, the list and the table it had, and
    // the count that goes with them, and says so.
    ShowPassStatus(pass.NumCycles(), m_volume.m_values, selection, _("No breaths found in the analysed range"));
    if (pass.NumCycles() < 1)
        return;
    // The count before the pass's series are moved out; breaths carry no mark texts.
    const int found = pass.NumCycles();
    const size_t n = pass.m_rows.size();
    TakeCycles(found, std::move(pass.m_starts), std::move(pass.m_rows), std::vector<wxString>(n), pass.m_window_length);
}

// ---- Calculate.

void CRESPcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    SaveParameterData();
    CalculateRESPParametersForSelection();
    m_time_display_mode = 0;
    m_calc_data.m_column_mask.reset(COfflineCalcData::NUM_COLUMN_BITS - 1);
    const wxString volume = m_chart_channel ? m_chart_channel->GetTitle() : wxString();
    const wxString pressure = m_pressure_channel ? m_pressure_channel->GetTitle() : wxString();
    m_results_text->SetValue(RESPChannelLines(volume, pressure) + SelectionSummary(_("Selection Start:\t")));
    m_notebook->SetSelection(m_notebook->GetPageCount() - 1);
    m_notebook->Refresh();
}

// ---- The results graph.

void CRESPcalculationsdialog::UpdateGraph()
{
    m_update_graph = false;
    wxBusyCursor busy;
    const std::deque<float>& values = m_volume.m_values;
    if (values.empty())
        return;
    if (!CyclesReadyToDraw())
        return;
    m_average_points.clear();
    m_cycle_points.clear();
    MarkCheckedRows();
    const int selected = m_cycle_list->GetSelection();
    const double length = double(m_window_length);
    if (selected >= 0 && size_t(selected) < m_cycle_values.size() && size_t(selected) < m_cycle_starts.size() &&
        m_window_length > 0) {
        // The highlighted breath from its own start.
        const int64_t s = std::max(0, m_cycle_starts[size_t(selected)]);
        const int64_t e = std::min<int64_t>(s + m_window_length, int64_t(values.size()));
        m_cycle_window_start = s;
        for (int64_t p = s; p < e; ++p)
            m_cycle_points.emplace_back(double(p - s) / length,
                                        CycleGraphFraction(values[size_t(p)], m_y_min, m_y_max));
    }
    CalculateMeanSd();
    m_marker_texts.clear();
    m_marker_x.clear();
    m_marker_y.clear();
    DrawRESPGraph();
}

void CRESPcalculationsdialog::DrawRESPGraph()
{
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}

// ---- The axes.

void CRESPcalculationsdialog::OnXAxisScaleChanged(wxCommandEvent&)
{
    if (m_graph_view != 0)
        return;
    m_x_auto = false;
    m_update_graph = true;
}
