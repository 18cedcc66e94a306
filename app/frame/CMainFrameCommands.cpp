#include "CMainFrameCommands.h"

#include "MainFrameIds.h"

#include <wx/defs.h>

namespace {

constexpr unsigned M = CFrameCommand::MENU;
constexpr unsigned U = CFrameCommand::UPDATE_UI;
constexpr unsigned B = CFrameCommand::BUTTON;
constexpr unsigned T = CFrameCommand::TIMER;

// Rows by subject. A menu row with an update-UI handler carries both kinds.
const std::vector<CFrameCommand> kRows = {
    // File commands.
    {wxID_NEW, wxID_NEW, M | B, "OnFileNew", nullptr, "&New   \tCtrl+N", true},
    {wxID_OPEN, wxID_OPEN, M | B, "OnFileOpen", nullptr, "&Open...   \tCtrl+O", true},
    {wxID_SAVE, wxID_SAVE, M | B, "OnFileSave", nullptr, "&Save   \tCtrl+S", true},
    {wxID_SAVEAS, wxID_SAVEAS, M, "OnFileSaveAs", nullptr, "Save As...", true},
    {ID_EMAIL_DOCUMENT, ID_EMAIL_DOCUMENT, M, "OnEmailDocument", nullptr, "Email...", true},
    {ID_IMPORT, ID_IMPORT, M, "OnImport", nullptr, "&Import...", true},
    {ID_BATCH_IMPORT, ID_BATCH_IMPORT, M, "OnBatchImport", nullptr, "Batch Import", true},
    {ID_IMPORT_SETTINGS, ID_IMPORT_SETTINGS, M, "OnImportSettingFromFile", nullptr, "Import Settings", true},
    {ID_EXPORT, ID_EXPORT, M, "OnExport", nullptr, "&Export...", true},
    {ID_DOC_PROPERTIES, ID_DOC_PROPERTIES, M, "OnDocProperties", nullptr, "Document Properties...", true},
    {ID_BATCH_CONVERT, ID_BATCH_CONVERT, M, "OnBatchConvertPm1Files", nullptr, "Batch Convert v1.x Files...", true},
    {ID_THEME_SAVE, ID_THEME_SAVE, M, "OnThemeSave", nullptr, "Save Theme...", true},
    {ID_THEME_LOAD, ID_THEME_LOAD, M, "OnThemeLoad", nullptr, "Load Theme...", true},
    {wxID_PRINT, wxID_PRINT, M, "OnFilePrint", nullptr, "&Print View", true},
    {wxID_PREVIEW, wxID_PREVIEW, M, "OnPrintPreview", nullptr, "Print Preview", true},
    {wxID_PRINT_SETUP, wxID_PRINT_SETUP, M, "OnPageSetup", nullptr, "Page Setup...", true},
    {ID_PRINT_JOURNAL, ID_PRINT_JOURNAL, M, "OnPrintJournal", nullptr, "Print Journal", true},
    {ID_PRINT_ALL, ID_PRINT_ALL, M, "OnPrintAll", nullptr, "Print All", true},
    {ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, M, "OnMRUFile", nullptr, "Recent Files", true},
    {wxID_EXIT, wxID_EXIT, M, "OnExitApp", nullptr, "Exit    \tCtrl+Q", true},

    // Edit commands.
    {wxID_PREFERENCES, wxID_PREFERENCES, M, "OnPreferences", nullptr, "Preferences", true},
    {wxID_UNDO, wxID_UNDO, M | U, "OnJrnlEdit", "OnJrnlEditUpdate", "&Undo   \tCtrl+Z", true},
    {wxID_REDO, wxID_REDO, M | U, "OnJrnlEdit", "OnJrnlEditUpdate", "&Redo   \tCtrl+Y", true},
    {wxID_CUT, wxID_CUT, M | U, "OnCut", "OnJrnlEditUpdate", "&Cut   \tCtrl+X", true},
    {wxID_COPY, wxID_COPY, M | U, "OnCopy", "OnUpdateCopy", "&Copy   \tCtrl+C", true},
    {wxID_PASTE, wxID_PASTE, M | U, "OnJrnlEdit", "OnJrnlEditUpdate", "&Paste   \tCtrl+V", true},

    // View commands, windows and panes.
    {ID_TOOLBAR_MAIN, ID_TOOLBAR_MAIN, M | U, "OnToolBarMain", "OnUpdateToolBarMain", "Main Toolbar", true},
    {ID_TOOLBAR_VIEWS, ID_TOOLBAR_VIEWS, M | U, "OnToolBarViews", "OnUpdateToolBarViews", "Views Toolbar", true},
    {ID_TOOLBAR_MACRO, ID_TOOLBAR_MACRO, M | U, "OnToolBarMacro", "OnUpdateToolBarMacro", "Macro Toolbar", true},
    {ID_TOOLBAR_RECORD, ID_TOOLBAR_RECORD, M | U, "OnToolBarRecord", "OnUpdateToolRecord", "Record Toolbar", true},
    {ID_STATUSBAR_CLICK, ID_STATUSBAR_CLICK, M, "OnStatusbarClick", nullptr, "StatusBar", true},
    {ID_STIM_PREFERENCES, ID_STIM_PREFERENCES, M | B, "OnStimPreferences", nullptr, "Stimulator Panel", true},
    {ID_VOLTMETER_PANEL, ID_VOLTMETER_PANEL, M, "OnVoltmeterPanel", nullptr, "Meter", true},
    {ID_TOGGLE_CHANNEL_BAR, ID_TOGGLE_CHANNEL_BAR, M, "OnToggleChannelBar", nullptr, "Channel Bars", true},
    {ID_SHOW_IMAGE_WINDOW, ID_SHOW_IMAGE_WINDOW, M, "OnShowImageWindow", nullptr, "Image Window", true},
    {ID_SHOW_MEDIA_WINDOW, ID_SHOW_MEDIA_WINDOW, M, "OnShowMediaWindow", nullptr, "Media Window", true},
    {ID_IMU_DISPLAY, ID_IMU_DISPLAY, M, "OnIMUDisplay", nullptr, "Accelerometer Display", true},
    {ID_MAIN_WINDOW_CLICK, ID_MAIN_WINDOW_CLICK, M | B, "OnMainWindowClick", nullptr, "Main Window", true},
    {ID_ANALYSIS_CLICK, ID_ANALYSIS_CLICK, M | B, "OnAnalysisClick", nullptr, "Analysis", true},
    {ID_FFT_WINDOW_CLICK, ID_FFT_WINDOW_CLICK, M | B, "OnFftWindowClick", nullptr, "FFT (Spectrum)", true},
    {ID_ONLINE_XY_PANEL, ID_ONLINE_XY_PANEL, M, "OnOnlineXYPanel", nullptr, "XY View", true},
    {ID_JOURNAL_CLICK, ID_JOURNAL_CLICK, M | B, "OnJournalClick", nullptr, "Journal", true},
    {ID_MARKS_CLICK, ID_MARKS_CLICK, M | B, "OnMarksClick", nullptr, "Marks", true},
    {ID_MARKS_ADD, ID_MARKS_ADD, M, "OnMarksAdd", nullptr, "Add Mark", true},
    {11673, 11673, M, "ResetMarkLocation", nullptr, "Reset Location of Displayed Marks", true},
    {11674, 11674, M | U, "DisplayImageMarks", "UpdateDisplayImageMarksMenu", "Hide Image Marks", true},
    {ID_RESET_CH_SIZE, ID_RESET_CH_SIZE, M, "OnResetChSize", nullptr, "Reset Channel Size", true},
    {ID_DISPLAY_HALF, ID_DISPLAY_HALF, M | B, "OnDisplayHalf", nullptr, "Half Display time", true},
    {ID_DISPLAY_ZOOM, ID_DISPLAY_ZOOM, M | B, "OnDisplayZoom", nullptr, "Zoom between Cursors", true},
    {ID_DISPLAY_DOUBLE, ID_DISPLAY_DOUBLE, M | B, "OnDisplayDouble", nullptr, "Double Display Time", true},
    {ID_DISPLAY_ZOOM_UNDO, ID_DISPLAY_ZOOM_UNDO, M, "OnDisplayZoomUndo", nullptr, "Undo Zoom between Cursors", true},
    {ID_AUTOSCALE_ALL, ID_AUTOSCALE_ALL, M, "AutoScaleAll", nullptr, "AutoScale All Channels", true},
    {ID_AUTO_OFFSET_ALL, ID_AUTO_OFFSET_ALL, M | U, "AutoOffsetAll", "UpdateAutoOffsetAllMenu", "Online AutoOffset",
     true},
    {ID_SET_TWO_CURSORS, ID_SET_TWO_CURSORS, M | B, "OnSetTwoCursors", nullptr, "Dual Cursors", true},
    {ID_SET_ONE_CURSOR, ID_SET_ONE_CURSOR, M | B, "OnSetOneCursor", nullptr, "Single Cursor", true},
    {ID_MAIN_TOOLBAR, ID_MAIN_TOOLBAR, M, "OnToolbarClick", nullptr, "Toolbar", true},
    {ID_VIEW_LABEL_TOOL, ID_VIEW_LABEL_TOOL, M, "OnViewLabelClick", nullptr, "Views:", true},
    {ID_VIEW_LABEL_BUTTON, ID_VIEW_LABEL_BUTTON, B, "OnViewLabelClick", nullptr, "Views:", true},
    {ID_VIEW_LABEL_BUTTON, ID_VIEW_LABEL_BUTTON, CFrameCommand::DROP_TOGGLE, "OnViewLabelClick", nullptr,
     "Views:", true},
    {ID_VIEW_EDIT, ID_VIEW_EDIT, M, "OnViewEdit", nullptr, "Edit View", true},
    {ID_VIEW_SAVE_PERSPECTIVE, ID_VIEW_SAVE_PERSPECTIVE, M, "OnViewSavePerspective", nullptr, "Save View", true},
    {ID_VIEW_DELETE, ID_VIEW_DELETE, M, "OnViewDelete", nullptr, "Delete View", true},
    {ID_VIEW_CREATE_NEW, ID_VIEW_CREATE_NEW, M, "OnViewCreateNew", nullptr, "New View", true},
    {ID_VIEW_CREATE_NEW_COPY, ID_VIEW_CREATE_NEW_COPY, M, "OnViewCreateNewCopy", nullptr, "Copy View", true},
    {ID_VIEW_RENAME, ID_VIEW_RENAME, M, "OnViewRename", nullptr, "Rename View", true},
    {ID_VIEW_FIRST, ID_VIEW_LAST, M, "OnSetView", nullptr, "View", true},
    {ID_SHOW_VIDEO_PLAYBACK_WINDOW, ID_SHOW_VIDEO_PLAYBACK_WINDOW, M, "OnShowVideoPlaybackWindow", nullptr,
     "Show Captured Video", true},
    {ID_SET_VIDEO_OFFSET, ID_SET_VIDEO_OFFSET, M, "OnSetVideoOffset", nullptr, "Set Video Offset from Cursors", true},
    {ID_SHOW_EYE_TRACKING_WINDOW, ID_SHOW_EYE_TRACKING_WINDOW, M, "OnShowEyeTrackingWindow", nullptr, "EyeTracking",
     true},
    {ID_SHOW_VIDEO_PREVIEW_WINDOW, ID_SHOW_VIDEO_PREVIEW_WINDOW, M, "OnShowVideoPreviewWindow", nullptr,
     "Video Preview", true},

    // Tools commands.
    {ID_ADD_ALL_DATA_TO_JOURNAL, ID_ADD_ALL_DATA_TO_JOURNAL, M, "OnAddAllDataToJournal", nullptr,
     "Add All Data to Journal \tCtrl+D", true},
    {ID_ADD_TITLE_TO_JOURNAL, ID_ADD_TITLE_TO_JOURNAL, M, "OnAddTitleToJournal", nullptr,
     "Add Title to Journal \tCtrl+T", true},
    {ID_ADD_CH_DATA_TO_JOURNAL, ID_ADD_CH_DATA_TO_JOURNAL, M, "OnAddChDataToJournal", nullptr,
     "Add Ch. Data to Journal", true},
    {ID_ADD_IMAGE_TO_JOURNAL, ID_ADD_IMAGE_TO_JOURNAL, M, "OnAddImageToJournal", nullptr, "Add Image to Journal", true},
    {ID_ADD_METER_DATA_TO_JOURNAL, ID_ADD_METER_DATA_TO_JOURNAL, M, "OnAddMeterDataToJournal", nullptr,
     "Add Meter Data To Journal", true},
    {ID_ADD_METER_TITLE_TO_JOURNAL, ID_ADD_METER_TITLE_TO_JOURNAL, M, "OnAddMeterTitleToJournal", nullptr,
     "Add Meter Titles To Journal", true},
    {ID_ADD_FFT_TITLE_TO_JOURNAL, ID_ADD_FFT_TITLE_TO_JOURNAL, M, "OnAddFFTTitleToJournal", nullptr,
     "Add Title to Journal \tCtrl+T", true},
    {ID_ADD_FFT_DATA_TO_JOURNAL, ID_ADD_FFT_DATA_TO_JOURNAL, M, "OnAddFFTDataToJournal", nullptr,
     "Add All Data to Journal \tCtrl+D", true},
    {ID_FIND_HARDWARE, ID_FIND_HARDWARE, M, "OnFindHardware", nullptr, "Find Hardware", true},
    {wxID_FIND, wxID_FIND, M, "OnFind", nullptr, "Find...", true},
    {ID_FIND_NEXT, ID_FIND_NEXT, M, "OnFindNext", nullptr, "Find Next \tCTRL+F", true},
    {ID_AUTO_FIND, ID_AUTO_FIND, M, "OnAutoFind", nullptr, "Auto Find", true},
    {ID_AUTOMARK_MOVED, ID_AUTOMARK_MOVED, M, "OnAutoMarkMoved", nullptr, "AutoMark", true},
    {ID_GO_TO_TIME, ID_GO_TO_TIME, M, "GoToTime", nullptr, "Go To Time...", true},
    {ID_LOCK_CURSORS, ID_LOCK_CURSORS, M | U, "OnLockCursors", "OnLockCursorsUpdate", "Lock Cursor Separation", true},
    {ID_EDIT_BLOCK, ID_EDIT_BLOCK, M, "OnEditBlock", nullptr, "Edit Block...", true},
    {ID_DOWNSAMPLE, ID_DOWNSAMPLE, M, "OnDownSample", nullptr, "DownSample", true},
    {ID_CROP_DATA, ID_CROP_DATA, M, "CropData", nullptr, "Crop Data", true},
    {ID_PLAYBACK, ID_PLAYBACK, M, "OnPlayBack", nullptr, "Playback Data", true},
    {ID_SEND_EEG_TABLE_TO_JOURNAL, ID_SEND_EEG_TABLE_TO_JOURNAL, M, "OnSendEEGTableToJournal", nullptr,
     "Copy Selection to Journal", true},
    {ID_CALC_SPIRO_DATA, ID_CALC_SPIRO_DATA, M, "OnCalcSpiroData", nullptr, "Spirometry", true},
    {ID_CALC_ECG_DATA, ID_CALC_ECG_DATA, M, "OnCalcECGData", nullptr, "ECG", true},
    {ID_CALC_BP_DATA, ID_CALC_BP_DATA, M, "OnCalcBPData", nullptr, "Blood Pressure", true},
    {ID_CALC_PEAK_DATA, ID_CALC_PEAK_DATA, M, "OnCalcPeakData", nullptr, "Peak Analysis", true},

    // Settings, Experiment and scripting entries.
    {ID_LOAD_SETTINGS_GROUP, ID_LOAD_SETTINGS_GROUP, M, "OnLoadSettingsGroup", nullptr, "Load Group...", true},
    {ID_MANAGE_SETTINGS, ID_MANAGE_SETTINGS, M, "OnManageSettings", nullptr, "Manage Settings...", true},
    {ID_DEFAULT_SETTING, ID_DEFAULT_SETTING, M, "OnDefaultSetting", nullptr, "Default Setting", true},
    {ID_SETTING_FIRST, ID_SETTING_LAST, M, "OnSelectSetting", nullptr, "Settings", true},
    {ID_EXPT_INTRO, ID_EXPT_INTRO, M, "OnExptIntro", nullptr, "Introduction", true},
    {ID_EXPT_BACKGROUND, ID_EXPT_BACKGROUND, M, "OnExptBackGround", nullptr, "Background", true},
    {ID_EXPT_SETUP, ID_EXPT_SETUP, M, "OnExptSetup", nullptr, "Setup", true},
    {ID_EXPT_LAB, ID_EXPT_LAB, M, "OnExptLab", nullptr, "Lab", true},
    {ID_EXPT_APPENDIX, ID_EXPT_APPENDIX, M, "OnExptAppendix", nullptr, "Appendix", true},
    {ID_MANAGE_SCRIPTS, ID_MANAGE_SCRIPTS, M, "OnManageScripts", nullptr, "Manage Scripts", true},
    {ID_SCRIPT_FIRST, ID_SCRIPT_LAST, M, "OnExecuteScript", nullptr, "Scripting", true},

    // The Advanced menu's analysis modules and online panels.
    {ID_PVLOOP_PANEL, ID_PVLOOP_PANEL, M | U, "OnPVLoopPanel", "OnUpdateOnlinePVMenu", "Online Calculations", true},
    {ID_OFFLINE_PVLOOP_CALC, ID_OFFLINE_PVLOOP_CALC, M, "OnOfflinePVLoopCalc", nullptr, "Offline Calculations", true},
    {ID_BP_PANEL_FIRST, ID_BP_PANEL_LAST, M, "OnBPPanel", nullptr, "Online Toolbar", true},
    {ID_BP_PANEL_FIRST, ID_BP_PANEL_FIRST, U, "OnUpdateOnlineBPMenu", "OnUpdateOnlineBPMenu", "Online Toolbar", true},
    {ID_OFFLINE_BP_CALC, ID_OFFLINE_BP_CALC, M, "OnOfflineBPCalc", nullptr, "Offline Calculations", true},
    {ID_BIOFEEDBACK_CALC, ID_BIOFEEDBACK_CALC, M, "OnBioFeedbackCalc", nullptr, "Bio Feedback", true},
    {ID_OFFLINE_ECG_CALC, ID_OFFLINE_ECG_CALC, M, "OnOfflineECGCalc", nullptr, "Offline Calculations", true},
    {ID_EXPORT_RR_INTERVAL, ID_EXPORT_RR_INTERVAL, M, "OnExportRRInterval", nullptr, "Export RR Intervals...", true},
    {ID_OFFLINE_CA_CALC, ID_OFFLINE_CA_CALC, M, "OnOfflineCACalc", nullptr, "Offline Calculations", true},
    {ID_OFFLINE_ACTION_POTENTIAL_CALC, ID_OFFLINE_ACTION_POTENTIAL_CALC, M, "OnOfflineActionPotentialCalc", nullptr,
     "Offline Calculations", true},
    {ID_OFFLINE_ERG_CALC, ID_OFFLINE_ERG_CALC, M | B, "OnOfflineERGCalc", nullptr, "&ERG Analysis...   \tCtrl+E", true},
    {ID_CALIBRATE_GASES, ID_CALIBRATE_GASES, M, "OnCalibrateGases", nullptr, "Calibrate Gases...", true},
    {ID_CALIBRATE_FLOWHEAD, ID_CALIBRATE_FLOWHEAD, M, "OnCalibrateFlowHead", nullptr, "Calibrate FlowHead...", true},
    {ID_METABOLIC_PANEL, ID_METABOLIC_PANEL, M | U, "OnMetabolicPanel", "OnUpdateOnlineMCMenu", "Online Calculations",
     true},
    {ID_OFFLINE_METABOLIC_CALC, ID_OFFLINE_METABOLIC_CALC, M, "OnOfflineMetabolicCalc", nullptr, "Offline Calculations",
     true},
    {ID_EEG_VIEW_MONTAGE, ID_EEG_VIEW_MONTAGE, M, "OnEEGViewMontage", nullptr, "View Montages", true},
    {ID_OFFLINE_ERP_CALC, ID_OFFLINE_ERP_CALC, M, "OnOfflineERPCalc", nullptr, "ERP Calculations", true},
    {ID_EXPORT_EEG_SEGMENTS, ID_EXPORT_EEG_SEGMENTS, M, "OnExportEEGSegments", nullptr, "Export Segments...", true},
    {ID_OFFLINE_DR_CALC, ID_OFFLINE_DR_CALC, M, "OnOfflineDRCalc", nullptr, "Dose Response...", true},
    {ID_OFFLINE_LYMPHATIC_CALC, ID_OFFLINE_LYMPHATIC_CALC, M, "OnOfflineLymphaticContractionsCalc", nullptr,
     "Lymphatic Analysis...", true},
    {ID_OFFLINE_RESPIRATORY_CALC, ID_OFFLINE_RESPIRATORY_CALC, M, "OnOfflineRespiratoryCalc", nullptr,
     "Respiratory Analysis...", true},
    {ID_OSB_PANEL, ID_OSB_PANEL, M, "OnOSBPanel", nullptr, "OSB Toolbar", true},
    {ID_OFFLINE_SPIKE_CALC, ID_OFFLINE_SPIKE_CALC, M, "OnOfflineSpikeCalc", nullptr, "Spike Sorting...", true},
    {ID_STIMULUS_RESPONSE_CALC, ID_STIMULUS_RESPONSE_CALC, M, "OnStimulusResponseCalc", nullptr, "Stimulus Response...",
     true},
    {ID_AUTOMARK_PEAK_ANALYSIS, ID_AUTOMARK_PEAK_ANALYSIS, M, "OnAutoMarkPeakAnalysis", nullptr, "AutoMark Peaks",
     true},
    {ID_EXPORT_EYE_TRACKING_DATA, ID_EXPORT_EYE_TRACKING_DATA, M, "OnExportEyeTrackingData", nullptr,
     "Export EyeTracking Data", true},
    {ID_SYNC_MAIN_WINDOW, ID_SYNC_MAIN_WINDOW, B, "OnSyncMainWindow", nullptr, "Synchronise Main Window", true},
    {ID_ADVANCED_ANALYSIS_SHORTCUT, ID_ADVANCED_ANALYSIS_SHORTCUT, B, "OnAdvancedAnalysisShortCut", nullptr,
     "Analysis Shortcut", true},

    // External devices.
    {ID_EXT_DEV_ENABLE_FIRST, ID_EXT_DEV_ENABLE_LAST, M | U, "OnExtDevEnableClicked", "OnExtDevMenuEnableUpdate",
     "Enable", true},
    {ID_EXT_DEV_SETUP_FIRST, ID_EXT_DEV_SETUP_LAST, M, "OnExtDevSetupClicked", nullptr, "Setup", true},
    {ID_EXT_DEVICE_TIMER, ID_EXT_DEVICE_TIMER, T, "OnExtDevRecordTimer", nullptr, "External Device Timer", true},

    // Help menu.
    {ID_SHOW_TIP_OF_THE_DAY, ID_SHOW_TIP_OF_THE_DAY, M, "OnShowTipOfTheDay", nullptr, "Tip of the day", true},
    {wxID_HELP, wxID_HELP, M, "OnHelp", nullptr, "&Help ( Manual )", true},
    {ID_QUICK_START, ID_QUICK_START, M, "OnQuickStart", nullptr, "QuickStart", true},
    {ID_QUICK_START2, ID_QUICK_START2, M, "OnQuickStart2", nullptr, "QuickStart", true},
    {ID_WEB_PAGE, ID_WEB_PAGE, M, "OnWebPage", nullptr, "Webpage", true},
    {ID_WEB_VIDEOS, ID_WEB_VIDEOS, M, "OnWebVideos", nullptr, "Tutorial Videos", true},
    {ID_FOCAL_HELP, ID_FOCAL_HELP, M, "OnFocalHelp", nullptr, "Focal Help", true},
    {ID_GANZFELD_HELP, ID_GANZFELD_HELP, M, "OnGanzfeldHelp", nullptr, "Ganzfeld Help", true},
    {ID_LANGUAGE_CHANGE, ID_LANGUAGE_CHANGE, M, "OnLanguageChange", nullptr, "Language", true},
    {wxID_ABOUT, wxID_ABOUT, M, "OnAboutApp", nullptr, "About Plurimond v4...", true},
    {ID_REPORT_BUG, ID_REPORT_BUG, M, "OnReportBug", nullptr, "Send a Bug Report...", true},
    {ID_CHECK_UPDATE, ID_CHECK_UPDATE, M, "OnCheckUpdate", nullptr, "Check for Updates...", true},
    {ID_SET_CONFIGURATION, ID_SET_CONFIGURATION, M, "OnSetConfiguration", nullptr, "Set Configuration...", true},
    {ID_DELETE_USER_PREFERENCES, ID_DELETE_USER_PREFERENCES, M, "DeleteUserPreferences", nullptr,
     "Reset to Factory Default", true},

    // Recording, macros, marks and keys.
    {ID_START, ID_START, M, "OnStart", nullptr, "Record", true},
    {ID_PREVIEW, ID_PREVIEW, M, "OnPreview", nullptr, "Preview", true},
    {ID_EDIT_MACRO, ID_EDIT_MACRO, M, "OnEditMacro", nullptr, "Macros:", true},
    {ID_MACRO_OFF, ID_MACRO_LAST, M, "OnRunMacro", nullptr, "Off", true},
    {ID_PLAYBACK_TIMER, ID_PLAYBACK_TIMER, T, "OnPlayBackTimer", nullptr, "Playback Timer", true},
    {ID_MACRO_TIMER, ID_MACRO_TIMER, T, "OnMacroTimer", nullptr, "Macro Timer", true},
    {ID_PRESET_MARK_FIRST, ID_PRESET_MARK_LAST, M, "OnPresetMarkFire", nullptr, "Preset Mark", true},
    {ID_KEYBOARD_CH_MENU_FIRST, ID_KEYBOARD_CH_MENU_LAST, M, "OnKeyboardChMenu", nullptr, "Channel Menu", true},
    {ID_KEY_LEFT, ID_KEY_LEFT, M, "OnKeyLeft", nullptr, "Left arrow key", true},
    {ID_KEY_RIGHT, ID_KEY_RIGHT, M, "OnKeyRight", nullptr, "Right arrow key", true},
    {ID_KEY_RETURN, ID_KEY_RETURN, M, "OnKeyReturn", nullptr, "Return key", true},
    {ID_SHOW_TIME_WINDOW, ID_SHOW_TIME_WINDOW, M, "OnShowTimeWindow", nullptr, "Add Meter", true},
    {ID_METER_TILE_FIRST, ID_METER_TILE_FIRST, B, "EditMeter", nullptr, "Edit Meter", true},

    // Window-level events.
    {wxID_ANY, wxID_ANY, CFrameCommand::PANE_CLOSE, "OnPaneClose", nullptr, "Close Pane", true},
    {ID_TIME_SCROLLBAR, ID_TIME_SCROLLBAR, CFrameCommand::SCROLL, "OnScroll", nullptr, "Time Scroll Bar", true},
    {ID_CHART_CURSORS, ID_CHART_CURSORS, CFrameCommand::CHART_CURSORS, "OnCursorsChange", nullptr, "Cursors", true},
    {ID_EEG_CHART_CURSORS, ID_EEG_CHART_CURSORS, CFrameCommand::CHART_CURSORS, "OnEEGCursorsChange", nullptr,
     "EEG Cursors", true},
    {wxID_ANY, wxID_ANY, CFrameCommand::SIZE, "OnSize", nullptr, "Size", true},
    {wxID_ANY, wxID_ANY, CFrameCommand::CLOSE, "OnExit", nullptr, "Close", true},
    {wxID_ANY, wxID_ANY, CFrameCommand::IDLE, "OnIdle", nullptr, "Idle", true},
};

} // namespace

const std::vector<CFrameCommand>& CMainFrameCommands::Rows()
{
    return kRows;
}

const CFrameCommand* CMainFrameCommands::Find(int id, unsigned kind)
{
    for (const CFrameCommand& row : kRows) {
        if ((row.kinds & kind) && row.Contains(id))
            return &row;
    }
    return nullptr;
}
