// The metabolic-cart panel: its window tree, the values grid, the stored rows and the online
// graph, and what its destructor removes first.
#include "COnlineMCPanel.h"

#include "../frame/FrameTestSupport.h"
#include "CAxisPanel.h"
#include "CAxisLabelsOwner.h"
#include "CHtmlMsgDialog.h"
#include "CMultiYAxisPanel.h"
#include "CNotBuiltReport.h"
#include "CRecordingWindowMCHost.h"
#include "CSheetGrid.h"
#include "CXYDataChart.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDataModuleEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;

// Stands for an output without a value. The grid shows it as "-", and as a period number it means
// that no period has been completed.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Each test gets a panel in a frame of its own, fed by a record that belongs to the fixture. Tests
// change the record, or publish a row into it, and then call the panel's update methods directly,
// so no recording has to run.
class OnlineMCPanel : public ::testing::Test
{
protected:
    void SetUp() override { Make(1.0f); }
    // Destroying the frame takes the panel with it as its child. A test that deletes the panel
    // itself sets the pointer to null but leaves the frame to this method.
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        // Handles events still queued for these windows now and lets wxWidgets delete what Destroy
        // put off, so nothing is left over for the next test.
        wxTheApp->ProcessPendingEvents();
    }
    // May be called again within a test to get the panel at another display scaling. It replaces
    // the frame, the panel and the record's content, so pointers to the earlier windows are no
    // longer valid.
    void Make(float scaling)
    {
        if (frame)
            frame->Destroy();
        frame = new zvotest::ScalingFrame(scaling, wxT("Cart"), wxPoint(0, 0), wxSize(900, 760));
        panel = new COnlineMCPanel(wxGetApp().GetDocument(), frame, 13325, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxBORDER_RAISED);
        frame->Show();
        record = CZvoOnlineCalcData();
        // The first parameter is the averaging time in seconds. With 30 s the default time span of
        // 1800 s holds 60 periods, the number the graph test counts on.
        record.m_params = {30.0};
        // The panel holds just a pointer to the fixture's record. The record's address stays the
        // same over a second Make(), since its content is assigned anew.
        panel->m_online_data = &record;
    }
    // A row of 20 outputs: the period number, then output k holding `base` + k.
    void Publish(double period, double base = 0)
    {
        double values[20];
        values[0] = period;
        // With the default base output 4 holds 4; with a base of 10 it holds 14.
        for (int k = 1; k < 20; ++k)
            values[k] = base + k;
        record.PublishRow(values, 20);
    }
    template <class Window> Window* Find(int id) { return dynamic_cast<Window*>(panel->FindWindow(id)); }

    wxFrame* frame = nullptr;
    COnlineMCPanel* panel = nullptr;
    CZvoOnlineCalcData record;
};

struct WindowCase
{
    int id;
    const char* label; // nullptr: not a labelled window
    bool shown;
    int nominal_points; // 0: the default font
    bool bold;
};

// Compares a fresh panel with a table of its windows and starting values. It is run at two
// scalings, so nothing in it may depend on the pixel size.
void CheckWindowTree(COnlineMCPanel& panel, float scaling)
{
    const WindowCase cases[] = {
        {COnlineMCPanel::ID_SETUP_BUTTON, "Setup", true, 14, false},
        {COnlineMCPanel::ID_CAL_GAS_BUTTON, "Calibrate Gas Analyzer", true, 14, false},
        {COnlineMCPanel::ID_CAL_FLOW_BUTTON, "Quick Flow Calibration", true, 14, false},
        {COnlineMCPanel::ID_MARK_BUTTON, "Mark", true, 14, false},
        {COnlineMCPanel::ID_ADD_LACTATE_BUTTON, "Add Lactate", true, 14, false},
        {COnlineMCPanel::ID_MARK_COMBO, nullptr, true, 14, false},
        {COnlineMCPanel::ID_CURRENT_STAGE, "Current Stage:", true, 16, false},
        {COnlineMCPanel::ID_PARAM1_CAPTION, "Speed", true, 0, false},
        {COnlineMCPanel::ID_PARAM2_CAPTION, "Gradient", true, 0, false},
        {COnlineMCPanel::ID_PARAM1_VALUE, "1.7", true, 18, true},
        {COnlineMCPanel::ID_PARAM2_VALUE, "10", true, 18, true},
        {COnlineMCPanel::ID_STAGE_TIME, "03:00", true, 24, true},
        {COnlineMCPanel::ID_STATUS_TEXT, "Current Time:", false, 24, true},
        {COnlineMCPanel::ID_EQUIPMENT_WARNING, "", true, 0, false},
        {COnlineMCPanel::ID_STAGE_PANEL, nullptr, false, 0, false},
        {COnlineMCPanel::ID_BUTTONS_PANEL, nullptr, true, 0, false},
        {COnlineMCPanel::ID_GRAPH_PANEL, nullptr, false, 0, false},
        {COnlineMCPanel::ID_RECOVERY_BUTTON, nullptr, false, 0, false},
        {COnlineMCPanel::ID_RECORD_BUTTON, nullptr, true, 0, false},
        {COnlineMCPanel::ID_MC_ANALYSIS_BUTTON, nullptr, true, 0, false},
        {COnlineMCPanel::ID_EQUIPMENT_HELP_BUTTON, nullptr, true, 0, false},
        {COnlineMCPanel::ID_PROTOCOL_START, nullptr, true, 0, false},
        {COnlineMCPanel::ID_PROTOCOL_CHOICE, nullptr, true, 0, false},
        {COnlineMCPanel::ID_VALUES_GRID, nullptr, true, 0, false},
        {COnlineMCPanel::ID_CORNER_BUTTON, nullptr, true, 0, false},
        {COnlineMCPanel::ID_GRAPH, nullptr, true, 0, false},
        {COnlineMCPanel::ID_Y_AXIS_PANEL, nullptr, true, 0, false},
        {COnlineMCPanel::ID_TIME_AXIS_PANEL, nullptr, true, 0, false},
        {COnlineMCPanel::ID_LACTATE_VALUE, nullptr, true, 0, false},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.id);
        wxWindow* window = panel.FindWindow(c.id);
        ASSERT_NE(window, nullptr);
        // IsShown tells a window's own state, not whether it can be seen. That is why the stage
        // controls count as shown while the stage pane around them is hidden.
        EXPECT_EQ(window->IsShown(), c.shown);
        if (c.label)
            EXPECT_EQ(window->GetLabel(), c.label);
        if (c.nominal_points > 0) {
            // Font sizes are divided by the display scaling: 14 points become 7 at a scaling of 2,
            // and 24 become 12.
            EXPECT_EQ(window->GetFont().GetPointSize(), static_cast<int>(c.nominal_points / scaling));
            EXPECT_EQ(window->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, c.bold);
            EXPECT_EQ(window->GetFont().GetFamily(), wxFONTFAMILY_SWISS);
        }
    }
    EXPECT_EQ(panel.m_current_stage_text->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(panel.m_protocol_choice->GetName(), "m_protocol_choice");
    EXPECT_EQ(panel.m_protocol_choice->GetCount(), 0u);
    EXPECT_EQ(panel.m_values_grid->GetNumberRows(), 0);
    EXPECT_EQ(panel.m_lactate_value->GetValue(), 0.0);
    EXPECT_EQ(panel.m_lactate_value->GetMax(), 500.0);
    // The chart uses the panel's own axis windows. It has the panel for several Y axes, so its
    // single Y axis stays null.
    EXPECT_EQ(panel.m_graph->m_x_axis_panel, panel.m_time_axis_panel);
    EXPECT_EQ(panel.m_graph->m_multi_y_axis_panel, panel.m_y_axis_panel);
    EXPECT_EQ(panel.m_graph->m_y_axis_panel, nullptr);
    EXPECT_EQ(panel.m_online_index, 11);
    EXPECT_EQ(panel.m_stage_index, -1);
    EXPECT_EQ(panel.m_cal_seconds, 20);
    EXPECT_EQ(panel.m_graph_setup.m_time_max, 1800);
    // The stage pane's controls are its children; the graph's are the graph pane's.
    EXPECT_EQ(panel.m_param1_value->GetParent(), panel.m_stage_panel);
    EXPECT_EQ(panel.m_graph->GetParent(), panel.m_graph_panel);
    EXPECT_EQ(panel.m_setup_button->GetParent(), panel.m_buttons_panel);
}

// The panel's Save is the Save command of the window it sits in, whatever window that is.
TEST_F(OnlineMCPanel, SaveIsTheSaveCommandOfTheTopLevelWindow)
{
    int saves = 0;
    // Bound to the frame and not to the panel, since the command is expected at the top-level
    // window.
    frame->Bind(
        wxEVT_MENU, [&saves](wxCommandEvent&) { ++saves; }, wxID_SAVE);
    CRecordingWindowMCHost host(*panel);
    host.SaveDocument();
    EXPECT_EQ(saves, 1);
}

// After a gas calibration the window around the panel draws its axis labels again, whatever
// window that is.
TEST_F(OnlineMCPanel, AGasCalibrationRedrawsTheLabelsOfTheWindowAround)
{
    // A plain panel that also implements CAxisLabelsOwner, so it can be recognised by that
    // interface alone and not by being a particular kind of window.
    struct LabelsWindow : wxPanel, CAxisLabelsOwner
    {
        using wxPanel::wxPanel;
        void UpdateYAxisLabels() override { ++updates; }
        int updates = 0;
    };
    auto* around = new LabelsWindow(frame);
    // Puts the new window between the panel and the frame. It is a child of the frame and is
    // deleted along with it.
    panel->Reparent(around);
    CRecordingWindowMCHost host(*panel);
    host.CalibrateGasChannels(-1);
    EXPECT_EQ(around->updates, 1);
}

TEST_F(OnlineMCPanel, WindowTreeAtTwoDisplayScalings)
{
    CheckWindowTree(*panel, 1.0f);
    // Builds everything again, so panel points at a different object in the second check.
    Make(2.0f);
    CheckWindowTree(*panel, 2.0f);
    EXPECT_STREQ(panel->GetClassInfo()->GetClassName(), L"COnlineMCPanel");
    // Creates the panel by its class name, which works only while the class is registered with
    // wxWidgets and has a default constructor. The object is then deleted without having had a
    // parent.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("COnlineMCPanel")));
    EXPECT_NE(dynamic_cast<COnlineMCPanel*>(made.get()), nullptr);
}

TEST_F(OnlineMCPanel, GridRowsLabelsAndValues)
{
    // Nine entries but seven rows: 99 and -1 name no output of the 20 and are left out. The 9
    // after them must still get its row, the seventh.
    record.m_values_used = {0, 4, 5, 6, 7, 16, 99, -1, 9};
    panel->UpdateFnGrid();
    CSheetGrid& grid = *panel->m_values_grid;
    ASSERT_EQ(panel->m_grid_rows, 7);
    ASSERT_EQ(grid.GetNumberRows(), 7);
    const char* labels[] = {"#", "Rel.VO2", "Rel.VCO2", "  RER  ", "  REE   ", "  HR  ", "%Fat"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(grid.GetRowLabelValue(i), labels[i]) << i;
    EXPECT_EQ(grid.GetColLabelSize(), 0);
    // The grid's height shared by 7 rows and one more, five eighths.
    EXPECT_EQ(grid.GetCellFont(3, 0).GetPointSize(), grid.GetSize().GetHeight() / 8 * 5 / 8);

    // The number of decimals depends on the output: 3.14159 is shown as 3.14, 1234.56 as 1235,
    // 141.7 as 142 and 12.34 as 12.3. Outputs 5 and 6 are not finite numbers and both appear as
    // "-".
    double values[20] = {3, 0, 0, 0, 3.14159, NaN, std::numeric_limits<double>::infinity(), 1234.56, 0, 12.34};
    values[16] = 141.7;
    record.PublishRow(values, 20);
    panel->UpdateMetabolicMCValues(wxT("00:12:30"));
    const char* cells[] = {"3", "3.14", "-", "-", "1235", "142", "12.3"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(grid.GetCellValue(i, 0), cells[i]) << i;
    EXPECT_EQ(panel->m_status_text->GetLabel(), "00:12:30");

    // Many outputs: the first 19 only.
    record.m_values_used.clear();
    // The indices repeat after 20, so all 25 are valid outputs. The 19 rows are therefore the
    // grid's upper limit and not the result of leaving entries out.
    for (int k = 0; k < 25; ++k)
        record.m_values_used.push_back(k % 20);
    panel->UpdateFnGrid();
    EXPECT_EQ(grid.GetNumberRows(), 19);
    record.m_values_used.clear();
    panel->UpdateFnGrid();
    EXPECT_EQ(grid.GetNumberRows(), 0);
    // No calculation: no rows, only the status.
    panel->m_online_data = nullptr;
    panel->UpdateFnGrid();
    panel->UpdateMetabolicMCValues(wxT("idle"));
    EXPECT_EQ(panel->m_status_text->GetLabel(), "idle");
}

// Until the first period's values come, the status line says what they wait for: a gas
// channel the set-up found none for, else the averaging window; then the time alone.
TEST_F(OnlineMCPanel, TheStatusSaysWhyNoValuesCame)
{
    record.m_values_used = {0, 4};
    panel->UpdateFnGrid();
    // The third entry is -1, and that is the channel the status line reports as missing. No row
    // has been published yet, so the value cell shows "-".
    record.m_channels = {1, 2, -1, -1, -1, 0, 0, 0, -1, 0};
    panel->UpdateMetabolicMCValues(wxT("00:00:05"));
    EXPECT_EQ(panel->m_status_text->GetLabel(), "00:00:05\nNo volume channel");
    EXPECT_EQ(panel->m_values_grid->GetCellValue(1, 0), "-");
    // Now the third channel is set while the fourth, fifth and ninth are still -1. They do not
    // hold up the values, so the message moves on to the averaging window.
    record.m_channels = {1, 2, 3, -1, -1, 0, 0, 0, -1, 0};
    panel->UpdateMetabolicMCValues(wxT("00:00:10"));
    EXPECT_EQ(panel->m_status_text->GetLabel(), "00:00:10\nAveraging window not yet filled");
    double values[20] = {1, 0, 0, 0, 12.5};
    record.PublishRow(values, 20);
    panel->UpdateMetabolicMCValues(wxT("00:00:30"));
    EXPECT_EQ(panel->m_status_text->GetLabel(), "00:00:30");
    EXPECT_EQ(panel->m_values_grid->GetCellValue(1, 0), "12.50");
}

// The panel is updated more often than periods end, so it has to recognise a period it has already
// stored. Each step publishes a row and gives the totals expected so far, not the increase.
TEST_F(OnlineMCPanel, OneStoredRowAndOneJournalNoticePerPeriod)
{
    int notices = 0;
    panel->Bind(wxEVT_ZVO_ON_MCDATA_CHANGED, [&](wxThreadEvent& event) {
        ++notices;
        EXPECT_EQ(event.GetId(), wxID_ANY);
    });
    record.m_values_used = {0, 4};
    panel->UpdateFnGrid();
    struct Step
    {
        double period;
        int export_mode;
        size_t rows;
        int notices;
    };
    // A new period adds a row whatever the export mode, but a notice only in modes 1 and 2, so
    // period 2 in mode 0 gives a row without one. NaN comes twice because it differs from
    // everything, itself included: a bare comparison with the last period would store a row each
    // time.
    const Step steps[] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {NaN, 1, 1, 1}, {NaN, 1, 1, 1},
                          {2, 0, 2, 1}, {3, 2, 3, 2}, {3, 2, 3, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.period);
        record.m_export_mode = step.export_mode;
        Publish(step.period);
        panel->UpdateMetabolicMCValues(wxT(""));
        // Delivers notices that are still queued, so that they are counted in the step that caused
        // them.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(panel->m_value_rows.size(), step.rows);
        EXPECT_EQ(notices, step.notices);
    }
    EXPECT_EQ(panel->m_last_period, 3.0f);
    // The second stored row is period 2, and output 4 holds 4 with a base of 0.
    EXPECT_EQ(panel->m_value_rows[1][4], 4.0);
}

// The graph set-up of two values: Rel.VO2 (0 to 80) in red on top, RER (0.5 to 1.5) in blue.
COnlineMCGraphSetupData TwoAxes()
{
    COnlineMCGraphSetupData setup;
    setup.m_graph_width = 400;
    setup.m_yaxes.resize(2);
    setup.m_yaxes[0].m_title = wxT("Rel.VO2");
    setup.m_yaxes[0].m_value_index = 4;
    setup.m_yaxes[0].m_ymin = 0;
    setup.m_yaxes[0].m_ymax = 80;
    setup.m_yaxes[0].m_colour = CZvoColour(255, 0, 0);
    setup.m_yaxes[1].m_title = wxT("RER");
    setup.m_yaxes[1].m_value_index = 6;
    setup.m_yaxes[1].m_ymin = 0.5f;
    setup.m_yaxes[1].m_ymax = 1.5f;
    setup.m_yaxes[1].m_colour = CZvoColour(0, 0, 255);
    return setup;
}

TEST_F(OnlineMCPanel, GraphSeriesBandsAndTimeSpan)
{
    panel->m_graph_setup = TwoAxes();
    panel->SetGraphsize();
    EXPECT_TRUE(panel->m_show_graph);
    EXPECT_TRUE(panel->m_graph_panel->IsShown());
    // One period more than the 60 that fit into 1800 s at 30 s each, so the last one forces the
    // graph to widen.
    for (int period = 1; period <= 61; ++period) {
        double values[20] = {static_cast<double>(period)};
        values[4] = 40;   // the middle of the top band
        values[6] = 0.75; // a quarter up the bottom band
        record.PublishRow(values, 20);
        panel->UpdateMetabolicMCValues(wxT(""));
        // With exactly 60 rows the span is still the old one, and the last point lies at 59/60 of
        // the width.
        if (period == 60) {
            EXPECT_EQ(panel->m_graph_setup.m_time_max, 1800);
            EXPECT_FLOAT_EQ(static_cast<float>(panel->m_series_points[0][59].m_x), 59.0f / 60.0f);
        }
    }
    // The 61st row widens the capacity to 62 and the time span to 1860 s.
    EXPECT_EQ(panel->m_graph_setup.m_time_max, 1860);
    ASSERT_EQ(panel->m_series_points.size(), 2u);
    ASSERT_EQ(panel->m_series_ptrs.size(), 2u);
    // These pointers refer to elements of m_series_points, so they have to be set again whenever
    // that vector moves its elements.
    EXPECT_EQ(panel->m_series_ptrs[1], &panel->m_series_points[1]);
    EXPECT_EQ(panel->m_series_styles, (std::vector<int>{3, 3}));
    EXPECT_EQ(panel->m_series_colours[1], wxColour(0, 0, 255));
    // Two axes share the height, half each. 40 is half of 0 to 80, so it lies at 0.5 + 0.5 * 0.5 =
    // 0.75. For RER, 0.75 is a quarter of the way from 0.5 to 1.5 and lies at 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(panel->m_series_points[0][0].m_y, 0.75, 1e-9);
    EXPECT_NEAR(panel->m_series_points[1][0].m_y, 0.125, 1e-9);
    // Widening moves all points: positions are now fractions of 62 periods, no longer of 60.
    EXPECT_FLOAT_EQ(static_cast<float>(panel->m_series_points[0][60].m_x), 60.0f / 62.0f);

    // What the chart draws: the red line in the top half, the blue one in the bottom half.
    frame->Layout();
    // No event loop has run, so the sizes are worked out here; without that the chart might have
    // no area to draw on.
    panel->Layout();
    const wxSize size = panel->m_graph->GetClientSize();
    ASSERT_GT(size.y, 100);
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The device context lives in a block of its own so that it releases the bitmap before the
        // bitmap is converted to an image.
        wxMemoryDC dc(bitmap);
        panel->m_graph->PaintInto(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Counts the pixel rows from `from` up to but not including `to` that hold the exact colour at
    // least once. The left half is enough, since both lines run across nearly the whole width.
    // Rows count downwards from the top, so the upper band is the first half.
    auto rows_with = [&](unsigned char r, unsigned char g, unsigned char b, int from, int to) {
        int found = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < size.x / 2; ++x) {
                if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b) {
                    ++found;
                    break;
                }
            }
        }
        return found;
    };
    EXPECT_GT(rows_with(255, 0, 0, 0, size.y / 2), 0);
    EXPECT_EQ(rows_with(255, 0, 0, size.y / 2, size.y), 0);
    EXPECT_GT(rows_with(0, 0, 255, size.y / 2, size.y), 0);
    EXPECT_EQ(rows_with(0, 0, 255, 0, size.y / 2), 0);
}

TEST_F(OnlineMCPanel, GraphGuards)
{
    // No Y axes: the pane stays hidden and the chart untouched.
    panel->m_graph_setup = COnlineMCGraphSetupData();
    panel->SetGraphsize();
    EXPECT_FALSE(panel->m_graph_panel->IsShown());
    Publish(1, 10);
    panel->UpdateMetabolicMCValues(wxT(""));
    // The row is stored although there is no graph to draw it in; the graph set later in this test
    // draws it after all.
    EXPECT_EQ(panel->m_value_rows.size(), 1u);
    EXPECT_TRUE(panel->m_series_points.empty());

    // An averaging time of 0: the graph stays empty with its axes; an index beyond the
    // outputs and equal limits draw nothing wrong.
    COnlineMCGraphSetupData setup = TwoAxes();
    // Output 42 does not exist in a row of 20, so this series has to stay empty while the other
    // one goes on.
    setup.m_yaxes[0].m_value_index = 42;
    setup.m_yaxes[1].m_ymin = setup.m_yaxes[1].m_ymax = 1;
    panel->m_graph_setup = setup;
    panel->SetGraphsize();
    // The number of periods in the time span comes from dividing by this time, so 0 has to be
    // caught before any point is placed. The span stays at 1800 s.
    record.m_params = {0.0};
    Publish(2, 10);
    panel->UpdateMetabolicMCValues(wxT(""));
    ASSERT_EQ(panel->m_series_points.size(), 2u);
    EXPECT_TRUE(panel->m_series_points[0].empty());
    EXPECT_TRUE(panel->m_series_points[1].empty());
    EXPECT_EQ(panel->m_graph_setup.m_time_max, 1800);

    record.m_params = {30.0};
    Publish(3, 10);
    panel->UpdateMetabolicMCValues(wxT(""));
    EXPECT_TRUE(panel->m_series_points[0].empty());
    // Three points from a single valid update: the series is built from all the stored rows,
    // including period 1 from before the axes existed and period 2 from the time of 0.
    ASSERT_EQ(panel->m_series_points[1].size(), 3u);
    EXPECT_DOUBLE_EQ(panel->m_series_points[1][2].m_y, 0.0); // equal limits: the band's lower edge
}

TEST_F(OnlineMCPanel, DestructorRemovesTimerAndDialogsFirst)
{
    std::vector<std::string> destroyed;
    panel->m_timer = new wxTimer(panel, COnlineMCPanel::ID_TIMER);
    // 100 seconds, so the timer is running when the panel goes but does not fire during the test.
    panel->m_timer->Start(100000);
    panel->m_progress_dialog = new wxGenericProgressDialog(wxT("Calibration"), wxT("Sampling"), 100, panel);
    panel->m_html_dialog = new CHtmlMsgDialog(panel, wxT("Message"));
    panel->m_progress_dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == e.GetEventObject() && e.GetWindow() && e.GetWindow()->IsTopLevel())
            destroyed.push_back("progress");
        e.Skip();
    });
    // Destroy events climb from child controls to their dialog, so the handler counts just the one
    // that comes from a top-level window. Skip lets the remaining handlers see the event as well.
    panel->m_html_dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetWindow() && e.GetWindow()->IsTopLevel())
            destroyed.push_back("html");
        e.Skip();
    });
    panel->m_values_grid->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetWindow() == e.GetEventObject())
            destroyed.push_back("grid");
        e.Skip();
    });
    // Deleted directly, so the destructor has finished when the checks below run. A window removes
    // itself from its parent when it is deleted, so the frame does not delete it a second time.
    delete panel;
    panel = nullptr;
    // The grid may be noted more than once, so the total is not fixed. What counts is that the two
    // dialogs come first, in this order, and that the grid is still there until after them.
    ASSERT_GE(destroyed.size(), 3u);
    EXPECT_EQ(destroyed[0], "progress");
    EXPECT_EQ(destroyed[1], "html");
    EXPECT_EQ(destroyed.back(), "grid");
}

// The corner button has no handler anywhere.
TEST_F(OnlineMCPanel, TheCornerButtonHasNoHandler)
{
    wxCommandEvent corner(wxEVT_BUTTON, COnlineMCPanel::ID_CORNER_BUTTON);
    corner.SetEventObject(panel->m_corner_button);
    // Command events climb through the parent windows, so false means that neither the button nor
    // any window above it handled the click.
    EXPECT_FALSE(panel->m_corner_button->ProcessWindowEvent(corner));
}

TEST_F(OnlineMCPanel, Picture)
{
    record.m_values_used = {0, 4, 5, 6, 7, 16};
    panel->m_graph_setup = TwoAxes();
    panel->SetGraphsize();
    panel->UpdateFnGrid();
    for (int period = 1; period <= 30; ++period) {
        double values[20] = {static_cast<double>(period)};
        values[4] = 10 + period;
        values[5] = 8 + period;
        values[6] = 0.8 + period * 0.01;
        values[7] = 1500 + 20 * period;
        values[16] = 90 + 2 * period;
        record.PublishRow(values, 20);
        // Two periods of 30 s make a minute, and the integer division rounds down: periods 28 and
        // 29 both show 00:14:00.
        panel->UpdateMetabolicMCValues(wxString::Format(wxT("00:%02d:00"), period / 2));
    }
    frame->Layout();
    const wxLongLong end = wxGetLocalTimeMillis() + 600;
    // Lets the windows paint for about 600 ms, because the picture is taken from what is on the
    // screen. Yield(true) does nothing if a yield is already in progress.
    while (wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    EXPECT_TRUE(panel->IsShown());
    // ZVO_PICTURE_FOLDER set: what the screen shows of the panel, to be looked at.
    wxString folder;
    if (wxGetEnv(wxT("ZVO_PICTURE_FOLDER"), &folder)) {
        const wxSize size = frame->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC memory(bitmap);
        wxClientDC client(frame);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        // The bitmap has to be released by the device context before it can be saved reliably.
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(folder + wxT("/mc_panel.png"), wxBITMAP_TYPE_PNG);
    }
}

} // namespace
