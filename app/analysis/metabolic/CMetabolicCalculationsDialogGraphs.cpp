// The graph menu, the common steps of every graph and the gas-exchange and time graphs of the
// metabolic analysis dialog.
#include "CMetabolicCalculationsDialog.h"

#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "COnlineMCGraphSetupData.h"
#include "CXYDataChart.h"
#include "CZvoMessageHook.h"
#include "CZvoOnlineCalcData.h"
#include "MetabolicGraphPlacing.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <algorithm>
#include <cmath>

// The position in this table is the graph's number throughout the dialog: the menu adds it to
// ID_FIRST_GRAPH, OnViewGraph subtracts that again, and ViewGraph switches on the result.
// Reordering the labels therefore means changing the Graph values, MENU_ORDER, WORK_RATE_GRAPHS
// and the plain case numbers in ViewGraph as well.
const char* const CMetabolicCalculationsDialog::GRAPH_LABELS[18] = {
    "View METABOLIC",      "VCO2 vs VO2",
    "VE vs VO2",           "VE vs VCO2",
    "HR & VCO2 vs VO2",    "TV vs VE",
    "VE vs Watts",         "HR & VO2/HR vs Watts",
    "VO2 & VCO2 vs Watts", "VE/VO2 & VE/VCO2 vs Watts",
    "REE vs Watts",        "% Fat & % Carb",
    "% Fat vs HR",         "Trend HR",
    "Trend VO2",           "Trend VCO2",
    "Custom Graph1",       "Custom Graph2",
};

namespace {

// Names only some of the graph numbers; 6 to 10 and 13 to 17 appear as plain numbers in MENU_ORDER
// and ViewGraph. The values index GRAPH_LABELS, so they must follow its order.
enum Graph
{
    METABOLIC = 0,
    VCO2_VO2 = 1,
    VE_VO2 = 2,
    VE_VCO2 = 3,
    HR_VCO2_VO2 = 4,
    TV_VE = 5,
    FAT_CARB = 11,
    FAT_HR = 12,
    NUM_GRAPHS = 18,
};

// The order of the menu: the fat graphs before the work-rate graphs, the trends last.
const int MENU_ORDER[] = {0, 1, 2, 3, 4, 5, 11, 12, 6, 7, 8, 9, 10, 16, 17, 13, 14, 15};

using DrawOperation = void (CMetabolicCalculationsDialog::*)();
// Indexed by graph number minus 6, so the order must match labels 6 to 10. Number 7, for example,
// takes entry 1, the heart rate and VO2/HR graph.
const DrawOperation WORK_RATE_GRAPHS[] = {
    &CMetabolicCalculationsDialog::DrawVE_WATTS_Graph, &CMetabolicCalculationsDialog::DrawHRVO2HR_WATTS_Graph,
    &CMetabolicCalculationsDialog::DrawVO2VCO2_WATTS_Graph, &CMetabolicCalculationsDialog::DrawVEVO2VEVCO2_WATTS_Graph,
    &CMetabolicCalculationsDialog::DrawREE_WATTS_Graph};

} // namespace

using namespace metabolic_graph;

// ---- The menu and the dispatch.

void CMetabolicCalculationsDialog::OnGraphMenu(wxCommandEvent&)
{
    // MENU_ORDER decides only where an item stands; its id still carries the graph number, so
    // items can be moved without touching the dispatch. The tidal volume graph is offered only in
    // breath-by-breath mode, the same condition DrawTV_VE_Graph tests before it draws.
    ShowGraphMenu([this](wxMenu& menu) {
        for (int graph : MENU_ORDER) {
            if (graph == TV_VE && m_Mode != CMetabolicColumns::BREATH_BY_BREATH)
                continue;
            // A menu's "&" marks the mnemonic; the labels mean the character itself.
            wxString label = wxGetTranslation(GRAPH_LABELS[graph]);
            label.Replace(wxT("&"), wxT("&&"));
            menu.Append(ID_FIRST_GRAPH + graph, label);
        }
    });
}

// Undoes the offset added in OnGraphMenu: the item with id ID_FIRST_GRAPH + 12 selects graph 12,
// "% Fat vs HR".
void CMetabolicCalculationsDialog::OnViewGraph(wxCommandEvent& event)
{
    m_graph_view = event.GetId() - ID_FIRST_GRAPH;
    ViewGraph();
}

void CMetabolicCalculationsDialog::ShowGraphMessage(const wxString& text)
{
    CZvoMessageHook::ShowMessage(text, _("Message"), wxOK | wxCENTRE);
}

// Draws the graph numbered m_graph_view. When a needed channel is absent it shows a message and
// returns, so the previous picture stays and neither the layout nor the mean and deviation step
// runs.
void CMetabolicCalculationsDialog::ViewGraph()
{
    m_xy_chart->SetNumCursors(0, false, 1, false);
    // A heart rate channel of -1 means none is chosen; the report code uses the same test.
    const bool heart_rate = m_HRCh != -1;
    switch (m_graph_view) {
    case METABOLIC:
        DrawMETABOLICGraph();
        break;
    case VCO2_VO2:
        DrawVCO2_VO2Graph();
        break;
    case VE_VO2:
        DrawVE_VO2Graph();
        break;
    case VE_VCO2:
        DrawVE_VCO2_Graph();
        break;
    case HR_VCO2_VO2:
        if (!heart_rate) {
            ShowGraphMessage(_("No Heart Rate Channel Selected."));
            return;
        }
        DrawHRVCO2_VO2_Graph();
        break;
    case TV_VE:
        DrawTV_VE_Graph();
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        // All five work-rate graphs need watts, and number 7 needs heart rate too. Watts are
        // tested first, so with both absent the user is told about the energy channel only.
        if (!m_HasWatts) {
            ShowGraphMessage(_("No Energy Channel Selected."));
            return;
        }
        if (m_graph_view == 7 && !heart_rate) {
            ShowGraphMessage(_("No Heart Rate Channel Selected."));
            return;
        }
        (this->*WORK_RATE_GRAPHS[m_graph_view - 6])();
        break;
    case FAT_CARB:
        DrawPCT_FatGraph();
        break;
    case FAT_HR:
        DrawFat_HR_Graph();
        break;
    case 16:
    case 17:
        // Graphs 16 and 17 share one drawing method, which is told apart by this index: 16 gives 0
        // and 17 gives 1. It has to be set before the call.
        m_CustomGraphIndex = m_graph_view - 16;
        Draw_Custom_Graph();
        break;
    case 13:
        DrawTrendHRGraph();
        break;
    case 14:
        DrawTrendVO2Graph();
        break;
    case 15:
        DrawTrendVCO2Graph();
        break;
    default:
        break;
    }
    // The drawing methods hide one vertical axis panel and show the other, so the sizer has to
    // place the panels again afterwards.
    m_graph_panel->Layout();
    CalculateMeanSd();
}

// ---- The steps of every graph.

bool CMetabolicCalculationsDialog::BeginGraph(int number, int x_column)
{
    // The number is stored again here because the report calls the drawing methods directly,
    // without going through ViewGraph. Number and x column are recorded even when there are no
    // rows, and the false result then tells the caller to stop before it reads any row.
    m_graph_view = number;
    m_GraphXCol = x_column;
    m_num_cycles = int(std::min<size_t>(m_cycle_values.size(), size_t(INT32_MAX)));
    return m_num_cycles > 0;
}

// Tells whether row i is ticked in the cycle list, and as a side effect writes Yes or No into
// column 0 of the results table. A missing list, or a row beyond its end, counts as not ticked.
// The table is thus brought up to date only for the rows a graph visits: time graphs visit all
// rows, exercise graphs stop at m_ExerciseRows.
bool CMetabolicCalculationsDialog::RowShown(int i)
{
    const bool checked = m_cycle_list && unsigned(i) < m_cycle_list->GetCount() && m_cycle_list->IsChecked(unsigned(i));
    // The cycle rows begin at m_units_row in the table, so with m_units_row at 3, cycle 0 is
    // written to grid row 3 and cycle 4 to grid row 7.
    const int grid_row = m_units_row + i;
    if (m_results_table && grid_row < m_results_table->GetNumberRows())
        m_results_table->SetCellValue(grid_row, 0, checked ? _("Yes") : _("No"));
    return checked;
}

// Stores the series, colours and styles in members before handing them to the chart. The series
// are pointers to the dialog's own point vectors, so clearing or refilling m_Points1 for another
// graph also changes what m_graph_series refers to. Callers may pass null entries and an empty
// style list.
void CMetabolicCalculationsDialog::ShowSeries(const std::vector<std::vector<wxPoint2DDouble>*>& series,
                                              const std::vector<wxColour>& colours, const std::vector<int>& styles)
{
    m_graph_series = series;
    m_graph_colours = colours;
    m_graph_markers = styles;
    m_xy_chart->UpdateData(m_graph_series, m_graph_colours, m_graph_markers);
}

// Shows the single vertical axis in place of the multiple one. Both axes take their ranges from
// m_x_min to m_y_max, so a graph must set these first; the panels expect the maximum before the
// minimum.
void CMetabolicCalculationsDialog::SetValueAxes(const wxString& x_title, bool time, const wxString& y_title)
{
    m_multi_y_axis_panel->Hide();
    m_y_axis_panel->Show();
    m_y_axis_panel->SetTitleAndScaling(y_title, m_y_max, m_y_min, AXIS_VERTICAL, 5, false, wxT("%g"), *wxBLACK);
    m_x_axis_panel->SetTitleAndScaling(x_title, m_x_max, m_x_min, AXIS_HORIZONTAL, 5, time,
                                       time ? wxT("%4.2f") : wxT("%g"), *wxBLACK);
}

// The counterpart of SetValueAxes for curves with different scales. Each vertical range travels
// inside its CYaxisData, so m_y_min and m_y_max are not read here; only the x range must be set
// beforehand.
void CMetabolicCalculationsDialog::SetMultiAxes(const wxString& x_title, bool time, const std::vector<CYaxisData>& axes)
{
    m_y_axis_panel->Hide();
    m_multi_y_axis_panel->Show();
    m_multi_y_axis_panel->SetYAxisData(axes, true);
    m_x_axis_panel->SetTitleAndScaling(x_title, m_x_max, m_x_min, AXIS_HORIZONTAL, 5, time,
                                       time ? wxT("%4.2f") : wxT("%g"), *wxBLACK);
}

// Takes the last row's time as the base of the time scale, which relies on the rows being in time
// order. The rows must not be empty, because back() on an empty vector is undefined; callers reach
// this only after BeginGraph returned true.
void CMetabolicCalculationsDialog::SetTimeBounds()
{
    const int n = m_num_cycles;
    const double last = Cell(m_cycle_values.back(), m_ColTime);
    m_x_min = 0;
    m_x_max = n > 0 ? last * double((n + 1) / n) : 0.0;
}

// Fills m_Points1, and m_Points2 if a second placing function is given, from the ticked rows of
// the exercise part. The x range must be set first, and so must any member the placing functions
// read, since they run inside the loop.
void CMetabolicCalculationsDialog::PlotExerciseRows(int x_column, const RowPlace& black, const RowPlace& red)
{
    // Both vectors are emptied even when red is null. DrawFat_HR_Graph relies on that, as it then
    // puts its threshold line into m_Points2.
    m_Points1.clear();
    m_Points2.clear();
    // The exercise row count may exceed the rows present: 20 exercise rows with 12 cycles gives
    // 12, while 8 with 12 gives 8 and leaves out the later rows.
    const int n = std::min(m_ExerciseRows, m_num_cycles);
    for (int i = 0; i < n; ++i) {
        if (!RowShown(i))
            continue;
        const RowValues& row = m_cycle_values[size_t(i)];
        const double x = Place(Cell(row, x_column), m_x_min, m_x_max);
        Append(m_Points1, x, black(row));
        if (red)
            Append(m_Points2, x, red(row));
    }
}

// Returns the mark list of the row's zone, or null when the row has no entry in m_RowZone or its
// zone lies outside 0 to NUM_ZONES - 1. Callers skip the mark on null.
std::vector<wxPoint2DDouble>* CMetabolicCalculationsDialog::RowZoneMarks(size_t i)
{
    const int zone = i < m_RowZone.size() ? m_RowZone[i] : -1;
    return zone >= 0 && zone < NUM_ZONES ? &m_ZoneMarks[size_t(zone)] : nullptr;
}

// Places the mark by row number, not by time: row 3 of 12 stands at 0.25, and the last row at
// 11/12. The small height keeps the marks at the foot of the plot.
void CMetabolicCalculationsDialog::MarkRowZone(size_t i, size_t n)
{
    if (std::vector<wxPoint2DDouble>* marks = RowZoneMarks(i))
        marks->emplace_back(double(float(i) / float(n)), 0.001);
}

// Fills each curve's vector from the ticked rows of the whole test, recovery included, with time
// on the x axis. Each curve pairs the vector to fill with the function that places its value.
// m_x_max and the ranges used by those functions must be set before the call.
void CMetabolicCalculationsDialog::PlotTimeRows(const std::vector<TimeCurve>& curves)
{
    for (const TimeCurve& curve : curves)
        curve.first->clear();
    for (auto& marks : m_ZoneMarks)
        marks.clear();
    const int n = m_num_cycles;
    for (int i = 0; i < n; ++i) {
        if (!RowShown(i))
            continue;
        const std::vector<double>& row = m_cycle_values[size_t(i)];
        const double x = Place(Cell(row, m_ColTime), 0, m_x_max);
        for (const TimeCurve& curve : curves)
            Append(*curve.first, x, curve.second(row));
        MarkRowZone(size_t(i), size_t(n));
    }
}

// Takes the three lists by value because it extends them by one entry per zone; keeping the pushes
// together keeps series, colours and styles in step. With marked_zones_only set, zones without a
// mark are left out of all three.
void CMetabolicCalculationsDialog::ShowSeriesWithZones(std::vector<std::vector<wxPoint2DDouble>*> series,
                                                       std::vector<wxColour> colours, std::vector<int> styles,
                                                       bool marked_zones_only)
{
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z) {
        if (marked_zones_only && m_ZoneMarks[z].empty())
            continue;
        series.push_back(&m_ZoneMarks[z]);
        colours.push_back(m_ZoneColour[z]);
        styles.push_back(ZONE_STRIP);
    }
    ShowSeries(series, colours, styles);
}

// ---- The graphs.

void CMetabolicCalculationsDialog::DrawMETABOLICGraph()
{
    // Stands before the row test so that it also runs when there are no cycles to draw.
    ClearGraphSeries();
    if (!BeginGraph(METABOLIC, m_ColTime))
        return;
    SetTimeBounds();
    m_y_min = 0;
    m_y_max = 50;
    const int n = m_num_cycles;
    for (int i = 0; i < n; ++i) {
        // The same test as in RowShown but without writing to the table. The range has to be known
        // before PlotTimeRows places the first point, so the rows are gone through twice.
        if (m_cycle_list && unsigned(i) < m_cycle_list->GetCount() && m_cycle_list->IsChecked(unsigned(i))) {
            const std::vector<double>& row = m_cycle_values[size_t(i)];
            // The current maximum comes first in the list, so a NaN cell loses the comparison and
            // cannot spoil the range.
            m_y_max = std::max({m_y_max, Cell(row, m_ColRelVO2), Cell(row, m_ColRelVCO2)});
        }
    }
    // The axis has two sizes only, so the scale does not shift with every tick: a highest value of
    // 47.2 keeps 50, and 61.3 gives 100.
    if (m_y_max > 50)
        m_y_max = 100;
    // The gas curves share one range while RER is placed in its own. The axes built below must
    // name the same ranges as these functions, or the labels would not fit the curves.
    PlotTimeRows(
        {{&m_Points1, [this](const RowValues& row) { return Place(Cell(row, m_ColRelVO2), m_y_min, m_y_max); }},
         {&m_Points2, [this](const RowValues& row) { return Place(Cell(row, m_ColRelVCO2), m_y_min, m_y_max); }},
         {&m_Points3, [this](const RowValues& row) { return Place(Cell(row, m_ColRER), m_MinRER, m_MaxRER); }}});
    ShowSeriesWithZones({&m_Points1, &m_Points2, &m_Points3}, {*wxBLUE, *wxRED, *wxBLACK},
                        {THIN_LINE, THIN_LINE, THIN_LINE}, false);
    m_xy_chart->m_multi_y_axis_panel = m_multi_y_axis_panel;
    SetMultiAxes(_("Time"), true,
                 {Axis(LongLabel(4), m_y_max, m_y_min, *wxBLUE), Axis(LongLabel(5), m_y_max, m_y_min, *wxRED),
                  Axis(LongLabel(6), m_MaxRER, m_MinRER, *wxBLACK)});
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

// Plots VCO2 against VO2 as dots and, when a threshold is known, the two fitted lines that meet
// there. The lines are sampled at the VO2 of each ticked row, below the threshold from slope and
// intercept 1, above it from slope and intercept 2.
void CMetabolicCalculationsDialog::DrawVCO2_VO2Graph()
{
    if (!BeginGraph(VCO2_VO2, m_ColRelVO2))
        return;
    m_x_max = m_MaxVO2;
    m_x_min = m_MinVO2;
    m_y_max = m_MaxVCO2;
    m_y_min = m_MinVCO2;
    m_Points1.clear();
    m_Points2.clear();
    m_Points3.clear();
    for (auto& marks : m_ZoneMarks)
        marks.clear();
    m_marker_x.clear();
    m_marker_texts.clear();
    m_marker_y.clear();
    const bool threshold = m_ATVO2 > 0;
    const double at_x = Place(m_ATVO2, m_x_min, m_x_max);
    // The meeting point lies on the second line: slope 1.2, intercept -6 and a threshold of 30
    // give 1.2 * 30 - 6 = 30.
    const double at_y = Place(m_ATSlope2 * m_ATVO2 + m_ATIntercept2, m_y_min, m_y_max);
    // The upper line receives the meeting point before the loop and the lower line after it, so
    // one starts and the other ends there. A row lying exactly on the threshold adds to neither
    // line, since the point is already present.
    Append(m_Points3, at_x, at_y);
    const int n = std::min(m_ExerciseRows, m_num_cycles);
    for (int i = 0; i < n; ++i) {
        if (!RowShown(i))
            continue;
        const std::vector<double>& row = m_cycle_values[size_t(i)];
        const double v = Cell(row, m_ColRelVO2);
        const double x = Place(v, m_x_min, m_x_max);
        Append(m_Points1, x, Place(Cell(row, m_ColRelVCO2), m_y_min, m_y_max));
        if (v < m_ATVO2)
            Append(m_Points2, x, Place(m_ATSlope1 * v + m_ATIntercept1, m_y_min, m_y_max));
        else if (v > m_ATVO2)
            Append(m_Points3, x, Place(m_ATSlope2 * v + m_ATIntercept2, m_y_min, m_y_max));
        // Here the zone marks use the row's VO2 position, unlike the time graphs, where
        // MarkRowZone spreads them by row number.
        if (std::vector<wxPoint2DDouble>* marks = RowZoneMarks(size_t(i)))
            Append(*marks, x, 0.01);
    }
    Append(m_Points2, at_x, at_y);
    if (threshold)
        ShowSeriesWithZones({&m_Points1, &m_Points2, &m_Points3}, {*wxBLACK, *wxBLACK, *wxBLACK},
                            {DOTS, THIN_LINE, THIN_LINE}, true);
    else
        ShowSeries({&m_Points1}, {*wxBLACK}, {DOTS});
    SetValueAxes(LongLabel(4), false, LongLabel(5));
    // A threshold that could not be placed on the axis gets no marker, so the plain cursor setting
    // is used instead.
    if (!threshold || !std::isfinite(at_x)) {
        m_xy_chart->SetNumCursors(0, false, 1, false);
        return;
    }
    m_marker_x = {float(at_x), float(Place(m_x_min, 0, m_x_max - m_x_min))};
    m_marker_texts = {wxT("AT"), wxString::Format(_("HR at AT = %d bpm"), m_ATHR)};
    m_marker_y = {0.1f, 0.95f};
    // Only the first segment may begin at row 0; the other three indices must be above 0 for the
    // fit ranges to count as known. Then the four range ends are marked 1 to 4.
    if (m_ATSeg1First >= 0 && m_ATSeg1Last > 0 && m_ATSeg2First > 0 && m_ATSeg2Last > 0) {
        const wxString names[4] = {wxT("1"), wxT("2"), wxT("3"), wxT("4")};
        for (size_t k = 0; k < 4; ++k) {
            m_marker_x.push_back(float(Place(m_ATRange[k], m_x_min, m_x_max)));
            m_marker_texts.push_back(names[k]);
            m_marker_y.push_back(0.1f);
        }
    }
    // Only the threshold position has been tested so far. The other positions are set to 0 if not
    // finite, not removed, because positions, texts and heights are matched by index.
    for (float& x : m_marker_x)
        if (!std::isfinite(x))
            x = 0;
    m_xy_chart->SetMultipleCursors(1, m_marker_x, 1, m_marker_texts, true, m_marker_y, *wxBLUE);
}

void CMetabolicCalculationsDialog::DrawVE_VO2Graph()
{
    DrawVentilationGraph(VE_VO2, m_ColRelVO2, m_MaxVO2, m_MinVO2, LongLabel(4));
}

void CMetabolicCalculationsDialog::DrawVE_VCO2_Graph()
{
    DrawVentilationGraph(VE_VCO2, m_ColRelVCO2, m_MaxVCO2, m_MinVCO2, LongLabel(5));
}

// The common body of the two ventilation graphs, which differ only in the x column, its range and
// its title. No second curve is placed, so m_Points2 stays empty.
void CMetabolicCalculationsDialog::DrawVentilationGraph(int number, int x_column, double x_max, double x_min,
                                                        const wxString& x_title)
{
    if (!BeginGraph(number, x_column))
        return;
    m_x_max = x_max;
    m_x_min = x_min;
    m_y_max = m_MaxVE;
    m_y_min = m_MinVE;
    PlotExerciseRows(
        x_column, [this](const RowValues& row) { return Place(Cell(row, m_ColVE), m_y_min, m_y_max); }, nullptr);
    ShowSeries({&m_Points1, nullptr}, {*wxBLACK, GREY}, {});
    SetValueAxes(x_title, false, LongLabel(14));
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

void CMetabolicCalculationsDialog::DrawHRVCO2_VO2_Graph()
{
    m_GraphXCol = m_ColRelVO2;
    // ViewGraph has already tested for the channel, but the method is also called through a
    // pointer and so tests for itself.
    if (m_HRCh == -1) {
        ShowGraphMessage(_("No Heart Rate Channel Selected."));
        return;
    }
    if (!BeginGraph(HR_VCO2_VO2, m_ColRelVO2))
        return;
    m_x_max = m_MaxVO2;
    m_x_min = m_MinVO2;
    m_y_max = m_MaxVCO2;
    m_y_min = m_MinVCO2;
    // VCO2 is placed in the m_y range and heart rate in its own. Both end up on the same plot
    // height, and the two axes set below tell them apart by colour.
    PlotExerciseRows(
        m_ColRelVO2, [this](const RowValues& row) { return Place(Cell(row, m_ColRelVCO2), m_y_min, m_y_max); },
        [this](const RowValues& row) { return Place(Cell(row, m_ColHR), m_MinHR, m_MaxHRAxis); });
    ShowSeries({nullptr, nullptr, &m_Points1, &m_Points2}, {GREY, GREY, *wxBLACK, *wxRED}, {});
    SetMultiAxes(LongLabel(4), false,
                 {Axis(LongLabel(5), m_MaxVCO2, m_MinVCO2, *wxBLACK), Axis(wxT("HR"), m_MaxHRAxis, m_MinHR, *wxRED)});
    m_graph_panel->Layout();
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

void CMetabolicCalculationsDialog::DrawTV_VE_Graph()
{
    if (m_Mode != CMetabolicColumns::BREATH_BY_BREATH)
        return;
    if (!BeginGraph(TV_VE, m_ColVE))
        return;
    // Both limits start from 0, so the axis takes in zero: volumes from 0.5 to 2.4 give a range of
    // 0 to 2.4. The search covers all rows, ticked or not, so ticking a row does not rescale the
    // axis.
    m_MaxTV = 0;
    m_MinTV = 0;
    for (const std::vector<double>& row : m_cycle_values) {
        const double tv = Cell(row, CMetabolicColumns::BREATH_TV);
        if (std::isfinite(tv)) {
            m_MaxTV = std::max(m_MaxTV, tv);
            m_MinTV = std::min(m_MinTV, tv);
        }
    }
    m_x_max = m_MaxVE;
    m_x_min = m_MinVE;
    m_y_max = m_MaxTV;
    m_y_min = m_MinTV;
    PlotExerciseRows(
        m_ColVE,
        [this](const RowValues& row) { return Place(Cell(row, CMetabolicColumns::BREATH_TV), m_y_min, m_y_max); },
        nullptr);
    ShowSeries({nullptr, nullptr, &m_Points1}, {GREY, GREY, *wxBLACK}, {});
    SetValueAxes(LongLabel(14), false, LongLabel(11));
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

void CMetabolicCalculationsDialog::DrawPCT_FatGraph()
{
    ClearGraphSeries();
    if (!BeginGraph(FAT_CARB, m_ColTime))
        return;
    SetTimeBounds();
    m_y_min = 0;
    // For maxima of zero or more the top lies above both of them, by ten at most, so neither curve
    // touches the upper edge.
    m_y_max = std::max((m_MaxFatPct / 10) * 10 + 10, (m_MaxCarbPct / 10) * 10 + 10);
    PlotTimeRows(
        {{&m_Points1, [this](const RowValues& row) { return Place(Cell(row, m_ColFat), m_y_min, m_y_max); }},
         {&m_Points2, [this](const RowValues& row) { return Place(Cell(row, m_ColCarbs), m_y_min, m_y_max); }}});
    ShowSeriesWithZones({&m_Points1, &m_Points2}, {*wxBLACK, *wxBLUE}, {THIN_LINE, THIN_LINE}, false);
    const wxString title =
        CZvoOnlineCalcData::Online_MC_Long_Labels[9] + wxT(" & ") + CZvoOnlineCalcData::Online_MC_Long_Labels[10];
    SetValueAxes(_("Time"), true, title);
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

void CMetabolicCalculationsDialog::DrawFat_HR_Graph()
{
    if (m_HRCh == -1) {
        ShowGraphMessage(_("No Heart Rate Channel Selected."));
        return;
    }
    if (!BeginGraph(FAT_HR, m_ColHR))
        return;
    m_x_min = m_MinHR;
    m_x_max = m_MaxHRAxis;
    m_y_min = 0;
    m_y_max = (m_MaxFatPct / 10) * 10 + 10;
    PlotExerciseRows(
        m_ColHR, [this](const RowValues& row) { return Place(Cell(row, m_ColFat), m_y_min, m_y_max); }, nullptr);
    std::vector<std::vector<wxPoint2DDouble>*> series;
    std::vector<wxColour> colours;
    std::vector<int> styles;
    // The zone lists serve here as spans, two points at full height from the zone's low to its
    // high heart rate, instead of one mark per row. They go in ahead of the curve, whereas
    // ShowSeriesWithZones adds zones last.
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z) {
        m_ZoneMarks[z].clear();
        Append(m_ZoneMarks[z], Place(m_ZoneLowHR[z], m_x_min, m_x_max), 1.0);
        Append(m_ZoneMarks[z], Place(m_ZoneHighHR[z], m_x_min, m_x_max), 1.0);
        series.push_back(&m_ZoneMarks[z]);
        colours.push_back(m_ZoneColour[z]);
        styles.push_back(FILLED);
    }
    const double at_x = Place(m_ATHR, m_x_min, m_x_max);
    // Two points with the same x at heights 0 and 1 make a vertical line at the threshold heart
    // rate over the whole plot.
    Append(m_Points2, at_x, 0);
    Append(m_Points2, at_x, 1);
    series.insert(series.end(), {&m_Points1, &m_Points2});
    colours.insert(colours.end(), {*wxBLACK, *wxBLACK});
    styles.insert(styles.end(), {5, 4});
    ShowSeries(series, colours, styles);
    SetValueAxes(_("HR"), false, _("% Fat vs HR"));
    // The marker list always needs one position to match its one text, so a position that is not
    // finite becomes 0.
    m_marker_x = {std::isfinite(at_x) ? float(at_x) : 0.0f};
    m_marker_texts = {wxT("AT")};
    m_marker_y = {0.7f};
    m_xy_chart->SetMultipleCursors(1, m_marker_x, 1, m_marker_texts, false, m_marker_y, *wxBLUE);
}
