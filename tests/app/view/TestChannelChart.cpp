/*
 * Builds channel strips for the three host types through a shared fixture and compares their child
 * windows, colours, labels, cursor state and paints with fixed expectations. Small helpers read a
 * pixel of the strip's bitmap, look up a child's size by id, or let queued events run before a
 * check. Strips share static members such as the current channel id and the channel bar flag, and
 * the fixture's display window holds the cursors and the function list. Tests that change this
 * shared state therefore put parts of it back by hand, or later strips would start from the
 * changed values.
 */
#include "CAxisPanel.h"
#include "CChannelChart.h"
#include "CPlxDocument.h"
#include "CZvoScopeMultiChart.h"
#include "ChannelStripTestSupport.h"
#include "CzvoChGraph.h"
#include "PlurimondApp.h"
#include "wxClickText.h"
#include "zvoBitmapButton.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdlib>

using zvotest::StripFixture;

namespace {

// The whole bitmap is converted for one pixel, because wxBitmap gives no direct pixel access. x
// and y must lie inside the bitmap.
wxColour StripPixel(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Whether the rectangle of the image holds a pixel of the text colour (red here).
bool StripHasRedText(const wxBitmap& bitmap, const wxRect& rect)
{
    // Converted once, ahead of the loops, so that the scan reads plain image data. A title colour
    // of (200, 0, 0) passes the thresholds below with 200 > 150 and 0 < 90, while the bar colour
    // (200, 255, 200) fails on its green of 255.
    const wxImage image = bitmap.ConvertToImage();
    for (int y = rect.y; y < rect.GetBottom(); ++y)
        for (int x = rect.x; x < rect.GetRight(); ++x)
            if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90)
                return true;
    return false;
}

// A missing child gives (-1, -1), which matches no expected size, so the comparison fails with a
// readable value instead of a null pointer being followed.
wxSize StripChildSize(CChannelChart& strip, int id)
{
    wxWindow* child = strip.FindWindow(id);
    return child ? child->GetSize() : wxSize(-1, -1);
}

// Handling one event can queue another, such as a resize that asks for a repaint, so several
// rounds are run. The fixed count of five keeps a window that goes on posting events from holding
// the test for ever.
void StripSettle()
{
    for (int k = 0; k < 5; ++k) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

} // namespace

// Each host gets a fresh strip that is taken through no channel, a computed one, a stimulator and
// back to none, with the bar's colour read from pixel (2, 0) at every stage.
TEST_F(StripFixture, StripsOfTheThreeHosts)
{
    struct Case
    {
        int host;
        std::vector<int> present;
        std::vector<int> absent;
    };
    // Window ids that must or must not exist per host. The row of controls 13430 to 13435 belongs
    // to host 0 alone, and 13293 takes its place on hosts 1 and 2.
    const Case cases[] = {
        {0, {13426, 13427, 13428, 13430, 13431, 13432, 13433, 13434, 13435, 13436, 13440}, {13293}},
        {1, {13426, 13427, 13428, 13436, 13440, 13293}, {13430, 13431, 13432, 13433, 13434, 13435}},
        {2, {13426, 13427, 13428, 13436, 13440, 13293}, {13430, 13431, 13432, 13433, 13434, 13435}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The id is derived from the host, 7000 to 7002, so the next line can tell that the strip
        // just added became the current one and not one from an earlier pass.
        CChannelChart* strip = AddStrip(c.host, 7000 + c.host);
        EXPECT_EQ(CChannelChart::m_current_ch_id, 7000 + c.host);
        EXPECT_EQ(strip->m_host_type, c.host);
        for (int id : c.present)
            EXPECT_NE(strip->FindWindow(id), nullptr) << id;
        for (int id : c.absent)
            EXPECT_EQ(strip->FindWindow(id), nullptr) << id;
        EXPECT_EQ(strip->m_chart->GetId(), 13440);
        // One of the two typed pointers is set and the other is null, depending on the host. The
        // base pointer m_chart must refer to whichever exists, and the casts below give both
        // branches of the conditional the same type.
        EXPECT_EQ(strip->m_scope_chart != nullptr, c.host == 2);
        EXPECT_EQ(strip->m_ch_graph != nullptr, c.host != 2);
        EXPECT_EQ(strip->m_chart, c.host == 2 ? static_cast<CZvoBaseChart*>(strip->m_scope_chart)
                                              : static_cast<CZvoBaseChart*>(strip->m_ch_graph));
        EXPECT_EQ(strip->m_chart->m_y_axis_panel, strip->m_y_axis);
        EXPECT_EQ(strip->m_chart->m_x_axis_panel, nullptr);
        EXPECT_TRUE(strip->m_y_axis->m_enable_menu);

        // Sizes at the display scaling 1.
        EXPECT_EQ(StripChildSize(*strip, 13427), wxSize(22, 22));
        EXPECT_EQ(StripChildSize(*strip, 13436).x, 70);
        EXPECT_EQ(strip->m_title_height, strip->m_title_text->GetSize().y);
        if (c.host == 0) {
            for (int id : {13431, 13432, 13433, 13434})
                EXPECT_EQ(StripChildSize(*strip, id), wxSize(22, 22)) << id;
            EXPECT_EQ(StripChildSize(*strip, 13435), wxSize(200, 22));
            EXPECT_EQ(strip->m_mode_text->GetLabelText(), "Mode");
            EXPECT_EQ(strip->m_units_text->GetLabelText(), "V2-V1 = 5.0000");
        } else {
            EXPECT_EQ(StripChildSize(*strip, 13428), wxSize(100, 22));
        }
        EXPECT_EQ(strip->m_title_text->GetLabelText(), "Title");

        // Without a channel the bar is (200, 200, 255); a computed channel's is its colour.
        EXPECT_EQ(StripPixel(strip->CopyToBitmap(), 2, 0), wxColour(200, 200, 255));
        CDisplayChannel& computed = AddChannel(1, 3, wxT("Rate"));
        strip->SetDsplChannel(&computed, nullptr);
        EXPECT_EQ(StripPixel(strip->CopyToBitmap(), 2, 0), wxColour(200, 255, 200));
        EXPECT_EQ(strip->m_title_text->GetLabelText(), computed.GetTitleAndPrefix());
        // This is the red that StripHasRedText looks for in the copied image.
        EXPECT_EQ(strip->m_title_text->GetForegroundColour(), wxColour(200, 0, 0));
        // The image shows the title in the channel's colour.
        EXPECT_TRUE(StripHasRedText(strip->CopyToBitmap(), strip->m_title_text->GetRect()));
        CDisplayChannel& stimulator = AddChannel(0, 1, wxT("Out"));
        strip->SetDsplChannel(&stimulator, nullptr);
        EXPECT_EQ(StripPixel(strip->CopyToBitmap(), 2, 0), wxColour(240, 220, 200));
        // Unit and range reach the axis panel from the channel without a separate call, so the
        // axis must already show 10 and -10 when SetDsplChannel returns.
        EXPECT_EQ(strip->m_y_axis->m_title, "mV");
        EXPECT_DOUBLE_EQ(strip->m_y_axis->m_max, 10.0);
        EXPECT_DOUBLE_EQ(strip->m_y_axis->m_min, -10.0);
        // Going back to no channel must bring back the neutral bar colour and not leave the
        // stimulator's (240, 220, 200).
        strip->SetDsplChannel(nullptr, nullptr);
        EXPECT_EQ(StripPixel(strip->CopyToBitmap(), 2, 0), wxColour(200, 200, 255));
    }
}

// Follows one host 0 strip through showing, hiding and bar switching, then sets strips of hosts 1
// and 2 beside it to show which settings are shared and which calls a host ignores.
TEST_F(StripFixture, TwoChannelsHiddenStripsAndChannelBars)
{
    CChannelChart* strip = AddStrip(0, 7100);
    CDisplayChannel& first = AddChannel(0, 0, wxT("Pressure"));
    CDisplayChannel& second = AddChannel(1, 0, wxT("Flow"));
    strip->SetDsplChannel(&first, &second);
    EXPECT_EQ(strip->m_title_text->GetLabelText(), first.GetTitleAndPrefix() + " & " + second.GetTitleAndPrefix());
    EXPECT_EQ(strip->m_chart->m_dspl_channel, &first);
    EXPECT_EQ(strip->m_chart->m_dspl_channel2, &second);

    // A hidden strip drops whatever it is given and hides its chart.
    strip->Hide();
    // The same two valid channels are passed again, so the null pointers checked next can only
    // come from the strip being hidden, not from the arguments.
    strip->SetDsplChannel(&first, &second);
    EXPECT_EQ(strip->m_p_display_channel, nullptr);
    EXPECT_EQ(strip->m_p_second_channel, nullptr);
    EXPECT_FALSE(strip->m_chart->IsShown());
    EXPECT_EQ(strip->m_chart->m_dspl_channel, nullptr);
    strip->Show();
    // The hidden strip has dropped its channels, so one has to be set again before the chart is
    // expected back.
    strip->SetDsplChannel(&first, nullptr);
    EXPECT_TRUE(strip->m_chart->IsShown());

    // The channel bar of host 0 follows the shared flag; hosts 1 and 2 keep theirs.
    strip->ShowChannelBar(false);
    EXPECT_FALSE(CChannelChart::m_show_channel_bar);
    EXPECT_FALSE(strip->m_channel_bar->IsShown());
    EXPECT_FALSE(TestDisplayWindow().m_show_channel_bar);
    // This strip is created while the shared flag is false, yet its bar is expected to show, even
    // after a direct request to hide it.
    CChannelChart* analysis = AddStrip(1, 7101);
    analysis->ShowChannelBar(false);
    EXPECT_TRUE(analysis->m_channel_bar->IsShown());
    // The call must not raise the shared flag from host 1 either; otherwise host 0 strips would
    // get their bars back.
    analysis->ShowChannelBar(true);
    EXPECT_FALSE(CChannelChart::m_show_channel_bar);
    // Besides checking the way back, this leaves the static flag true for tests that run later.
    strip->ShowChannelBar(true);
    EXPECT_TRUE(strip->m_channel_bar->IsShown());
    EXPECT_TRUE(TestDisplayWindow().m_show_channel_bar);

    // The sweep average is the scope chart's only.
    CChannelChart* scope = AddStrip(2, 7102);
    ASSERT_NE(scope->m_scope_chart, nullptr);
    CDisplayWindow& window = scope->m_scope_chart->Window();
    // Starting from false makes a wrong effect visible: if host 0 or 1 reached the window, their
    // calls with true would change it.
    window.m_show_average_sweep = false;
    analysis->ShowAverageSweep(true);
    strip->ShowAverageSweep(true);
    EXPECT_FALSE(window.m_show_average_sweep);
    scope->ShowAverageSweep(true);
    EXPECT_TRUE(window.m_show_average_sweep);
}

TEST_F(StripFixture, FunctionGridFromTheFourthFunction)
{
    for (int host : {1, 2}) {
        SCOPED_TRACE(host);
        // Six functions, one per grid column, with 60 as the column width that is checked further
        // down.
        SetFunctions({{0, 0}, {0, 1}, {0, 4}, {0, 6}, {0, 7}, {0, 8}}, 60);
        CChannelChart* strip = AddStrip(host, 7200 + host);
        CDisplayChannel& channel = AddChannel(0, 0, wxT("ECG"));
        TestDisplayWindow().m_num_cursors = 2;
        TestDisplayWindow().m_cursor1_point_index = 10;
        TestDisplayWindow().m_cursor2_point_index = 20;
        strip->SetDsplChannel(&channel, nullptr);
        ASSERT_TRUE(strip->m_fn_grid->IsShown());
        wxGrid& grid = *strip->m_fn_grid;
        // The labels are copied as strings, since the second update rewrites the grid and the
        // first three columns must be shown to keep these texts.
        const wxString before[] = {grid.GetColLabelValue(0), grid.GetColLabelValue(1), grid.GetColLabelValue(2)};
        EXPECT_EQ(before[0], "-0.798");
        EXPECT_EQ(before[1], "-0.596");
        // From the fourth function on, over the values 20 .. 30.
        TestDisplayWindow().m_cursor1_point_index = 20;
        TestDisplayWindow().m_cursor2_point_index = 30;
        strip->UpdateFnGrid(3);
        // The column loop indexes the grid, so a wrong count has to stop the test here.
        ASSERT_EQ(grid.GetNumberCols(), 6);
        EXPECT_EQ(grid.GetNumberRows(), 0);
        EXPECT_EQ(grid.GetRowLabelSize(), 1);
        EXPECT_EQ(grid.GetColLabelSize(), strip->m_title_height);
        // Ten points raise the value by 0.202, so the region from 20 to 30 runs from -0.596 to
        // -0.394. The third text is the middle of the two: (-0.596 - 0.394) / 2 = -0.495.
        const char* const expect[] = {"-0.394", "-0.596", "-0.495"};
        for (int col = 0; col < 6; ++col) {
            SCOPED_TRACE(col);
            if (col < 3) {
                // Columns before the start position are narrowed to nothing and not recalculated,
                // hence the labels from the earlier cursor positions. Column 3 is the first to
                // show a new value, matched with expect[0].
                EXPECT_EQ(grid.GetColSize(col), 0);
                EXPECT_EQ(grid.GetColLabelValue(col), before[col]);
            } else {
                EXPECT_EQ(grid.GetColSize(col), 60);
                EXPECT_EQ(grid.GetColLabelValue(col), expect[col - 3]);
            }
        }
        // Without a function list the grid goes.
        TestDisplayWindow().p_awin_fn_struct_vector = nullptr;
        strip->UpdateFnGrid(0);
        EXPECT_FALSE(strip->m_fn_grid->IsShown());
        // The window and the start position outlive this pass, so both are put back before the
        // next host's strip is made.
        TestDisplayWindow().p_awin_fn_struct_vector = &m_functions;
        CChannelChart::m_grid_fn_start_pos = 0;
    }
}

TEST_F(StripFixture, RecordingSwitchesCursorsAndTheNewFunctionButton)
{
    CChannelChart* strip = AddStrip(0, 7300);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("EMG"));
    strip->SetDsplChannel(&channel, nullptr);
    // Recording takes away the chart's cursors and disables the new-function button; stopping
    // brings both back and places the cursors at points 30 and 60.
    strip->OnRecordingStarted();
    EXPECT_TRUE(strip->m_recording);
    EXPECT_EQ(strip->m_chart->m_num_cursors, 0);
    EXPECT_FALSE(strip->m_new_fn_button->IsEnabled());
    // No cursors: the read-out stays as it was.
    strip->m_units_text->SetLabelText("kept");
    strip->OnCursorsChange();
    EXPECT_EQ(strip->m_units_text->GetLabelText(), "kept");
    strip->OnRecordingStopped();
    EXPECT_FALSE(strip->m_recording);
    EXPECT_EQ(strip->m_chart->m_num_cursors, 2);
    EXPECT_TRUE(strip->m_new_fn_button->IsEnabled());
    EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 30);
    EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 60);
    strip->OnCursorsChange();
    // With cursors present the read-out is rewritten, so "kept" must be gone. The argument is
    // false here and true for the read-out during online updates.
    EXPECT_EQ(strip->m_units_text->GetLabelText(), channel.GetValueUnitsString(false));
}

TEST_F(StripFixture, OnlineUpdatesSetTheReadOutAndRefreshTheChartNotTheBar)
{
    CChannelChart* strip = AddStrip(0, 7400);
    CChannelChart* empty = AddStrip(0, 7401);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Force"));
    strip->SetDsplChannel(&channel, nullptr);
    // The read-out holds its text already: a new text repaints the label itself.
    strip->UpdateOnlineGraphData();
    StripSettle();
    // Cleared only after the earlier events have run, so that a flag found raised later stems from
    // the passes below. The counters are likewise attached after settling.
    strip->m_chart->m_redraw_data = 0;
    empty->m_chart->m_redraw_data = 0;
    empty->m_units_text->SetLabelText("none");
    const wxRect bar = strip->m_channel_bar->GetRect();
    zvotest::PaintCounter strip_paints(strip);
    zvotest::PaintCounter chart_paints(strip->m_chart);
    zvotest::PaintCounter bar_paints(strip->m_channel_bar);
    // No events are handled between the passes, so the test does not expect one paint per update.
    // The strip without a channel gets the same calls and must stay untouched.
    for (int pass = 0; pass < 16; ++pass) {
        strip->UpdateOnlineGraphData();
        empty->UpdateOnlineGraphData();
    }
    StripSettle();
    EXPECT_EQ(strip->m_units_text->GetLabelText(), channel.GetValueUnitsString(true));
    EXPECT_EQ(empty->m_chart->m_redraw_data, 0);
    EXPECT_EQ(empty->m_units_text->GetLabelText(), "none");
    // The passes raise the chart's data flag and refresh the chart alone: where the toolkit
    // painted it meanwhile, that paint drew the new data and lowered the flag; the strip
    // beneath the chart's area is painted with it at most, the bar never.
    EXPECT_EQ(strip->m_chart->m_redraw_data, chart_paints.count == 0 ? 1 : 0);
    EXPECT_LE(strip_paints.count, chart_paints.count);
    EXPECT_EQ(bar_paints.count, 0);
    // An unchanged rectangle shows that the updates did not lay the strip out anew.
    EXPECT_EQ(strip->m_channel_bar->GetRect(), bar);
}

// Shows a strip of each host for a while when ZVO_STRIP_SCREENSHOT names a file: the
// image of the first is written there, and the screen can be taken meanwhile.
TEST_F(StripFixture, ScreenshotOfTheStrips)
{
    // Without the variable the test is skipped, so an ordinary run does not wait the four seconds.
    const char* path = std::getenv("ZVO_STRIP_SCREENSHOT");
    if (!path)
        GTEST_SKIP() << "no screenshot asked for";
    SetFunctions({{0, 0}, {0, 1}, {0, 4}, {0, 6}, {0, 7}, {0, 8}}, 80);
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_cursor1_point_index = 10;
    TestDisplayWindow().m_cursor2_point_index = 60;
    CChannelChart* main_strip = AddStrip(0, 7500);
    CChannelChart* analysis = AddStrip(1, 7501);
    CChannelChart* scope = AddStrip(2, 7502);
    main_strip->SetDsplChannel(&AddChannel(0, 0, wxT("Pressure")), nullptr);
    analysis->SetDsplChannel(&AddChannel(1, 3, wxT("Rate")), nullptr);
    scope->SetDsplChannel(&AddChannel(2, 1, wxT("Stimulus")), nullptr);
    main_strip->OnCursorsChange();
    const wxLongLong end = wxGetLocalTimeMillis() + 4000;
    while (wxGetLocalTimeMillis() < end) {
        // Events are handled on every round to keep the windows drawn, and the 50 ms pause limits
        // the wait to about 80 rounds (4000 / 50).
        StripSettle();
        wxMilliSleep(50);
    }
    main_strip->CopyToBitmap().SaveFile(path, wxBITMAP_TYPE_PNG);
}
