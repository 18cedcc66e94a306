// The main frame's user-interface state: title, file-change refresh, menus that follow
// the document, toolbar and pane visibility, views, the recording-state reactions and the
// one redraw entry.
#include "CMainFrame.h"

#include "CAnalysisWindow.h"
#include "CBioFeedbackDisplay.h"
#include "CDataModule.h"
#include "CDocumentMenus.h"
#include "CDisplayChannel.h"
#include "CEEGDisplay.h"
#include "CFFTWindow.h"
#include "CJournalPanel.h"
#include "CMainWinChView.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CScopeWindow.h"
#include "CTextEntryQuestion.h"
#include "CTraceLog.h"
#include "CVideoPlaybackPanel.h"
#include "CzvoEyeTrackingDisplay.h"
#include "CzvoIMUDisplayGC.h"
#include "MainFrameIds.h"
#include "MainFramePictures.h"
#include "ZvoColourConversion.h"
#include "wxEmail.h"
#include "zvoImageDisplay.h"
#include "zvoVoltText.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>

namespace {

// Bits of the document's toolbar-visibility word.
constexpr uint64_t TOOLBAR_BITS = 0x3C000;
constexpr uint64_t VIDEO_PANES = 0x100 | 0x800;
constexpr uint64_t LOW_32_BITS = 0xFFFFFFFFu;
// The bits SaveToolBarsVisibility writes (0 to 10 and 13); it keeps all others.
constexpr uint64_t RECORDED_PANE_BITS = 0x7FF | 0x2000;

} // namespace

// ---- Title and refresh.

void CMainFrame::UpdateTitle()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateTitle enter \n"));
    m_document->SetFileName(m_file_name);
    wxString title = m_file_name.empty() ? _("Untitled") : wxFileName(m_file_name).GetName();
    wxString names;
    wxString serials;
    wxString levels;
    m_document->DataModule().GetCurrentHardwareInfo(names, serials, levels);
    title += wxT(" - ") + names;
    if (!m_settings_file_name.empty())
        title += wxT(" - ") + wxFileName(m_settings_file_name).GetName();
    else
        title += wxT(" - None");
    title += wxT(" - Plurimond");
    SetTitle(title);
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->UpdateEEGDialog(m_document);
}

void CMainFrame::OnFileChanged()
{
    CTraceLog::Append(wxT("CMainFrame::OnFileChanged enter \n"));
    if (m_video_playback_panel)
        m_video_playback_panel->OnNewFile();
    if (m_main_window)
        m_main_window->OnFileChanged(true);
    if (m_analysis_window)
        m_analysis_window->OnFileChanged();
    if (m_scope_window)
        m_scope_window->OnFileChanged();
    UpdateViewToolBar();
    if (m_main_window)
        m_main_window->OnAcqSettingsChanged();
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->UpdateEEGMontages();
    ViewChanged();
    CloseAdvancedDialogs();
    UpdateTitle();
    UpdateExperimentMenu();
    EnableMenuItems();
    UpdateRecentFilesMenu();
    ApplyFileChangeLayout();
    CTraceLog::Append(wxT("CMainFrame::OnFileChanged exit \n"));
}

// The pane layout after a change of file: the toolbars shown, the EEG display bound when the
// word shows it, the video panes' bits cleared and the video playback pane hidden; the
// current view keeps the result.
void CMainFrame::ApplyFileChangeLayout()
{
    uint64_t word = m_document->ToolbarVisibility();
    if (m_main_toolbar)
        m_aui_manager.GetPane(m_main_toolbar).BestSize(m_main_toolbar_width, m_toolbar_height);
    if (m_views_toolbar)
        m_aui_manager.GetPane(m_views_toolbar).BestSize(m_views_toolbar_width, m_toolbar_height);
    ShowPane(m_main_toolbar, true);
    ShowPane(m_views_toolbar, true);
    if (m_macro_toolbar)
        ShowPane(m_macro_toolbar, m_macro_toolbar->GetToolCount() > 0);
    if ((word & 0x40) && m_eeg_display) {
        m_eeg_pane_shown = true;
        m_eeg_display->UpdateEEGDialog(m_document);
    }
    word &= ~VIDEO_PANES;
    m_document->SetToolbarVisibility(word);
    ShowPane(m_video_playback_panel, false);
    ShowPane(m_video_preview_panel, false);
    m_video_playback_pane_shown = false;
    m_aui_manager.Update();
    m_document->GetCurrentView().m_voltmeter_perspective = m_aui_manager.SavePerspective();
}

void CMainFrame::OnDataChanged()
{
    UpdateGraph(false);
}

void CMainFrame::OnDisplayDataChanged()
{
    UpdateGraph(false);
}

void CMainFrame::FindHardware()
{
    const int model = m_document->DataModule().GetDeviceModelNumber();
    m_document->FindHardware(true, true);
    UpdateTitle();
    if (m_document->DataModule().GetDeviceModelNumber() != model) {
        UpdateSettingsMenu();
        UpdateExperimentMenu();
    }
    OnFileChanged();
}

void CMainFrame::EnableMenuItems()
{
    CTraceLog::Append(wxT("CMainFrame::EnableMenuItems entered\n"));
    if (wxMenuBar* bar = GetMenuBar()) {
        const bool data = m_document->GetTotalTimeInFile() > 0 && !m_document->IsRecordingInScopeMode();
        bar->Enable(ID_ANALYSIS_CLICK, data);
        bar->Enable(ID_FFT_WINDOW_CLICK, data);
        bar->Enable(ID_STIM_PREFERENCES, m_document->GetAcquisitionSettings().m_num_dac_available > 0);
    }
    if (m_macro_toolbar)
        UpdateMacroToolBar();
}

bool CMainFrame::SaveExistingFileIfNeeded(bool save_without_asking)
{
    if (!m_document->DataModule().IsFileChanged())
        return true;
    if (!save_without_asking) {
        const int answer = wxMessageBox(_("Would you like to Save the Current File?"), _("Save File"),
                                        wxYES_NO | wxICON_QUESTION, this);
        if (answer != wxYES)
            return true;
    }
    // A save that did not complete keeps the caller from replacing the unsaved data.
    return SaveFile();
}

// ---- Menus that follow the document.

void CMainFrame::UpdateSettingsMenu()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateSettingsMenu \t"));
    wxMenuBar* bar = GetMenuBar();
    if (bar) {
        int position = bar->FindMenu(_("Settings"));
        if (position == wxNOT_FOUND)
            position = 4;
        const wxString group = m_document->DataModule().GetCurrentSettingList();
        CTraceLog::Append(group + wxT(" \n"));
        wxString family;
        const wxString suffix = m_document->GetDeviceExptAppendString(family);
        m_setting_group.SetAppSupportFolder(m_app_support_folder);
        m_setting_group.LoadFile(group, suffix);
        CTraceLog::Append(wxT("CMainFrame::UpdateSettingsMenu GetMenu \n"));
        wxMenu* menu = m_setting_group.GetSettingsMenu();
        CTraceLog::Append(wxString::Format(wxT("CMainFrame::UpdateSettingsMenu ReplaceMenu : %d\n"), position));
        PlaceMenu(*bar, menu, _("Settings"), position);
        m_settings_menu = menu;
    }
    CTraceLog::Append(wxT("CMainFrame::UpdateSettingsMenu Exit \n"));
}

void CMainFrame::UpdateExperimentMenu()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateExperimentMenu entered\n"));
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    if (!m_experiment_pages_available) {
        if (m_experiment_menu_index >= 0) {
            delete bar->Remove(static_cast<size_t>(m_experiment_menu_index));
            m_experiment_menu = nullptr;
            m_experiment_menu_index = -1;
        }
        return;
    }
    wxMenu* menu = CDocumentMenus::ExperimentMenu();
    PlaceMenu(*bar, menu, _("Experiment"), m_experiment_menu_index);
    m_experiment_menu = menu;
}

void CMainFrame::PlaceMenu(wxMenuBar& bar, wxMenu* menu, const wxString& title, int& index)
{
    if (index < 0) {
        bar.Append(menu, title);
        index = static_cast<int>(bar.GetMenuCount()) - 1;
    } else {
        delete bar.Replace(static_cast<size_t>(index), menu, title);
    }
}

void CMainFrame::OnManageScripts(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnManageScripts enter: \n"));
    m_document->ManageScripts();
    UpdateScriptingMenu();
}

void CMainFrame::UpdateScriptingMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar || !m_main_window)
        return;
    wxMenu* menu = CDocumentMenus::AdvancedMenu(
        *m_document, m_main_window->IsPVLoopPanelVisible(), m_main_window->IsBPPanelVisible(),
        m_main_window->IsMetabolicPanelVisible(), m_main_window->IsOSBPanelVisible());
    PlaceMenu(*bar, menu, _("Advanced"), m_advanced_menu_index);
    m_advanced_menu = menu;
}

void CMainFrame::EmailIfCrashed()
{
    CTraceLog::Append(wxT("CMainFrame::EmailIfCrashed entered\n"));
    if (!m_document->Crashed())
        return;
    if (wxMessageBox(_("Would you like to Email a bug Report?"), _("Bug Report"), wxYES_NO | wxCANCEL | wxICON_QUESTION,
                     this) != wxYES)
        return;
    wxMailMessage message = CrashFilesMessage(
        wxString::Format(wxT("plurimond v%f crash report."), static_cast<double>(CPlxDocument::PROGRAM_VERSION)));
    const wxString log_file = m_document->GetCrashLogFile();
    wxTextFile log;
    if (wxFileExists(log_file) && log.Open(log_file)) {
        for (size_t i = 1; i < log.GetLineCount(); ++i)
            message.m_body += log.GetLine(i) + wxT("\n");
    }
    message.m_body += wxT("\n");
    if (!SendMail(message))
        ShowManualMailRequest();
}

// ---- Toolbars, panes and views.

void CMainFrame::UpdateViewToolBar()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateViewToolBar entered\n"));
    if (!m_views_toolbar)
        return;
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_views_toolbar);
    pane.DockFixed(false);
    const int tools = static_cast<int>(m_views_toolbar->GetToolCount());
    const int view_tools = tools - 1;
    const int views = static_cast<int>(m_document->MainWindowViews().size());
    for (int i = 0; i < view_tools && i < views; ++i)
        m_views_toolbar->SetToolLabel(ID_VIEW_FIRST + i, m_document->MainWindowViews()[size_t(i)].m_view_name);
    for (int i = std::max(view_tools, 0); i < views; ++i)
        m_views_toolbar->AddTool(ID_VIEW_FIRST + i, m_document->MainWindowViews()[size_t(i)].m_view_name,
                                 wxBitmap(blank_xpm), wxString(), wxITEM_RADIO);
    if (views < tools) {
        for (int id = ID_VIEW_FIRST + views; id < ID_VIEW_FIRST + view_tools; ++id)
            m_views_toolbar->DeleteTool(id);
    }
    m_views_toolbar->ToggleTool(ID_VIEW_FIRST + m_document->CurrentViewIndex(), true);
    m_views_toolbar->Realize();
    m_views_toolbar_width = m_views_toolbar->GetBestSize().GetWidth();
    pane.BestSize(m_views_toolbar_width, m_toolbar_height).DockFixed(true);
    RepositionToolbarsIfNeeded();
    CTraceLog::Append(wxT("CMainFrame::UpdateViewToolBar exit\n"));
}

void CMainFrame::UpdateMacroToolBar()
{
    if (!m_macro_toolbar)
        return;
    CTraceLog::Append(wxT("CMainFrame::UpdateMacroToolBar entered\n"));
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_macro_toolbar);
    pane.DockFixed(false);
    const int tools = static_cast<int>(m_macro_toolbar->GetToolCount());
    int macro_tools = tools - 2;
    const std::vector<CMacroSequence>& macros = m_document->DataModule().GetMacroVector();
    const int count = static_cast<int>(macros.size());
    if (macro_tools < 0 && count > 0) {
        m_macro_toolbar->AddTool(ID_MACRO_OFF, _("Off"), wxBitmap(blank_xpm), wxString(), wxITEM_RADIO);
        macro_tools = tools - 1;
    }
    if (macro_tools >= 0) {
        for (int i = 0; i < macro_tools && i < count; ++i)
            m_macro_toolbar->SetToolLabel(ID_MACRO_FIRST + i, macros[size_t(i)].m_name);
        for (int i = macro_tools; i < count; ++i)
            m_macro_toolbar->AddTool(ID_MACRO_FIRST + i, macros[size_t(i)].m_name, wxBitmap(blank_xpm), wxString(),
                                     wxITEM_RADIO);
        if (count <= macro_tools) {
            for (int id = ID_MACRO_FIRST + count; id < ID_MACRO_FIRST + macro_tools; ++id)
                m_macro_toolbar->DeleteTool(id);
        }
        if (m_macro_toolbar->GetToolCount() == 2)
            m_macro_toolbar->DeleteTool(ID_MACRO_OFF);
    }
    m_macro_toolbar->Realize();
    m_macro_toolbar_width = m_macro_toolbar->GetEffectiveMinSize().GetWidth();
    pane.BestSize(m_macro_toolbar_width, m_toolbar_height).DockFixed(true);
    m_aui_manager.Update();
    RepositionToolbarsIfNeeded();
}

void CMainFrame::RepositionToolbarsIfNeeded()
{
    if (!m_macro_toolbar)
        return;
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_macro_toolbar);
    if (!(m_document->ToolbarVisibility() & 0x20000)) {
        pane.Hide();
        return;
    }
    pane.Show();
    // Screen positions exist only while the frame is shown.
    if (!IsShown())
        return;
    const wxRect toolbar(m_macro_toolbar->GetScreenPosition(), m_macro_toolbar->GetSize());
    const wxRect frame(GetScreenPosition(), GetSize());
    if (toolbar.x + toolbar.width - 1 > frame.x + frame.width) {
        pane.Row(3).Position(1);
        m_aui_manager.Update();
    }
}

void CMainFrame::RenameView()
{
    CTraceLog::Append(wxT("CMainFrame::RenameView entered\n"));
    CMainWinChView& view = m_document->GetCurrentView();
    CTextEntryQuestion::Ask(this, _("Please enter the View Name"), _("Edit View Name Dialog"), view.m_view_name);
    UpdateViewToolBar();
}

void CMainFrame::ViewChanged()
{
    CTraceLog::Append(wxString::Format(wxT("CMainFrame::ViewChanged: m_current_window = %d \n"), m_window_mode));
    CMainWinChView& view = m_document->GetCurrentView();
    if (m_online_xy_panel)
        m_online_xy_panel->ChangeView();
    if (m_window_mode == 0 && m_main_window)
        m_main_window->OnViewChanged();
    else if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->OnViewChanged();
    else if (m_window_mode == 2 && m_scope_window)
        m_scope_window->OnViewChanged();
    m_aui_manager.LoadPerspective(view.m_voltmeter_perspective, false);
    ApplyPaneCaptions();
    SetToolBarPaneBestSizes();
    UpdateToolBarsVisibility();
    UpdateVoltmeterVisibility();
    m_aui_manager.Update();
    UpdateGraph(false);
}

void CMainFrame::SaveViewPerspective()
{
    CTraceLog::Append(wxT("CMainFrame::SaveViewPerspective entered\n"));
    CMainWinChView& view = m_document->GetCurrentView();
    uint32_t flags = 0;
    if (m_online_xy_panel && m_aui_manager.GetPane(m_online_xy_panel).IsShown())
        flags |= 0x1;
    if (m_voltmeter_shown)
        flags |= 0x2;
    if (m_main_window) {
        if (m_main_window->IsMetabolicPanelVisible())
            flags |= 0x4;
        if (m_main_window->IsStimPanelVisible())
            flags |= 0x10;
        if (m_main_window->IsPVLoopPanelVisible())
            flags |= 0x8;
    }
    view.m_show_flags = flags;
    SetToolBarPaneBestSizes();
    view.m_voltmeter_perspective = m_aui_manager.SavePerspective();
    CTraceLog::Append(wxT("CMainFrame::SaveViewPerspective exited\n"));
}

void CMainFrame::UpdateToolBarsVisibility()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateToolBarsVisibility entered\n"));
    const uint64_t word = (m_document->ToolbarVisibility() & LOW_32_BITS) | TOOLBAR_BITS;
    if (m_macro_toolbar)
        m_aui_manager.GetPane(m_macro_toolbar).Show(m_macro_toolbar->GetToolCount() > 0);
    m_document->SetToolbarVisibility(word);
    LoadToolBarsVisibility();
    SaveToolBarsVisibility();
    const long index = m_document->DataModule().GetDisplaySettings().m_analysis_button_index;
    m_analysis_button_index = (index >= 0 && index <= 14) ? static_cast<int>(index) : 0;
    CTraceLog::Append(wxT("CMainFrame::UpdateToolBarsVisibility exit\n"));
}

bool CMainFrame::IsPaneShown(wxWindow* window)
{
    return window && m_aui_manager.GetPane(window).IsShown();
}

void CMainFrame::ShowPane(wxWindow* window, bool show)
{
    if (window)
        m_aui_manager.GetPane(window).Show(show);
}

void CMainFrame::SaveToolBarsVisibility()
{
    // The six pane-shown flags follow their panes; a pane closed with its own button is
    // hidden by now.
    m_eeg_pane_shown = IsPaneShown(m_eeg_display);
    m_image_pane_shown = IsPaneShown(m_image_display);
    m_eye_tracking_pane_shown = IsPaneShown(m_eye_tracking_display);
    m_video_playback_pane_shown = IsPaneShown(m_video_playback_panel);
    m_biofeedback_pane_shown = IsPaneShown(m_biofeedback_display);
    m_imu_pane_shown = IsPaneShown(m_imu_display);
    uint64_t word = m_document->ToolbarVisibility() & LOW_32_BITS;
    uint64_t shown = 0;
    if (m_main_window) {
        shown |= m_main_window->IsStimPanelVisible() ? 0x1 : 0;
        shown |= m_main_window->IsPVLoopPanelVisible() ? 0x8 : 0;
        shown |= m_main_window->IsChannelBarShown() ? 0 : 0x10;
    } else {
        // Without the main recording window its three bits stay as they are.
        shown |= word & (0x1 | 0x8 | 0x10);
    }
    shown |= m_voltmeter_shown ? 0x2 : 0;
    shown |= IsPaneShown(m_online_xy_panel) ? 0x4 : 0;
    shown |= IsPaneShown(m_journal_panel) ? 0x20 : 0;
    shown |= m_eeg_pane_shown ? 0x40 : 0;
    shown |= m_image_pane_shown ? 0x80 : 0;
    shown |= m_video_playback_pane_shown ? 0x100 : 0;
    shown |= m_eye_tracking_pane_shown ? 0x200 : 0;
    shown |= m_biofeedback_pane_shown ? 0x400 : 0;
    shown |= m_imu_pane_shown ? 0x2000 : 0;
    word = (word & ~RECORDED_PANE_BITS) | shown;
    m_document->SetToolbarVisibility(word);
    if (wxMenuBar* bar = GetMenuBar()) {
        if (wxMenuItem* item = bar->FindItem(ID_PVLOOP_PANEL); item && item->IsCheckable())
            item->Check((word & 0x8) != 0);
    }
    if (m_view_menu) {
        m_view_menu->Check(ID_TOGGLE_CHANNEL_BAR, (word & 0x10) == 0);
        m_view_menu->Check(ID_VOLTMETER_PANEL, (word & 0x2) != 0);
        m_view_menu->Check(ID_IMU_DISPLAY, m_imu_pane_shown);
    }
}

void CMainFrame::LoadToolBarsVisibility()
{
    if (m_main_window)
        m_main_window->SetToolbarVisibility();
    const uint64_t word = m_document->ToolbarVisibility();
    const bool eeg_was_hidden = !IsPaneShown(m_eeg_display);
    const std::pair<wxWindow*, uint64_t> panes[] = {{m_biofeedback_display, 0x400},  {m_imu_display, 0x2000},
                                                    {m_eye_tracking_display, 0x200}, {m_online_xy_panel, 0x4},
                                                    {m_journal_panel, 0x20},         {m_eeg_display, 0x40},
                                                    {m_image_display, 0x80}};
    for (const auto& [window, bit] : panes)
        ShowPane(window, (word & bit) != 0);
    if (eeg_was_hidden && (word & 0x40) && m_eeg_display)
        m_eeg_display->UpdateEEGDialog(m_document);
    ShowPane(m_main_toolbar, (word & 0x4000) != 0);
    ShowPane(m_views_toolbar, (word & 0x8000) != 0);
    if (m_macro_toolbar)
        ShowPane(m_macro_toolbar, (word & 0x20000) != 0 && m_macro_toolbar->GetToolCount() > 0);
}

void CMainFrame::UpdateVoltmeterVisibility()
{
    CTraceLog::Append(wxT("CMainFrame::UpdateVoltmeterVisibility entered\n"));
    CMainWinChView& view = m_document->GetCurrentView();
    m_voltmeter_shown = (view.m_show_flags & 0x2) != 0;
    const bool xy_shown = (view.m_show_flags & 0x1) != 0;
    ShowPane(m_online_xy_panel, xy_shown);
    if (xy_shown && m_online_xy_panel)
        m_online_xy_panel->RedrawWindow();
    const size_t entries = m_voltmeter_shown ? view.m_voltmeter_channels.size() : 0;
    const int shown = static_cast<int>(std::min<size_t>(entries, NUM_METER_TILES));
    for (int k = 0; k < shown; ++k) {
        zvoVoltText* tile = m_meter_tiles[k];
        if (!tile)
            continue;
        wxAuiPaneInfo& pane = m_aui_manager.GetPane(tile);
        if (!pane.IsShown())
            pane.Show().Dock();
        const Dspl_Channel_info& entry = view.m_voltmeter_channels[size_t(k)];
        if (entry.m_ch_index < 0 || !entry.m_p_dspl_channel)
            continue;
        tile->SetForegroundColour(ToWxColour(entry.m_p_dspl_channel->GetLineColor()));
        pane.Caption(entry.m_p_dspl_channel->GetVoltmeterTitle(entry.m_meter_function));
        tile->m_display_style = entry.m_meter_style;
        tile->SizeChanged();
        tile->Refresh();
    }
    for (int k = shown; k < NUM_METER_TILES; ++k)
        ShowPane(m_meter_tiles[k], false);
    m_aui_manager.Update();
    CTraceLog::Append(wxT("CMainFrame::UpdateVoltmeterVisibility exit\n"));
}

// ---- Recording state.

void CMainFrame::OnRecordingStarted(bool record)
{
    const bool saving = (m_document->DataModule().GetRecordFlags() & 0x01) != 0;
    if (m_main_toolbar) {
        if (saving) {
            SetToolPicture(ID_START, m_stop_tool_xpm);
            m_main_toolbar->EnableTool(ID_PREVIEW, false);
        } else {
            SetToolPicture(ID_PREVIEW, m_stop_tool_xpm);
            SetToolPicture(ID_START, m_record_tool_xpm);
            m_main_toolbar->EnableTool(ID_PREVIEW, true);
        }
        m_main_toolbar->Refresh();
    }
    if (m_main_window)
        m_main_window->OnRecordingStarted(record);
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, false);
        bar->EnableTop(2, true);
    }
    EnableFileTools(false);
    if (m_main_toolbar)
        m_main_toolbar->Realize();
    m_is_recording = true;
    UpdateAdvancedWindows();
}

void CMainFrame::OnRecordingStopped(bool thread_stopped, int code)
{
    m_is_recording = false;
    if (m_main_window)
        m_main_window->OnRecordingStopped(thread_stopped, m_start_requested, code);
    m_start_requested = false;
    if (wxMenuBar* bar = GetMenuBar()) {
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            bar->EnableTop(i, true);
    }
    EnableFileTools(true);
    UpdateScriptingMenu();
    EnableMenuItems();
    if (m_main_toolbar) {
        SetToolPicture(ID_START, m_record_tool_xpm);
        SetToolPicture(ID_PREVIEW, m_preview_tool_xpm);
        m_main_toolbar->EnableTool(ID_PREVIEW, true);
        m_main_toolbar->Realize();
    }
    UpdateAdvancedWindows();
}

void CMainFrame::SetPreviewSaveDataMode(bool save)
{
    if (m_main_window)
        m_main_window->SetPreviewSaveDataMode(save);
}

// The open analysis dialogs are hidden while recording and shown after it, in the order PV
// loop, blood pressure, calcium, action potential, lymphatic, ECG, dose response,
// respiratory, metabolic (both slots), then the EEG montages while the EEG pane is shown,
// then ERP and spikes.
void CMainFrame::UpdateAdvancedWindows()
{
    static constexpr int ORDER[] = {0, 1, 2, 3, 10, 4, 5, 6, 7, 8, -1, 9, 11};
    static_assert(sizeof(ORDER) / sizeof(ORDER[0]) == NUM_ANALYSIS_DIALOGS + 1, "every slot once");
    for (int slot : ORDER) {
        if (slot < 0) {
            if (m_eeg_pane_shown && m_eeg_display)
                m_eeg_display->UpdateEEGMontages();
        } else if (wxWindow* dialog = m_analysis_dialogs[slot]) {
            dialog->Show(!m_is_recording);
        }
    }
}

void CMainFrame::SwitchtoMainWindow()
{
    CTraceLog::Append(wxT("CMainFrame::SwitchtoMainWindow entered\n"));
    if (m_window_mode == 0)
        return;
    if ((m_document->DataModule().GetRecordFlags() & 0x10) && GetMenuBar())
        GetMenuBar()->EnableTop(5, false);
    m_window_mode = 0;
    if (m_main_window)
        m_main_window->Show();
    for (wxWindow* window : {static_cast<wxWindow*>(m_analysis_window), static_cast<wxWindow*>(m_scope_window),
                             static_cast<wxWindow*>(m_fft_window)}) {
        if (window)
            window->Hide();
    }
    if (m_main_sizer)
        m_main_sizer->Layout();
    if (m_main_window)
        m_main_window->ActivateWindow();
}

// Plays the data module's media file; what the media control cannot play opens in its
// default application and, while recording, leaves the file's path as a mark.
void CMainFrame::OnMediaLoaded(wxMediaEvent&)
{
    const wxString media = m_document->DataModule().GetMediaFile();
    const bool acquiring = (m_document->DataModule().GetRecordFlags() & 0x10) != 0;
    if (m_media_ctrl && m_media_ctrl->Play()) {
        if (acquiring)
            m_document->AddOnlineMark(_("Start Playing: ") + wxFileName(media).GetFullName(), -1, -1,
                                      static_cast<MARK_TYPE>(2001));
        return;
    }
    LaunchDefaultApplication(media);
    if (acquiring)
        m_document->AddOnlineMark(media, -1, -1, static_cast<MARK_TYPE>(2001));
}

void CMainFrame::UpdateGraph(bool now)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(now ? wxT("CMainFrame::UpdateGraph now\n") : wxT("CMainFrame::UpdateGraph on idle\n"));
    if (m_window_mode == 0 && m_main_window) {
        m_main_window->ShowMediaCursor(m_image_pane_shown || m_eye_tracking_pane_shown || m_video_playback_pane_shown);
        m_main_window->UpdateGraph(now);
    } else if (m_window_mode == 1 && m_analysis_window) {
        m_analysis_window->UpdateGraph(now);
    } else if (m_window_mode == 2 && m_scope_window) {
        m_scope_window->UpdateGraph(now);
    } else if (m_window_mode == 4 && m_fft_window) {
        m_fft_window->UpdateGraph(now);
    }
    UpdateOnlineXY();
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->m_update_graph = true;
    if (m_image_pane_shown && m_image_display && !m_is_recording)
        UpdateImageIfNeeded();
    if (m_eye_tracking_pane_shown && m_eye_tracking_display)
        m_eye_tracking_display->UpdateDataIfNeeded(now);
    if (m_biofeedback_pane_shown && m_biofeedback_display)
        m_biofeedback_display->UpdateDataIfNeeded(now, m_is_recording);
    if (m_imu_pane_shown && m_imu_display)
        m_imu_display->UpdateDataIfNeeded(now, m_is_recording);
    if (m_video_playback_pane_shown && m_video_playback_panel)
        m_video_playback_panel->UpdateDataIfNeeded(now);
}
