// The scope window over a scope-mode document of recorded sweeps: the deferred redraw, the
// function header, the display scroll bar, the sweep and group modes with their choice,
// the sweep menu, the export and the screen picture.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "../view/ChannelStripTestSupport.h"
#include "CExportParameters.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CTevraChooserHook.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "FN_STRUCT.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"
#include "ScreenParts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;

// Runs the scope window against sweeps written straight into the application's document, and
// checks its state, its controls and its pixels after hand-made events. The fixture makes the
// window on an emptied function list; a test then records sweeps, which sets the document up and
// activates the window so that it rebuilds its grid, selection and choice. Clicks, picks and
// scrolls go through the same controls a user would touch, while menus and message boxes are
// answered by test hooks. Redraws wait for an idle event unless asked for at once, so tests call
// UpdateGraph(true) before they look at drawn results.
constexpr int SCOPE_MULTIPLE = 2;

// Hands the exported file to a Python script and waits for it. With wxEXEC_SYNC the result is the
// script's exit code, or -1 if it could not be started, so the caller's expected 0 also proves
// that the check ran.
long CheckExportedText(const wxString& path, const wxString& titles, int rows)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/exported_text_check.py");
    const wxString row_text = wxString::Format("%d", rows);
    // The list holds bare pointers into the strings, so each string has a name that outlives the
    // call. wxExecute finds the end of the arguments by the closing null.
    std::vector<const wchar_t*> argv = {L"/usr/bin/python3", script.wc_str(),   path.wc_str(), L"tab",
                                        titles.wc_str(),     row_text.wc_str(), nullptr};
    return wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC);
}

class ScopeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlurimondApp::InstallEngineHooks();
        doc = wxGetApp().GetDocument();
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        // Copied and then emptied before the window is made, so each test starts with a header
        // that holds only "Add Function", whatever the document had before.
        saved_functions = doc->GetAwinFnMap();
        doc->GetAwinFnMap().clear();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Scope"), wxDefaultPosition, wxSize(1000, 700));
        window = new CScopeWindow(doc, frame, ID_SCOPE_WINDOW);
        frame->Show();
        zvotest::Settle();
    }
    void TearDown() override
    {
        // The window goes first, so that it is no longer there to follow the document while its
        // functions, groups and blocks are changed back.
        delete frame;
        doc->GetAwinFnMap() = saved_functions;
        // Groups and the current sweep are not saved in SetUp; they return to a fixed state, no
        // groups and -1, so that one test's sweeps are not carried into the next.
        doc->SetSweepGroupVector({});
        doc->SetCurrentSweepIndex(-1);
        restore.reset();
        CZvoPromptHook::Uninstall();
        CZvoMessageHook::Uninstall();
        CZvoUiHook::Uninstall();
        CTevraChooserHook::Uninstall();
        zvotest::Settle();
    }

    // `count` sweeps of `points` samples at 1000/s in a scope mode, `current` the current
    // sweep, then the window activated.
    void Record(int count, int current, int64_t points = 50)
    {
        // A count of 0 gives an empty list, which is how a test gets a document without sweeps.
        std::vector<zvotest::MemoryBlock> blocks(size_t(count), zvotest::MemoryBlock{1000, points});
        zvotest::FillMemoryBlocks(*doc, blocks, 1000);
        // The mode, the total time and the current sweep are all set before the window is
        // activated, since activation builds the grid, the selection and the choice from them.
        doc->DataModule().GetAcquisitionSettings().m_acquisition_mode = SCOPE_MULTIPLE;
        doc->DataModule().UpdateTotalRecordingTime();
        doc->SetCurrentSweepIndex(current);
        window->ActivateWindow();
    }
    // Replaces the document's groups. Sweep numbers are not checked against the recorded ones, so
    // a group may name missing sweeps, and since a group keeps a set, duplicates merge. The window
    // works on its own copy, so a test activates it afterwards to have the groups taken up.
    void Groups(const std::vector<std::pair<const char*, std::vector<int>>>& groups)
    {
        std::vector<CSweepGroup> list;
        for (const auto& [name, sweeps] : groups) {
            CSweepGroup group;
            group.m_name = wxString::FromUTF8(name);
            for (int sweep : sweeps)
                group.AddSweep(sweep);
            list.push_back(group);
        }
        doc->SetSweepGroupVector(list);
    }
    // Row -1 marks a column label, and column -1 along with it the corner. The event is sent
    // whether or not the column is visible or even exists, which lets tests click past the end of
    // the grid.
    void ClickLabel(CSweepGrid* grid, int col, bool right)
    {
        wxGridEvent click(grid->GetId(), right ? wxEVT_GRID_LABEL_RIGHT_CLICK : wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1,
                          col);
        grid->ProcessWindowEvent(click);
    }
    void ClickSweep(int col) { ClickLabel(window->m_sweep_grid, col, false); }
    void ModeButton()
    {
        wxCommandEvent click(wxEVT_BUTTON, CScopeWindow::ID_MODE_BUTTON);
        click.SetEventObject(window->m_mode_button);
        window->m_mode_button->ProcessWindowEvent(click);
    }
    // Takes the entry's position in the list, not the value stored with it: with sweeps 1 and 3
    // listed, position 1 stands for sweep 3.
    void Pick(int entry)
    {
        window->m_sweep_choice->SetSelection(entry);
        wxCommandEvent pick(wxEVT_COMBOBOX, CScopeWindow::ID_SWEEP_CHOICE);
        pick.SetEventObject(window->m_sweep_choice);
        pick.SetInt(entry);
        window->m_sweep_choice->ProcessWindowEvent(pick);
    }
    // The choice as "text=value" pairs.
    std::vector<wxString> Choice()
    {
        std::vector<wxString> entries;
        wxComboBox* choice = window->m_sweep_choice;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            entries.push_back(wxString::Format(wxT("%s=%d"), choice->GetString(i),
                                               int(reinterpret_cast<intptr_t>(choice->GetClientData(i)))));
        return entries;
    }
    wxString Shown() { return window->m_sweep_choice->GetStringSelection(); }
    // Asks the label provider for each column's colour instead of reading pixels, so hidden
    // columns are covered too. A column has either the highlight colour or the grid's ordinary
    // label background; a third colour fails the test.
    std::vector<int> HighlightedColumns()
    {
        std::vector<int> columns;
        for (int i = 0; i < window->m_sweep_grid->GetNumberCols(); ++i) {
            const wxColour colour = window->m_sweep_labels->LabelColour(*window->m_sweep_grid, i);
            if (colour == CSweepLabelProvider::HighlightColour())
                columns.push_back(i);
            else
                EXPECT_EQ(colour, window->m_sweep_grid->GetLabelBackgroundColour());
        }
        return columns;
    }
    // Hands an idle event straight to the window, so that the test decides when a deferred redraw
    // takes place.
    void Idle()
    {
        wxIdleEvent idle;
        window->ProcessWindowEvent(idle);
    }
    std::vector<wxString> FunctionNames()
    {
        std::vector<wxString> names;
        for (const FN_STRUCT& entry : doc->GetAwinFnMap())
            names.push_back(entry.function_name);
        return names;
    }
    // The parts of the window that its own code draws: the strips, the sweep grid and the
    // function header. The toolkit's own controls around them repaint themselves and fade
    // some changes in over time, so they are left out.
    std::vector<wxRect> DrawnParts() const
    {
        // The rectangles are relative to the window that contains the three parts, so they are
        // read anew for each capture in case the layout has changed.
        return {window->m_chart_panel->GetRect(), window->m_sweep_grid->GetRect(), window->m_fn_grid->GetRect()};
    }
    // Sets the bar as well as the event's position, because the thumb of a real scroll bar has
    // already moved by the time its release is reported.
    void ScrollDisplayTo(int position)
    {
        wxScrollBar* bar = window->m_display_scrollbar;
        bar->SetThumbPosition(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, CScopeWindow::ID_DISPLAY_SCROLLBAR, position);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
    }
    static void ExpectBar(wxScrollBar* bar, int position, int thumb, int range, int page)
    {
        EXPECT_EQ(bar->GetThumbPosition(), position);
        EXPECT_EQ(bar->GetThumbSize(), thumb);
        EXPECT_EQ(bar->GetRange(), range);
        EXPECT_EQ(bar->GetPageSize(), page);
    }

    // Declared first, so that it exists before SetUp runs and is destroyed after the other
    // members.
    zvotest::AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    std::vector<FN_STRUCT> saved_functions;
    wxFrame* frame = nullptr;
    CScopeWindow* window = nullptr;
    // Collects the text and caption of each answered message box over the whole test, so later
    // checks look at its last entry or at its size.
    DialogRecord boxes;
};

TEST_F(ScopeWindowTest, RequestsBeforeAnIdlePassGiveOneRedraw)
{
    Record(3, 1);
    // Uses up the redraw that recording may have asked for, so the count read next starts from a
    // settled window.
    Idle();
    const unsigned long before = window->m_draw_count;
    window->UpdateGraph(false);
    window->UpdateGraph(false);
    EXPECT_TRUE(window->m_redraw_needed);
    Idle();
    // The second pass finds no request left, so two requests and two passes add one draw.
    Idle();
    EXPECT_EQ(window->m_draw_count, before + 1);
    window->UpdateGraph(false);
    // Draws at once and also settles the request made just before, so the idle pass that follows
    // adds nothing: 1 draw earlier and 1 here make 2.
    window->UpdateGraph(true);
    EXPECT_FALSE(window->m_redraw_needed);
    Idle();
    EXPECT_EQ(window->m_draw_count, before + 2);
}

TEST_F(ScopeWindowTest, HeaderShowsTheFunctionsAndHidesScrolledOutColumns)
{
    // No function: the single column "Add Function", and the bar whole.
    window->UpdateFnGrid();
    ASSERT_EQ(window->m_fn_grid->GetNumberCols(), 1);
    EXPECT_EQ(window->m_fn_grid->GetColLabelValue(0), wxT("Add Function"));
    ExpectBar(window->m_fn_scrollbar, 0, 1, 1, 1);

    // Thirty functions of 70 pixels: wider than the header.
    for (int i = 0; i < 30; ++i)
        doc->AddReplaceAwinFn(-1, 20107);
    // One width differs from the rest, so the thumb comes out right only if it is worked out from
    // the stored widths and not from a fixed 70.
    doc->GetAwinFnMap()[1].column_width = 90;
    // The bar is moved first, because the header's update takes its first visible column from the
    // bar's position, here 3 out of 31.
    window->m_fn_scrollbar->SetScrollbar(3, 1, 31, 1);
    window->UpdateFnGrid();
    ASSERT_EQ(window->m_fn_grid->GetNumberCols(), 31);
    EXPECT_EQ(window->m_fn_grid->GetColLabelValue(4), wxT("Max"));
    EXPECT_EQ(window->m_fn_grid->GetColLabelValue(30), wxT("Add Function"));
    // Scrolled-out columns get width 0 but stay in the grid, so a column's number remains its
    // function's place in the document's list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->m_fn_grid->GetColSize(i), 0) << i;
    EXPECT_EQ(window->m_fn_grid->GetColSize(3), 70);
    EXPECT_EQ(window->m_fn_scroll_start_pos, 3);
    // The thumb counts the leading columns, at their own widths, left of the header's edge.
    const int width = window->m_fn_grid->GetSize().GetWidth();
    int fitting = 0;
    // Counts from column 0 although three columns are hidden. The right edges run 70, 160, 230,
    // 300, 370, 440, 510, so a header 500 pixels wide would hold 6 of them; an edge that just
    // touches the width no longer counts.
    for (int i = 0, right = 0; i < 30; ++i) {
        right += i == 1 ? 90 : 70;
        if (right >= width)
            break;
        ++fitting;
    }
    ExpectBar(window->m_fn_scrollbar, 3, fitting, 31, fitting);
    // The stored widths are untouched by the hiding.
    EXPECT_EQ(doc->GetAwinFnMap()[1].column_width, 90);
}

TEST_F(ScopeWindowTest, LabelMenuAppendsReplacesAndDeletesFunctions)
{
    Record(2, 0);
    // Takes the place of the user at popup menus: it keeps the ids and labels of each menu and
    // answers with the ids in `picks`, which is set again before each click that should choose
    // something.
    zvotest::MenuAnswer menu;
    // The corner opens nothing.
    ClickLabel(window->m_fn_grid, -1, false);
    EXPECT_TRUE(menu.menus.empty());
    // "Add Function": no "Delete"; the pick is appended with width 70.
    menu.picks = {20107};
    ClickLabel(window->m_fn_grid, 0, false);
    ASSERT_EQ(menu.menus.size(), 1u);
    EXPECT_EQ(menu.menus[0].ids.front(), 20101);
    EXPECT_EQ(menu.menus[0].ids.back(), 20100);
    // The id of "Delete", which makes sense only on a column that already holds a function.
    EXPECT_EQ(std::count(menu.menus[0].ids.begin(), menu.menus[0].ids.end(), 20099), 0);
    ASSERT_EQ(FunctionNames(), (std::vector<wxString>{wxT("Max")}));
    EXPECT_EQ(doc->GetAwinFnMap()[0].column_width, 70);
    EXPECT_EQ(window->m_fn_grid->GetColLabelValue(0), wxT("Max"));

    // A function column: "Delete" first; another function replaces it, keeping its width.
    doc->GetAwinFnMap()[0].column_width = 95;
    menu.picks = {20108};
    ClickLabel(window->m_fn_grid, 0, false);
    ASSERT_EQ(menu.menus.size(), 2u);
    EXPECT_EQ(menu.menus[1].ids.front(), 20099);
    EXPECT_EQ(FunctionNames(), (std::vector<wxString>{wxT("Min")}));
    EXPECT_EQ(doc->GetAwinFnMap()[0].column_width, 95);
    EXPECT_EQ(window->m_fn_grid->GetColSize(0), 95);

    menu.picks = {20099};
    ClickLabel(window->m_fn_grid, 0, false);
    EXPECT_TRUE(FunctionNames().empty());
    EXPECT_EQ(window->m_fn_grid->GetNumberCols(), 1);
}

TEST_F(ScopeWindowTest, DraggedWidthIsStoredForFunctionColumnsOnly)
{
    Record(2, 0);
    doc->AddReplaceAwinFn(-1, 20107);
    window->UpdateFnGrid();
    // Setting a width from code sends no event, so the one that ends a user's drag is sent by hand
    // afterwards, when the grid already has the new width.
    const auto resize = [&](int col, int width) {
        window->m_fn_grid->SetColSize(col, width);
        wxGridSizeEvent event(CScopeWindow::ID_FN_GRID, wxEVT_GRID_COL_SIZE, window->m_fn_grid, col);
        window->m_fn_grid->ProcessWindowEvent(event);
    };
    resize(0, 123);
    EXPECT_EQ(doc->GetAwinFnMap()[0].column_width, 123);
    EXPECT_EQ(window->m_selected_column, 0);
    // Column 1 is "Add Function" and has no entry in the list of one function. Its width has
    // nowhere to go, so the list must neither grow nor change, though the column still becomes the
    // selected one.
    resize(1, 200);
    ASSERT_EQ(doc->GetAwinFnMap().size(), 1u);
    EXPECT_EQ(doc->GetAwinFnMap()[0].column_width, 123);
    EXPECT_EQ(window->m_selected_column, 1);
}

TEST_F(ScopeWindowTest, SweepModeSelectsOthersButNeverTheCurrentSweep)
{
    Record(5, 1);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 1, 0, 0, 0}));
    // Sweeps are titled from 1 and stored from 0, so the entry "2=1" is the sweep at index 1.
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("2=1")}));
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{1}));

    // The warning is modal and would wait for a user, so the macro answers it, and fails the test
    // if no box comes up.
    wxTEST_DIALOG(ClickSweep(1), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], wxT("Warning!: Cannot unselect the current sweep!"));
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("2=1")}));

    ClickSweep(3);
    ClickSweep(0);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("1=0"), wxT("2=1"), wxT("4=3"), wxT("Average=10000"),
                                               wxT("Hide Average=10001")}));
    // Sweep 0 is now listed ahead of the current sweep 1, whose position in the choice therefore
    // moves from 0 to 1 while the sweep stays the same.
    EXPECT_EQ(Shown(), wxT("2"));
    EXPECT_EQ(window->m_choice_index, 1);
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{0, 1, 3}));

    ClickSweep(0);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{1, 3}));
    // The corner and columns past the end do nothing.
    ClickSweep(-1);
    // Index 9 lies beyond the five sweeps and must not reach the selection list, which has exactly
    // five places.
    ClickSweep(9);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(doc->CurrentSweepIndex(), 1);
}

TEST_F(ScopeWindowTest, ChoicePicksTheAverageTheToggleAndSweeps)
{
    Record(4, 0);
    // With sweeps 0 and 2 selected the choice holds "1", "3", "Average" and the toggle at
    // positions 0 to 3, which the picks below refer to.
    ClickSweep(2);
    Pick(2); // "Average"
    EXPECT_TRUE(window->m_average_mode);
    EXPECT_EQ(window->m_choice_index, 2);
    EXPECT_TRUE(window->m_redraw_needed);

    Pick(3); // the toggle: only the average trace and the toggle's text change
    EXPECT_FALSE(window->m_show_average);
    EXPECT_TRUE(window->m_average_mode);
    EXPECT_EQ(window->m_sweep_choice->GetString(3), wxT("Show Average"));
    // The toggle is a command rather than a state, so the choice goes back to the entry that was
    // shown before, the average at 2.
    EXPECT_EQ(window->m_sweep_choice->GetSelection(), 2);
    EXPECT_EQ(doc->CurrentSweepIndex(), 0);

    Pick(1); // sweep 3
    EXPECT_FALSE(window->m_average_mode);
    // The sweep comes from the value stored with the entry, 2, and not from the entry's position,
    // 1.
    EXPECT_EQ(doc->CurrentSweepIndex(), 2);
    EXPECT_EQ(window->m_choice_index, 1);

    // A rebuild keeps the trace switched off and says so.
    window->UpdateSweepGrid();
    ClickSweep(1);
    EXPECT_EQ(Choice().back(), wxT("Show Average=10001"));
}

TEST_F(ScopeWindowTest, GroupModeIsRefusedWithoutGroups)
{
    Record(3, 0);
    ClickSweep(2);
    // Taken before the refused switch, so that both the selection and the choice can be shown to
    // be just as they were.
    const std::vector<int> selection = window->m_sweep_selection;
    const std::vector<wxString> choice = Choice();
    wxTEST_DIALOG(ModeButton(), ExpectBox(&boxes, wxNO));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], wxT("No Groups have been defined\n Would you like to launch the Sweeps Manager"));
    EXPECT_EQ(boxes.captions[0], wxT("Sweep Manager"));
    EXPECT_FALSE(window->m_group_mode);
    EXPECT_EQ(window->m_sweep_selection, selection);
    EXPECT_EQ(Choice(), choice);
    EXPECT_EQ(window->m_mode_button->GetLabel(), wxT("Sweep \n Mode"));
}

TEST_F(ScopeWindowTest, GroupModeShowsOneGroupAtATime)
{
    Record(5, 0);
    Groups({{"One", {1}}, {"Pair", {0, 2}}, {"Empty", {}}, {"Gone", {7, 9}}, {"Tail", {3, 4}}});
    // Makes the window take up the groups; without any, the mode button would only bring up the
    // question about the Sweeps Manager.
    window->ActivateWindow();
    ModeButton();
    ASSERT_TRUE(window->m_group_mode);
    EXPECT_EQ(window->m_mode_button->GetLabel(), wxT("Group \n Mode"));
    ASSERT_EQ(window->m_sweep_grid->GetNumberCols(), 5);
    EXPECT_EQ(window->m_sweep_grid->GetColLabelValue(1), wxT("Pair"));
    // A group of one sweep: no average entries; that sweep is current.
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("2=1")}));
    // Sweep 0 was current but is not in the group, so the group's own sweep takes its place.
    EXPECT_EQ(doc->CurrentSweepIndex(), 1);
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{0}));

    ClickSweep(1);
    EXPECT_EQ(Choice(),
              (std::vector<wxString>{wxT("1=0"), wxT("3=2"), wxT("Average=10000"), wxT("Hide Average=10001")}));
    // The selection is counted in sweeps and the highlight in grid columns, which are groups here:
    // sweeps 0 and 2 are selected while column 1 is lit.
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{1}));
    Pick(2);
    ASSERT_TRUE(window->m_average_mode);

    // Average mode survives a group of two or more.
    ClickSweep(4);
    EXPECT_TRUE(window->m_average_mode);
    EXPECT_EQ(Shown(), wxT("Average"));
    // The group's sweeps 3 and 4 fill positions 0 and 1, so the average is again at 2.
    EXPECT_EQ(window->m_choice_index, 2);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 0, 0, 1, 1}));

    // An empty group gets sweep 0 in the window's copy only.
    ClickSweep(2);
    EXPECT_FALSE(window->m_average_mode);
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("1=0")}));
    // Sweep 0 is written into the window's copy so that there is something to show; the document's
    // group must stay empty, as the next check demands.
    EXPECT_EQ(window->m_groups[2].m_sweeps, (std::set<int32_t>{0}));
    EXPECT_TRUE(doc->GetSweepGroupVector()[2].m_sweeps.empty());
    EXPECT_EQ(doc->CurrentSweepIndex(), 0);

    // Sweeps that no longer exist: sweep 0 shows, the group stays as it was.
    ClickSweep(3);
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("1=0")}));
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{1, 0, 0, 0, 0}));
    // Unlike the empty group, this one is not given sweep 0 even in the window's copy; only what
    // is shown falls back.
    EXPECT_EQ(window->m_groups[3].m_sweeps, (std::set<int32_t>{7, 9}));
    EXPECT_EQ(window->m_group_index, 3);

    ModeButton();
    EXPECT_FALSE(window->m_group_mode);
    EXPECT_EQ(window->m_mode_button->GetLabel(), wxT("Sweep \n Mode"));
}

TEST_F(ScopeWindowTest, DeletingTheCurrentFirstSweepShowsTheEndOfTheGrid)
{
    // Enough sweeps that their labels pass the grid's width.
    Record(300, 0, 10);
    ASSERT_EQ(window->m_sweep_grid->GetNumberCols(), 300);
    zvotest::MenuAnswer menu;
    menu.picks = {CScopeWindow::ID_DELETE_SWEEP_MENU};
    // The menu pick and the confirmation both happen inside this one click, so the answer to the
    // box has to be in place around the whole call.
    wxTEST_DIALOG(ClickLabel(window->m_sweep_grid, 0, true), ExpectBox(&boxes, wxYES));
    ASSERT_EQ(menu.menus.size(), 1u);
    EXPECT_EQ(menu.menus[0].labels, (std::vector<wxString>{wxT("Delete"), wxT("Title..."), wxT("Create Group")}));
    EXPECT_EQ(boxes.captions.back(), wxT("Delete Sweep"));
    EXPECT_EQ(doc->CurrentSweepIndex(), -1);
    ASSERT_EQ(window->m_sweep_grid->GetNumberCols(), 299);
    // With no current sweep left the last one stands in for it: 300 sweeps less one leave indices
    // 0 to 298, and 298 is the only one marked.
    EXPECT_EQ(window->m_sweep_selection.back(), 1);
    EXPECT_EQ(std::count(window->m_sweep_selection.begin(), window->m_sweep_selection.end(), 1), 1);
    EXPECT_EQ(Choice(),
              (std::vector<wxString>{wxString::Format(wxT("%s=298"), doc->DataModule().GetBlockNameVector()[298])}));
    // Scrolled to the end: the hidden leading columns, and the last column inside the grid.
    const int first = window->m_sweep_scroll_start_pos;
    EXPECT_GT(first, 0);
    // The bar itself stops where its thumb reaches the end.
    wxScrollBar* bar = window->m_sweep_scrollbar;
    // The toolkit limits a position to the range less the thumb. With a range of 299 and a thumb
    // of 10 the bar stops at 289, even if the grid's first visible column is 291.
    EXPECT_EQ(bar->GetThumbPosition(), std::min(first, bar->GetRange() - bar->GetThumbSize()));
    EXPECT_GT(bar->GetThumbPosition(), 0);
    // The column before `first` is hidden and `first` itself is not, which pins the start of the
    // visible columns exactly.
    EXPECT_EQ(window->m_sweep_grid->GetColSize(first - 1), 0);
    EXPECT_GT(window->m_sweep_grid->GetColSize(first), 0);
    // The sweep that the menu was opened on is forgotten once the menu is done, so its index
    // cannot be applied to a grid that has since changed.
    EXPECT_EQ(window->m_menu_sweep_index, -1);
}

TEST_F(ScopeWindowTest, DeclinedDeletionKeepsTheCurrentSweep)
{
    Record(4, 2);
    zvotest::MenuAnswer menu;
    menu.picks = {CScopeWindow::ID_DELETE_SWEEP_MENU};
    wxTEST_DIALOG(ClickLabel(window->m_sweep_grid, 1, true), ExpectBox(&boxes, wxNO));
    EXPECT_EQ(doc->CurrentSweepIndex(), 2);
    EXPECT_EQ(window->m_sweep_grid->GetNumberCols(), 4);

    // A deletion before the current sweep moves it down with the later sweeps.
    menu.picks = {CScopeWindow::ID_DELETE_SWEEP_MENU};
    wxTEST_DIALOG(ClickLabel(window->m_sweep_grid, 0, true), ExpectBox(&boxes, wxYES));
    // The recording that was at index 2 is now at 1, and the selection has lost a place in front,
    // so the same sweep stays current.
    EXPECT_EQ(doc->CurrentSweepIndex(), 1);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 1, 0}));
}

TEST_F(ScopeWindowTest, CreateGroupCollectsEverySelectedSweep)
{
    Record(5, 1);
    ClickSweep(3);
    zvotest::MenuAnswer menu;
    menu.picks = {CScopeWindow::ID_CREATE_GROUP_MENU};
    std::vector<wxString> seen;
    // The click is on column 4, which is not selected. The group made from it still holds only the
    // selected sweeps 1 and 3, so the clicked column merely opens the menu.
    wxTEST_DIALOG(ClickLabel(window->m_sweep_grid, 4, true), zvotest::ExpectTextEntry("Mine", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{wxT("Edit Group Name Dialog"), wxT("Group1")}));
    const std::vector<CSweepGroup> groups = doc->GetSweepGroupVector();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].m_name, wxT("Mine"));
    EXPECT_EQ(groups[0].m_sweeps, (std::set<int32_t>{1, 3}));

    // A group renamed in group mode goes back to the document.
    ModeButton();
    ASSERT_TRUE(window->m_group_mode);
    menu.picks = {CScopeWindow::ID_EDIT_SWEEP_MENU};
    seen.clear();
    wxTEST_DIALOG(ClickLabel(window->m_sweep_grid, 0, true), zvotest::ExpectTextEntry("Renamed", &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{wxT("Edit Title"), wxT("Mine")}));
    // The rename is made in the window's grid, so it has to be written through to the document and
    // not only to the window's copy.
    EXPECT_EQ(doc->GetSweepGroupVector()[0].m_name, wxT("Renamed"));
    EXPECT_EQ(window->m_sweep_grid->GetColLabelValue(0), wxT("Renamed"));
}

TEST_F(ScopeWindowTest, ExportLogsOnlyASuccessAndAlwaysWritesOneFile)
{
    Record(3, 0, 400);
    ClickSweep(2);
    window->UpdateGraph(true);
    CExportParameters parameters;
    parameters.m_include_titles = true;
    parameters.m_include_time = true;
    // Set on purpose: the export clears the flag in the caller's parameters, and the check after
    // the call would prove nothing if it began as false.
    parameters.m_separate_files = true;
    wxString path = environment.Cwd() + wxT("/scope.txt");
    int count = 0;
    EXPECT_EQ(window->Export(path, count, parameters), 0);
    EXPECT_FALSE(parameters.m_separate_files);
    EXPECT_NE(std::find(environment.log->messages.begin(), environment.log->messages.end(), wxT("Data Exported.")),
              environment.log->messages.end());
    EXPECT_EQ(count, 2);
    // One file per selected sweep, each read back with its title row, its rows and its
    // rising time column.
    wxArrayString written;
    wxDir::GetAllFiles(environment.Cwd(), &written, wxT("scope*.txt"));
    ASSERT_EQ(written.size(), 2u);
    // Adding 0.5 rounds to the nearest row. A display time of 0.05 s gives 50 rows at 1000 per
    // second; 1 s would give 1000, which the check limits to the 400 samples a sweep has.
    const int rows = int(doc->DisplayTime() * 1000 + 0.5);
    const wxString titles = wxT("Time|") + doc->DataModule().FindDsplChannelByMappedIndex(0)->GetTitle();
    for (const wxString& file : written)
        EXPECT_EQ(CheckExportedText(file, titles, std::min(rows, 400)), 0) << file;

    // A file that cannot be written: the export's code comes back and nothing is logged.
    environment.log->messages.clear();
    // Set again, because the first export cleared it; the failing path has to clear it as well.
    parameters.m_separate_files = true;
    wxString lost = environment.Cwd() + wxT("/no such folder/scope.txt");
    const int code = window->Export(lost, count, parameters);
    EXPECT_EQ(code, 15);
    EXPECT_FALSE(parameters.m_separate_files);
    EXPECT_TRUE(environment.log->messages.empty());
}

TEST_F(ScopeWindowTest, DisplayScrollBarFollowsTheSweepAndMovesTheWindow)
{
    Record(2, 0, 4000);
    doc->SetDisplayTimeValue(1.0);
    window->UpdateGraph(true);
    wxScrollBar* bar = window->m_display_scrollbar;
    // Scroll units per second of sweep. If the largest position were 1000 and the sweep 4 s long,
    // a second would be 250 units: a thumb of 250 for a 1 s window, and a position of 500 for an
    // offset of 2 s.
    const double units = doc->GetMaxScrollPos() / doc->SweepTime();
    ASSERT_GT(units, 0);
    EXPECT_EQ(bar->GetThumbSize(), int(1.0 * units));
    EXPECT_EQ(bar->GetRange(), int(doc->GetMaxScrollPos()));
    EXPECT_EQ(bar->GetThumbPosition(), 0);

    bar->SetThumbPosition(int(2 * units));
    wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, CScopeWindow::ID_DISPLAY_SCROLLBAR, int(2 * units));
    event.SetEventObject(bar);
    bar->ProcessWindowEvent(event);
    // Whole positions drop the fraction, so the offset may miss 2 s by up to one scroll unit.
    EXPECT_NEAR(doc->SweepTimeOffset(), 2.0, 1.0 / units);
    EXPECT_NEAR(doc->DisplayStart(), doc->SweepDisplayStart() + doc->SweepTimeOffset(), 1e-9);
    EXPECT_EQ(bar->GetThumbPosition(), int(doc->SweepTimeOffset() * units));
    EXPECT_FALSE(window->m_time_labels[0]->GetLabel().empty());
}

TEST_F(ScopeWindowTest, WithoutSweepsTheBarStandsStillAndNothingIsSelected)
{
    Record(0, -1);
    EXPECT_TRUE(window->m_sweep_selection.empty());
    EXPECT_EQ(window->m_sweep_choice->GetCount(), 0u);
    window->UpdateGraph(true);
    // A range and a thumb of 1 fill the bar completely, so there is nowhere to scroll to.
    ExpectBar(window->m_display_scrollbar, 0, 1, 1, 1);
    const double start = doc->DisplayStart();
    wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, CScopeWindow::ID_DISPLAY_SCROLLBAR, 0);
    event.SetEventObject(window->m_display_scrollbar);
    window->m_display_scrollbar->ProcessWindowEvent(event);
    // Compared exactly, since without sweeps the handler has no reason to compute a new start at
    // all.
    EXPECT_EQ(doc->DisplayStart(), start);
    ExpectBar(window->m_display_scrollbar, 0, 1, 1, 1);
}

TEST_F(ScopeWindowTest, GroupModeWithoutGroupsFallsBackToSweepMode)
{
    Record(3, 1);
    Groups({{"Only", {0, 2}}});
    window->ActivateWindow();
    ModeButton();
    ASSERT_TRUE(window->m_group_mode);
    ClickSweep(0);
    // Entry 1 is the group's second sweep, index 2. It makes the current sweep differ from the
    // recorded one, so the fallback can be seen to keep it.
    Pick(1);
    ASSERT_EQ(doc->CurrentSweepIndex(), 2);
    // The last group goes while the window shows groups.
    doc->SetSweepGroupVector({});
    // The window still holds its own copy of the groups, so it learns of the loss only when it is
    // activated again.
    window->ActivateWindow();
    EXPECT_FALSE(window->m_group_mode);
    EXPECT_EQ(window->m_mode_button->GetLabel(), wxT("Sweep \n Mode"));
    EXPECT_EQ(window->m_sweep_grid->GetNumberCols(), 3);
    EXPECT_EQ(window->m_sweep_selection, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Choice(), (std::vector<wxString>{wxT("3=2")}));
    EXPECT_EQ(HighlightedColumns(), (std::vector<int>{2}));
}

TEST_F(ScopeWindowTest, ScreenPictureHoldsTheStripsAtTheirPlace)
{
    Record(2, 0, 400);
    window->UpdateGraph(true);
    // Lets pending paint events run first, so both pictures are taken from a window that has
    // finished drawing.
    zvotest::Settle();
    const wxImage whole = window->GetScreenBitmap().ConvertToImage();
    const wxImage strips = window->m_chart_panel->GetScreenBitmap().ConvertToImage();
    const wxPoint at = window->m_chart_panel->GetPosition();
    ASSERT_TRUE(whole.IsOk());
    ASSERT_TRUE(strips.IsOk());
    EXPECT_EQ(whole.GetSize(), window->GetClientSize());
    int differing = 0;
    // Every seventh pixel in each direction is enough to reveal a shifted or missing strip area,
    // at about a 49th of the comparisons.
    for (int y = 0; y < strips.GetHeight(); y += 7) {
        for (int x = 0; x < strips.GetWidth(); x += 7) {
            if (whole.GetRed(at.x + x, at.y + y) != strips.GetRed(x, y) ||
                whole.GetGreen(at.x + x, at.y + y) != strips.GetGreen(x, y) ||
                whole.GetBlue(at.x + x, at.y + y) != strips.GetBlue(x, y))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A redraw repaints no more than the strips' charts: whatever else a change touches (the
// sweep grid's labels, the strips' value rows) must repaint itself, so that the window
// looks as a repaint of all of it would.
TEST_F(ScopeWindowTest, ARedrawShowsWhatARepaintOfTheWholeWindowShows)
{
    // The test changes these three display values, which the fixture's TearDown does not set back
    // by itself, so they are kept for the end.
    const double display_time = doc->DisplayTime();
    const double display_start = doc->DisplayStart();
    const double sweep_time_offset = doc->SweepTimeOffset();
    Record(4, 1, 400);
    Groups({{"Even", {0, 2}}, {"Odd", {1, 3}}});
    // A function column: the strips show its value between the cursors in rows of their own.
    doc->AddReplaceAwinFn(-1, 20107);
    window->ActivateWindow();
    doc->SetDisplayTimeValue(0.1);
    window->UpdateGraph(true);
    zvotest::ScreenParts screen(frame, window);
    std::vector<wxImage> before = screen.Capture(DrawnParts());
    const double units = doc->GetMaxScrollPos() / doc->SweepTime();
    ASSERT_GT(units, 0);
    struct Change
    {
        const char* name;
        // Run in the order of the list, each change starting from the state the one before it
        // left.
        std::function<void()> make;
        // Whether the drawn parts look different afterwards (the sweeps hold the same values).
        bool shows;
    };
    // The order matters. Picking entry 1 makes sweep 3 current, which later allows sweep 2 to be
    // deselected. With sweeps 1, 2 and 3 selected the choice has 5 entries, so the count less 2 is
    // position 3, the average.
    const std::vector<Change> changes = {
        {"a sweep selected", [&] { ClickSweep(3); }, true},
        {"another sweep picked as the current one", [&] { Pick(1); }, false},
        {"one more sweep selected", [&] { ClickSweep(2); }, true},
        {"the average picked", [&] { Pick(int(window->m_sweep_choice->GetCount()) - 2); }, true},
        {"the display scrolled", [&] { ScrollDisplayTo(int(0.205 * units)); }, true},
        {"the display window halved", [&] { doc->SetDisplayTimeValue(0.05); }, true},
        {"a sweep deselected", [&] { ClickSweep(2); }, true},
        {"the group mode", [&] { ModeButton(); }, true},
        {"another group picked", [&] { ClickSweep(1); }, true},
        {"the sweep mode again", [&] { ModeButton(); }, true},
        {"the sweeps scrolled on", [&] { ScrollDisplayTo(int(0.23 * units)); }, true},
        {"the sweeps scrolled back", [&] { ScrollDisplayTo(int(0.21 * units)); }, true},
    };
    for (const Change& change : changes) {
        change.make();
        window->UpdateGraph(true);
        // Taken before the full repaint is asked for, so an area that failed to repaint itself
        // still shows its old content here and differs from the next picture.
        const std::vector<wxImage> redrawn = screen.Capture(DrawnParts());
        window->Refresh();
        const std::vector<wxImage> repainted = screen.Capture(DrawnParts());
        // Only changes that must be visible are compared with the previous step; picking another
        // sweep with equal values may leave the picture as it was.
        if (change.shows)
            EXPECT_FALSE(zvotest::ScreenParts::Same(before, redrawn)) << change.name;
        EXPECT_TRUE(zvotest::ScreenParts::Same(redrawn, repainted)) << change.name;
        // The full repaint becomes the reference for the next change, so each step is judged on
        // its own effect.
        before = repainted;
    }
    doc->SetDisplayTimeValue(display_time);
    doc->SetDisplayStart(display_start);
    doc->SetSweepTimeOffset(sweep_time_offset);
}

} // namespace
