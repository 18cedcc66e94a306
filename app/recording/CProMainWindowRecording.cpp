// The main recording window's record, preview and stop controls and its small state machine:
// 0 idle, 1 preview, 2 recording, 3 waiting for the news of a requested start or stop; right
// after a start the data module's recording-flags word until the started news comes.
#include "CProMainWindow.h"

#include "CZvoOnlineCalcData.h"

#include "CAcquisitionModule.h"
#include "CBPBarPanel.h"
#include "CDataChannel.h"
#include "CDevice.h"
#include "CMainChartPanel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineMCPanel.h"
#include "CPVLoopBarPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CStimToolBarPanel.h"
#include "CTraceLog.h"
#include "MainFramePictures.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/statusbr.h>

namespace {

constexpr int RECORDING_STATE_WAITING = 3;
constexpr int START_RECORD_REQUEST = 65;
constexpr int START_PREVIEW_REQUEST = 64;

CProMainWindow::SteadyClock& RecordingRestartClock()
{
    static CProMainWindow::SteadyClock clock;
    return clock;
}

} // namespace

void CProMainWindow::SetRestartClock(SteadyClock clock)
{
    RecordingRestartClock() = std::move(clock);
}

std::chrono::steady_clock::time_point CProMainWindow::RestartClockNow()
{
    const SteadyClock& clock = RecordingRestartClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

// Only the calculations whose bars are shown run during the recording.
void CProMainWindow::PublishValueBars()
{
    // The data module's records are asked for by their calculation type, one above their
    // place in its list.
    CDataModule& data = m_document->DataModule();
    data.GetOnlineData(CZvoOnlineCalcData::TYPE_PV_LOOP).m_enabled = m_pvloop_panel->IsShown() ? 1 : 0;
    for (int n = 0; n < NUM_BP_PANELS; ++n)
        data.GetOnlineData(CZvoOnlineCalcData::TYPE_BP_FIRST + n).m_enabled = m_bp_panels[size_t(n)]->IsShown() ? 1 : 0;
    data.GetOnlineData(CZvoOnlineCalcData::TYPE_METABOLIC).m_enabled = m_metabolic_panel->IsShown() ? 1 : 0;
    data.GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER).m_enabled = m_mc_panel->IsShown() ? 1 : 0;
    data.GetOnlineData(CZvoOnlineCalcData::TYPE_VITAL_SIGNS).m_enabled = m_osb_panel->IsShown() ? 1 : 0;
}

// The label shows before the document's start, which may take a while, begins.
void CProMainWindow::SetRecordLabelNow(const wxString& label)
{
    m_record_button->SetLabel(label);
    m_record_button->Refresh();
    m_record_button->Update();
}

void CProMainWindow::StartRecording(bool save)
{
    m_save_data = save;
    CTraceLog::Append(wxT("CProMainWindow::OnStart() entered\n"));
    StartServer();
    m_restart_delay = -1;
    PublishValueBars();
    if (m_recording_state == RECORDING_STATE_WAITING)
        return;
    m_recording_state = RECORDING_STATE_WAITING;
    const int code = m_document->StartRecording(save ? START_RECORD_REQUEST : START_PREVIEW_REQUEST);
    if (code != 0)
        ShowErrorOrWarning(code);
    // The start may have handled events (the hardware retry, its boxes) and with them the
    // started news: the state it set stays.
    if (m_recording_state == RECORDING_STATE_WAITING)
        m_recording_state = m_document->DataModule().GetRecordFlags();
    m_mark_text_combo->SetFocus();
}

void CProMainWindow::StopRecording(bool save)
{
    m_save_data = save;
    m_recording_state = RECORDING_STATE_WAITING;
    m_document->StopRecording();
}

void CProMainWindow::OnStart(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CProMainWindow::OnStart() entered\n"));
    if (!m_document->IsRecordingEnabled(true))
        return;
    StartServer();
    m_restart_delay = -1;
    PublishValueBars();
    if (m_recording_state == RECORDING_STATE_WAITING)
        return;
    const wxString label = m_record_button->GetLabel();
    SetRecordLabelNow(_("Wait"));
    const int state = m_recording_state;
    m_recording_state = RECORDING_STATE_WAITING;
    const int code = state != 0
                         ? m_document->StopRecording()
                         : m_document->StartRecording(m_save_data ? START_RECORD_REQUEST : START_PREVIEW_REQUEST);
    if (code != 0) {
        m_recording_state = state;
        m_record_button->SetLabel(label);
        ShowErrorOrWarning(code);
    }
    m_mark_text_combo->SetFocus();
}

void CProMainWindow::OnPreviewStart(wxCommandEvent&)
{
    m_recording_state = RECORDING_STATE_WAITING;
    m_document->StartRecording(START_PREVIEW_REQUEST);
}

void CProMainWindow::OnRecordingStarted(bool save)
{
    CTraceLog::Append(wxT("CProMainWindow::OnRecordingStarted() entered\n"));
    m_recording_state = save ? 2 : 1;
    if (m_mc_panel->IsShown())
        m_mc_panel->OnRecordingStarted(save);
    m_record_button->SetLabel(_("Stop"));
    m_time_scrollbar->Disable();
    m_stim_toolbar_panel->ChangeRecordingMode(true);
    m_mark_text_combo->SetFocus();
    SetPreviewSaveDataMode(save);
    m_chart_panel->OnRecordingStarted();
    CTraceLog::Append(wxT("CProMainWindow::OnRecordingStarted() exit\n"));
}

void CProMainWindow::OnRecordingStopped(bool thread_stopped, bool restart_allowed, int code)
{
    SetFrameStatusText(m_stop_reason, 1);
    m_stim_toolbar_panel->ChangeRecordingMode(false);
    if (!thread_stopped || m_recording_state == RECORDING_STATE_WAITING) {
        m_recording_state = 0;
        m_document->SetDisplayStart(m_document->GetTotalTimeInFile() - m_document->DisplayTime());
        m_document->SetDisplayTime(-1);
        m_chart_panel->OnRecordingStopped();
        m_selected_sweep = -1;
        m_menu_sweep = -1;
        UpdateSweepGrid();
        m_redraw = true;
        wxWakeUpIdle();
        SetNumCursors(2);
        if (m_mc_panel->IsShown())
            m_mc_panel->OnRecordingStopped(thread_stopped);
        m_stop_reason.clear();
        return;
    }
    // A recording that ends by itself says why, once it has stopped.
    if (code > 0)
        m_stop_reason = CPlurimondConstants::GetError(code);
    // The recording thread ended by itself: stop the run, and restart it when it was one
    // wired or wireless unit started by the user's record command.
    m_record_button->SetLabel(_("Stopping..."));
    const int flags = m_document->DataModule().GetRecordFlags();
    m_document->StopRecording();
    m_record_button->SetLabel(_("Record"));
    if ((flags & CDataModule::RECORD_DEVICE_TEST) || !restart_allowed)
        return;
    const CAcquisitionModule& acquisition = m_document->DataModule().GetAcquisitionModule();
    if (acquisition.GetDevicesCount() != 1)
        return;
    const bool wireless = acquisition.m_master_device && acquisition.m_master_device->m_is_wireless;
    m_restart_delay = 2 * (wireless ? 1 : 0) + 1;
    m_stop_time = RestartClockNow();
    m_record_button->SetLabel(_("ReStarting"));
}

// Whole seconds since the stop, counted on a clock that setting the wall clock cannot move.
void CProMainWindow::CheckRestartTimer()
{
    if (m_restart_delay <= 0)
        return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(RestartClockNow() - m_stop_time).count();
    if (elapsed > m_restart_delay) {
        RestartRecording();
        m_restart_delay = -1;
    }
}

void CProMainWindow::RestartRecording()
{
    m_restart_delay = -1;
    if (m_document->FindHardware(true, false) != 1)
        return;
    SetRecordLabelNow(_("ReStarting"));
    const int state = m_recording_state;
    m_recording_state = RECORDING_STATE_WAITING;
    const int code = m_document->StartRecording(m_save_data ? START_RECORD_REQUEST : START_PREVIEW_REQUEST);
    if (code != 0) {
        m_recording_state = state;
        m_record_button->SetLabel(_("Record"));
        ShowErrorOrWarning(code);
    }
    m_mark_text_combo->SetFocus();
}

void CProMainWindow::SetPreviewSaveDataMode(bool save)
{
    const bool running = m_recording_state != 0;
    m_record_button->SetLabel(running ? _("Stop") : (save ? _("Record") : _("Preview")));
    m_record_button->SetBackgroundColour(save ? wxColour(200, 255, 200) : wxColour(255, 200, 200));
    m_save_to_disk_button->SetBitmapLabel(wxBitmap(save ? Record_save_xpm : Record_nosave_xpm));
    m_save_to_disk_button->SetBitmapPressed(wxBitmap(save ? Record_nosave_xpm : Record_save_xpm));
    m_document->DataModule().SetCurrentBackGroundColor(save);
}

void CProMainWindow::ShowErrorOrWarning(int code)
{
    if (code == 0)
        return;
    wxMessageBox(CPlurimondConstants::GetError(code), code < 0 ? _("Warning Dialog") : _("Error Dialog"), wxOK, this);
}
