// The four graphs of the spike analysis dialog and their axis operations.
#include "CSpikeCalculationsDialog.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CVirtualCheckList.h"
#include "CXYDataChart.h"
#include "SpikeSorting.h"
#include "CToolkitThread.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

const wxColour LIGHT_GREY(192, 192, 192);
const wxString AXIS_FORMAT = wxT("%4.2f");

// The sorting axis around the extremes: a margin of 1.02 times their span on both sides.
void SortingAxis(double high, double low, double& axis_max, double& axis_min)
{
    // Heights from 2 to 5 give a margin of 1.02 * 3 = 3.06 and an axis from -1.06 to 8.06, so the
    // spikes fill about the middle third of the graph. AxisAroundExtremes does the same arithmetic
    // after a detection; the two must stay alike for auto scale to bring back the range a
    // detection sets.
    const double margin = 1.02 * static_cast<double>(static_cast<float>(high - low));
    axis_max = high + margin;
    axis_min = low - margin;
}

} // namespace

// ---- View 0: the spikes of the current group.

void CSpikeCalculationsDialog::UpdateSPIKEGraph()
{
    // Taking back the redraw request comes first, because this call is the redraw.
    // ShowCyclesInCurrentGroup below can raise it again.
    m_update_graph = false;
    wxBusyCursor busy;
    if (m_channel_values.empty())
        return;
    // A detection that a changed setting asked for is made up here, before any curve is built, as
    // the curves need its spikes, windows and type codes. UpdateClassifierData clears
    // m_detect_needed itself, so the next redraw does not detect again.
    if (m_detect_needed && m_display_channel && !m_trace_buffer.empty()) {
        SaveParameterData();
        if (m_detect_needed)
            UpdateClassifierData();
        SortSpikesIntoTypes();
        // The selection has to be set before the call: ShowCyclesInCurrentGroup reads the current
        // type from it.
        if (!m_cycle_list->IsEmpty()) {
            m_cycle_list->SetSelection(0);
            ShowCyclesInCurrentGroup();
        }
    }
    // Without curves the lists are emptied together, because curve k, its spike and its version
    // share one index.
    if (!BuildSpikeCurves()) {
        m_spike_curves.clear();
        m_spike_curve_spikes.clear();
        m_spike_curve_versions.clear();
        // The test must come before the clear below: only an average that had points counts as
        // changed, and one that was already empty keeps its version.
        if (!m_average_curve.empty())
            m_average_version = m_curve_versions.Next();
        m_average_curve.clear();
    }
    // The drawing also runs with empty curves, so that the chart and the axes show the present
    // state. It sets the view too, which a detection above has left at the sorting graph.
    DrawSPIKEGraph();
}

// Builds the curves of the current type in the fractions of the graph's window that the chart
// takes. False means that there is nothing to draw, and the caller then empties the lists; the
// curves themselves are not touched before the last such return.
bool CSpikeCalculationsDialog::BuildSpikeCurves()
{
    if (m_cycle_list->IsEmpty())
        return false;
    const int selected = m_cycle_list->GetSelection();
    m_current_type = selected == wxNOT_FOUND ? 0 : selected;
    // Without a selection the first group is shown. Filling its cycle list asks for a redraw, and
    // that request is dropped because this rebuild already belongs to one.
    if (selected == wxNOT_FOUND) {
        m_cycle_list->SetSelection(0);
        ShowCyclesInCurrentGroup();
        m_update_graph = false;
    }
    const size_t n = spikesorting::SpikeCount(m_spike_data);
    if (n == 0 || m_spike_waveforms.empty())
        return false;
    const size_t length = m_spike_waveforms.front().size();
    // The visible window is cut to the time that the stored waveforms cover, and the cut range
    // stays in the members for the axis panel and later redraws.
    m_x_max = std::min(m_x_max, m_spike_x_max);
    m_x_min = std::max(m_x_min, m_spike_x_min);
    const double r = m_sampling_speed;
    // Turns the window from times into sample numbers. At a rate of 20000, a window from 0 to
    // 0.002 with m_spike_x_min at 0 gives first point 0, end point 0.002 * 20000 - 1 = 39 and d =
    // 39. The end point is exclusive in the copy below, so samples 0 to 38 are drawn, the last at
    // x = 38/39.
    m_spike_first_point = std::max(SaturatingCast<int>((m_x_min - m_spike_x_min) * r), 0);
    m_spike_end_point = SaturatingCast<int>(m_x_max * r - m_spike_x_min * r - 1.0);
    const double d = static_cast<double>(m_spike_end_point) - m_spike_first_point;
    // While the y axis is automatic, each rebuild takes the channel's range again and replaces
    // what was there.
    if (m_y_auto && m_display_channel) {
        m_y_max = m_channel_y_max;
        m_y_min = m_channel_y_min;
    }
    // A window of no length has no x coordinate: no curve.
    if (!(d > 0) || m_y_max == m_y_min)
        return false;
    const auto first = static_cast<size_t>(m_spike_first_point);
    // A curve's points are (i / d, (sample − y_min) / (y_max − y_min)), the window's samples
    // copied first into run (a waveform's queue is not one block of memory).
    const auto rewrite = [&](std::vector<wxPoint2DDouble>& points, const std::deque<float>& samples,
                             std::vector<float>& run) {
        // The end is the smallest of three limits: this waveform's own size, the first waveform's
        // length and the window's end, with a negative end taken as 0. A waveform shorter than the
        // others is therefore never read past its last sample.
        const size_t end = std::min({samples.size(), length, static_cast<size_t>(std::max(m_spike_end_point, 0))});
        // Capping the start at the end keeps the two iterators in order; a window that begins
        // behind the samples gives an empty run.
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(std::min(first, end));
        run.assign(from, samples.begin() + static_cast<std::ptrdiff_t>(end));
        return curverewrite::RewriteSampleFractions(points, run.data(), run.size(), d, m_y_min, m_y_max - m_y_min);
    };
    // The curves keep their storage from rebuild to rebuild; thousands of them are rewritten
    // on a few threads.
    m_spike_curve_spikes.clear();
    // Only an exact code counts. A spike unchecked in the cycle list carries the negative code,
    // for example -2 in group 2, and so gets no curve there.
    for (size_t i = 0; i < n && i < m_spike_waveforms.size(); ++i)
        if (m_spike_data[i].m_type_code == m_current_type)
            m_spike_curve_spikes.push_back(i);
    const size_t used = m_spike_curve_spikes.size();
    // Storage is reused by position: curve k may have belonged to another spike before, so whether
    // it changed is judged by its points and not by its spike. Added curves start at version 0.
    m_spike_curves.resize(used);
    m_spike_curve_versions.resize(used, 0);
    // One char for each curve, not vector<bool>: that packs its flags into shared words, and
    // threads setting neighbouring flags would race.
    std::vector<char> changed(used, 0);
    constexpr size_t POINTS_PER_THREAD = 500000;
    // With 80 samples each, 5000 spikes make 400000 points and stay on one thread, while 8000 make
    // 640000 and are split over four. The work on curve k writes only element k of the curves and
    // of changed, and the scratch run is local to each range, so no lock is needed. The vectors
    // must not be resized inside.
    CToolkitThread::RunOnThreads(used, used * length > POINTS_PER_THREAD ? 4 : 1, [&](size_t begin, size_t end) {
        std::vector<float> run;
        for (size_t k = begin; k < end; ++k)
            changed[k] = rewrite(m_spike_curves[k], m_spike_waveforms[m_spike_curve_spikes[k]], run) ? 1 : 0;
    });
    // Versions are given out here, after the parallel part, because all of them come from the one
    // shared m_curve_versions.
    for (size_t k = 0; k < used; ++k)
        m_spike_curve_versions[k] = m_curve_versions.After(m_spike_curve_versions[k], changed[k] != 0);
    // A type added after the last sorting has no average yet. Its average curve is emptied under a
    // new version, so that the chart does not keep the previous type's.
    if (static_cast<size_t>(m_current_type) < m_type_averages.size()) {
        std::vector<float> run;
        const bool moved = rewrite(m_average_curve, m_type_averages[static_cast<size_t>(m_current_type)], run);
        m_average_version = m_curve_versions.After(m_average_version, moved);
    } else if (!m_average_curve.empty()) {
        m_average_curve.clear();
        m_average_version = m_curve_versions.Next();
    }
    m_marker_x.clear();
    return true;
}

// Hands the chart the series in a fixed order: the empty ones, the spikes unless only the average
// is wanted, then the average. Series, colours and versions are parallel lists, so whatever is
// added to one has to be added to the others. The series are addresses of vectors in
// m_spike_curves, which a rebuild may move, so the list is made anew for each drawing.
void CSpikeCalculationsDialog::DrawSPIKEGraph()
{
    m_graph_view = VIEW_SPIKES;
    std::vector<uint64_t> versions = StartWithEmptySeries();
    versions.reserve(versions.size() + m_spike_curves.size() + 1);
    // The curve of the spike selected in "Cycles in Group" itself, whatever was excluded
    // before it.
    long selected = -1;
    // A row's text is the spike's index in m_spike_data, not the row number. In a group made of
    // spikes 3, 7 and 12, row 1 reads 7, and the curve whose entry in m_spike_curve_spikes is 7 is
    // drawn black. If the text is no number, selected stays negative and no curve is black.
    const int item = m_cycles_list->GetSelection();
    if (item != wxNOT_FOUND)
        m_cycles_list->GetString(static_cast<unsigned>(item)).ToLong(&selected);
    if (!m_average_only) {
        for (size_t k = 0; k < m_spike_curves.size(); ++k) {
            m_graph_series.push_back(&m_spike_curves[k]);
            const bool highlighted = selected >= 0 && m_spike_curve_spikes[k] == static_cast<size_t>(selected);
            m_graph_colours.push_back(highlighted ? *wxBLACK : LIGHT_GREY);
            versions.push_back(k < m_spike_curve_versions.size() ? m_spike_curve_versions[k] : 0);
        }
    }
    m_graph_series.push_back(&m_average_curve);
    m_graph_colours.push_back(wxColour(255, 0, 0));
    versions.push_back(m_average_version);
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers, std::move(versions));
    const wxString title = m_display_channel ? m_display_channel->GetTitleandUnits() : wxString();
    m_y_axis_panel->SetTitleAndScaling(title, m_y_max, m_y_min, 1, 5, false, AXIS_FORMAT, *wxBLACK);
    m_x_axis_panel->SetTitleAndScaling(m_display_channel ? _("Time") : wxString(), m_x_max, m_x_min, 0, 5, false,
                                       AXIS_FORMAT, *wxBLACK);
    m_xy_chart->SetNumCursors(0, true, 1, false);
    m_xy_chart->Refresh();
}

// ---- View 1: heights against widths.

void CSpikeCalculationsDialog::DrawSortingGraph()
{
    // GetSortingData has to run before the series are collected: it sorts the points by type,
    // scales them to the axes and lays out the rectangle of the type chosen in the combo.
    m_graph_view = VIEW_SORTING;
    SaveParameterData();
    GetSortingData();
    ClearGraphSeries();
    // Both sizes are checked because GetSortingData can return without rebuilding the points,
    // which may then be from another number of types.
    for (size_t k = 0; k < m_sorting_points.size() && k < m_spike_types.size(); ++k) {
        m_graph_series.push_back(&m_sorting_points[k]);
        m_graph_colours.push_back(m_spike_types[k].m_colour);
        m_graph_markers.push_back(0);
    }
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    m_y_axis_panel->SetTitleAndScaling(_("Width (us)"), m_width_axis_max, m_width_axis_min, 1, 5, false, AXIS_FORMAT,
                                       *wxBLACK);
    m_x_axis_panel->SetTitleAndScaling(_("Height"), m_height_axis_max, m_height_axis_min, 0, 5, false, AXIS_FORMAT,
                                       *wxBLACK);
    // The rectangle takes the colour of the type it bounds. m_current_type follows the combo here,
    // so that a dragged corner changes the type that is shown.
    const int current = m_type_combo->GetSelection();
    if (current >= 0 && static_cast<size_t>(current) < m_spike_types.size() && !m_sorting_polygon.empty()) {
        m_current_type = current;
        m_xy_chart->SetPolygonCursor(m_sorting_polygon, m_spike_types[static_cast<size_t>(current)].m_colour);
    }
    m_xy_chart->Refresh();
}

// ---- Views 2 and 3: the histogram and the periods.

void CSpikeCalculationsDialog::ShowMarkMarkers()
{
    // The marker positions are taken anew for each drawing, as they depend on the chosen marks,
    // the bin size and the left edge of the axis.
    GetMarkLocation();
    const double b = BinSize();
    // The span is the axis length in milliseconds, the unit of m_marker_x. Bins 0 to 21 of 0.5 s
    // give 21 * 1000 * 0.5 = 10500, and a marker at 3000 then stands 3 s from the left edge. A bin
    // size of 0 would give no span, so it is at least 1.
    int span = SaturatingCast<int>((m_hist_x_max - m_hist_x_min) * 1000.0 * b);
    if (span <= 0)
        span = 1;
    m_xy_chart->SetMultipleCursors(1, m_marker_x, span, m_marker_texts, false, m_marker_y, *wxBLACK);
}

// Returns the groups to draw, in list order. The limit is the number of histogram curves, so
// CreateSpikeHistogram must have run first. With nothing checked it checks every group in the list
// itself, so that the list and the graph agree.
std::vector<size_t> CSpikeCalculationsDialog::CheckedGroups()
{
    const size_t count = std::min<size_t>(m_histogram_curves.size(), m_cycle_list->GetCount());
    std::vector<size_t> checked;
    for (size_t k = 0; k < count; ++k)
        if (m_cycle_list->IsChecked(static_cast<unsigned>(k)))
            checked.push_back(k);
    if (checked.empty()) {
        for (size_t k = 0; k < count; ++k) {
            m_cycle_list->Check(static_cast<unsigned>(k));
            checked.push_back(k);
        }
    }
    return checked;
}

void CSpikeCalculationsDialog::DrawHistogramGraph()
{
    CreateSpikeHistogram();
    m_graph_view = VIEW_HISTOGRAM;
    ClearGraphSeries();
    const int selected = m_cycle_list->GetSelection();
    for (size_t k : CheckedGroups()) {
        const wxColour& c = m_spike_types[k].m_colour;
        m_graph_series.push_back(&m_histogram_curves[k]);
        // The selected group gets twice the opacity of the others, so it stands out where the
        // filled outlines overlap.
        m_graph_colours.emplace_back(c.Red(), c.Green(), c.Blue(), static_cast<int>(k) == selected ? 100 : 50);
        m_graph_markers.push_back(14);
    }
    ShowBinnedView(_("Count/bin"), m_hist_y_max, m_hist_y_min);
}

void CSpikeCalculationsDialog::DrawIBPGraph()
{
    // One call builds both the counts and the periods, and the two views share the x range in
    // bins; a zoom in one is therefore found again in the other.
    CreateSpikeHistogram();
    m_graph_view = VIEW_PERIODS;
    StartWithEmptySeries();
    for (size_t k : CheckedGroups()) {
        m_graph_series.push_back(&m_period_curves[k]);
        m_graph_colours.push_back(m_spike_types[k].m_colour);
    }
    ShowBinnedView(_("msec"), m_period_y_max, m_period_y_min);
}

// Puts the empty series first in the graph's lists and returns their versions. DrawSPIKEGraph
// appends one version for each further curve; DrawIBPGraph ignores the result, as ShowBinnedView
// updates the chart without versions.
std::vector<uint64_t> CSpikeCalculationsDialog::StartWithEmptySeries()
{
    ClearGraphSeries();
    // The curves' versions tell the chart which ones the last rebuild left as they were; the
    // empty series keep one version.
    constexpr uint64_t EMPTY_VERSION = 1;
    std::vector<uint64_t> versions;
    // The loop variable must be a reference: its address goes into m_graph_series and has to
    // outlive the loop.
    for (auto& empty : m_empty_series) {
        m_graph_series.push_back(&empty);
        m_graph_colours.push_back(LIGHT_GREY);
        versions.push_back(empty.empty() ? EMPTY_VERSION : 0);
    }
    return versions;
}

void CSpikeCalculationsDialog::ShowBinnedView(const wxString& y_title, double y_max, double y_min)
{
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    const double b = BinSize();
    m_y_axis_panel->SetTitleAndScaling(y_title, y_max, y_min, 1, 5, false, AXIS_FORMAT, *wxBLACK);
    // The range is kept in bins and shown in seconds: bins 0 to 21 of 0.5 s label the axis from 0
    // to 10.5.
    m_x_axis_panel->SetTitleAndScaling(_("Time"), m_hist_x_max * b, m_hist_x_min * b, 0, 5, false, AXIS_FORMAT,
                                       *wxBLACK);
    ShowMarkMarkers();
    m_xy_chart->Refresh();
}

double CSpikeCalculationsDialog::BinSize() const
{
    const double b = static_cast<float>(m_bin_size_spin->GetValue());
    // Zero, negative and NaN values all come back as 0, so a caller that divides needs only the
    // one test for b > 0.
    return b > 0 ? b : 0.0;
}

// ---- The axis operations.

void CSpikeCalculationsDialog::OnSetXScale(wxCommandEvent&)
{
    if (m_graph_view == VIEW_SPIKES) {
        if (AppResources::SetScaleWithDialog(this, m_x_max, m_x_min))
            m_x_auto = false;
    } else if (m_graph_view == VIEW_SORTING) {
        AppResources::SetScaleWithDialog(this, m_height_axis_max, m_height_axis_min);
    } else if (const double b = BinSize(); b > 0) {
        // The dialog works in seconds and the members in bins. With bins of 0.5 s, an entered
        // maximum of 10 is stored as bin 20. Without a bin size there is no conversion and the
        // range stays as it is.
        double max = m_hist_x_max * b;
        double min = m_hist_x_min * b;
        if (AppResources::SetScaleWithDialog(this, max, min)) {
            m_hist_x_max = max / b;
            m_hist_x_min = min / b;
            m_auto_hist_x = false;
        }
    }
    m_update_graph = true;
}

void CSpikeCalculationsDialog::OnXAxisScaleChanged(wxCommandEvent&)
{
    const double max = m_x_axis_panel->m_max;
    const double min = m_x_axis_panel->m_min;
    if (m_graph_view == VIEW_SPIKES) {
        // The spike view cannot be widened past the waveforms' window, so the panel's range is cut
        // to it. The other two cases below take the range as it comes.
        m_x_max = std::min(max, m_spike_x_max);
        m_x_min = std::max(min, m_spike_x_min);
        m_x_auto = false;
    } else if (m_graph_view == VIEW_SORTING) {
        m_height_axis_max = max;
        m_height_axis_min = min;
    } else if (const double b = BinSize(); b > 0) {
        m_hist_x_max = max / b;
        m_hist_x_min = min / b;
        m_auto_hist_x = false;
    }
    m_update_graph = true;
}

// Gives the base class the members that hold the shown axis, so that it can work on them directly.
// The histogram and period views share one x range, kept in bins and not in the seconds of the
// axis; for it only the automatic flag is handed out. The sorting axes have no such flag.
CCalculationsDialogBase::AxisRange CSpikeCalculationsDialog::GraphAxisRange(bool vertical)
{
    switch (m_graph_view) {
    case VIEW_SPIKES:
        return vertical ? AxisRange{&m_y_max, &m_y_min, &m_y_auto} : AxisRange{&m_x_max, &m_x_min, &m_x_auto};
    case VIEW_SORTING:
        return vertical ? AxisRange{&m_width_axis_max, &m_width_axis_min}
                        : AxisRange{&m_height_axis_max, &m_height_axis_min};
    case VIEW_HISTOGRAM:
        return vertical ? AxisRange{&m_hist_y_max, &m_hist_y_min, &m_auto_hist_y}
                        : AxisRange{nullptr, nullptr, &m_auto_hist_x};
    default:
        return vertical ? AxisRange{&m_period_y_max, &m_period_y_min, &m_auto_period_y}
                        : AxisRange{nullptr, nullptr, &m_auto_hist_x};
    }
}

bool CSpikeCalculationsDialog::AutoScaleGraphAxis(bool vertical)
{
    if (m_graph_view == VIEW_SORTING) {
        SpikeTypeWindow extremes;
        // Without spikes there are no extremes, and the axes keep their range.
        if (spikesorting::SpikeCount(m_spike_data) > 0 && spikesorting::SpikeExtremesWindow(m_spike_data, extremes)) {
            if (vertical)
                SortingAxis(extremes.width_max, extremes.width_min, m_width_axis_max, m_width_axis_min);
            else
                SortingAxis(extremes.height_max, extremes.height_min, m_height_axis_max, m_height_axis_min);
        }
        return true;
    }
    // Without a channel there is no range to take.
    if (m_graph_view == VIEW_SPIKES && vertical && !m_display_channel)
        return true;
    // The spike view's ranges are written after the base call, so they are what remains. The
    // binned views get no range here: CreateSpikeHistogram takes a fresh one at the next drawing
    // for each axis whose automatic flag is set.
    CCalculationsDialogBase::AutoScaleGraphAxis(vertical);
    if (m_graph_view == VIEW_SPIKES && vertical) {
        m_y_max = m_display_channel->GetYMax();
        m_y_min = m_display_channel->GetYMin();
    } else if (m_graph_view == VIEW_SPIKES) {
        m_x_max = m_spike_x_max;
        m_x_min = m_spike_x_min;
    }
    return true;
}

void CSpikeCalculationsDialog::AfterGraphAxisChange(bool, AxisChange, bool)
{
    m_update_graph = true;
}
