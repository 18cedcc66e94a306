// The work-rate graphs (6 to 10) and the trend graphs (13 to 15) of the metabolic analysis
// dialog.
#include "CMetabolicCalculationsDialog.h"

#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"
#include "MetabolicGraphPlacing.h"

#include <wx/panel.h>

#include <algorithm>
#include <functional>

using namespace metabolic_graph;

namespace {

// Draws curves against power in watts, and trends that set earlier tests beside the current one.
// Each graph's own method sets m_y_max and m_y_min, then hands its captions and the functions that
// compute heights to DrawWorkRateGraph or DrawTrendGraph. Those two set the x range, fill the
// m_Points vectors, pass them to ShowSeries and set up the axes. Ranges and vectors are members
// shared by the graphs, so drawing one replaces what the last one left there.
constexpr double VENTILATORY_EQUIVALENT_TOP = 50;

// Brush numbers for the legends. DrawTrendGraph pairs them by position with the series colours
// red, blue and green, so both lists must change together.
enum TrendBrush
{
    BRUSH_BLUE = 1,
    BRUSH_GREEN = 3,
    BRUSH_RED = 8,
};

} // namespace

// ---- Work rate.

void CMetabolicCalculationsDialog::DrawWorkRateGraph(int number, const RowPlace& black, const RowPlace& red,
                                                     const std::vector<CYaxisData>& axes)
{
    if (!m_HasWatts) {
        ShowGraphMessage(_("No Energy Channel Selected."));
        return;
    }
    if (!BeginGraph(number, m_ColWatts))
        return;
    m_x_max = m_MaxWatts;
    m_x_min = m_MinWatts;
    PlotExerciseRows(m_ColWatts, black, red);
    // An empty red function means a single curve. The first two series are null so that the curves
    // take the third and fourth places, in black and red.
    if (red)
        ShowSeries({nullptr, nullptr, &m_Points1, &m_Points2}, {GREY, GREY, *wxBLACK, *wxRED}, {});
    else
        ShowSeries({nullptr, nullptr, &m_Points1}, {GREY, GREY, *wxBLACK}, {});
    // Only the title of a single axis is passed on, not its bounds; the caller has put those into
    // m_y_max and m_y_min. Several axes are passed whole, each with its own bounds and colour.
    if (axes.size() == 1) {
        SetValueAxes(_("Watts"), false, axes.front().m_title);
    } else {
        SetMultiAxes(_("Watts"), false, axes);
        m_graph_panel->Layout();
    }
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

// The same bounds go into the y range, into Place and into the axis; if one of them differed, the
// curve would no longer match its scale.
void CMetabolicCalculationsDialog::DrawVE_WATTS_Graph()
{
    m_y_max = m_MaxVE;
    m_y_min = m_MinVE;
    DrawWorkRateGraph(6, [this](const std::vector<double>& row) { return Place(Cell(row, m_ColVE), m_MinVE, m_MaxVE); },
                      nullptr, {Axis(LongLabel(14), m_MaxVE, m_MinVE, *wxBLACK)});
}

// Black is the heart rate; red is relative VO2 divided by it, worked out row by row while
// plotting.
void CMetabolicCalculationsDialog::DrawHRVO2HR_WATTS_Graph()
{
    // The oxygen pulse keeps the heart-rate bounds: the dialog holds none of its own.
    m_y_max = m_MaxHRAxis;
    m_y_min = m_MinHR;
    DrawWorkRateGraph(
        7, [this](const std::vector<double>& row) { return Place(Cell(row, m_ColHR), m_MinHR, m_MaxHRAxis); },
        [this](const std::vector<double>& row) {
            return Place(Cell(row, m_ColRelVO2) / Cell(row, m_ColHR), m_MinHR, m_MaxHRAxis);
        },
        {Axis(wxT("HR"), m_MaxHRAxis, m_MinHR, *wxBLACK), Axis(wxT("Rel_VO2/HR"), m_MaxHRAxis, m_MinHR, *wxRED)});
}

// Each curve has its own bounds, so curves that meet on the chart need not have equal values.
// m_y_max and m_y_min hold the bounds of the black VCO2 curve.
void CMetabolicCalculationsDialog::DrawVO2VCO2_WATTS_Graph()
{
    m_y_max = m_MaxVCO2;
    m_y_min = m_MinVCO2;
    DrawWorkRateGraph(
        8, [this](const std::vector<double>& row) { return Place(Cell(row, m_ColRelVCO2), m_MinVCO2, m_MaxVCO2); },
        [this](const std::vector<double>& row) { return Place(Cell(row, m_ColRelVO2), m_MinVO2, m_MaxVO2); },
        {Axis(LongLabel(m_ColRelVCO2), m_MaxVCO2, m_MinVCO2, *wxBLACK),
         Axis(LongLabel(m_ColRelVO2), m_MaxVO2, m_MinVO2, *wxRED)});
}

// Both quotients share fixed bounds of 0 to 50, so the two curves can be compared directly: 90
// over 3 gives 30, three fifths of the way up.
void CMetabolicCalculationsDialog::DrawVEVO2VEVCO2_WATTS_Graph()
{
    m_y_max = VENTILATORY_EQUIVALENT_TOP;
    m_y_min = 0;
    DrawWorkRateGraph(
        9,
        [this](const std::vector<double>& row) {
            return Place(Cell(row, m_ColVE) / Cell(row, m_ColRelVCO2), 0, VENTILATORY_EQUIVALENT_TOP);
        },
        [this](const std::vector<double>& row) {
            return Place(Cell(row, m_ColVE) / Cell(row, m_ColRelVO2), 0, VENTILATORY_EQUIVALENT_TOP);
        },
        {Axis(wxT("VE/VCO2"), VENTILATORY_EQUIVALENT_TOP, 0, *wxBLACK),
         Axis(wxT("VE/VO2"), VENTILATORY_EQUIVALENT_TOP, 0, *wxRED)});
}

void CMetabolicCalculationsDialog::DrawREE_WATTS_Graph()
{
    m_y_max = m_MaxREE;
    m_y_min = m_MinREE;
    DrawWorkRateGraph(10,
                      [this](const std::vector<double>& row) { return Place(Cell(row, m_ColREE), m_MinREE, m_MaxREE); },
                      nullptr, {Axis(wxT("REE"), m_MaxREE, m_MinREE, *wxBLACK)});
}

// ---- Trends.

void CMetabolicCalculationsDialog::DrawTrendGraph(const TrendValues& values, const wxString& title,
                                                  const wxString (&legends)[3])
{
    // Comes before values is called, so the current test's figures are read after the update.
    UpdateCalculations();
    m_Points1.clear();
    m_Points2.clear();
    m_Points3.clear();
    m_Points4.clear();
    std::vector<wxString> labels;
    std::vector<double> positions;
    const size_t n = m_PreviousTests.size();
    // Each test takes two slots, its plateau and a gap, with two free slots at either end. Two
    // earlier tests give 9 slots, with plateaus from 2 to 3, 4 to 5 and 6 to 7.
    const double slots = 2.0 * double(n) + 5;
    m_x_max = slots;
    m_x_min = 0;
    // Adds one test: two points of equal height in each series make a flat step one slot wide. The
    // date is centred on it, for s = 2 of 9 slots at 2.5 / 9, about 0.28. An invalid start time
    // gives an empty label, which keeps labels and positions equally long.
    const auto plateau = [&](double s, const std::array<double, 3>& heights, const wxDateTime& start) {
        std::vector<wxPoint2DDouble>* points[3] = {&m_Points1, &m_Points2, &m_Points3};
        for (size_t k = 0; k < 3; ++k) {
            Append(*points[k], s / slots, heights[k]);
            Append(*points[k], (s + 1) / slots, heights[k]);
        }
        labels.push_back(start.IsValid() ? start.FormatISODate() : wxString());
        positions.push_back((s + 0.5) / slots);
    };
    // Earlier tests appear in their stored order; nothing here sorts them by date.
    for (size_t k = 0; k < n; ++k)
        plateau(2.0 * double(k) + 2, values(&m_PreviousTests[k]), m_PreviousTests[k].m_start_time);
    // The null pointer stands for the current test, whose figures are in the dialog's members. It
    // comes last; with no earlier tests it sits in the middle of 5 slots.
    plateau(2.0 * double(n) + 2, values(nullptr), m_CurrentTest.m_start_time);
    m_Legends = {{legends[0], BRUSH_RED}, {legends[1], BRUSH_BLUE}, {legends[2], BRUSH_GREEN}};
    ShowSeries({&m_Points1, &m_Points2, &m_Points3}, {*wxRED, *wxBLUE, *wxGREEN}, {FILLED, FILLED, FILLED});
    // The work-rate graphs with two curves use the multi-axis panel; a trend needs the single axis
    // in its place.
    m_multi_y_axis_panel->Hide();
    m_y_axis_panel->Show();
    m_y_axis_panel->SetTitleAndScaling(title, m_y_max, m_y_min, AXIS_VERTICAL, 5, false, wxT("%g"), *wxBLACK);
    // The labelled axis draws its dates and legends when it is scaled: they go first.
    m_x_axis_panel->SetGridLabelsAndLocation(labels, positions);
    m_x_axis_panel->SetLegends(m_Legends);
    m_x_axis_panel->SetTitleAndScaling(wxString(), m_x_max, m_x_min, AXIS_HORIZONTAL_EXPLICIT, 5, false, wxT("%g"),
                                       *wxBLACK);
    m_xy_chart->SetNumCursors(0, false, 1, false);
}

void CMetabolicCalculationsDialog::DrawTrendHRGraph()
{
    m_y_max = m_MaxHRAxis;
    m_y_min = m_MinHR;
    // DrawTrendGraph expects heights, not beats, so each rate is placed within the bounds the axis
    // shows.
    const auto height = [this](int hr) { return Place(double(hr), m_MinHR, m_MaxHRAxis); };
    const wxString legends[3] = {_("HR max"), _("HR @ AT"), _("HR @ AB")};
    DrawTrendGraph(
        [&](const CSubjectTimedData* test) {
            if (!test)
                return std::array<double, 3>{height(m_PeakHR), height(m_ATHR), height(m_BaseHR)};
            return std::array<double, 3>{height(test->m_max_hr), height(test->m_hr_at_threshold),
                                         height(test->m_hr_at_aerobic_base)};
        },
        _("HR Trend"), legends);
}

// The axis is fixed at 0 to 100, so dividing by 100 gives the height: 45 lies at 0.45.
void CMetabolicCalculationsDialog::DrawTrendVO2Graph()
{
    m_y_max = 100;
    m_y_min = 0;
    const wxString legends[3] = {_("VO2 max"), _("VO2 @ AT"), _("VO2 @ Base")};
    DrawTrendGraph(
        [&](const CSubjectTimedData* test) {
            if (!test)
                return std::array<double, 3>{m_MaxVO2 / 100, m_ATVO2 / 100, m_BaseVO2 / 100};
            return std::array<double, 3>{test->m_vo2_max / 100, test->m_vo2_at_threshold / 100,
                                         test->m_vo2_at_aerobic_base / 100};
        },
        _("VO2 Trend"), legends);
}

// Scaled like the VO2 trend. Legends and figures must keep one order, maximum, threshold, base,
// since DrawTrendGraph matches them by index.
void CMetabolicCalculationsDialog::DrawTrendVCO2Graph()
{
    m_y_max = 100;
    m_y_min = 0;
    const wxString legends[3] = {_("VCO2 max"), _("VCO2 @ AT"), _("VCO2 @ Base")};
    DrawTrendGraph(
        [&](const CSubjectTimedData* test) {
            if (!test)
                return std::array<double, 3>{m_MaxVCO2 / 100, m_ATVCO2 / 100, m_BaseVCO2 / 100};
            return std::array<double, 3>{test->m_vco2_max / 100, test->m_vco2_at_threshold / 100,
                                         test->m_vco2_at_aerobic_base / 100};
        },
        _("VCO2 Trend"), legends);
}
