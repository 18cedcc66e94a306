// The analysis window over a chart document of three channels: the function header and
// its menu, the widths kept in the document, the marks row, the baseline dialog, the mode
// switch, the overlay chart and its menu, and the screen picture.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "../view/ChannelStripTestSupport.h"
#include "BaselineDialogAnswer.h"
#include "CAWindowParametersSetupDialog.h"
#include "CAnalysisWindow.h"
#include "CAwinMultiChart.h"
#include "CChannelChart.h"
#include "CDisplayChannel.h"
#include "CMainChartPanel.h"
#include "CMark.h"
#include "CMultiYAxisPanel.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CZvoMultiChart.h"
#include "FN_STRUCT.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"
#include "ScreenParts.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int CHANNELS = 3;
// At 1000 samples per second this is one second of data, the same span that SetUp puts on display.
constexpr int64_t POINTS = 1000;

// Three analog channels at 1000/s: channel c holds (c + 1) * i at sample i.
void FillThreeChannels(CPlxDocument& doc)
{
    CDataModule& dm = doc.DataModule();
    zvotest::RecordedSettings(dm.GetAcquisitionSettings(), 1000, 0, CHANNELS);
    // The blocks already in the document are dropped, so the one built below is the only one.
    CDataModuleTestPeer::m_block_list(dm).clear();
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    // The block gets its settings before SetupDataChannels, and its channels must exist before the
    // loop can append to them.
    zvotest::RecordedSettings(block->m_acq_settings, 1000, POINTS, CHANNELS);
    block->SetupDataChannels();
    // The slopes differ so that channels cannot be mistaken for each other: sample 600 is 600,
    // 1200 and 1800 in channels 0, 1 and 2.
    for (size_t c = 0; c < CHANNELS; ++c) {
        for (int64_t i = 0; i < POINTS; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(double(c + 1) * double(i));
    }
    // The list takes the block over, so it is filled completely first; the pointer is empty
    // afterwards. The updates below come last, when the data module can see the new block.
    CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    doc.OnAcquisitionSettingsChanged();
    dm.UpdateTotalRecordingTime();
}

using zvotest::ExpectBaseline;

// Every test gets a new analysis window over the application's one shared document. SetUp
// therefore saves what it changes there, and TearDown puts it back for the tests that follow.
class AnalysisWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        // The blocks, functions and baseline are saved before anything is overwritten; after
        // FillThreeChannels it would be too late for the blocks.
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_functions = doc->GetAwinFnMap();
        doc->GetAwinFnMap().clear();
        saved_baseline = TestDisplayWindow().m_awin_baseline;
        FillThreeChannels(*doc);
        doc->SetDisplayStart(0);
        doc->SetDisplayTime(1.0);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Analysis"), wxDefaultPosition, wxSize(1000, 700));
        // The window is a child of the frame, which deletes it; the fixture keeps only a plain
        // pointer.
        window = new CAnalysisWindow(doc, frame, ID_ANALYSIS_WINDOW);
        frame->Show();
        zvotest::Settle();
        window->ActivateWindow();
        // The shared cursors are class-wide: other windows may have left them anywhere.
        long first = 300;
        long second = 600;
        TestDisplayWindow().SetCursorPosition(first, second);
        window->CursorsChanged();
        window->UpdateGraph(true);
        zvotest::Settle();
    }
    void TearDown() override
    {
        // Deleting the frame takes the window with it at once. This comes before the document is
        // restored, so that no window is left to draw from blocks that are being exchanged.
        delete frame;
        doc->GetAwinFnMap() = saved_functions;
        TestDisplayWindow().m_awin_baseline = saved_baseline;
        restore.reset();
        zvotest::Settle();
    }
    void ClickHeader(int col)
    {
        // Row -1 stands for the column labels. The event is handled before the call returns, so
        // the menu has been answered and its command carried out when a test goes on.
        wxGridEvent click(CAnalysisWindow::ID_FN_GRID, wxEVT_GRID_LABEL_LEFT_CLICK, window->m_fn_grid, -1, col);
        window->m_fn_grid->ProcessWindowEvent(click);
    }
    void Command(wxWindow* target, int id)
    {
        // Sent to the target itself; as a command event it can travel on to the parents when the
        // target does not handle it.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(target);
        target->ProcessWindowEvent(event);
    }
    static CMark AllChannelMark(const char* text, int64_t index, MARK_TYPE type = MARK_ORDINARY)
    {
        CMark mark;
        mark.m_text = wxString::FromUTF8(text);
        mark.m_display_index = index;
        // The length follows the text, so an empty text gives a mark of length 0.
        mark.m_display_length = int32_t(mark.m_text.length());
        // Minus one makes it a mark of all channels; the marks test puts 0.5 here to get one that
        // the row must leave out.
        mark.m_y_position = -1;
        mark.m_type = type;
        return mark;
    }
    void ModeButton()
    {
        // Each press switches between strips and overlay, so two presses lead back to the mode
        // before.
        wxCommandEvent click(wxEVT_BUTTON, CAnalysisWindow::ID_STACKED_BUTTON);
        click.SetEventObject(window->m_stacked_button);
        window->m_stacked_button->ProcessWindowEvent(click);
    }
    // Sends what a scroll bar would send for a user's action, with the thumb's present position,
    // since no real thumb is moved.
    void ScrollDisplay(wxEventType type)
    {
        wxScrollEvent event(type, CAnalysisWindow::ID_DISPLAY_SCROLLBAR,
                            window->m_display_scrollbar->GetThumbPosition());
        event.SetEventObject(window->m_display_scrollbar);
        window->m_display_scrollbar->ProcessWindowEvent(event);
    }
    // The parts of the window that its own code draws or labels: the shown chart, the
    // function header, and the marks row with the time labels under it. The scroll bars
    // and the mode button fade some changes in over time, so they are left out.
    std::vector<wxRect> DrawnParts() const
    {
        // The row and all its time labels are joined into one rectangle, so a label outside the
        // panel is compared too.
        wxRect labels = window->m_marks_panel->GetRect();
        for (wxStaticText* label : window->m_time_labels)
            labels.Union(label->GetRect());
        // The two charts are of different classes, and the conditional needs one common pointer
        // type.
        const wxWindow* chart = window->m_stacked ? static_cast<wxWindow*>(window->m_chart_panel)
                                                  : static_cast<wxWindow*>(window->m_multi_chart);
        return {chart->GetRect(), window->m_fn_grid->GetRect(), labels};
    }
    // Counts visible labels, which can be fewer than m_num_mark_labels: that number stays at 64
    // when only two labels are in use.
    int ShownMarkLabels()
    {
        int shown = 0;
        for (int i = 0; i < window->m_num_mark_labels; ++i)
            shown += window->m_mark_labels[size_t(i)]->IsShown() ? 1 : 0;
        return shown;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    zvotest::AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    std::vector<FN_STRUCT> saved_functions;
    float saved_baseline = 0;
    wxFrame* frame = nullptr;
    CAnalysisWindow* window = nullptr;
};

TEST_F(AnalysisWindowTest, MaxIsAppendedAndEveryStripShowsItBetweenTheCursors)
{
    // Without functions the header still has one column, "Add Function", which is always the one
    // after the last function.
    ASSERT_EQ(window->m_fn_grid->GetNumberCols(), 1);
    EXPECT_EQ(window->m_fn_grid->GetColLabelValue(0), wxT("Add Function"));
    // Answers the popup menus while it exists: it records each menu and picks the listed id, here
    // 20107 for "Max".
    zvotest::MenuAnswer menu;
    menu.picks = {20107};
    ClickHeader(0);
    ASSERT_EQ(menu.menus.size(), 1u);
    // Id 20099 removes a function, so it has no place in the menu of the "Add Function" column;
    // 20100 is "Parameters", the last item.
    EXPECT_EQ(std::count(menu.menus[0].ids.begin(), menu.menus[0].ids.end(), 20099), 0);
    EXPECT_EQ(menu.menus[0].ids.back(), 20100);
    ASSERT_EQ(doc->GetAwinFnMap().size(), 1u);
    EXPECT_EQ(doc->GetAwinFnMap()[0].function_name, wxT("Max"));
    EXPECT_EQ(window->m_fn_grid->GetColSize(0), 70);

    // The cursors are read back instead of taken as 300 and 600, so the expected value covers the
    // same samples as the strip's, even if the window has moved them.
    long first = 0;
    long second = 0;
    TestDisplayWindow().GetCursorPosition(first, second);
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    ASSERT_EQ(window->m_chart_panel->GetNumChannels(), CHANNELS);
    for (int s = 0; s < CHANNELS; ++s) {
        CChannelChart* strip = window->m_chart_panel->GetChannelChart(s);
        ASSERT_NE(strip->m_p_display_channel, nullptr);
        // The expected maximum is searched for in the channel's own data, both cursor samples
        // included, independently of the function under test.
        float largest = strip->m_p_display_channel->GetRawData(int(first));
        for (long i = first; i <= second; ++i)
            largest = std::max(largest, strip->m_p_display_channel->GetRawData(int(i)));
        double shown = 0;
        // ToCDouble expects a decimal point whatever the locale, and the assertion stops at a cell
        // that holds no number.
        ASSERT_TRUE(strip->m_fn_grid->GetColLabelValue(0).ToCDouble(&shown)) << s;
        // The cell shows a rounded text, so one percent is allowed, and never less than 0.01: for
        // a maximum of 1800 the margin is 18.
        EXPECT_NEAR(shown, largest, 0.01 * std::max(1.0f, largest)) << s;
        EXPECT_EQ(strip->m_fn_grid->GetColSize(0), 70);
    }
}

TEST_F(AnalysisWindowTest, HeaderScrollsProportionallyAndHidesLeadingColumns)
{
    // An index of -1 appends. The ids go round 20101 to 20105, as only the number of columns
    // matters here.
    for (int i = 0; i < 30; ++i)
        doc->AddReplaceAwinFn(-1, 20101 + i % 5);
    // The position is set before the update, which reads it. The range of 31 is the 30 functions
    // and the "Add Function" column.
    window->m_fn_scrollbar->SetScrollbar(4, 1, 31, 1);
    window->UpdateFnGrid();
    const int width = window->m_fn_grid->GetSize().GetWidth();
    // The full width of all columns: 30 * 70 = 2100 for the functions, and the last column at
    // whatever width it has.
    const int right = 30 * 70 + window->m_fn_grid->GetColSize(30);
    ASSERT_GT(right, width);
    EXPECT_EQ(window->m_fn_scrollbar->GetRange(), 31);
    // The thumb is the visible share of the columns, rounded down. With a header of 900 and
    // columns of 2170 in all, it would be 900 * 31 / 2170 = 12.
    EXPECT_EQ(window->m_fn_scrollbar->GetThumbSize(), width * 31 / right);
    EXPECT_EQ(window->m_fn_scroll_start_pos, 4);
    // The columns before the scroll position are hidden by a width of 0 in the grid only. The
    // document still says 70, so scrolling never loses a stored width.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window->m_fn_grid->GetColSize(i), 0);
    EXPECT_EQ(doc->GetAwinFnMap()[0].column_width, 70);
    // The strips hide the same columns.
    EXPECT_EQ(window->m_chart_panel->GetChannelChart(0)->m_fn_grid->GetColSize(3), 0);
    EXPECT_EQ(window->m_chart_panel->GetChannelChart(0)->m_fn_grid->GetColSize(4), 70);

    // When the columns fit again, the position goes back to 0.
    doc->GetAwinFnMap().resize(2);
    window->UpdateFnGrid();
    EXPECT_EQ(window->m_fn_scroll_start_pos, 0);
    EXPECT_EQ(window->m_fn_scrollbar->GetThumbSize(), 3);
    EXPECT_EQ(window->m_fn_scrollbar->GetRange(), 3);
}

TEST_F(AnalysisWindowTest, DraggedWidthIsKeptInTheDocumentsViewsPiece)
{
    doc->AddReplaceAwinFn(-1, 20107);
    doc->AddReplaceAwinFn(-1, 20108);
    window->UpdateFnGrid();
    // Setting the size from code sends no event, so the event that ends a user's drag is made by
    // hand.
    window->m_fn_grid->SetColSize(1, 133);
    wxGridSizeEvent drag(CAnalysisWindow::ID_FN_GRID, wxEVT_GRID_COL_SIZE, window->m_fn_grid, 1);
    window->m_fn_grid->ProcessWindowEvent(drag);
    EXPECT_EQ(doc->GetAwinFnMap()[1].column_width, 133);
    EXPECT_EQ(window->m_chart_panel->GetChannelChart(0)->m_fn_grid->GetColSize(1), 133);
    // "Add Function" stores nothing.
    window->m_fn_grid->SetColSize(2, 150);
    wxGridSizeEvent add(CAnalysisWindow::ID_FN_GRID, wxEVT_GRID_COL_SIZE, window->m_fn_grid, 2);
    window->m_fn_grid->ProcessWindowEvent(add);
    // Column 2 is past the end of the two stored functions, so its width has no entry to go to and
    // none may be added.
    ASSERT_EQ(doc->GetAwinFnMap().size(), 2u);

    // Written with the views and read back.
    wxMemoryOutputStream out;
    CDataModuleTestPeer::SavePreferencesPiece(doc->DataModule(), out);
    // The list is emptied between writing and reading, so what is found afterwards can only have
    // come from the stream.
    doc->GetAwinFnMap().clear();
    wxMemoryInputStream in(out);
    CDataModuleTestPeer::LoadPreferencesPiece(doc->DataModule(), in);
    ASSERT_EQ(doc->GetAwinFnMap().size(), 2u);
    EXPECT_EQ(doc->GetAwinFnMap()[1].function_name, wxT("Min"));
    EXPECT_EQ(doc->GetAwinFnMap()[1].column_width, 133);
    window->UpdateFnGrid();
    EXPECT_EQ(window->m_fn_grid->GetColSize(1), 133);

    // Replacing a function keeps its column's width.
    zvotest::MenuAnswer menu;
    // Picked over column 1, a function replaces the one there: "Min" becomes "Mean" and the
    // dragged 133 stays.
    menu.picks = {20109};
    ClickHeader(1);
    EXPECT_EQ(doc->GetAwinFnMap()[1].function_name, wxT("Mean"));
    EXPECT_EQ(doc->GetAwinFnMap()[1].column_width, 133);
    // Removing column 0 moves the later ones down, so "Mean" is now the first entry.
    menu.picks = {20099};
    ClickHeader(0);
    ASSERT_EQ(doc->GetAwinFnMap().size(), 1u);
    EXPECT_EQ(doc->GetAwinFnMap()[0].function_name, wxT("Mean"));
}

TEST_F(AnalysisWindowTest, MarksRowLabelsAtMostSixtyFourAllChannelMarks)
{
    // The window only points to this list, so it must be given the document's own marks again
    // before the test ends.
    std::vector<CMark> marks;
    for (int i = 0; i < 70; ++i)
        marks.push_back(AllChannelMark("all", 10 * i));
    window->m_mark_container = &marks;
    window->DisplayMarks();
    // 70 marks qualify, but labels are made for the first 64 only.
    EXPECT_EQ(window->m_num_mark_labels, 64);
    EXPECT_EQ(ShownMarkLabels(), 64);
    // Placed by display index across the strips' width.
    const int w = window->m_chart_panel->GetClientSize().GetWidth() - 50;
    const int points = int(doc->DisplaySpeed() * doc->DisplayTime());
    const wxPoint origin = window->m_marks_panel->GetPosition();
    // Mark 5 is at display index 50 of 1000. With a width of 800 that is 50 * 800 / 1000 = 40, so
    // its label would stand at 60 from the origin.
    EXPECT_EQ(window->m_mark_labels[5]->GetPosition().x, origin.x + 20 + int(50.0f * float(w) / float(points)));

    // Fewer eligible marks: the surplus labels are hidden, not destroyed.
    std::vector<CMark> few = {AllChannelMark("a", 10), AllChannelMark("b", 20)};
    CMark channel = AllChannelMark("ch", 30);
    channel.m_y_position = 0.5;
    few.push_back(channel);
    CMark empty = AllChannelMark("", 40);
    few.push_back(empty);
    CMark negative = AllChannelMark("neg", 50);
    negative.m_display_length = -3;
    few.push_back(negative);
    for (MARK_TYPE type : {MARK_REMOTE_HIDDEN, MARK_ARTIFACT_BEGIN, MARK_ARTIFACT_END})
        few.push_back(AllChannelMark("kind", 60, type));
    window->m_mark_container = &few;
    window->DisplayMarks();
    EXPECT_EQ(window->m_num_mark_labels, 64);
    EXPECT_EQ(ShownMarkLabels(), 2);
    EXPECT_EQ(window->m_mark_labels[1]->GetLabel(), wxT("b"));

    // An empty display has no place for marks.
    doc->SetDisplayTimeValue(0);
    window->DisplayMarks();
    EXPECT_EQ(ShownMarkLabels(), 0);
    window->m_mark_container = &doc->GetMarkContainer();
}

TEST_F(AnalysisWindowTest, BaselineDialogShowsAndStoresTheSpan)
{
    // The texts are in the number format of the locale in force.
    const std::string half = wxString::Format(wxT("%g"), 0.5).utf8_string();
    const std::string with_unit = wxString::Format(wxT("%g s"), 2.5).utf8_string();
    TestDisplayWindow().m_awin_baseline = 0;
    wxString shown;
    // The command opens the dialog and returns after the answer. `shown` is the text from before
    // the typing, here the old value 0, while the new value is read from the display window.
    wxTEST_DIALOG(Command(window, CAnalysisWindow::ID_PARAMETERS_MENU), ExpectBaseline(half.c_str(), &shown));
    EXPECT_EQ(shown, wxT("0"));
    EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, 0.5f);
    // A null answer cancels: the dialog shows the 0.5 stored before, and it stays stored.
    wxTEST_DIALOG(Command(window, CAnalysisWindow::ID_PARAMETERS_MENU), ExpectBaseline(nullptr, &shown));
    EXPECT_EQ(shown.utf8_string(), half);
    EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, 0.5f);
    // A text without a number is stored as 0 and does not keep the old value.
    wxTEST_DIALOG(Command(window, CAnalysisWindow::ID_PARAMETERS_MENU), ExpectBaseline("abc", &shown));
    EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, 0.0f);
    // The number at the start counts and the unit after it is ignored, so "2.5 s" gives 2.5.
    wxTEST_DIALOG(Command(window, CAnalysisWindow::ID_PARAMETERS_MENU), ExpectBaseline(with_unit.c_str(), &shown));
    EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, 2.5f);
}

TEST_F(AnalysisWindowTest, ModeSwitchSwapsTheChartsAndTheirBitmaps)
{
    // Both pictures are taken before the first press, as the button exchanges them: the pressed
    // one becomes the normal one, and the other way round.
    const wxImage stacked = window->m_stacked_button->GetBitmap().ConvertToImage();
    const wxImage pressed = window->m_stacked_button->GetBitmapPressed().ConvertToImage();
    wxCommandEvent click(wxEVT_BUTTON, CAnalysisWindow::ID_STACKED_BUTTON);
    click.SetEventObject(window->m_stacked_button);
    window->m_stacked_button->ProcessWindowEvent(click);
    EXPECT_FALSE(window->m_stacked);
    EXPECT_TRUE(window->m_multi_chart->IsShown());
    EXPECT_FALSE(window->m_chart_panel->IsShown());
    // The switch itself only asks for a redraw; no update has run yet, so the flag is still set.
    EXPECT_TRUE(window->m_redraw_needed);
    const auto same = [](const wxImage& a, const wxImage& b) {
        // The sizes are compared first, so the byte comparison, three per pixel, never reads past
        // the smaller picture.
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    EXPECT_TRUE(same(window->m_stacked_button->GetBitmap().ConvertToImage(), pressed));
    EXPECT_TRUE(same(window->m_stacked_button->GetBitmapPressed().ConvertToImage(), stacked));
    window->m_stacked_button->ProcessWindowEvent(click);
    EXPECT_TRUE(window->m_stacked);
    EXPECT_TRUE(same(window->m_stacked_button->GetBitmap().ConvertToImage(), stacked));
    EXPECT_FALSE(window->m_multi_chart->IsShown());
}

TEST_F(AnalysisWindowTest, OverlayChartShowsEveryChannelAndItsMainChannelsMenu)
{
    CAwinMultiChart* overlay = window->m_multi_chart;
    ASSERT_EQ(overlay->m_chart->m_dspl_channels.size(), size_t(CHANNELS));
    // The main channel is the last one of the overlay, and the menu and its commands act on it.
    EXPECT_EQ(overlay->m_main_channel, overlay->m_chart->m_dspl_channels.back());
    // Three channels need 5 + 10 * 3 = 35, which is below the minimum, so 75 is expected.
    EXPECT_EQ(overlay->m_axis_panel->GetMinSize().GetWidth(), std::max(5 + 10 * CHANNELS, 75));

    zvotest::MenuAnswer menu;
    // The one event serves for every menu in this test; each time it is sent, another menu is
    // recorded.
    wxContextMenuEvent right(wxEVT_CONTEXT_MENU, overlay->GetId());
    right.SetEventObject(overlay);
    overlay->ProcessWindowEvent(right);
    ASSERT_EQ(menu.menus.size(), 1u);
    const std::vector<int>& ids = menu.menus[0].ids;
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{11107, 11109, 11108}));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 11222), 0); // an analog channel: no "Delete"
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 11216), 0); // no "AutoScale" at the top
    EXPECT_FALSE(menu.menus[0].checked[4]);                  // "Invert"

    // "Invert" acts on the main channel, and the menu then shows it ticked.
    menu.picks = {11225};
    overlay->ProcessWindowEvent(right);
    EXPECT_TRUE(overlay->m_main_channel->IsInverted());
    overlay->ProcessWindowEvent(right);
    EXPECT_TRUE(menu.menus.back().checked[4]);
    // Undoes the inversion in both places, the channel and the document, so that later tests find
    // it as it was.
    overlay->m_main_channel->Invert();
    doc->InvertChannel(overlay->m_main_channel->m_ch_type, overlay->m_main_channel->m_mapped_index);

    // The journal items travel on to the windows above.
    int journal = 0;
    // The handler is on the frame, so the count rises only if the overlay and the analysis window
    // let the command through. It must arrive exactly once.
    frame->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++journal; }, 11107);
    menu.picks = {11107};
    overlay->ProcessWindowEvent(right);
    EXPECT_EQ(journal, 1);

    // A view without channels: no main channel, no menu.
    CMainWinChView empty;
    overlay->SetDsplChannels(&empty);
    EXPECT_EQ(overlay->m_main_channel, nullptr);
    // A menu that did not open leaves no record, so the number of recorded menus has to stay the
    // same.
    const size_t menus = menu.menus.size();
    overlay->ProcessWindowEvent(right);
    EXPECT_EQ(menu.menus.size(), menus);
    overlay->SetDsplChannels(&doc->GetCurrentView());
}

TEST_F(AnalysisWindowTest, OverlayPictureHoldsThreeTracesAndAScreenCaptureTheOverlay)
{
    wxCommandEvent click(wxEVT_BUTTON, CAnalysisWindow::ID_STACKED_BUTTON);
    click.SetEventObject(window->m_stacked_button);
    window->m_stacked_button->ProcessWindowEvent(click);
    // The overlay was hidden until the switch, so it is drawn before its picture is taken.
    window->UpdateGraph(true);
    zvotest::Settle();
    CAwinMultiChart* overlay = window->m_multi_chart;
    const wxImage picture = overlay->CopyToBitmap().ConvertToImage();
    EXPECT_EQ(picture.GetSize(), overlay->GetClientSize());
    // Each channel's trace colour is in the picture.
    for (CDisplayChannel* channel : overlay->m_chart->m_dspl_channels) {
        // Only pixels of exactly the trace's colour count, and one is enough: the test asks
        // whether the trace is there, not what shape it has.
        const CZvoColour colour = channel->GetLineColor();
        int found = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                found += picture.GetRed(x, y) == colour.Red() && picture.GetGreen(x, y) == colour.Green() &&
                         picture.GetBlue(x, y) == colour.Blue();
        EXPECT_GT(found, 0) << channel->GetTitle();
    }
    // The window's picture holds the overlay at its place.
    const wxImage screen = window->GetScreenBitmap().ConvertToImage();
    const wxPoint at = overlay->GetPosition();
    const wxImage chart = overlay->m_chart->GetBitmap().ConvertToImage();
    // Positions are relative to the parent, so the chart's place in the window is the overlay's
    // position plus the chart's position inside it.
    const wxPoint chart_at = at + overlay->m_chart->GetPosition();
    int differing = 0;
    // Every fifth pixel in each direction is compared, one in 25, which is enough to reveal a
    // missing or shifted chart.
    for (int y = 0; y < chart.GetHeight(); y += 5)
        for (int x = 0; x < chart.GetWidth(); x += 5)
            differing += screen.GetRed(chart_at.x + x, chart_at.y + y) != chart.GetRed(x, y) ||
                         screen.GetBlue(chart_at.x + x, chart_at.y + y) != chart.GetBlue(x, y);
    EXPECT_EQ(differing, 0);
}

// A redraw repaints no more than the strips' or the overlay's charts: whatever else a step
// touches (the axes, the strips' function rows, the time and mark labels) must repaint
// itself, so that the window looks as a repaint of all of it would, in either mode.
TEST_F(AnalysisWindowTest, ARedrawShowsWhatARepaintOfTheWholeWindowShows)
{
    // The steps change all of these in the shared document, so they are kept to start the second
    // pass, and to leave the document, as it was.
    const double display_time = doc->DisplayTime();
    const double display_start = doc->DisplayStart();
    const std::vector<CMainWinChView> views = doc->MainWindowViews();
    const int view = doc->CurrentViewIndex();
    // Made before the first picture, because it adds its marker row to the frame and lays the
    // frame out anew.
    zvotest::ScreenParts screen(frame, window);
    // A function column: the strips show its value between the cursors in rows of their own.
    doc->AddReplaceAwinFn(-1, 20107);
    window->ActivateWindow();
    std::vector<CMark> marks;
    // The window reads this list directly, so the step that adds a mark needs only to append to
    // it.
    window->m_mark_container = &marks;
    // The steps hold this variable by reference. Whenever the views are replaced it has to be
    // fetched again, or the next step would use a channel of the old view.
    CDisplayChannel* channel = doc->GetCurrentView().m_chart_channels.front().m_p_dspl_channel;
    ASSERT_NE(channel, nullptr);
    const double ymax = channel->GetYMax();
    const double ymin = channel->GetYMin();
    struct Step
    {
        const char* name;
        std::function<void()> make;
        // Whether the captured parts look different afterwards.
        bool shows;
    };
    // The steps build on one another in this order: scrolling, for example, needs the halved
    // display, since the whole display leaves nothing to scroll to. Where `shows` is false, only
    // the agreement with the full repaint is tested.
    const std::vector<Step> steps = {
        {"the display window halved", [&] { doc->SetDisplayTimeValue(0.5); }, true},
        {"the display scrolled", [&] { ScrollDisplay(wxEVT_SCROLL_LINEDOWN); }, true},
        {"a cursor moved",
         [&] {
             // Tells the window which cursor the following move belongs to.
             TestDisplayWindow().m_last_cursor_moved = 2;
             window->OnMoveCursor(40, nullptr);
         },
         true},
        {"a channel's range narrowed",
         [&] {
             // The upper end is halved and the lower one kept, which changes both the trace and
             // the axis labels.
             channel->SetScale(ymax / 2, ymin);
             window->UpdateYAxisLabels();
         },
         true},
        {"the channel autoscaled",
         [&] {
             channel->AutoScale(false);
             window->UpdateYAxisLabels();
         },
         true},
        {"a mark shown", [&] { marks.push_back(AllChannelMark("Dose", 200)); }, true},
        {"the baseline changed", [&] { TestDisplayWindow().m_awin_baseline = 0.25f; }, false},
        {"the mode switched", [&] { ModeButton(); }, true},
        {"the mode switched back", [&] { ModeButton(); }, true},
        {"another view",
         [&] {
             // A copy of the view without its last channel is added after the existing views and
             // selected by its index, so the views themselves stay unchanged.
             CMainWinChView fewer = doc->GetCurrentView();
             fewer.m_chart_channels.pop_back();
             std::vector<CMainWinChView> more = views;
             more.push_back(fewer);
             doc->SetViews(more);
             doc->SetCurrentView(int(more.size()) - 1);
             window->OnViewChanged();
             channel = doc->GetCurrentView().m_chart_channels.front().m_p_dspl_channel;
         },
         true},
    };
    for (bool stacked : {true, false}) {
        // The button only toggles, so it is pressed only when the window is not in the wanted mode
        // yet.
        if (window->m_stacked != stacked)
            ModeButton();
        window->UpdateGraph(true);
        // The places are asked for anew at each capture, because a mode switch changes which chart
        // is shown.
        std::vector<wxImage> before = screen.Capture(DrawnParts());
        for (const Step& step : steps) {
            step.make();
            // The first picture shows what the window's own redraw leaves on the screen, the
            // second the same state after everything was repainted. A part that the redraw forgot
            // to refresh differs between them.
            window->UpdateGraph(true);
            const std::vector<wxImage> redrawn = screen.Capture(DrawnParts());
            window->Refresh();
            const std::vector<wxImage> repainted = screen.Capture(DrawnParts());
            // Read after the step, as two of the steps switch the mode themselves.
            const char* mode = window->m_stacked ? "stacked" : "overlay";
            if (step.shows)
                EXPECT_FALSE(zvotest::ScreenParts::Same(before, redrawn)) << step.name << ", " << mode;
            EXPECT_TRUE(zvotest::ScreenParts::Same(redrawn, repainted)) << step.name << ", " << mode;
            // The next step is compared with the full repaint, so a fault in one step does not
            // carry over into the next.
            before = repainted;
        }
        // The next pass starts over from the first view, the whole display and no marks.
        marks.clear();
        // The views come first, since the channel is looked up in them, and only then can its
        // scale be set back.
        doc->SetViews(views);
        doc->SetCurrentView(view);
        window->OnViewChanged();
        channel = doc->GetCurrentView().m_chart_channels.front().m_p_dspl_channel;
        channel->SetScale(ymax, ymin);
        window->UpdateYAxisLabels();
        doc->SetDisplayTimeValue(display_time);
        doc->SetDisplayStart(display_start);
        TestDisplayWindow().m_awin_baseline = saved_baseline;
    }
    if (!window->m_stacked)
        ModeButton();
    // The list of marks ends with this test, so the window must stop pointing to it.
    window->m_mark_container = &doc->GetMarkContainer();
}

} // namespace
