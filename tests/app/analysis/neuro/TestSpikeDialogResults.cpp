// The spike analysis dialog's measurements and graphs: the type rows in the mark windows, the
// histogram and period views, the exports, the spike graph and the axis operations.
#include "SpikeDialogFixture.h"

#include "../../../base/chart/BaseChartPixels.h"
#include "../../../base/chart/XYChartRepaint.h"

#include "CAxisPanel.h"
#include "CXYDataChart.h"

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <cmath>
#include <functional>

namespace spikeresultstest {

using zvotest::SpikeDialogTest;
using Dialog = CSpikeCalculationsDialog;

class SpikeResultsTest : public SpikeDialogTest
{
protected:
    // Marks at the given seconds from the file start behind the three mark choices.
    static void GiveMarks(Dialog* d, const std::vector<double>& seconds)
    {
        d->m_marks.clear();
        for (double t : seconds) {
            MarkValueTime mark;
            mark.m_time = t;
            mark.m_text = wxString::Format("mark at %g", t);
            d->m_marks.push_back(mark);
        }
        for (wxChoice* choice : {d->m_baseline_choice, d->m_stimulus_choice, d->m_recovery_choice})
            for (size_t k = 0; k < d->m_marks.size(); ++k)
                choice->Append(d->m_marks[k].m_text, reinterpret_cast<void*>(intptr_t(k)));
    }
    static wxString ReadAll(const wxString& path)
    {
        wxString text;
        wxFFile file(path, "rb");
        file.ReadAll(&text, wxConvUTF8);
        return text;
    }
};

// All spikes UnSorted, one every 25 ms from 0.1 s: the baseline mark at 0.1 s, on the first
// spike, measures 0 to 1 s after it (every spike, 25 ms apart, 40 Hz), the stimulus is "None",
// the recovery mark at 0.5 s measures from 0.4 s after the first spike.
TEST_F(SpikeResultsTest, TheTypeRowsCountTheSpikesInTheMarkWindows)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    GiveMarks(d, {0.1, 0.5});
    d->m_baseline_choice->SetSelection(1);
    d->m_recovery_choice->SetSelection(2);
    d->m_measure_to_spin->SetValue(1);
    Click(d, Dialog::ID_CALCULATE_PARAMETERS);
    EXPECT_DOUBLE_EQ(d->m_baseline_offset, 0.0);
    EXPECT_NEAR(d->m_recovery_offset, 0.4, 1e-6);
    EXPECT_EQ(d->m_stimulus_offset, -1);
    ASSERT_EQ(d->m_cycle_values.size(), 1u);
    const std::vector<double>& row = d->m_cycle_values[0];
    // Baseline window [0, 20000) from the first spike: every spike found.
    const size_t n = d->m_spike_data.size() - 2;
    EXPECT_EQ(row[9], double(n));
    EXPECT_DOUBLE_EQ(row[6], 25.0);
    EXPECT_DOUBLE_EQ(row[3], 40.0);
    // Recovery window [8000, 28000): the spikes from 0.5 s on.
    EXPECT_EQ(row[11], double(n - 16));
    // "None": missing, shown "-".
    EXPECT_EQ(row[10], -1);
    wxGrid* grid = d->m_results_table;
    ASSERT_GE(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Type");
    EXPECT_EQ(grid->GetCellValue(1, 0), "UnSorted");
    EXPECT_EQ(grid->GetCellValue(1, 10), "-");
    EXPECT_EQ(grid->GetCellValue(1, 9), wxString::Format("%d", int(n)));
    EXPECT_EQ(grid->GetCellValue(1, 6), "25.000");
    // The average spike of three shapes: its centre is the mean peak.
    EXPECT_NEAR(row[1], 2.0, 0.1);
    // The markers of the histogram: "B" and "R".
    ASSERT_EQ(d->m_marker_texts.size(), 2u);
    EXPECT_EQ(d->m_marker_texts[0], "B");
    EXPECT_EQ(d->m_marker_texts[1], "R");
    EXPECT_FLOAT_EQ(d->m_marker_x[1], 400.0f);
}

TEST_F(SpikeResultsTest, TheHistogramAndPeriodViewsDrawEachCheckedType)
{
    RecordSpikes();
    Dialog* d = Open();
    FindAndSortTypeA(d);
    for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k)
        d->m_cycle_list->Check(k, false);
    wxCommandEvent event;
    d->OnViewHistogramGraph(event);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_HISTOGRAM);
    // Nothing checked: all are checked again and drawn as filled areas.
    EXPECT_TRUE(d->m_cycle_list->IsChecked(0));
    ASSERT_EQ(d->m_graph_series.size(), 2u);
    EXPECT_EQ(d->m_graph_markers, (std::vector<int>{14, 14}));
    EXPECT_EQ(d->m_graph_colours[1].Red(), 255);
    // One bin of 1 s: the counts of A and B, and C (UnSorted).
    ASSERT_FALSE(d->m_histogram.Empty());
    const size_t n = d->m_spike_data.size() - 2;
    EXPECT_EQ(d->m_histogram.Count(0, 0) + d->m_histogram.Count(1, 0), double(n));
    EXPECT_DOUBLE_EQ(d->m_hist_y_max, 1.05 * d->m_histogram.LargestCount());
    // The periods: UnSorted (the C shapes) every 75 ms, Type A alternately 25 and 50 ms.
    d->OnViewIBPGraph(event);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_PERIODS);
    EXPECT_EQ(d->m_graph_series.size(), 4u);
    EXPECT_NEAR(d->m_period_y_min, 25.0, 1e-4);
    EXPECT_NEAR(d->m_period_y_max, 75.0, 1e-4);
    EXPECT_FALSE(d->m_period_curves[1].empty());

    // A bin size of 0 builds no histogram and says so.
    d->m_bin_size_spin->SetValue(0);
    d->OnViewHistogramGraph(event);
    EXPECT_TRUE(d->m_histogram.Empty());
    EXPECT_TRUE(d->m_graph_series.empty());
    EXPECT_EQ(d->m_status_text->GetLabel(), "No histogram: the bin size is 0");
}

// Spikes at equal intervals, every one UnSorted 25 ms after the last: one period, whose
// automatic range once was 25..25, so that every point was 0 / 0 and nothing was drawn. The
// range opens around the period and every point lies in the middle of the graph.
TEST_F(SpikeResultsTest, ThePeriodGraphOfEqualIntervalsIsDrawn)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    wxCommandEvent event;
    d->OnViewIBPGraph(event);
    ASSERT_EQ(d->m_graph_view, Dialog::VIEW_PERIODS);
    EXPECT_LT(d->m_period_y_min, 25.0);
    EXPECT_GT(d->m_period_y_max, 25.0);
    ASSERT_FALSE(d->m_period_curves.empty());
    const std::vector<wxPoint2DDouble>& periods = d->m_period_curves[0];
    ASSERT_GT(periods.size(), 10u);
    for (const wxPoint2DDouble& p : periods) {
        ASSERT_TRUE(std::isfinite(p.m_y));
        EXPECT_NEAR(p.m_y, 0.5, 0.01);
    }
}

TEST_F(SpikeResultsTest, TheExportsWriteTheHistogramAndTheAverages)
{
    RecordSpikes();
    Dialog* d = Open();
    FindAndSortTypeA(d);
    const wxString histogram = environment.UserFolder() + wxT("/hist.csv");
    wxCommandEvent event;
    wxTEST_DIALOG(d->OnExportHistogramData(event), zvotest::ExpectChosenFile(histogram));
    const wxString text = ReadAll(histogram);
    const size_t n = d->m_spike_data.size() - 2;
    EXPECT_TRUE(text.StartsWith("Spike Histogram Data\nTime,Unsorted,Type A,\n0.000000,")) << text;
    EXPECT_EQ(text.Freq('\n'), 2 + d->m_histogram.num_bins);
    EXPECT_DOUBLE_EQ(d->m_histogram.Count(0, 0) + d->m_histogram.Count(1, 0), double(n));

    wxString averages = environment.UserFolder() + wxT("/avg.csv");
    d->ExportAvgData(averages);
    const wxString avg = ReadAll(averages);
    EXPECT_TRUE(avg.StartsWith("Average SPIKE Cycle Data\nTime (ms),Group1,Group2,\n0.000000,")) << avg.Left(200);
    // 2000 samples at 20 kS/s: 0.05 ms apart.
    EXPECT_NE(avg.Find("\n0.050000,"), wxNOT_FOUND);
    EXPECT_EQ(avg.Freq('\n'), 2 + 2000);
    // For the outside check: the files stay where the test tool looks for them.
    wxString keep;
    if (wxGetEnv(wxT("ZVO_SPIKE_EXPORT_DIR"), &keep)) {
        wxCopyFile(histogram, keep + wxT("/hist.csv"));
        wxCopyFile(averages, keep + wxT("/avg.csv"));
    }
}

// A file that cannot be written is reported and keeps the old one whole; a folder that is not
// there is reported too.
TEST_F(SpikeResultsTest, AnExportThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    const wxString path = environment.Cwd() + wxT("/hist.csv");
    {
        wxFFile old(path, "wb");
        old.Write(wxString(wxT("old text\n")));
    }
    // The new text is written beside the file first: a folder of that name stops it.
    ASSERT_TRUE(wxFileName::Mkdir(path + wxT(".tmp")));
    wxCommandEvent event;
    wxTEST_DIALOG(d->OnExportHistogramData(event), zvotest::ExpectChosenFile(path));
    EXPECT_EQ(ReadAll(path), "old text\n");
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages.back(), "Cannot create the file \"" + path + "\".");
    wxString missing = environment.Cwd() + wxT("/no such folder/avg.csv");
    d->ExportAvgData(missing);
    EXPECT_FALSE(wxFileExists(missing));
    EXPECT_EQ(environment.log->messages.back(), "Cannot create the file \"" + missing + "\".");
}

TEST_F(SpikeResultsTest, TheSpikeGraphDrawsTheGroupAndHighlightsTheSelectedSpike)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    AddType(d, 0, 10, 300, 600);
    d->SortSpikesIntoTypes();
    SelectGroup(d, 1);
    // Exclude the group's first spike, select its second.
    Toggle(d, 0, false);
    d->m_cycles_list->SetSelection(1);
    long second = -1;
    d->m_cycles_list->GetString(1).ToLong(&second);
    wxCommandEvent event;
    d->OnViewSPIKEGraph(event);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_SPIKES);
    // Two placeholders, the included spikes, the average.
    const size_t included = d->m_spike_curves.size();
    ASSERT_EQ(d->m_graph_series.size(), 2 + included + 1);
    size_t black = 0;
    for (size_t k = 0; k < included; ++k)
        if (d->m_graph_colours[2 + k] == *wxBLACK) {
            ++black;
            EXPECT_EQ(d->m_spike_curve_spikes[k], size_t(second));
        }
    EXPECT_EQ(black, 1u);
    EXPECT_EQ(d->m_graph_colours.back(), wxColour(255, 0, 0));
    EXPECT_FALSE(d->m_average_curve.empty());
    EXPECT_EQ(d->m_spike_curves[0].size(), 1999u);
    // The average alone.
    d->OnViewAverageSPIKEGraph(event);
    EXPECT_EQ(d->m_graph_series.size(), 3u);
}

TEST_F(SpikeResultsTest, TheAxisOperationsActOnTheCurrentView)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    wxCommandEvent event;
    // The sorting view: auto-scale with a margin of 1.02 the span.
    d->OnViewSortingGraph(event);
    d->m_height_axis_max = 99;
    d->OnAutoScaleXAxis(event);
    const double span = float(3.0 - 1.0);
    EXPECT_NEAR(d->m_height_axis_max, 3.0 + 1.02 * span, 0.02);
    EXPECT_NEAR(d->m_height_axis_min, 1.0 - 1.02 * span, 0.02);
    d->OnAutoScaleYAxis(event);
    EXPECT_NEAR(d->m_width_axis_max, 1000 + 1.02 * 700, 1e-6);
    // A panel's new range on the histogram's time axis is stored in bins.
    d->m_bin_size_spin->SetValue(2);
    d->OnViewHistogramGraph(event);
    d->m_x_axis_panel->m_max = 8;
    d->m_x_axis_panel->m_min = 2;
    d->OnXAxisScaleChanged(event);
    EXPECT_DOUBLE_EQ(d->m_hist_x_max, 4);
    EXPECT_DOUBLE_EQ(d->m_hist_x_min, 1);
    EXPECT_FALSE(d->m_auto_hist_x);
    d->OnAutoScaleXAxis(event);
    EXPECT_TRUE(d->m_auto_hist_x);
    // The spike graph's X range is held inside the spike window.
    d->OnViewSPIKEGraph(event);
    d->m_x_axis_panel->m_max = 5;
    d->m_x_axis_panel->m_min = -1;
    d->OnXAxisScaleChanged(event);
    EXPECT_DOUBLE_EQ(d->m_x_max, 0.1);
    EXPECT_DOUBLE_EQ(d->m_x_min, 0.0);
    EXPECT_TRUE(d->m_update_graph);
}

// The sorting graph's dots in their types' colours with the current type's rectangle, the
// histogram's areas; the spike graph without a channel or with a window of no length draws
// no curve.
TEST_F(SpikeResultsTest, TheGraphsByTheirPixels)
{
    RecordSpikes();
    Dialog* d = Open();
    d->SetSize(1000, 700);
    zvotest::Settle();
    FindAndSortTypeA(d);
    const wxImage sorting = d->m_xy_chart->GetBitmap().ConvertToImage();
    EXPECT_GT(charttest::CountOfColour(sorting, wxColour(255, 0, 0)), 20);
    EXPECT_GT(charttest::CountOfColour(sorting, wxColour(192, 192, 192)), 10);
    // The rectangle: a red side at the polygon's left edge.
    const int left = int(d->m_sorting_polygon[0].m_x * d->m_xy_chart->m_width);
    const int middle =
        int((1 - 0.5 * (d->m_sorting_polygon[0].m_y + d->m_sorting_polygon[2].m_y)) * d->m_xy_chart->m_height);
    bool red_side = false;
    for (int x = left - 2; x <= left + 2; ++x)
        red_side = red_side || charttest::SameColour(wxColour(sorting.GetRed(x, middle), sorting.GetGreen(x, middle),
                                                              sorting.GetBlue(x, middle)),
                                                     wxColour(255, 0, 0), 40);
    EXPECT_TRUE(red_side);

    wxCommandEvent event;
    d->OnViewHistogramGraph(event);
    const wxImage histogram = d->m_xy_chart->GetBitmap().ConvertToImage();
    // The filled areas are see-through: no pure white column bottom under the counts.
    const int bottom = int(d->m_xy_chart->m_height) - 3;
    const int x = int(0.1 * d->m_xy_chart->m_width);
    EXPECT_FALSE(charttest::SameColour(
        wxColour(histogram.GetRed(x, bottom), histogram.GetGreen(x, bottom), histogram.GetBlue(x, bottom)),
        d->m_xy_chart->GetBackgroundColour()));

    // A spike window of no length: no curve.
    d->OnViewSPIKEGraph(event);
    EXPECT_FALSE(d->m_spike_curves.empty());
    d->m_x_max = 0.00005;
    d->m_x_auto = false;
    d->UpdateSPIKEGraph();
    EXPECT_TRUE(d->m_spike_curves.empty());
    EXPECT_TRUE(d->m_average_curve.empty());
    // Without a channel: no titles, and the automatic range keeps what it had.
    d->m_display_channel = nullptr;
    d->m_y_max = 7;
    d->OnAutoScaleYAxis(event);
    EXPECT_EQ(d->m_y_max, 7);
    d->DrawSPIKEGraph();
    EXPECT_EQ(d->m_y_axis_panel->m_title, "");
}

// The spike graph of a group's thousands of points after each kind of step is the picture a
// full repaint draws, pixel for pixel: another spike selected in "Cycles in Group" (its curve
// black, the one before grey again: no curve laid in anew, no curve's points read again), the
// average alone and back, a spike unchecked (the curves after it move up a place) and checked
// again, the y axis zoomed, the window resized, a few pixels larger and back.
TEST_F(SpikeResultsTest, TheSpikeGraphAfterEachStepEqualsAFullRepaint)
{
    RecordSpikes();
    Dialog* d = Open();
    d->SetSize(1000, 700);
    zvotest::Settle();
    FindAndSortTypeA(d);
    CXYDataChart& chart = *d->m_xy_chart;
    wxCommandEvent event;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool reduced;
        bool lays_in;
        // Whether any curve's points are read to find what changed.
        bool reads = true;
    };
    // The spike at a row of "Cycles in Group" checked or not, as a click on its box does it.
    const auto check = [&](unsigned row, bool checked) {
        Toggle(d, row, checked);
        d->UpdateGraph();
    };
    const std::vector<Step> steps = {
        {"the spike view", [&] { d->OnViewSPIKEGraph(event); }, true, true},
        {"another spike selected",
         [&] {
             d->m_cycles_list->SetSelection(3);
             d->UpdateGraph();
         },
         true, false, false},
        {"the next spike selected",
         [&] {
             d->m_cycles_list->SetSelection(4);
             d->UpdateGraph();
         },
         true, false, false},
        {"the average alone", [&] { d->OnViewAverageSPIKEGraph(event); }, false, false},
        // The same curves as two steps before: the picture kept from then serves.
        {"the spikes again", [&] { d->OnViewSPIKEGraph(event); }, true, false},
        // Type A's group chosen again: its curves are built anew as they were.
        {"the group chosen again",
         [&] {
             SelectGroup(d, 1);
             d->UpdateGraph();
         },
         true, false, false},
        {"a spike unchecked", [&] { check(2, false); }, true, true},
        // Unchecked, it is listed with the type's spikes still, in its place.
        {"the spike checked again", [&] { check(2, true); }, true, true},
        {"the y axis zoomed",
         [&] {
             d->m_y_axis_panel->m_max = 2.5;
             d->m_y_axis_panel->m_min = -0.5;
             d->OnYAxisScaleChanged(event);
             d->UpdateGraph();
         },
         true, true},
        {"the window resized",
         [&] {
             d->SetSize(1100, 760);
             zvotest::Settle();
         },
         true, true},
        // A few pixels more and back, as a drag of the window's edge makes them: the graph's
        // picture laid in within the room it has.
        {"the window a few pixels larger",
         [&] {
             d->SetSize(1103, 762);
             zvotest::Settle();
         },
         true, true},
        {"the window back a few pixels",
         [&] {
             d->SetSize(1100, 760);
             zvotest::Settle();
         },
         true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const uint64_t builds = chart.CoverBuilds();
        const uint64_t read = chart.SeriesRead();
        step.act();
        EXPECT_EQ(chart.ReducesSeries(), step.reduced);
        const wxImage after = chart.GetBitmap().ConvertToImage();
        EXPECT_EQ(chart.CoverBuilds() > builds, step.lays_in);
        if (!step.reads)
            EXPECT_EQ(chart.SeriesRead(), read);
        EXPECT_EQ(charttest::PixelsApart(after, charttest::FullRepaint(chart)), 0);
    }
    // The selected spike's curve shows black where no later curve covers it, the others grey,
    // the average red.
    const wxImage last = chart.GetBitmap().ConvertToImage();
    EXPECT_GT(charttest::CountOfColour(last, *wxBLACK), 0);
    EXPECT_GT(charttest::CountOfColour(last, wxColour(192, 192, 192)), 200);
    EXPECT_GT(charttest::CountOfColour(last, wxColour(255, 0, 0)), 20);
}

} // namespace spikeresultstest
