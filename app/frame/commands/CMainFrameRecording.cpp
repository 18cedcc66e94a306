// The main frame's recording, timer, cursor and display commands, and the path of the
// recording thread's data news to the windows that draw.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CAcquisitionModule.h"
#include "CAnalysisWindow.h"
#include "CDisplayChannel.h"
#include "CEEGDisplay.h"
#include "CHtmlMsgDialog.h"
#include "CMacroRunner.h"
#include "COnlineBlock.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "CTraceLog.h"
#include "CzvoEyeTrackingDisplay.h"
#include "CzvoIMUDisplayGC.h"
#include "MainFrameIds.h"

#include <wx/aui/auibar.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int RECORD_TIMER_MIN_PERIOD_MS = 100;
constexpr double PLAYBACK_STEP_SECONDS = 0.05;

} // namespace

// Gives the milliseconds between two samples, but never less than 100: a speed of 2 gives 500,
// while 1000 gives 1 and is raised to 100.
int CMainFrame::RecordTimerPeriod(float sampling_speed)
{
    // Written as a negated test so that a NaN speed is caught together with zero and negative
    // ones.
    if (!(sampling_speed > 0))
        return RECORD_TIMER_MIN_PERIOD_MS;
    const double quotient = 1000.0 / static_cast<double>(sampling_speed);
    // The limit is applied before the cast, because a tiny speed gives a quotient too large for an
    // int: 1e-7 would give 1e10.
    const int whole = quotient >= 1e9 ? 1000000000 : static_cast<int>(quotient);
    return std::max(RECORD_TIMER_MIN_PERIOD_MS, whole);
}

// Returns false when recording is not enabled or a needed file name was not given; in both cases
// the main window has not been told to record.
bool CMainFrame::StartRecording()
{
    if (!m_document->IsRecordingEnabled(true))
        return false;
    SwitchtoMainWindow();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A multiple-chart recording that saves its parts as it goes needs their name first;
    // without one every part would be written under an empty name.
    CDataModule& data = m_document->DataModule();
    if (data.GetAcquisitionMode() == COnlineBlock::MODE_MULTIPLE_CHART &&
        data.GetAcquisitionSettings().m_save_file_every > 0 && m_file_name.empty()) {
        SaveFileAs(false);
        // The name itself is tested to learn whether the save gave the document one.
        if (m_file_name.empty()) {
            wxMessageBox(_("The parts of a multiple chart recording are saved as they are recorded: please give the "
                           "data file a name before recording."),
                         _("Start Recording"), wxOK | wxICON_INFORMATION, this);
            return false;
        }
    }
    // Name and part number are set before the main window starts, so that the parts of this
    // recording count from 0 under the present name.
    m_multiple_chart_base_name = m_file_name;
    m_multiple_chart_part = 0;
    if (m_main_window)
        m_main_window->StartRecording(true);
    CAcquisitionModule& acquisition = m_document->DataModule().GetAcquisitionModule();
    if (acquisition.IsRecordTimerNeeded()) {
        // A timer left from an earlier start is removed first, so that two timers never tick under
        // the same id. Deleting a null pointer does nothing.
        delete m_ext_device_timer;
        m_ext_device_timer = new wxTimer(this, ID_EXT_DEVICE_TIMER);
        const int period = RecordTimerPeriod(m_document->GetSamplingSpeed());
        m_ext_device_timer->Start(period, wxTIMER_CONTINUOUS);
        // The device is told the period actually used, after the 100 ms minimum, not the one the
        // sampling speed alone would give.
        acquisition.InformDeviceOfRecordTimerPeriod(period);
    }
    // The macro runner is told last, when the window and any device timer have been started.
    Runner().OnRecordingStarted();
    return true;
}

// Acts on what is running. A recording that is being saved is stopped; a preview, which lacks the
// saving flag, is instead turned over to the main window's saving start.
void CMainFrame::StopRecording()
{
    SwitchtoMainWindow();
    if (m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_SAVING) {
        if (m_main_window)
            m_main_window->StopRecording(true);
    } else {
        if (m_main_toolbar) {
            // The Record tool takes the stop picture and Preview is disabled, since the window is
            // about to go from previewing to saving.
            SetToolPicture(ID_START, m_stop_tool_xpm);
            m_main_toolbar->EnableTool(ID_PREVIEW, false);
        }
        if (m_main_window)
            m_main_window->StartRecording(true);
    }
    if (m_ext_device_timer) {
        m_ext_device_timer->Stop();
        delete m_ext_device_timer;
        // Cleared so that the next StartRecording does not delete the same timer twice.
        m_ext_device_timer = nullptr;
    }
}

// One command both starts and stops. The live flag decides, so it takes the stopping branch during
// a preview as well, where StopRecording tells the two cases apart.
void CMainFrame::OnStart(wxCommandEvent&)
{
    if (!m_document->IsRecordingEnabled(true))
        return;
    if (m_document->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE) {
        m_start_requested = false;
        // The macro is stopped before the recording it may be driving.
        StopMacro(true);
        StopRecording();
        return;
    }
    m_start_requested = true;
    StartRecording();
}

// The record command of the toolbars' own id starts and stops as the Record tool does.
void CMainFrame::OnToolBarRecord(wxCommandEvent& event)
{
    OnStart(event);
}

// Enabled while this unit can record; checked while a recording (not a preview) runs.
void CMainFrame::OnUpdateToolRecord(wxUpdateUIEvent& event)
{
    event.Enable(m_document->IsRecordingEnabled(false));
    const int flags = m_document->DataModule().GetRecordFlags();
    event.Check((flags & CDataModule::RECORD_LIVE) && (flags & CDataModule::RECORD_SAVING));
}

// A click on the main toolbar's own window, beside its tools, starts nothing.
void CMainFrame::OnToolbarClick(wxCommandEvent&) {}

void CMainFrame::OnPreview(wxCommandEvent&)
{
    if (!m_document->IsRecordingEnabled(true))
        return;
    SwitchtoMainWindow();
    if (!m_main_window)
        return;
    // Three states: nothing live starts a preview without saving, a running preview is stopped,
    // and a recording being saved is passed to the saving start.
    const int flags = m_document->DataModule().GetRecordFlags();
    if (!(flags & CDataModule::RECORD_LIVE))
        m_main_window->StartRecording(false);
    else if (!(flags & CDataModule::RECORD_SAVING))
        m_main_window->StopRecording(true);
    else
        m_main_window->StartRecording(true);
}

// The worker has published where the live window lies; it becomes the strips' window before
// any of them draws.
void CMainFrame::OnDataAcquired()
{
    m_document->GetDisplayWindow().ApplyPublishedOnlineWindow();
    if (m_main_window)
        m_main_window->OnDataAcquired();
    // The eye tracking and IMU displays are skipped while their panes are hidden, which spares the
    // work on each batch of data. The EEG display is told whenever it exists.
    if (m_eye_tracking_pane_shown && m_eye_tracking_display)
        m_eye_tracking_display->UpdateDataIfNeeded(false);
    if (m_imu_pane_shown && m_imu_display)
        m_imu_display->UpdateDataIfNeeded(false, m_is_recording);
    if (m_eeg_display)
        m_eeg_display->OnDataAcquired();
}

void CMainFrame::OnPresetMarkFire(wxCommandEvent& event)
{
    // The menu ids of the marks run on from the first, so the difference is the zero-based mark
    // number: first id + 2 gives mark 2.
    m_document->DataModule().OnAddPresetMark(event.GetId() - ID_PRESET_MARK_FIRST);
}

void CMainFrame::OnFindHardware(wxCommandEvent&)
{
    FindHardware();
}

// ---- Timers.

void CMainFrame::OnExtDevRecordTimer(wxTimerEvent&)
{
    // Ticks at the period StartRecording gave the timer, until StopRecording removes it.
    m_document->DataModule().GetAcquisitionModule().RecordTimer();
}

// Each tick moves the shown stretch on by 0.05 s. With 10 s in the file and 2 s shown the last
// start is 8: from 7.98 the step reaches 8.03, is set back to 8 and ends the playback.
void CMainFrame::OnPlayBackTimer(wxTimerEvent&)
{
    m_document->SetDisplayStart(m_document->DisplayStart() + (PLAYBACK_STEP_SECONDS));
    const double last_start = m_document->GetTotalTimeInFile() - m_document->DisplayTime();
    if (m_document->DisplayStart() > last_start) {
        m_document->SetDisplayStart(last_start);
        if (m_playback_timer) {
            m_playback_timer->Stop();
            delete m_playback_timer;
            m_playback_timer = nullptr;
        }
    }
    // Drawn after the limit is applied, so a position past the end is never shown.
    UpdateGraph(false);
}

// ---- Cursors.

void CMainFrame::OnCursorsChange(wxCommandEvent&)
{
    // The read-outs are refreshed in any case, the EEG and IMU displays only while their panes are
    // shown.
    UpdateOnlineXY();
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->OnCursorsChange();
    if (m_imu_pane_shown && m_imu_display)
        m_imu_display->OnCursorChanged();
}

void CMainFrame::OnEEGCursorsChange(wxCommandEvent& event)
{
    if (m_status_bar)
        m_status_bar->SetStatusText(wxT("OnEEGCursorsChange"), 0);
    // Only the window of the current mode gets the event: 0 is the main window, 1 the analysis and
    // 2 the scope. The main window is also told of new data.
    if (m_window_mode == 0 && m_main_window) {
        m_main_window->OnCursorsChange(event);
        m_main_window->OnDataAcquired();
    } else if (m_window_mode == 1 && m_analysis_window) {
        m_analysis_window->OnCursorsChange(event);
    } else if (m_window_mode == 2 && m_scope_window) {
        m_scope_window->OnCursorsChange(event);
    }
    UpdateOnlineXY();
    // The EEG display, where the change began, is told as well once the chart window has handled
    // it.
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->OnCursorsChange();
}

// ---- Display time and cursors.

void CMainFrame::OnDisplayHalf(wxCommandEvent&)
{
    m_document->OnDisplayHalf();
    UpdateGraph(false);
}

void CMainFrame::OnDisplayDouble(wxCommandEvent&)
{
    // The scope has its own doubling. Modes 0, 1, 3 and 4 share the document's general one, and
    // any other mode only redraws.
    if (m_window_mode == 2)
        m_document->OnScopeDisplayDouble();
    else if (m_window_mode >= 0 && m_window_mode <= 4)
        m_document->OnDisplayDouble();
    UpdateGraph(false);
}

void CMainFrame::OnDisplayZoom(wxCommandEvent&)
{
    m_document->OnDisplayZoom();
    UpdateGraph(false);
}

void CMainFrame::OnDisplayZoomUndo(wxCommandEvent&)
{
    m_document->OnDisplayUndo();
    UpdateGraph(false);
}

void CMainFrame::OnSetOneCursor(wxCommandEvent&)
{
    // A single cursor can be chosen in the main window only; other modes return without a redraw.
    if (m_window_mode != 0)
        return;
    if (m_main_window)
        m_main_window->SetNumCursors(1);
    UpdateGraph(false);
}

void CMainFrame::OnSetTwoCursors(wxCommandEvent&)
{
    // Two cursors work in the analysis window too, through its own call. In other modes nothing is
    // set, but the graph is still redrawn.
    if (m_window_mode == 1 && m_analysis_window)
        m_analysis_window->SetDualCursors();
    else if (m_window_mode == 0 && m_main_window)
        m_main_window->SetNumCursors(2);
    UpdateGraph(false);
}
