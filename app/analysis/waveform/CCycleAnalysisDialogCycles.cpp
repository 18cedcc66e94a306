// The cycle list, the table rows, the curves, the landmarks and the drawing of the results
// graph of the cycle analysis dialogs.
#include "CCycleAnalysisDialog.h"

#include "CAxisPanel.h"
#include "CCycleCurves.h"
#include "CDisplayChannel.h"
#include "CResultsTableBody.h"
#include "CXYDataChart.h"
#include "ZvoSaturatingCast.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>

// Holds the cycles found by an analysis pass and turns them into the list, the table rows and the
// results graph. TakeCycles and TakeDocumentCycles take over a new set and raise m_update_graph;
// drawing then starts with CyclesReadyToDraw, which fixes the X range, and DrawCycles, which
// builds curves and landmarks before it fills the chart. List item k, m_cycle_values[k] and table
// row k + m_units_row stand for the same cycle, so the three have to stay in step. Positions stay
// in samples until DrawCycleGraph labels the time axis in milliseconds.
void CCycleAnalysisDialog::TakeCycles(int n, std::vector<int> starts, std::vector<std::vector<double>> rows,
                                      std::vector<wxString> texts, int64_t window_length)
{
    m_cycle_starts = std::move(starts);
    m_num_cycles = n;
    ListCycles(n);
    m_cycle_values = std::move(rows);
    m_cycle_texts = std::move(texts);
    m_window_length = window_length;
    m_update_graph = true;
}

void CCycleAnalysisDialog::TakeDocumentCycles(const wxString& none_found)
{
    // The count comes from m_cycle_values, so the rows have to be in place before the call. With
    // none, only the status text changes: list, table and m_update_graph stay as they are.
    m_num_cycles = int(m_cycle_values.size());
    if (m_num_cycles < 1) {
        if (m_status_text)
            m_status_text->SetLabel(none_found);
        return;
    }
    ListCycles(m_num_cycles);
    CalculateMeanSd();
    m_update_graph = true;
}

wxString CCycleAnalysisDialog::NoCyclesText(const std::deque<float>& values, const CycleSelection& selection,
                                            const wxString& none_found)
{
    const int64_t size = static_cast<int64_t>(values.size());
    // Both ends are forced into the buffer, and a negative end means up to the last sample. With
    // 1000 values, start 200 and end -1 give 200 to 1000; start 1200 gives 1000 to 1000, an empty
    // range that falls through to none_found.
    const int64_t from = std::clamp<int64_t>(selection.start, 0, size);
    const int64_t to = selection.end < 0 ? size : std::clamp<int64_t>(selection.end, from, size);
    if (to > from) {
        const auto [low, high] = std::minmax_element(values.begin() + from, values.begin() + to);
        // Flat means exactly equal extremes, so a range of one sample counts as flat too.
        if (*low == *high)
            return _("No cycles to analyse: the channel is flat in the analysed range");
    }
    return none_found;
}

void CCycleAnalysisDialog::ShowPassStatus(int found, const std::deque<float>& values, const CycleSelection& selection,
                                          const wxString& none_found)
{
    // One cycle or more empties the status line, which removes the message of an earlier pass that
    // found nothing.
    if (m_status_text)
        m_status_text->SetLabel(found < 1 ? NoCyclesText(values, selection, none_found) : wxString());
}

bool CCycleAnalysisDialog::TakeSelectionPassInput(SelectionPassInput& input)
{
    // On false the input is untouched. On true, marks points at the document's own container, so
    // the input must not be used beyond the document's life.
    if (!m_chart_channel || m_trace_buffer.empty() || !m_document)
        return false;
    input.selection = TakeCursorSelection();
    input.rate = m_document->GetDisplayWindow().m_current_display_speed;
    input.marks = &m_document->GetMarkContainer();
    return true;
}

void CCycleAnalysisDialog::ListCycles(int n)
{
    m_cycle_list->Freeze();
    m_cycle_list->Clear();
    // Labels count from 1 while items count from 0: cycle 3 is item 2. Clear drops the earlier
    // ticks, so every new set starts fully checked with its first cycle highlighted.
    for (int k = 1; k <= n; ++k)
        m_cycle_list->Check(unsigned(m_cycle_list->Append(wxString::Format(wxT("%d"), k))), true);
    if (n > 0)
        m_cycle_list->SetSelection(0);
    m_cycle_list->Thaw();
    SetTableRowsForCycles(n);
}

void CCycleAnalysisDialog::SetTableRowsForCycles(int n)
{
    if (!m_results_table)
        return;
    // The table holds the units rows, one row per cycle and the statistics rows. If units and
    // statistics took 1 and 3 rows, 5 cycles would want 9; a table of 12 then loses the 3 rows
    // from row 9 on. Only the row count is settled here, no cell is written.
    const int wanted = n + m_units_row + CResultsTableBody::NUM_STATISTICS_ROWS;
    const int rows = m_results_table->GetNumberRows();
    if (rows < wanted)
        m_results_table->AppendRows(wanted - rows);
    else if (rows > wanted)
        m_results_table->DeleteRows(wanted, rows - wanted);
}

int CCycleAnalysisDialog::TableCycleRows() const
{
    if (!m_results_table)
        return 0;
    // The reverse of the sum in SetTableRowsForCycles; the two must change together, or
    // CyclesReadyToDraw would see a mismatch on every update.
    return m_results_table->GetNumberRows() - CResultsTableBody::NUM_STATISTICS_ROWS - m_units_row;
}

bool CCycleAnalysisDialog::CyclesReadyToDraw()
{
    // A table that disagrees with the cycle count gets one new detection through the virtual
    // OnRawDataChanged. The count is tested again afterwards because that call need not bring the
    // two into line.
    if (TableCycleRows() != m_num_cycles)
        OnRawDataChanged();
    if (TableCycleRows() != m_num_cycles || m_num_cycles < 2)
        return false;
    m_graph_x_max = double(m_window_length);
    m_graph_x_min = 0.0;
    return true;
}

void CCycleAnalysisDialog::DrawCycles(const std::deque<float>& values, size_t reference,
                                      const std::vector<CycleMarkerSpec>& shown)
{
    // The order matters: BuildCycleCurves sets m_cycle_window_start, from which BuildCycleMarkers
    // places the landmarks, and DrawCycleGraph sends the finished points and markers to the chart.
    BuildCycleCurves(values, reference);
    CalculateMeanSd();
    ShowSelectedCycleRow();
    BuildCycleMarkers(shown, values);
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}

std::vector<bool> CCycleAnalysisDialog::CheckedCycles() const
{
    std::vector<bool> checked(m_cycle_list->GetCount(), false);
    for (size_t k = 0; k < checked.size(); ++k)
        checked[k] = m_cycle_list->IsChecked(unsigned(k));
    return checked;
}

void CCycleAnalysisDialog::MarkCheckedRows()
{
    const std::vector<bool> checked = CheckedCycles();
    // Column 0 of a row carries the tick as 1 or 0. A row beyond the end of the list counts as
    // unchecked, and an empty row is skipped since it has no column 0.
    for (size_t k = 0; k < m_cycle_values.size(); ++k)
        if (!m_cycle_values[k].empty())
            m_cycle_values[k][0] = k < checked.size() && checked[k] ? 1.0 : 0.0;
}

void CCycleAnalysisDialog::BuildCycleCurves(const std::deque<float>& values, size_t reference)
{
    const std::vector<bool> checked = CheckedCycles();
    CCycleCurves::Cycles cycles;
    // The structure only borrows the samples, the rows and the local tick vector, so it is good
    // for this one Build call and must not be kept.
    cycles.values = &values;
    cycles.rows = &m_cycle_values;
    cycles.reference = reference;
    cycles.window_length = m_window_length;
    cycles.checked = &checked;
    cycles.selected = m_cycle_list->GetSelection();
    cycles.y_min = m_y_min;
    cycles.y_max = m_y_max;
    CCycleCurves curves;
    curves.Build(cycles);
    m_average = std::move(curves.m_average);
    m_average_points = ChartPoints(curves.m_average_points);
    m_cycle_points = ChartPoints(curves.m_selected_points);
    // The start of the highlighted cycle's window is kept for BuildCycleMarkers, which needs the
    // same origin as the curve.
    m_cycle_window_start = curves.m_selected_start;
}

void CCycleAnalysisDialog::ShowSelectedCycleRow()
{
    const int selected = m_cycle_list->GetSelection();
    if (!m_results_table || selected == wxNOT_FOUND)
        return;
    // The units rows come first: with one of them, list item 2 is table row 3.
    const int row = selected + m_units_row;
    if (row >= m_results_table->GetNumberRows())
        return;
    // Selecting the row would come back as a click on it.
    wxEventBlocker quiet(m_results_table);
    m_results_table->SelectRow(row);
    m_results_table->MakeCellVisible(row, 0);
}

std::vector<CycleMarkerSpec> CCycleAnalysisDialog::CheckedLandmarks(const std::vector<ListedLandmark>& landmarks) const
{
    std::vector<CycleMarkerSpec> shown;
    for (const ListedLandmark& landmark : landmarks)
        if (m_display_list->IsChecked(landmark.item))
            shown.push_back(landmark.spec);
    return shown;
}

void CCycleAnalysisDialog::BuildCycleMarkers(const std::vector<CycleMarkerSpec>& shown, const std::deque<float>& values)
{
    // Emptied before the test of the highlight, so without a usable one the chart receives no
    // landmarks instead of those of the previous cycle.
    m_marker_texts.clear();
    m_marker_x.clear();
    m_marker_y.clear();
    const int selected = m_cycle_list->GetSelection();
    if (selected == wxNOT_FOUND || size_t(selected) >= m_cycle_values.size())
        return;
    CycleMarkers markers =
        CycleMarkers::Of(shown, m_cycle_values[size_t(selected)], m_cycle_window_start, values, m_y_min, m_y_max);
    m_marker_texts = std::move(markers.labels);
    m_marker_x = std::move(markers.x);
    m_marker_y = std::move(markers.y);
}

void CCycleAnalysisDialog::DrawCycleGraph(float rate)
{
    // Series and colours pair up by position: two empty grey ones, the average in green, the
    // highlighted cycle in red. The list holds addresses of members, so changing m_average_points
    // or m_cycle_points later changes what these entries refer to.
    m_graph_series = {&m_empty_series[0], &m_empty_series[1], &m_average_points, &m_cycle_points};
    const wxColour grey(192, 192, 192);
    m_graph_colours = {grey, grey, wxColour(0, 255, 0), wxColour(255, 0, 0)};
    m_graph_markers.clear();
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    const wxString title = m_chart_channel ? m_chart_channel->GetTitleandUnits() : wxString();
    m_y_axis_panel->SetTitleAndScaling(title, m_y_max, m_y_min, 1, 5, false, wxT("%4.2f"), *wxBLACK);
    // Milliseconds per sample: at 500 samples a second it is 2, so a window of 800 samples is
    // labelled 0 to 1600 ms. A rate of 0 gives 0 instead of a division by zero.
    const double to_ms = rate > 0.0f ? 1000.0 / rate : 0.0;
    m_x_axis_panel->SetTitleAndScaling(_("Time (ms)"), m_graph_x_max * to_ms, m_graph_x_min * to_ms, 0, 5, false,
                                       wxT("%4.2f"), *wxBLACK);
    // The landmarks' X range is in samples, unlike the axis labels above.
    m_xy_chart->SetMultipleCursors(1, m_marker_x, SaturatingCast<int>(m_graph_x_max), m_marker_texts, false, m_marker_y,
                                   wxColour(0, 0, 255));
}
