// The event-related potential dialog on a recording with stimulus marks: the setup side and
// its settings record, the calculation at the block's own rate, the lists, the empty response
// window, the cursors, the double click, the event table and the export.
#include "../BlockedExport.h"
#include "../../document/DataFileDocument.h"
#include "../../frame/FrameTestSupport.h"
#include "../../../base/chart/BaseChartPixels.h"
#include "../../../base/chart/XYChartRepaint.h"

#include "CDisplayChannel.h"
#include "CERPCalculationDialog.h"
#include "CResultsStatistics.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace erpdialogtest {

using namespace zvotest;
using Dialog = CERPCalculationDialog;

constexpr double ERP_RATE = 1000.0;
constexpr int64_t ERP_POINTS = 8000;

struct Stimulus
{
    const char* text;
    int64_t at;
    double amplitude;
    double latency_ms;
};

// Stimulus 1 ("Stim1") answers 200 ms later with 10, 15 and 20; stimulus 2 ("Stim2") 300 ms
// later with 5 and 7. "Bad" lies inside the third Stim1 segment.
const std::vector<Stimulus> STIMULI = {
    {"Stim1", 1000, 10, 200}, {"Stim2", 2000, 5, 300},  {"Stim1", 3000, 15, 200},
    {"Stim2", 4000, 7, 300},  {"Stim1", 5000, 20, 200},
};

float ErpSignal(int64_t i)
{
    double v = 0;
    for (const Stimulus& s : STIMULI)
        v += s.amplitude * std::exp(-std::pow((double(i - s.at) - s.latency_ms) / 20.0, 2));
    return float(v);
}

class ERPDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDataModule& dm = document.Module();
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = 0;
        RecordedSettings(block->m_acq_settings, ERP_RATE, ERP_POINTS, 2);
        block->m_acq_settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
        block->m_block_folder = BlockFolder(dm, 0);
        wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        block->SetupDataChannels();
        for (int64_t i = 0; i < ERP_POINTS; ++i) {
            block->m_analog_channels[0].AppendToOfflineDisplayData(ErpSignal(i));
            block->m_analog_channels[1].AppendToOfflineDisplayData(0.0f);
        }
        for (CDataChannel* channel : block->m_all_channels)
            channel->SaveChannelData(block->m_block_folder, false);
        for (const Stimulus& s : STIMULI)
            block->m_marks.emplace_back(wxString(s.text), 0, long(s.at), -1, true, MARK_ORDINARY);
        block->m_marks.emplace_back(wxString("Bad"), 0, long(5300), -1, true, MARK_ORDINARY);
        CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
        RecordedSettings(dm.GetAcquisitionSettings(), ERP_RATE, 0, 2);
        dm.UpdateBlockList();
        dm.OnAcquisitionSettingsChanged(false);
        document.doc.OnAcquisitionSettingsChanged();
        document.doc.SetFileName(wxT("/lab/erp rat 3.zvo"));
        saved_speed = TestDisplayWindow().m_current_display_speed;
    }
    void TearDown() override
    {
        TestDisplayWindow().m_current_display_speed = saved_speed;
        if (dialog)
            dialog->Destroy();
        Settle();
    }
    COfflineCalcData& StoredRecord() { return document.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE); }
    Dialog& Open()
    {
        dialog = new Dialog(nullptr, &document.doc);
        dialog->UpdateDialogWithData(&document.doc);
        return *dialog;
    }
    // Stimulus texts, 100 ms before and 500 ms after, the response window 0 to 400 ms.
    Dialog& OpenConfigured(const char* ignore1 = "")
    {
        Dialog& d = Open();
        d.m_stim1_mark_text->ChangeValue("Stim1");
        d.m_stim1_ignore_text->ChangeValue(ignore1);
        d.m_stim2_mark_text->ChangeValue("Stim2");
        d.m_post_period_spin->SetValue(500);
        d.m_response_to_spin->SetValue(400);
        return d;
    }
    void Command(wxEventType type, int id, int item = 0)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(dialog->FindWindow(id));
        event.SetInt(item);
        dialog->ProcessWindowEvent(event);
    }
    void Calculate()
    {
        Command(wxEVT_BUTTON, Dialog::ID_CALCULATE);
        Idle();
    }
    // The idle requests the base would run.
    void Idle()
    {
        for (int k = 0; k < 3 && (dialog->m_raw_data_changed || dialog->m_update_graph); ++k) {
            if (dialog->m_raw_data_changed)
                dialog->OnRawDataChanged();
            if (dialog->m_update_graph)
                dialog->UpdateGraph();
        }
    }
    void SelectStimulus(int item)
    {
        dialog->m_cycle_list->SetSelection(item);
        Command(wxEVT_LISTBOX, CCalculationsDialogBase::ID_CYCLE_LIST, item);
        Idle();
    }
    std::vector<wxString> Items(wxCheckListBox* list) const
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i) + (list->IsChecked(i) ? "+" : ""));
        return items;
    }

    zvotest::ToolkitChooserEnvironment environment;
    TestDocument document{environment.UserFolder()};
    Dialog* dialog = nullptr;
    float saved_speed = 0;
};

TEST_F(ERPDialog, IsRegisteredWithItsSetupSideAndStoresTwoChannelsTwentyNumbersAndFourTexts)
{
    Dialog& d = Open();
    wxObject* made = wxCreateDynamicObject(wxT("CERPCalculationDialog"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CCalculationsDialogBase*>(made), nullptr);
    delete made;
    EXPECT_EQ(d.GetId(), 11038);
    EXPECT_EQ(d.GetTitle(), "ERP Calculations : erp rat 3");
    EXPECT_FALSE(d.m_show_data_chart);
    EXPECT_TRUE(d.m_show_sync_button);
    EXPECT_EQ(d.m_data_name, "ERP Data");
    ASSERT_EQ(d.m_pages->GetPageCount(), 4u);
    EXPECT_EQ(d.m_pages->GetId(), 10039);
    for (int id : {10041, 10042, 10044, 10045, 10046, 10047, 10048, 10049, 10051, 10052, 10053,
                   10054, 10055, 10056, 10057, 10058, 10059, 10062, 10063, 10064, 10065})
        EXPECT_NE(d.FindWindow(id), nullptr) << id;
    EXPECT_EQ(d.m_ref_ch_combo->GetString(0), "None");

    d.SaveParameterData();
    const COfflineCalcData& r = d.m_calc_data;
    EXPECT_EQ(r.m_channels, (std::vector<int32_t>{0, -1}));
    ASSERT_EQ(r.m_parameters.size(), 20u);
    EXPECT_EQ(r.m_parameters[4], 100);
    EXPECT_EQ(r.m_parameters[5], 1000);
    EXPECT_EQ(r.m_parameters[12], 6);
    EXPECT_EQ(r.m_text_parameters.size(), 4u);

    // The baseline span only for "Mean".
    for (int choice : {0, 1, 2, 0}) {
        d.m_baseline_choice->SetSelection(choice);
        Command(wxEVT_CHOICE, Dialog::ID_BASELINE, choice);
        EXPECT_EQ(d.m_baseline_from_spin->IsShown(), choice == 2) << choice;
        EXPECT_EQ(d.m_baseline_to_spin->IsShown(), choice == 2) << choice;
        EXPECT_TRUE(d.m_response_from_spin->IsShown());
    }
}

TEST_F(ERPDialog, AStoredRecordComesBackAndAShortOneIsPaddedAndHeldInRange)
{
    COfflineCalcData& stored = StoredRecord();
    stored.m_channels = {1, 0};
    stored.m_parameters = {1, 2, 2, 3, 50, 700, -20, -5, 10, 90, 7, 8, 99};
    stored.m_text_parameters.Clear();
    for (const char* t : {"A", "B", "C", "D"})
        stored.m_text_parameters.Add(t);
    Dialog& d = Open();
    EXPECT_EQ(d.m_stim1_mode_choice->GetSelection(), 1);
    EXPECT_EQ(d.m_stim2_mode_choice->GetSelection(), 2);
    EXPECT_EQ(d.m_baseline_choice->GetSelection(), 2);
    EXPECT_TRUE(d.m_baseline_from_spin->IsShown());
    EXPECT_EQ(d.m_response_choice->GetSelection(), 3);
    EXPECT_EQ(d.m_pre_period_spin->GetValue(), 50);
    EXPECT_EQ(d.m_post_period_spin->GetValue(), 700);
    EXPECT_EQ(d.m_baseline_from_spin->GetValue(), -20);
    EXPECT_EQ(d.m_response_to_spin->GetValue(), 90);
    // 99 cursors: the spin holds 6.
    EXPECT_EQ(d.m_num_cursors_spin->GetValue(), 6);
    EXPECT_EQ(d.m_stim2_ignore_text->GetValue(), "D");
    EXPECT_EQ(d.m_erp_ch, 1);
    EXPECT_EQ(d.m_ref_ch, 0);
    ASSERT_EQ(d.m_calc_data.m_parameters.size(), 20u);
    // Numbers 10 and 11 are kept as they were.
    EXPECT_EQ(d.m_calc_data.m_parameters[10], 7);
    EXPECT_EQ(d.m_calc_data.m_parameters[11], 8);
    EXPECT_EQ(d.m_window_start_ms, -50);
    EXPECT_EQ(d.m_window_end_ms, 700);

    d.Close();
    Settle();
    dialog = nullptr;
    EXPECT_EQ(StoredRecord().m_channels, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(StoredRecord().m_parameters[5], 700);
}

// The averages at the block's rate whatever the display shows (a reduced display of 100
// points per second): latencies in ms from the stimulus.
TEST_F(ERPDialog, CalculateAveragesEachStimulusAtTheBlocksRate)
{
    for (float speed : {1000.0f, 100.0f}) {
        SCOPED_TRACE(speed);
        TestDisplayWindow().m_current_display_speed = speed;
        Dialog& d = OpenConfigured();
        Calculate();
        EXPECT_EQ(Items(d.m_cycle_list), (std::vector<wxString>{"1+", "2+", "Average"}));
        EXPECT_EQ(Items(d.m_segment_list), (std::vector<wxString>{"1+", "2+", "3+"}));
        ASSERT_EQ(d.m_cycle_values.size(), 2u);
        EXPECT_NEAR(d.m_cycle_values[0][1], 15.0, 1e-3);
        EXPECT_NEAR(d.m_cycle_values[0][2], 200.0, 1e-9);
        EXPECT_NEAR(d.m_cycle_values[1][1], 6.0, 1e-3);
        EXPECT_NEAR(d.m_cycle_values[1][2], 300.0, 1e-9);
        EXPECT_NEAR(d.m_cycle_values[0][3], 0.0, 1e-3);
        ASSERT_EQ(d.m_stimuli[0].m_average.size(), 600u);
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(ERPDialog, ExcludedAndUncheckedSegmentsLeaveTheAverage)
{
    Dialog& d = OpenConfigured("Bad");
    Calculate();
    EXPECT_EQ(Items(d.m_segment_list), (std::vector<wxString>{"1+", "2+", "3"}));
    EXPECT_NEAR(d.m_cycle_values[0][1], 12.5, 1e-3);

    // Unchecking the second one averages the first alone.
    d.m_segment_list->Check(1, false);
    Command(wxEVT_CHECKLISTBOX, Dialog::ID_SEGMENT_LIST, 1);
    Idle();
    EXPECT_EQ(d.m_stimuli[0].m_included, (std::vector<int32_t>{0}));
    EXPECT_NEAR(d.m_cycle_values[0][1], 10.0, 1e-3);

    // None checked: a zero average, a row of zeros.
    d.m_segment_list->Check(0, false);
    Command(wxEVT_CHECKLISTBOX, Dialog::ID_SEGMENT_LIST, 0);
    Idle();
    for (float v : d.m_stimuli[0].m_average)
        ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(d.m_cycle_values[0][1], 0.0);

    // "Average" lists the stimuli; selecting "1" again shows the checks as stored.
    SelectStimulus(2);
    EXPECT_TRUE(d.m_average_view);
    EXPECT_EQ(Items(d.m_segment_list), (std::vector<wxString>{"Stim 1+", "Stim 2+"}));
    SelectStimulus(0);
    EXPECT_EQ(Items(d.m_segment_list), (std::vector<wxString>{"1", "2", "3"}));
}

// A response window beyond the segment holds no sample: values 1 to 5 are no values, shown
// empty and left out of the statistics.
TEST_F(ERPDialog, AnEmptyResponseWindowGivesNoValues)
{
    Dialog& d = OpenConfigured();
    d.m_response_from_spin->SetValue(600);
    d.m_response_to_spin->SetValue(700);
    Calculate();
    for (size_t k = 1; k <= 5; ++k)
        EXPECT_EQ(d.m_cycle_values[0][k], CResultsStatistics::NO_VALUE) << k;
    wxGrid* grid = d.m_results_table;
    ASSERT_GE(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(0, 2), "");
    // The "Mean" row holds no number either.
    EXPECT_EQ(grid->GetCellValue(2, 2), "");
}

// Stimulus texts that no mark begins with (as on a recording without marks): no segment to
// average, so no rows of zeros and no stimuli to list, and the status says why.
TEST_F(ERPDialog, NoMatchingMarkFillsNoRowsAndSaysWhy)
{
    Dialog& d = OpenConfigured();
    d.m_stim1_mark_text->ChangeValue("Nothing1");
    d.m_stim2_mark_text->ChangeValue("Nothing2");
    Calculate();
    EXPECT_TRUE(d.m_cycle_values.empty());
    EXPECT_TRUE(d.m_stimuli.empty());
    EXPECT_EQ(d.m_cycle_list->GetCount(), 0u);
    EXPECT_EQ(d.m_status_text->GetLabel(), "No segments: no mark begins with the stimulus texts");
    EXPECT_EQ(d.m_results_table->GetNumberRows() > 0 ? d.m_results_table->GetCellValue(0, 1) : wxString(), "");
}

TEST_F(ERPDialog, CursorsStartAtEighthsAndADragRecomputesTheirValues)
{
    Dialog& d = OpenConfigured();
    Calculate();
    EXPECT_EQ(d.m_graph.m_first_sample, 0);
    EXPECT_EQ(d.m_graph.m_last_sample, 600);
    EXPECT_EQ(d.m_cursor_samples, (std::array<int, 6>{75, 150, 225, 300, 375, 450}));
    // Right after the first Calculate the cursor values are 0; selecting again fills them.
    EXPECT_EQ(d.m_cycle_values[0][6], 0.0);
    SelectStimulus(0);
    EXPECT_NEAR(d.m_cycle_values[0][12], 15.0, 1e-3); // cursor 4 at 200 ms
    EXPECT_NEAR(d.m_cycle_values[0][13], 200.0, 1e-9);

    // Cursor 1 dragged to 0.5 of the plot: sample 300, the peak.
    std::vector<float> fractions{0.5f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f};
    std::vector<float> heights(6, 0.05f);
    d.m_xy_chart->SetMultipleCursors(1, fractions, 1, d.m_marker_texts, true, heights, *wxBLUE);
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_XY_CHART);
    d.ProcessWindowEvent(moved);
    EXPECT_EQ(d.m_cursor_samples[0], 300);
    EXPECT_NEAR(d.m_cycle_values[0][6], 15.0, 1e-3);
    EXPECT_NEAR(d.m_cycle_values[0][7], 200.0, 1e-9);
    EXPECT_NEAR(d.m_cycle_values[1][6], 6.0 * std::exp(-25.0), 1e-3);
}

// The double click takes the plain fractions: at the peak's time, the height of each
// segment's peak picks that segment.
TEST_F(ERPDialog, ADoubleClickSelectsTheNearestSegment)
{
    Dialog& d = OpenConfigured();
    Calculate();
    const double span = d.m_graph.m_y_max - d.m_graph.m_y_min;
    for (int segment : {0, 1, 2}) {
        SCOPED_TRACE(segment);
        const double peak = STIMULI[size_t(segment * 2)].amplitude;
        d.m_xy_chart->m_dclick_x = 300.0f / 600.0f;
        d.m_xy_chart->m_dclick_y = float((peak - d.m_graph.m_y_min) / span);
        wxCommandEvent click(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, CCalculationsDialogBase::ID_XY_CHART);
        d.ProcessWindowEvent(click);
        EXPECT_EQ(d.m_segment_list->GetSelection(), segment);
        Idle();
        ASSERT_FALSE(d.m_graph.m_selected_curve.empty());
    }
    // In another view the double click is ignored.
    d.m_graph_view = 1;
    d.m_xy_chart->m_dclick_y = 0.0f;
    wxCommandEvent click(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, CCalculationsDialogBase::ID_XY_CHART);
    d.ProcessWindowEvent(click);
    EXPECT_EQ(d.m_segment_list->GetSelection(), 2);
    Command(wxEVT_MENU, Dialog::ID_VIEW_ERP_GRAPH);
    EXPECT_EQ(d.m_graph_view, 0);
}

// The event table as one table: control, event and what the dialog shows afterwards.
TEST_F(ERPDialog, TheEventTableRoutesEachControl)
{
    Dialog& d = OpenConfigured();
    struct Row
    {
        int id;
        wxEventType type;
        std::function<bool()> effect;
    };
    const std::vector<Row> rows = {
        {Dialog::ID_CALCULATE, wxEVT_BUTTON, [&] { return d.m_cycle_list->GetCount() == 3; }},
        {CCalculationsDialogBase::ID_CYCLE_LIST, wxEVT_LISTBOX, [&] { return d.m_raw_data_changed; }},
        {CCalculationsDialogBase::ID_CYCLE_LIST, wxEVT_CHECKLISTBOX, [&] { return d.m_raw_data_changed; }},
        {Dialog::ID_SEGMENT_LIST, wxEVT_CHECKLISTBOX, [&] { return d.m_raw_data_changed; }},
        {Dialog::ID_SEGMENT_LIST, wxEVT_LISTBOX, [&] { return d.m_raw_data_changed; }},
        {Dialog::ID_BASELINE, wxEVT_CHOICE, [&] { return !d.m_raw_data_changed; }},
        // The response choice does nothing until Calculate.
        {Dialog::ID_RESPONSE, wxEVT_CHOICE, [&] { return !d.m_raw_data_changed; }},
        {Dialog::ID_ERP_CHANNEL, wxEVT_COMBOBOX, [&] { return d.m_raw_data_changed; }},
        {Dialog::ID_REF_CHANNEL, wxEVT_COMBOBOX, [&] { return d.m_raw_data_changed; }},
        {CCalculationsDialogBase::ID_XY_CHART, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, [&] { return d.m_update_graph; }},
        {CCalculationsDialogBase::ID_XY_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, [&] { return d.m_raw_data_changed; }},
        {Dialog::ID_VIEW_ERP_GRAPH, wxEVT_MENU, [&] { return d.m_graph_view == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        d.m_raw_data_changed = false;
        d.m_update_graph = false;
        d.m_graph_view = 1;
        if (row.id == CCalculationsDialogBase::ID_XY_CHART)
            d.m_graph_view = 0;
        Command(row.type, row.id);
        EXPECT_TRUE(row.effect());
    }
    const int before = d.m_num_cycles;
    d.m_response_choice->SetSelection(2);
    Command(wxEVT_CHOICE, Dialog::ID_RESPONSE, 2);
    EXPECT_EQ(d.m_num_cycles, before);
}

TEST_F(ERPDialog, TheGraphDrawsGreySegmentsAndARedAverage)
{
    Dialog& d = OpenConfigured();
    Calculate();
    // Two empty entries, three segments, the selected, the average, the spare.
    ASSERT_EQ(d.m_graph_series.size(), 8u);
    EXPECT_EQ(d.m_graph_colours[2], wxColour(192, 192, 192));
    EXPECT_EQ(d.m_graph_colours[5], wxColour(0, 0, 0));
    EXPECT_EQ(d.m_graph_colours[6], wxColour(255, 0, 0));
    EXPECT_EQ(d.m_graph.m_average_curve.size(), 600u);
    d.SetSize(900, 700);
    const wxBitmap shot = d.CopyGraph();
    wxImage image = shot.ConvertToImage();
    int red = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            red += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
    EXPECT_GT(red, 50);
}

// The stimulus view of 40 segments of 1,100 samples after each kind of step is the picture a
// full repaint draws, pixel for pixel: another segment selected (its black curve laid in anew),
// a cursor dragged (the same curves rebuilt: nothing laid in anew), a segment unchecked and
// checked again, a segment's samples changed where they lie, the y axis zoomed, the window
// resized. A new selection reads no segment's points again: the rebuild tells the chart
// which curves it left as they were.
TEST_F(ERPDialog, TheStimulusViewAfterEachStepEqualsAFullRepaint)
{
    Dialog& d = OpenConfigured();
    d.SetSize(1000, 700);
    Settle();
    d.m_stimuli.assign(2, CERPStimulusData());
    for (int s = 0; s < 40; ++s) {
        d.m_stimuli[0].m_segments.emplace_back();
        for (int i = 0; i < 1100; ++i)
            d.m_stimuli[0].m_segments.back().m_samples.push_back(
                float((4 + s % 5) * std::exp(-std::pow((i - 300 - 7 * s) / 30.0, 2)) + 0.5 * std::sin(i * 0.037 + s)));
        d.m_stimuli[0].m_included.push_back(s);
    }
    d.m_pre_period_spin->SetValue(100);
    d.m_post_period_spin->SetValue(1000);
    d.SaveParameterData();
    TestDisplayWindow().m_current_display_speed = 1000.0f;
    d.CalculateParametersForAllGroups();
    d.ShowCyclesInCurrentGroup();
    d.m_segment_list->SetSelection(1);
    CXYDataChart& chart = *d.m_xy_chart;
    wxCommandEvent event;
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool lays_in;
        // At most this many series laid in anew (0: any number), after the step before was
        // drawn (a full repaint draws every series anew).
        uint64_t at_most = 0;
        std::function<void()> before = nullptr;
        // At most this many series' points read to find what changed (0: any number).
        uint64_t read_at_most = 0;
        // The picture is another than before the step.
        bool changes_picture = false;
    };
    const std::vector<Step> steps = {
        {"the stimulus view", [&] { d.m_raw_data_changed = true; }, true},
        {"another segment selected",
         [&] {
             d.m_segment_list->SetSelection(5);
             d.m_raw_data_changed = true;
         },
         true},
        // The segments before the selected curve are kept: it and the average are laid in.
        {"a fourth segment selected",
         [&] {
             d.m_segment_list->SetSelection(11);
             d.m_raw_data_changed = true;
         },
         true, 3,
         [&] {
             d.m_segment_list->SetSelection(9);
             d.m_raw_data_changed = true;
         },
         3},
        {"a cursor dragged",
         [&] {
             std::vector<float> fractions{0.5f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f};
             std::vector<float> heights(6, 0.05f);
             chart.SetMultipleCursors(1, fractions, 1, d.m_marker_texts, true, heights, *wxBLUE);
             wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_XY_CHART);
             d.ProcessWindowEvent(moved);
         },
         false},
        {"a segment unchecked",
         [&] {
             d.m_segment_list->Check(7, false);
             d.m_raw_data_changed = true;
         },
         true},
        {"the segment checked again",
         [&] {
             d.m_segment_list->Check(7, true);
             d.m_raw_data_changed = true;
         },
         true},
        // New samples in the same place (a search that refills what it held): the curves'
        // points, not their places, tell what changed.
        {"a segment's samples changed where they lie",
         [&] {
             for (float& v : d.m_stimuli[0].m_segments[20].m_samples)
                 v = -v;
             d.m_raw_data_changed = true;
         },
         true},
        {"the y axis zoomed",
         [&] {
             d.m_y_axis_panel->m_max = 6;
             d.m_y_axis_panel->m_min = -2;
             d.OnYAxisScaleChanged(event);
         },
         true},
        // One sample in the place of the one it replaces, after the zoom: the segment is
        // drawn anew.
        {"one sample changed after the zoom",
         [&] {
             d.m_stimuli[0].m_segments[33].m_samples[600] += 5;
             d.m_raw_data_changed = true;
         },
         true, 0, nullptr, 0, true},
        {"the window resized",
         [&] {
             d.SetSize(1080, 760);
             Settle();
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before) {
            step.before();
            Idle();
            chart.GetBitmap();
        }
        const uint64_t builds = chart.CoverBuilds();
        const uint64_t laid = chart.SeriesLaidIn();
        const uint64_t read = chart.SeriesRead();
        const wxImage before = chart.GetBitmap().ConvertToImage();
        step.act();
        Idle();
        ASSERT_TRUE(chart.ReducesSeries());
        const wxImage after = chart.GetBitmap().ConvertToImage();
        EXPECT_EQ(chart.CoverBuilds() > builds, step.lays_in);
        if (step.at_most > 0)
            EXPECT_LE(chart.SeriesLaidIn() - laid, step.at_most);
        if (step.read_at_most > 0)
            EXPECT_LE(chart.SeriesRead() - read, step.read_at_most);
        EXPECT_EQ(charttest::PixelsApart(after, charttest::FullRepaint(chart)), 0);
        if (step.changes_picture)
            EXPECT_GT(charttest::PixelsApart(after, before), 0);
    }
    // Grey segments, the black selected one, the red average and the blue cursors.
    const wxImage last = chart.GetBitmap().ConvertToImage();
    for (const wxColour& c : {wxColour(192, 192, 192), wxColour(0, 0, 0), wxColour(255, 0, 0), wxColour(0, 0, 255)})
        EXPECT_GT(charttest::CountOfColour(last, c), 20) << c.GetAsString();
}

TEST_F(ERPDialog, TheExportWritesEveryAverageAndReportsAFolderItCannotWrite)
{
    Dialog& d = OpenConfigured();
    // Before Calculate nothing is written.
    const wxString path = environment.UserFolder() + wxT("/erp.csv");
    wxString p = path;
    d.ExportAvgData(p);
    EXPECT_FALSE(wxFileExists(path));
    Calculate();
    d.ExportAvgData(p);
    wxTextFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_EQ(file.GetLineCount(), 601u);
    EXPECT_EQ(file.GetLine(0), "Average ERP Segment Data");
    EXPECT_TRUE(file.GetLine(1).EndsWith(", "));
    EXPECT_TRUE(file.GetLine(1).Matches("*.*, *.*, ")) << file.GetLine(1);
    file.Close();

    // Through the graph menu's command and its file dialog.
    wxRemoveFile(path);
    wxCommandEvent event;
    wxTEST_DIALOG(d.OnExportAvgData(event), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(FileBytes(path).rfind("Average ERP Segment Data\n", 0), 0u);

    // A folder that is a file cannot hold the export: the writer says so and no file stays.
    zvotest::ExpectBlockedExportReported(environment.UserFolder(), [&](wxString& path) { d.ExportAvgData(path); });
}

// Writes the data file that tests/tools/test_erp_settings_zip.py reads with python3's zipfile.
TEST_F(ERPDialog, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_ERP_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Dialog& d = Open();
    d.m_erp_ch_combo->SetSelection(1);
    d.m_stim2_mode_choice->SetSelection(1);
    d.m_stim1_mark_text->ChangeValue("Stim1");
    d.m_stim1_ignore_text->ChangeValue("Bad");
    d.m_stim2_mark_text->ChangeValue("Tone");
    d.m_stim2_ignore_text->ChangeValue("Click");
    d.m_pre_period_spin->SetValue(150);
    d.m_post_period_spin->SetValue(800);
    d.m_baseline_choice->SetSelection(2);
    d.m_baseline_from_spin->SetValue(-50);
    d.m_baseline_to_spin->SetValue(-10);
    d.m_response_choice->SetSelection(1);
    d.m_response_from_spin->SetValue(20);
    d.m_response_to_spin->SetValue(400);
    d.m_num_cursors_spin->SetValue(3);
    d.SaveParameterData();
    document.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, d.m_calc_data);
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace erpdialogtest
