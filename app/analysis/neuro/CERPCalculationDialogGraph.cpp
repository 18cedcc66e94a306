// The event-related potential window: the graph, its menu, axes, cursors and double click,
// and the export of the averages.
#include "CERPCalculationDialog.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CERPAverageExport.h"
#include "CXYDataChart.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Turns the averaged stimulus entries into curves, axes and movable cursors, and lets the user act
// on them. Work passes through two flags: m_raw_data_changed leads to OnRawDataChanged, which
// rebuilds m_graph from the lists and m_stimuli, and m_update_graph leads to UpdateGraph, which
// draws what was built. Moving a cursor, double-clicking a curve or changing an axis alters the
// shared state and sets a flag instead of drawing. The chart receives pointers to the curves
// inside m_graph, so they must outlive the drawing call.
const wxColour ERP_LIGHT_GREY(192, 192, 192);
const wxColour ERP_BLACK(0, 0, 0);
const wxColour ERP_RED(255, 0, 0);
const wxColour ERP_GREEN(0, 255, 0);
const wxColour ERP_BLUE(0, 0, 255);
constexpr int ERP_CURSOR_MODE = 1;

} // namespace

void CERPCalculationDialog::OnRawDataChanged()
{
    // The redraw is requested after the rebuild because UpdateERPGraphData clears m_update_graph
    // and sets it again only if Build succeeds. This way the graph is redrawn in either case.
    m_raw_data_changed = false;
    UpdateERPGraphData();
    m_update_graph = true;
}

void CERPCalculationDialog::UpdateGraph()
{
    if (m_graph_view == 0)
        DrawERPGraph();
    m_update_graph = false;
}

void CERPCalculationDialog::UpdateERPGraphData()
{
    m_update_graph = false;
    CERPGraphData::View view;
    view.average_view = m_average_view;
    view.current_stimulus = m_current_stimulus;
    // The list's count asked once: each ask walks the toolkit's store.
    const unsigned items = m_segment_list->GetCount();
    // The checks mean segments in the entry view and whole stimuli in the averages view;
    // average_view tells Build which of the two it is given.
    view.checked.resize(items);
    for (unsigned k = 0; k < items; ++k)
        view.checked[k] = m_segment_list->IsChecked(k);
    view.selected = m_segment_list->GetSelection();
    view.window_start_ms = m_window_start_ms;
    view.window_end_ms = m_window_end_ms;
    view.rate = SegmentRate();
    // The chart reads the segments' samples; their points are written only where it needs them.
    m_graph.m_points_on_demand = true;
    // When nothing can be built, the dialog keeps its previous ranges and cursor positions.
    if (!m_graph.Build(m_stimuli, view))
        return;
    // Copied back so that the dialog and the built graph agree on which entry is shown.
    m_current_stimulus = view.current_stimulus;
    m_x_min = m_graph.m_x_min;
    m_x_max = m_graph.m_x_max;
    m_y_min = m_graph.m_y_min;
    m_y_max = m_graph.m_y_max;
    CalculateMeanSd();
    CERPGraphData::PlaceDefaultCursors(m_graph.m_first_sample, m_graph.m_last_sample, m_cursor_samples);
    // Markers are offsets from the first sample shown, not sample numbers: with a first sample of
    // 100, a cursor at sample 200 gets 100. Only m_num_cursors of them are made, while
    // m_cursor_samples always holds MAX_CURSORS positions.
    m_marker_x.assign(size_t(m_num_cursors), 0.0f);
    for (size_t k = 0; k < m_marker_x.size() && k < m_cursor_samples.size(); ++k)
        m_marker_x[k] = float(m_cursor_samples[k] - m_graph.m_first_sample);
    m_update_graph = true;
}

void CERPCalculationDialog::DrawERPGraph()
{
    m_graph_view = 0;
    // Static because m_graph_series keeps its address after this method returns; a local vector
    // would leave a dangling pointer there.
    static std::vector<wxPoint2DDouble> nothing;
    // The curves' versions tell the chart which ones the last rebuild left as they were; the
    // series that stay empty keep one version.
    constexpr uint64_t EMPTY_VERSION = 1;
    // Series, colours and versions are parallel lists: each series added below needs a colour and
    // a version at the same index. Two empty series come first, so segment curve k is series k +
    // 2, which is also why the outlines start with two nulls.
    m_graph_series = {&nothing, &nothing};
    m_graph_colours = {ERP_LIGHT_GREY, ERP_LIGHT_GREY};
    std::vector<uint64_t> versions = {EMPTY_VERSION, EMPTY_VERSION};
    // The segments' outlines, read as their points were written, spare the chart a pass
    // over all of them.
    std::vector<const CLineOutline*> outlines(2, nullptr);
    for (size_t k = 0; k < m_graph.m_segment_curves.size(); ++k) {
        m_graph_series.push_back(&m_graph.m_segment_curves[k]);
        m_graph_colours.push_back(ERP_LIGHT_GREY);
        versions.push_back(k < m_graph.m_segment_versions.size() ? m_graph.m_segment_versions[k] : 0);
        outlines.push_back(k < m_graph.m_segment_outlines.size() ? &m_graph.m_segment_outlines[k] : nullptr);
    }
    // The selected, average and spare curves get no outline, so the outline list ends with the
    // last segment curve and is shorter than the series list.
    m_graph_series.push_back(&m_graph.m_selected_curve);
    m_graph_colours.push_back(ERP_BLACK);
    versions.push_back(m_graph.m_selected_version);
    m_graph_series.push_back(&m_graph.m_average_curve);
    m_graph_colours.push_back(ERP_RED);
    versions.push_back(m_graph.m_average_version);
    m_graph_series.push_back(&m_graph.m_spare_curve);
    m_graph_colours.push_back(ERP_GREEN);
    versions.push_back(EMPTY_VERSION);
    m_graph_markers.clear();
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers, std::move(versions), {},
                           std::move(outlines));
    // A channel without a display channel gives the axis no title.
    const wxString y_title = m_erp_dspl_ch ? m_erp_dspl_ch->GetTitleandUnits() : wxString();
    m_y_axis_panel->SetTitleAndScaling(y_title, m_y_max, m_y_min, 1, 5, false, wxT("%4.2f"), *wxBLACK);
    m_x_axis_panel->SetTitleAndScaling(_("Time (msec)"), m_x_max, m_x_min, 0, 5, false, wxT("%4.2f"), *wxBLACK);
    // The span passed here is in samples, the same unit as the offsets in m_marker_x.
    m_xy_chart->SetMultipleCursors(ERP_CURSOR_MODE, m_marker_x, m_graph.m_last_sample - m_graph.m_first_sample,
                                   m_marker_texts, true, m_marker_y, ERP_BLUE);
}

void CERPCalculationDialog::OnCursorChanged(wxCommandEvent&)
{
    std::vector<float> fractions;
    m_xy_chart->GetOnlyCursorLocations(fractions);
    // These are fractions of the shown span and stay only until the next rebuild, which replaces
    // them with sample offsets. With samples 100 to 500 on show, 0.25 becomes sample 100 + 0.25 *
    // 400 = 200, and later the offset 100.
    m_marker_x = fractions;
    const float first = float(m_graph.m_first_sample);
    const float span = float(m_graph.m_last_sample - m_graph.m_first_sample);
    for (size_t k = 0; k < fractions.size() && k < m_cursor_samples.size(); ++k)
        m_cursor_samples[k] = SaturatingCast<int>(first + fractions[k] * span);
    // The cursor samples are shared by all stimuli, so moving one changes the values of every
    // entry, not just the one on show.
    CalculateParametersForAllGroups();
    m_raw_data_changed = true;
}

void CERPCalculationDialog::OnGraphDoubleClick(wxCommandEvent&)
{
    if (m_graph_view == 0)
        OnERPGraphDoubleClicked();
}

void CERPCalculationDialog::OnERPGraphDoubleClicked()
{
    // The curve number is a position in m_included, not a segment number: with segments 0, 2 and 3
    // included, curve 1 is segment 2. If "Average" is selected, sel equals the number of entries,
    // the test below fails and only a redraw follows.
    const int a = m_graph.NearestCurve(m_xy_chart->m_dclick_x, m_xy_chart->m_dclick_y);
    const int sel = m_cycle_list->GetSelection();
    if (a >= 0 && sel >= 0 && size_t(sel) < m_stimuli.size()) {
        const std::vector<int32_t>& included = m_stimuli[size_t(sel)].m_included;
        if (size_t(a) < included.size()) {
            const int segment = included[size_t(a)];
            // Compared before the selection is changed, as the two would be equal afterwards. The
            // flag is set by hand because selecting from code sends no event.
            if (segment != m_segment_list->GetSelection())
                m_raw_data_changed = true;
            if (segment >= 0 && unsigned(segment) < m_segment_list->GetCount())
                m_segment_list->SetSelection(segment);
        }
    }
    m_update_graph = true;
}

void CERPCalculationDialog::OnViewERPGraph(wxCommandEvent&)
{
    m_graph_view = 0;
    DrawERPGraph();
}

void CERPCalculationDialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([](wxMenu& menu) {
        menu.Append(ID_VIEW_ERP_GRAPH, _("View ERP Graph"));
        menu.Append(ID_EXPORT_AVG_DATA, _("Export Avg. Data"));
        AppendAxisScaleItems(menu);
    });
}

CCalculationsDialogBase::AxisRange CERPCalculationDialog::GraphAxisRange(bool vertical)
{
    // The result points into m_graph, so a caller that writes through it changes the graph's own
    // range and automatic setting. Any view other than 0 gets an empty range.
    if (m_graph_view != 0)
        return {};
    return vertical ? AxisRange{&m_graph.m_y_max, &m_graph.m_y_min, &m_graph.m_y_auto}
                    : AxisRange{&m_graph.m_x_max, &m_graph.m_x_min, &m_graph.m_x_auto};
}

void CERPCalculationDialog::KeepSegmentRange()
{
    m_graph.m_segment_y_max = m_graph.m_y_max;
    m_graph.m_segment_y_min = m_graph.m_y_min;
}

void CERPCalculationDialog::AfterGraphAxisChange(bool vertical, AxisChange how, bool taken)
{
    // An automatic range, or a change that was not taken, leaves the segments' Y range as it was,
    // and so does any change to the X axis. The rebuild is requested in all cases, since
    // UpdateERPGraphData copies the graph's ranges to the members the axes are drawn from.
    if (vertical && taken && how != AxisChange::Automatic)
        KeepSegmentRange();
    m_raw_data_changed = true;
}

void CERPCalculationDialog::ExportAvgData(wxString& path)
{
    const wxString text = CERPAverageExport::Text(m_stimuli);
    // Without text the method ends quietly: no file is written and no message is shown.
    if (text.empty())
        return;
    // The writer tells the user when the file cannot be written, and keeps an existing one.
    WriteResultsTextFile(path, text);
}
