// The frame commands that choose the centre window, open the side windows and switch the
// toolbars and the main recording window's panels.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CAnalysisWindow.h"
#include "CDisplayChannel.h"
#include "CFFTWindow.h"
#include "CJournalPanel.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "CTraceLog.h"
#include "CVideoPlaybackPanel.h"
#include "CzvoEyeTrackingDisplay.h"
#include "MainFrameIds.h"
#include "zvoImageDisplay.h"
#include "zvoVoltText.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

// ---- Centre windows.

void CMainFrame::OnMainWindowClick(wxCommandEvent&)
{
    SwitchtoMainWindow();
}

// Window modes 1 and 2 are the two faces of this command, chart and scope, so being in either one
// ends it at once. The pause, the choice of window and the layout happen just on the way in from
// another mode.
void CMainFrame::OnAnalysisClick(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnAnalysisClick entered\n"));
    if (m_window_mode == 1 || m_window_mode == 2)
        return;
    wxBusyCursor busy;
    m_document->GetDisplayWindow().SetDualCursors();
    if (m_document->OnPauseDisplay() == 0) {
        // The recording goes on behind the paused display: the Advanced menu is usable.
        UpdateScriptingMenu();
        // Menu positions count from zero, so position 5 exists only from six menus upward; the
        // count is tested before the position is used.
        if (wxMenuBar* bar = GetMenuBar(); bar && bar->GetMenuCount() > 5)
            bar->EnableTop(5, true);
        if (m_analysis_window)
            m_analysis_window->SetDualCursors();
    }
    if (m_main_window)
        m_main_window->Hide();
    // Acquisition modes 0 and 4 use the chart, all others the scope. Mode 4, for instance, makes
    // chart true and the window mode 1, while mode 2 makes chart false and the window mode 2.
    const int mode = m_document->DataModule().GetAcquisitionMode();
    const bool chart = mode == 0 || mode == 4;
    m_window_mode = chart ? 1 : 2;
    if (m_analysis_window)
        m_analysis_window->Show(chart);
    if (m_scope_window)
        m_scope_window->Show(!chart);
    if (chart && m_analysis_window)
        m_analysis_window->ActivateWindow();
    if (!chart && m_scope_window)
        m_scope_window->ActivateWindow();
    if (m_fft_window)
        m_fft_window->Hide();
    // A sizer gives hidden windows no room, so the layout has to follow the Show and Hide calls
    // for the chosen window to fill the centre.
    if (m_main_sizer)
        m_main_sizer->Layout();
    CTraceLog::Append(wxT("CMainFrame::OnAnalysisClick exited\n"));
}

// The recorded time is looked at first: with none the display is not paused at all, so a
// preview or a fresh run never stays frozen behind a window that was not shown.
void CMainFrame::OnFftWindowClick(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnFftWindowClick entered\n"));
    // Written as a negated comparison, the test also turns away a time that is not a number, which
    // "<= 0.0" would let through.
    if (m_window_mode == 4 || !(m_document->GetTotalTimeInFile() > 0.0))
        return;
    m_document->OnPauseDisplay();
    m_window_mode = 4;
    // The casts give the three different window types one common pointer type, which the braced
    // list needs. Windows not created yet are null and are passed over.
    for (wxWindow* window : {static_cast<wxWindow*>(m_main_window), static_cast<wxWindow*>(m_analysis_window),
                             static_cast<wxWindow*>(m_scope_window)}) {
        if (window)
            window->Hide();
    }
    if (m_fft_window) {
        m_fft_window->Show();
        m_fft_window->ActivateWindow();
    }
    if (m_main_sizer)
        m_main_sizer->Layout();
    CTraceLog::Append(wxT("CMainFrame::OnFftWindowClick exited\n"));
}

// ---- Side windows. None of these commands hides a pane: its close button does.

void CMainFrame::OnJournalClick(wxCommandEvent&)
{
    if (!m_journal_panel)
        return;
    // GetPane returns a reference to the manager's own record, so Show and Right change it in
    // place, but nothing moves on screen before Update. This command is a toggle: a shown journal
    // is hidden by it.
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_journal_panel);
    pane.Show(!pane.IsShown()).Right();
    m_aui_manager.Update();
}

void CMainFrame::OnShowTimeWindow(wxCommandEvent&)
{
    if (!m_time_tile)
        return;
    const wxPoint pointer = wxGetMousePosition();
    // Opens the tile near the pointer, 200 to its left and 50 above: a pointer at (500, 300) puts
    // the pane at (300, 250).
    m_aui_manager.GetPane(m_time_tile).Show().Float().FloatingPosition(pointer.x - 200, pointer.y - 50);
    if (m_main_window)
        m_main_window->m_time_meter = m_time_tile;
    m_aui_manager.Update();
}

void CMainFrame::OnShowMediaWindow(wxCommandEvent&)
{
    if (!m_media_ctrl)
        return;
    m_aui_manager.GetPane(m_media_ctrl).Show();
    m_aui_manager.Update();
}

void CMainFrame::OnShowImageWindow(wxCommandEvent&)
{
    if (!m_image_display)
        return;
    m_aui_manager.GetPane(m_image_display).Show();
    m_aui_manager.Update();
    // The flag is set here by hand, next to the manager's own state; code that shows this pane has
    // to keep the two in step.
    m_image_pane_shown = true;
}

void CMainFrame::OnShowEyeTrackingWindow(wxCommandEvent&)
{
    if (!m_eye_tracking_display)
        return;
    m_aui_manager.GetPane(m_eye_tracking_display).Show();
    m_aui_manager.Update();
    // The flag is set before the forced refresh, so that the display already counts as shown while
    // its data is brought up to date.
    m_eye_tracking_pane_shown = true;
    m_eye_tracking_display->UpdateDataIfNeeded(true);
}

void CMainFrame::OnShowVideoPlaybackWindow(wxCommandEvent&)
{
    if (!m_video_playback_panel)
        return;
    // With docking switched off on all four sides the user cannot drag the pane into the frame's
    // edges. The position is the one used while the pane floats.
    m_aui_manager.GetPane(m_video_playback_panel)
        .Show()
        .FloatingPosition(10, 200)
        .TopDockable(false)
        .BottomDockable(false)
        .LeftDockable(false)
        .RightDockable(false);
    m_aui_manager.Update();
    m_video_playback_pane_shown = true;
    m_video_playback_panel->UpdateDataIfNeeded(true);
}

void CMainFrame::OnShowVideoPreviewWindow(wxCommandEvent&)
{
    if (!m_video_preview_panel)
        return;
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_video_preview_panel);
    // The new state is worked out once, before the pane changes, so that the pane and toolbar bit
    // 0x800 get the same value.
    const bool show = !pane.IsShown();
    pane.Show(show);
    m_aui_manager.Update();
    SetToolBarBit(0x800, show);
}

void CMainFrame::OnSetVideoOffset(wxCommandEvent&)
{
    // The flag alone is not enough, since the panel pointer is used right after it.
    if (m_video_playback_pane_shown && m_video_playback_panel)
        m_video_playback_panel->SetVideoOffsetForBlock();
}

// ---- Commands of the window that is shown.

void CMainFrame::OnAdvancedAnalysisShortCut(wxCommandEvent& event)
{
    // The number selects the calculation, and the handler gets the original event. A number
    // without a case, such as 0 or 11, does nothing.
    switch (m_analysis_button_index) {
    case 1:
        OnOfflinePVLoopCalc(event);
        break;
    case 2:
        OnOfflineBPCalc(event);
        break;
    case 3:
        OnOfflineECGCalc(event);
        break;
    case 4:
        OnOfflineMetabolicCalc(event);
        break;
    case 5:
        OnOfflineMixingChamberCalc(event);
        break;
    case 6:
        OnOfflineDRCalc(event);
        break;
    case 7:
        OnOfflineCACalc(event);
        break;
    case 8:
        OnOfflineActionPotentialCalc(event);
        break;
    case 9:
        OnOfflineERGCalc(event);
        break;
    case 10:
        OnOfflineRespiratoryCalc(event);
        break;
    case 12:
        OnEEGViewMontage(event);
        break;
    case 13:
        OnOfflineLymphaticContractionsCalc(event);
        break;
    default:
        break;
    }
}

void CMainFrame::OnResetChSize(wxCommandEvent&)
{
    // Goes to the window of the current mode only; if that window does not exist, no other one
    // takes the command.
    if (m_window_mode == 0 && m_main_window)
        m_main_window->OnResetChSize();
    else if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->OnResetChSize();
    else if (m_window_mode == 2 && m_scope_window)
        m_scope_window->OnResetChSize();
    else if (m_window_mode == 4 && m_fft_window)
        m_fft_window->OnResetChSize();
}

void CMainFrame::OnKeyboardChMenu(wxCommandEvent& event)
{
    // Ten consecutive ids stand for n from 0 to 9. Only the main window is told which one was
    // chosen; the chart and scope windows are just told that the view changed.
    const int n = event.GetId() - ID_KEYBOARD_CH_MENU_FIRST;
    if (n < 0 || n > 9)
        return;
    if (m_window_mode == 0 && m_main_window)
        m_main_window->OnKeyboardChMenu(n);
    else if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->OnViewChanged();
    else if (m_window_mode == 2 && m_scope_window)
        m_scope_window->OnViewChanged();
}

// By the time the queued save runs the closing pane is hidden, so the flags follow it.
void CMainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    CallAfter(&CMainFrame::SaveToolBarsVisibility);
    event.Skip();
}

void CMainFrame::OnScroll(wxScrollEvent&)
{
    UpdateGraph(false);
}
