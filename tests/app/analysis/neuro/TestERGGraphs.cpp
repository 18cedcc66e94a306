// The electroretinogram dialog's graphs, table and export on a document of sweeps: the curves
// and ranges of the views, the labels, the graph menu, the scale handlers, the pixels drawn,
// "-" for missing values and the averaged export.
#include "../AverageExportReader.h"
#include "../BlockedExport.h"
#include "../GraphMenuItems.h"
#include "ERGDialogFixture.h"

#include "CAxisPanel.h"
#include "CSetScaleDlg.h"
#include "CXYDataChart.h"

#include <wx/bitmap.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using Dialog = CERGcalculationsdialog;
using Analysis = CERGGroupAnalysis;

class ERGGraphs : public zvotest::ERGDialogTest
{
protected:
    // The idle steps the base would run.
    void Idle()
    {
        if (dialog->m_raw_data_changed)
            dialog->OnRawDataChanged();
        if (dialog->m_update_graph)
            dialog->UpdateGraph();
    }
    // The view shown with every Y range at zero and automatic.
    void ShowWithEmptyRanges(int view)
    {
        CERGcalculationsdialog& d = *dialog;
        d.m_graph_view = view;
        d.m_erg_y_autoscale = d.m_waterfall_y_autoscale = true;
        d.m_y_max = d.m_y_min = 0;
        d.m_erg_waterfall_range = d.m_op_waterfall_range = CERGGraphCurves::Range();
    }
    CERGcalculationsdialog& Drawn()
    {
        RecordTwoBursts();
        CERGcalculationsdialog& d = Open();
        d.SetSize(1200, 800);
        SelectGroup(0);
        Idle();
        return d;
    }
    // Pixels of the graph picture in exactly this colour.
    int Pixels(const wxColour& colour)
    {
        const wxImage image = dialog->CopyGraph().ConvertToImage();
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
        return n;
    }
    std::vector<std::pair<int, wxString>> MenuOf() { return zvotest::GraphMenuItems(*dialog); }
    static ExpectDriven<CSetScaleDlg> Scale(const char* max, const char* min)
    {
        return ExpectDriven<CSetScaleDlg>([=](CSetScaleDlg& scale) {
            scale.m_max_text->SetValue(max);
            scale.m_min_text->SetValue(min);
            return int(wxID_OK);
        });
    }
};

TEST_F(ERGGraphs, TheERGGraphShowsTheCheckedSweepsAndTheirAverageWithARangeHoldingZero)
{
    CERGcalculationsdialog& d = Drawn();
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_ERG);
    EXPECT_EQ(d.m_sweep_curves.size(), 10u);
    EXPECT_EQ(d.m_average_curve.size(), size_t(zvotest::ERG_TEST_POINTS));
    // Sweeps 0 to 9, baseline-corrected: troughs down to -49, peaks up to 118.
    EXPECT_NEAR(d.m_y_min, -49.0, 0.01);
    EXPECT_NEAR(d.m_y_max, 118.0, 0.01);
    EXPECT_EQ(d.m_x_range_max, double(zvotest::ERG_TEST_POINTS));
    // The time axis at the blocks' rate.
    EXPECT_DOUBLE_EQ(d.m_x_axis_panel->m_max, 300.0);
    EXPECT_EQ(d.m_marker_texts, (std::vector<wxString>{"A", "B"}));

    // An unchecked sweep leaves the average and the curves; highlighted, it is still drawn.
    d.m_sweep_list->SetSelection(9);
    ToggleSweep(9);
    Idle();
    EXPECT_EQ(d.m_sweep_curves.size(), 9u);
    EXPECT_FALSE(d.m_highlighted_curve.empty());
    EXPECT_FALSE(d.m_analysis.m_sweep_records[9].included);
    EXPECT_NEAR(d.m_cycle_values[0][Analysis::ROW_A_WAVE], -44.0, 1e-3);
    EXPECT_NEAR(d.m_y_min, -48.0, 0.01);
}

TEST_F(ERGGraphs, TheGraphMenuFollowsTheView)
{
    CERGcalculationsdialog& d = Drawn();
    const std::vector<std::pair<int, wxString>> common = {{Dialog::ID_COPY_GRAPH, "Copy Graph"},
                                                          {Dialog::ID_VIEW_ERG_GRAPH, "ERG Graph"},
                                                          {Dialog::ID_VIEW_OP_GRAPH, "OP Graph"},
                                                          {Dialog::ID_VIEW_LIGHT_AMP_GRAPH, "Amplitude Stimulus Graph"},
                                                          {Dialog::ID_EXPORT_AVG_DATA, "Export Avg. Data"}};
    std::vector<std::pair<int, wxString>> erg = common;
    erg.emplace_back(Dialog::ID_SET_Y_SCALE, "Set Y axis Scale");
    erg.emplace_back(Dialog::ID_AUTOSCALE_Y, "AutoScale the Y axis");
    EXPECT_EQ(MenuOf(), erg);
    d.m_graph_view = Dialog::VIEW_OP;
    EXPECT_EQ(MenuOf(), common);
}

// "Set Y axis Scale" holds across sweep checks; "AutoScale the Y axis" widens the channel's
// display range by a tenth; the next data change takes the checked sweeps' range again.
TEST_F(ERGGraphs, TheYScaleOfTheERGGraph)
{
    CERGcalculationsdialog& d = Drawn();
    wxCommandEvent event;
    wxTEST_DIALOG(d.OnSetYScale(event), Scale("200", "-100"));
    EXPECT_FALSE(d.m_erg_y_autoscale);
    EXPECT_TRUE(d.m_rescale_pending);
    Idle();
    ToggleSweep(3);
    Idle();
    EXPECT_EQ(d.m_y_max, 200.0);
    EXPECT_EQ(d.m_y_min, -100.0);

    d.OnAutoScaleYAxis(event);
    const double top = d.m_erg_display_channel->GetYMax();
    const double bottom = d.m_erg_display_channel->GetYMin();
    const double max = top + (top - bottom) / 10;
    EXPECT_DOUBLE_EQ(d.m_y_max, max);
    EXPECT_DOUBLE_EQ(d.m_y_min, bottom - (max - bottom) / 10);
    ToggleSweep(3);
    Idle();
    EXPECT_NEAR(d.m_y_max, 118.0, 0.01);

    // The X scale in every view; autoscale returns to the longest sweep.
    d.m_graph_view = Dialog::VIEW_OP;
    wxTEST_DIALOG(d.OnSetXScale(event), Scale("150", "20"));
    EXPECT_FALSE(d.m_x_autoscale);
    EXPECT_EQ(d.m_x_range_max, 150.0);
    d.OnAutoScaleXAxis(event);
    EXPECT_TRUE(d.m_x_autoscale);
    EXPECT_EQ(d.m_x_range_max, double(zvotest::ERG_TEST_POINTS));
    EXPECT_EQ(d.m_x_range_min, 0.0);
}

// The scale handlers by view: which range each changes and which auto-scaling it ends.
TEST_F(ERGGraphs, TheAxisPanelsRangeGoesToTheViewsRange)
{
    CERGcalculationsdialog& d = Drawn();
    struct Case
    {
        int view;
        bool base, erg_waterfall, op_waterfall, erg_auto, waterfall_auto;
    };
    const Case cases[] = {
        {Dialog::VIEW_ERG, true, false, false, false, true},
        {Dialog::VIEW_ERG_WATERFALL, true, true, false, true, false},
        {Dialog::VIEW_OP, true, false, false, true, true},
        {Dialog::VIEW_OP_WATERFALL, true, false, true, true, false},
        {Dialog::VIEW_LIGHT_AMP, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ShowWithEmptyRanges(c.view);
        d.m_y_axis_panel->m_max = 77;
        d.m_y_axis_panel->m_min = -33;
        wxCommandEvent event;
        d.OnYAxisScaleChanged(event);
        EXPECT_EQ(d.m_y_max, c.base ? 77.0 : 0.0);
        EXPECT_EQ(d.m_erg_waterfall_range.max, c.erg_waterfall ? 77.0 : 0.0);
        EXPECT_EQ(d.m_op_waterfall_range.min, c.op_waterfall ? -33.0 : 0.0);
        EXPECT_EQ(d.m_erg_y_autoscale, c.erg_auto);
        EXPECT_EQ(d.m_waterfall_y_autoscale, c.waterfall_auto);
        EXPECT_TRUE(d.m_update_graph);
    }
}

// The scale dialog and "AutoScale" by view: the range the dialog sets, which range the graph
// then shows, and whether the graph is scaled again or only redrawn.
TEST_F(ERGGraphs, TheScaleDialogAndAutoScaleByView)
{
    CERGcalculationsdialog& d = Drawn();
    struct Case
    {
        int view;
        bool base, erg_waterfall, op_waterfall, erg_auto, waterfall_auto, auto_rescales;
    };
    const Case cases[] = {
        {Dialog::VIEW_ERG, true, false, false, false, true, true},
        {Dialog::VIEW_ERG_WATERFALL, true, true, false, true, false, true},
        {Dialog::VIEW_OP, true, false, false, true, true, false},
        {Dialog::VIEW_OP_WATERFALL, false, false, true, true, false, true},
    };
    wxCommandEvent event;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ShowWithEmptyRanges(c.view);
        d.m_rescale_pending = d.m_update_graph = false;
        wxTEST_DIALOG(d.OnSetYScale(event), Scale("200", "-100"));
        EXPECT_EQ(d.m_y_max, c.base ? 200.0 : 0.0);
        EXPECT_EQ(d.m_y_min, c.base ? -100.0 : 0.0);
        EXPECT_EQ(d.m_erg_waterfall_range.max, c.erg_waterfall ? 200.0 : 0.0);
        EXPECT_EQ(d.m_op_waterfall_range.min, c.op_waterfall ? -100.0 : 0.0);
        EXPECT_EQ(d.m_erg_y_autoscale, c.erg_auto);
        EXPECT_EQ(d.m_waterfall_y_autoscale, c.waterfall_auto);
        EXPECT_TRUE(d.m_rescale_pending);
        EXPECT_TRUE(d.m_update_graph);

        d.m_rescale_pending = d.m_update_graph = false;
        d.OnAutoScaleYAxis(event);
        EXPECT_EQ(d.m_rescale_pending, c.auto_rescales);
        EXPECT_TRUE(d.m_update_graph);
    }
    // The amplitude-stimulus view has no Y range: "AutoScale" only redraws.
    d.m_graph_view = Dialog::VIEW_LIGHT_AMP;
    d.m_rescale_pending = d.m_update_graph = false;
    d.OnAutoScaleYAxis(event);
    EXPECT_FALSE(d.m_rescale_pending);
    EXPECT_TRUE(d.m_update_graph);
}

// The waterfall stacks the checked groups' averages one offset apart; an unchecked group
// leaves its curve out and the following ones move down a step.
TEST_F(ERGGraphs, TheWaterfallStacksTheCheckedGroups)
{
    std::vector<SweepSpec> sweeps(9);
    sweeps[3].after = sweeps[6].after = 30.0;
    Record(sweeps);
    CERGcalculationsdialog& d = Open();
    SelectGroup(3);
    Idle();
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_ERG_WATERFALL);
    EXPECT_EQ(Items(d.m_sweep_list), (std::vector<wxString>{"G1", "G2", "G3"}));
    ASSERT_EQ(d.m_sweep_curves.size(), 3u);
    // Group 3 (sweeps 6 to 8): peak 100 + 2 x 7 at two offsets of 20.
    EXPECT_NEAR(d.m_erg_waterfall_range.max, 114.0 + 40.0, 0.01);
    EXPECT_EQ(d.m_y_max, d.m_erg_waterfall_range.max);
    ToggleSweep(1);
    Idle();
    ASSERT_EQ(d.m_sweep_curves.size(), 2u);
    EXPECT_NEAR(d.m_erg_waterfall_range.max, 114.0 + 20.0, 0.01);
    EXPECT_TRUE(d.m_marker_texts.empty());
    // The OP waterfall on the OP page.
    d.m_pages->SetSelection(Dialog::OP_PAGE);
    SelectGroup(3);
    ToggleSweep(1);
    Idle();
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_OP_WATERFALL);
    EXPECT_EQ(d.m_op_waterfall_curves.size(), 3u);
    EXPECT_TRUE(d.m_op_waterfall_curves[1].empty());
    EXPECT_FALSE(d.m_op_waterfall_curves[2].empty());
}

// The picture: the blue average and its labels; a group with every sweep unchecked has no
// average and draws none, and nothing breaks on the empty range.
TEST_F(ERGGraphs, ThePictureShowsTheAverageOnlyWhileASweepIsChecked)
{
    CERGcalculationsdialog& d = Drawn();
    EXPECT_GT(Pixels(wxColour(0, 0, 255)), 100);
    EXPECT_GT(Pixels(wxColour(192, 192, 192)) + Pixels(wxColour(0, 0, 0)), 100);
    for (int k = 0; k < 10; ++k)
        d.m_sweep_list->Check(unsigned(k), false);
    ListEvent(d.m_sweep_list, wxEVT_CHECKLISTBOX, 0);
    Idle();
    EXPECT_FALSE(d.m_analysis.IsMeasured(0));
    EXPECT_TRUE(d.m_average_curve.empty());
    EXPECT_EQ(Pixels(wxColour(0, 0, 255)), 0);
    for (int k = 1; k < d.m_results_table->GetNumberCols(); ++k)
        if (d.m_results_table->GetColLabelValue(k) != "Notes")
            EXPECT_EQ(d.m_results_table->GetCellValue(d.m_units_row, k), "-") << k;
}

// The OP graph: the band-passed average and the labels of its points, peaks above.
TEST_F(ERGGraphs, TheOPGraphLabelsItsPoints)
{
    CERGcalculationsdialog& d = Drawn();
    d.m_pages->SetSelection(Dialog::OP_PAGE);
    wxBookCtrlEvent page(wxEVT_NOTEBOOK_PAGE_CHANGED, Dialog::ID_PAGES, Dialog::OP_PAGE);
    d.ProcessWindowEvent(page);
    Idle();
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_OP);
    EXPECT_FALSE(d.m_op_curve.empty());
    ASSERT_GT(d.m_marker_texts.size(), 2u);
    EXPECT_EQ(d.m_marker_texts[2], "P1");
    EXPECT_GT(d.m_marker_y[2], 0.0f);
    if (d.m_marker_texts.size() > 3) {
        EXPECT_EQ(d.m_marker_texts[3], "N2");
        EXPECT_LT(d.m_marker_y[3], 0.0f);
    }
    // View 1 draws nothing: the chart keeps its series.
    const size_t series = d.m_graph_series.size();
    wxCommandEvent menu(wxEVT_MENU, Dialog::ID_VIEW_LIGHT_AMP_GRAPH);
    d.ProcessWindowEvent(menu);
    d.m_update_graph = true;
    Idle();
    EXPECT_EQ(d.m_graph_series.size(), series);
}

// Windows outside the sweeps show "-" in the table; OP points not found show 0 and -1.
TEST_F(ERGGraphs, MissingValuesShowAsADashAndPointsNotFoundAsNumbers)
{
    RecordTwoBursts();
    StoredRecord().m_parameters = {400, 500, 60, 100, 0.5, 400, 20, 0, 10, 75, 300, 100, 20, 0};
    CERGcalculationsdialog& d = Open();
    SelectGroup(0);
    Idle();
    wxGrid* grid = d.m_results_table;
    auto cell = [&](const char* label) {
        for (int k = 0; k < grid->GetNumberCols(); ++k)
            if (grid->GetColLabelValue(k) == label)
                return grid->GetCellValue(d.m_units_row, k);
        return wxString("no column");
    };
    EXPECT_EQ(cell("A-wave"), "-");
    EXPECT_EQ(cell("T(A)"), "-");
    EXPECT_EQ(cell("B-wave"), "-");
    EXPECT_NE(cell("T(B)"), "-");
    EXPECT_EQ(cell("T(P1)"), "-1.000");
    EXPECT_EQ(cell("P1"), "0.000");
    EXPECT_EQ(cell("Notes"), "1");

    // With "B-wave" alone the "Sel" cells and the row labels are not refreshed.
    d.m_calc_data.m_column_mask.reset();
    d.m_calc_data.m_column_mask.set(Analysis::ROW_B_WAVE);
    d.OnUpdateTableColumns();
    d.UpdateERGTable();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    grid->SetCellValue(d.m_units_row, 0, wxT("earlier"));
    grid->SetRowLabelValue(d.m_units_row, wxT("first"));
    d.UpdateERGTable();
    EXPECT_EQ(grid->GetCellValue(d.m_units_row, 0), "earlier");
    EXPECT_EQ(grid->GetRowLabelValue(d.m_units_row), "first");
    EXPECT_EQ(grid->GetCellValue(d.m_units_row, 1), "-");
}

TEST_F(ERGGraphs, TheAveragesGoToACommaSeparatedFile)
{
    CERGcalculationsdialog& d = Drawn();
    const wxString path = environment.UserFolder() + wxT("/erg averages.csv");
    wxCommandEvent event;
    wxTEST_DIALOG(d.OnExportAvgData(event), wxExpectModal<wxFileDialog>(path));
    const std::string text = zvotest::FileBytes(path);
    EXPECT_EQ(text.rfind("Average ERG Group Data\nTime (ms),Group1,Group2,\n0,", 0), 0u) << text.substr(0, 80);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + zvotest::ERG_TEST_POINTS + 1);
    d.m_pages->SetSelection(Dialog::OP_PAGE);
    wxTEST_DIALOG(d.OnExportAvgData(event), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(zvotest::FileBytes(path).rfind("Average OP Group Data\n", 0), 0u);

    // A folder that is a file cannot hold the export: the writer says so and no file stays.
    zvotest::ExpectBlockedExportReported(environment.UserFolder(), [&](wxString& path) { d.ExportAvgData(path); });
}

TEST_F(ERGGraphs, NothingToExportIsTold)
{
    std::vector<SweepSpec> sweeps(2);
    for (SweepSpec& s : sweeps)
        s.channels = 1;
    Record(sweeps);
    StoredRecord().m_channels = {1};
    CERGcalculationsdialog& d = Open();
    DialogRecord boxes;
    wxString path = environment.UserFolder() + wxT("/none.csv");
    wxTEST_DIALOG(d.ExportAvgData(path), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "There are no group averages to export.");
    EXPECT_FALSE(wxFileExists(path));
}

} // namespace

namespace {

// The export under a decimal-comma locale, read back by python3's csv module and by
// LibreOffice's comma-separated import: every group's samples and the times in ms, with a
// point.
TEST_F(ERGGraphs, TheExportReadsBackInCsvAndLibreOffice)
{
    CERGcalculationsdialog& d = Drawn();
    wxString path = environment.UserFolder() + wxT("/erg avg.csv");
    {
        zvotest::ScopedNumericLocale german("de_DE.UTF-8");
        d.ExportAvgData(path);
    }
    for (const wxString reader : {wxString("csv"), wxString("libreoffice")}) {
        SCOPED_TRACE(reader);
        const std::vector<std::vector<double>> rows =
            zvotest::ReadAverageExport(reader, path, environment.UserFolder(), wxT("Average ERG Group Data"), true);
        ASSERT_EQ(rows.size(), size_t(zvotest::ERG_TEST_POINTS) + 1);
        EXPECT_EQ(rows[0], (std::vector<double>{2, double(zvotest::ERG_TEST_POINTS)}));
        for (size_t j : {size_t(0), size_t(25), size_t(299)}) {
            const std::vector<double>& row = rows[j + 1];
            ASSERT_EQ(row.size(), 3u);
            EXPECT_DOUBLE_EQ(row[0], double(j));
            for (size_t g = 0; g < 2; ++g)
                EXPECT_NEAR(row[g + 1], d.m_analysis.m_group_averages[g][j], 5e-7) << j;
        }
    }
}

} // namespace
