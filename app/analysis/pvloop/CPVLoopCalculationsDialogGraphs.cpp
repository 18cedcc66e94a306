// The graphs of the pressure-volume loop analysis dialog: the seven views, the graph menu,
// the axis ranges of every view and the double-click that picks a loop.
#include "CPVLoopCalculationsDialog.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CXYDataChart.h"
#include "CurveRewrite.h"
#include "PVLoopGraphs.h"
#include "ZvoAvailableCores.h"
#include "ZvoSaturatingCast.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>

namespace {

const wxColour PV_BLACK(0, 0, 0);
const wxColour PV_GREY(192, 192, 192);
const wxColour PV_RED(255, 0, 0);
const wxColour PV_BLUE(0, 0, 255);

// The loop view's drawing styles.
constexpr int STYLE_DOTS = 0;
constexpr int STYLE_THIN_LINE = 2;
constexpr int STYLE_LINE = 3;
constexpr int STYLE_WIDE_LINE = 4;

// The display sheet's rows the loop view colours its series by.
enum DisplayRow
{
    // These are indexes into m_display_colours. The six of them match NUM_DISPLAY_COLOURS, so the
    // occlusion sets follow from row 6: set 0 has row 6, set 1 row 7. A row added here has to
    // raise that constant too.
    ROW_SELECTED_LOOP,
    ROW_PV_LOOPS,
    ROW_PVR_LINES,
    ROW_MARKERS,
    ROW_EES_EA,
    ROW_AVERAGE_LOOP,
};

// In the order of GraphView, because OnGraphMenu indexes the array by view. The texts stay
// untranslated here and go through wxGetTranslation when the menu is built.
const char* const VIEW_ITEMS[] = {"View PVLoops",    "View PRSW",         "View Max dp vs EDV", "View PVA vs EDV",
                                  "View PVA vs ESP", "View E(t) vs Time", "View Markers"};

} // namespace

// ---- The channels' titles: empty without the channel.

wxString CPVLoopCalculationsDialog::PressureUnits() const
{
    // Both the channel and its unit settings may be null; either case gives an empty text, so a
    // view can be titled before a channel is chosen.
    return m_pressure_channel && m_pressure_channel->m_units_settings ? m_pressure_channel->m_units_settings->m_units
                                                                      : wxString();
}

wxString CPVLoopCalculationsDialog::VolumeUnits() const
{
    return m_volume_channel && m_volume_channel->m_units_settings ? m_volume_channel->m_units_settings->m_units
                                                                  : wxString();
}

wxString CPVLoopCalculationsDialog::PressureTitle() const
{
    const wxString title = m_pressure_channel ? m_pressure_channel->GetTitle() : wxString();
    return wxString::Format(wxT("%s (%s)"), title, PressureUnits());
}

wxString CPVLoopCalculationsDialog::VolumeTitle() const
{
    const wxString title = m_volume_channel ? m_volume_channel->GetTitle() : wxString();
    return wxString::Format(wxT("%s (%s)"), title, VolumeUnits());
}

// ---- The common frame of the views.

void CPVLoopCalculationsDialog::ClearSeries()
{
    // m_graph_series holds pointers into m_chart_points, so both are emptied together.
    // m_kept_loop_points is left out on purpose: AddKeptSeries compares the next loop list with
    // it.
    ClearGraphSeries();
    m_graph_versions.clear();
    m_graph_changes.clear();
    m_chart_points.clear();
}

void CPVLoopCalculationsDialog::AddKeptSeries(const std::vector<CycleGraphPoint>& points, uint64_t epoch,
                                              const wxColour& colour, int style)
{
    // The loop list of a pass that gave the same points keeps its copy, and the chart what it
    // made of it.
    // A new list is written over the copy where it differs (no memory taken anew for millions
    // of points); the same points under a new epoch keep the version as well.
    // The chart is told which points were written since the version before.
    XYSeriesChange change{m_kept_loop_version, 0, 0};
    // Version 0 means that no copy exists yet, so the first call enters whatever the epoch. With
    // the same epoch and size the points are not even compared, and the change stays the empty
    // span set above.
    if (m_kept_loop_version == 0 || epoch != m_kept_loop_epoch || m_kept_loop_points.size() != points.size()) {
        curverewrite::Span written;
        // Millions of points are compared on a few threads, each a run of its own.
        constexpr size_t POINTS_PER_THREAD = 500000;
        // 1,600,000 points give 3 threads, 200,000 give 0 and are raised to 1, and 5,000,000 give
        // 10 and are cut to 4 or to the number of cores if that is smaller. The clamp needs at
        // least one core reported, or its bounds would cross.
        const size_t threads =
            std::clamp<size_t>(points.size() / POINTS_PER_THREAD, 1, std::min(ZvoAvailableCores(), 4u));
        // The lambda makes point i from its index alone and only reads the source, so several
        // threads can call it at once for different runs.
        const bool changed = curverewrite::Rewrite(
            m_kept_loop_points, points.size(),
            [&points](size_t i) { return wxPoint2DDouble(points[i].x, points[i].y); }, &written, threads);
        // Taken over even if no point differed, so that the next drawing under this epoch skips
        // the comparison.
        m_kept_loop_epoch = epoch;
        change.first = written.first;
        change.end = written.end;
        // An empty first list changes nothing, yet it must leave version 0, which tells the chart
        // that a series is new at every drawing. If the version was 3 and points differ, it
        // becomes 4, and the change names 3 as the version it starts from.
        if (changed || m_kept_loop_version == 0)
            ++m_kept_loop_version;
    }
    // Points to the member itself and not into m_chart_points, so the address stays the same from
    // one drawing to the next. There is one such copy, hence room for one kept series in a
    // drawing.
    m_graph_series.push_back(&m_kept_loop_points);
    m_graph_versions.push_back(m_kept_loop_version);
    // Brings the changes to the length of the versions, so that the last entry belongs to the
    // series just added.
    m_graph_changes.resize(m_graph_versions.size());
    m_graph_changes.back() = change;
    m_graph_colours.push_back(colour);
    m_graph_markers.push_back(style);
}

void CPVLoopCalculationsDialog::AddSeries(const std::vector<CycleGraphPoint>* points, const wxColour& colour, int style)
{
    std::vector<wxPoint2DDouble>* copy = nullptr;
    // A null list still takes a slot below, with its colour and version, so the series after it
    // keep their positions.
    if (points)
        copy = &m_chart_points.emplace_back(ChartPoints(*points));
    m_graph_series.push_back(copy);
    m_graph_versions.push_back(0);
    m_graph_changes.resize(m_graph_versions.size());
    m_graph_colours.push_back(colour);
    // A series without a style leaves no gap in the marker list, so a view either gives a style to
    // each of its series or calls ShowSeries without styles.
    if (style >= 0)
        m_graph_markers.push_back(style);
}

void CPVLoopCalculationsDialog::ShowSeries(bool with_styles, const wxString& y_title, double y_max, double y_min,
                                           const wxString& x_title, double x_max, double x_min, const wxString& format)
{
    if (!with_styles)
        m_graph_markers.clear();
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers, m_graph_versions, m_graph_changes);
    // If either limit is infinite or not a number, both are replaced: a maximum of infinity with a
    // minimum of 5 becomes 1 and 0. The limits are parameters taken by value, so the stored ranges
    // of the view stay unchanged.
    auto finite = [](double& max, double& min) {
        if (!std::isfinite(max) || !std::isfinite(min)) {
            max = 1.0;
            min = 0.0;
        }
    };
    finite(y_max, y_min);
    finite(x_max, x_min);
    m_y_axis_panel->SetTitleAndScaling(y_title, y_max, y_min, 1, 5, false, format, PV_BLACK);
    m_x_axis_panel->SetTitleAndScaling(x_title, x_max, x_min, 0, 5, false, format, PV_BLACK);
}

void CPVLoopCalculationsDialog::DrawGraph()
{
    switch (m_graph_view) {
    case VIEW_PV_LOOPS:
        DrawPVLoopGraph();
        break;
    case VIEW_PRSW:
        DrawPRSWGraph();
        break;
    case VIEW_DPMAX_EDV:
        DrawMaxdPEDVGraph();
        break;
    case VIEW_PVA_EDV:
        DrawPVAEDVGraph();
        break;
    case VIEW_PVA_ESP:
        DrawPVAESPGraph();
        break;
    case VIEW_EMAX:
        DrawEmaxGraph();
        break;
    case VIEW_MARKERS:
        DrawLocationGraph();
        break;
    default:
        break;
    }
}

// ---- The views.

void CPVLoopCalculationsDialog::DrawPVLoopGraph()
{
    ClearSeries();
    // Falls back to black for a row the colour list does not reach, so a short list cannot be read
    // past its end.
    auto colour = [this](size_t row) { return row < m_display_colours.size() ? m_display_colours[row] : PV_BLACK; };
    const CPVLoopAnalysis& a = m_analysis;
    AddSeries(&a.m_marker_pts, colour(ROW_MARKERS), STYLE_DOTS);
    // Null when there are no points, which keeps the slot: the curves that follow start at the
    // third position in either case.
    AddSeries(a.m_ees_ea_pts.empty() ? nullptr : &a.m_ees_ea_pts, colour(ROW_EES_EA), STYLE_THIN_LINE);

    m_occlusion_curves.clear();
    const PVLoopGraphRange range = GraphRange();
    const unsigned n = m_show_on_graph_checklist->GetCount();
    std::vector<size_t> rows;
    // The items from FIRST_SET_ITEM on come in blocks of one set each, as ListOcclusionSets lays
    // them out. With four kinds, the item 5 places after the first gives set 1 and kind 1, its
    // ESPVR.
    for (unsigned i = PVLoopGraphs::FIRST_SET_ITEM; i < n; ++i) {
        if (!m_show_on_graph_checklist->IsChecked(i))
            continue;
        const size_t k = (i - PVLoopGraphs::FIRST_SET_ITEM) / PVLoopGraphs::NUM_CURVE_KINDS;
        // An item whose block has no loaded set behind it is passed over.
        if (k >= m_occlusion_sets.size())
            continue;
        const int kind = int((i - PVLoopGraphs::FIRST_SET_ITEM) % PVLoopGraphs::NUM_CURVE_KINDS);
        m_occlusion_curves.push_back(PVLoopGraphs::OcclusionCurve(m_occlusion_sets[k], kind, range));
        // Pushed together with the curve, so rows[c] is the colour row of curve c. All curves of
        // one set share a row.
        rows.push_back(NUM_DISPLAY_COLOURS + k);
    }
    for (size_t c = 0; c < m_occlusion_curves.size(); ++c)
        AddSeries(&m_occlusion_curves[c], colour(rows[c]), STYLE_LINE);

    // Checks the count first, because asking a check list about an item it does not have is an
    // error in wxWidgets.
    auto shown = [this](int item) {
        return unsigned(item) < m_show_on_graph_checklist->GetCount() && m_show_on_graph_checklist->IsChecked(item);
    };
    if (shown(SHOW_PV_LOOPS)) {
        // The loop list can hold millions of points, so it goes through the kept copy; the other
        // curves are copied anew for each drawing.
        AddKeptSeries(a.m_loop_pts, a.m_loop_pts_epoch, colour(ROW_PV_LOOPS), STYLE_LINE);
        AddSeries(&a.m_current_loop_pts, colour(ROW_SELECTED_LOOP), STYLE_LINE);
    }
    if (shown(SHOW_ESPVR))
        AddSeries(&m_relations.m_espvr_pts, colour(ROW_PVR_LINES), STYLE_LINE);
    if (shown(SHOW_EDPVR))
        AddSeries(&m_relations.m_edpvr_pts, colour(ROW_PVR_LINES), STYLE_LINE);
    if (shown(SHOW_AVERAGE_LOOP))
        AddSeries(&m_avg_loop_pts, colour(ROW_AVERAGE_LOOP), STYLE_WIDE_LINE);
    ShowSeries(true, PressureTitle(), m_y_max, m_y_min, VolumeTitle(), m_x_max, m_x_min);
}

void CPVLoopCalculationsDialog::DrawRegressionGraph(const std::vector<CycleGraphPoint>& points,
                                                    const std::vector<CycleGraphPoint>& line, const wxString& y_title,
                                                    double y_max, double y_min, const wxString& x_title, double x_max,
                                                    double x_min)
{
    ClearSeries();
    AddSeries(&points, PV_BLACK);
    // Holds the second slot empty so that the line lands in the third, where DrawEmaxGraph puts
    // its curve as well.
    AddSeries(nullptr, PV_GREY);
    AddSeries(&line, PV_BLUE);
    ShowSeries(false, y_title, y_max, y_min, x_title, x_max, x_min);
}

void CPVLoopCalculationsDialog::DrawPRSWGraph()
{
    const CPVLoopAnalysis& a = m_analysis;
    // The choice of unit changes the label alone; the points and limits are drawn as the analysis
    // left them.
    const bool ml = m_volume_units_combo->GetSelection() == VOLUME_UNIT_ML;
    // Item 0, or no choice at all, means EDV. HorizontalRange makes the same test, so the range
    // changed through the axis is the one drawn here.
    const bool vmax = m_prsw_choice->GetSelection() > 0;
    const wxString x_title = wxString::Format(vmax ? wxT("V Max (%s)") : wxT("EDV (%s)"), VolumeUnits());
    DrawRegressionGraph(a.m_prsw_pts, a.m_prsw_line_pts, ml ? wxT("SW (mmHg*mL)") : wxT("SW (mmHg*uL)"), a.m_prsw_ymax,
                        a.m_prsw_ymin, x_title, vmax ? a.m_prsw_vmax_xmax : a.m_prsw_xmax,
                        vmax ? a.m_prsw_vmax_xmin : a.m_prsw_xmin);
}

void CPVLoopCalculationsDialog::DrawMaxdPEDVGraph()
{
    const CPVLoopAnalysis& a = m_analysis;
    DrawRegressionGraph(a.m_dpmax_edv_pts, a.m_dpmax_edv_line_pts, wxT("Max. dPdt"), a.m_dpmax_edv_ymax,
                        a.m_dpmax_edv_ymin, wxString::Format(wxT("EDV (%s)"), VolumeUnits()), a.m_dpmax_edv_xmax,
                        a.m_dpmax_edv_xmin);
}

void CPVLoopCalculationsDialog::DrawPVAEDVGraph()
{
    const CPVLoopAnalysis& a = m_analysis;
    DrawRegressionGraph(a.m_pva_edv_pts, a.m_pva_edv_line_pts, wxT("PVA"), a.m_pva_ymax, a.m_pva_ymin,
                        wxString::Format(wxT("EDV (%s)"), VolumeUnits()), a.m_pva_edv_xmax, a.m_pva_edv_xmin);
}

void CPVLoopCalculationsDialog::DrawPVAESPGraph()
{
    const CPVLoopAnalysis& a = m_analysis;
    DrawRegressionGraph(a.m_pva_esp_pts, a.m_pva_esp_line_pts, wxT("PVA"), a.m_pva_ymax, a.m_pva_ymin,
                        wxString::Format(wxT("ESP (%s)"), PressureUnits()), a.m_pva_esp_xmax, a.m_pva_esp_xmin);
}

void CPVLoopCalculationsDialog::DrawEmaxGraph()
{
    // Has to come before the curve, which is computed from these limits. With the flag off, the
    // limits already in the members are used.
    if (m_auto_y_emax)
        PVLoopGraphs::EmaxRange(m_elastance.m_emax_value, m_elastance.m_emin_value, m_emax_ymax, m_emax_ymin);
    m_emax_curve_pts = PVLoopGraphs::EmaxCurve(m_elastance.m_elastance_values, m_emax_ymax, m_emax_ymin);
    // The time axis starts at 0, and its end follows from the number of steps and the display
    // speed. It is not stored, which is why HorizontalRange has no limits to offer for this view.
    const double time_range = PVLoopGraphs::EmaxTimeRange(
        m_elastance.m_emax_steps, double(m_document->GetDisplayWindow().m_current_display_speed));
    ClearSeries();
    AddSeries(nullptr, PV_BLACK);
    AddSeries(nullptr, PV_GREY);
    AddSeries(&m_emax_curve_pts, PV_BLUE);
    ShowSeries(false, wxT("E(t)"), m_emax_ymax, m_emax_ymin, _("Time from ED (msec)"), time_range, 0.0);
}

void CPVLoopCalculationsDialog::DrawLocationGraph()
{
    const CPVLoopAnalysis& a = m_analysis;
    ClearSeries();
    // Two empty slots come first, so the pressure and volume traces take the third and fourth.
    AddSeries(nullptr, PV_GREY);
    AddSeries(nullptr, PV_GREY);
    AddSeries(&a.m_location_pressure_pts, PV_RED);
    AddSeries(&a.m_location_volume_pts, PV_BLUE);
    // Last in the list, so a missing ECG moves no other series.
    if (m_ecg_channel)
        AddSeries(&a.m_location_ecg_pts, PV_BLACK);
    const double speed = double(m_document->GetDisplayWindow().m_current_display_speed);
    // Milliseconds per displayed sample: a speed of 500 gives 2, so a limit of 400 samples becomes
    // 800 ms. Without a positive speed the factor is 0 and both limits would be 0, so the maximum
    // is then set to 1 to keep an axis of some width.
    const double to_ms = speed > 0.0 ? 1000.0 / speed : 0.0;
    double x_max = a.m_location_xmax * to_ms;
    const double x_min = a.m_location_xmin * to_ms;
    if (!(speed > 0.0))
        x_max = 1.0;
    ShowSeries(false, PressureTitle(), m_y_max, m_y_min, _("Time"), x_max, x_min, wxT("%4.2f"));
    // The chart is handed a copy, so the labels held by the analysis stay as they are.
    std::vector<wxString> labels = a.m_cursor_labels;
    // The limit goes in as a sample count, not in milliseconds as on the axis above. The
    // saturating cast keeps a value too large for int at the limit of int.
    m_xy_chart->SetMultipleCursors(1, a.m_cursor_positions, SaturatingCast<int>(a.m_location_xmax), labels, false,
                                   a.m_cursor_values, PV_BLUE);
}

// ---- The graph menu.

void CPVLoopCalculationsDialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([](wxMenu& menu) {
        // The ids run on from ID_VIEW_PV_LOOPS: view 6 gets 10059, directly below ID_EXPORT_EMAX
        // at 10060. One more view would collide with the export, so the ids have to move before a
        // view is added.
        for (int view = 0; view < NUM_VIEWS; ++view)
            menu.Append(ID_VIEW_PV_LOOPS + view, wxGetTranslation(VIEW_ITEMS[view]));
        menu.Append(ID_EXPORT_EMAX, _("Export E(t) vs Time data"));
        menu.Append(ID_EXPORT_AVG_LOOP, _("Export Avg. Loop data"));
        menu.Append(ID_EXPORT_PV_LOOP, _("Export PVLoop data"));
        AppendAxisScaleItems(menu);
    });
}

void CPVLoopCalculationsDialog::OnViewGraph(wxCommandEvent& event)
{
    // Reverses the numbering of OnGraphMenu: id 10055 gives 2, VIEW_DPMAX_EDV.
    const int view = event.GetId() - ID_VIEW_PV_LOOPS;
    if (view < 0 || view >= NUM_VIEWS)
        return;
    // DrawLocationGraph is the view that sets cursors, so they are taken off before any change of
    // view, and it puts its own back when it is drawn.
    m_xy_chart->SetNumCursors(0, false, 1, false);
    m_graph_view = view;
    // Draws from the results of the last analysis pass; no new pass is needed, since each view has
    // its own lists and limits.
    DrawGraph();
}

// ---- The axes.

CPVLoopCalculationsDialog::AxisRange CPVLoopCalculationsDialog::GraphAxisRange(bool vertical)
{
    return vertical ? VerticalRange() : HorizontalRange();
}

// Hands out pointers to the limits and flags themselves, so whoever changes the axis writes
// straight into what the views draw from.
CPVLoopCalculationsDialog::AxisRange CPVLoopCalculationsDialog::HorizontalRange()
{
    CPVLoopAnalysis& a = m_analysis;
    switch (m_graph_view) {
    case VIEW_PV_LOOPS:
        return {&m_x_max, &m_x_min, &m_auto_x_pvloop};
    case VIEW_PRSW:
        // The two abscissas have limits of their own but one automatic flag between them.
        if (m_prsw_choice->GetSelection() > 0)
            return {&a.m_prsw_vmax_xmax, &a.m_prsw_vmax_xmin, &a.m_auto_x_prsw};
        return {&a.m_prsw_xmax, &a.m_prsw_xmin, &a.m_auto_x_prsw};
    case VIEW_DPMAX_EDV:
        return {&a.m_dpmax_edv_xmax, &a.m_dpmax_edv_xmin, &a.m_auto_x_dpmax_edv};
    case VIEW_PVA_EDV:
        return {&a.m_pva_edv_xmax, &a.m_pva_edv_xmin, &a.m_auto_x_pva_edv};
    case VIEW_PVA_ESP:
        return {&a.m_pva_esp_xmax, &a.m_pva_esp_xmin, &a.m_auto_x_pva_esp};
    case VIEW_EMAX:
        // There is a flag but no limits, so max and min must be tested for null before they are
        // used.
        return {nullptr, nullptr, &m_auto_x_emax};
    default:
        return {};
    }
}

CPVLoopCalculationsDialog::AxisRange CPVLoopCalculationsDialog::VerticalRange()
{
    CPVLoopAnalysis& a = m_analysis;
    switch (m_graph_view) {
    case VIEW_PV_LOOPS:
        return {&m_y_max, &m_y_min, &m_auto_y_pvloop};
    case VIEW_PRSW:
        return {&a.m_prsw_ymax, &a.m_prsw_ymin, &a.m_auto_y_prsw};
    case VIEW_DPMAX_EDV:
        return {&a.m_dpmax_edv_ymax, &a.m_dpmax_edv_ymin, &a.m_auto_y_dpmax_edv};
    // The two PVA views share one range.
    case VIEW_PVA_EDV:
    case VIEW_PVA_ESP:
        return {&a.m_pva_ymax, &a.m_pva_ymin, &a.m_auto_y_pva_edv, &a.m_auto_y_pva_esp};
    case VIEW_EMAX:
        return {&m_emax_ymax, &m_emax_ymin, &m_auto_y_emax};
    // The markers view ends here with an empty range, although it is drawn with the limits of the
    // PV loops view.
    default:
        return {};
    }
}

bool CPVLoopCalculationsDialog::AutoScaleGraphAxis(bool vertical)
{
    const AxisRange r = GraphAxisRange(vertical);
    // In the PVA against ESP view only its own flag: the shared range is then not widened.
    if (r.automatic && !(vertical && m_graph_view == VIEW_PVA_ESP))
        *r.automatic = true;
    // Set in both PVA views. The EDV view therefore turns both flags on, while the ESP view leaves
    // the first one as it was.
    if (r.second_automatic)
        *r.second_automatic = true;
    const CDisplayChannel* channel = vertical ? m_pressure_channel : m_volume_channel;
    // The limits can be written without a null test because this view has them on both axes. With
    // no channel chosen they stay as they are, and just the flag is set.
    if (m_graph_view == VIEW_PV_LOOPS && channel) {
        *r.max = channel->GetYMax();
        *r.min = channel->GetYMin();
    }
    return true;
}

// Asks for the whole analysis pass rather than a redraw, because the graph's range is part of the
// analysis input and points such as those of the average loop are normalised by it.
void CPVLoopCalculationsDialog::AfterGraphAxisChange(bool, AxisChange, bool)
{
    m_update_graph = true;
}

// ---- Picking a loop.

void CPVLoopCalculationsDialog::OnGraphDoubleClick(wxCommandEvent&)
{
    // Without both channels or without loops there is nothing to pick from.
    if (!m_pressure_channel || !m_volume_channel || m_num_cycles <= 0)
        return;
    const PVLoopGraphRange range = GraphRange();
    // The click comes as a fraction of the plot's width and height: 0.25 on an axis from 20 to 60
    // gives 20 + 0.25 * 40 = 30.
    const double v = range.x_min + double(m_xy_chart->m_dclick_x) * (range.x_max - range.x_min);
    const double p = range.y_min + double(m_xy_chart->m_dclick_y) * (range.y_max - range.y_min);
    const int loop = PVLoopGraphs::PickLoop(m_series.m_pressure_data, m_series.m_volume_data, m_cycle_starts,
                                            CheckedCycles(), v, p, range);
    // A negative result means that no loop was hit. The upper check covers a list with fewer items
    // than there are loops.
    if (loop < 0 || unsigned(loop) >= m_cycle_list->GetCount())
        return;
    // Setting the selection from code sends no list event, so the pass is requested explicitly.
    // UpdateGraph then reads the new selection from the list and scrolls the table to its row.
    m_cycle_list->SetSelection(loop);
    m_update_graph = true;
}
