// The electroretinogram window's graphs: the ERG graph of the shown group, the ERG and OP
// waterfalls of the checked groups, the OP graph, their labels, the graph menu and scaling.
#include "CERGcalculationsdialog.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CXYDataChart.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

using ErgCurves = CERGGraphCurves;

constexpr int ERG_THIN_LINE = 2;
constexpr int ERG_LINE = 3;
constexpr int ERG_LABEL_MODE = 6;

// The colours change role with the view. In the ERG graph grey draws the checked sweeps, black the
// highlighted one and blue the average; in the two waterfalls black draws the groups and blue the
// highlighted group.
const wxColour ERG_GREY(192, 192, 192);
const wxColour ERG_BLACK(0, 0, 0);
const wxColour ERG_BLUE(0, 0, 255);

} // namespace

// ---- Helpers.

ErgCurves::Frame CERGcalculationsdialog::GraphFrame() const
{
    // The x limits count samples and the y limits are in the units of the curve. The frame is a
    // snapshot of the current members, so code that changes m_y_max or m_x_range_max has to do so
    // before it asks for a frame, or the curves are built for the old scale.
    ErgCurves::Frame frame;
    frame.x.max = m_x_range_max;
    frame.x.min = m_x_range_min;
    frame.y.max = m_y_max;
    frame.y.min = m_y_min;
    return frame;
}

std::vector<int> CERGcalculationsdialog::CheckedRows() const
{
    // Rows come out in ascending order, so in waterfall mode a row's position in the result can
    // serve as its place in the stack.
    std::vector<int> rows;
    for (unsigned k = 0; k < m_sweep_list->GetCount(); ++k)
        if (m_sweep_list->IsChecked(k))
            rows.push_back(int(k));
    return rows;
}

int CERGcalculationsdialog::HighlightedRow() const
{
    // With no row selected this is wxNOT_FOUND, which is -1 and so equals no row index; the
    // callers compare without testing for it first.
    return m_sweep_list->GetSelection();
}

int CERGcalculationsdialog::ShownRecord(size_t k) const
{
    // Turns a row of the sweep list into an index into the analysis records, through the table
    // that ShowCyclesInCurrentGroup fills. Both the row and the stored index are checked, since
    // the records can be recalculated while the table still holds the earlier indexes. The answer
    // -1 can go straight to SweepOf and BaselineOf.
    if (k >= m_shown_sweep_rows.size())
        return -1;
    const int record = m_shown_sweep_rows[k];
    return record >= 0 && size_t(record) < m_analysis.m_sweep_records.size() ? record : -1;
}

const std::deque<float>* CERGcalculationsdialog::SweepOf(int record) const
{
    // The record -1 from ShownRecord gives a null pointer here, and a stored entry may be null as
    // well, so callers test the result before they read samples.
    if (record < 0 || size_t(record) >= m_analysis.m_sweep_data.size())
        return nullptr;
    return m_analysis.m_sweep_data[size_t(record)];
}

double CERGcalculationsdialog::BaselineOf(int record) const
{
    // A record without a calculated baseline counts as having baseline 0, which leaves its samples
    // unshifted.
    return record >= 0 && size_t(record) < m_analysis.m_sweep_baselines.size()
               ? m_analysis.m_sweep_baselines[size_t(record)]
               : 0.0;
}

void CERGcalculationsdialog::ReadWaterfallOffsets()
{
    m_erg_waterfall_offset = m_erg_offset_spin->GetValue();
    m_op_waterfall_offset = m_op_offset_spin->GetValue();
}

// ---- The idle steps.

void CERGcalculationsdialog::OnRawDataChanged()
{
    // Handles the request that ShowCyclesInCurrentGroup and OnChChanged leave in this flag. The
    // curves are rebuilt first, and m_update_graph then asks for the drawing, which UpdateGraph
    // does.
    m_raw_data_changed = false;
    UpdateERGGraph();
    m_update_graph = true;
}

void CERGcalculationsdialog::UpdateGraph()
{
    UpdateDisplayLabelsinGraph();
    // UpdateDisplayLabelsinGraph sets this flag itself, so it is cleared after that call and not
    // before. A drawing method that has to rescale the curves sets it again.
    m_update_graph = false;
    switch (m_graph_view) {
    case VIEW_ERG:
        DrawERGGraph();
        break;
    case VIEW_ERG_WATERFALL:
        DrawERGWaterFallGraph();
        break;
    case VIEW_OP:
        DrawOPGraph();
        break;
    case VIEW_OP_WATERFALL:
        DrawOPWaterfallGraph();
        break;
    default:
        break;
    }
}

// ---- The curves.

void CERGcalculationsdialog::UpdateERGGraph()
{
    // Autoscaling shows the longest sweep in full, from sample 0. It comes before any call of
    // GraphFrame, which reads these limits.
    if (m_x_autoscale) {
        m_x_range_max = double(m_analysis.m_max_sweep_length);
        m_x_range_min = 0;
    }
    const int64_t limit = m_analysis.m_max_sweep_length;
    m_sweep_curves.clear();
    m_highlighted_curve.clear();
    const int highlighted = HighlightedRow();
    if (m_waterfall_mode) {
        m_sweep_list_label->SetLabel(_("Displayed Average"));
        ReadWaterfallOffsets();
        // The notebook page decides which waterfall is meant, and with it which of the two offsets
        // spaces the curves.
        const bool op = m_notebook->GetSelection() == OP_PAGE;
        m_graph_view = op ? VIEW_OP_WATERFALL : VIEW_ERG_WATERFALL;
        const double offset = op ? m_op_waterfall_offset : m_erg_waterfall_offset;
        const std::vector<int> checked = CheckedRows();
        const auto& averages = m_analysis.m_group_averages;
        // The range starts afresh and grows over the checked averages, with the same offsets the
        // curves get below. With an offset of 20, the third checked group enters with 40. Without
        // autoscaling the last range stays in force.
        if (m_waterfall_y_autoscale) {
            m_erg_waterfall_range = ErgCurves::Range();
            for (size_t r = 0; r < checked.size(); ++r)
                if (size_t(checked[r]) < averages.size())
                    ErgCurves::ExtendRange(m_erg_waterfall_range, averages[size_t(checked[r])], limit, 0,
                                           double(r) * offset);
        }
        // GraphFrame takes its y limits from these two members, so they must hold the waterfall
        // range before the curves are built in the loop below.
        m_y_max = m_erg_waterfall_range.max;
        m_y_min = m_erg_waterfall_range.min;
        for (size_t r = 0; r < checked.size(); ++r) {
            // The list can name a group that has no average. It is left out here, but it still
            // uses up its place in the stack, as it does in the range above.
            if (size_t(checked[r]) >= averages.size())
                continue;
            m_sweep_curves.push_back(ChartPoints(
                ErgCurves::Curve(averages[size_t(checked[r])], limit, 0, double(r) * offset, GraphFrame())));
            if (checked[r] == highlighted)
                m_highlighted_curve = m_sweep_curves.back();
        }
        m_update_graph = true;
        return;
    }

    m_sweep_list_label->SetLabel(_("Sweeps in Group"));
    m_average_curve.clear();
    // With no valid group the curves have already been emptied, so the redraw requested here shows
    // an empty graph instead of the previous group's curves.
    if (m_current_group < 0 || m_current_group >= m_analysis.m_num_groups) {
        m_update_graph = true;
        return;
    }
    // The shown group again from its checked rows.
    SaveCheckedSweepsInfo();
    // Takes the range from the checked sweeps, less their baselines. A sweep that is highlighted
    // but not checked is drawn without widening the scale.
    if (m_erg_y_autoscale) {
        m_erg_auto_range = ErgCurves::Range();
        for (size_t k = 0; k < m_sweep_list->GetCount(); ++k) {
            const int record = ShownRecord(k);
            const std::deque<float>* sweep = SweepOf(record);
            if (sweep && m_sweep_list->IsChecked(unsigned(k)))
                ErgCurves::ExtendRange(m_erg_auto_range, *sweep, limit, BaselineOf(record), 0);
        }
        m_y_max = m_erg_auto_range.max;
        m_y_min = m_erg_auto_range.min;
    }
    // The order matters from here on: the average must exist before UpdateERGGraphScaling turns it
    // into a curve, and the y limits set above must be in place for the same reason.
    m_analysis.AverageGroup(m_current_group);
    UpdateERGGraphScaling();
    CalculateParametersForCurrentGroup(m_current_group);
    // The list gets one entry per group, and groups beyond the rows of the notes grid keep an
    // empty text.
    m_cycle_texts.assign(size_t(std::max(m_num_groups, 0)), wxString());
    for (int i = 0; i < m_num_groups && i < m_notes_grid->GetNumberRows(); ++i)
        m_cycle_texts[size_t(i)] = m_notes_grid->GetCellValue(i, 0);
    UpdateERGTable();
    // The labels are placed a second time because UpdateERGGraphScaling placed them before the
    // group's parameters were recalculated, so they still came from the old row.
    UpdateDisplayLabelsinGraph();
    m_rescale_pending = false;
}

// Rebuilds the curves of the shown group for the current limits without averaging or measuring
// again, which is enough after an axis change. The drawing methods call it while m_rescale_pending
// is set, and UpdateERGGraph calls it after new data.
void CERGcalculationsdialog::UpdateERGGraphScaling()
{
    const int64_t limit = m_analysis.m_max_sweep_length;
    const ErgCurves::Frame frame = GraphFrame();
    m_sweep_curves.clear();
    m_highlighted_curve.clear();
    m_average_curve.clear();
    const int highlighted = HighlightedRow();
    // In waterfall mode the list holds groups instead of sweeps, so its rows must not be looked up
    // as records and the loop does not run.
    for (size_t k = 0; k < m_sweep_list->GetCount() && !m_waterfall_mode; ++k) {
        const int record = ShownRecord(k);
        const std::deque<float>* sweep = SweepOf(record);
        if (!sweep)
            continue;
        const bool checked = m_sweep_list->IsChecked(unsigned(k));
        // A highlighted sweep is built even when it is unchecked, so that it can be looked at
        // before it is included. It then goes into m_highlighted_curve alone.
        if (!checked && int(k) != highlighted)
            continue;
        std::vector<wxPoint2DDouble> curve = ChartPoints(ErgCurves::Curve(*sweep, limit, BaselineOf(record), 0, frame));
        // The copy has to come before the move below, which empties the local curve.
        if (int(k) == highlighted)
            m_highlighted_curve = curve;
        if (checked)
            m_sweep_curves.push_back(std::move(curve));
    }
    // A group of -1 is read as group 0, which keeps the conversion to an unsigned index from
    // wrapping to a huge number.
    const size_t g = size_t(std::max(m_current_group, 0));
    if (g < m_analysis.m_group_averages.size())
        m_average_curve = ChartPoints(ErgCurves::Curve(m_analysis.m_group_averages[g], limit, 0, 0, frame));
    UpdateDisplayLabelsinGraph();
    m_rescale_pending = false;
    m_update_graph = true;
}

void CERGcalculationsdialog::UpdateWaterfallGraphScaling()
{
    // In the other views the pending flag stays set, so the rescale is not lost and is done by the
    // method that draws them.
    if (m_graph_view != VIEW_ERG_WATERFALL && m_graph_view != VIEW_OP_WATERFALL)
        return;
    ReadWaterfallOffsets();
    const double offset = m_graph_view == VIEW_OP_WATERFALL ? m_op_waterfall_offset : m_erg_waterfall_offset;
    const int64_t limit = m_analysis.m_max_sweep_length;
    const auto& averages = m_analysis.m_group_averages;
    const int highlighted = HighlightedRow();
    m_sweep_curves.clear();
    m_highlighted_curve.clear();
    const std::vector<int> checked = CheckedRows();
    size_t rank = 0;
    for (int item : checked) {
        // An empty average has no first sample to take as its baseline, so it is skipped. It takes
        // no place in the stack either: with groups 1, 2 and 3 checked, group 2 empty and an
        // offset of 20, group 3 has rank 1 and gets 20.
        if (size_t(item) >= averages.size() || averages[size_t(item)].empty())
            continue;
        const std::deque<float>& a = averages[size_t(item)];
        // The first sample serves as the baseline, so the curves are spaced by the offset and not
        // by the level at which each average happens to start.
        m_sweep_curves.push_back(
            ChartPoints(ErgCurves::Curve(a, limit, double(a.front()), double(rank) * offset, GraphFrame())));
        if (item == highlighted)
            m_highlighted_curve = m_sweep_curves.back();
        ++rank;
    }
    UpdateDisplayLabelsinGraph();
    m_rescale_pending = false;
    m_update_graph = true;
}

void CERGcalculationsdialog::UpdateDisplayLabelsinGraph()
{
    // The three lists are parallel, with one entry per label, so they are emptied and filled
    // together. They stay empty when the group is out of range or has not been measured.
    m_marker_x.clear();
    m_marker_texts.clear();
    m_marker_y.clear();
    const int g = m_current_group;
    if (g >= 0 && size_t(g) < m_analysis.m_rows.size() && m_analysis.IsMeasured(g)) {
        // The OP average is handed over in the OP view alone; a null pointer tells GroupLabels to
        // do without it.
        const std::deque<float>* op = m_graph_view == VIEW_OP && size_t(g) < m_analysis.m_op_group_averages.size()
                                          ? &m_analysis.m_op_group_averages[size_t(g)]
                                          : nullptr;
        const ErgCurves::Labels labels =
            ErgCurves::GroupLabels(m_analysis.m_rows[size_t(g)], m_analysis.IsMissing(g, CERGGroupAnalysis::ROW_A_WAVE),
                                   m_analysis.IsMissing(g, CERGGroupAnalysis::ROW_B_MAXIMUM),
                                   m_analysis.m_group_averages[size_t(g)], op, GraphFrame());
        m_marker_x = labels.x;
        m_marker_texts = labels.texts;
        m_marker_y = labels.y;
    }
    m_update_graph = true;
}

// ---- Drawing.

std::vector<CERGcalculationsdialog::ChartSeries> CERGcalculationsdialog::SweepSeries(const wxColour& colour, int style,
                                                                                     const wxColour& highlight,
                                                                                     int highlight_style) const
{
    // The series hold pointers to the member curves and no copies. They are valid until
    // m_sweep_curves or m_highlighted_curve is changed, so any rescale has to happen before this
    // call.
    std::vector<ChartSeries> series;
    for (const auto& curve : m_sweep_curves)
        series.push_back({&curve, colour, style});
    // The highlighted curve goes last, after the sweep curves. It is added even when it is empty,
    // so the series list always has at least one entry.
    series.push_back({&m_highlighted_curve, highlight, highlight_style});
    return series;
}

CERGGraphCurves::Range CERGcalculationsdialog::BaseRange() const
{
    CERGGraphCurves::Range y;
    y.max = m_y_max;
    y.min = m_y_min;
    return y;
}

void CERGcalculationsdialog::ShowSeries(const std::vector<ChartSeries>& series, const wxString& y_title,
                                        const CERGGraphCurves::Range& y, float rate)
{
    ClearGraphSeries();
    for (const ChartSeries& s : series) {
        // The chart's list takes pointers to non-const vectors, hence the cast. The points are not
        // copied here, so the vectors must outlive this call; the callers pass members for that
        // reason and not local curves.
        m_graph_series.push_back(const_cast<std::vector<wxPoint2DDouble>*>(s.points));
        m_graph_colours.push_back(s.colour);
        m_graph_markers.push_back(s.style);
    }
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
    m_y_axis_panel->SetTitleAndScaling(y_title, y.max, y.min, 1, 5, false, wxT("%4.2f"), *wxBLACK);
    // Converts sample numbers to milliseconds for the axis text. At a rate of 2000 a sample lasts
    // 0.5 ms, so a range of 0 to 500 samples is labelled 0 to 250 ms. A rate of 0 gives an axis
    // from 0 to 0 instead of a division by zero.
    const double to_ms = rate > 0 ? 1000.0 / rate : 0.0;
    m_x_axis_panel->SetTitleAndScaling(_("Time (ms)"), m_x_range_max * to_ms, m_x_range_min * to_ms, 0, 5, false,
                                       wxT("%4.2f"), *wxBLACK);
}

void CERGcalculationsdialog::ShowLabels()
{
    // The chart wants the width of the x range as an integer, and the cast clamps a value too
    // large for it. The waterfalls call this with empty lists.
    m_xy_chart->SetMultipleCursors(ERG_LABEL_MODE, m_marker_x, SaturatingCast<int>(m_x_range_max - m_x_range_min),
                                   m_marker_texts, false, m_marker_y, ERG_BLUE);
}

void CERGcalculationsdialog::DrawERGGraph()
{
    // This method and DrawERGWaterFallGraph hand over to each other when the view does not match.
    // The view cannot be both at once, so the call goes across at most once.
    if (m_graph_view == VIEW_ERG_WATERFALL) {
        DrawERGWaterFallGraph();
        return;
    }
    // A rescale rebuilds m_sweep_curves, which would leave the pointers in the series dangling, so
    // it must come before SweepSeries.
    if (m_rescale_pending)
        UpdateERGGraphScaling();
    std::vector<ChartSeries> series = SweepSeries(ERG_GREY, ERG_THIN_LINE, ERG_BLACK, ERG_THIN_LINE);
    series.push_back({&m_average_curve, ERG_BLUE, ERG_LINE});
    const wxString title = m_erg_display_channel ? m_erg_display_channel->GetTitleandUnits() : wxString();
    ShowSeries(series, title, BaseRange(), m_sample_rate);
    ShowLabels();
}

void CERGcalculationsdialog::DrawERGWaterFallGraph()
{
    if (m_graph_view == VIEW_ERG) {
        DrawERGGraph();
        return;
    }
    if (m_rescale_pending)
        UpdateWaterfallGraphScaling();
    const std::vector<ChartSeries> series = SweepSeries(ERG_BLACK, ERG_THIN_LINE, ERG_BLUE, ERG_LINE);
    // The labels belong to a single group and would make no sense on the stack. They are cleared
    // after the rescale, because the rescale fills them again.
    m_marker_x.clear();
    m_marker_texts.clear();
    m_marker_y.clear();
    ShowSeries(series, _("WaterFall Plot"), m_erg_waterfall_range, m_sample_rate);
    ShowLabels();
}

void CERGcalculationsdialog::DrawOPGraph()
{
    if (m_rescale_pending)
        UpdateERGGraphScaling();
    // The OP curve is rebuilt at each drawing, so it needs no rescale of its own. The rescale
    // above is for the ERG average, which is drawn thin beside it for comparison.
    m_op_curve.clear();
    const size_t g = size_t(std::max(m_current_group, 0));
    if (g < m_analysis.m_op_group_averages.size())
        m_op_curve = ChartPoints(
            ErgCurves::Curve(m_analysis.m_op_group_averages[g], m_analysis.m_max_sweep_length, 0, 0, GraphFrame()));
    const std::vector<ChartSeries> series = {{&m_op_curve, ERG_BLACK, ERG_LINE},
                                             {&m_average_curve, ERG_BLUE, ERG_THIN_LINE}};
    UpdateDisplayLabelsinGraph();
    ShowSeries(series, _("OP Plot"), BaseRange(), m_sample_rate);
    ShowLabels();
}

void CERGcalculationsdialog::DrawOPWaterfallGraph()
{
    if (m_rescale_pending)
        UpdateWaterfallGraphScaling();
    // The spin controls are read at each drawing, so a changed offset takes effect without a new
    // calculation.
    ReadWaterfallOffsets();
    const double offset = m_op_waterfall_offset;
    const auto& ops = m_analysis.m_op_group_averages;
    const int64_t limit = m_analysis.m_max_sweep_length;
    // One flag per group that has an OP average; checked rows beyond that are dropped here, so the
    // loops below can use the same index for both lists.
    std::vector<bool> checked(ops.size(), false);
    for (int item : CheckedRows())
        if (size_t(item) < checked.size())
            checked[size_t(item)] = true;
    if (m_waterfall_y_autoscale) {
        m_op_waterfall_range = ErgCurves::Range();
        size_t rank = 0;
        for (size_t i = 0; i < ops.size(); ++i)
            if (checked[i])
                ErgCurves::ExtendRange(m_op_waterfall_range, ops[i], limit, 0, double(rank++) * offset);
    }
    ErgCurves::Frame frame = GraphFrame();
    // GraphFrame carries the limits of m_y_max and m_y_min, which can belong to another graph, so
    // the y part is replaced by the range of this waterfall.
    frame.y = m_op_waterfall_range;
    // The outer vector gets its full size before the loop, because the series keep addresses of
    // its elements and growing it later could move them. It is a member so that the points outlive
    // this method.
    m_op_waterfall_curves.assign(ops.size(), std::vector<wxPoint2DDouble>());
    std::vector<ChartSeries> series;
    size_t rank = 0;
    const int highlighted = HighlightedRow();
    for (size_t i = 0; i < ops.size(); ++i) {
        if (!checked[i])
            continue;
        m_op_waterfall_curves[i] = ChartPoints(ErgCurves::Curve(ops[i], limit, 0, double(rank++) * offset, frame));
        const bool lit = int(i) == highlighted;
        series.push_back({&m_op_waterfall_curves[i], lit ? ERG_BLUE : ERG_BLACK, lit ? ERG_LINE : ERG_THIN_LINE});
    }
    m_marker_x.clear();
    m_marker_texts.clear();
    m_marker_y.clear();
    ShowSeries(series, _("OP WaterFall Plot"), m_op_waterfall_range, m_sample_rate);
    ShowLabels();
}

void CERGcalculationsdialog::DrawLightAmpGraph() {}

// ---- The menu and the scales.

void CERGcalculationsdialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([this](wxMenu& menu) {
        menu.Append(ID_VIEW_ERG_GRAPH, _("ERG Graph"));
        menu.Append(ID_VIEW_OP_GRAPH, _("OP Graph"));
        menu.Append(ID_VIEW_LIGHT_AMP_GRAPH, _("Amplitude Stimulus Graph"));
        menu.Append(ID_EXPORT_AVG_DATA, _("Export Avg. Data"));
        if (m_graph_view == VIEW_ERG)
            AppendYAxisScaleItems(menu);
    });
}

// Returns pointers to the members that scale the current view, so that a caller can change them in
// place. The plain ERG and OP views share m_y_max and m_y_min, while each waterfall has its own
// range. The OP view has no flag for automatic scaling, and a view without a vertical scale gives
// an empty result, which AfterGraphAxisChange detects by its null max.
CCalculationsDialogBase::AxisRange CERGcalculationsdialog::GraphAxisRange(bool vertical)
{
    if (!vertical)
        return {&m_x_range_max, &m_x_range_min, &m_x_autoscale};
    switch (m_graph_view) {
    case VIEW_ERG:
        return {&m_y_max, &m_y_min, &m_erg_y_autoscale};
    case VIEW_ERG_WATERFALL:
        return {&m_erg_waterfall_range.max, &m_erg_waterfall_range.min, &m_waterfall_y_autoscale};
    case VIEW_OP:
        return {&m_y_max, &m_y_min};
    case VIEW_OP_WATERFALL:
        return {&m_op_waterfall_range.max, &m_op_waterfall_range.min, &m_waterfall_y_autoscale};
    default:
        return {};
    }
}

bool CERGcalculationsdialog::AutoScaleGraphAxis(bool vertical)
{
    if (!vertical) {
        m_x_range_max = double(m_analysis.m_max_sweep_length);
        m_x_range_min = 0;
        m_x_autoscale = true;
        return true;
    }
    switch (m_graph_view) {
    case VIEW_ERG:
        // The flag also lets the next UpdateERGGraph replace this range by that of the checked
        // sweeps. Without a bound channel the limits stay as they are.
        m_erg_y_autoscale = true;
        if (m_erg_display_channel) {
            const double maximum = m_erg_display_channel->GetYMax();
            const double minimum = m_erg_display_channel->GetYMin();
            m_y_max = maximum + (maximum - minimum) / 10;
            m_y_min = minimum - (m_y_max - minimum) / 10;
        }
        return true;
    case VIEW_ERG_WATERFALL: {
        // The stacked averages of the checked groups, framed with their offsets, until the
        // next data change takes the range from the curves again.
        m_waterfall_y_autoscale = true;
        ReadWaterfallOffsets();
        m_erg_waterfall_range = CERGGraphCurves::Range();
        const std::vector<int> checked = CheckedRows();
        for (size_t r = 0; r < checked.size(); ++r)
            if (size_t(checked[r]) < m_analysis.m_group_averages.size())
                CERGGraphCurves::ExtendRange(m_erg_waterfall_range, m_analysis.m_group_averages[size_t(checked[r])],
                                             m_analysis.m_max_sweep_length, 0, double(r) * m_erg_waterfall_offset);
        // The curves are built against these two members, so they have to follow the new waterfall
        // range.
        m_y_max = m_erg_waterfall_range.max;
        m_y_min = m_erg_waterfall_range.min;
        return true;
    }
    case VIEW_OP_WATERFALL:
        // Setting the flag is enough here, because DrawOPWaterfallGraph works out the range from
        // the checked groups when it draws.
        m_waterfall_y_autoscale = true;
        return true;
    default:
        return false;
    }
}

void CERGcalculationsdialog::AfterGraphAxisChange(bool vertical, AxisChange how, bool taken)
{
    // A redraw is requested in all cases, but the curves are rescaled only if the tests below let
    // the change through: an automatic scale must have been taken, and any other vertical change
    // needs a view that has a vertical range.
    m_update_graph = true;
    if (vertical && (how == AxisChange::Automatic ? !taken : GraphAxisRange(true).max == nullptr))
        return;
    // The ERG waterfall's range is the one the graph shows; the OP waterfall's only after a
    // drag on the axis panel.
    const bool shown_range =
        m_graph_view == VIEW_ERG_WATERFALL || (m_graph_view == VIEW_OP_WATERFALL && how == AxisChange::Panel);
    if (vertical && taken && how != AxisChange::Automatic && shown_range) {
        const AxisRange range = GraphAxisRange(true);
        m_y_max = *range.max;
        m_y_min = *range.min;
    }
    // The rebuild is left to the next drawing, so several axis changes before it cost one rescale.
    m_rescale_pending = true;
}

void CERGcalculationsdialog::OnXAxisScaleChanged(wxCommandEvent&) {}
