// The main frame's controls: menu bar, status bar with its gauge, toolbars, the centre
// panel with the main recording window, the media control, the panes and the keys.
#include "CMainFrame.h"
#include "CFrameHost.h"

#include "CAnalysisWindow.h"
#include "CBioFeedbackDisplay.h"
#include "CEEGDisplay.h"
#include "CFFTWindow.h"
#include "CJournalPanel.h"
#include "COnlineXYpanel.h"
#include "CScopeWindow.h"
#include "CStatusBarProgress.h"
#include "CVideoPlaybackPanel.h"
#include "CzvoEyeTrackingDisplay.h"
#include "CzvoIMUDisplayGC.h"
#include "zvoImageDisplay.h"
#include "mmMultiButton.h"
#include "zvoVoltText.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"
#include "MainFramePictures.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace {

// Builds one menu entry and appends it to the menu, which then owns it. The returned pointer is
// only for further setup and must not be deleted. A label may carry a tab and a key, such as
// "Ctrl+N", which wxWidgets turns into the item's shortcut, so a translation has to keep that
// part.
wxMenuItem* AppendItem(wxMenu* menu, int id, const wxString& label, wxItemKind kind = wxITEM_NORMAL,
                       const char* const* xpm = nullptr)
{
    auto* item = new wxMenuItem(menu, id, label, wxString(), kind);
    // The picture goes on before the item is appended, because some wxWidgets ports read an item's
    // bitmap only while they create the native entry.
    if (xpm)
        item->SetBitmap(wxBitmap(xpm));
    return menu->Append(item);
}

// Appends through AppendItem with the check kind fixed, since wxWidgets accepts Check() only on a
// checkable item. The state given here is just the starting mark; it does not show or hide
// anything by itself.
wxMenuItem* AppendCheck(wxMenu* menu, int id, const wxString& label, bool checked = false)
{
    wxMenuItem* item = AppendItem(menu, id, label, wxITEM_CHECK);
    item->Check(checked);
    return item;
}

// Hangs a filled submenu under one entry of the parent. The parent takes ownership of the submenu,
// so a submenu must be passed here once and not freed by its builder. The entry has an id of its
// own, by which the whole submenu can be found or disabled.
void AppendSubMenu(wxMenu* menu, int id, const wxString& label, wxMenu* submenu)
{
    menu->Append(new wxMenuItem(menu, id, label, wxString(), wxITEM_NORMAL, submenu));
}

// Translates a name from the device table at the time of the call, using wxGetTranslation because
// the text is a table entry and not a literal. There is no range check, so the entry must be a
// valid index of the table.
wxString DeviceName(int entry)
{
    return wxGetTranslation(CPlurimondConstants::m_external_device_name[entry]);
}

} // namespace

// Builds the whole interface in dependency order and is meant to run once per frame. Toolbars need
// their picture members, the centre windows and tiles need the main panel and its sizer, and
// AddWindowPanes needs every side window, the media control and both video panels to exist. The
// pane manager lays everything out near the end, after the last pane is added.
void CMainFrame::CreateControls()
{
    // The manager needs its frame and flags before the first AddPane, which happens already while
    // the toolbars are created.
    m_aui_manager.SetManagedWindow(this);
    m_aui_manager.SetFlags(AUI_MANAGER_FLAGS);
    CreateMenuBar();
    CreateStatusBarAndGauge();
    SetDisplayScaling(1.0f);
    // CreateMainToolBar reads the record and preview pictures from these members, so they are set
    // before CreateToolBars. The stop picture is stored here but not placed on the toolbar at this
    // point.
    m_record_tool_xpm = record_xpm;
    m_preview_tool_xpm = preview_xpm;
    m_stop_tool_xpm = stop_xpm;
    CreateToolBars();
    CreateMainPanel();
    CreateCentreWindows();
    CreateSideWindows();
    CreateMediaControl();
    m_video_playback_panel = new CVideoPlaybackPanel(m_document, this, ID_VIDEO_PLAYBACK_PANEL);
    // The panel asks for a redraw through this callback, which captures the frame itself. The
    // panel is a child of the frame, so it goes away with it.
    m_video_playback_panel->SetRedraw([this] { UpdateGraph(true); });
    CreateVideoPreviewPanel();
    AddWindowPanes();
    // These flags start false to agree with AddSidePane, which adds each of these panes hidden. A
    // pane that is to start visible needs its flag changed along with it.
    m_eeg_pane_shown = m_image_pane_shown = m_eye_tracking_pane_shown = false;
    m_video_playback_pane_shown = m_biofeedback_pane_shown = m_imu_pane_shown = false;
    CreateMeterTiles();
    CreateTimeTile();
    // AddPane only records a pane; nothing is docked or sized until Update applies it. One call
    // after the last pane avoids laying out the frame repeatedly.
    m_aui_manager.Update();
    RecordToolBarSizes();
    m_progress_sink = std::make_unique<CStatusBarProgress>(m_status_bar, m_progress_gauge);
    // The document receives a plain pointer, while m_progress_sink keeps the ownership. The sink
    // in turn uses the status bar and gauge, so it can be made only after CreateStatusBarAndGauge.
    m_document->SetProgressSink(m_progress_sink.get());
    m_document->DataModule().SetStatusInfo(wxT("starting Plurimond"), 10, false);
    CreateAcceleratorTable();
}

// ---- Menu bar.

void CMainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(CreateFileMenu(), _("File"));
    bar->Append(CreateEditMenu(), _("Edit"));
    bar->Append(CreateViewMenu(), _("View"));
    bar->Append(CreateToolsMenu(), _("Tools"));
    bar->Append(CreateSettingsMenu(), _("Settings"));
    bar->Append(CreateAdvancedMenu(), _("Advanced"));
    // The index is taken from the count right after the append, so it stays right when a menu is
    // added earlier in the bar. With the five menus before it, Advanced gets 6 - 1 = 5, and
    // External Devices below gets 6.
    m_advanced_menu_index = static_cast<int>(bar->GetMenuCount()) - 1;
    bar->Append(CreateExtDevicesMenu(), _("External Devices"));
    m_ext_devices_menu_index = static_cast<int>(bar->GetMenuCount()) - 1;
    wxMenu* help = CreateHelpMenu();
#ifdef __WXMAC__
    // On macOS wxWidgets recognises the Help menu by its title, so this must be the same
    // translated text as the one appended below, and it must be set before the bar is attached.
    wxApp::s_macHelpMenuTitleName = _("Help");
#endif
    bar->Append(help, _("Help"));
    SetMenuBar(bar);
}

// Uses the stock wxID values where wxWidgets has them. The main toolbar's New, Open and Save tools
// carry the same ids, so a menu choice and a tool click raise the same command.
wxMenu* CMainFrame::CreateFileMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, wxID_NEW, _("&New   \tCtrl+N"), wxITEM_NORMAL, File_new_xpm);
    AppendItem(menu, wxID_OPEN, _("&Open...   \tCtrl+O"), wxITEM_NORMAL, file_open_xpm);
    AppendItem(menu, wxID_SAVE, _("&Save   \tCtrl+S"), wxITEM_NORMAL, file_save_xpm);
    AppendItem(menu, wxID_SAVEAS, _("Save As..."));
    menu->AppendSeparator();
    AppendItem(menu, ID_EMAIL_DOCUMENT, _("Email..."));
    menu->AppendSeparator();
    auto* import = new wxMenu;
    AppendItem(import, ID_IMPORT, _("&Import..."));
    AppendItem(import, ID_BATCH_IMPORT, _("Batch Import"));
    import->AppendSeparator();
    AppendItem(import, ID_IMPORT_SETTINGS, _("Import Settings"));
    AppendSubMenu(menu, ID_IMPORT_MENU, _("Import"), import);
    AppendItem(menu, ID_EXPORT, _("&Export..."));
    AppendItem(menu, ID_DOC_PROPERTIES, _("Document Properties..."));
    AppendItem(menu, ID_BATCH_CONVERT, _("Batch Convert v1.x Files..."));
    auto* themes = new wxMenu;
    AppendItem(themes, ID_THEME_SAVE, _("Save Theme..."));
    AppendItem(themes, ID_THEME_LOAD, _("Load Theme..."));
    AppendSubMenu(menu, ID_THEMES_MENU, _("Themes"), themes);
    menu->AppendSeparator();
    AppendItem(menu, wxID_PRINT, _("&Print View"), wxITEM_NORMAL, print_xpm);
    AppendItem(menu, wxID_PREVIEW, _("Print Preview"));
    AppendItem(menu, wxID_PRINT_SETUP, _("Page Setup..."));
    AppendItem(menu, ID_PRINT_JOURNAL, _("Print Journal"));
    AppendItem(menu, ID_PRINT_ALL, _("Print All"));
    menu->AppendSeparator();
    // Starts empty. The member only points to the menu, which the File menu owns, so entries can
    // be added later without searching for it.
    m_recent_files_menu = new wxMenu;
    AppendSubMenu(menu, ID_RECENT_FILES_MENU, _("Recent Files"), m_recent_files_menu);
#ifdef __WXMAC__
    // Tells wxWidgets which item is Quit on macOS, where it belongs in the application menu and
    // not under File.
    wxApp::s_macExitMenuItemId = wxID_EXIT;
#endif
    AppendItem(menu, wxID_EXIT, _("Exit    \tCtrl+Q"));
    return menu;
}

wxMenu* CMainFrame::CreateEditMenu()
{
    auto* menu = new wxMenu;
#ifdef __WXMAC__
    // On macOS this id marks the item that wxWidgets moves to the application menu as Preferences.
    wxApp::s_macPreferencesMenuItemId = wxID_PREFERENCES;
#endif
    AppendItem(menu, wxID_PREFERENCES, _("Preferences"));
    AppendItem(menu, wxID_UNDO, _("&Undo   \tCtrl+Z"));
    AppendItem(menu, wxID_REDO, _("&Redo   \tCtrl+Y"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_CUT, _("&Cut   \tCtrl+X"), wxITEM_NORMAL, cut_xpm);
    AppendItem(menu, wxID_COPY, _("&Copy   \tCtrl+C"), wxITEM_NORMAL, copy_xpm);
    AppendItem(menu, wxID_PASTE, _("&Paste   \tCtrl+V"), wxITEM_NORMAL, paste_xpm);
    return menu;
}

// Many entries share their id with a tool of the main toolbar. wxAuiToolBar sends a tool click as
// a menu command, so one binding serves both. The member m_view_menu keeps the menu within reach
// after it has been built.
wxMenu* CMainFrame::CreateViewMenu()
{
    auto* menu = new wxMenu;
    m_view_menu = menu;
    auto* toolbars = new wxMenu;
    AppendCheck(toolbars, ID_TOOLBAR_MAIN, _("Main Toolbar"));
    AppendCheck(toolbars, ID_TOOLBAR_VIEWS, _("Views Toolbar"));
    AppendCheck(toolbars, ID_TOOLBAR_MACRO, _("Macro Toolbar"));
    AppendSubMenu(menu, ID_TOOLBARS_MENU, _("Toolbars"), toolbars);
    // The starting marks follow what is created elsewhere: the status bar is there from the start
    // and is checked, while the meter tiles and the accelerometer pane start hidden and are
    // unchecked.
    AppendCheck(menu, ID_STATUSBAR_CLICK, _("StatusBar"), true);
    AppendCheck(menu, ID_STIM_PREFERENCES, _("Stimulator Panel"), false);
    AppendCheck(menu, ID_VOLTMETER_PANEL, _("Meter"), false);
    AppendCheck(menu, ID_TOGGLE_CHANNEL_BAR, _("Channel Bars"), true);
    AppendItem(menu, ID_SHOW_IMAGE_WINDOW, _("Image Window"));
    AppendItem(menu, ID_SHOW_MEDIA_WINDOW, _("Media Window"));
    AppendCheck(menu, ID_IMU_DISPLAY, _("Accelerometer Display"), false);
    menu->AppendSeparator();
    AppendItem(menu, ID_MAIN_WINDOW_CLICK, _("Main Window"), wxITEM_NORMAL, main_window_xpm);
    AppendItem(menu, ID_ANALYSIS_CLICK, _("Analysis"), wxITEM_NORMAL, a_window_xpm);
    AppendItem(menu, ID_FFT_WINDOW_CLICK, _("FFT (Spectrum)"), wxITEM_NORMAL, fft_window_xpm);
    menu->AppendSeparator();
    AppendItem(menu, ID_ONLINE_XY_PANEL, _("XY View"), wxITEM_NORMAL, xy_window_xpm);
    AppendItem(menu, ID_JOURNAL_CLICK, _("Journal"), wxITEM_NORMAL, journal_window_xpm);
    auto* marks = new wxMenu;
    AppendItem(marks, ID_MARKS_CLICK, _("Marks"), wxITEM_NORMAL, marks_window_xpm);
    AppendItem(marks, ID_MARKS_ADD, _("Add Mark"));
    // This item and the next use literal ids and not named ones, so a change of either number has
    // to be made wherever else the number is used.
    AppendItem(marks, 11673, _("Reset Location of Displayed Marks"));
    AppendCheck(marks, 11674, _("Hide Image Marks"));
    AppendSubMenu(menu, ID_MARKS_MENU, _("Marks"), marks);
    menu->AppendSeparator();
    AppendItem(menu, ID_RESET_CH_SIZE, _("Reset Channel Size"));
    auto* display = new wxMenu;
    AppendItem(display, ID_DISPLAY_HALF, _("Half Display time"));
    AppendItem(display, ID_DISPLAY_ZOOM, _("Zoom between Cursors"));
    AppendItem(display, ID_DISPLAY_DOUBLE, _("Double Display Time"));
    AppendItem(display, ID_DISPLAY_ZOOM_UNDO, _("Undo Zoom between Cursors"));
    AppendItem(display, ID_AUTOSCALE_ALL, _("AutoScale All Channels"));
    AppendCheck(display, ID_AUTO_OFFSET_ALL, _("Online AutoOffset"));
    AppendSubMenu(menu, ID_DISPLAY_MENU, _("Display"), display);
    return menu;
}

// Ctrl+F belongs to Find Next; the Find... entry has no key. Ctrl+D and Ctrl+T add data and titles
// to the journal.
wxMenu* CMainFrame::CreateToolsMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, ID_ADD_ALL_DATA_TO_JOURNAL, _("Add All Data to Journal \tCtrl+D"));
    AppendItem(menu, ID_ADD_TITLE_TO_JOURNAL, _("Add Title to Journal \tCtrl+T"));
    AppendItem(menu, ID_ADD_IMAGE_TO_JOURNAL, _("Add Image to Journal"));
    AppendItem(menu, ID_ADD_METER_DATA_TO_JOURNAL, _("Add Meter Data To Journal"));
    AppendItem(menu, ID_ADD_METER_TITLE_TO_JOURNAL, _("Add Meter Titles To Journal"));
    menu->AppendSeparator();
    AppendItem(menu, ID_FIND_HARDWARE, _("Find Hardware"));
    AppendItem(menu, wxID_FIND, _("Find..."));
    AppendItem(menu, ID_FIND_NEXT, _("Find Next \tCTRL+F"));
    AppendItem(menu, ID_AUTO_FIND, _("Auto Find"));
    AppendItem(menu, ID_GO_TO_TIME, _("Go To Time..."));
    AppendCheck(menu, ID_LOCK_CURSORS, _("Lock Cursor Separation"));
    menu->AppendSeparator();
    AppendItem(menu, ID_EDIT_BLOCK, _("Edit Block..."));
    AppendItem(menu, ID_DOWNSAMPLE, _("DownSample"));
    AppendItem(menu, ID_CROP_DATA, _("Crop Data"));
    AppendItem(menu, ID_PLAYBACK, _("Playback Data"));
    return menu;
}

// The menu ends in a separator, so entries appended later through m_settings_menu stand apart from
// the fixed commands above.
wxMenu* CMainFrame::CreateSettingsMenu()
{
    auto* menu = new wxMenu;
    m_settings_menu = menu;
    AppendItem(menu, ID_LOAD_SETTINGS_GROUP, _("Load Group..."));
    AppendItem(menu, ID_MANAGE_SETTINGS, _("Manage Settings..."));
    AppendItem(menu, ID_DEFAULT_SETTING, _("Default Setting"));
    menu->AppendSeparator();
    return menu;
}

// Holds one fixed entry; m_advanced_menu and the index kept by CreateMenuBar give later code both
// the menu and its place in the bar.
wxMenu* CMainFrame::CreateAdvancedMenu()
{
    auto* menu = new wxMenu;
    m_advanced_menu = menu;
    AppendItem(menu, ID_MANAGE_SCRIPTS, _("Manage Scripts"));
    return menu;
}

// The calls below stand in menu order, which is not the order of the device indexes. A device's
// index decides its command ids, and its table entry decides only its name.
wxMenu* CMainFrame::CreateExtDevicesMenu()
{
    auto* menu = new wxMenu;
    m_ext_devices_menu = menu;
    // (device index, name-table entry) of the devices with an Enable and a Setup item.
    auto add_device = [menu](int device, int entry) {
        auto* submenu = new wxMenu;
        AppendCheck(submenu, ID_EXT_DEV_ENABLE_FIRST + device, _("Enable"));
        AppendItem(submenu, ID_EXT_DEV_SETUP_FIRST + device, _("Setup"));
        AppendSubMenu(menu, ID_EXT_DEV_MENU_FIRST + device, DeviceName(entry), submenu);
    };
    add_device(0, 0);
    add_device(1, 1);
    add_device(14, 10);
    auto* parsers = new wxMenu;
    for (int n = 1; n <= 4; ++n) {
        // Parser numbers start at 1, so the Enable ids run from 13236 to 13239 and the Setup ids
        // on the next line from 13219 to 13222. The number is joined on after translation, so one
        // translated text serves all four parsers; its trailing space is part of the lookup key.
        AppendCheck(parsers, 13235 + n, _("Enable Serial Parser ") + wxString::Format(wxT("#%d"), n));
        AppendItem(parsers, 13218 + n, _("Setup Serial Parser ") + wxString::Format(wxT("#%d"), n));
    }
    AppendSubMenu(menu, ID_EXT_DEV_MENU_FIRST + 6, DeviceName(6), parsers);
    auto* video = new wxMenu;
    AppendItem(video, ID_SHOW_VIDEO_PLAYBACK_WINDOW, _("Show Captured Video"));
    AppendItem(video, ID_SET_VIDEO_OFFSET, _("Set Video Offset from Cursors"));
    // The video submenu takes device index 13 but name entry 9, and has its own commands in place
    // of Enable and Setup.
    AppendSubMenu(menu, ID_EXT_DEV_MENU_FIRST + 13, DeviceName(9), video);
    add_device(15, 11);
    add_device(5, 5);
    return menu;
}

// On macOS wxWidgets moves the wxID_ABOUT item to the application menu, so it has to keep that
// stock id.
wxMenu* CMainFrame::CreateHelpMenu()
{
    auto* menu = new wxMenu;
    AppendItem(menu, ID_SHOW_TIP_OF_THE_DAY, _("Tip of the day"));
    AppendItem(menu, wxID_HELP, _("&Help ( Manual )"), wxITEM_NORMAL, help_xpm);
    AppendItem(menu, ID_QUICK_START, _("QuickStart"));
    AppendItem(menu, ID_WEB_PAGE, _("Webpage"));
    AppendItem(menu, ID_WEB_VIDEOS, _("Tutorial Videos"));
    AppendItem(menu, ID_LANGUAGE_CHANGE, _("Language"));
    menu->AppendSeparator();
    AppendItem(menu, wxID_ABOUT, _("About Plurimond v4..."));
    AppendItem(menu, ID_REPORT_BUG, _("Send a Bug Report..."));
    AppendItem(menu, ID_CHECK_UPDATE, _("Check for Updates..."));
    AppendItem(menu, ID_SET_CONFIGURATION, _("Set Configuration..."));
    AppendItem(menu, ID_DELETE_USER_PREFERENCES, _("Reset to Factory Default"));
    return menu;
}

// ---- Status bar and progress gauge.

void CMainFrame::CreateStatusBarAndGauge()
{
    m_status_bar = CreateStatusBar(4, wxSTB_SIZEGRIP | wxBORDER_NONE, 0);
    wxRect rect;
    m_status_bar->GetFieldRect(2, rect);
    m_progress_gauge = new wxGauge(m_status_bar, ID_PROGRESS_GAUGE, 0, rect.GetPosition(), rect.GetSize(),
                                   wxGA_HORIZONTAL | wxGA_SMOOTH);
    // Negative widths are shares of the space left over, positive ones are pixels. In a bar about
    // 450 pixels wide, the last field takes 50 and the other 400 split into 200, 100 and 100. The
    // array must have as many entries as the bar has fields.
    const int widths[4] = {-2, -1, -1, 50};
    m_status_bar->SetStatusWidths(4, widths);
    // The gauge is created with range 0 and gets its real scale here, so its values run from 0 to
    // 100.
    m_progress_gauge->SetRange(100);
}

// ---- Toolbars.

void CMainFrame::CreateToolBars()
{
    CreateMainToolBar();
    CreateViewsToolBar();
    CreateMacroToolBar();
}

// Reads the record and preview pictures from the members set by CreateControls, and asks the
// document whether recording is possible at all.
void CMainFrame::CreateMainToolBar()
{
    m_main_toolbar = new wxAuiToolBar(this, ID_MAIN_TOOLBAR, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
    wxAuiToolBar* tb = m_main_toolbar;
    tb->AddTool(wxID_NEW, _("New"), wxBitmap(File_new_xpm), _("New File"));
    tb->AddTool(wxID_OPEN, _("Open"), wxBitmap(file_open_xpm), _("Open File"));
    tb->AddTool(wxID_SAVE, _("Save"), wxBitmap(file_save_xpm), _("Save File"));
    tb->AddSeparator();
    tb->AddTool(ID_MAIN_WINDOW_CLICK, _("Main"), wxBitmap(main_window_xpm), _("Main Window"));
    tb->AddTool(ID_ANALYSIS_CLICK, _("Analysis"), wxBitmap(a_window_xpm), _("Analysis"));
    tb->AddTool(ID_FFT_WINDOW_CLICK, _("FFT"), wxBitmap(fft_window_xpm), _("FFT (Spectrum)"));
    tb->AddSeparator();
    tb->AddTool(ID_ONLINE_XY_PANEL, _("XY"), wxBitmap(xy_window_xpm), _("XY View"));
    tb->AddTool(ID_JOURNAL_CLICK, _("Journal"), wxBitmap(journal_window_xpm), _("Journal"));
    tb->AddTool(ID_VOLTMETER_PANEL, _("Meter"), wxBitmap(meter_icon_xpm), _("Meter"));
    tb->AddSeparator();
    tb->AddTool(ID_MARKS_CLICK, _("Marks"), wxBitmap(marks_window_xpm), _("Marks"));
    tb->AddTool(ID_STIM_PREFERENCES, _("Stim"), wxBitmap(stimulator_xpm), _("Stimulator Preferences"));
    tb->AddSeparator();
    tb->AddTool(ID_DISPLAY_HALF, _("Half Display"), wxBitmap(big_mountain_xpm), _("Half Display time"));
    tb->AddTool(ID_DISPLAY_ZOOM, _("Zoom"), wxBitmap(dspl_zoom_xpm), _("Zoom between Cursors"));
    tb->AddTool(ID_DISPLAY_DOUBLE, _("Double Display"), wxBitmap(small_mountain_xpm), _("Double Display Time"));
    tb->AddTool(ID_AUTOSCALE_ALL, _("AutoScale All Channels"), wxBitmap(autoscale_24_xpm), _("AutoScale All Channels"));
    tb->AddTool(ID_SET_TWO_CURSORS, _("Dual Cursors"), wxBitmap(dual_cursor_xpm), _("Double Cursors"));
    tb->AddTool(ID_SET_ONE_CURSOR, _("Single Cursor"), wxBitmap(single_cursor_xpm), _("Single Cursor"));
    tb->AddSeparator();
    tb->AddSpacer(5);
    tb->AddTool(ID_PREVIEW, _("Preview"), wxBitmap(m_preview_tool_xpm), _("Preview"));
    tb->AddSpacer(5);
    tb->AddTool(ID_START, _("Record"), wxBitmap(m_record_tool_xpm), _("Record"));
    // A document for analysis only cannot record, so both tools stay visible but greyed.
    if (m_document->IsAnalysisOnly()) {
        tb->EnableTool(ID_PREVIEW, false);
        tb->EnableTool(ID_START, false);
    }
    // Realize measures the tools and lays them out. It comes after the last tool and before the
    // pane is added, so that the manager sees the toolbar's true size.
    tb->Realize();
    AddToolBarPane(tb, wxT("Main Toolbar"), _("Toolbar"), 1, true);
}

// The views and macro toolbars: a label tool that opens their menu or editor, then radio
// tools, labelled to the right of their pictures.
wxAuiToolBar* CMainFrame::CreateChoiceToolBar(int id, int label_tool, const char* const* picture,
                                              const wxString& tooltip, int first_choice, const wxString& choice)
{
    auto* toolbar =
        new wxAuiToolBar(this, id, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_TEXT);
    toolbar->AddTool(label_tool, wxString(), wxBitmap(picture), tooltip, wxITEM_NORMAL);
    toolbar->AddTool(first_choice, choice, wxBitmap(blank_xpm), wxString(), wxITEM_RADIO);
    toolbar->Realize();
    return toolbar;
}

void CMainFrame::CreateViewsToolBar()
{
    m_views_toolbar = CreateChoiceToolBar(ID_VIEWS_TOOLBAR, ID_VIEW_LABEL_TOOL, view_xpm, _("Views:"), ID_VIEW_FIRST,
                                          _("Default View"));
    AddToolBarPane(m_views_toolbar, wxT("Viewbar"), _("Views bar"), 2, false);
}

void CMainFrame::CreateMacroToolBar()
{
    m_macro_toolbar =
        CreateChoiceToolBar(ID_MACRO_TOOLBAR, ID_EDIT_MACRO, macro3_24_xpm, _("Macros:"), ID_MACRO_OFF, _("Off"));
    AddToolBarPane(m_macro_toolbar, wxT("Macro bar"), _("Macro bar"), 3, false);
}

// The name is the fixed key under which the pane manager saves and finds a pane, so it is not
// translated; the caption is. Layer 10 lies outside the side panes and tiles, whose layers go no
// higher than 4, which keeps the toolbars along the frame's outer edge. The position orders them
// within their shared row.
void CMainFrame::AddToolBarPane(wxAuiToolBar* toolbar, const wxString& name, const wxString& caption, int position,
                                bool fixed)
{
    wxAuiPaneInfo pane;
    pane.Name(name).Caption(caption).ToolbarPane().Gripper(true).CaptionVisible(false).Resizable(false);
    pane.Top().Layer(10).Row(1).Position(position).Dock().DockFixed(fixed);
    m_aui_manager.AddPane(toolbar, pane);
}

// Measures the toolbars once they are realized, for SetToolBarPaneBestSizes to use later. The main
// toolbar's height is taken for all three, so that they match in one row.
void CMainFrame::RecordToolBarSizes()
{
    m_toolbar_height = m_main_toolbar->GetMinSize().GetHeight();
    m_main_toolbar_width = m_main_toolbar->GetMinSize().GetWidth();
    if (m_views_toolbar)
        m_views_toolbar_width = m_views_toolbar->GetMinSize().GetWidth();
    m_macro_toolbar_width = m_macro_toolbar->GetBestSize().GetWidth();
}

// ---- The centre panel and the media pane.

void CMainFrame::CreateMainPanel()
{
    m_main_panel = new wxPanel(this, ID_MAIN_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC);
    // The four centre windows share this sizer, each with proportion 1. A sizer skips hidden
    // windows, so the one that is shown gets the whole panel.
    m_main_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_main_panel->SetSizer(m_main_sizer);
    m_main_window =
        new CProMainWindow(m_document, m_main_panel, ID_MAIN_RECORDING_WINDOW, wxDefaultPosition, wxDefaultSize, 0);
    // Makes the add-mark button the default item, the one that Enter presses, so the main window
    // must have built it in its constructor.
    SetDefaultItem(m_main_window->m_add_mark_button);
    m_main_sizer->Add(m_main_window, 1, wxEXPAND, 0);
    // Mode 0 goes with the main recording window, the only centre window not hidden at the start.
    m_window_mode = 0;
}

// Leaves either a media control or a text placeholder under the same window id. AddWindowPanes
// picks whichever exists, so the Media pane is there in both cases, and code that plays media must
// first check m_media_ctrl for null.
void CMainFrame::CreateMediaControl()
{
    m_media_ctrl = CreateMediaCtrl(this, ID_MEDIA_CTRL);
    if (m_media_ctrl) {
        Bind(wxEVT_MEDIA_LOADED, &CMainFrame::OnMediaLoaded, this, ID_MEDIA_CTRL);
        return;
    }
    auto* placeholder = new wxPanel(this, ID_MEDIA_CTRL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(placeholder, wxID_ANY,
                                _("No media player is available: media files open in their own program.")),
               0, wxALL, 10);
    placeholder->SetSizer(sizer);
    m_media_placeholder = placeholder;
}

// Every window of the centre panel but the main recording window starts hidden; the
// window-switching commands show one of the four at a time.
void CMainFrame::CreateCentreWindows()
{
    m_analysis_window = new CAnalysisWindow(m_document, m_main_panel, ID_ANALYSIS_WINDOW);
    m_analysis_window->Hide();
    m_main_sizer->Add(m_analysis_window, 1, wxEXPAND, 0);
    m_scope_window = new CScopeWindow(m_document, m_main_panel, ID_SCOPE_WINDOW);
    m_scope_window->Hide();
    m_main_sizer->Add(m_scope_window, 1, wxEXPAND, 0);
    m_fft_window = new CFFTWindow(m_document, m_main_panel, ID_FFT_WINDOW);
    m_fft_window->Hide();
    m_main_sizer->Add(m_fft_window, 1, wxEXPAND, 0);
}

// A frame may have no host. The journal then gets null for its style sheet and printing, and the
// eye-tracking display gets null for its chart document. These windows are made here but become
// panes only in AddWindowPanes.
void CMainFrame::CreateSideWindows()
{
    m_online_xy_panel = new COnlineXYpanel(m_document, this, ID_ONLINE_XY_WINDOW);
    m_journal_panel = new CJournalPanel(this, ID_JOURNAL_PANEL, m_document, m_host ? m_host->GetStyleSheet() : nullptr,
                                        m_host ? m_host->GetPrinting() : nullptr);
    m_eeg_display = new CEEGDisplay(this, m_document, this, ID_EEG_DISPLAY);
    m_image_display = new zvoImageDisplay(this, ID_IMAGE_DISPLAY, wxNullBitmap);
    m_eye_tracking_display = new CzvoEyeTrackingDisplay(m_host ? &m_host->GetChartDocument() : nullptr, this,
                                                        ID_EYE_TRACKING_DISPLAY, wxNullBitmap);
    m_biofeedback_display = new CBioFeedbackDisplay(this, ID_BIOFEEDBACK_DISPLAY);
    m_imu_display = new CzvoIMUDisplayGC(this, ID_IMU_DISPLAY_WINDOW, wxDefaultPosition, wxDefaultSize, 0,
                                         _("Accelerometer Display"));
}

// A side pane: caption as name, no pane border, best width 500, minimize and maximize
// buttons, hidden.
void CMainFrame::AddSidePane(wxWindow* window, const wxString& name, int direction, int layer, const wxSize& floating,
                             bool floats)
{
    wxAuiPaneInfo pane;
    // A best width of 500 with -1 for the height leaves the height to the manager. The floating
    // size applies when the pane stands in its own window.
    pane.Name(name).Direction(direction).Layer(layer).BestSize(500, -1).FloatingSize(floating);
    pane.MinimizeButton(true).MaximizeButton(true).PaneBorder(false).Hide();
    if (floats)
        pane.Float();
    m_aui_manager.AddPane(window, pane);
}

// The names and captions of these panes are fixed texts, so that saved layouts refer to
// them in every language.
void CMainFrame::AddWindowPanes()
{
    // The centre pane takes the space that the docked panes leave free.
    m_aui_manager.AddPane(m_main_panel, wxAuiPaneInfo().Name(wxT("Main")).CenterPane().PaneBorder(false));
    // The cast gives both branches one pointer type. CreateMediaControl must have run, so that one
    // of the two pointers is set.
    wxWindow* media = m_media_ctrl ? static_cast<wxWindow*>(m_media_ctrl) : m_media_placeholder;
    // One row per pane: a new side window needs a row here and must be created before this method
    // runs. Higher layers dock further from the centre, so Journal in layer 2 lies outside XY in
    // layer 1 on the right. Rows that float open in their own window when first shown.
    const struct
    {
        wxWindow* window;
        const wchar_t* name;
        const wchar_t* caption;
        int direction;
        int layer;
        wxSize floating;
        bool floats;
    } panes[] = {
        {m_online_xy_panel, L"XY", L"XY", wxAUI_DOCK_RIGHT, 1, wxSize(500, 700), false},
        {m_journal_panel, L"Journal", L"Journal", wxAUI_DOCK_RIGHT, 2, wxSize(500, 700), false},
        {m_eeg_display, L"EEG", L"EEG Montage", wxAUI_DOCK_LEFT, 1, wxSize(500, 700), false},
        {m_image_display, L"Image", L"Image Display", wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
        {media, L"Media", L"Media Display", wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
        {m_eye_tracking_display, L"EyeTracking", L"EyeTracking", wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
        {m_biofeedback_display, L"Biofeedback", L"BioFeedback Display", wxAUI_DOCK_LEFT, 0, wxSize(240, 500), true},
        {m_imu_display, L"IMU Display", L"IMU Display", wxAUI_DOCK_LEFT, 0, wxSize(240, 500), true},
        {m_video_playback_panel, L"Video Playback", L"Video Playback", wxAUI_DOCK_LEFT, 0, wxSize(640, 480), true},
        {m_video_preview_panel, L"Video Preview", L"Video Preview", wxAUI_DOCK_LEFT, 0, wxSize(640, 480), true},
    };
    for (const auto& row : panes) {
        AddSidePane(row.window, row.name, row.direction, row.layer, row.floating, row.floats);
        // GetPane returns a reference to the manager's own record, so this changes the stored
        // caption. It works only after the window has been added; for an unknown window wxWidgets
        // returns a shared empty record.
        m_aui_manager.GetPane(row.window).Caption(row.caption);
    }
}

// The panel holds only a message, centred across its width, and becomes the Video Preview pane in
// AddWindowPanes, which therefore has to run later.
void CMainFrame::CreateVideoPreviewPanel()
{
    m_video_preview_panel = new wxPanel(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(m_video_preview_panel, wxID_ANY, _("No video capture device is available."));
    sizer->Add(text, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 20);
    m_video_preview_panel->SetSizer(sizer);
}

// Gives the key of a tile's pane, such as "Volt 3" for k = 3. It stays untranslated, unlike the
// caption, so a saved layout still finds the tile after a change of language.
wxString CMainFrame::MeterPaneName(int k)
{
    return wxString::Format(wxT("Volt %d"), k);
}

// An index outside 0 to NUM_METER_TILES - 1 gives null and not an error, so callers have to test
// the result.
zvoVoltText* CMainFrame::GetMeterTile(int k) const
{
    return k >= 0 && k < NUM_METER_TILES ? m_meter_tiles[k] : nullptr;
}

// Tiles 0 to 7 stand in layer 4, 8 to 15 in layer 3, and so on, each at its place in the
// layer; every tile starts hidden and floating. The caption is translated, the name not.
void CMainFrame::CreateMeterTiles()
{
    for (int k = 0; k < NUM_METER_TILES; ++k) {
        auto* tile = new zvoVoltText(m_main_panel, ID_METER_TILE_FIRST + k, wxT("0.000 "));
        tile->SetOwnBackgroundColour(*wxWHITE);
        tile->m_button_id = ID_METER_TILE_FIRST;
        m_meter_tiles[k] = tile;
        wxAuiPaneInfo pane;
        pane.Name(MeterPaneName(k)).Caption(wxString::Format(_("Volt %d"), k)).PaneBorder(false);
        // Tile 10 gets layer 4 - 10 / 8 = 3 and position 10 % 8 = 2. The layer reaches 0 with
        // tiles 32 to 39, so more than 40 tiles would need another rule.
        pane.BestSize(150, 50).FloatingSize(200, 100).Left().Layer(4 - k / 8).Position(k % 8).Hide().Float();
        m_aui_manager.AddPane(tile, pane);
    }
}

// Translates the captions again in the current language, leaving the pane names alone. The panes
// from AddWindowPanes are not touched, as their captions are fixed texts. The manager shows the
// new captions only after its next Update, which is left to the caller.
void CMainFrame::ApplyPaneCaptions()
{
    const std::pair<wxWindow*, wxString> toolbars[] = {
        {m_main_toolbar, _("Toolbar")}, {m_views_toolbar, _("Views bar")}, {m_macro_toolbar, _("Macro bar")}};
    for (const auto& [toolbar, caption] : toolbars) {
        // The null tests matter because GetPane on a missing window would give the shared empty
        // record.
        if (toolbar)
            m_aui_manager.GetPane(toolbar).Caption(caption);
    }
    for (int k = 0; k < NUM_METER_TILES; ++k) {
        if (m_meter_tiles[k])
            m_aui_manager.GetPane(m_meter_tiles[k]).Caption(wxString::Format(_("Volt %d"), k));
    }
    if (m_time_tile)
        m_aui_manager.GetPane(m_time_tile).Caption(_("Time"));
}

// The time tile floats only; the time-window command shows it near the pointer.
void CMainFrame::CreateTimeTile()
{
    m_time_tile = new zvoVoltText(m_main_panel, ID_TIME_TILE, wxT("Time 2 - Time 1 = time in msec"));
    m_time_tile->SetOwnBackgroundColour(*wxWHITE);
    m_time_tile->m_display_style = zvoVoltText::METER_TIME;
    m_time_tile->SizeChanged();
    m_time_tile->Refresh();
    wxAuiPaneInfo pane;
    pane.Name(TIME_PANE_NAME).Caption(_("Time")).PaneBorder(false).BestSize(450, 100).FloatingSize(450, 100);
    pane.Right().Row(1).Hide().Float();
    // With docking refused on all four sides, dragging the tile to an edge leaves it floating.
    pane.TopDockable(false).BottomDockable(false).LeftDockable(false).RightDockable(false);
    m_aui_manager.AddPane(m_time_tile, pane);
}

// ---- Keys.

void CMainFrame::CreateAcceleratorTable()
{
    // The array holds exactly 2 arrows + 12 function keys + 10 digits + 1 Record key = 25 entries.
    // Another key needs a larger array, or the writes run past its end.
    wxAcceleratorEntry entries[25];
    int n = 0;
    // Accelerators are handled before the focused window gets the key, so plain arrows and
    // function keys reach the frame's commands even while a child has the focus.
    entries[n++].Set(wxACCEL_NORMAL, WXK_LEFT, ID_KEY_LEFT);
    entries[n++].Set(wxACCEL_NORMAL, WXK_RIGHT, ID_KEY_RIGHT);
    // F1 to F12 have consecutive codes, so F1 gives ID_PRESET_MARK_FIRST and F12 gives that id +
    // 11.
    for (int k = 0; k < 12; ++k)
        entries[n++].Set(wxACCEL_NORMAL, WXK_F1 + k, ID_PRESET_MARK_FIRST + k);
    // The digit is also the offset: Ctrl+0 gives ID_KEYBOARD_CH_MENU_FIRST and Ctrl+3 gives that
    // id + 3.
    for (int k = 0; k < 10; ++k)
        entries[n++].Set(wxACCEL_CTRL, '0' + k, ID_KEYBOARD_CH_MENU_FIRST + k);
    // The letter's key code, which the toolkit compares, so that Ctrl+R is the Record key.
    entries[n++].Set(wxACCEL_CTRL, 'R', ID_START);
    SetAcceleratorTable(wxAcceleratorTable(n, entries));
}

// ---- Tool pictures and the file tools.

void CMainFrame::SetToolPicture(int id, const char* const* xpm)
{
    if (m_main_toolbar && xpm)
        m_main_toolbar->SetToolBitmap(id, wxBitmap(xpm));
}

// Switches New, Open, Save and Marks together, on the toolbar only; the menu entries with the same
// ids keep their own state.
void CMainFrame::EnableFileTools(bool enable)
{
    if (!m_main_toolbar)
        return;
    // The ids come from different enumerations, and a braced list in a range loop needs one
    // element type, hence the conversions to int.
    for (int id : {int(wxID_NEW), int(wxID_OPEN), int(wxID_SAVE), int(ID_MARKS_CLICK)})
        m_main_toolbar->EnableTool(id, enable);
}

// Puts the sizes from RecordToolBarSizes back into the panes, so it must run after that method. As
// with any pane change, the layout follows at the manager's next Update, which is not called here.
void CMainFrame::SetToolBarPaneBestSizes()
{
    if (m_main_toolbar)
        m_aui_manager.GetPane(m_main_toolbar).BestSize(m_main_toolbar_width, m_toolbar_height);
    if (m_views_toolbar)
        m_aui_manager.GetPane(m_views_toolbar).BestSize(m_views_toolbar_width, m_toolbar_height);
    if (m_macro_toolbar)
        m_aui_manager.GetPane(m_macro_toolbar).BestSize(m_macro_toolbar_width, m_toolbar_height);
}
