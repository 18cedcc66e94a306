// The analysis graph of the ECG dialog: the ECG view of a group's cycles and average, the
// artifact view of the classifier values and the waterfall view of the group averages.
#include "CECGcalculationsdialog.h"

#include "AppResources.h"
#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CFlatRange.h"
#include "CXYDataChart.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
using Calc = CAutoMarkCalculation;

// The nine wave points the ECG view marks, in row order, and their labels.
constexpr int ECG_GRAPH_MARKER_ROWS[] = {Calc::ECG_ROW_P_BEGIN, Calc::ECG_ROW_P_PEAK, Calc::ECG_ROW_P_END,
                                         Calc::ECG_ROW_Q_BEGIN, Calc::ECG_ROW_R,      Calc::ECG_ROW_S_END,
                                         Calc::ECG_ROW_T_BEGIN, Calc::ECG_ROW_T_PEAK, Calc::ECG_ROW_T_END};
// Read with the same index as ECG_GRAPH_MARKER_ROWS, so both arrays must keep the same length and
// order.
constexpr const char* ECG_GRAPH_MARKER_LABELS[] = {"Pb", "P", "Pe", "Q", "R", "S", "Tb", "T", "Te"};
// The peaks' labels stand above the curve, the others below it.
constexpr bool ECG_GRAPH_MARKER_ABOVE[] = {false, true, false, false, true, false, false, true, false};
// A share of the graph's height: labels stand 5 percent of it above or below the curve.
constexpr double ECG_GRAPH_LABEL_OFFSET = 0.05;
constexpr int ECG_GRAPH_WATERFALL_STYLE = 16;
constexpr int ECG_GRAPH_DOT_STYLE = 0;
// Starting bounds for the search of the smallest and largest sample; the first ordinary sample
// replaces both.
constexpr double ECG_GRAPH_NO_RANGE = 1000000000.0;

// The callers pass orientation 1 for the vertical axis and 0 for the horizontal one.
void EcgGraphAxis(CAxisPanel* panel, const wxString& title, double top, double bottom, int orientation)
{
    if (panel)
        panel->SetTitleAndScaling(title, top, bottom, orientation, 5, false, "%4.2f", *wxBLACK);
}

wxString EcgGraphChannelTitle(const CDisplayChannel* channel)
{
    return channel ? channel->GetTitleandUnits() : wxString();
}
} // namespace

// The group's own rate if it has a positive one, else the block's, else the display's. This keeps
// the graph usable before any results have been calculated.
double CECGcalculationsdialog::GroupRate(size_t g) const
{
    if (g < m_row_rates.size() && m_row_rates[g] > 0)
        return m_row_rates[g];
    return m_block_rate > 0 ? m_block_rate : double(m_sample_rate);
}

// Maps the shown samples to fractions of the graph. In a view from 100 to 600 sample 350 gets x =
// 0.5, and with a y range of -1 to 3 a value of 1 gets y = 0.5. Values beyond the y range fall
// outside 0 to 1. The view and the y range must be settled first.
std::vector<wxPoint2DDouble> CECGcalculationsdialog::ViewTrace(const std::deque<float>& samples) const
{
    const double length =
        m_view_end_sample > m_view_first_sample ? double(m_view_end_sample - m_view_first_sample) : 1.0;
    const double height = m_y_max - m_y_min;
    // A negative end becomes 0 and gives an empty trace; an end past the data stops at the last
    // sample.
    const size_t end = std::min(size_t(std::max(m_view_end_sample, 0)), samples.size());
    std::vector<wxPoint2DDouble> trace;
    for (size_t j = size_t(std::max(m_view_first_sample, 0)); j < end; ++j)
        trace.emplace_back((double(j) - m_view_first_sample) / length, (samples[j] - m_y_min) / height);
    return trace;
}

void CECGcalculationsdialog::UpdateGraph()
{
    m_update_graph = false;
    switch (m_graph_view) {
    case VIEW_ECG:
        UpdateECGGraph();
        break;
    case VIEW_ARTIFACT:
        DrawArtifactGraph();
        break;
    case VIEW_WATERFALL:
        DrawWaterFallGraph();
        break;
    default:
        break;
    }
}

// Prepares what the ECG view shows for the selected group: the shown sample range, the y scale,
// the single traces, the average, the markers and the baseline. The steps build on each other in
// that order; DrawECGGraph then only passes the results to the chart.
void CECGcalculationsdialog::UpdateECGGraph()
{
    m_update_graph = false;
    wxBusyCursor busy;
    if (m_ecg_data.empty())
        return;
    // No and Cancel both go on with the present results, and the flag stays set, so the next
    // update asks again.
    if (m_classifier_changed && wxMessageBox(_("Settings changed. Recalculate Data?"), _("Recalculate Data"),
                                             wxYES_NO | wxCANCEL | wxICON_QUESTION, this) == wxYES)
        CalculateECGParameters();
    m_trace_positions.clear();
    m_cycle_traces.clear();
    m_average_cycle_trace.clear();
    m_selected_trace.clear();
    m_baseline_trace.clear();
    if (!m_cycle_list || m_cycle_list->IsEmpty())
        return;
    if (m_cycle_list->GetSelection() == wxNOT_FOUND) {
        m_cycle_list->SetSelection(0);
        ShowCyclesInCurrentGroup();
        // ShowCyclesInCurrentGroup has just asked for a redraw, which is already under way here.
        m_update_graph = false;
    }
    const size_t g = size_t(m_cycle_list->GetSelection());
    if (g >= m_group_starts.size())
        return;
    // The last two records are not used as cycles; PickArtifactCycle leaves them out as well. With
    // fewer than two records the result is 0 instead of negative.
    const int usable = std::max(int(m_classifier_data.size()) - 2, 0);
    const int start = m_group_starts[g];
    const int end = g + 1 < m_group_starts.size() ? m_group_starts[g + 1] : usable;
    if (start < 0 || end <= start || m_cycle_waveforms.size() < size_t(end) || size_t(end) > m_classifier_data.size())
        return;
    // The first cycle's waveform sets the length of the average for the whole group.
    const size_t samples = m_cycle_waveforms[size_t(start)].size();
    // With no cycle chosen in the list, the group's first cycle is the selected one.
    const int chosen =
        m_cycles_list && m_cycles_list->GetSelection() != wxNOT_FOUND ? m_cycles_list->GetSelection() : 0;
    const int selected = start + chosen;

    // The shown part of the cycle window, in samples of the group's block.
    m_x_max = std::min(m_x_max, m_avg_window_end);
    m_x_min = std::max(m_x_min, m_avg_window_start);
    const double r = GroupRate(g);
    // Seconds become samples counted from the window's start. With a window from -0.25 s, a rate
    // of 1000 Hz and a view from 0 to 0.5 s the first sample is 250 and the end 500 + 250 - 1 =
    // 749.
    m_view_first_sample = std::max(SaturatingCast<int>((m_x_min - m_avg_window_start) * r), 0);
    m_view_end_sample = SaturatingCast<int>(m_x_max * r - m_avg_window_start * r - 1.0);
    const size_t shown_end = std::min(size_t(std::max(m_view_end_sample, 0)), samples);

    const auto valid = [this](int i) { return m_classifier_data[size_t(i)].m_state > 0; };
    // Only valid cycles and their shown samples set the scale, so a rejected cycle that happens to
    // be selected may reach beyond the graph.
    if (m_ecg_autoscale_y) {
        m_y_max = -ECG_GRAPH_NO_RANGE;
        m_y_min = ECG_GRAPH_NO_RANGE;
        for (int i = start; i < end; ++i) {
            if (!valid(i))
                continue;
            const std::deque<float>& w = m_cycle_waveforms[size_t(i)];
            for (size_t j = size_t(m_view_first_sample); j < std::min(shown_end, w.size()); ++j) {
                m_y_max = std::max(m_y_max, double(w[j]));
                m_y_min = std::min(m_y_min, double(w[j]));
            }
        }
        // Has to come before the first ViewTrace call, since that divides by the height of this
        // range.
        CFlatRange::Open(m_y_max, m_y_min);
    }

    // Every sample of the window goes into the average, whatever part is shown.
    std::vector<double> sums(samples, 0.0);
    int counted = 0;
    for (int i = start; i < end; ++i) {
        const std::deque<float>& w = m_cycle_waveforms[size_t(i)];
        // A waveform shorter than the group's first is kept out of the average, because it has no
        // value for every position; it can still be drawn.
        if (valid(i) && w.size() >= samples) {
            for (size_t j = 0; j < samples; ++j)
                sums[j] += w[j];
            ++counted;
        }
        // The selected cycle gets a trace of its own even when it is not valid. Of the others only
        // valid ones are drawn.
        if (i == selected)
            m_selected_trace = ViewTrace(w);
        else if (valid(i)) {
            m_cycle_traces.push_back(ViewTrace(w));
            // Grows in step with m_cycle_traces and records each trace's place in the cycle list,
            // which OnECGGraphDoubleClicked needs to get from a trace back to its cycle.
            m_trace_positions.push_back(i - start);
        }
    }
    if (counted > 0) {
        m_average_work.assign(samples, 0.0f);
        for (size_t j = 0; j < samples; ++j)
            m_average_work[j] = float(sums[j] / counted);
        // Keeps the stored average in line with the cycles valid now; OnECGPointsChanged and the
        // waterfall view read it from there. The group's wave points are not searched again.
        if (g < m_average_cycles.size())
            m_average_cycles[g] = m_average_work;
        m_average_cycle_trace = ViewTrace(m_average_work);
    } else {
        // No valid cycle: the stored average stays, and none is drawn.
        m_average_work = g < m_average_cycles.size() ? m_average_cycles[g] : std::deque<float>();
    }

    m_marker_x.clear();
    m_marker_texts.clear();
    // All marker rows are read without further checks, so the result row must have its full size.
    if (g < m_cycle_values.size() && m_cycle_values[g].size() >= size_t(Calc::ECG_ROW_SIZE)) {
        const std::vector<double>& row = m_cycle_values[g];
        for (size_t m = 0; m < std::size(ECG_GRAPH_MARKER_ROWS); ++m) {
            // Counted from the first shown sample: a point at sample 350 in a view starting at 100
            // becomes 250.
            m_marker_x.push_back(float(row[size_t(ECG_GRAPH_MARKER_ROWS[m])] - m_view_first_sample));
            m_marker_texts.push_back(ECG_GRAPH_MARKER_LABELS[m]);
        }
        // Needs the new marker positions, the average and the y scale, and therefore comes after
        // all three.
        UpdateMarkerTextLocations();
        // The isoelectric level as a share of the height, drawn as a line across the full width.
        const double y = (row[Calc::ECG_ROW_ISOELECTRIC] - m_y_min) / (m_y_max - m_y_min);
        m_baseline_trace = {wxPoint2DDouble(0, y), wxPoint2DDouble(1, y)};
    }
    ShowCycleParameters(size_t(selected));
    DrawECGGraph();
}

// Hands the prepared traces to the chart without calculating them. Each series is added together
// with its colour, so that both lists keep the same index.
void CECGcalculationsdialog::DrawECGGraph()
{
    m_graph_view = VIEW_ECG;
    m_graph_series.clear();
    m_graph_colours.clear();
    for (std::vector<wxPoint2DDouble>& empty : m_empty_traces) {
        empty.clear();
        m_graph_series.push_back(&empty);
        m_graph_colours.push_back(*wxLIGHT_GREY);
    }
    // The average view leaves out the single cycles and the selected one; the average and the
    // baseline are always added.
    if (!m_show_average_only) {
        for (std::vector<wxPoint2DDouble>& trace : m_cycle_traces) {
            m_graph_series.push_back(&trace);
            m_graph_colours.push_back(*wxLIGHT_GREY);
        }
        m_graph_series.push_back(&m_selected_trace);
        m_graph_colours.push_back(*wxBLACK);
    }
    m_graph_series.push_back(&m_average_cycle_trace);
    m_graph_colours.push_back(*wxRED);
    m_graph_series.push_back(&m_baseline_trace);
    m_graph_colours.push_back(*wxGREEN);
    m_graph_markers.clear();
    if (!m_xy_chart)
        return;
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    EcgGraphAxis(m_y_axis_panel, EcgGraphChannelTitle(m_ecg_display_channel), m_y_max, m_y_min, 1);
    EcgGraphAxis(m_x_axis_panel, _("Time"), m_x_max, m_x_min, 0);
    // The marker positions count from the first shown sample, so the chart is given the length of
    // the view to relate them to.
    m_xy_chart->SetMultipleCursors(1, m_marker_x, m_view_end_sample - m_view_first_sample, m_marker_texts, true,
                                   m_marker_y, *wxBLUE);
}

// Places each label near the average curve at its marker, as a fraction of the graph's height.
void CECGcalculationsdialog::UpdateMarkerTextLocations()
{
    const double height = m_y_max - m_y_min;
    m_marker_y.clear();
    float previous = 0.0f;
    for (size_t m = 0; m < m_marker_x.size(); ++m) {
        // The average starts at the window's first sample, not at the view's, so the offset taken
        // off in UpdateECGGraph is added again: 250 + 100 = 350.
        const int k = SaturatingCast<int>(double(m_marker_x[m]) + m_view_first_sample);
        if (k >= 0 && size_t(k) < m_average_work.size()) {
            const bool above = m < std::size(ECG_GRAPH_MARKER_ABOVE) && ECG_GRAPH_MARKER_ABOVE[m];
            const double offset = above ? ECG_GRAPH_LABEL_OFFSET : -ECG_GRAPH_LABEL_OFFSET;
            // A curve height of 0.5 puts a label below at 0.45; at 0.98 a label above would reach
            // 1.03 and is held at 1.0, inside the graph.
            previous = float(std::clamp((m_average_work[size_t(k)] - m_y_min) / height + offset, 0.0, 1.0));
        }
        // A marker outside the averaged window keeps the previous label's height.
        m_marker_y.push_back(previous);
    }
}

void CECGcalculationsdialog::DrawArtifactGraph()
{
    m_graph_view = VIEW_ARTIFACT;
    SaveParameterData();
    // Fills the three point lists, the axis ranges and the polygon, so it must run before the
    // chart receives any of them.
    GetArtifactData();
    m_graph_series = {&m_accepted_points, &m_rejected_points, &m_selected_points};
    m_graph_colours = {*wxGREEN, *wxRED, *wxBLUE};
    m_graph_markers = {ECG_GRAPH_DOT_STYLE, ECG_GRAPH_DOT_STYLE, ECG_GRAPH_DOT_STYLE};
    if (!m_xy_chart)
        return;
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    // A combo box without a selection returns a negative index, which gives an empty axis title.
    const auto name = [this](const wxComboBox* combo, int fallback) {
        const int k = combo ? combo->GetSelection() : fallback;
        return k >= 0 && size_t(k) < m_artifact_param_names.size() ? m_artifact_param_names[size_t(k)] : wxString();
    };
    EcgGraphAxis(m_y_axis_panel, name(m_artifact_y_combo, 1), m_artifact_y_max, m_artifact_y_min, 1);
    EcgGraphAxis(m_x_axis_panel, name(m_artifact_x_combo, 0), m_artifact_x_max, m_artifact_x_min, 0);
    m_xy_chart->SetPolygonCursor(m_artifact_polygon, *wxBLUE);
}

void CECGcalculationsdialog::DrawWaterFallGraph()
{
    // The view range comes from the ECG view. While both ends are equal there is no span to draw.
    if (m_view_end_sample == m_view_first_sample)
        return;
    m_graph_view = VIEW_WATERFALL;
    ClearGraphSeries();
    m_cycle_traces.clear();
    // After detection alone m_num_cycles counts R-R intervals, not groups, so the number of stored
    // averages is checked as well.
    for (int k = 0; k < m_num_cycles && size_t(k) < m_average_cycles.size(); ++k) {
        // The check marks in the group list decide which averages appear.
        if (!m_cycle_list || unsigned(k) >= m_cycle_list->GetCount() || !m_cycle_list->IsChecked(unsigned(k)))
            continue;
        m_cycle_traces.push_back(ViewTrace(m_average_cycles[size_t(k)]));
        m_graph_colours.push_back(*wxBLUE);
        m_graph_markers.push_back(ECG_GRAPH_WATERFALL_STYLE);
    }
    // The chart keeps these pointers: the traces do not move from here on.
    for (std::vector<wxPoint2DDouble>& trace : m_cycle_traces)
        m_graph_series.push_back(&trace);
    if (!m_xy_chart)
        return;
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    // Both axes extend to 1.5 times the upper limit of the ECG view, so a maximum of 2 becomes 3.
    EcgGraphAxis(m_y_axis_panel, EcgGraphChannelTitle(m_ecg_display_channel), 1.5 * m_y_max, m_y_min, 1);
    EcgGraphAxis(m_x_axis_panel, _("Time"), 1.5 * m_x_max, m_x_min, 0);
    m_xy_chart->SetNumCursors(0, false, 0, false);
}

void CECGcalculationsdialog::OnViewECGGraph(wxCommandEvent&)
{
    m_graph_view = VIEW_ECG;
    m_show_average_only = false;
    UpdateECGGraph();
    // UpdateECGGraph draws only when it reaches its end. This call also covers its early returns,
    // such as a dialog without groups.
    DrawECGGraph();
}

// Uses the traces prepared by the last UpdateECGGraph, and only changes which of them are shown.
void CECGcalculationsdialog::OnViewAverageECGGraph(wxCommandEvent&)
{
    m_show_average_only = true;
    m_graph_view = VIEW_ECG;
    DrawECGGraph();
}

void CECGcalculationsdialog::OnViewArtifactGraph(wxCommandEvent&)
{
    m_graph_view = VIEW_ARTIFACT;
    DrawArtifactGraph();
}

void CECGcalculationsdialog::OnViewWaterFallGraph(wxCommandEvent&)
{
    m_graph_view = VIEW_WATERFALL;
    DrawWaterFallGraph();
}

// ---- Scale commands: each on the range of the current view, then a redraw.

CCalculationsDialogBase::AxisRange CECGcalculationsdialog::GraphAxisRange(bool vertical)
{
    // Returns pointers to the view's own members, in the order maximum, minimum, autoscale flag,
    // so a scale command changes them directly. An unknown view gives an empty range.
    switch (m_graph_view) {
    case VIEW_ECG:
        return vertical ? AxisRange{&m_y_max, &m_y_min, &m_ecg_autoscale_y}
                        : AxisRange{&m_x_max, &m_x_min, &m_ecg_autoscale_x};
    case VIEW_ARTIFACT:
        return vertical ? AxisRange{&m_artifact_y_max, &m_artifact_y_min, &m_artifact_autoscale_y}
                        : AxisRange{&m_artifact_x_max, &m_artifact_x_min, &m_artifact_autoscale_x};
    case VIEW_WATERFALL:
        return vertical ? AxisRange{&m_waterfall_y_max, &m_waterfall_y_min, &m_waterfall_autoscale_y}
                        : AxisRange{&m_waterfall_x_max, &m_waterfall_x_min, &m_waterfall_autoscale_x};
    default:
        return {};
    }
}

bool CECGcalculationsdialog::AutoScaleGraphAxis(bool vertical)
{
    CCalculationsDialogBase::AutoScaleGraphAxis(vertical);
    if (m_graph_view != VIEW_ECG)
        return true;
    // In the ECG view the time axis returns to the whole averaged window. The y axis takes the
    // channel's range, which UpdateECGGraph replaces with that of the samples while autoscaling is
    // on.
    if (!vertical) {
        m_x_max = m_avg_window_end;
        m_x_min = m_avg_window_start;
    } else if (m_ecg_display_channel) {
        m_y_max = m_ecg_display_channel->GetYMax();
        m_y_min = m_ecg_display_channel->GetYMin();
    }
    return true;
}

void CECGcalculationsdialog::AfterGraphAxisChange(bool vertical, AxisChange how, bool taken)
{
    // A range entered for the time axis is cut to the averaged window. The redraw is only
    // requested here through the flag.
    if (how == AxisChange::Panel && !vertical && taken && m_graph_view == VIEW_ECG) {
        m_x_max = std::min(m_x_max, m_avg_window_end);
        m_x_min = std::max(m_x_min, m_avg_window_start);
    }
    m_update_graph = true;
}

// ---- Picks and drags on the graph.

void CECGcalculationsdialog::OnGraphDoubleClick(wxCommandEvent&)
{
    if (!m_xy_chart)
        return;
    const double fx = m_xy_chart->m_dclick_x;
    const double fy = m_xy_chart->m_dclick_y;
    // With only the average shown there are no single cycles to pick.
    if (m_graph_view == VIEW_ECG && !m_show_average_only)
        OnECGGraphDoubleClicked(fx, fy);
    else if (m_graph_view == VIEW_ARTIFACT)
        PickArtifactCycle(fx, fy);
}

// Selects the cycle whose trace runs closest to the double click. Distances are measured
// vertically, at the sample under the click.
void CECGcalculationsdialog::OnECGGraphDoubleClicked(double fx, double fy)
{
    m_update_graph = true;
    if (m_cycle_traces.empty())
        return;
    const int g = m_cycle_list && m_cycle_list->GetSelection() != wxNOT_FOUND ? m_cycle_list->GetSelection() : 0;
    const double r = GroupRate(size_t(g));
    // The click's share of the shown samples: 1000 Hz over 0.5 s gives 499 * 0.5 = 249.5 for a
    // click in the middle, before the cast to int.
    const int k = SaturatingCast<int>((r * (m_x_max - m_x_min) - 1) * fx);
    // Heights are fractions of the graph, so this exceeds any ordinary distance. With equal
    // distances the earlier trace is kept.
    double best = 100;
    int found = -1;
    for (size_t t = 0; t < m_cycle_traces.size(); ++t) {
        const std::vector<wxPoint2DDouble>& trace = m_cycle_traces[t];
        if (k < 0 || size_t(k) >= trace.size())
            continue;
        const double distance = std::fabs(trace[size_t(k)].m_y - fy);
        if (distance < best) {
            best = distance;
            found = int(t);
        }
    }
    // Traces leave out the selected and the rejected cycles, so their index is not the list's. In
    // a group of four with entry 0 selected and entry 2 rejected, traces 0 and 1 stand for entries
    // 1 and 3.
    if (found >= 0 && size_t(found) < m_trace_positions.size() && m_cycles_list)
        m_cycles_list->SetSelection(m_trace_positions[size_t(found)]);
}

// Finds the first cycle, in record order, whose point lies near the double click, and selects its
// group and then the cycle itself.
void CECGcalculationsdialog::PickArtifactCycle(double fx, double fy)
{
    const int n = int(m_classifier_data.size()) - 2;
    if (n <= 0 || !m_cycle_list)
        return;
    const double x_span = m_artifact_x_max - m_artifact_x_min;
    const double y_span = m_artifact_y_max - m_artifact_y_min;
    const double x = fx * x_span + m_artifact_x_min;
    const double y = fy * y_span + m_artifact_y_min;
    // The click may miss by one hundredth of the axis on either side: on an axis from 0 to 200 a
    // click at 100 accepts values between 98 and 102.
    const float x_low = float(x - x_span / 100), x_high = float(x + x_span / 100);
    const float y_low = float(y - y_span / 100), y_high = float(y + y_span / 100);
    const int x_parameter = m_artifact_x_combo ? m_artifact_x_combo->GetSelection() : 0;
    const int y_parameter = m_artifact_y_combo ? m_artifact_y_combo->GetSelection() : 1;
    for (int i = 0; i < n; ++i) {
        const CECGClassifierData& cycle = m_classifier_data[size_t(i)];
        const double vx = cycle.GetClassifierValue(x_parameter);
        const double vy = cycle.GetClassifierValue(y_parameter);
        // Written as a negated condition so that a value that is not a number is skipped too.
        if (!(vx > x_low && vx < x_high && vy > y_low && vy < y_high))
            continue;
        for (size_t g = 0; g + 1 < m_group_starts.size(); ++g)
            if (m_group_starts[g] <= i && i < m_group_starts[g + 1]) {
                // The group comes first, because ShowCyclesInCurrentGroup reads this selection,
                // refills the cycle list and selects its first entry. The picked cycle can only be
                // selected after that.
                m_cycle_list->SetSelection(int(g));
                ShowCyclesInCurrentGroup();
                if (m_cycles_list)
                    m_cycles_list->SetSelection(i - m_group_starts[g]);
                return;
            }
        // A matching cycle that belongs to no group ends the search without changing a selection.
        return;
    }
}

void CECGcalculationsdialog::OnXYCursorChanged(wxCommandEvent&)
{
    if (m_graph_view == VIEW_ECG)
        OnECGPointsChanged();
    // Read again: the first call may have switched to the artifact view.
    if (m_graph_view == VIEW_ARTIFACT)
        OnArtifactCursorChanged();
}
