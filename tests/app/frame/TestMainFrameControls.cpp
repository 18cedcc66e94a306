// The main frame's menus, keys, toolbars and panes as built, against one table each.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FrameTestSupport.h"

#include "CMainFrameCommands.h"
#include "CPlurimondConstants.h"
#include "CBlock.h"
#include "CPlxDocument.h"
#include "CProgressSink.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>

namespace {

using zvotest::AppEnvironment;

// Each test gets a freshly built main frame in a real application environment and compares what
// the frame's accessors return with tables of expected values. The frame and the application's
// document share state: the analysis-only flag is set before the frame is built, and views,
// macros, status and progress reach the toolbars and status bar through the document and its data
// module. Tests that change that state then call the frame's update method or send it an idle
// event before they look at the result. A test may destroy the frame itself, since the teardown
// accepts a frame that is already gone.
class MainFrameControls : public ::testing::Test
{
protected:
    void SetUp() override { MakeFrame(false); }
    void TearDown() override { DestroyFrame(); }

    // The analysis-only flag has to be in the document before the frame is constructed, because
    // the toolbar tests expect the recording tools to be built to match it. An existing frame is
    // not deleted here, so call DestroyFrame first or the old pointer is lost.
    void MakeFrame(bool analysis_only)
    {
        wxGetApp().GetDocument()->SetAnalysisOnly(analysis_only);
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    // The frame is deleted directly, not queued for later destruction, so a test can check right
    // after this call what the frame's end has changed. A second call is harmless: the pointer is
    // null by then and deleting null does nothing. The analysis-only flag goes back to false so
    // that it does not carry over to a later frame.
    void DestroyFrame()
    {
        delete frame;
        frame = nullptr;
        wxGetApp().GetDocument()->SetAnalysisOnly(false);
        zvotest::Settle();
    }

    // As a member, the environment is constructed before SetUp runs and destroyed after TearDown,
    // so the frame lives and dies entirely inside it.
    AppEnvironment environment;
    // Owned by the fixture, and null between DestroyFrame and the next MakeFrame.
    CMainFrame* frame = nullptr;
};

// One expected menu item. The order of the rows matters, because the items are matched to them by
// position and not by id.
struct MenuRow
{
    // The title of the top-level menu, also for a row that sits inside a submenu, since the rows
    // are grouped by this text alone.
    const char* menu;
    int id;
    const char* label;
    wxItemKind kind;
    // Compared only for rows of kind wxITEM_CHECK; in the other rows the value is never read.
    bool checked;
    bool has_bitmap;
};

// Every item of the eight menus with its label (shortcut included), kind, start state and
// picture; submenus are rows of kind wxITEM_NORMAL whose items follow them.
const MenuRow kMenuRows[] = {
    {"File", wxID_NEW, "&New   \tCtrl+N", wxITEM_NORMAL, false, true},
    {"File", wxID_OPEN, "&Open...   \tCtrl+O", wxITEM_NORMAL, false, true},
    {"File", wxID_SAVE, "&Save   \tCtrl+S", wxITEM_NORMAL, false, true},
    {"File", wxID_SAVEAS, "Save As...", wxITEM_NORMAL, false, false},
    {"File", ID_EMAIL_DOCUMENT, "Email...", wxITEM_NORMAL, false, false},
    {"File", ID_IMPORT_MENU, "Import", wxITEM_NORMAL, false, false},
    {"File", ID_IMPORT, "&Import...", wxITEM_NORMAL, false, false},
    {"File", ID_BATCH_IMPORT, "Batch Import", wxITEM_NORMAL, false, false},
    {"File", ID_IMPORT_SETTINGS, "Import Settings", wxITEM_NORMAL, false, false},
    {"File", ID_EXPORT, "&Export...", wxITEM_NORMAL, false, false},
    {"File", ID_DOC_PROPERTIES, "Document Properties...", wxITEM_NORMAL, false, false},
    {"File", ID_BATCH_CONVERT, "Batch Convert v1.x Files...", wxITEM_NORMAL, false, false},
    {"File", ID_THEMES_MENU, "Themes", wxITEM_NORMAL, false, false},
    {"File", ID_THEME_SAVE, "Save Theme...", wxITEM_NORMAL, false, false},
    {"File", ID_THEME_LOAD, "Load Theme...", wxITEM_NORMAL, false, false},
    {"File", wxID_PRINT, "&Print View", wxITEM_NORMAL, false, true},
    {"File", wxID_PREVIEW, "Print Preview", wxITEM_NORMAL, false, false},
    {"File", 5011, "Page Setup...", wxITEM_NORMAL, false, false},
    {"File", ID_PRINT_JOURNAL, "Print Journal", wxITEM_NORMAL, false, false},
    {"File", ID_PRINT_ALL, "Print All", wxITEM_NORMAL, false, false},
    {"File", ID_RECENT_FILES_MENU, "Recent Files", wxITEM_NORMAL, false, false},
    {"File", wxID_EXIT, "Exit    \tCtrl+Q", wxITEM_NORMAL, false, false},
    {"Edit", wxID_PREFERENCES, "Preferences", wxITEM_NORMAL, false, false},
    {"Edit", wxID_UNDO, "&Undo   \tCtrl+Z", wxITEM_NORMAL, false, false},
    {"Edit", wxID_REDO, "&Redo   \tCtrl+Y", wxITEM_NORMAL, false, false},
    {"Edit", wxID_CUT, "&Cut   \tCtrl+X", wxITEM_NORMAL, false, true},
    {"Edit", wxID_COPY, "&Copy   \tCtrl+C", wxITEM_NORMAL, false, true},
    {"Edit", wxID_PASTE, "&Paste   \tCtrl+V", wxITEM_NORMAL, false, true},
    {"View", ID_TOOLBARS_MENU, "Toolbars", wxITEM_NORMAL, false, false},
    {"View", ID_TOOLBAR_MAIN, "Main Toolbar", wxITEM_CHECK, false, false},
    {"View", ID_TOOLBAR_VIEWS, "Views Toolbar", wxITEM_CHECK, false, false},
    {"View", ID_TOOLBAR_MACRO, "Macro Toolbar", wxITEM_CHECK, false, false},
    {"View", ID_STATUSBAR_CLICK, "StatusBar", wxITEM_CHECK, true, false},
    {"View", ID_STIM_PREFERENCES, "Stimulator Panel", wxITEM_CHECK, false, false},
    {"View", ID_VOLTMETER_PANEL, "Meter", wxITEM_CHECK, false, false},
    {"View", ID_TOGGLE_CHANNEL_BAR, "Channel Bars", wxITEM_CHECK, true, false},
    {"View", ID_SHOW_IMAGE_WINDOW, "Image Window", wxITEM_NORMAL, false, false},
    {"View", ID_SHOW_MEDIA_WINDOW, "Media Window", wxITEM_NORMAL, false, false},
    {"View", ID_IMU_DISPLAY, "Accelerometer Display", wxITEM_CHECK, false, false},
    {"View", ID_MAIN_WINDOW_CLICK, "Main Window", wxITEM_NORMAL, false, true},
    {"View", ID_ANALYSIS_CLICK, "Analysis", wxITEM_NORMAL, false, true},
    {"View", ID_FFT_WINDOW_CLICK, "FFT (Spectrum)", wxITEM_NORMAL, false, true},
    {"View", ID_ONLINE_XY_PANEL, "XY View", wxITEM_NORMAL, false, true},
    {"View", ID_JOURNAL_CLICK, "Journal", wxITEM_NORMAL, false, true},
    {"View", ID_MARKS_MENU, "Marks", wxITEM_NORMAL, false, false},
    {"View", ID_MARKS_CLICK, "Marks", wxITEM_NORMAL, false, true},
    {"View", ID_MARKS_ADD, "Add Mark", wxITEM_NORMAL, false, false},
    {"View", 11673, "Reset Location of Displayed Marks", wxITEM_NORMAL, false, false},
    {"View", 11674, "Hide Image Marks", wxITEM_CHECK, false, false},
    {"View", ID_RESET_CH_SIZE, "Reset Channel Size", wxITEM_NORMAL, false, false},
    {"View", ID_DISPLAY_MENU, "Display", wxITEM_NORMAL, false, false},
    {"View", ID_DISPLAY_HALF, "Half Display time", wxITEM_NORMAL, false, false},
    {"View", ID_DISPLAY_ZOOM, "Zoom between Cursors", wxITEM_NORMAL, false, false},
    {"View", ID_DISPLAY_DOUBLE, "Double Display Time", wxITEM_NORMAL, false, false},
    {"View", ID_DISPLAY_ZOOM_UNDO, "Undo Zoom between Cursors", wxITEM_NORMAL, false, false},
    {"View", ID_AUTOSCALE_ALL, "AutoScale All Channels", wxITEM_NORMAL, false, false},
    {"View", ID_AUTO_OFFSET_ALL, "Online AutoOffset", wxITEM_CHECK, false, false},
    {"Tools", ID_ADD_ALL_DATA_TO_JOURNAL, "Add All Data to Journal \tCtrl+D", wxITEM_NORMAL, false, false},
    {"Tools", ID_ADD_TITLE_TO_JOURNAL, "Add Title to Journal \tCtrl+T", wxITEM_NORMAL, false, false},
    {"Tools", ID_ADD_IMAGE_TO_JOURNAL, "Add Image to Journal", wxITEM_NORMAL, false, false},
    {"Tools", ID_ADD_METER_DATA_TO_JOURNAL, "Add Meter Data To Journal", wxITEM_NORMAL, false, false},
    {"Tools", ID_ADD_METER_TITLE_TO_JOURNAL, "Add Meter Titles To Journal", wxITEM_NORMAL, false, false},
    {"Tools", ID_FIND_HARDWARE, "Find Hardware", wxITEM_NORMAL, false, false},
    {"Tools", wxID_FIND, "Find...", wxITEM_NORMAL, false, false},
    {"Tools", ID_FIND_NEXT, "Find Next \tCTRL+F", wxITEM_NORMAL, false, false},
    {"Tools", ID_AUTO_FIND, "Auto Find", wxITEM_NORMAL, false, false},
    {"Tools", ID_GO_TO_TIME, "Go To Time...", wxITEM_NORMAL, false, false},
    {"Tools", ID_LOCK_CURSORS, "Lock Cursor Separation", wxITEM_CHECK, false, false},
    {"Tools", ID_EDIT_BLOCK, "Edit Block...", wxITEM_NORMAL, false, false},
    {"Tools", ID_DOWNSAMPLE, "DownSample", wxITEM_NORMAL, false, false},
    {"Tools", ID_CROP_DATA, "Crop Data", wxITEM_NORMAL, false, false},
    {"Tools", ID_PLAYBACK, "Playback Data", wxITEM_NORMAL, false, false},
    {"Settings", ID_LOAD_SETTINGS_GROUP, "Load Group...", wxITEM_NORMAL, false, false},
    {"Settings", ID_MANAGE_SETTINGS, "Manage Settings...", wxITEM_NORMAL, false, false},
    {"Settings", ID_DEFAULT_SETTING, "Default Setting", wxITEM_NORMAL, false, false},
    {"External Devices", 13247, "Ant+ HR Sensor", wxITEM_NORMAL, false, false},
    {"External Devices", 13230, "Enable", wxITEM_CHECK, false, false},
    {"External Devices", 13213, "Setup", wxITEM_NORMAL, false, false},
    {"External Devices", 13248, "Ant+ Bike Power Sensor", wxITEM_NORMAL, false, false},
    {"External Devices", 13231, "Enable", wxITEM_CHECK, false, false},
    {"External Devices", 13214, "Setup", wxITEM_NORMAL, false, false},
    {"External Devices", 13261, "Ant+ Muscle Oxygen Sensor", wxITEM_NORMAL, false, false},
    {"External Devices", 13244, "Enable", wxITEM_CHECK, false, false},
    {"External Devices", 13227, "Setup", wxITEM_NORMAL, false, false},
    {"External Devices", 13253, "Serial Port Device", wxITEM_NORMAL, false, false},
    {"External Devices", 13236, "Enable Serial Parser #1", wxITEM_CHECK, false, false},
    {"External Devices", 13219, "Setup Serial Parser #1", wxITEM_NORMAL, false, false},
    {"External Devices", 13237, "Enable Serial Parser #2", wxITEM_CHECK, false, false},
    {"External Devices", 13220, "Setup Serial Parser #2", wxITEM_NORMAL, false, false},
    {"External Devices", 13238, "Enable Serial Parser #3", wxITEM_CHECK, false, false},
    {"External Devices", 13221, "Setup Serial Parser #3", wxITEM_NORMAL, false, false},
    {"External Devices", 13239, "Enable Serial Parser #4", wxITEM_CHECK, false, false},
    {"External Devices", 13222, "Setup Serial Parser #4", wxITEM_NORMAL, false, false},
    {"External Devices", 13260, "Video Capture", wxITEM_NORMAL, false, false},
    {"External Devices", ID_SHOW_VIDEO_PLAYBACK_WINDOW, "Show Captured Video", wxITEM_NORMAL, false, false},
    {"External Devices", ID_SET_VIDEO_OFFSET, "Set Video Offset from Cursors", wxITEM_NORMAL, false, false},
    {"External Devices", 13262, "Serial Monitor", wxITEM_NORMAL, false, false},
    {"External Devices", 13245, "Enable", wxITEM_CHECK, false, false},
    {"External Devices", 13228, "Setup", wxITEM_NORMAL, false, false},
    {"External Devices", 13252, "CMS50D+ PulseOx", wxITEM_NORMAL, false, false},
    {"External Devices", 13235, "Enable", wxITEM_CHECK, false, false},
    {"External Devices", 13218, "Setup", wxITEM_NORMAL, false, false},
    {"Help", ID_SHOW_TIP_OF_THE_DAY, "Tip of the day", wxITEM_NORMAL, false, false},
    {"Help", wxID_HELP, "&Help ( Manual )", wxITEM_NORMAL, false, true},
    {"Help", ID_QUICK_START, "QuickStart", wxITEM_NORMAL, false, false},
    {"Help", ID_WEB_PAGE, "Webpage", wxITEM_NORMAL, false, false},
    {"Help", ID_WEB_VIDEOS, "Tutorial Videos", wxITEM_NORMAL, false, false},
    {"Help", ID_LANGUAGE_CHANGE, "Language", wxITEM_NORMAL, false, false},
    {"Help", wxID_ABOUT, "About Plurimond v4...", wxITEM_NORMAL, false, false},
    {"Help", ID_REPORT_BUG, "Send a Bug Report...", wxITEM_NORMAL, false, false},
    {"Help", ID_CHECK_UPDATE, "Check for Updates...", wxITEM_NORMAL, false, false},
    {"Help", ID_SET_CONFIGURATION, "Set Configuration...", wxITEM_NORMAL, false, false},
    {"Help", ID_DELETE_USER_PREFERENCES, "Reset to Factory Default", wxITEM_NORMAL, false, false},
};

// The items of a menu and its submenus, separators left out, in menu order.
void CollectItems(wxMenu* menu, std::vector<wxMenuItem*>& items)
{
    // An item is added before its submenu is entered, so the list runs depth first: a submenu X
    // holding a and b, followed by c, gives X, a, b, c. The table's rows must stand in this same
    // order.
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        items.push_back(item);
        if (item->GetSubMenu())
            CollectItems(item->GetSubMenu(), items);
    }
}

TEST_F(MainFrameControls, MenuBarHoldsTheEightMenusInOrder)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // Plain titles are enough here, as GetMenuLabelText returns the text without mnemonic marks.
    // Other tests reach menus by these positions, for instance 5 for "Advanced".
    const char* titles[] = {"File", "Edit", "View", "Tools", "Settings", "Advanced", "External Devices", "Help"};
    ASSERT_EQ(bar->GetMenuCount(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);
    // The frame's own pointer to the View menu must be the menu that stands in the bar at position
    // 2, not a separate copy.
    EXPECT_EQ(frame->GetViewMenu(), bar->GetMenu(2));
}

TEST_F(MainFrameControls, EveryItemHasItsLabelKindStateAndPicture)
{
    wxMenuBar* bar = frame->GetMenuBar();
    // The map visits the menus in alphabetical order, but each vector keeps the order of the
    // table, which is what the comparison by position needs. "Advanced" has no rows, so this test
    // passes it by; its content is checked in a test of its own.
    std::map<std::string, std::vector<const MenuRow*>> expected;
    for (const MenuRow& row : kMenuRows)
        expected[row.menu].push_back(&row);
    for (const auto& [title, rows] : expected) {
        SCOPED_TRACE(title);
        // The menu is found by its title, so this test does not depend on where it stands in the
        // bar.
        const int position = bar->FindMenu(wxString::FromUTF8(title.c_str()));
        ASSERT_NE(position, wxNOT_FOUND);
        std::vector<wxMenuItem*> items;
        CollectItems(bar->GetMenu(static_cast<size_t>(position)), items);
        // An item too many or too few stops the test here, before the loop below indexes both
        // lists with the same i.
        ASSERT_EQ(items.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const MenuRow& row = *rows[i];
            SCOPED_TRACE(row.label);
            EXPECT_EQ(items[i]->GetId(), row.id);
            // GetItemLabel returns the raw label with its ampersand, tab and shortcut, so the
            // spaces before the tab in the table count too.
            EXPECT_EQ(items[i]->GetItemLabel(), wxString::FromUTF8(row.label));
            EXPECT_EQ(items[i]->GetKind(), row.kind);
            // Standard ids carry the toolkit's own help text in place of an empty one.
            if (!wxIsStockID(row.id)) {
                EXPECT_TRUE(items[i]->GetHelp().empty());
            }
            // A checked state has a meaning only for check items, so the others are not asked for
            // one.
            if (row.kind == wxITEM_CHECK) {
                EXPECT_EQ(items[i]->IsChecked(), row.checked);
            }
            EXPECT_TRUE(items[i]->IsEnabled());
            EXPECT_EQ(items[i]->GetBitmap().IsOk(), row.has_bitmap);
        }
    }
}

TEST_F(MainFrameControls, AdvancedMenuStartsWithTheScriptingMenuOfTheDocument)
{
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* advanced = bar->GetMenu(5);
    // The frame's creation has rebuilt it from the document: the modules, then Manage
    // Scripts and a separator (no scripts yet).
    EXPECT_NE(advanced->FindItem(ID_OFFLINE_PVLOOP_CALC), nullptr);
    const wxMenuItemList& items = advanced->GetMenuItems();
    // With fewer than two items the last node would have no previous one, and the step back from
    // it further down would go through a null pointer.
    ASSERT_GE(items.size(), 2u);
    EXPECT_TRUE(items.GetLast()->GetData()->IsSeparator());
    EXPECT_EQ(items.GetLast()->GetPrevious()->GetData()->GetId(), ID_MANAGE_SCRIPTS);
}

// One expected shortcut. The test turns only wxACCEL_CTRL into a modifier of the key event, so a
// row with Alt or Shift would need more code there.
struct KeyRow
{
    int flags;
    int key;
    int command;
};

// The 25 keys are 2 arrows, 12 function keys, 10 digits with Control, and Control+R. Each is
// looked up in the frame's accelerator table, and the command it gives must also have a row in the
// frame's command table.
TEST_F(MainFrameControls, TwentyFiveKeysGiveTheirCommands)
{
    std::vector<KeyRow> keys = {{wxACCEL_NORMAL, WXK_LEFT, ID_KEY_LEFT}, {wxACCEL_NORMAL, WXK_RIGHT, ID_KEY_RIGHT}};
    // The function key codes are consecutive, as the mark commands must be: k = 0 pairs F1 with
    // ID_PRESET_MARK_FIRST, and k = 11 pairs F12 with ID_PRESET_MARK_FIRST + 11.
    for (int k = 0; k < 12; ++k)
        keys.push_back({wxACCEL_NORMAL, WXK_F1 + k, ID_PRESET_MARK_FIRST + k});
    // The digit itself is the offset, so Control+0 gives the first command of the range and
    // Control+9 the tenth.
    for (int k = 0; k < 10; ++k)
        keys.push_back({wxACCEL_CTRL, '0' + k, ID_KEYBOARD_CH_MENU_FIRST + k});
    keys.push_back({wxACCEL_CTRL, 'R', ID_START});
    wxAcceleratorTable* table = frame->GetAcceleratorTable();
    ASSERT_TRUE(table && table->IsOk());
    for (const KeyRow& row : keys) {
        SCOPED_TRACE(row.command);
        // The event is filled in by hand and given straight to the table, so the check needs
        // neither keyboard focus nor a running event loop.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = row.key;
        key.m_controlDown = (row.flags & wxACCEL_CTRL) != 0;
        EXPECT_EQ(table->GetCommand(key), row.command);
        EXPECT_NE(CMainFrameCommands::Find(row.command), nullptr);
    }
    // Control+R's control character is no key of the table.
    wxKeyEvent control_character(wxEVT_KEY_DOWN);
    // Control characters count from A as 1, so R gives 82 - 65 + 1 = 18.
    control_character.m_keyCode = 18;
    control_character.m_controlDown = true;
    // A result of -1 means that no entry of the table matches the key.
    EXPECT_EQ(table->GetCommand(control_character), -1);
}

// One expected tool. The tooltip is compared with the tool's short help, and the kind is an int
// because that is the type in which the toolbar item reports it.
struct ToolRow
{
    int id;
    const char* label;
    const char* tooltip;
    int kind;
};

// The tools in toolbar order. The test of the analysis-only flag walks this table as well and
// expects each tool but Preview and Record to stay enabled, so a new tool that depends on the flag
// needs a change there too.
const ToolRow kMainTools[] = {
    {wxID_NEW, "New", "New File", wxITEM_NORMAL},
    {wxID_OPEN, "Open", "Open File", wxITEM_NORMAL},
    {wxID_SAVE, "Save", "Save File", wxITEM_NORMAL},
    {ID_MAIN_WINDOW_CLICK, "Main", "Main Window", wxITEM_NORMAL},
    {ID_ANALYSIS_CLICK, "Analysis", "Analysis", wxITEM_NORMAL},
    {ID_FFT_WINDOW_CLICK, "FFT", "FFT (Spectrum)", wxITEM_NORMAL},
    {ID_ONLINE_XY_PANEL, "XY", "XY View", wxITEM_NORMAL},
    {ID_JOURNAL_CLICK, "Journal", "Journal", wxITEM_NORMAL},
    {ID_VOLTMETER_PANEL, "Meter", "Meter", wxITEM_NORMAL},
    {ID_MARKS_CLICK, "Marks", "Marks", wxITEM_NORMAL},
    {ID_STIM_PREFERENCES, "Stim", "Stimulator Preferences", wxITEM_NORMAL},
    {ID_DISPLAY_HALF, "Half Display", "Half Display time", wxITEM_NORMAL},
    {ID_DISPLAY_ZOOM, "Zoom", "Zoom between Cursors", wxITEM_NORMAL},
    {ID_DISPLAY_DOUBLE, "Double Display", "Double Display Time", wxITEM_NORMAL},
    {ID_AUTOSCALE_ALL, "AutoScale All Channels", "AutoScale All Channels", wxITEM_NORMAL},
    {ID_SET_TWO_CURSORS, "Dual Cursors", "Double Cursors", wxITEM_NORMAL},
    {ID_SET_ONE_CURSOR, "Single Cursor", "Single Cursor", wxITEM_NORMAL},
    {ID_PREVIEW, "Preview", "Preview", wxITEM_NORMAL},
    {ID_START, "Record", "Record", wxITEM_NORMAL},
};
const ToolRow kViewTools[] = {
    {ID_VIEW_LABEL_TOOL, "", "Views:", wxITEM_NORMAL},
    {ID_VIEW_FIRST, "Default View", "", wxITEM_RADIO},
};
// The macro toolbar as the frame first builds it. A later UpdateMacroToolBar with no macros takes
// "Off" away again, so this table holds only for a new frame.
const ToolRow kMacroTools[] = {
    {ID_EDIT_MACRO, "", "Macros:", wxITEM_NORMAL},
    {ID_MACRO_OFF, "Off", "", wxITEM_RADIO},
};

// The tools of a toolbar, separators and spacers left out, against a table.
void ExpectTools(wxAuiToolBar* toolbar, const ToolRow* rows, size_t count)
{
    // Only normal, radio and check tools are kept. An item of another kind, such as a label or an
    // embedded control, is skipped like a separator and would not show up as a difference.
    std::vector<wxAuiToolBarItem*> tools;
    for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
        wxAuiToolBarItem* item = toolbar->FindToolByIndex(static_cast<int>(i));
        if (item->GetKind() == wxITEM_NORMAL || item->GetKind() == wxITEM_RADIO || item->GetKind() == wxITEM_CHECK)
            tools.push_back(item);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
    // toolbars are still compared.
    ASSERT_EQ(tools.size(), count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(tools[i]->GetId(), rows[i].id);
        EXPECT_EQ(tools[i]->GetLabel(), rows[i].label);
        EXPECT_EQ(tools[i]->GetShortHelp(), rows[i].tooltip);
        EXPECT_EQ(tools[i]->GetKind(), rows[i].kind);
        // Each listed tool needs a valid picture, including the radio tools and the ones whose
        // label is empty.
        EXPECT_TRUE(tools[i]->GetBitmapBundle().IsOk());
        // A tool whose id has no row in the command table fails here, even when it looks right on
        // the toolbar.
        EXPECT_NE(CMainFrameCommands::Find(rows[i].id), nullptr);
    }
}

TEST_F(MainFrameControls, ToolbarsHoldTheirToolsWithLabelsTooltipsAndKinds)
{
    ExpectTools(frame->GetMainToolBar(), kMainTools, std::size(kMainTools));
    ExpectTools(frame->GetViewsToolBar(), kViewTools, std::size(kViewTools));
    ExpectTools(frame->GetMacroToolBar(), kMacroTools, std::size(kMacroTools));
    EXPECT_EQ(frame->GetMainToolBar()->GetId(), ID_MAIN_TOOLBAR);
    EXPECT_EQ(frame->GetViewsToolBar()->GetId(), ID_VIEWS_TOOLBAR);
    EXPECT_EQ(frame->GetMacroToolBar()->GetId(), ID_MACRO_TOOLBAR);
    // The views toolbar sets its text beside the pictures, while the main toolbar must not carry
    // that flag.
    EXPECT_TRUE(frame->GetViewsToolBar()->HasFlag(wxAUI_TB_HORZ_TEXT));
    EXPECT_FALSE(frame->GetMainToolBar()->HasFlag(wxAUI_TB_HORZ_TEXT));
}

TEST_F(MainFrameControls, RecordingToolsFollowTheAnalysisOnlyFlag)
{
    for (bool analysis_only : {false, true}) {
        SCOPED_TRACE(analysis_only);
        // The frame that SetUp or the previous round made has to go first: the tools are expected
        // to follow the flag as it stood when the frame was built, so each value gets a new frame.
        DestroyFrame();
        MakeFrame(analysis_only);
        wxAuiToolBar* tb = frame->GetMainToolBar();
        EXPECT_EQ(tb->GetToolEnabled(ID_PREVIEW), !analysis_only);
        EXPECT_EQ(tb->GetToolEnabled(ID_START), !analysis_only);
        for (const ToolRow& row : kMainTools) {
            if (row.id != ID_PREVIEW && row.id != ID_START) {
                EXPECT_TRUE(tb->GetToolEnabled(row.id)) << row.id;
            }
        }
    }
}

// One expected pane, looked up in the manager by its name.
struct PaneRow
{
    const char* name;
    const char* caption;
    // Direction, layer and row are compared only for toolbar panes; for the "Main" and "Media"
    // rows the test does not read them.
    int direction;
    int layer;
    int row;
    bool toolbar;
    bool shown;
    bool floating;
};

TEST_F(MainFrameControls, PanesStandWhereTheyBelong)
{
    const PaneRow panes[] = {
        {"Main Toolbar", "Toolbar", wxAUI_DOCK_TOP, 10, 1, true, true, false},
        {"Viewbar", "Views bar", wxAUI_DOCK_TOP, 10, 1, true, true, false},
        {"Macro bar", "Macro bar", wxAUI_DOCK_TOP, 10, 1, true, true, false},
        {"Main", "", wxAUI_DOCK_CENTER, 0, 0, false, true, false},
        {"Media", "Media Display", wxAUI_DOCK_LEFT, 0, 0, false, false, true},
    };
    wxAuiManager& manager = frame->GetAuiManager();
    EXPECT_EQ(manager.GetFlags(), CMainFrame::AUI_MANAGER_FLAGS);
    for (const PaneRow& row : panes) {
        SCOPED_TRACE(row.name);
        wxAuiPaneInfo& pane = manager.GetPane(wxString::FromUTF8(row.name));
        // For an unknown name GetPane returns a shared invalid pane and not an error, so this has
        // to be checked before the other properties mean anything.
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(pane.caption, row.caption);
        EXPECT_EQ(pane.IsToolbar(), row.toolbar);
        EXPECT_EQ(pane.IsShown(), row.shown);
        EXPECT_EQ(pane.IsFloating(), row.floating);
        if (row.toolbar) {
            EXPECT_EQ(pane.dock_direction, row.direction);
            EXPECT_EQ(pane.dock_layer, row.layer);
            EXPECT_EQ(pane.dock_row, row.row);
            // The manager shows the gripper on the toolbar itself.
            EXPECT_TRUE(static_cast<wxAuiToolBar*>(pane.window)->GetGripperVisible());
            EXPECT_FALSE(pane.HasCaption());
            EXPECT_FALSE(pane.IsResizable());
        }
    }
    EXPECT_TRUE(manager.GetPane(wxT("Main Toolbar")).IsFixed());
    // One row, in the order main, views, macro.
    EXPECT_LT(manager.GetPane(wxT("Main Toolbar")).dock_pos, manager.GetPane(wxT("Viewbar")).dock_pos);
    // Only the order of the positions is compared, not their values, so the manager may place the
    // bars at any offsets that keep main < views < macro.
    EXPECT_LT(manager.GetPane(wxT("Viewbar")).dock_pos, manager.GetPane(wxT("Macro bar")).dock_pos);
    // The centre pane manages the parent of the main window, not the main window itself.
    EXPECT_EQ(manager.GetPane(wxT("Main")).window, frame->GetMainWindow()->GetParent());
    EXPECT_FALSE(manager.GetPane(wxT("Main")).HasBorder());
}

TEST_F(MainFrameControls, StatusBarCarriesTheGaugeInItsThirdField)
{
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFieldsCount(), 4);
    // Negative widths are shares of the space that the fixed fields leave, positive ones are
    // pixels. With 450 pixels to divide, and borders left aside, 50 go to the last field and the
    // other 400 split 2:1:1 into 200, 100 and 100.
    EXPECT_EQ(bar->GetStatusWidth(0), -2);
    EXPECT_EQ(bar->GetStatusWidth(1), -1);
    EXPECT_EQ(bar->GetStatusWidth(2), -1);
    EXPECT_EQ(bar->GetStatusWidth(3), 50);
    wxGauge* gauge = frame->GetProgressGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetId(), ID_PROGRESS_GAUGE);
    EXPECT_EQ(gauge->GetRange(), 100);
    // The line is still empty although the data module already holds a starting text, as the end
    // of this test shows.
    EXPECT_TRUE(bar->GetStatusText(0).empty());
    // A size change puts the gauge over field 2 as laid out then.
    frame->SetSize(900, 700);
    // The size event is handled within this call, so the gauge has been moved before the next
    // lines measure it and the test need not wait for the window system.
    frame->SendSizeEvent();
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(2, field));
    // Only the top left corner is compared; the gauge's size is not part of this check.
    EXPECT_EQ(gauge->GetPosition(), field.GetPosition());
    // The pending status waits for a change before the idle handler shows it.
    const CStatusInfo status = wxGetApp().GetDocument()->DataModule().GetStatusInfo();
    EXPECT_EQ(status.m_text, "starting Plurimond");
    EXPECT_EQ(status.m_progress, 10);
}

// The engine's reports reach the frame's status line and gauge through the data module's
// sink, and stop reaching them once the frame is gone.
TEST_F(MainFrameControls, EngineProgressGoesToTheStatusBarAndGaugeWhileTheFrameLives)
{
    // The data module belongs to the document and not to the frame, so this reference can still be
    // used after DestroyFrame.
    CDataModule& module = wxGetApp().GetDocument()->DataModule();
    CProgressSink* sink = module.GetProgressSink();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(frame->GetProgressGauge()->GetValue(), 0);
    // The sink acts at once: the text and the gauge are read straight after the calls, with no
    // idle event in between.
    sink->Message(wxT("Calculating data for Block 2"));
    sink->Step(40);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Calculating data for Block 2");
    EXPECT_EQ(frame->GetProgressGauge()->GetValue(), 40);
    EXPECT_FALSE(sink->Cancelled());
    // A new start replaces the text, sets the gauge's range to the given total of 250 and takes
    // its value from 40 back to 0.
    sink->Start(wxT("Reading File"), 250);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Reading File");
    EXPECT_EQ(frame->GetProgressGauge()->GetRange(), 250);
    EXPECT_EQ(frame->GetProgressGauge()->GetValue(), 0);
    DestroyFrame();
    // The frame's end must also take its sink out of the module. The local sink pointer is stale
    // from here on and must not be used.
    EXPECT_EQ(module.GetProgressSink(), nullptr);
}

TEST_F(MainFrameControls, IdleShowsAChangedStatusOnce)
{
    CDataModule& module = wxGetApp().GetDocument()->DataModule();
    // The last argument sets the changed flag. The idle handler shows the status only when the
    // flag is set and then clears it, so one change is shown once.
    module.SetStatusInfo(wxT("Acquiring Data"), 40, true);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Acquiring Data");
    EXPECT_EQ(frame->GetProgressGauge()->GetValue(), 40);
    EXPECT_FALSE(module.GetStatusInfo().m_changed);
    // The flag stays clear this time, so the idle event leaves the earlier text in place although
    // the module was given a new one.
    module.SetStatusInfo(wxT("not shown"), 40, false);
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Acquiring Data");
}

TEST_F(MainFrameControls, FrameHoldsItsStartStateAndClearsTheGlobalWhenDestroyed)
{
    EXPECT_EQ(frame->GetWindowMode(), 0);
    EXPECT_FALSE(frame->IsRecording());
    EXPECT_EQ(frame->GetTitle(), wxT("Untitled - ") + zvotest::TitleHardwareNames() + wxT(" - None - Plurimond"));
    EXPECT_EQ(frame->GetAppSupportFolder(), wxGetApp().GetAppSupportFolder());
    // The cast gives both sides the same pointer type, so the button is compared by identity as a
    // plain window.
    EXPECT_EQ(frame->GetDefaultItem(), static_cast<wxWindow*>(frame->GetMainWindow()->m_add_mark_button));
    EXPECT_TRUE(frame->GetRecentFilesMenu() && frame->GetRecentFilesMenu()->GetMenuItemCount() == 0);
    // This makes the last check meaningful: the document must point to the frame before the frame
    // is destroyed for the null afterwards to show a change.
    ASSERT_EQ(wxGetApp().GetDocument()->GetFrame(), frame);
    DestroyFrame();
    // DestroyFrame does not reset this pointer itself, so it has to be cleared in the course of
    // the frame's own destruction.
    EXPECT_EQ(wxGetApp().GetDocument()->GetFrame(), nullptr);
}

} // namespace

namespace {

TEST_F(MainFrameControls, ViewAndMacroToolbarsFollowTheDocument)
{
    CPlxDocument& document = *wxGetApp().GetDocument();
    // The test peer hands out the module's own macro list by reference, so changes to it are what
    // the frame reads at its next update.
    std::vector<CMacroSequence>& macros = CDataModuleTestPeer::m_macros(document.DataModule());
    document.MainWindowViews().resize(3);
    document.MainWindowViews()[0].m_view_name = wxT("Default View");
    document.MainWindowViews()[1].m_view_name = wxT("Heart");
    document.MainWindowViews()[2].m_view_name = wxT("Lungs");
    document.SetCurrentViewIndex(2);
    frame->UpdateViewToolBar();
    wxAuiToolBar* views = frame->GetViewsToolBar();
    // The label tool plus three views makes 4 tools. View i has the id ID_VIEW_FIRST + i, so
    // current view 2 means that ID_VIEW_FIRST + 2 is toggled.
    ASSERT_EQ(views->GetToolCount(), 4u);
    EXPECT_EQ(views->FindTool(ID_VIEW_FIRST + 1)->GetLabel(), "Heart");
    EXPECT_TRUE(views->GetToolToggled(ID_VIEW_FIRST + 2));
    document.MainWindowViews().resize(1);
    // After the list shrinks to one view, the old index 2 points past its end; it must be back at
    // 0 before the toolbar is rebuilt from it.
    document.SetCurrentViewIndex(0);
    frame->UpdateViewToolBar();
    EXPECT_EQ(views->GetToolCount(), 2u);
    EXPECT_TRUE(views->GetToolToggled(ID_VIEW_FIRST));

    // Without macros only "Macros:" stays; one macro brings "Off" back with its own tool.
    frame->UpdateMacroToolBar();
    wxAuiToolBar* macro = frame->GetMacroToolBar();
    ASSERT_EQ(macro->GetToolCount(), 1u);
    macros.resize(1);
    macros[0].m_name = wxT("Warm-up");
    frame->UpdateMacroToolBar();
    // The three tools are "Macros:", "Off" and the one macro, whose id is ID_MACRO_FIRST + 0.
    ASSERT_EQ(macro->GetToolCount(), 3u);
    EXPECT_NE(macro->FindTool(ID_MACRO_OFF), nullptr);
    EXPECT_EQ(macro->FindTool(ID_MACRO_FIRST)->GetLabel(), "Warm-up");
    macros.clear();
    frame->UpdateMacroToolBar();
    EXPECT_EQ(macro->GetToolCount(), 1u);
    // The views this test put into the document are removed before the teardown deletes the frame.
    document.MainWindowViews().clear();
}

TEST_F(MainFrameControls, StopMacroResetsTheRunnerAndTogglesOff)
{
    // Any value other than -1 would do here; it makes the reset by StopMacro visible.
    wxGetApp().GetDocument()->DataModule().GetUserParameters().m_wait_until_next_event = 4;
    frame->StopMacro(false);
    EXPECT_EQ(wxGetApp().GetDocument()->DataModule().GetUserParameters().m_wait_until_next_event, -1);
    // Only the call with true is checked for the toolbar; after the call with false the test looks
    // at the runner's value alone.
    frame->StopMacro(true);
    EXPECT_TRUE(frame->GetMacroToolBar()->GetToolToggled(ID_MACRO_OFF));
}

} // namespace
