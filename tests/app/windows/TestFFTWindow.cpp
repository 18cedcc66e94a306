// The FFT window over a recording of a 10 Hz sawtooth at 1000 points per second: the
// spectrum at each resolution and when there is too little data, the ranges driven by its
// buttons and scroll bar, the snapping at the end of a cursor drag, the function grids and
// their menus, its pictures, and its exports read by outside tools.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAwinFnHeader.h"
#include "CAxisPanel.h"
#include "CFFTWindow.h"
#include "CSweepGrid.h"
#include "CXYwinChart.h"
#include "CzvoChGraph.h"
#include "CzvoFFTChart.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoToolCheck.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/scrolbar.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;

// The labels of a pop-up menu with its submenus, in order ("-" for a separator).
std::vector<wxString> MenuLabels(const wxMenu& menu)
{
    std::vector<wxString> labels;
    // An item that opens a submenu contributes its own label; the items inside the submenu are not
    // visited. A test can thus expect "General" as an entry, but not the functions below it.
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString(wxT("-")) : item->GetItemLabelText());
    return labels;
}

// Holds the recording, the window under test in a real frame, and the menus it has opened. The
// helpers send events straight to the handlers, so their effects can be checked as soon as a
// helper returns, without running an event loop. The state that a button leaves for idle time
// needs Idle() as well.
class FFTWindowTest : public ::testing::Test
{
protected:
    FFTWindowTest() : recording({{1000, 20000}})
    {
        // Two seconds at 1000 points per second put 2000 points on display, with indexes 0 to
        // 1999. The snapping tests depend on that last index.
        recording.Show(0, 2);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("FFT"), wxDefaultPosition, wxSize(1000, 700));
        window = new CFFTWindow(&recording.doc, frame, 11192);
        frame->Show();
        // An index of -1 means that a cursor is not placed. A spectrum can be calculated all the
        // same, as the first test shows, so tests that need a selection set both indexes
        // themselves.
        recording.doc.GetDisplayWindow().m_cursor1_point_index = -1;
        recording.doc.GetDisplayWindow().m_cursor2_point_index = -1;
        recording.doc.GetDisplayWindow().m_num_cursors = 2;
        // The hook receives each pop-up menu, notes its labels and, if a test has set pick, sends
        // the window the command the user would have chosen. With pick at 0 the menu is recorded
        // but nothing is chosen. The command is processed before the hook returns, so a grid has
        // already changed when ClickLabel ends.
        AppResources::InstallPopupMenuHook([this](wxWindow* on, wxMenu& menu, const wxPoint&) {
            menus.push_back(MenuLabels(menu));
            if (pick != 0) {
                wxCommandEvent chosen(wxEVT_MENU, pick);
                on->GetEventHandler()->ProcessEvent(chosen);
            }
        });
    }
    ~FFTWindowTest() override
    {
        // The hook's lambda holds this fixture's address, so it has to go before the fixture does;
        // a menu opened later would otherwise write into a destroyed object.
        AppResources::InstallPopupMenuHook(nullptr);
        // wxWidgets defers the deletion of a top-level window, so events are settled here, in the
        // destructor's body. The recording, whose document the window points to, is a member and
        // still exists at this point.
        frame->Destroy();
        zvotest::Settle();
        recording.doc.GetDisplayWindow().m_cursor1_point_index = -1;
        recording.doc.GetDisplayWindow().m_cursor2_point_index = -1;
        recording.doc.GetDisplayWindow().m_num_cursors = 1;
    }

    // Brings the window to the state most tests start from: activated, laid out and updated. The
    // layout comes before the forced update so that the update works with the final sizes of the
    // panes.
    void Activate()
    {
        window->ActivateWindow();
        frame->Layout();
        zvotest::Settle();
        window->UpdateGraph(true);
    }
    // The window's event table matches the command by its id, so the button control itself is not
    // involved and need not be enabled or visible.
    void Button(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // A frequency button leaves m_redraw_fft set and the idle handler clears it. Sending the idle
    // event by hand makes that second half happen at a known moment.
    void Idle()
    {
        wxIdleEvent idle;
        window->GetEventHandler()->ProcessEvent(idle);
    }
    void ChooseResolution(int index)
    {
        // SetSelection sends no event in wxWidgets, so the combo box event has to follow by hand.
        // At 1000 points per second the number of values is 500 Hz divided by the resolution:
        // index 0 is 10 Hz and gives 50 values.
        window->m_resolution_combo->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, CFFTWindow::ID_RESOLUTION);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // The position travels in the event and the scroll bar's own thumb is not moved first. A line
    // step needs no position, hence the default of 0.
    void Scroll(wxEventType type, int position = 0)
    {
        wxScrollEvent event(type, CFFTWindow::ID_FFT_SCROLL, position);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // A click on the label of column `column` (-1: the corner) of a grid of the window.
    void ClickLabel(wxGrid* grid, int column)
    {
        // Row -1 marks a column label in a wxGrid event; with column -1 as well it is the corner.
        // The event starts at the grid, as a real click would, and travels up to the window.
        wxGridEvent event(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, column);
        grid->GetEventHandler()->ProcessEvent(event);
    }
    // The trace reports moved cursors, then the end of the drag.
    void DragEnds()
    {
        // The order matters: the move report sets m_cursor_moved, and the button event that ends
        // the drag acts only when it finds that flag set. Both start at the inner graph but carry
        // the id of the trace chart, and reach the window by travelling up through the parents.
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CFFTWindow::ID_TRACE_CHART);
        window->m_xy_chart->m_graph->GetEventHandler()->ProcessEvent(moved);
        wxCommandEvent done(wxEVT_BUTTON, CFFTWindow::ID_TRACE_CHART);
        window->m_xy_chart->m_graph->GetEventHandler()->ProcessEvent(done);
    }
    std::pair<long, long> Cursors()
    {
        // The cursors are read from the document, not from the chart, because snapping has to
        // change the shared selection and not just its drawing.
        const CDisplayWindow& shown = recording.doc.GetDisplayWindow();
        return {shown.m_cursor1_point_index, shown.m_cursor2_point_index};
    }
    const std::vector<double>& Spectrum() const { return window->GetSpectrum(); }
    // The largest value past the window's spread of the mean level (the sawtooth's mean is
    // far from 0).
    size_t PeakBin() const
    {
        // The search starts at index 4 and so needs a spectrum of more than four values. The
        // result counts from the start of the spectrum, not from index 4, so at a resolution of 1
        // Hz it is also the frequency in Hz.
        const std::vector<double>& s = Spectrum();
        return static_cast<size_t>(std::max_element(s.begin() + 4, s.end()) - s.begin());
    }

    zvotest::MemoryBlocksDocument recording;
    // wxWidgets owns both windows: the frame goes through Destroy() in the destructor and takes
    // the FFT window, its child, with it. Neither pointer may be deleted here.
    wxFrame* frame = nullptr;
    CFFTWindow* window = nullptr;
    // One entry for each menu opened, in order. Its size therefore also tells whether a click
    // opened a menu at all.
    std::vector<std::vector<wxString>> menus;
    // The menu id to choose when the next menu opens. It stays in force until a test changes it,
    // so it has to be set before each click that should choose something else.
    int pick = 0;
    zvotest::TempDir dir;
};

TEST_F(FFTWindowTest, OneHertzAtAThousandPointsASecondGivesFiveHundredValuesToFiveHundredHertz)
{
    Activate();
    // All later numbers follow from this speed: the spectrum reaches half of it, 500 Hz, and at 1
    // Hz per value that makes 500 values.
    ASSERT_EQ(recording.doc.GetDisplayWindow().m_current_display_speed, 1000.0f);
    ASSERT_NE(window->m_channel, nullptr);
    EXPECT_EQ(Spectrum().size(), 500u);
    EXPECT_DOUBLE_EQ(window->m_fft_x_axis->m_max, 500.0);
    EXPECT_DOUBLE_EQ(window->m_fft_x_axis->m_min, 0.0);
    // The sawtooth repeats every 100 points: 10 Hz.
    EXPECT_EQ(PeakBin(), 10u);
    // The first view is scaled to the spectrum: its peak inside the power range.
    const double peak = *std::max_element(Spectrum().begin(), Spectrum().end());
    EXPECT_GT(peak, 1.0);
    // The top of the power range must leave some room above the peak, but less than a fifth of it.
    // The normalized case at the end pins the margin down: a peak of 1 gives 1.1.
    EXPECT_GT(window->m_range.m_y_max, peak);
    EXPECT_LT(window->m_range.m_y_max, 1.2 * peak);
    EXPECT_EQ(window->m_fft_title->GetLabel(), wxT("Power Spectrum of ") + window->m_channel->GetTitle());

    // "10 Hz": 50 values; Normalize puts the peak at 1.
    ChooseResolution(0);
    EXPECT_EQ(Spectrum().size(), 50u);
    window->m_normalize_check->SetValue(true);
    // SetValue on a check box sends no event, so the window learns of the change from this one.
    wxCommandEvent normalize(wxEVT_CHECKBOX, CFFTWindow::ID_NORMALIZE);
    window->GetEventHandler()->ProcessEvent(normalize);
    EXPECT_DOUBLE_EQ(*std::max_element(Spectrum().begin(), Spectrum().end()), 1.0);
    EXPECT_FLOAT_EQ(window->m_range.m_y_max, 1.1f);
}

TEST_F(FFTWindowTest, TooLittleDataShowsTheMessageAndAZeroSpectrumOfTheNewLength)
{
    Activate();
    ASSERT_EQ(Spectrum().size(), 500u);
    DialogRecord boxes;
    {
        // wxTEST_DIALOG answers the modal message box while ChooseResolution is still running;
        // without it the box would wait for a user. ExpectBox keeps the text and caption for the
        // checks that follow.
        wxTEST_DIALOG(ChooseResolution(4), ExpectBox(&boxes, wxOK));
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Insufficient data in selection to calculate spectrum at requested resolution");
    EXPECT_EQ(boxes.captions[0], "Message");
    // The old values would stand on the new frequencies: none is kept.
    ASSERT_EQ(Spectrum().size(), 500000u);
    EXPECT_TRUE(std::all_of(Spectrum().begin(), Spectrum().end(), [](double v) { return v == 0.0; }));
}

TEST_F(FFTWindowTest, TheFrequencyButtonsAndTheScrollBarMoveByWholeValues)
{
    Activate();
    Button(CFFTWindow::ID_HALF_BUTTON);
    // The handler itself only asks for a redraw; the flag must still be set here and be gone after
    // the idle event.
    EXPECT_TRUE(window->m_redraw_fft);
    Idle();
    EXPECT_FALSE(window->m_redraw_fft);
    // m_x_start and m_x_end are fractions of the whole spectrum. The range 0 to 0.5 of 500 values
    // shows 250 of them, which gives both the axis end of 250 Hz and the thumb size of 250.
    EXPECT_FLOAT_EQ(window->m_range.m_x_end, 0.5f);
    EXPECT_DOUBLE_EQ(window->m_fft_x_axis->m_max, 250.0);
    EXPECT_EQ(window->m_fft_scroll->GetThumbSize(), 250);
    EXPECT_EQ(window->m_fft_scroll->GetRange(), 500);

    Scroll(wxEVT_SCROLL_LINEDOWN);
    // One line down is one value, or 1/500 of the range. Multiplying by 500 turns the fraction
    // back into a value index.
    EXPECT_FLOAT_EQ(window->m_range.m_x_start * 500.0f, 1.0f);
    EXPECT_EQ(window->m_fft_scroll->GetThumbPosition(), 1);
    Scroll(wxEVT_SCROLL_THUMBTRACK, 400);
    // A thumb at 400 with 250 values shown would end at 650, past the last of the 500. The range
    // stops at the end of the spectrum and keeps its width, so it runs from 0.5 to 1.
    EXPECT_FLOAT_EQ(window->m_range.m_x_end, 1.0f);
    EXPECT_FLOAT_EQ(window->m_range.m_x_start, 0.5f);

    Button(CFFTWindow::ID_DOUBLE_BUTTON);
    Idle();
    // Twice a width of 0.5 is the whole spectrum. The range lay at the right end before, so its
    // start has to move back to 0 for it to fit.
    EXPECT_FLOAT_EQ(window->m_range.m_x_start, 0.0f);
    EXPECT_FLOAT_EQ(window->m_range.m_x_end, 1.0f);

    // Zoom between the spectrum cursors (at a quarter and three quarters).
    Button(CFFTWindow::ID_ZOOM_CURSORS_BUTTON);
    Idle();
    // The cursor positions are fractions of the range on show. With the whole spectrum shown, as
    // the step before ensures, they equal the new limits: 125 Hz and 375 Hz.
    EXPECT_FLOAT_EQ(window->m_range.m_x_start, 0.25f);
    EXPECT_FLOAT_EQ(window->m_range.m_x_end, 0.75f);
}

TEST_F(FFTWindowTest, WithoutAChannelThePowerButtonsStillWorkAndNothingIsCalculated)
{
    // A mapped index that no display channel has: nothing to analyse.
    window->m_fft_ch = 9999;
    // The index must be replaced before the activation, which is when the window looks up its
    // channel. ActivateWindow is called directly here, without the forced update that Activate()
    // adds.
    window->ActivateWindow();
    EXPECT_EQ(window->m_channel, nullptr);
    EXPECT_TRUE(Spectrum().empty());
    Button(CFFTWindow::ID_ZOOM_IN_BUTTON);
    EXPECT_FLOAT_EQ(window->m_range.m_y_max, 0.75f);
    // An empty spectrum names no cursor values: the range stays.
    Button(CFFTWindow::ID_ZOOM_CURSORS_BUTTON);
    EXPECT_FLOAT_EQ(window->m_range.m_x_start, 0.0f);
    EXPECT_FLOAT_EQ(window->m_range.m_x_end, 1.0f);
    Button(CFFTWindow::ID_AUTOSCALE_BUTTON);
    // Autoscale has no peak to scale to, so the range that the zoom has just set must remain.
    EXPECT_FLOAT_EQ(window->m_range.m_y_max, 0.75f);
    wxString path = dir.File("none.txt");
    // With no spectrum the export must be refused before a file is created: the error code alone
    // would not show whether an empty file was left behind.
    EXPECT_EQ(window->Export(path), ERROR_OPENING_FOR_WRITING);
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(FFTWindowTest, TheEndOfADragSnapsTheCursorsToWholeFFTLengths)
{
    Activate();
    const struct
    {
        bool snap;
        // c1 and c2 are the cursors at the end of the drag, want1 and want2 those after it. In the
        // first case the span is 1600 points; two lengths from 100 would end at 2100, beyond index
        // 1999, so one length remains and the second cursor goes to 1100. In the third, 1500 plus
        // 1000 is too far as well, so the pair becomes 999 and 1999.
        long c1, c2, want1, want2;
    } cases[] = {
        {true, 100, 1700, 100, 1100},  // 1.6 lengths: two would leave the display
        {true, 100, 1050, 100, 1100},  // shorter than a length
        {true, 1500, 1800, 999, 1999}, // one length, moved left at the end
        {false, 100, 1700, 100, 1700},
    };
    for (const auto& c : cases) {
        window->m_snap_check->SetValue(c.snap);
        recording.doc.GetDisplayWindow().m_cursor1_point_index = c.c1;
        recording.doc.GetDisplayWindow().m_cursor2_point_index = c.c2;
        DragEnds();
        EXPECT_EQ(Cursors(), std::make_pair(c.want1, c.want2)) << c.c1 << " " << c.c2;
        // The FFT length comes from the resolution, 1000 points for 1 Hz at 1000 points per
        // second. The snapping adapts the cursors to it, never the other way round in these cases.
        EXPECT_EQ(window->m_fft_points, 1000);
        // The end of the drag uses up the flag even when snapping is off, as the last case shows.
        EXPECT_FALSE(window->m_cursor_moved);
    }
    // Without a move since the last end of a drag, the button does nothing.
    recording.doc.GetDisplayWindow().m_cursor1_point_index = 100;
    recording.doc.GetDisplayWindow().m_cursor2_point_index = 1700;
    window->m_snap_check->SetValue(true);
    wxCommandEvent done(wxEVT_BUTTON, CFFTWindow::ID_TRACE_CHART);
    // This is the second event of DragEnds without the first. The same cursors snapped to 100 and
    // 1100 in the first case above, so their staying put shows that the flag decides.
    window->m_xy_chart->m_graph->GetEventHandler()->ProcessEvent(done);
    EXPECT_EQ(Cursors(), std::make_pair(100L, 1700L));
}

TEST_F(FFTWindowTest, ReleasingADraggedCursorRecalculatesFromTheNewSelection)
{
    Activate();
    // Unlike DragEnds, this test sends mouse events to the graph itself, so the graph has to find
    // the cursor under the mouse, move it and report the drag on its own.
    CzvoChGraph* graph = window->m_xy_chart->m_graph;
    ASSERT_GT(graph->GetClientSize().x, 100);
    recording.doc.GetDisplayWindow().m_cursor1_point_index = 100;
    recording.doc.GetDisplayWindow().m_cursor2_point_index = 1900;
    // A drawing places the cursors on the chart's width.
    ASSERT_TRUE(graph->GetBitmap().IsOk());
    ASSERT_EQ(graph->m_num_points, 2000);
    const double width = graph->m_width;
    // Converts a point index to a pixel on the graph. On a graph 1000 pixels wide, point 1900 is
    // at 950 and point 1400 at 700. One pixel covers two points there, which is why the drag ends
    // at about 1400 and not exactly on it.
    auto x_of = [&](long point) { return static_cast<int>(std::lround(point * width / 2000.0)); };
    // The press must land on the second cursor, so its drawn position has to agree with x_of to
    // within two pixels before the drag begins.
    ASSERT_NEAR(graph->m_cursor_fraction[1] * width, x_of(1900), 2.0);
    auto mouse = [&](wxEventType type, int x, bool down) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = graph->GetClientSize().y / 2;
        event.m_leftDown = down;
        event.SetEventObject(graph);
        graph->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, x_of(1900), true);
    // The first motion stays where the button went down and the next one moves by 500 points, so
    // the drag has a start and a real change of position.
    mouse(wxEVT_MOTION, x_of(1900), true);
    mouse(wxEVT_MOTION, x_of(1400), true);
    mouse(wxEVT_LEFT_UP, x_of(1400), false);
    // Lets events that are still waiting be handled before the cursors are read.
    zvotest::Settle();
    // 100 to about 1400 is 1.3 lengths: the drag ends on one whole length.
    EXPECT_EQ(Cursors(), std::make_pair(100L, 1100L));
    EXPECT_FALSE(window->m_cursor_moved);
}

TEST_F(FFTWindowTest, TheSpectrumFunctionLabelsAddReplaceAndDelete)
{
    Activate();
    CSweepGrid* grid = window->m_fft_fn_grid;
    // The grid has one column for each function and a last one, "Add Function", so an empty list
    // still shows one column.
    ASSERT_EQ(grid->GetNumberCols(), 1);
    EXPECT_EQ(grid->GetColLabelValue(0), "Add Function");

    // "Max Power" (General, function 6) onto "Add Function": appended.
    pick = 21509 + 6;
    // The value expected for "Freq1" below rests on this position, so the test stops here if the
    // cursor stands elsewhere.
    ASSERT_EQ(window->m_fft_chart->m_cursor_fraction[0], 0.25f);
    ClickLabel(grid, 0);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0][0], "General");
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Max Power");
    EXPECT_EQ(grid->GetColLabelValue(1), "Add Function");
    EXPECT_NE(grid->GetCellValue(0, 0), "-");

    // A function's label offers "Delete" first; another function replaces it.
    pick = 21509 + 2;
    ClickLabel(grid, 0);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1][0], "Delete");
    EXPECT_EQ(menus[1][1], "-");
    // The count has not grown: choosing from an existing function's label changes that column in
    // place, while "Add Function" stays last.
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "Freq1");
    // The first spectrum cursor stands a quarter into 500 values of 1 Hz.
    EXPECT_DOUBLE_EQ(wxAtof(grid->GetCellValue(0, 0)), 125.0);

    // The corner: nothing.
    ClickLabel(grid, -1);
    // pick still holds a valid function, so an unchanged number of menus shows that the corner
    // opens none, not merely that nothing was chosen.
    EXPECT_EQ(menus.size(), 2u);

    pick = CFFTWindow::ID_DELETE_FFT_FN;
    ClickLabel(grid, 0);
    EXPECT_EQ(grid->GetNumberCols(), 1);
    // The functions are kept in the data module, so a deletion has to reach that list as well as
    // the grid.
    EXPECT_TRUE(recording.doc.DataModule().GetFFTwinFnMap().empty());
}

TEST_F(FFTWindowTest, TheChannelFunctionLabelsEditTheDocumentsListAndTheStripFollows)
{
    Activate();
    CSweepGrid* labels = window->m_fn_grid;
    // The labels and the strip in the trace chart show the same list, but only the labels have the
    // extra "Add Function" column. The strip is therefore always expected to be one column
    // shorter.
    CSweepGrid* strip = window->m_xy_chart->m_fn_grid;
    ASSERT_EQ(labels->GetNumberCols(), 1);
    EXPECT_EQ(labels->GetColLabelValue(0), "Add Function");

    // "Max" onto "Add Function": appended, the menu without "Delete", the strip one column.
    pick = 20107;
    ClickLabel(labels, 0);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(std::count(menus[0].begin(), menus[0].end(), wxString("Delete")), 0);
    ASSERT_EQ(recording.doc.GetAwinFnMap().size(), 1u);
    ASSERT_EQ(labels->GetNumberCols(), 2);
    EXPECT_EQ(labels->GetColLabelValue(0), "Max");
    ASSERT_EQ(strip->GetNumberCols(), 1);
    // The strip's columns have to be as wide as the labels above them, or the values would no
    // longer line up with their functions.
    EXPECT_EQ(strip->GetColSize(0), labels->GetColSize(0));

    // The function's label: "Delete" first; "Min" replaces "Max".
    pick = 20108;
    ClickLabel(labels, 0);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1][0], "Delete");
    // Still one entry: "Min" has taken the place of "Max" in the document's list.
    ASSERT_EQ(recording.doc.GetAwinFnMap().size(), 1u);
    EXPECT_EQ(labels->GetColLabelValue(0), "Min");

    pick = CAwinFnHeader::DELETE_MENU_ID;
    ClickLabel(labels, 0);
    EXPECT_TRUE(recording.doc.GetAwinFnMap().empty());
    EXPECT_EQ(labels->GetNumberCols(), 1);
    EXPECT_EQ(strip->GetNumberCols(), 0);
}

TEST_F(FFTWindowTest, TheFFTFunctionListSurvivesASaveAndReopen)
{
    Activate();
    pick = 21710;
    ClickLabel(window->m_fft_fn_grid, 0);
    ASSERT_EQ(recording.doc.DataModule().GetFFTwinFnMap().size(), 1u);
    wxMemoryOutputStream saved;
    CDataModuleTestPeer::SavePreferencesPiece(recording.doc.DataModule(), saved);
    wxMemoryInputStream read(saved);
    // A newly made data module has no connection with the recording's, so the function found in it
    // below can only have come through the stream.
    CDataModule reopened;
    CDataModuleTestPeer::LoadPreferencesPiece(reopened, read);
    const std::vector<FN_STRUCT>& list = reopened.GetFFTwinFnMap();
    ASSERT_EQ(list.size(), 1u);
    // The category is saved along with the name. This function is expected in category 1.
    EXPECT_EQ(list[0].category_index, 1);
    EXPECT_EQ(list[0].function_name, "Power between Cursors");
}

TEST_F(FFTWindowTest, ScrollingTheChannelFunctionsHidesTheSameColumnsInBothGrids)
{
    // This is a reference to the document's own list. It is filled before Activate(), so the grids
    // are built with all 30 functions at once.
    std::vector<FN_STRUCT>& list = recording.doc.GetAwinFnMap();
    list.assign(30, FN_STRUCT());
    for (size_t k = 0; k < list.size(); ++k)
        list[k].function_name = wxString::Format("F%zu", k);
    Activate();
    CSweepGrid* labels = window->m_fn_grid;
    CSweepGrid* strip = window->m_xy_chart->m_fn_grid;
    ASSERT_EQ(labels->GetNumberCols(), 31);
    ASSERT_EQ(strip->GetNumberCols(), 30);
    // The thumb size is the number of columns that fit. If it reached 30 there would be nothing to
    // scroll and the checks below would mean nothing.
    ASSERT_LT(window->m_fn_scroll->GetThumbSize(), 30) << "all columns fit";

    window->m_fn_scroll->SetThumbPosition(3);
    // SetThumbPosition sends no event, so the scroll event follows with the same position.
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, CFFTWindow::ID_FN_SCROLL, 3);
    window->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(window->m_fn_start_col, 3);
    for (int j = 0; j < 5; ++j) {
        // Columns scrolled out get a width of 0 and are not removed, so a column index still names
        // the same function in the list. At position 3, columns 0 to 2 are hidden and column 3 is
        // the first on show.
        const int want = j < 3 ? 0 : FN_STRUCT::DEFAULT_COLUMN_WIDTH;
        EXPECT_EQ(labels->GetColSize(j), want) << j;
        EXPECT_EQ(strip->GetColSize(j), want) << j;
    }
    // The start position is a static member of the chart class, so it is shared by all charts and
    // not kept for each strip.
    EXPECT_EQ(CXYwinChart::m_grid_fn_start_pos, 3);
    // The strip's labels carry the values, from the first shown column on.
    EXPECT_TRUE(strip->GetColLabelValue(0).empty());
    EXPECT_FALSE(strip->GetColLabelValue(3).empty());
}

TEST_F(FFTWindowTest, ExportsAreReadByOutsideTools)
{
    Activate();
    recording.doc.GetDisplayWindow().m_cursor1_point_index = 0;
    recording.doc.GetDisplayWindow().m_cursor2_point_index = 1500;
    recording.doc.DataModule().GetDisplaySettings().m_data_separator = 3; // "; "
    // Starts at a value other than 0, so that a check that never reported an exit code is not
    // taken for a success.
    long code = -1;

    wxString text = dir.File("s.txt");
    ASSERT_EQ(window->Export(text), 0);
    wxArrayString out = zvotest::RunToolCheck(wxT("fft_export_check.py"), {wxT("csv"), text, wxT(";")}, code);
    EXPECT_EQ(code, 0) << wxJoin(out, '\n');
    ASSERT_FALSE(out.empty());
    // 500 values 1 Hz apart start at 0, which makes 499 Hz the last one.
    EXPECT_TRUE(out[0].StartsWith("rows 500 header Frequency (Hz)|FFT last 499.000000|")) << out[0];

    wxString sheet = dir.File("s.xls");
    ASSERT_EQ(window->Export(sheet), 0);
    // The .xls file is read as text separated by tabs, although the separator setting chosen above
    // is "; ". The setting applies to the .txt file but not to this one.
    out = zvotest::RunToolCheck(wxT("fft_export_check.py"), {wxT("csv"), sheet, wxT("tab")}, code);
    EXPECT_EQ(code, 0) << wxJoin(out, '\n');
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(out[0].StartsWith("rows 500 header")) << out[0];

    wxString mat = dir.File("s.mat");
    ASSERT_EQ(window->Export(mat), 0);
    out = zvotest::RunToolCheck(wxT("fft_export_check.py"), {wxT("mat"), mat, window->m_channel->GetTitle()}, code);
    EXPECT_EQ(code, 0) << wxJoin(out, '\n');
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "n 1 channel 1500x1 fft 500x1 peak 10"); // 1.5 s of a 10 Hz sawtooth

    // With no cursors placed the selection has no rows.
    recording.doc.GetDisplayWindow().m_cursor1_point_index = -1;
    recording.doc.GetDisplayWindow().m_cursor2_point_index = -1;
    // The same path is written again, so the new file has to replace the old one. The channel part
    // is now empty while the spectrum calculated earlier is still exported whole.
    ASSERT_EQ(window->Export(mat), 0);
    out = zvotest::RunToolCheck(wxT("fft_export_check.py"), {wxT("mat"), mat, window->m_channel->GetTitle()}, code);
    EXPECT_EQ(code, 0) << wxJoin(out, '\n');
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "n 1 channel 0x1 fft 500x1 peak 10");

    const struct
    {
        const char* name;
        int code;
        // Null marks a kind that must be refused. The ending of the name decides the format: .csv
        // is not among those the window writes, so it gives an error and no file.
        const char* first_line;
    } kinds[] = {{"a.datxt", 0, "Frequency (Hz); FFT"},
                 {"a.xdat", 0, "VERSION \t NEXT "},
                 {"a.csv", ERROR_OPENING_FOR_WRITING, nullptr}};
    for (const auto& kind : kinds) {
        wxString path = dir.File(kind.name);
        EXPECT_EQ(window->Export(path), kind.code) << kind.name;
        if (!kind.first_line) {
            EXPECT_FALSE(wxFileExists(path)) << kind.name;
            continue;
        }
        const std::string bytes = zvotest::FileBytes(path);
        // Compares the bytes up to the first line feed exactly, so a carriage return before it
        // would make the check fail.
        EXPECT_EQ(bytes.substr(0, bytes.find('\n')), kind.first_line) << kind.name;
    }
    // The folder "gone" is not created by this test, so opening the file must fail even though the
    // ending is a valid one.
    wxString unwritable = dir.File("gone/s.txt");
    EXPECT_EQ(window->Export(unwritable), ERROR_OPENING_FOR_WRITING);
    EXPECT_FALSE(wxFileExists(unwritable));
}

TEST_F(FFTWindowTest, ThePictureHoldsTheTraceAndTheSpectrum)
{
    Activate();
    zvotest::Settle();
    const wxBitmap picture = window->GetScreenBitmap();
    ASSERT_TRUE(picture.IsOk());
    // With equal sizes a position in the window is also a pixel of the picture, which has_line
    // relies on.
    EXPECT_EQ(picture.GetSize(), window->GetClientSize());
    // The spectrum and the trace are drawn in the channel's colour somewhere in their panes.
    const wxColour line = window->m_fft_chart->m_line_colour;
    wxImage image = picture.ConvertToImage();
    auto has_line = [&](wxWindow* part) {
        // The panes lie at different depths in the window tree and their own positions refer to
        // their parents. Going through screen coordinates gives the position in the window for
        // either of them.
        const wxRect rect(window->ScreenToClient(part->GetScreenPosition()), part->GetSize());
        // GetBottom and GetRight of a wxRect name the last row and column inside it, hence the <=
        // in both loops.
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
                if (image.GetRed(x, y) == line.Red() && image.GetGreen(x, y) == line.Green() &&
                    image.GetBlue(x, y) == line.Blue())
                    return true;
        return false;
    };
    EXPECT_TRUE(has_line(window->m_fft_chart));
    // The same colour is looked for in both panes, so the trace has to be drawn like the spectrum;
    // one exactly matching pixel in each is enough.
    EXPECT_TRUE(has_line(window->m_xy_chart->m_graph));
}

} // namespace
