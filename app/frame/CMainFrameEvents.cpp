// The main frame's static event table and the labels of its commands.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CEEGDisplay.h"
#include "CMainFrameCommands.h"
#include "CZvoBaseChart.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    // File commands.
    EVT_MENU(wxID_NEW, CMainFrame::OnFileNew)
    EVT_BUTTON(wxID_NEW, CMainFrame::OnFileNew)
    EVT_MENU(wxID_OPEN, CMainFrame::OnFileOpen)
    EVT_BUTTON(wxID_OPEN, CMainFrame::OnFileOpen)
    EVT_MENU(wxID_SAVE, CMainFrame::OnFileSave)
    EVT_BUTTON(wxID_SAVE, CMainFrame::OnFileSave)
    EVT_MENU(wxID_SAVEAS, CMainFrame::OnFileSaveAs)
    EVT_MENU(ID_EMAIL_DOCUMENT, CMainFrame::OnEmailDocument)
    EVT_MENU(ID_IMPORT, CMainFrame::OnImport)
    EVT_MENU(ID_BATCH_IMPORT, CMainFrame::OnBatchImport)
    EVT_MENU(ID_IMPORT_SETTINGS, CMainFrame::OnImportSettingFromFile)
    EVT_MENU(ID_EXPORT, CMainFrame::OnExport)
    EVT_MENU(ID_DOC_PROPERTIES, CMainFrame::OnDocProperties)
    EVT_MENU(ID_BATCH_CONVERT, CMainFrame::OnBatchConvertPm1Files)
    EVT_MENU(ID_THEME_SAVE, CMainFrame::OnThemeSave)
    EVT_MENU(ID_THEME_LOAD, CMainFrame::OnThemeLoad)
    EVT_MENU(wxID_PRINT, CMainFrame::OnFilePrint)
    EVT_MENU(wxID_PREVIEW, CMainFrame::OnPrintPreview)
    EVT_MENU(wxID_PRINT_SETUP, CMainFrame::OnPageSetup)
    EVT_MENU(ID_PRINT_JOURNAL, CMainFrame::OnPrintJournal)
    EVT_MENU(ID_PRINT_ALL, CMainFrame::OnPrintAll)
    EVT_MENU_RANGE(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, CMainFrame::OnMRUFile)
    EVT_MENU(wxID_EXIT, CMainFrame::OnExitApp)

    // Edit commands.
    EVT_MENU(wxID_PREFERENCES, CMainFrame::OnPreferences)
    EVT_MENU(wxID_UNDO, CMainFrame::OnJrnlEdit)
    EVT_UPDATE_UI(wxID_UNDO, CMainFrame::OnJrnlEditUpdate)
    EVT_MENU(wxID_REDO, CMainFrame::OnJrnlEdit)
    EVT_UPDATE_UI(wxID_REDO, CMainFrame::OnJrnlEditUpdate)
    EVT_MENU(wxID_CUT, CMainFrame::OnCut)
    EVT_UPDATE_UI(wxID_CUT, CMainFrame::OnJrnlEditUpdate)
    EVT_MENU(wxID_COPY, CMainFrame::OnCopy)
    EVT_UPDATE_UI(wxID_COPY, CMainFrame::OnUpdateCopy)
    EVT_MENU(wxID_PASTE, CMainFrame::OnJrnlEdit)
    EVT_UPDATE_UI(wxID_PASTE, CMainFrame::OnJrnlEditUpdate)

    // View commands, windows and panes.
    EVT_MENU(ID_TOOLBAR_MAIN, CMainFrame::OnToolBarMain)
    EVT_UPDATE_UI(ID_TOOLBAR_MAIN, CMainFrame::OnUpdateToolBarMain)
    EVT_MENU(ID_TOOLBAR_VIEWS, CMainFrame::OnToolBarViews)
    EVT_UPDATE_UI(ID_TOOLBAR_VIEWS, CMainFrame::OnUpdateToolBarViews)
    EVT_MENU(ID_TOOLBAR_MACRO, CMainFrame::OnToolBarMacro)
    EVT_UPDATE_UI(ID_TOOLBAR_MACRO, CMainFrame::OnUpdateToolBarMacro)
    EVT_MENU(ID_TOOLBAR_RECORD, CMainFrame::OnToolBarRecord)
    EVT_UPDATE_UI(ID_TOOLBAR_RECORD, CMainFrame::OnUpdateToolRecord)
    EVT_MENU(ID_STATUSBAR_CLICK, CMainFrame::OnStatusbarClick)
    EVT_MENU(ID_STIM_PREFERENCES, CMainFrame::OnStimPreferences)
    EVT_BUTTON(ID_STIM_PREFERENCES, CMainFrame::OnStimPreferences)
    EVT_MENU(ID_VOLTMETER_PANEL, CMainFrame::OnVoltmeterPanel)
    EVT_MENU(ID_TOGGLE_CHANNEL_BAR, CMainFrame::OnToggleChannelBar)
    EVT_MENU(ID_SHOW_IMAGE_WINDOW, CMainFrame::OnShowImageWindow)
    EVT_MENU(ID_SHOW_MEDIA_WINDOW, CMainFrame::OnShowMediaWindow)
    EVT_MENU(ID_IMU_DISPLAY, CMainFrame::OnIMUDisplay)
    EVT_MENU(ID_MAIN_WINDOW_CLICK, CMainFrame::OnMainWindowClick)
    EVT_BUTTON(ID_MAIN_WINDOW_CLICK, CMainFrame::OnMainWindowClick)
    EVT_MENU(ID_ANALYSIS_CLICK, CMainFrame::OnAnalysisClick)
    EVT_BUTTON(ID_ANALYSIS_CLICK, CMainFrame::OnAnalysisClick)
    EVT_MENU(ID_FFT_WINDOW_CLICK, CMainFrame::OnFftWindowClick)
    EVT_BUTTON(ID_FFT_WINDOW_CLICK, CMainFrame::OnFftWindowClick)
    EVT_MENU(ID_ONLINE_XY_PANEL, CMainFrame::OnOnlineXYPanel)
    EVT_MENU(ID_JOURNAL_CLICK, CMainFrame::OnJournalClick)
    EVT_BUTTON(ID_JOURNAL_CLICK, CMainFrame::OnJournalClick)
    EVT_MENU(ID_MARKS_CLICK, CMainFrame::OnMarksClick)
    EVT_BUTTON(ID_MARKS_CLICK, CMainFrame::OnMarksClick)
    EVT_MENU(ID_MARKS_ADD, CMainFrame::OnMarksAdd)
    EVT_MENU(11673, CMainFrame::ResetMarkLocation)
    EVT_MENU(11674, CMainFrame::DisplayImageMarks)
    EVT_UPDATE_UI(11674, CMainFrame::UpdateDisplayImageMarksMenu)
    EVT_MENU(ID_RESET_CH_SIZE, CMainFrame::OnResetChSize)
    EVT_MENU(ID_DISPLAY_HALF, CMainFrame::OnDisplayHalf)
    EVT_BUTTON(ID_DISPLAY_HALF, CMainFrame::OnDisplayHalf)
    EVT_MENU(ID_DISPLAY_ZOOM, CMainFrame::OnDisplayZoom)
    EVT_BUTTON(ID_DISPLAY_ZOOM, CMainFrame::OnDisplayZoom)
    EVT_MENU(ID_DISPLAY_DOUBLE, CMainFrame::OnDisplayDouble)
    EVT_BUTTON(ID_DISPLAY_DOUBLE, CMainFrame::OnDisplayDouble)
    EVT_MENU(ID_DISPLAY_ZOOM_UNDO, CMainFrame::OnDisplayZoomUndo)
    EVT_MENU(ID_AUTOSCALE_ALL, CMainFrame::AutoScaleAll)
    EVT_MENU(ID_AUTO_OFFSET_ALL, CMainFrame::AutoOffsetAll)
    EVT_UPDATE_UI(ID_AUTO_OFFSET_ALL, CMainFrame::UpdateAutoOffsetAllMenu)
    EVT_MENU(ID_SET_TWO_CURSORS, CMainFrame::OnSetTwoCursors)
    EVT_BUTTON(ID_SET_TWO_CURSORS, CMainFrame::OnSetTwoCursors)
    EVT_MENU(ID_SET_ONE_CURSOR, CMainFrame::OnSetOneCursor)
    EVT_BUTTON(ID_SET_ONE_CURSOR, CMainFrame::OnSetOneCursor)
    EVT_MENU(ID_MAIN_TOOLBAR, CMainFrame::OnToolbarClick)
    EVT_MENU(ID_VIEW_LABEL_TOOL, CMainFrame::OnViewLabelClick)
    EVT_BUTTON(ID_VIEW_LABEL_BUTTON, CMainFrame::OnViewLabelClick)
    EVT_MENU(ID_VIEW_EDIT, CMainFrame::OnViewEdit)
    EVT_MENU(ID_VIEW_SAVE_PERSPECTIVE, CMainFrame::OnViewSavePerspective)
    EVT_MENU(ID_VIEW_DELETE, CMainFrame::OnViewDelete)
    EVT_MENU(ID_VIEW_CREATE_NEW, CMainFrame::OnViewCreateNew)
    EVT_MENU(ID_VIEW_CREATE_NEW_COPY, CMainFrame::OnViewCreateNewCopy)
    EVT_MENU(ID_VIEW_RENAME, CMainFrame::OnViewRename)
    EVT_MENU_RANGE(ID_VIEW_FIRST, ID_VIEW_LAST, CMainFrame::OnSetView)
    EVT_MENU(ID_SHOW_VIDEO_PLAYBACK_WINDOW, CMainFrame::OnShowVideoPlaybackWindow)
    EVT_MENU(ID_SET_VIDEO_OFFSET, CMainFrame::OnSetVideoOffset)
    EVT_MENU(ID_SHOW_EYE_TRACKING_WINDOW, CMainFrame::OnShowEyeTrackingWindow)
    EVT_MENU(ID_SHOW_VIDEO_PREVIEW_WINDOW, CMainFrame::OnShowVideoPreviewWindow)

    // Tools commands.
    EVT_MENU(ID_ADD_ALL_DATA_TO_JOURNAL, CMainFrame::OnAddAllDataToJournal)
    EVT_MENU(ID_ADD_TITLE_TO_JOURNAL, CMainFrame::OnAddTitleToJournal)
    EVT_MENU(ID_ADD_CH_DATA_TO_JOURNAL, CMainFrame::OnAddChDataToJournal)
    EVT_MENU(ID_ADD_IMAGE_TO_JOURNAL, CMainFrame::OnAddImageToJournal)
    EVT_MENU(ID_ADD_METER_DATA_TO_JOURNAL, CMainFrame::OnAddMeterDataToJournal)
    EVT_MENU(ID_ADD_METER_TITLE_TO_JOURNAL, CMainFrame::OnAddMeterTitleToJournal)
    EVT_MENU(ID_ADD_FFT_TITLE_TO_JOURNAL, CMainFrame::OnAddFFTTitleToJournal)
    EVT_MENU(ID_ADD_FFT_DATA_TO_JOURNAL, CMainFrame::OnAddFFTDataToJournal)
    EVT_MENU(ID_FIND_HARDWARE, CMainFrame::OnFindHardware)
    EVT_MENU(wxID_FIND, CMainFrame::OnFind)
    EVT_MENU(ID_FIND_NEXT, CMainFrame::OnFindNext)
    EVT_MENU(ID_AUTO_FIND, CMainFrame::OnAutoFind)
    EVT_MENU(ID_AUTOMARK_MOVED, CMainFrame::OnAutoMarkMoved)
    EVT_MENU(ID_GO_TO_TIME, CMainFrame::GoToTime)
    EVT_MENU(ID_LOCK_CURSORS, CMainFrame::OnLockCursors)
    EVT_UPDATE_UI(ID_LOCK_CURSORS, CMainFrame::OnLockCursorsUpdate)
    EVT_MENU(ID_EDIT_BLOCK, CMainFrame::OnEditBlock)
    EVT_MENU(ID_DOWNSAMPLE, CMainFrame::OnDownSample)
    EVT_MENU(ID_CROP_DATA, CMainFrame::CropData)
    EVT_MENU(ID_PLAYBACK, CMainFrame::OnPlayBack)
    EVT_MENU(ID_SEND_EEG_TABLE_TO_JOURNAL, CMainFrame::OnSendEEGTableToJournal)
    EVT_MENU(ID_CALC_SPIRO_DATA, CMainFrame::OnCalcSpiroData)
    EVT_MENU(ID_CALC_ECG_DATA, CMainFrame::OnCalcECGData)
    EVT_MENU(ID_CALC_BP_DATA, CMainFrame::OnCalcBPData)
    EVT_MENU(ID_CALC_PEAK_DATA, CMainFrame::OnCalcPeakData)

    // Settings, Experiment and scripting entries.
    EVT_MENU(ID_LOAD_SETTINGS_GROUP, CMainFrame::OnLoadSettingsGroup)
    EVT_MENU(ID_MANAGE_SETTINGS, CMainFrame::OnManageSettings)
    EVT_MENU(ID_DEFAULT_SETTING, CMainFrame::OnDefaultSetting)
    EVT_MENU_RANGE(ID_SETTING_FIRST, ID_SETTING_LAST, CMainFrame::OnSelectSetting)
    EVT_MENU(ID_EXPT_INTRO, CMainFrame::OnExptIntro)
    EVT_MENU(ID_EXPT_BACKGROUND, CMainFrame::OnExptBackGround)
    EVT_MENU(ID_EXPT_SETUP, CMainFrame::OnExptSetup)
    EVT_MENU(ID_EXPT_LAB, CMainFrame::OnExptLab)
    EVT_MENU(ID_EXPT_APPENDIX, CMainFrame::OnExptAppendix)
    EVT_MENU(ID_MANAGE_SCRIPTS, CMainFrame::OnManageScripts)
    EVT_MENU_RANGE(ID_SCRIPT_FIRST, ID_SCRIPT_LAST, CMainFrame::OnExecuteScript)

    // The Advanced menu's analysis modules and online panels.
    EVT_MENU(ID_PVLOOP_PANEL, CMainFrame::OnPVLoopPanel)
    EVT_UPDATE_UI(ID_PVLOOP_PANEL, CMainFrame::OnUpdateOnlinePVMenu)
    EVT_MENU(ID_OFFLINE_PVLOOP_CALC, CMainFrame::OnOfflinePVLoopCalc)
    EVT_MENU_RANGE(ID_BP_PANEL_FIRST, ID_BP_PANEL_LAST, CMainFrame::OnBPPanel)
    EVT_UPDATE_UI(ID_BP_PANEL_FIRST, CMainFrame::OnUpdateOnlineBPMenu)
    EVT_MENU(ID_OFFLINE_BP_CALC, CMainFrame::OnOfflineBPCalc)
    EVT_MENU(ID_BIOFEEDBACK_CALC, CMainFrame::OnBioFeedbackCalc)
    EVT_MENU(ID_OFFLINE_ECG_CALC, CMainFrame::OnOfflineECGCalc)
    EVT_MENU(ID_EXPORT_RR_INTERVAL, CMainFrame::OnExportRRInterval)
    EVT_MENU(ID_OFFLINE_CA_CALC, CMainFrame::OnOfflineCACalc)
    EVT_MENU(ID_OFFLINE_ACTION_POTENTIAL_CALC, CMainFrame::OnOfflineActionPotentialCalc)
    EVT_MENU(ID_OFFLINE_ERG_CALC, CMainFrame::OnOfflineERGCalc)
    EVT_BUTTON(ID_OFFLINE_ERG_CALC, CMainFrame::OnOfflineERGCalc)
    EVT_MENU(ID_CALIBRATE_GASES, CMainFrame::OnCalibrateGases)
    EVT_MENU(ID_CALIBRATE_FLOWHEAD, CMainFrame::OnCalibrateFlowHead)
    EVT_MENU(ID_METABOLIC_PANEL, CMainFrame::OnMetabolicPanel)
    EVT_UPDATE_UI(ID_METABOLIC_PANEL, CMainFrame::OnUpdateOnlineMCMenu)
    EVT_MENU(ID_OFFLINE_METABOLIC_CALC, CMainFrame::OnOfflineMetabolicCalc)
    EVT_MENU(ID_EEG_VIEW_MONTAGE, CMainFrame::OnEEGViewMontage)
    EVT_MENU(ID_OFFLINE_ERP_CALC, CMainFrame::OnOfflineERPCalc)
    EVT_MENU(ID_EXPORT_EEG_SEGMENTS, CMainFrame::OnExportEEGSegments)
    EVT_MENU(ID_OFFLINE_DR_CALC, CMainFrame::OnOfflineDRCalc)
    EVT_MENU(ID_OFFLINE_LYMPHATIC_CALC, CMainFrame::OnOfflineLymphaticContractionsCalc)
    EVT_MENU(ID_OFFLINE_RESPIRATORY_CALC, CMainFrame::OnOfflineRespiratoryCalc)
    EVT_MENU(ID_OSB_PANEL, CMainFrame::OnOSBPanel)
    EVT_MENU(ID_OFFLINE_SPIKE_CALC, CMainFrame::OnOfflineSpikeCalc)
    EVT_MENU(ID_STIMULUS_RESPONSE_CALC, CMainFrame::OnStimulusResponseCalc)
    EVT_MENU(ID_AUTOMARK_PEAK_ANALYSIS, CMainFrame::OnAutoMarkPeakAnalysis)
    EVT_MENU(ID_EXPORT_EYE_TRACKING_DATA, CMainFrame::OnExportEyeTrackingData)
    EVT_BUTTON(ID_SYNC_MAIN_WINDOW, CMainFrame::OnSyncMainWindow)
    EVT_BUTTON(ID_ADVANCED_ANALYSIS_SHORTCUT, CMainFrame::OnAdvancedAnalysisShortCut)

    // External devices.
    EVT_MENU_RANGE(ID_EXT_DEV_ENABLE_FIRST, ID_EXT_DEV_ENABLE_LAST, CMainFrame::OnExtDevEnableClicked)
    EVT_UPDATE_UI_RANGE(ID_EXT_DEV_ENABLE_FIRST, ID_EXT_DEV_ENABLE_LAST, CMainFrame::OnExtDevMenuEnableUpdate)
    EVT_MENU_RANGE(ID_EXT_DEV_SETUP_FIRST, ID_EXT_DEV_SETUP_LAST, CMainFrame::OnExtDevSetupClicked)
    EVT_TIMER(ID_EXT_DEVICE_TIMER, CMainFrame::OnExtDevRecordTimer)

    // Help menu.
    EVT_MENU(ID_SHOW_TIP_OF_THE_DAY, CMainFrame::OnShowTipOfTheDay)
    EVT_MENU(wxID_HELP, CMainFrame::OnHelp)
    EVT_MENU(ID_QUICK_START, CMainFrame::OnQuickStart)
    EVT_MENU(ID_QUICK_START2, CMainFrame::OnQuickStart2)
    EVT_MENU(ID_WEB_PAGE, CMainFrame::OnWebPage)
    EVT_MENU(ID_WEB_VIDEOS, CMainFrame::OnWebVideos)
    EVT_MENU(ID_FOCAL_HELP, CMainFrame::OnFocalHelp)
    EVT_MENU(ID_GANZFELD_HELP, CMainFrame::OnGanzfeldHelp)
    EVT_MENU(ID_LANGUAGE_CHANGE, CMainFrame::OnLanguageChange)
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAboutApp)
    EVT_MENU(ID_REPORT_BUG, CMainFrame::OnReportBug)
    EVT_MENU(ID_CHECK_UPDATE, CMainFrame::OnCheckUpdate)
    EVT_MENU(ID_SET_CONFIGURATION, CMainFrame::OnSetConfiguration)
    EVT_MENU(ID_DELETE_USER_PREFERENCES, CMainFrame::DeleteUserPreferences)

    // Recording, macros, marks and keys.
    EVT_MENU(ID_START, CMainFrame::OnStart)
    EVT_MENU(ID_PREVIEW, CMainFrame::OnPreview)
    EVT_MENU(ID_EDIT_MACRO, CMainFrame::OnEditMacro)
    EVT_MENU_RANGE(ID_MACRO_OFF, ID_MACRO_LAST, CMainFrame::OnRunMacro)
    EVT_TIMER(ID_PLAYBACK_TIMER, CMainFrame::OnPlayBackTimer)
    EVT_TIMER(ID_MACRO_TIMER, CMainFrame::OnMacroTimer)
    EVT_MENU_RANGE(ID_PRESET_MARK_FIRST, ID_PRESET_MARK_LAST, CMainFrame::OnPresetMarkFire)
    EVT_MENU_RANGE(ID_KEYBOARD_CH_MENU_FIRST, ID_KEYBOARD_CH_MENU_LAST, CMainFrame::OnKeyboardChMenu)
    EVT_MENU(ID_KEY_LEFT, CMainFrame::OnKeyLeft)
    EVT_MENU(ID_KEY_RIGHT, CMainFrame::OnKeyRight)
    EVT_MENU(ID_KEY_RETURN, CMainFrame::OnKeyReturn)
    EVT_MENU(ID_SHOW_TIME_WINDOW, CMainFrame::OnShowTimeWindow)
    EVT_BUTTON(ID_METER_TILE_FIRST, CMainFrame::EditMeter)

    // Window-level events.
    EVT_COMMAND(ID_VIEW_LABEL_BUTTON, wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, CMainFrame::OnViewLabelClick)
    EVT_COMMAND(ID_CHART_CURSORS, wxEVT_ZVO_CHART_CURSORS_MOVE, CMainFrame::OnCursorsChange)
    EVT_COMMAND(ID_EEG_CHART_CURSORS, wxEVT_ZVO_CHART_CURSORS_MOVE, CMainFrame::OnEEGCursorsChange)
    EVT_AUI_PANE_CLOSE(CMainFrame::OnPaneClose)
    EVT_COMMAND_SCROLL(ID_TIME_SCROLLBAR, CMainFrame::OnScroll)
    EVT_SIZE(CMainFrame::OnSize)
    EVT_CLOSE(CMainFrame::OnExit)
    EVT_IDLE(CMainFrame::OnIdle)
wxEND_EVENT_TABLE()
    // clang-format on

    wxIMPLEMENT_CLASS(CMainFrame, wxFrame);

wxString CMainFrame::GetCommandLabel(int id) const
{
    if (wxMenuBar* bar = GetMenuBar()) {
        if (wxMenuItem* item = bar->FindItem(id)) {
            const wxString label = item->GetItemLabelText().Strip(wxString::both);
            if (!label.empty())
                return label;
        }
    }
    for (wxAuiToolBar* toolbar : {m_main_toolbar, m_views_toolbar, m_macro_toolbar}) {
        if (!toolbar)
            continue;
        if (wxAuiToolBarItem* tool = toolbar->FindTool(id)) {
            if (!tool->GetLabel().empty())
                return tool->GetLabel();
            if (!tool->GetShortHelp().empty())
                return tool->GetShortHelp();
        }
    }
    if (const CFrameCommand* row = CMainFrameCommands::Find(id, ~0u))
        return wxMenuItem::GetLabelText(wxGetTranslation(row->label)).Strip(wxString::both);
    return wxString::Format(wxT("#%d"), id);
}

// New acquisition settings reach the main recording window and a shown EEG pane, then the
// views follow them.
void CMainFrame::OnAcqSettingsChanged()
{
    if (m_main_window)
        m_main_window->OnAcqSettingsChanged();
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->UpdateEEGMontages();
    ViewChanged();
}
