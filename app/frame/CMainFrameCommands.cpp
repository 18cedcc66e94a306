// The main frame's command table. Each row names its ids, the command events it answers,
// the frame's handler and update rule, the label of its control and its own name.
#include "CMainFrameCommands.h"

#include "CMainFrame.h"
#include "CZvoBaseChart.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <wx/event.h>

namespace {

// Keeps the frame's commands in one static table and derives both lookup and event binding from
// it. Rows builds the table on first use, and Find and both forms of Bind read it. The frame's
// Bind supplies two lambdas that call a row's member pointers and hands them to the general Bind,
// which connects each row's id range for each of its event kinds through EventOfKind. When an
// event arrives, wxWidgets calls the stored lambda, which passes row and event on to the frame.
// Bindings and results of Find refer to the rows directly, so the rows must stay in place.
constexpr unsigned M = CFrameCommand::MENU;
// The short names combine with |, so a row may answer several kinds: M | B on wxID_SAVE binds
// OnFileSave to the menu event and to a button with the same id. ID_SYNC_MAIN_WINDOW carries B
// alone, so its row does not answer a menu event.
constexpr unsigned B = CFrameCommand::BUTTON;
// Used beside B on ID_VIEW_LABEL_BUTTON, so a plain press and a drop toggle both reach
// OnViewLabelClick. That handler would have to look at the event to tell them apart.
constexpr unsigned D = CFrameCommand::DROP_TOGGLE;
constexpr unsigned C = CFrameCommand::CHART_CURSORS;

// The handler and its name come from one word, and the row's name from its first id, so
// neither can drift from what the row binds.
// clang-format off
#define ZVO_COMMAND(first, last, kinds, handler, update, label) \
    CFrameCommand{first, last, kinds, &CMainFrame::handler, #handler, update, label, #first}
// clang-format on

// The event type of a kind of command event. Looked up at each call: the program's own
// event types are made during static initialisation, in no set order.
wxEventTypeTag<wxCommandEvent> EventOfKind(unsigned kind)
{
    // Expects one flag at a time. A combined mask such as B | D equals none of the cases and would
    // fall to the menu event, so the general Bind splits a row's mask into single bits before it
    // calls here.
    switch (kind) {
    case CFrameCommand::BUTTON:
        return wxEVT_BUTTON;
    case CFrameCommand::DROP_TOGGLE:
        // The table stores flags instead of event tags, so Rows can be built without reading this
        // tag or the cursor one. The tag is returned by value and must already be constructed at
        // the time of the call, so Bind has to run after static initialisation.
        return wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE;
    case CFrameCommand::CHART_CURSORS:
        return wxEVT_ZVO_CHART_CURSORS_MOVE;
    case CFrameCommand::MENU:
    // A flag without a case of its own is bound as a menu command rather than refused. A new kind
    // needs a case here, or its rows would answer the wrong event without any message.
    default:
        // wxWidgets sends this same event type for menu items, toolbar tools and accelerator keys,
        // so one M row serves all three when they share an id. A wxButton sends wxEVT_BUTTON
        // instead, which is why a command that also sits on a button needs B as well.
        return wxEVT_MENU;
    }
}

} // namespace

// The static local is built once, on the first call. A row's name is the spelling of its first id,
// not its value: the row that starts at ID_BP_PANEL_FIRST + 1 is named "ID_BP_PANEL_FIRST + 1",
// and the row for 11673 is named "11673". Renaming an id constant therefore changes the row's
// name, while renumbering it does not. Labels cannot serve as keys, since "Offline Calculations"
// stands on several rows, and neither can handler names, since undo, redo and paste share
// OnJrnlEdit.
const std::vector<CFrameCommand>& CMainFrameCommands::Rows()
{
    // Rows by subject; the table is a member so that it may name the frame's handlers.
    static const std::vector<CFrameCommand> rows = {
        // File commands.
        ZVO_COMMAND(wxID_NEW, wxID_NEW, M | B, OnFileNew, nullptr, "&New   \tCtrl+N"),
        ZVO_COMMAND(wxID_OPEN, wxID_OPEN, M | B, OnFileOpen, nullptr, "&Open...   \tCtrl+O"),
        ZVO_COMMAND(wxID_SAVE, wxID_SAVE, M | B, OnFileSave, nullptr, "&Save   \tCtrl+S"),
        ZVO_COMMAND(wxID_SAVEAS, wxID_SAVEAS, M, OnFileSaveAs, nullptr, "Save As..."),
        ZVO_COMMAND(ID_EMAIL_DOCUMENT, ID_EMAIL_DOCUMENT, M, OnEmailDocument, nullptr, "Email..."),
        ZVO_COMMAND(ID_IMPORT, ID_IMPORT, M, OnImport, nullptr, "&Import..."),
        ZVO_COMMAND(ID_BATCH_IMPORT, ID_BATCH_IMPORT, M, OnBatchImport, nullptr, "Batch Import"),
        ZVO_COMMAND(ID_IMPORT_SETTINGS, ID_IMPORT_SETTINGS, M, OnImportSettingFromFile, nullptr, "Import Settings"),
        ZVO_COMMAND(ID_EXPORT, ID_EXPORT, M, OnExport, nullptr, "&Export..."),
        ZVO_COMMAND(ID_DOC_PROPERTIES, ID_DOC_PROPERTIES, M, OnDocProperties, nullptr, "Document Properties..."),
        ZVO_COMMAND(ID_BATCH_CONVERT, ID_BATCH_CONVERT, M, OnBatchConvertPm1Files, nullptr,
                    "Batch Convert v1.x Files..."),
        ZVO_COMMAND(ID_THEME_SAVE, ID_THEME_SAVE, M, OnThemeSave, nullptr, "Save Theme..."),
        ZVO_COMMAND(ID_THEME_LOAD, ID_THEME_LOAD, M, OnThemeLoad, nullptr, "Load Theme..."),
        ZVO_COMMAND(wxID_PRINT, wxID_PRINT, M, OnFilePrint, nullptr, "&Print View"),
        ZVO_COMMAND(wxID_PREVIEW, wxID_PREVIEW, M, OnPrintPreview, nullptr, "Print Preview"),
        ZVO_COMMAND(wxID_PRINT_SETUP, wxID_PRINT_SETUP, M, OnPageSetup, nullptr, "Page Setup..."),
        ZVO_COMMAND(ID_PRINT_JOURNAL, ID_PRINT_JOURNAL, M, OnPrintJournal, nullptr, "Print Journal"),
        ZVO_COMMAND(ID_PRINT_ALL, ID_PRINT_ALL, M, OnPrintAll, nullptr, "Print All"),
        ZVO_COMMAND(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, M, OnMRUFile, nullptr, "Recent Files"),
        ZVO_COMMAND(wxID_EXIT, wxID_EXIT, M, OnExitApp, nullptr, "Exit    \tCtrl+Q"),

        // Edit commands.
        ZVO_COMMAND(wxID_PREFERENCES, wxID_PREFERENCES, M, OnPreferences, nullptr, "Preferences"),
        ZVO_COMMAND(wxID_UNDO, wxID_UNDO, M, OnJrnlEdit, &CMainFrame::OnJrnlEditUpdate, "&Undo   \tCtrl+Z"),
        ZVO_COMMAND(wxID_REDO, wxID_REDO, M, OnJrnlEdit, &CMainFrame::OnJrnlEditUpdate, "&Redo   \tCtrl+Y"),
        ZVO_COMMAND(wxID_CUT, wxID_CUT, M, OnCut, &CMainFrame::OnJrnlEditUpdate, "&Cut   \tCtrl+X"),
        ZVO_COMMAND(wxID_COPY, wxID_COPY, M, OnCopy, &CMainFrame::OnUpdateCopy, "&Copy   \tCtrl+C"),
        ZVO_COMMAND(wxID_PASTE, wxID_PASTE, M, OnJrnlEdit, &CMainFrame::OnJrnlEditUpdate, "&Paste   \tCtrl+V"),

        // View commands, windows and panes.
        ZVO_COMMAND(ID_TOOLBAR_MAIN, ID_TOOLBAR_MAIN, M, OnToolBarMain, &CMainFrame::OnUpdateToolBarMain,
                    "Main Toolbar"),
        ZVO_COMMAND(ID_TOOLBAR_VIEWS, ID_TOOLBAR_VIEWS, M, OnToolBarViews, &CMainFrame::OnUpdateToolBarViews,
                    "Views Toolbar"),
        ZVO_COMMAND(ID_TOOLBAR_MACRO, ID_TOOLBAR_MACRO, M, OnToolBarMacro, &CMainFrame::OnUpdateToolBarMacro,
                    "Macro Toolbar"),
        ZVO_COMMAND(ID_TOOLBAR_RECORD, ID_TOOLBAR_RECORD, M, OnToolBarRecord, &CMainFrame::OnUpdateToolRecord,
                    "Record Toolbar"),
        ZVO_COMMAND(ID_STATUSBAR_CLICK, ID_STATUSBAR_CLICK, M, OnStatusbarClick, nullptr, "StatusBar"),
        ZVO_COMMAND(ID_STIM_PREFERENCES, ID_STIM_PREFERENCES, M | B, OnStimPreferences, nullptr, "Stimulator Panel"),
        ZVO_COMMAND(ID_VOLTMETER_PANEL, ID_VOLTMETER_PANEL, M, OnVoltmeterPanel, nullptr, "Meter"),
        ZVO_COMMAND(ID_TOGGLE_CHANNEL_BAR, ID_TOGGLE_CHANNEL_BAR, M, OnToggleChannelBar, nullptr, "Channel Bars"),
        ZVO_COMMAND(ID_SHOW_IMAGE_WINDOW, ID_SHOW_IMAGE_WINDOW, M, OnShowImageWindow, nullptr, "Image Window"),
        ZVO_COMMAND(ID_SHOW_MEDIA_WINDOW, ID_SHOW_MEDIA_WINDOW, M, OnShowMediaWindow, nullptr, "Media Window"),
        ZVO_COMMAND(ID_IMU_DISPLAY, ID_IMU_DISPLAY, M, OnIMUDisplay, nullptr, "Accelerometer Display"),
        ZVO_COMMAND(ID_MAIN_WINDOW_CLICK, ID_MAIN_WINDOW_CLICK, M | B, OnMainWindowClick, nullptr, "Main Window"),
        ZVO_COMMAND(ID_ANALYSIS_CLICK, ID_ANALYSIS_CLICK, M | B, OnAnalysisClick, nullptr, "Analysis"),
        ZVO_COMMAND(ID_FFT_WINDOW_CLICK, ID_FFT_WINDOW_CLICK, M | B, OnFftWindowClick, nullptr, "FFT (Spectrum)"),
        ZVO_COMMAND(ID_ONLINE_XY_PANEL, ID_ONLINE_XY_PANEL, M, OnOnlineXYPanel, nullptr, "XY View"),
        ZVO_COMMAND(ID_JOURNAL_CLICK, ID_JOURNAL_CLICK, M | B, OnJournalClick, nullptr, "Journal"),
        ZVO_COMMAND(ID_MARKS_CLICK, ID_MARKS_CLICK, M | B, OnMarksClick, nullptr, "Marks"),
        ZVO_COMMAND(ID_MARKS_ADD, ID_MARKS_ADD, M, OnMarksAdd, nullptr, "Add Mark"),
        ZVO_COMMAND(11673, 11673, M, ResetMarkLocation, nullptr, "Reset Location of Displayed Marks"),
        ZVO_COMMAND(11674, 11674, M, DisplayImageMarks, &CMainFrame::UpdateDisplayImageMarksMenu, "Hide Image Marks"),
        ZVO_COMMAND(ID_RESET_CH_SIZE, ID_RESET_CH_SIZE, M, OnResetChSize, nullptr, "Reset Channel Size"),
        ZVO_COMMAND(ID_DISPLAY_HALF, ID_DISPLAY_HALF, M | B, OnDisplayHalf, nullptr, "Half Display time"),
        ZVO_COMMAND(ID_DISPLAY_ZOOM, ID_DISPLAY_ZOOM, M | B, OnDisplayZoom, nullptr, "Zoom between Cursors"),
        ZVO_COMMAND(ID_DISPLAY_DOUBLE, ID_DISPLAY_DOUBLE, M | B, OnDisplayDouble, nullptr, "Double Display Time"),
        ZVO_COMMAND(ID_DISPLAY_ZOOM_UNDO, ID_DISPLAY_ZOOM_UNDO, M, OnDisplayZoomUndo, nullptr,
                    "Undo Zoom between Cursors"),
        ZVO_COMMAND(ID_AUTOSCALE_ALL, ID_AUTOSCALE_ALL, M, AutoScaleAll, nullptr, "AutoScale All Channels"),
        ZVO_COMMAND(ID_AUTO_OFFSET_ALL, ID_AUTO_OFFSET_ALL, M, AutoOffsetAll, &CMainFrame::UpdateAutoOffsetAllMenu,
                    "Online AutoOffset"),
        ZVO_COMMAND(ID_SET_TWO_CURSORS, ID_SET_TWO_CURSORS, M | B, OnSetTwoCursors, nullptr, "Dual Cursors"),
        ZVO_COMMAND(ID_SET_ONE_CURSOR, ID_SET_ONE_CURSOR, M | B, OnSetOneCursor, nullptr, "Single Cursor"),
        ZVO_COMMAND(ID_MAIN_TOOLBAR, ID_MAIN_TOOLBAR, M, OnToolbarClick, nullptr, "Toolbar"),
        ZVO_COMMAND(ID_VIEW_LABEL_TOOL, ID_VIEW_LABEL_TOOL, M, OnViewLabelClick, nullptr, "Views:"),
        ZVO_COMMAND(ID_VIEW_LABEL_BUTTON, ID_VIEW_LABEL_BUTTON, B | D, OnViewLabelClick, nullptr, "Views:"),
        ZVO_COMMAND(ID_VIEW_EDIT, ID_VIEW_EDIT, M, OnViewEdit, nullptr, "Edit View"),
        ZVO_COMMAND(ID_VIEW_SAVE_PERSPECTIVE, ID_VIEW_SAVE_PERSPECTIVE, M, OnViewSavePerspective, nullptr, "Save View"),
        ZVO_COMMAND(ID_VIEW_DELETE, ID_VIEW_DELETE, M, OnViewDelete, nullptr, "Delete View"),
        ZVO_COMMAND(ID_VIEW_CREATE_NEW, ID_VIEW_CREATE_NEW, M, OnViewCreateNew, nullptr, "New View"),
        ZVO_COMMAND(ID_VIEW_CREATE_NEW_COPY, ID_VIEW_CREATE_NEW_COPY, M, OnViewCreateNewCopy, nullptr, "Copy View"),
        ZVO_COMMAND(ID_VIEW_RENAME, ID_VIEW_RENAME, M, OnViewRename, nullptr, "Rename View"),
        ZVO_COMMAND(ID_VIEW_FIRST, ID_VIEW_LAST, M, OnSetView, nullptr, "View"),
        ZVO_COMMAND(ID_SHOW_VIDEO_PLAYBACK_WINDOW, ID_SHOW_VIDEO_PLAYBACK_WINDOW, M, OnShowVideoPlaybackWindow, nullptr,
                    "Show Captured Video"),
        ZVO_COMMAND(ID_SET_VIDEO_OFFSET, ID_SET_VIDEO_OFFSET, M, OnSetVideoOffset, nullptr,
                    "Set Video Offset from Cursors"),
        ZVO_COMMAND(ID_SHOW_EYE_TRACKING_WINDOW, ID_SHOW_EYE_TRACKING_WINDOW, M, OnShowEyeTrackingWindow, nullptr,
                    "EyeTracking"),
        ZVO_COMMAND(ID_SHOW_VIDEO_PREVIEW_WINDOW, ID_SHOW_VIDEO_PREVIEW_WINDOW, M, OnShowVideoPreviewWindow, nullptr,
                    "Video Preview"),

        // Tools commands.
        ZVO_COMMAND(ID_ADD_ALL_DATA_TO_JOURNAL, ID_ADD_ALL_DATA_TO_JOURNAL, M, OnAddAllDataToJournal, nullptr,
                    "Add All Data to Journal \tCtrl+D"),
        ZVO_COMMAND(ID_ADD_TITLE_TO_JOURNAL, ID_ADD_TITLE_TO_JOURNAL, M, OnAddTitleToJournal, nullptr,
                    "Add Title to Journal \tCtrl+T"),
        ZVO_COMMAND(ID_ADD_CH_DATA_TO_JOURNAL, ID_ADD_CH_DATA_TO_JOURNAL, M, OnAddChDataToJournal, nullptr,
                    "Add Ch. Data to Journal"),
        ZVO_COMMAND(ID_ADD_IMAGE_TO_JOURNAL, ID_ADD_IMAGE_TO_JOURNAL, M, OnAddImageToJournal, nullptr,
                    "Add Image to Journal"),
        ZVO_COMMAND(ID_ADD_METER_DATA_TO_JOURNAL, ID_ADD_METER_DATA_TO_JOURNAL, M, OnAddMeterDataToJournal, nullptr,
                    "Add Meter Data To Journal"),
        ZVO_COMMAND(ID_ADD_METER_TITLE_TO_JOURNAL, ID_ADD_METER_TITLE_TO_JOURNAL, M, OnAddMeterTitleToJournal, nullptr,
                    "Add Meter Titles To Journal"),
        ZVO_COMMAND(ID_ADD_FFT_TITLE_TO_JOURNAL, ID_ADD_FFT_TITLE_TO_JOURNAL, M, OnAddFFTTitleToJournal, nullptr,
                    "Add Title to Journal \tCtrl+T"),
        ZVO_COMMAND(ID_ADD_FFT_DATA_TO_JOURNAL, ID_ADD_FFT_DATA_TO_JOURNAL, M, OnAddFFTDataToJournal, nullptr,
                    "Add All Data to Journal \tCtrl+D"),
        ZVO_COMMAND(ID_FIND_HARDWARE, ID_FIND_HARDWARE, M, OnFindHardware, nullptr, "Find Hardware"),
        ZVO_COMMAND(wxID_FIND, wxID_FIND, M, OnFind, nullptr, "Find..."),
        ZVO_COMMAND(ID_FIND_NEXT, ID_FIND_NEXT, M, OnFindNext, nullptr, "Find Next \tCTRL+F"),
        ZVO_COMMAND(ID_AUTO_FIND, ID_AUTO_FIND, M, OnAutoFind, nullptr, "Auto Find"),
        ZVO_COMMAND(ID_AUTOMARK_MOVED, ID_AUTOMARK_MOVED, M, OnAutoMarkMoved, nullptr, "AutoMark"),
        ZVO_COMMAND(ID_GO_TO_TIME, ID_GO_TO_TIME, M, GoToTime, nullptr, "Go To Time..."),
        ZVO_COMMAND(ID_LOCK_CURSORS, ID_LOCK_CURSORS, M, OnLockCursors, &CMainFrame::OnLockCursorsUpdate,
                    "Lock Cursor Separation"),
        ZVO_COMMAND(ID_EDIT_BLOCK, ID_EDIT_BLOCK, M, OnEditBlock, nullptr, "Edit Block..."),
        ZVO_COMMAND(ID_DOWNSAMPLE, ID_DOWNSAMPLE, M, OnDownSample, nullptr, "DownSample"),
        ZVO_COMMAND(ID_CROP_DATA, ID_CROP_DATA, M, CropData, nullptr, "Crop Data"),
        ZVO_COMMAND(ID_PLAYBACK, ID_PLAYBACK, M, OnPlayBack, nullptr, "Playback Data"),
        ZVO_COMMAND(ID_SEND_EEG_TABLE_TO_JOURNAL, ID_SEND_EEG_TABLE_TO_JOURNAL, M, OnSendEEGTableToJournal, nullptr,
                    "Copy Selection to Journal"),
        ZVO_COMMAND(ID_CALC_SPIRO_DATA, ID_CALC_SPIRO_DATA, M, OnCalcSpiroData, nullptr, "Spirometry"),
        ZVO_COMMAND(ID_CALC_ECG_DATA, ID_CALC_ECG_DATA, M, OnCalcECGData, nullptr, "ECG"),
        ZVO_COMMAND(ID_CALC_BP_DATA, ID_CALC_BP_DATA, M, OnCalcBPData, nullptr, "Blood Pressure"),
        ZVO_COMMAND(ID_CALC_PEAK_DATA, ID_CALC_PEAK_DATA, M, OnCalcPeakData, nullptr, "Peak Analysis"),

        // Settings, Experiment and scripting entries.
        ZVO_COMMAND(ID_LOAD_SETTINGS_GROUP, ID_LOAD_SETTINGS_GROUP, M, OnLoadSettingsGroup, nullptr, "Load Group..."),
        ZVO_COMMAND(ID_MANAGE_SETTINGS, ID_MANAGE_SETTINGS, M, OnManageSettings, nullptr, "Manage Settings..."),
        ZVO_COMMAND(ID_DEFAULT_SETTING, ID_DEFAULT_SETTING, M, OnDefaultSetting, nullptr, "Default Setting"),
        ZVO_COMMAND(ID_SETTING_FIRST, ID_SETTING_LAST, M, OnSelectSetting, nullptr, "Settings"),
        ZVO_COMMAND(ID_EXPT_INTRO, ID_EXPT_INTRO, M, OnExptIntro, nullptr, "Introduction"),
        ZVO_COMMAND(ID_EXPT_BACKGROUND, ID_EXPT_BACKGROUND, M, OnExptBackGround, nullptr, "Background"),
        ZVO_COMMAND(ID_EXPT_SETUP, ID_EXPT_SETUP, M, OnExptSetup, nullptr, "Setup"),
        ZVO_COMMAND(ID_EXPT_LAB, ID_EXPT_LAB, M, OnExptLab, nullptr, "Lab"),
        ZVO_COMMAND(ID_EXPT_APPENDIX, ID_EXPT_APPENDIX, M, OnExptAppendix, nullptr, "Appendix"),
        ZVO_COMMAND(ID_MANAGE_SCRIPTS, ID_MANAGE_SCRIPTS, M, OnManageScripts, nullptr, "Manage Scripts"),
        ZVO_COMMAND(ID_SCRIPT_FIRST, ID_SCRIPT_LAST, M, OnExecuteScript, nullptr, "Scripting"),

        // The Advanced menu's analysis modules and online panels.
        ZVO_COMMAND(ID_PVLOOP_PANEL, ID_PVLOOP_PANEL, M, OnPVLoopPanel, &CMainFrame::OnUpdateOnlinePVMenu,
                    "Online Calculations"),
        ZVO_COMMAND(ID_OFFLINE_PVLOOP_CALC, ID_OFFLINE_PVLOOP_CALC, M, OnOfflinePVLoopCalc, nullptr,
                    "Offline Calculations"),
        ZVO_COMMAND(ID_BP_PANEL_FIRST, ID_BP_PANEL_FIRST, M, OnBPPanel, &CMainFrame::OnUpdateOnlineBPMenu,
                    "Online Toolbar 1"),
        ZVO_COMMAND(ID_BP_PANEL_FIRST + 1, ID_BP_PANEL_LAST, M, OnBPPanel, nullptr, "Online Toolbar"),
        ZVO_COMMAND(ID_OFFLINE_BP_CALC, ID_OFFLINE_BP_CALC, M, OnOfflineBPCalc, nullptr, "Offline Calculations"),
        ZVO_COMMAND(ID_BIOFEEDBACK_CALC, ID_BIOFEEDBACK_CALC, M, OnBioFeedbackCalc, nullptr, "Bio Feedback"),
        ZVO_COMMAND(ID_OFFLINE_ECG_CALC, ID_OFFLINE_ECG_CALC, M, OnOfflineECGCalc, nullptr, "Offline Calculations"),
        ZVO_COMMAND(ID_EXPORT_RR_INTERVAL, ID_EXPORT_RR_INTERVAL, M, OnExportRRInterval, nullptr,
                    "Export RR Intervals..."),
        ZVO_COMMAND(ID_OFFLINE_CA_CALC, ID_OFFLINE_CA_CALC, M, OnOfflineCACalc, nullptr, "Offline Calculations"),
        ZVO_COMMAND(ID_OFFLINE_ACTION_POTENTIAL_CALC, ID_OFFLINE_ACTION_POTENTIAL_CALC, M, OnOfflineActionPotentialCalc,
                    nullptr, "Offline Calculations"),
        ZVO_COMMAND(ID_OFFLINE_ERG_CALC, ID_OFFLINE_ERG_CALC, M | B, OnOfflineERGCalc, nullptr,
                    "&ERG Analysis...   \tCtrl+E"),
        ZVO_COMMAND(ID_CALIBRATE_GASES, ID_CALIBRATE_GASES, M, OnCalibrateGases, nullptr, "Calibrate Gases..."),
        ZVO_COMMAND(ID_CALIBRATE_FLOWHEAD, ID_CALIBRATE_FLOWHEAD, M, OnCalibrateFlowHead, nullptr,
                    "Calibrate FlowHead..."),
        ZVO_COMMAND(ID_METABOLIC_PANEL, ID_METABOLIC_PANEL, M, OnMetabolicPanel, &CMainFrame::OnUpdateOnlineMCMenu,
                    "Online Calculations"),
        ZVO_COMMAND(ID_OFFLINE_METABOLIC_CALC, ID_OFFLINE_METABOLIC_CALC, M, OnOfflineMetabolicCalc, nullptr,
                    "Offline Calculations"),
        ZVO_COMMAND(ID_EEG_VIEW_MONTAGE, ID_EEG_VIEW_MONTAGE, M, OnEEGViewMontage, nullptr, "View Montages"),
        ZVO_COMMAND(ID_OFFLINE_ERP_CALC, ID_OFFLINE_ERP_CALC, M, OnOfflineERPCalc, nullptr, "ERP Calculations"),
        ZVO_COMMAND(ID_EXPORT_EEG_SEGMENTS, ID_EXPORT_EEG_SEGMENTS, M, OnExportEEGSegments, nullptr,
                    "Export Segments..."),
        ZVO_COMMAND(ID_OFFLINE_DR_CALC, ID_OFFLINE_DR_CALC, M, OnOfflineDRCalc, nullptr, "Dose Response..."),
        ZVO_COMMAND(ID_OFFLINE_LYMPHATIC_CALC, ID_OFFLINE_LYMPHATIC_CALC, M, OnOfflineLymphaticContractionsCalc,
                    nullptr, "Lymphatic Analysis..."),
        ZVO_COMMAND(ID_OFFLINE_RESPIRATORY_CALC, ID_OFFLINE_RESPIRATORY_CALC, M, OnOfflineRespiratoryCalc, nullptr,
                    "Respiratory Analysis..."),
        ZVO_COMMAND(ID_OSB_PANEL, ID_OSB_PANEL, M, OnOSBPanel, nullptr, "OSB Toolbar"),
        ZVO_COMMAND(ID_OFFLINE_SPIKE_CALC, ID_OFFLINE_SPIKE_CALC, M, OnOfflineSpikeCalc, nullptr, "Spike Sorting..."),
        ZVO_COMMAND(ID_STIMULUS_RESPONSE_CALC, ID_STIMULUS_RESPONSE_CALC, M, OnStimulusResponseCalc, nullptr,
                    "Stimulus Response..."),
        ZVO_COMMAND(ID_AUTOMARK_PEAK_ANALYSIS, ID_AUTOMARK_PEAK_ANALYSIS, M, OnAutoMarkPeakAnalysis, nullptr,
                    "AutoMark Peaks"),
        ZVO_COMMAND(ID_EXPORT_EYE_TRACKING_DATA, ID_EXPORT_EYE_TRACKING_DATA, M, OnExportEyeTrackingData, nullptr,
                    "Export EyeTracking Data"),
        ZVO_COMMAND(ID_SYNC_MAIN_WINDOW, ID_SYNC_MAIN_WINDOW, B, OnSyncMainWindow, nullptr, "Synchronise Main Window"),
        ZVO_COMMAND(ID_ADVANCED_ANALYSIS_SHORTCUT, ID_ADVANCED_ANALYSIS_SHORTCUT, B, OnAdvancedAnalysisShortCut,
                    nullptr, "Analysis Shortcut"),

        // External devices.
        ZVO_COMMAND(ID_EXT_DEV_ENABLE_FIRST, ID_EXT_DEV_ENABLE_LAST, M, OnExtDevEnableClicked,
                    &CMainFrame::OnExtDevMenuEnableUpdate, "Enable"),
        ZVO_COMMAND(ID_EXT_DEV_SETUP_FIRST, ID_EXT_DEV_SETUP_LAST, M, OnExtDevSetupClicked, nullptr, "Setup"),

        // Help menu.
        ZVO_COMMAND(ID_SHOW_TIP_OF_THE_DAY, ID_SHOW_TIP_OF_THE_DAY, M, OnShowTipOfTheDay, nullptr, "Tip of the day"),
        ZVO_COMMAND(wxID_HELP, wxID_HELP, M, OnHelp, nullptr, "&Help ( Manual )"),
        ZVO_COMMAND(ID_QUICK_START, ID_QUICK_START, M, OnQuickStart, nullptr, "QuickStart"),
        ZVO_COMMAND(ID_QUICK_START2, ID_QUICK_START2, M, OnQuickStart2, nullptr, "QuickStart"),
        ZVO_COMMAND(ID_WEB_PAGE, ID_WEB_PAGE, M, OnWebPage, nullptr, "Webpage"),
        ZVO_COMMAND(ID_WEB_VIDEOS, ID_WEB_VIDEOS, M, OnWebVideos, nullptr, "Tutorial Videos"),
        ZVO_COMMAND(ID_FOCAL_HELP, ID_FOCAL_HELP, M, OnFocalHelp, nullptr, "Focal Help"),
        ZVO_COMMAND(ID_GANZFELD_HELP, ID_GANZFELD_HELP, M, OnGanzfeldHelp, nullptr, "Ganzfeld Help"),
        ZVO_COMMAND(ID_LANGUAGE_CHANGE, ID_LANGUAGE_CHANGE, M, OnLanguageChange, nullptr, "Language"),
        ZVO_COMMAND(wxID_ABOUT, wxID_ABOUT, M, OnAboutApp, nullptr, "About Plurimond v4..."),
        ZVO_COMMAND(ID_REPORT_BUG, ID_REPORT_BUG, M, OnReportBug, nullptr, "Send a Bug Report..."),
        ZVO_COMMAND(ID_CHECK_UPDATE, ID_CHECK_UPDATE, M, OnCheckUpdate, nullptr, "Check for Updates..."),
        ZVO_COMMAND(ID_SET_CONFIGURATION, ID_SET_CONFIGURATION, M, OnSetConfiguration, nullptr, "Set Configuration..."),
        ZVO_COMMAND(ID_DELETE_USER_PREFERENCES, ID_DELETE_USER_PREFERENCES, M, DeleteUserPreferences, nullptr,
                    "Reset to Factory Default"),

        // Recording, macros, marks and keys.
        ZVO_COMMAND(ID_START, ID_START, M, OnStart, nullptr, "Record"),
        ZVO_COMMAND(ID_PREVIEW, ID_PREVIEW, M, OnPreview, nullptr, "Preview"),
        ZVO_COMMAND(ID_EDIT_MACRO, ID_EDIT_MACRO, M, OnEditMacro, nullptr, "Macros:"),
        ZVO_COMMAND(ID_MACRO_OFF, ID_MACRO_LAST, M, OnRunMacro, nullptr, "Off"),
        ZVO_COMMAND(ID_PRESET_MARK_FIRST, ID_PRESET_MARK_LAST, M, OnPresetMarkFire, nullptr, "Preset Mark"),
        ZVO_COMMAND(ID_KEYBOARD_CH_MENU_FIRST, ID_KEYBOARD_CH_MENU_LAST, M, OnKeyboardChMenu, nullptr, "Channel Menu"),
        ZVO_COMMAND(ID_KEY_LEFT, ID_KEY_LEFT, M, OnKeyLeft, nullptr, "Left arrow key"),
        ZVO_COMMAND(ID_KEY_RIGHT, ID_KEY_RIGHT, M, OnKeyRight, nullptr, "Right arrow key"),
        ZVO_COMMAND(ID_KEY_RETURN, ID_KEY_RETURN, M, OnKeyReturn, nullptr, "Return key"),
        ZVO_COMMAND(ID_SHOW_TIME_WINDOW, ID_SHOW_TIME_WINDOW, M, OnShowTimeWindow, nullptr, "Add Meter"),
        ZVO_COMMAND(ID_METER_TILE_FIRST, ID_METER_TILE_FIRST, B, EditMeter, nullptr, "Edit Meter"),

        // Chart cursors.
        ZVO_COMMAND(ID_CHART_CURSORS, ID_CHART_CURSORS, C, OnCursorsChange, nullptr, "Cursors"),
        ZVO_COMMAND(ID_EEG_CHART_CURSORS, ID_EEG_CHART_CURSORS, C, OnEEGCursorsChange, nullptr, "EEG Cursors"),
    };
    // The vector is const and static, so its rows do not move while the program runs. A run of ids
    // is split where its members need different update rules: ID_BP_PANEL_FIRST has a row with
    // OnUpdateOnlineBPMenu, and the next row starts one id later without a rule. Both call
    // OnBPPanel, so the handler still gets the whole run, and the + 1 keeps the two ranges from
    // overlapping.
    return rows;
}

#undef ZVO_COMMAND

// Tells which command an id stands for when it comes from a given kind of control. With B,
// wxID_SAVE gives the OnFileSave row, whose kinds are M | B, while the wxID_SAVEAS row is passed
// over because it has only M. The result points into the static table, so the caller may keep it
// but must not delete it.
const CFrameCommand* CMainFrameCommands::Find(int id, unsigned kinds)
{
    // Scans from the top, so the earliest matching row wins. Reordering rows changes no result as
    // long as no two rows share both a kind and an id.
    for (const CFrameCommand& row : Rows()) {
        // One shared bit is enough: a mask of M | B accepts a row that has just M. A mask of 0
        // shares no bit with any row and finds nothing.
        if ((row.kinds & kinds) && row.Contains(id))
            return &row;
    }
    // Reached both for an id that no row holds and for a known id asked for with the wrong kind.
    // The caller must test for null before reading the row.
    return nullptr;
}

// Here the frame is both the target that receives the events and the object whose handlers run.
// Call it once per frame: wxWidgets keeps duplicate bindings, and with a second set a handler that
// skips its event would run twice.
void CMainFrameCommands::Bind(CMainFrame& frame)
{
    // Both lambdas hold the frame by reference and end up in the frame's own table of handlers, so
    // they go when it goes. The handler pointer needs no null test, because the macro takes the
    // address of a real method for each row. The update pointer may be null, and the second lambda
    // relies on the general Bind to call it just for rows that have one.
    Bind(
        frame, [&frame](const CFrameCommand& row, wxCommandEvent& event) { (frame.*row.handler)(event); },
        [&frame](const CFrameCommand& row, wxUpdateUIEvent& event) { (frame.*row.update)(event); });
}

// Calls back with the row instead of touching the frame, so the same ids can be bound on a target
// that is not a CMainFrame. The lambdas given to wxWidgets are not kept here, so they cannot be
// handed to Unbind later and stay until the target is destroyed. Whatever the two callbacks
// capture by reference must live as long as the target can receive events.
void CMainFrameCommands::Bind(wxEvtHandler& target, const Invoke& invoke, const InvokeUpdate& update)
{
    // wxWidgets tries the most recently bound handler first, the reverse of the order in Find. If
    // two rows had a common kind and overlapping ids, the later row would get the event while Find
    // reported the earlier one. Keep such ranges apart so that lookup and dispatch agree.
    for (const CFrameCommand& row : Rows()) {
        // Walks single bits upward from 1 to ALL_KINDS. With a bound of 15, for instance, the
        // passes would be 1, 2, 4 and 8, and 16 would end the loop. Each flag must be a single bit
        // to be met here, and a flag above ALL_KINDS would never be bound.
        for (unsigned kind = 1; kind <= CFrameCommand::ALL_KINDS; kind <<= 1) {
            // A row with two kinds gets two bindings. The row is captured by reference, which
            // holds because it lives in the static table and not in the loop. The callback is
            // copied instead, since the parameter may refer to a temporary that is gone once Bind
            // returns, as it does when the frame's Bind passes its lambdas. Equal first and last
            // ids bind just that one id.
            if (row.kinds & kind)
                target.Bind(
                    EventOfKind(kind), [&row, invoke](wxCommandEvent& event) { invoke(row, event); }, row.first_id,
                    row.last_id);
        }
        // Stands outside the kind loop because the update event is the same whatever kind of
        // control has the id, so one binding per row is enough. A row with a null rule gets no
        // binding, which keeps the callback from calling through a null pointer. One rule may
        // serve a whole range, as for ID_EXT_DEV_ENABLE_FIRST to ID_EXT_DEV_ENABLE_LAST, and the
        // event's id then tells which item is being updated.
        if (row.update)
            target.Bind(
                wxEVT_UPDATE_UI, [&row, update](wxUpdateUIEvent& event) { update(row, event); }, row.first_id,
                row.last_id);
    }
}
