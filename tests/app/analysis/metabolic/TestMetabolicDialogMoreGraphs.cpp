// The metabolic analysis dialog's work-rate graphs, trend graphs and custom graphs on the
// recorded ramp test, and the double click that picks the row under the pointer.
#include "../../frame/ColourDialogAnswer.h"
#include "../../frame/FrameTestSupport.h"
#include "MetabolicDialogFixture.h"

#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using zvotest::Boxes;
using zvotest::Dialog;
using MetabolicMoreGraphsTest = zvotest::MetabolicDialogFixture;

// The dialog keeps column numbers as int. The subscript is unchecked, so pass a real column: -1
// would become a huge index.
double At(const std::vector<double>& row, int column)
{
    return row[size_t(column)];
}

// The rows a work-rate graph plots: checked and before the exercise end.
std::vector<size_t> PlottedRows(const Dialog* d)
{
    std::vector<size_t> rows;
    // The smaller of the two counts bounds the loop, so it stays inside the stored rows even if
    // the exercise count is larger.
    const size_t n = std::min(size_t(d->m_ExerciseRows), d->m_cycle_values.size());
    // List entry i and stored row i are the same cycle. The indices come out ascending, which lets
    // a caller pair entry j with plotted point j.
    for (size_t i = 0; i < n; ++i)
        if (d->m_cycle_list->IsChecked(unsigned(i)))
            rows.push_back(i);
    return rows;
}

TEST_F(MetabolicMoreGraphsTest, WorkRateGraphsPlaceEachExerciseRowByItsWatts)
{
    Boxes boxes;
    Dialog* d = Calculated(1);
    ASSERT_TRUE(d->m_HasWatts);
    // The span is a divisor below, so equal bounds must stop the test here.
    ASSERT_GT(d->m_MaxWatts, d->m_MinWatts);
    // An unchecked exercise row shows "No" and has no point.
    d->m_cycle_list->Check(3, false);
    // Taken after the uncheck, so row 3 is already missing. Collected earlier, the list would be
    // one longer than the plotted points.
    const std::vector<size_t> rows = PlottedRows(d);
    ASSERT_GT(rows.size(), 10u);
    const double span = d->m_MaxWatts - d->m_MinWatts;

    View(d, 6);
    EXPECT_EQ(d->m_GraphXCol, d->m_ColWatts);
    EXPECT_EQ(d->m_x_max, d->m_MaxWatts);
    EXPECT_EQ(d->m_x_min, d->m_MinWatts);
    ASSERT_EQ(d->m_Points1.size(), rows.size());
    // Pairing point j with rows[j] checks the order as well as the values. With bounds of 50 and
    // 250 W, a row at 100 W belongs at (100 - 50) / 200 = 0.25.
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::vector<double>& row = d->m_cycle_values[rows[j]];
        EXPECT_NEAR(d->m_Points1[j].m_x, (At(row, d->m_ColWatts) - d->m_MinWatts) / span, 1e-12);
        EXPECT_NEAR(d->m_Points1[j].m_y, (At(row, d->m_ColVE) - d->m_MinVE) / (d->m_MaxVE - d->m_MinVE), 1e-12);
    }
    // List entry 3 is shown in grid row m_units_row + 3, so the units row number is the offset
    // from list to grid.
    EXPECT_EQ(d->m_results_table->GetCellValue(d->m_units_row + 3, 0), "No");
    EXPECT_EQ(d->m_graph_series.size(), 3u);
    // The first series slot is null yet still counts toward the three, so code walking the series
    // must allow for a null entry.
    EXPECT_EQ(d->m_graph_series[0], nullptr);
    EXPECT_TRUE(d->m_y_axis_panel->IsShown());
    EXPECT_EQ(d->m_x_axis_panel->m_title, "Watts");

    // The ventilatory equivalents on a fixed 0 to 50, each on its own axis.
    View(d, 9);
    ASSERT_EQ(d->m_Points1.size(), rows.size());
    ASSERT_EQ(d->m_Points2.size(), rows.size());
    const std::vector<double>& first = d->m_cycle_values[rows[0]];
    // The ratio is divided by the axis maximum of 50: a VE of 60 over a VCO2 of 2 gives 30,
    // plotted at 0.6. Points1 goes with axis 0 and Points2 with axis 1.
    EXPECT_NEAR(d->m_Points1[0].m_y, At(first, d->m_ColVE) / At(first, d->m_ColRelVCO2) / 50, 1e-12);
    EXPECT_NEAR(d->m_Points2[0].m_y, At(first, d->m_ColVE) / At(first, d->m_ColRelVO2) / 50, 1e-12);
    EXPECT_TRUE(d->m_multi_y_axis_panel->IsShown());
    ASSERT_EQ(d->m_multi_y_axis_panel->m_axis_data.size(), 2u);
    EXPECT_EQ(d->m_multi_y_axis_panel->m_axis_data[0].m_title, "VE/VCO2");
    EXPECT_EQ(d->m_multi_y_axis_panel->m_axis_data[1].m_title, "VE/VO2");
    EXPECT_EQ(d->m_multi_y_axis_panel->m_axis_data[1].m_ymax, 50.0f);

    // VO2 and VCO2 scaled separately; HR and the oxygen pulse on the heart-rate bounds.
    View(d, 8);
    EXPECT_NEAR(d->m_Points2[0].m_y, (At(first, d->m_ColRelVO2) - d->m_MinVO2) / (d->m_MaxVO2 - d->m_MinVO2), 1e-12);
    View(d, 7);
    // The upper heart-rate bound is m_MaxHRAxis, the end of the axis, so the same bound has to be
    // used when the expected fraction is worked out.
    EXPECT_NEAR(d->m_Points1[0].m_y, (At(first, d->m_ColHR) - d->m_MinHR) / (d->m_MaxHRAxis - d->m_MinHR), 1e-12);
    EXPECT_EQ(d->m_multi_y_axis_panel->m_axis_data[1].m_title, "Rel_VO2/HR");
    View(d, 10);
    EXPECT_EQ(d->m_y_axis_panel->m_title, "REE");
    // Nothing may have been reported so far, so the single message expected at the end comes from
    // the refused graph.
    EXPECT_TRUE(boxes.messages.empty());

    // Without a work rate the menu refuses and the graph on screen stays.
    d->m_HasWatts = false;
    // Called directly, with the flag cleared after the last View, so m_graph_view still holds the
    // 10 which that View set.
    d->DrawREE_WATTS_Graph();
    EXPECT_EQ(d->m_graph_view, 10);
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"No Energy Channel Selected."});
}

// The threshold and aerobic base values sit at fixed steps below the maximum: a heart rate of 190
// gives 160 and 130, a VO2 of 45 gives 35 and 25. The trend expectations rely on these steps.
CSubjectTimedData EarlierTest(int day, int max_hr, double vo2_max)
{
    CSubjectTimedData test;
    test.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Jan, 2025, 9, 0, 0);
    test.m_max_hr = max_hr;
    test.m_hr_at_threshold = max_hr - 30;
    test.m_hr_at_aerobic_base = max_hr - 60;
    test.m_vo2_max = vo2_max;
    test.m_vo2_at_threshold = vo2_max - 10;
    test.m_vo2_at_aerobic_base = vo2_max - 20;
    return test;
}

TEST_F(MetabolicMoreGraphsTest, TrendsPutEachEarlierTestOnItsSlotUnderItsDate)
{
    Dialog* d = Calculated(1);
    // Days 20, 5 and 12 are in neither ascending nor descending order, so sorting by date would
    // break the label check. The 120 exceeds the axis top of 100.
    d->m_PreviousTests = {EarlierTest(20, 190, 45), EarlierTest(5, 185, 120), EarlierTest(12, 180, 40)};
    View(d, 14);
    EXPECT_EQ(d->m_x_min, 0);
    // The axis ends at 2n + 3 for n tests, counting the analysed one: three earlier tests make n =
    // 4 and 11 slots.
    EXPECT_EQ(d->m_x_max, 11);
    // Stored order, not date order; two points per test, at slots 2k+2 and 2k+3 of 11, and
    // the analysed test last.
    ASSERT_EQ(d->m_Points1.size(), 8u);
    EXPECT_NEAR(d->m_Points1[0].m_x, 2.0 / 11, 1e-12);
    EXPECT_NEAR(d->m_Points1[1].m_x, 3.0 / 11, 1e-12);
    EXPECT_NEAR(d->m_Points1[5].m_x, 7.0 / 11, 1e-12);
    EXPECT_NEAR(d->m_Points1[0].m_y, 0.45, 1e-12);
    EXPECT_NEAR(d->m_Points1[2].m_y, 1.2, 1e-12) << "above 100 lies above the plot";
    // The third series is the aerobic base: 45 - 20 = 25, and 25 / 100 = 0.25.
    EXPECT_NEAR(d->m_Points3[0].m_y, 0.25, 1e-12);
    // The analysed test follows the three earlier ones as k = 3, so its first slot is 2 * 3 + 2 =
    // 8.
    EXPECT_NEAR(d->m_Points1[6].m_x, 8.0 / 11, 1e-12);
    EXPECT_NEAR(d->m_Points1[7].m_y, d->m_MaxVO2 / 100, 1e-12);
    const std::vector<wxString> dates = {"2025-01-20", "2025-01-05", "2025-01-12", "2026-03-04"};
    EXPECT_EQ(d->m_x_axis_panel->m_labels, dates);
    ASSERT_EQ(d->m_x_axis_panel->m_label_positions.size(), 4u);
    // A date is centred under its test's two points: for k = 1 these are slots 4 and 5, hence 4.5.
    EXPECT_NEAR(d->m_x_axis_panel->m_label_positions[1], 4.5 / 11, 1e-12);
    EXPECT_EQ(d->m_x_axis_panel->m_axis_type, AXIS_HORIZONTAL_EXPLICIT);
    ASSERT_EQ(d->m_x_axis_panel->m_legends.size(), 3u);
    EXPECT_EQ(d->m_x_axis_panel->m_legends[0].m_text, "VO2 max");
    EXPECT_EQ(d->m_x_axis_panel->m_legends[0].m_brush, 8);
    EXPECT_EQ(d->m_x_axis_panel->m_legends[1].m_brush, 1);
    EXPECT_EQ(d->m_x_axis_panel->m_legends[2].m_brush, 3);
    EXPECT_EQ(d->m_graph_markers, (std::vector<int>{14, 14, 14}));
    EXPECT_EQ(d->m_y_axis_panel->m_title, "VO2 Trend");

    // Heart rates on the analysed test's bounds.
    View(d, 13);
    // The second series is the threshold value, 190 - 30 = 160 for the first stored test.
    EXPECT_NEAR(d->m_Points2[0].m_y, (160.0 - d->m_MinHR) / (d->m_MaxHRAxis - d->m_MinHR), 1e-12);
    EXPECT_EQ(d->m_x_axis_panel->m_legends[2].m_text, "HR @ AB");

    // No earlier tests: the analysed test alone, on the five slots of one test.
    d->m_PreviousTests.clear();
    View(d, 15);
    // With n = 1 the same rule gives 2 * 1 + 3 = 5.
    EXPECT_EQ(d->m_x_max, 5);
    ASSERT_EQ(d->m_Points1.size(), 2u);
    EXPECT_NEAR(d->m_Points1[0].m_x, 2.0 / 5, 1e-12);
    EXPECT_EQ(d->m_x_axis_panel->m_labels, std::vector<wxString>{"2026-03-04"});
    EXPECT_EQ(d->m_y_axis_panel->m_title, "VCO2 Trend");
}

TEST_F(MetabolicMoreGraphsTest, TheTrendPictureShowsTheBandsInTheirColours)
{
    Dialog* d = Calculated(1);
    d->m_PreviousTests = {EarlierTest(20, 190, 45), EarlierTest(5, 185, 50)};
    d->Show();
    zvotest::Settle();
    View(d, 14);
    zvotest::Settle();
    // Counts exact colour matches, each comparison adding 0 or 1. Blended edge pixels do not
    // count, so the checks below use lower limits instead of exact totals.
    const auto count = [](const wxImage& picture, const wxColour& c) {
        int n = 0;
        for (int x = 0; x < picture.GetWidth(); ++x)
            for (int y = 0; y < picture.GetHeight(); ++y)
                n += picture.GetRed(x, y) == c.Red() && picture.GetGreen(x, y) == c.Green() &&
                     picture.GetBlue(x, y) == c.Blue();
        return n;
    };
    // Three nested bands per test.
    const wxImage picture = d->CopyGraph().ConvertToImage();
    // Nested bands overlap, so the drawing order matters: the tallest drawn last would cover the
    // shorter ones and leave their colours without pixels.
    EXPECT_GT(count(picture, *wxRED), 50);
    EXPECT_GT(count(picture, *wxBLUE), 50);
    EXPECT_GT(count(picture, *wxGREEN), 50);
    // The labelled axis: the three legend squares in the stock brushes, and the dates.
    const wxImage axis = d->m_x_axis_panel->m_bitmap.ConvertToImage();
    EXPECT_GT(count(axis, *wxRED), 9);
    EXPECT_GT(count(axis, *wxBLUE), 9);
    EXPECT_GT(count(axis, *wxGREEN), 9);
    EXPECT_GT(count(axis, *wxBLACK), 20);
}

// Fills a custom graph's table row as the page does.
void SetRow(wxGrid* sheet, int r, const wxString& variable, const wxString& type, const wxString& ymax,
            const wxString& ymin)
{
    // Column 1 is skipped because it shows the row's colour as its background. SetCellValue sends
    // no change event, so the new texts take effect at the next plot.
    sheet->SetCellValue(r, 0, variable);
    sheet->SetCellValue(r, 2, type);
    sheet->SetCellValue(r, 3, ymax);
    sheet->SetCellValue(r, 4, ymin);
}

TEST_F(MetabolicMoreGraphsTest, CustomGraphsPlotTheTableRowsAgainstTheChosenColumn)
{
    Dialog* d = Calculated(1);
    // Table 1 belongs to the second plot button and to graph 17, table 0 to graph 16.
    wxGrid* sheet = d->m_CustomYSheet[1];
    const wxString hr = d->m_short_labels[d->m_ColHR];
    const wxString ve = d->m_short_labels[d->m_ColVE];
    SetRow(sheet, 0, hr, "Line", "Auto", "0");
    SetRow(sheet, 1, "no such column", "Dot", "Auto", "Auto");
    double largest_ve = 0;
    for (const auto& row : d->m_cycle_values)
        largest_ve = std::max(largest_ve, At(row, d->m_ColVE));
    // Half the largest value, rounded down, puts the peak above the plot: 87.4 gives 43, and 87.4
    // / 43 is about 2.03. A whole number also survives being written as text and read back.
    const double fixed_max = std::floor(largest_ve / 2);
    SetRow(sheet, 2, ve, "Bar", wxString::Format("%g", fixed_max), "0");
    SetRow(sheet, 3, hr, "Dot", "Auto", "x");
    // The choice has no entry for column 0, so each entry lies one below its column number.
    d->m_CustomXChoice[1]->SetSelection(d->m_ColWatts - 1);
    Press(d, Dialog::ID_PLOT_GRAPH2);
    EXPECT_EQ(d->m_graph_view, 17);
    EXPECT_EQ(d->m_CustomGraphIndex, 1);
    EXPECT_EQ(d->m_GraphXCol, d->m_ColWatts);
    // The row naming no column is left out; two rows naming one column give two series.
    ASSERT_EQ(d->m_graph_series.size(), 3u);
    // The series left are table rows 0, 2 and 3, so Line maps to marker 2, Bar to 14 and Dot to 0.
    EXPECT_EQ(d->m_graph_markers, (std::vector<int>{2, 14, 0}));
    // Colours go by table row, not by series position: series 1 comes from row 2.
    EXPECT_EQ(d->m_graph_colours[1], d->m_CustomColours[2]);
    double max_hr = -1e300, min_hr = 1e300, max_w = -1e300, min_w = 1e300;
    // Automatic bounds cover every stored row, checked or not, while the points come from the
    // checked rows alone. Unchecking a row therefore does not rescale the axes.
    for (const auto& row : d->m_cycle_values) {
        max_hr = std::max(max_hr, At(row, d->m_ColHR));
        min_hr = std::min(min_hr, At(row, d->m_ColHR));
        max_w = std::max(max_w, At(row, d->m_ColWatts));
        min_w = std::min(min_w, At(row, d->m_ColWatts));
    }
    EXPECT_EQ(d->m_x_max, max_w);
    EXPECT_EQ(d->m_x_min, min_w);
    // This is a reference to the panel's own list, so it must be read before the next View
    // replaces the axes.
    const auto& axes = d->m_multi_y_axis_panel->m_axis_data;
    ASSERT_EQ(axes.size(), 3u);
    // The axis stores floats. Without the cast, a double that float cannot hold exactly would
    // compare unequal.
    EXPECT_EQ(axes[0].m_ymax, float(max_hr));
    EXPECT_EQ(axes[0].m_ymin, 0.0f);
    EXPECT_EQ(axes[1].m_ymax, float(fixed_max)) << "a fixed maximum";
    EXPECT_EQ(axes[1].m_ymin, 0.0f);
    EXPECT_EQ(axes[2].m_ymin, float(min_hr)) << "text that is no number counts as Auto";
    // Every checked row, over the whole test; a fixed maximum below the values lies above 1.
    size_t checked = 0;
    // Runs over the whole list, unlike PlottedRows, which stops at the end of the exercise.
    for (unsigned i = 0; i < d->m_cycle_list->GetCount(); ++i)
        checked += d->m_cycle_list->IsChecked(i);
    EXPECT_EQ(d->m_Points1.size(), checked);
    // The point lists go by table row, unlike the series list: the bars of row 2 are in m_Points3
    // although they are the second series.
    EXPECT_TRUE(std::any_of(d->m_Points3.begin(), d->m_Points3.end(), [](auto& p) { return p.m_y > 1; }))
        << "a fixed maximum below the values";
    EXPECT_EQ(d->m_x_axis_panel->m_title, d->m_short_labels[d->m_ColWatts]);

    // Time on X: 0 to the last row's time; the menu's graph 16 reads the first table.
    SetRow(d->m_CustomYSheet[0], 0, hr, "Line", "Auto", "Auto");
    View(d, 16);
    EXPECT_EQ(d->m_CustomGraphIndex, 0);
    EXPECT_EQ(d->m_GraphXCol, d->m_ColTime);
    EXPECT_EQ(d->m_x_min, 0);
    EXPECT_EQ(d->m_x_max, d->m_cycle_values.back()[size_t(d->m_ColTime)]);
    // Rows 1 to 3 of this table were never filled in, so one series also shows that untouched rows
    // plot nothing.
    ASSERT_EQ(d->m_graph_series.size(), 1u);

    // All rows "None": no series and no Y axis.
    for (int r = 0; r < 4; ++r)
        SetRow(d->m_CustomYSheet[0], r, "None", "Dot", "Auto", "Auto");
    View(d, 16);
    EXPECT_TRUE(d->m_graph_series.empty());
    EXPECT_TRUE(d->m_multi_y_axis_panel->m_axis_data.empty());
}

TEST_F(MetabolicMoreGraphsTest, AColourDoubleClickRecoloursTheRowAndRedraws)
{
    Dialog* d = Calculated(1);
    wxGrid* sheet = d->m_CustomYSheet[0];
    // ProcessEvent runs the handlers before it returns, so the result of a click can be checked on
    // the next line.
    const auto dclick = [&](wxGrid* grid, int row, int col) {
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, grid, row, col);
        return grid->GetEventHandler()->ProcessEvent(event);
    };
    // Cleared first, so that a true value at the end can come only from the accepted colour.
    d->m_update_graph = false;
    dclick(sheet, 2, 0);
    EXPECT_FALSE(d->m_update_graph) << "only the Color column acts";
    const wxColour chosen(10, 200, 90);
    // The picker is modal, so the click does not return until it closes. The callback sets the
    // colour and returns wxID_OK as the dialog's answer.
    wxTEST_DIALOG(dclick(sheet, 2, 1), zvotest::ExpectDriven<wxColourDialog>([&](wxColourDialog& picker) {
                      zvotest::ChooseColourInDialog(picker, chosen);
                      return int(wxID_OK);
                  }));
    EXPECT_EQ(d->m_CustomColours[2], chosen);
    EXPECT_EQ(sheet->GetCellBackgroundColour(2, 1), chosen);
    EXPECT_EQ(d->m_CustomYSheet[1]->GetCellBackgroundColour(2, 1), chosen) << "the colours are shared";
    EXPECT_TRUE(d->m_update_graph);
}

TEST_F(MetabolicMoreGraphsTest, ADoubleClickSelectsTheFirstCheckedRowWithinOnePercent)
{
    Dialog* d = Calculated(1);
    // Graph 6 puts the work rate on X, the column that the expected search below compares.
    View(d, 6);
    // The chart hands over the pointer position as a fraction of the X axis in m_dclick_x, not in
    // the event. Clearing the selection first keeps an earlier hit from passing as a new one.
    const auto dclick = [&](float f) {
        d->m_cycle_list->SetSelection(wxNOT_FOUND);
        d->m_xy_chart->m_dclick_x = f;
        wxCommandEvent event(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART);
        d->GetEventHandler()->ProcessEvent(event);
        return d->m_cycle_list->GetSelection();
    };
    // Works out the answer independently of the dialog. On an axis from 50 to 250, f = 0.5 means
    // 150 with a tolerance of 2, so the first checked row strictly between 148 and 152 wins.
    const auto expected = [&](float f) {
        const double v = d->m_x_min + f * (d->m_x_max - d->m_x_min);
        const double t = (d->m_x_max - d->m_x_min) / 100;
        for (size_t i = 0; i < d->m_cycle_values.size(); ++i) {
            const double x = At(d->m_cycle_values[i], d->m_ColWatts);
            if (d->m_cycle_list->IsChecked(unsigned(i)) && x > float(v - t) && x < float(v + t))
                return int(i);
        }
        return int(wxNOT_FOUND);
    };
    // At the left edge, and at the work rate of a row near the middle of the test.
    const size_t mid_row = d->m_cycle_values.size() / 2;
    // The inverse of the conversion in expected. An earlier row with nearly the same watts may
    // still be the one found, so the result need not be mid_row.
    const float mid = float((At(d->m_cycle_values[mid_row], d->m_ColWatts) - d->m_x_min) / (d->m_x_max - d->m_x_min));
    // 1.5 lies past the right edge: on an axis from 50 to 250 it means 350, far outside the
    // tolerance of any plotted row.
    for (float f : {0.0f, mid, 1.5f}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(dclick(f), expected(f));
    }
    const int middle = expected(mid);
    // Must hold before the uncheck below, where wxNOT_FOUND cast to unsigned would be an invalid
    // list index.
    ASSERT_NE(middle, wxNOT_FOUND);
    EXPECT_EQ(expected(1.5f), wxNOT_FOUND);
    // Unchecking the row found passes over it.
    d->m_cycle_list->Check(unsigned(middle), false);
    // Either a later row within the tolerance or no row at all is accepted here.
    EXPECT_NE(dclick(mid), middle);
}

} // namespace
