// The frame commands that choose the centre window, open the side panes, switch toolbars and
// panels, and work on the document's views.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FrameTestSupport.h"

#include "AppResources.h"
#include "CAddVoltmeterDialog.h"
#include "CAnalysisWindow.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CFFTWindow.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CScopeWindow.h"
#include "MainFrameIds.h"
#include "ZvoPromptRecorder.h"
#include "mmMultiButton.h"
#include "zvoVoltText.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;

// Names a new view in the name dialog, or cancels it with an empty name.
using ExpectViewName = zvotest::ExpectTextEntry;

// Fixture that gives each test a fresh main frame on the application's one document. The document
// outlives the frame, so what the tests change in it is saved in SetUp and put back in TearDown; a
// test that alters other document state has to restore it itself.
class MainFrameWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPlxDocument& doc = document();
        // This is a full copy, so resizing or renaming the document's views during a test cannot
        // touch it. It is taken before the frame exists, which means changes the frame makes to
        // these values while it is built are undone as well.
        m_saved_views = doc.MainWindowViews();
        m_saved_current = doc.CurrentViewIndex();
        m_saved_word = doc.ToolbarVisibility();
        m_saved_mode = doc.GetAcquisitionSettings().m_acquisition_mode;
        MakeFrame(wxSize(1000, 700));
    }
    void TearDown() override
    {
        // The frame goes first: no frame is alive while the view list is replaced under it, and
        // anything its destruction writes to these values is overwritten by the lines that follow.
        DestroyFrame();
        CPlxDocument& doc = document();
        // The list is restored before the index, so the index is not set against a list the test
        // has made shorter.
        doc.SetViews(m_saved_views);
        doc.SetCurrentViewIndex(m_saved_current);
        doc.SetToolbarVisibility(m_saved_word);
        doc.GetAcquisitionSettings().m_acquisition_mode = m_saved_mode;
        // The recorded time is not saved but set to zero, so the five seconds some tests put in
        // cannot reach a later test.
        CDataModuleTestPeer::m_total_recorded_time(doc.DataModule()) = 0;
    }
    void MakeFrame(const wxSize& size)
    {
        frame = zvotest::NewMainFrame(wxGetApp(), size);
        // The document must be told of the frame, because DestroyFrame deletes it only while the
        // document still points at it.
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    void DestroyFrame()
    {
        // If the document names another frame, or none, the pointer is only dropped. A second call
        // is harmless too: frame is null by then, and deleting null does nothing.
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        frame = nullptr;
        zvotest::Settle();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    void Command(int id)
    {
        // ProcessWindowEvent runs the handler before it returns, so a test can check the result on
        // its next line.
        wxCommandEvent event(wxEVT_MENU, id);
        // Other commands run without an expected dialog, so a test whose command opens one wraps
        // the call in wxTEST_DIALOG itself, as the view tests do.
        if (id != ID_FFT_WINDOW_CLICK) {
            frame->ProcessWindowEvent(event);
            return;
        }
        // The Fourier window's spectrum at the default resolution may want more data than
        // the document left by an earlier test holds: it says so in a box.
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), zvotest::ExpectBox(nullptr, wxOK).Optional());
    }
    // Views named "Default View", "One", "Two" ..., with the given current index.
    void MakeViews(const std::vector<const char*>& names, int current)
    {
        CPlxDocument& doc = document();
        // Resizing keeps the entries already there with their flags and meters; only the names are
        // overwritten. A test that depends on another field has to set it, as the meter and XY
        // test does with m_show_flags.
        doc.MainWindowViews().resize(names.size());
        for (size_t k = 0; k < names.size(); ++k)
            doc.MainWindowViews()[k].m_view_name = wxString::FromUTF8(names[k]);
        // Set after the resize, so that the index falls inside the new list.
        doc.SetCurrentViewIndex(current);
    }
    // An unknown name gives the manager's invalid pane instead of an error, which is why tests
    // assert IsOk before they rely on it. The reference points into the manager's own list, so it
    // shows later changes to the pane.
    wxAuiPaneInfo& Pane(const char* name) { return frame->GetAuiManager().GetPane(wxString::FromUTF8(name)); }

    AppEnvironment environment;
    CMainFrame* frame = nullptr;
    std::vector<CMainWinChView> m_saved_views;
    int m_saved_current = 0;
    uint64_t m_saved_word = 0;
    int m_saved_mode = 0;
};

// ---- Centre windows.

struct SwitchRow
{
    const char* name;
    int acquisition_mode;
    double recorded_time;
    // Sent in order; only the state after the last one is checked.
    std::vector<int> commands;
    // Expected GetWindowMode: in these rows 0 goes with the main window, 1 with analysis, 2 with
    // scope and 4 with Fourier.
    int mode;
    bool main, analysis, scope, fft;
};

// Exactly one centre window may be shown after each row, and the mode number must agree with it.
TEST_F(MainFrameWindows, CentreWindowFollowsTheCommandsAndTheDocumentKind)
{
    // The analysis command depends on the acquisition mode: 0 and 4 lead to the analysis window, 1
    // to the scope window. The Fourier command depends on the recorded time instead: 5.0 opens its
    // window and 0.0 leaves the current one.
    const SwitchRow rows[] = {
        {"chart analysis", 0, 0.0, {ID_ANALYSIS_CLICK}, 1, false, true, false, false},
        {"multiple chart analysis", 4, 0.0, {ID_ANALYSIS_CLICK}, 1, false, true, false, false},
        {"scope analysis", 1, 0.0, {ID_ANALYSIS_CLICK}, 2, false, false, true, false},
        {"analysis twice", 0, 0.0, {ID_ANALYSIS_CLICK, ID_ANALYSIS_CLICK}, 1, false, true, false, false},
        {"back to the main window", 0, 0.0, {ID_ANALYSIS_CLICK, ID_MAIN_WINDOW_CLICK}, 0, true, false, false, false},
        {"main window twice", 0, 0.0, {ID_MAIN_WINDOW_CLICK, ID_MAIN_WINDOW_CLICK}, 0, true, false, false, false},
        {"Fourier with recorded time", 0, 5.0, {ID_FFT_WINDOW_CLICK}, 4, false, false, false, true},
        {"scope, then Fourier", 2, 5.0, {ID_ANALYSIS_CLICK, ID_FFT_WINDOW_CLICK}, 4, false, false, false, true},
        {"Fourier, then analysis", 0, 5.0, {ID_FFT_WINDOW_CLICK, ID_ANALYSIS_CLICK}, 1, false, true, false, false},
        // Without recorded time the main window stays as it was.
        {"Fourier without recorded time", 0, 0.0, {ID_FFT_WINDOW_CLICK}, 0, true, false, false, false},
    };
    for (const SwitchRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the main window whatever the row before it left. The last row needs
        // this: it expects the main window, but the row before it ends in analysis.
        Command(ID_MAIN_WINDOW_CLICK);
        document().GetAcquisitionSettings().m_acquisition_mode = row.acquisition_mode;
        CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = row.recorded_time;
        for (int id : row.commands)
            Command(id);
        EXPECT_EQ(frame->GetWindowMode(), row.mode);
        // All four windows are checked, so one left visible behind the new one fails the row.
        EXPECT_EQ(frame->GetMainWindow()->IsShown(), row.main);
        EXPECT_EQ(frame->GetAnalysisWindow()->IsShown(), row.analysis);
        EXPECT_EQ(frame->GetScopeWindow()->IsShown(), row.scope);
        EXPECT_EQ(frame->GetFFTWindow()->IsShown(), row.fft);
    }
}

// A stopped document has no live display to pause: the Advanced menu stays as it was.
TEST_F(MainFrameWindows, AnalysisOfAStoppedDocumentLeavesTheAdvancedMenuAlone)
{
    wxMenuBar* bar = frame->GetMenuBar();
    // EnableTop counts from zero, so position 5 needs at least six menus in the bar.
    ASSERT_GT(bar->GetMenuCount(), 5u);
    // The menu is disabled beforehand so that a command which enabled it would be noticed.
    bar->EnableTop(5, false);
    Command(ID_ANALYSIS_CLICK);
    EXPECT_FALSE(bar->IsEnabledTop(5));
}

// ---- Side panes.

struct SidePaneCommandRow
{
    int id;
    const char* pane;
    // Null for a pane whose flag is not checked, as with Media; the flag checks are then skipped.
    bool (CMainFrame::*flag)() const;
};

TEST_F(MainFrameWindows, SidePaneCommandsShowTheirPaneAndNeverHideIt)
{
    const SidePaneCommandRow rows[] = {
        {ID_SHOW_MEDIA_WINDOW, "Media", nullptr},
        {ID_SHOW_IMAGE_WINDOW, "Image", &CMainFrame::IsImagePaneShown},
        {ID_SHOW_EYE_TRACKING_WINDOW, "EyeTracking", &CMainFrame::IsEyeTrackingPaneShown},
        {ID_SHOW_VIDEO_PLAYBACK_WINDOW, "Video Playback", &CMainFrame::IsVideoPlaybackPaneShown},
    };
    for (const SidePaneCommandRow& row : rows) {
        SCOPED_TRACE(row.pane);
        ASSERT_TRUE(Pane(row.pane).IsOk());
        EXPECT_FALSE(Pane(row.pane).IsShown());
        if (row.flag)
            EXPECT_FALSE((frame->*row.flag)());
        // The second round sends the same command to a pane that is already shown. A command that
        // toggled would hide it and fail here.
        for (int k = 0; k < 2; ++k) {
            Command(row.id);
            EXPECT_TRUE(Pane(row.pane).IsShown());
            if (row.flag)
                EXPECT_TRUE((frame->*row.flag)());
        }
    }
    // The captured video floats where it is put and docks nowhere.
    wxAuiPaneInfo& video = Pane("Video Playback");
    // The pane reference was fetched after the loop, so this is the position left by the show
    // command.
    EXPECT_EQ(video.floating_pos, wxPoint(10, 200));
    EXPECT_FALSE(video.IsTopDockable() || video.IsBottomDockable() || video.IsLeftDockable() ||
                 video.IsRightDockable());
}

TEST_F(MainFrameWindows, TheVideoPreviewTogglesItsPaneAndItsBit)
{
    ASSERT_TRUE(Pane("Video Preview").IsOk());
    EXPECT_FALSE(Pane("Video Preview").IsShown());
    // From a hidden pane, three commands give shown, hidden, shown. The odd number leaves it shown
    // for the message check below.
    for (bool shown : {true, false, true}) {
        Command(ID_SHOW_VIDEO_PREVIEW_WINDOW);
        EXPECT_EQ(Pane("Video Preview").IsShown(), shown);
        // The document's word has to follow the pane in both directions, so bit 0x800 is tested
        // after each command.
        EXPECT_EQ((document().ToolbarVisibility() & 0x800) != 0, shown);
    }
    // Without a capture device the pane says so.
    bool told = false;
    // Only direct children of the panel are searched, and the label is compared with the
    // translated text, so the check holds in any interface language.
    for (wxWindow* child : frame->GetVideoPreviewPanel()->GetChildren())
        told = told || child->GetLabel() == _("No video capture device is available.");
    EXPECT_TRUE(told);
}

TEST_F(MainFrameWindows, JournalTogglesAndStaysOnTheRight)
{
    // The dock side is checked in the hidden round as well, so closing the journal must not lose
    // its place.
    for (bool shown : {true, false, true}) {
        Command(ID_JOURNAL_CLICK);
        EXPECT_EQ(Pane("Journal").IsShown(), shown);
        EXPECT_EQ(Pane("Journal").dock_direction, wxAUI_DOCK_RIGHT);
    }
}

TEST_F(MainFrameWindows, TimeTileFloatsNearThePointerAndTakesTheCursorTime)
{
    // Read before the command, because the tile is placed relative to the pointer. A pointer at
    // (500, 300) gives a tile at (300, 250); a mouse moved in between would fail the check.
    const wxPoint pointer = wxGetMousePosition();
    Command(ID_SHOW_TIME_WINDOW);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->GetTimeTile());
    ASSERT_TRUE(pane.IsOk());
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_EQ(pane.floating_pos, wxPoint(pointer.x - 200, pointer.y - 50));
    // The main window must hold this very tile, not just one like it, for the cursor time to reach
    // the tile on screen.
    EXPECT_EQ(frame->GetMainWindow()->m_time_meter, frame->GetTimeTile());
}

// The offset is taken only from a shown player; without two data cursors it says how.
TEST_F(MainFrameWindows, VideoOffsetWaitsForItsPane)
{
    zvotest::PromptRecorder prompts;
    // The display window is shared with other tests, so its speed is kept and put back below.
    const float speed = TestDisplayWindow().m_current_display_speed;
    TestDisplayWindow().m_current_display_speed = 0; // nothing measurable
    // The player pane is still hidden, so this first command must ask nothing. The same command
    // after the pane is shown gives the single prompt.
    Command(ID_SET_VIDEO_OFFSET);
    EXPECT_TRUE(prompts.asked.empty());
    Command(ID_SHOW_VIDEO_PLAYBACK_WINDOW);
    Command(ID_SET_VIDEO_OFFSET);
    // Restored before the assertion, because a failed ASSERT leaves the function at once and would
    // pass the zero speed on to later tests.
    TestDisplayWindow().m_current_display_speed = speed;
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, 'b');
    EXPECT_EQ(prompts.asked[0].text, _("To set the offset, place one cursor on the media cursor and the second "
                                       "cursor where the media cursor should have been."));
}

TEST_F(MainFrameWindows, PaneClosedWithItsButtonClearsItsFlagAfterTheQueuedSave)
{
    Command(ID_SHOW_IMAGE_WINDOW);
    wxAuiPaneInfo& pane = Pane("Image");
    // The close event is built by hand in place of a click on the pane's button, so it needs both
    // the manager and the pane set.
    wxAuiManagerEvent event(wxEVT_AUI_PANE_CLOSE);
    event.SetManager(&frame->GetAuiManager());
    event.SetPane(&pane);
    frame->ProcessWindowEvent(event);
    // The manager hides the pane once the frame let the event go on.
    frame->GetAuiManager().ClosePane(pane);
    // The flag still reads shown here, although the pane is already closed: the frame clears it in
    // queued work, which Settle then lets run.
    EXPECT_TRUE(frame->IsImagePaneShown());
    zvotest::Settle();
    EXPECT_FALSE(frame->IsImagePaneShown());
}

// ---- Commands of the shown window.

TEST_F(MainFrameWindows, WindowCommandsReachOnlyTheShownWindow)
{
    // In the analysis window a keyboard channel command only refreshes the view, and in the
    // Fourier window it does nothing; neither may reach the main window's channel menu.
    document().GetAcquisitionSettings().m_acquisition_mode = 0;
    // The Fourier window opens only with recorded time. With zero, the second round would stay in
    // the analysis window and test that twice.
    CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 5.0;
    for (int command : {ID_ANALYSIS_CLICK, ID_FFT_WINDOW_CLICK}) {
        Command(command);
        Command(ID_KEYBOARD_CH_MENU_FIRST + 3);
        Command(ID_RESET_CH_SIZE);
        // Neither command may bring the main window back while another centre window is shown.
        EXPECT_FALSE(frame->GetMainWindow()->IsShown());
    }
}

// The unused indexes run nothing; the others reach their launcher, which on a document
// without recorded data only warns.
TEST_F(MainFrameWindows, AnalysisShortcutRunsTheChosenModule)
{
    // With no recorded data each launcher stops at its warning, so one box is enough to show that
    // it was reached.
    CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 0;
    struct Row
    {
        int index;
        bool runs;
    };
    const Row rows[] = {{0, false}, {11, false}, {14, false}, {1, true}, {7, true}, {13, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        CDisplaySettings& settings = document().DataModule().GetDisplaySettings();
        const long old = settings.m_analysis_button_index;
        settings.m_analysis_button_index = row.index;
        // The setting goes back to its old value before the button event is sent, so the shortcut
        // has to work from the index the frame took over in this call.
        frame->UpdateToolBarsVisibility();
        settings.m_analysis_button_index = old;
        DialogRecord boxes;
        wxCommandEvent event(wxEVT_BUTTON, ID_ADVANCED_ANALYSIS_SHORTCUT);
        if (row.runs) {
            wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, wxOK));
            // The count is asserted first because the next line reads element 0.
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], "Warning!!!. No data recorded in file.");
        } else {
            frame->ProcessWindowEvent(event);
        }
    }
}

// ---- Toolbars and panels.

TEST_F(MainFrameWindows, ToolbarTogglesKeepTheirBitAndCheckMarkInStep)
{
    struct Row
    {
        int id;
        wxAuiToolBar* (CMainFrame::*toolbar)() const;
        // The toolbar's bit in the document's visibility word.
        uint64_t bit;
    };
    const Row rows[] = {{ID_TOOLBAR_MAIN, &CMainFrame::GetMainToolBar, 0x4000},
                        {ID_TOOLBAR_VIEWS, &CMainFrame::GetViewsToolBar, 0x8000},
                        {ID_TOOLBAR_MACRO, &CMainFrame::GetMacroToolBar, 0x20000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE((frame->*row.toolbar)(), nullptr);
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane((frame->*row.toolbar)());
        // Two rounds test both directions whatever the starting state, and leave the toolbar as it
        // was found.
        for (int k = 0; k < 2; ++k) {
            const bool was_shown = pane.IsShown();
            Command(row.id);
            EXPECT_EQ(pane.IsShown(), !was_shown);
            EXPECT_EQ((document().ToolbarVisibility() & row.bit) != 0, !was_shown);
            // This asks the frame for the menu item's state, as wxWidgets does when it refreshes
            // the menus.
            wxUpdateUIEvent update(row.id);
            update.SetEventObject(frame);
            frame->ProcessWindowEvent(update);
            // Shows that a handler really set the check state. Without this, an event nobody
            // handled would still read as unchecked and pass for a hidden toolbar.
            EXPECT_TRUE(update.GetSetChecked());
            EXPECT_EQ(update.GetChecked(), !was_shown);
        }
    }
}

TEST_F(MainFrameWindows, ViewsToolbarFloatsOnlyInANarrowFrame)
{
    for (int width : {120, 1600}) {
        SCOPED_TRACE(width);
        // The size is given when the frame is made, so the frame from SetUp is replaced for each
        // width.
        DestroyFrame();
        MakeFrame(wxSize(width, 600));
        frame->Show();
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->GetViewsToolBar());
        // Hidden and docked first, so that showing and floating can only come from the command.
        pane.Hide().Dock();
        frame->GetAuiManager().Update();
        Command(ID_TOOLBAR_VIEWS);
        EXPECT_TRUE(pane.IsShown());
        // The 300 only tells the two cases apart: 120 is expected to float and 1600 to stay
        // docked.
        EXPECT_EQ(pane.IsFloating(), width < 300);
    }
}

TEST_F(MainFrameWindows, StatusBarToggles)
{
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // The bar starts out shown, so the first command hides it and the second brings it back.
    for (bool shown : {false, true}) {
        Command(ID_STATUSBAR_CLICK);
        EXPECT_EQ(bar->IsShown(), shown);
    }
}

// The check mark takes the state the main window reports; another centre window leaves
// both alone.
TEST_F(MainFrameWindows, ChannelBarsToggleOnlyInTheMainWindow)
{
    wxMenu* menu = frame->GetViewMenu();
    ASSERT_NE(menu, nullptr);
    // Cleared by hand, so the check after the command sent in the analysis window has a known
    // state to compare with.
    menu->Check(ID_TOGGLE_CHANNEL_BAR, false);
    Command(ID_ANALYSIS_CLICK);
    Command(ID_TOGGLE_CHANNEL_BAR);
    EXPECT_FALSE(menu->IsChecked(ID_TOGGLE_CHANNEL_BAR));
    Command(ID_MAIN_WINDOW_CLICK);
    const bool before = frame->GetMainWindow()->IsChannelBarShown();
    for (int k = 0; k < 2; ++k) {
        Command(ID_TOGGLE_CHANNEL_BAR);
        // The mark is compared with what the window reports, not with a fixed value, so the test
        // does not depend on how the bar starts.
        EXPECT_EQ(menu->IsChecked(ID_TOGGLE_CHANNEL_BAR), frame->GetMainWindow()->IsChannelBarShown());
    }
    EXPECT_EQ(frame->GetMainWindow()->IsChannelBarShown(), before);
}

TEST_F(MainFrameWindows, MeterAndXYEachChangeOnlyTheirOwnFlag)
{
    MakeViews({"Default View", "One"}, 1);
    // The reference points into the document's view list and holds only as long as no view is
    // added or removed, which none of these commands does.
    CMainWinChView& view = document().MainWindowViews()[1];
    // In binary 11100. The voltmeter owns bit 0x02 and XY bit 0x01, so the steps are 0x1C, 0x1E,
    // 0x1F, 0x1D and back to 0x1C; the three upper bits must survive all four.
    view.m_show_flags = 0x1C; // value bars and stimulator panel
    Command(ID_VOLTMETER_PANEL);
    EXPECT_EQ(view.m_show_flags, 0x1Eu);
    EXPECT_TRUE(frame->IsVoltmeterShown());
    Command(ID_ONLINE_XY_PANEL);
    EXPECT_EQ(view.m_show_flags, 0x1Fu);
    EXPECT_TRUE(Pane("XY").IsShown());
    Command(ID_VOLTMETER_PANEL);
    EXPECT_EQ(view.m_show_flags, 0x1Du);
    EXPECT_FALSE(frame->IsVoltmeterShown());
    Command(ID_ONLINE_XY_PANEL);
    EXPECT_EQ(view.m_show_flags, 0x1Cu);
    EXPECT_FALSE(Pane("XY").IsShown());
}

// ---- Views.

TEST_F(MainFrameWindows, ViewLabelMenuByViewAndWhileAcquiring)
{
    struct Row
    {
        int current;
        std::vector<int> items;
    };
    // The view at index 0 is the default view, and its menu offers no delete item.
    const Row rows[] = {{0, {wxID_SEPARATOR, ID_VIEW_EDIT, ID_VIEW_SAVE_PERSPECTIVE}},
                        {1, {wxID_SEPARATOR, ID_VIEW_EDIT, ID_VIEW_SAVE_PERSPECTIVE, ID_VIEW_DELETE}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.current);
        MakeViews({"Default View", "One"}, row.current);
        // The caller owns the menu it is given, so the pointer frees it at the end of each row.
        std::unique_ptr<wxMenu> menu(frame->CreateViewLabelMenu());
        std::vector<int> ids;
        for (wxMenuItem* item : menu->GetMenuItems())
            ids.push_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId());
        EXPECT_EQ(ids, row.items);
    }
}

// The label button, its drop arrow and the label tool all pop the same menu up.
TEST_F(MainFrameWindows, ViewLabelControlsPopTheMenuUp)
{
    std::vector<size_t> shown;
    // The hook receives each menu that would pop up, and the test keeps only its item count.
    AppResources::InstallPopupMenuHook(
        [&shown](wxWindow*, wxMenu& menu, const wxPoint&) { shown.push_back(menu.GetMenuItemCount()); });
    // With a view other than the default one current, the menu has four items, counting the
    // separator. That is the 4 expected from each control.
    MakeViews({"Default View", "One"}, 1);
    wxCommandEvent button(wxEVT_BUTTON, ID_VIEW_LABEL_BUTTON);
    wxCommandEvent drop(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, ID_VIEW_LABEL_BUTTON);
    wxCommandEvent tool(wxEVT_MENU, ID_VIEW_LABEL_TOOL);
    for (wxCommandEvent* event : {&button, &drop, &tool})
        frame->ProcessWindowEvent(*event);
    // The hook holds a reference to the local vector, so it has to be removed before the function
    // ends.
    AppResources::InstallPopupMenuHook(nullptr);
    EXPECT_EQ(shown, (std::vector<size_t>{4, 4, 4}));
}

// One continuous story: each step starts from the views the step before it left, so steps cannot
// be reordered or dropped on their own.
TEST_F(MainFrameWindows, NewCopyChooseAndDeleteViews)
{
    MakeViews({"Default View"}, 0);
    wxTEST_DIALOG(Command(ID_VIEW_CREATE_NEW), ExpectViewName("Heart"));
    ASSERT_EQ(document().MainWindowViews().size(), 2u);
    EXPECT_EQ(document().CurrentViewIndex(), 1);
    EXPECT_EQ(document().MainWindowViews()[1].m_view_name, "Heart");

    // A cancelled name keeps the number name.
    wxTEST_DIALOG(Command(ID_VIEW_CREATE_NEW_COPY), ExpectViewName(nullptr));
    // An assertion and not an expectation, since the lines below read the view at index 2.
    ASSERT_EQ(document().MainWindowViews().size(), 3u);
    EXPECT_EQ(document().CurrentViewIndex(), 2);
    EXPECT_EQ(document().MainWindowViews()[2].m_view_name, "View 2");
    // A view's tool id is ID_VIEW_FIRST plus its index, so the third view is found at offset 2.
    EXPECT_EQ(frame->GetViewsToolBar()->FindTool(ID_VIEW_FIRST + 2)->GetLabel(), "View 2");

    // Ends on index 2, which the out-of-range command, the rename and the deletion below all start
    // from.
    for (int k : {0, 1, 2}) {
        Command(ID_VIEW_FIRST + k);
        EXPECT_EQ(document().CurrentViewIndex(), k);
    }
    // The seventeenth id names no view.
    Command(ID_VIEW_LAST);
    EXPECT_EQ(document().CurrentViewIndex(), 2);

    wxTEST_DIALOG(Command(ID_VIEW_RENAME), ExpectViewName("Lungs"));
    EXPECT_EQ(document().MainWindowViews()[2].m_view_name, "Lungs");

    DialogRecord boxes;
    wxTEST_DIALOG(Command(ID_VIEW_DELETE), ExpectBox(&boxes, wxYES));
    // Deleting the last of three views, which was current, leaves two, and the current index steps
    // back from 2 to 1.
    EXPECT_EQ(document().MainWindowViews().size(), 2u);
    EXPECT_EQ(document().CurrentViewIndex(), 1);

    // The default view is refused without a box.
    Command(ID_VIEW_FIRST);
    Command(ID_VIEW_DELETE);
    EXPECT_EQ(document().MainWindowViews().size(), 2u);
}

struct MeterEditRow
{
    const char* name;
    std::vector<const char*> views;
    int current;
    int meters;
    // Zero-based tile number, which may lie outside the view's meters: with two meters, 0 and 1
    // can be edited, while -1, 2 and 32 must do nothing.
    int tile;
    // Texts of the message boxes, in order; empty when none may appear.
    std::vector<std::string> boxes;
    // The meter dialog opens after the boxes; it is confirmed with four seconds.
    bool meter_dialog;
    size_t views_after;
};

TEST_F(MainFrameWindows, MeterEditUnderTheDefaultViewRule)
{
    const std::string create = "Default View Cannot be modified. Creating a new View.";
    const std::string refuse = "Default View cannot be modified. Please choose a different View.";
    // Editing from the default view makes a new view only when it is the sole one. If others
    // exist, the user is told to choose one and nothing is edited.
    const MeterEditRow rows[] = {
        {"default view alone", {"Default View"}, 0, 2, 1, {create}, true, 2},
        {"default view among others", {"Default View", "One"}, 0, 2, 1, {refuse}, false, 2},
        {"own view", {"Default View", "One"}, 1, 2, 0, {}, true, 2},
        {"tile past the view's meters", {"Default View", "One"}, 1, 2, 2, {}, false, 2},
        {"tile past the last", {"Default View", "One"}, 1, 2, 32, {}, false, 2},
        {"no tile chosen yet", {"Default View", "One"}, 1, 2, -1, {}, false, 2},
    };
    // Stands in for the user: it enters four seconds and closes the dialog with OK.
    const auto confirm = [](CAddVoltmeterDialog& dialog) {
        dialog.m_seconds_spin->SetValue(4);
        return wxID_OK;
    };
    using ExpectMeterDialog = zvotest::ExpectDriven<CAddVoltmeterDialog>;
    for (const MeterEditRow& row : rows) {
        SCOPED_TRACE(row.name);
        // MakeViews keeps the view edited by the first row, whose meter 1 still holds four
        // seconds. The later row that edits a meter uses tile 0, so its result cannot be that
        // leftover.
        MakeViews(row.views, row.current);
        // Every view gets the same number of meters, so the default view has a meter 0 to compare
        // below.
        for (CMainWinChView& view : document().MainWindowViews())
            view.m_voltmeter_channels.resize(static_cast<size_t>(row.meters));
        DialogRecord boxes;
        wxCommandEvent event(wxEVT_BUTTON, ID_METER_TILE_FIRST);
        // The clicked tile travels in the event's integer as a window id, while the event's own id
        // stays that of the first tile. Tile -1 therefore arrives as the id just before the first.
        event.SetInt(ID_METER_TILE_FIRST + row.tile);
        // The expected dialogs are arguments of the macro, in the order they open, so each
        // combination of box and meter dialog needs its own call.
        if (row.boxes.empty() && !row.meter_dialog) {
            frame->ProcessWindowEvent(event);
        } else if (row.boxes.empty()) {
            wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectMeterDialog(confirm));
        } else if (!row.meter_dialog) {
            wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, wxOK));
        } else {
            wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, wxOK), ExpectMeterDialog(confirm));
        }
        std::vector<std::string> seen;
        for (const wxString& text : boxes.messages)
            seen.push_back(text.ToStdString());
        EXPECT_EQ(seen, row.boxes);
        EXPECT_EQ(document().MainWindowViews().size(), row.views_after);
        // The edited meter is the current view's, never the default view's.
        EXPECT_EQ(document().MainWindowViews()[0].m_voltmeter_channels[0].m_meter_seconds, 0);
        if (row.meter_dialog) {
            // Index 1 fits both editing rows: it is the view just created in one and the view
            // already chosen in the other.
            EXPECT_EQ(document().CurrentViewIndex(), 1);
            EXPECT_EQ(document().GetCurrentView().m_voltmeter_channels[static_cast<size_t>(row.tile)].m_meter_seconds,
                      4);
        }
    }
}

} // namespace

namespace {

// The scope window shown for a scope-mode document takes the screen picture, the arrow-key
// cursor steps and the relabelling after auto-scaling.
TEST_F(MainFrameWindows, ScopeWindowTakesThePictureAndTheCursorSteps)
{
    // Set before the analysis command, which picks the scope window from this mode.
    document().GetAcquisitionSettings().m_acquisition_mode = 2;
    frame->Show();
    zvotest::Settle();
    Command(ID_ANALYSIS_CLICK);
    ASSERT_EQ(frame->GetWindowMode(), 2);
    CScopeWindow* scope = frame->GetScopeWindow();
    zvotest::Settle();
    const wxBitmap picture = frame->GetScreenBitmap();
    ASSERT_TRUE(picture.IsOk());
    // The picture covers the centre window only, not the whole frame.
    EXPECT_EQ(picture.GetSize(), scope->GetClientSize());

    scope->SetFocus();
    // Cleared after the focus change, so that only the arrow key can set it again; the flag is the
    // sign that the cursor step arrived.
    scope->m_redraw_needed = false;
    ASSERT_NE(frame->FindFocus(), nullptr);
    Command(ID_KEY_RIGHT);
    EXPECT_TRUE(scope->m_redraw_needed);
    Command(ID_MAIN_WINDOW_CLICK);
    // IsSameAs tells whether two bitmaps share the same data, not whether their pixels match. The
    // frame must hand out a different bitmap once the main window is back.
    EXPECT_FALSE(frame->GetScreenBitmap().IsSameAs(picture));
}

} // namespace

namespace {

// The analysis window shown for a chart document takes the arrow-key cursor steps and the
// screen picture.
TEST_F(MainFrameWindows, AnalysisWindowTakesThePictureAndTheCursorSteps)
{
    // Chart mode, so the same command now leads to the analysis window and mode 1.
    document().GetAcquisitionSettings().m_acquisition_mode = 0;
    frame->Show();
    zvotest::Settle();
    Command(ID_ANALYSIS_CLICK);
    ASSERT_EQ(frame->GetWindowMode(), 1);
    CAnalysisWindow* analysis = frame->GetAnalysisWindow();
    zvotest::Settle();
    const wxBitmap picture = frame->GetScreenBitmap();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), analysis->GetClientSize());
    analysis->SetFocus();
    // As with the scope window, the flag is cleared last before the key; here the left arrow is
    // used, so the two tests cover both directions.
    analysis->m_redraw_needed = false;
    ASSERT_NE(frame->FindFocus(), nullptr);
    Command(ID_KEY_LEFT);
    EXPECT_TRUE(analysis->m_redraw_needed);
}

} // namespace
