// Detection, the spike types, the sorting, the two lists, the sorting graph's rectangle and
// the views of the spike analysis dialog.
#include "CSpikeCalculationsDialog.h"

#include "AppResources.h"
#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CSpikeTypeSums.h"
#include "CStatusLabelProgress.h"
#include "CVirtualCheckList.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "SpikeSettings.h"
#include "SpikeSorting.h"
#include "SpikeTypeList.h"
#include "ZvoAvailableCores.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <future>

namespace {

// A normalised coordinate of the sorting graph, in single precision as the chart takes it.
double Normalised(double value, double min, float span)
{
    // Values off the axis are not cut: they fall below 0 or above 1. On an axis from -1.06 to
    // 8.06, heights 2 and 5 become about 0.34 and 0.66.
    return static_cast<double>(static_cast<float>((value - min) / static_cast<double>(span)));
}

// An axis around [low, high] with a margin of 1.02 times its span on both sides.
void AxisAroundExtremes(double high, double low, double& axis_max, double& axis_min)
{
    // Must match SortingAxis of the graphs, or auto scale would change the range that a detection
    // has just set.
    const double margin = static_cast<double>(static_cast<float>(high - low)) * 1.02;
    axis_max = high + margin;
    axis_min = low - margin;
}

} // namespace

// ---- Find Spikes.

void CSpikeCalculationsDialog::OnCalculateButtonClick(wxCommandEvent&)
{
    if (!m_display_channel || m_trace_buffer.empty())
        return;
    SaveParameterData();
    // A detection sorts what it found; without one the types may have changed since.
    if (m_detect_needed)
        UpdateClassifierData();
    else
        SortSpikesIntoTypes();
    // The first group becomes current whichever was selected before, since the old selection may
    // have no spikes in the new sorting.
    if (!m_cycle_list->IsEmpty()) {
        m_cycle_list->SetSelection(0);
        ShowCyclesInCurrentGroup();
    }
}

// Runs one detection from the settings to the drawn sorting graph. The order matters: thresholds,
// then the search for the display's peaks in the background, the pass over the data, the sampling
// rate, the axes, the sorting, and last the drawing, which uses all of them.
void CSpikeCalculationsDialog::UpdateClassifierData()
{
    using namespace spikesettings;
    // The request is cleared before the work, so that redraws caused by the steps below do not
    // start a second detection.
    m_detect_needed = false;
    if (!m_display_channel || m_trace_buffer.empty() || !m_document)
        return;
    wxBusyCursor busy;
    const long n = SaturatingCast<long>(static_cast<double>(m_trace_points));
    // The two cursors may stand in either order. A negative start is taken as 0, and if both are
    // negative the whole trace is used: cursors -1 and 500 give 0 to 500, while -1 and -1 give 0
    // to n.
    long start = SaturatingCast<long>(std::min(m_data_chart->m_cursor_location[0], m_data_chart->m_cursor_location[1]));
    long stop = SaturatingCast<long>(std::max(m_data_chart->m_cursor_location[0], m_data_chart->m_cursor_location[1]));
    if (start < 0) {
        start = 0;
        if (stop < 0)
            stop = n;
    }
    m_cursor_start = start;
    m_cursor_stop = stop;
    const float display_speed = m_document->GetDisplayWindow().m_current_display_speed;
    m_selection_length = display_speed > 0 ? static_cast<double>(stop - start) / display_speed : 0.0;
    SaveParameterData();

    // A reference to the stored parameters, not a copy: the thresholds written below reach
    // FindSpike_Location through it.
    std::vector<double>& s = m_calc_data.m_parameters;
    // At least 1, so that nothing is divided by 0 and the thresholds stay within the channel's
    // extremes. A range from -40 to 80 with a sensitivity of 4 gives thresholds of -10 and 20.
    const double sensitivity = std::max(s[SENSITIVITY], 1.0);
    m_upper_threshold = static_cast<float>(m_channel_y_max / sensitivity);
    m_lower_threshold = static_cast<float>(m_channel_y_min / sensitivity);
    s[UPPER_THRESHOLD] = m_upper_threshold;
    s[LOWER_THRESHOLD] = m_lower_threshold;
    // The display's peaks are searched meanwhile on a thread of their own: the pass below
    // reads the block, not the display values.
    StartPreviewPeaks(start, stop);
    m_spike_x_max = s[MAX_DURATION];
    m_spike_x_min = 0.0;

    const int range = m_data_range_combo->GetSelection();
    wxDateTime first = m_document->GetDisplayWindow().m_data_start_time;
    if (range == RANGE_COMPLETE_FILE) {
        // The cursor fields carry the choice of range to the pass: -2 for the complete file, -1
        // for the current block, and otherwise the selected points themselves.
        m_cursor_start = m_cursor_stop = -2;
    } else if (range == RANGE_CURRENT_BLOCK) {
        m_cursor_start = m_cursor_stop = -1;
    } else if (first.IsValid() && display_speed > 0) {
        // The selection starts later than the display, so its start time is moved on: point 500 at
        // a display speed of 250 lies 2000 ms after the first.
        const double ms = std::round(static_cast<double>(start) / display_speed * 1000.0);
        first.Add(wxTimeSpan::Milliseconds(wxLongLong(SaturatingCast<int64_t>(ms))));
        m_start_date_time = first.GetValue().GetValue();
    }
    // The pass writes its windows over the last detection's, and adds each into its type's
    // sums while it is still in the cache.
    m_spike_data.clear();
    m_cycle_starts.clear();
    CDataModule& module = m_document->DataModule();
    // The sums are made with the type windows as they are before the pass. SortSpikesIntoTypes
    // checks afterwards whether they still hold.
    CSpikeTypeSums sums(spiketypes::SpikeTypeWindows(m_spike_types));
    CStatusLabelProgress status(m_status_text);
    module.FindSpike_Location(first, m_channel_index, m_cycle_starts, m_spike_data, m_spike_waveforms, m_cursor_start,
                              m_cursor_stop, s, &status, 0.0, nullptr, &sums);
    // Fetches the background search before m_spike_markers is handed to the chart at the end.
    ShowPreviewPeaks();
    if (first.IsValid())
        m_start_date_time = first.GetValue().GetValue();
    // The spikes' positions and windows count the samples of their blocks.
    long from = 0;
    long to = 0;
    float block_speed = 0.0f;
    if (module.GetBlockSpanAtDisplayStart(m_channel_index, from, to, block_speed) && block_speed > 0)
        m_sampling_speed = block_speed;

    // Set here and cleared by the sorting. With no spikes found the sorting returns early and the
    // request stays.
    m_sort_needed = true;
    // The axes must be set before SetCurrentTypeData, which draws the sorting graph on them.
    if (spikesorting::SpikeCount(m_spike_data) > 0)
        SetSortingRangesFromExtremes();
    SortSpikesIntoTypes(&sums);
    SetCurrentTypeData();
    m_data_chart->UpdateData(m_trace_buffer.data(), static_cast<int>(n), 2, m_spike_markers.data());
}

void CSpikeCalculationsDialog::StartPreviewPeaks(long start, long stop)
{
    // The trace buffer holds the n display values first and the threshold line behind them; there
    // is one marker for each display value.
    const size_t n = m_spike_markers.size();
    const double span = m_channel_y_max - m_channel_y_min;
    // The line is drawn as a fraction of the channel's range: a threshold of 20 between -40 and 80
    // lies at 60 / 120 = 0.5. A channel without range gets 0 and no division.
    const float line =
        span != 0.0 ? static_cast<float>((static_cast<double>(m_upper_threshold) - m_channel_y_min) / span) : 0.0f;
    // The threshold line's values are all the same: all 0 since the channel was read, or
    // the last line drawn.
    if (n > 0 && !(m_trace_buffer[n] == line))
        std::fill(m_trace_buffer.begin() + static_cast<std::ptrdiff_t>(n), m_trace_buffer.end(), line);
    const float upper = m_upper_threshold;
    const float lower = m_lower_threshold;
    // The bounds and thresholds are captured as copies, so the only member that the thread reads
    // is m_channel_values. That must not change until ShowPreviewPeaks has fetched the result.
    m_preview_search = std::async(std::launch::async, [this, n, upper, lower, start, stop] {
        std::vector<int> peaks;
        CAutoMarkCalculation::FindMaxVctrIndices(m_channel_values, m_channel_values, peaks, static_cast<int>(n), upper,
                                                 lower, static_cast<int>(start), static_cast<int>(stop), 0, nullptr);
        return peaks;
    });
}

void CSpikeCalculationsDialog::ShowPreviewPeaks()
{
    // Fetching the result makes the future invalid, so a second call without a new search returns
    // here.
    if (!m_preview_search.valid())
        return;
    const std::vector<int> peaks = m_preview_search.get();
    // Only the peaks marked last time are reset, not the whole marker array. This works as long as
    // m_marked_peaks lists exactly the markers that are set, which is why a peak is entered there
    // together with its marker.
    for (int peak : m_marked_peaks)
        m_spike_markers[static_cast<size_t>(peak)] = 0.0f;
    m_marked_peaks.clear();
    for (int peak : peaks)
        if (peak >= 0 && static_cast<size_t>(peak) < m_spike_markers.size()) {
            m_spike_markers[static_cast<size_t>(peak)] = 1.0f;
            m_marked_peaks.push_back(peak);
        }
}

void CSpikeCalculationsDialog::SetSortingRangesFromExtremes()
{
    SpikeTypeWindow extremes;
    // Without extremes both axes keep their range.
    if (!spikesorting::SpikeExtremesWindow(m_spike_data, extremes))
        return;
    AxisAroundExtremes(extremes.height_max, extremes.height_min, m_height_axis_max, m_height_axis_min);
    AxisAroundExtremes(extremes.width_max, extremes.width_min, m_width_axis_max, m_width_axis_min);
}

// ---- Sorting.

void CSpikeCalculationsDialog::SortSpikesIntoTypes(const CSpikeTypeSums* sums)
{
    if (spikesorting::SpikeCount(m_spike_data) == 0 || m_spike_types.empty())
        return;
    SpikeTypeWindow extremes;
    spikesorting::SpikeExtremesWindow(m_spike_data, extremes);
    // Type 0 takes the extremes of all spikes as its window. This has to precede the next line,
    // which copies the windows that the sorting uses.
    spiketypes::SetWindows(m_spike_types[0], extremes);
    const std::vector<SpikeTypeWindow> windows = spiketypes::SpikeTypeWindows(m_spike_types);
    spikesorting::SortSpikesIntoTypes(m_spike_data, windows);
    // The sums collected during the pass are used only if their windows sort as the present ones
    // do, which saves reading all waveforms again. Otherwise the averages would belong to another
    // sorting, and they are calculated from the waveforms on at most four threads.
    if (sums && sums->SortsAs(windows))
        m_type_averages = sums->Averages();
    else
        m_type_averages = spikesorting::SpikeTypeAverages(m_spike_data, m_spike_waveforms, m_spike_types.size(),
                                                          std::min(ZvoAvailableCores(), 4u));
    m_sort_needed = false;
}

void CSpikeCalculationsDialog::UpdateGraph()
{
    m_update_graph = false;
    const int selected = m_cycle_list->GetSelection();
    // The group list decides the type here; the sorting graph takes it from the type combo again
    // in GetSortingData.
    m_current_type = selected == wxNOT_FOUND ? 0 : selected;
    // The sorting comes before the drawing, because all four views use the type codes.
    if (m_sort_needed)
        SortSpikesIntoTypes();
    switch (m_graph_view) {
    case VIEW_SORTING:
        DrawSortingGraph();
        break;
    case VIEW_HISTOGRAM:
        DrawHistogramGraph();
        break;
    case VIEW_PERIODS:
        DrawIBPGraph();
        break;
    default:
        UpdateSPIKEGraph();
        break;
    }
}

// ---- The type list.

void CSpikeCalculationsDialog::UpdateTypeCombo()
{
    // Both lists are filled in the same order, so item k stands for type k in each. Other methods
    // rely on this when they use a selection as an index. Clearing the list also drops its check
    // marks.
    m_type_combo->Clear();
    m_cycle_list->Clear();
    for (size_t k = 0; k < m_spike_types.size(); ++k) {
        const wxString label = k == 0 ? _("UnSorted") : spikesorting::SpikeTypeLabel(static_cast<int>(k));
        m_type_combo->Append(label);
        m_cycle_list->Append(label);
    }
    const int last = static_cast<int>(m_spike_types.size()) - 1;
    // After a deletion the current type may be past the end: with three types left, 3 becomes 2.
    // The inner max keeps the upper bound at 0 for an empty list, since clamp needs bounds in
    // order.
    m_current_type = std::clamp(m_current_type, 0, std::max(last, 0));
    if (last >= 0) {
        m_type_combo->SetSelection(m_current_type);
        m_cycle_list->SetSelection(m_current_type);
    }
    ShowTypeColour();
}

void CSpikeCalculationsDialog::ShowTypeColour()
{
    if (m_current_type < 0 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    const wxColour& colour = m_spike_types[static_cast<size_t>(m_current_type)].m_colour;
    // Both colours are set alike, which turns the whole button into a sample of the type's colour.
    m_type_colour_button->SetForegroundColour(colour);
    m_type_colour_button->SetBackgroundColour(colour);
    m_type_colour_button->Refresh();
}

// Shows the current type in the spin controls, on the colour button and in the sorting graph. The
// combo must already be on m_current_type, because the drawing reads the type from there.
void CSpikeCalculationsDialog::SetCurrentTypeData()
{
    if (m_current_type < 0 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    CSpikeClassifierParameters& type = m_spike_types[static_cast<size_t>(m_current_type)];
    // Type 0 is left out, as its window is not entered but set from the spikes' extremes.
    if (m_current_type > 0)
        type.CheckValues();
    ShowTypeWindows(type);
    ShowTypeColour();
    DrawSortingGraph();
}

void CSpikeCalculationsDialog::ShowTypeWindows(const CSpikeClassifierParameters& type)
{
    m_height_max_spin->SetValue(type.m_height_max);
    m_height_min_spin->SetValue(type.m_height_min);
    m_width_max_spin->SetValue(type.m_width_max);
    m_width_min_spin->SetValue(type.m_width_min);
}

// The counterpart of ShowTypeWindows. It has to be called before m_current_type changes, or the
// spin controls' bounds would go into the newly chosen type. Type 0 is not stored.
void CSpikeCalculationsDialog::StoreCurrentTypeWindows()
{
    if (m_current_type < 1 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    CSpikeClassifierParameters& type = m_spike_types[static_cast<size_t>(m_current_type)];
    type.m_height_max = m_height_max_spin->GetValue();
    type.m_height_min = m_height_min_spin->GetValue();
    type.m_width_max = m_width_max_spin->GetValue();
    type.m_width_min = m_width_min_spin->GetValue();
}

void CSpikeCalculationsDialog::OnSpikeTypeComboboxSelected(wxCommandEvent&)
{
    StoreCurrentTypeWindows();
    m_sort_needed = true;
    // Without a selection the combo returns -1, which becomes type 0.
    m_current_type = std::max(m_type_combo->GetSelection(), 0);
    SetCurrentTypeData();
}

void CSpikeCalculationsDialog::OnSpikeTypeAddButtonClick(wxCommandEvent&)
{
    StoreCurrentTypeWindows();
    m_sort_needed = true;
    // The new type's index becomes the current one first, so that UpdateTypeCombo selects it. Its
    // check mark can be set only afterwards, when the list has the item.
    m_current_type = static_cast<int>(spiketypes::AddSpikeType(m_spike_types));
    UpdateTypeCombo();
    m_cycle_list->Check(static_cast<unsigned>(m_current_type));
    SetCurrentTypeData();
}

void CSpikeCalculationsDialog::OnSpikeTypeDeleteButtonClick(wxCommandEvent&)
{
    // If DeleteSpikeType refuses, the types are unchanged and nothing has to be shown again.
    if (!spiketypes::DeleteSpikeType(m_spike_types, m_type_combo->GetSelection()))
        return;
    UpdateTypeCombo();
    // Type codes are indexes into the type list, so the spikes are sorted anew as soon as the
    // types behind the deleted one have moved.
    SortSpikesIntoTypes();
    // The type that moved up shows its own windows, so that the next change is stored into
    // it and not the deleted type's bounds.
    SetCurrentTypeData();
}

void CSpikeCalculationsDialog::OnSpikeTypeSaveButtonClick(wxCommandEvent&)
{
    // Only stores the bounds and leaves two requests: UpdateGraph sorts first and then draws the
    // present view.
    StoreCurrentTypeWindows();
    m_sort_needed = true;
    m_update_graph = true;
}

void CSpikeCalculationsDialog::OnResetSpikeTypeParameters(wxCommandEvent&)
{
    m_current_type = m_type_combo->GetSelection();
    if (m_current_type < 1 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    const CSpikeClassifierParameters& unsorted = m_spike_types[0];
    // The window of type 0 holds the extremes of all spikes once a sorting has set it. Without
    // positive maxima there is nothing to reset to.
    if (!(unsorted.m_height_max > 0) || !(unsorted.m_width_max > 0))
        return;
    CSpikeClassifierParameters& type = m_spike_types[static_cast<size_t>(m_current_type)];
    spiketypes::SetWindows(type, spiketypes::SpikeTypeWindows({unsorted})[0]);
    ShowTypeWindows(type);
    if (m_sort_needed)
        SortSpikesIntoTypes();
    DrawSortingGraph();
}

void CSpikeCalculationsDialog::OnSpikeColorButtonClick(wxCommandEvent&)
{
    if (m_current_type < 0 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    // A reference, so that the chosen colour goes straight into the type, from which the graphs
    // take it.
    wxColour& colour = m_spike_types[static_cast<size_t>(m_current_type)].m_colour;
    colour = AppResources::ChangeColor(this, colour);
    ShowTypeColour();
}

// ---- Requests.

void CSpikeCalculationsDialog::OnClassifierChanged(wxCommandEvent&)
{
    // Settings only ask for a detection, so several can be changed without one pass for each. It
    // runs with the Find Spikes button or the next redraw of the spike view.
    m_detect_needed = true;
    m_raw_data_changed = true;
}

void CSpikeCalculationsDialog::OnClassifierDataChanged(wxSpinEvent&)
{
    m_detect_needed = true;
    m_raw_data_changed = true;
}

void CSpikeCalculationsDialog::OnClassifierDataChanged(wxSpinDoubleEvent&)
{
    m_detect_needed = true;
    m_raw_data_changed = true;
}

void CSpikeCalculationsDialog::OnSortingPlotButtonClick(wxCommandEvent&)
{
    // Corners moved in the graph leave a sorting pending; it is made up here, so that the points
    // appear in the colours of their new types.
    if (m_sort_needed)
        SortSpikesIntoTypes();
    DrawSortingGraph();
}

void CSpikeCalculationsDialog::OnXYCursorChanged(wxCommandEvent&)
{
    // Only the sorting graph has a rectangle whose corners change a type; in the other views the
    // event has no effect.
    if (m_graph_view == VIEW_SORTING)
        OnSortingCursorChanged();
}

// ---- The spikes of the current type.

void CSpikeCalculationsDialog::ShowCyclesInCurrentGroup()
{
    const int selected = m_cycle_list->GetSelection();
    m_current_type = selected == wxNOT_FOUND ? 0 : selected;
    const size_t n = spikesorting::SpikeCount(m_spike_data);
    if (n == 0)
        return;
    std::vector<int> spikes;
    std::vector<bool> checked;
    for (size_t i = 0; i < n; ++i) {
        const int code = m_spike_data[i].m_type_code;
        // A group lists its excluded spikes too, which carry the negative code. For group 2, the
        // codes 2, -2, 1, 2 give spikes 0, 1 and 3, with spike 1 unchecked.
        if (code != m_current_type && code != -m_current_type)
            continue;
        spikes.push_back(static_cast<int>(i));
        checked.push_back(code == m_current_type);
    }
    // Must be read before the next line moves the list away.
    const bool none = spikes.empty();
    m_cycles_list->SetRows(std::move(spikes), std::move(checked));
    // The list has already been emptied when the message appears, and the return skips the redraw
    // request.
    if (none) {
        wxMessageBox(_("No Spikes detected in this Group"), _("Message"), wxOK, this);
        return;
    }
    m_cycles_list->SetSelection(0);
    const int row = m_units_row + m_current_type;
    // The table may not have this type's row yet, since its rows are made only when the parameters
    // are calculated.
    if (m_results_table && row < m_results_table->GetNumberRows()) {
        m_results_table->SelectRow(row);
        m_results_table->MakeCellVisible(row, 0);
    }
    m_update_graph = true;
}

void CSpikeCalculationsDialog::OnSPIKECyclesChanged(wxCommandEvent&)
{
    const int item = m_cycles_list->GetSelection();
    if (item == wxNOT_FOUND)
        return;
    long k = -1;
    // The row's text is read as the spike's index. One that is no number, negative or past the
    // spikes found is ignored.
    if (!m_cycles_list->GetString(static_cast<unsigned>(item)).ToLong(&k) || k < 0 ||
        static_cast<size_t>(k) >= spikesorting::SpikeCount(m_spike_data))
        return;
    // A reference into the spike data, so the new code is stored directly. Filling the list again
    // then asks for a redraw, and the curve of an unchecked spike disappears.
    int32_t& code = m_spike_data[static_cast<size_t>(k)].m_type_code;
    code = spikesorting::CheckedTypeCode(code, m_cycles_list->IsChecked(static_cast<unsigned>(item)));
    ShowCyclesInCurrentGroup();
}

// ---- The sorting graph's data.

void CSpikeCalculationsDialog::GetSortingData()
{
    // Prepares the points of each type and the current type's rectangle as fractions of the
    // sorting axes. If it returns early, the earlier points and rectangle stay.
    if (m_spike_data.size() < 2 || m_spike_types.empty())
        return;
    SpikeTypeWindow extremes;
    spikesorting::SpikeExtremesWindow(m_spike_data, extremes);
    spiketypes::SetWindows(m_spike_types[0], extremes);
    m_current_type = m_type_combo->GetSelection();
    if (m_current_type < 0 || static_cast<size_t>(m_current_type) >= m_spike_types.size())
        return;
    CSpikeClassifierParameters& type = m_spike_types[static_cast<size_t>(m_current_type)];
    type.CheckValues();
    // The spans are rounded to single precision as in OnSortingCursorChanged, so that a corner
    // converted to the graph and back meets the same scale.
    const float height_span = static_cast<float>(m_height_axis_max - m_height_axis_min);
    const float width_span = static_cast<float>(m_width_axis_max - m_width_axis_min);
    auto point = [&](double height, double width) {
        return wxPoint2DDouble(Normalised(height, m_height_axis_min, height_span),
                               Normalised(width, m_width_axis_min, width_span));
    };
    // The order of the corners is fixed: smallest height and width, greatest height, greatest of
    // both, greatest width. OnSortingCursorChanged tells from the corner's number which bound was
    // moved, so a change here needs one there.
    m_sorting_polygon = {point(type.m_height_min, type.m_width_min), point(type.m_height_max, type.m_width_min),
                         point(type.m_height_max, type.m_width_max), point(type.m_height_min, type.m_width_max)};
    m_sorting_points.assign(m_spike_types.size(), {});
    const size_t n = spikesorting::SpikeCount(m_spike_data);
    for (size_t i = 0; i < n; ++i) {
        const CSpikeClassifierData& spike = m_spike_data[i];
        // Excluded spikes have a negative code and are put with type 0, so code -2 appears among
        // the unsorted points and not in group 2.
        const size_t k = spike.m_type_code > 0 ? static_cast<size_t>(spike.m_type_code) : 0;
        if (k < m_sorting_points.size())
            m_sorting_points[k].push_back(point(spike.m_height, spike.m_width));
    }
}

void CSpikeCalculationsDialog::OnSortingCursorChanged()
{
    m_sorting_polygon = m_xy_chart->m_polygon_points;
    const int v = m_xy_chart->m_active_cursor;
    // The rectangle of type 0 cannot be changed by dragging: its window is set from the extremes
    // at each sorting.
    const bool user_type = m_current_type > 0 && static_cast<size_t>(m_current_type) < m_spike_types.size();
    if (user_type && v >= 1 && static_cast<size_t>(v) <= m_sorting_polygon.size()) {
        CSpikeClassifierParameters& type = m_spike_types[static_cast<size_t>(m_current_type)];
        // The chart counts its corners from 1 and the vector from 0.
        const wxPoint2DDouble& corner = m_sorting_polygon[static_cast<size_t>(v - 1)];
        const double height_span = static_cast<float>(m_height_axis_max - m_height_axis_min);
        const double width_span = static_cast<float>(m_width_axis_max - m_width_axis_min);
        // The reverse of Normalised: on an axis from -1.06 to 8.06, a corner at 0.5 means a height
        // of -1.06 + 0.5 * 9.12 = 3.5.
        const double height = m_height_axis_min + corner.m_x * height_span;
        const double width = m_width_axis_min + corner.m_y * width_span;
        // Each corner changes one bound only: 1 the lowest height, 2 the lowest width, 3 the
        // greatest height, 4 the greatest width. The corner's movement along the other axis is not
        // stored.
        switch (v) {
        case 1:
            type.m_height_min = height;
            break;
        case 2:
            type.m_width_min = width;
            break;
        case 3:
            type.m_height_max = height;
            break;
        case 4:
            type.m_width_max = width;
            break;
        default:
            break;
        }
        // The bounds are checked before they are shown, because the spin controls' values are
        // stored back into the type later.
        type.CheckValues();
        ShowTypeWindows(type);
    }
    // The spikes keep their types while a corner is moved. The new window counts from the next
    // sorting, which UpdateGraph, the sorting plot button or Find Spikes brings.
    m_sort_needed = true;
    m_update_graph = false;
}

// ---- The graph menu and the views.

void CSpikeCalculationsDialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([](wxMenu& menu) {
        menu.Append(ID_VIEW_SPIKE_GRAPH, _("View SPIKE Graph"));
        menu.Append(ID_VIEW_AVERAGE_SPIKE_GRAPH, _("View Average SPIKE Graph"));
        menu.Append(ID_VIEW_SORTING_GRAPH, _("View Sorting Graph"));
        menu.Append(ID_EXPORT_AVG_DATA, _("Export Avg. Data"));
        menu.Append(ID_VIEW_HISTOGRAM, _("View Histogram"));
        menu.Append(ID_EXPORT_HISTOGRAM, _("Export Histogram Data"));
        menu.Append(ID_VIEW_PERIOD_GRAPH, _("View Period graph"));
        AppendAxisScaleItems(menu);
    });
}

void CSpikeCalculationsDialog::OnViewSPIKEGraph(wxCommandEvent&)
{
    // The flag outlasts this call, so later redraws of the spike view keep showing all curves or
    // only the average, whichever was chosen last.
    m_average_only = false;
    UpdateSPIKEGraph();
}

void CSpikeCalculationsDialog::OnViewAverageSPIKEGraph(wxCommandEvent&)
{
    m_average_only = true;
    UpdateSPIKEGraph();
}

void CSpikeCalculationsDialog::OnViewSortingGraph(wxCommandEvent&)
{
    DrawSortingGraph();
}

void CSpikeCalculationsDialog::OnViewHistogramGraph(wxCommandEvent&)
{
    // No preparation is needed: the drawing builds the histogram itself, from the type codes of
    // the last sorting.
    DrawHistogramGraph();
}

void CSpikeCalculationsDialog::OnViewIBPGraph(wxCommandEvent&)
{
    DrawIBPGraph();
}
