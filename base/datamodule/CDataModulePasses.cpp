// The four read-and-save passes of the recording worker and what they hand over to the GUI
// thread: the state word, the display window, the status record, marks and posted events.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CPlurimondConstants.h"
#include "CZvoUiHook.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoQueueEvent.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

constexpr int SWEEP_EVENT_SLEEP_MS = 100;
constexpr int RESTART_SLEEP_MS = 2;
constexpr unsigned RESTART_ALL_OUTPUTS = 0xFFFF;

// A display position in the integer range (the window arithmetic is done in double).
int ToInt(double value)
{
    if (!(value > INT_MIN))
        return value != value ? 0 : INT_MIN;
    if (value >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

long ToLong(double value)
{
    if (!(value > static_cast<double>(LONG_MIN)))
        return value != value ? 0 : LONG_MIN;
    if (value >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    return static_cast<long>(value);
}

// The output slot of a message: the digital lines and the stimulator change words.
void CopyOutputSlot(const CSequenceMessage& from, CSequenceMessage& to)
{
    to.m_dout_on = from.m_dout_on;
    to.m_dout_keep = from.m_dout_keep;
    to.m_dac_changes = from.m_dac_changes;
    to.m_output_changed.store(true, std::memory_order_relaxed);
}

} // namespace

// ---- Hand-over from the GUI thread ---------------------------------------------------------

int CDataModule::QueueOnlineMark(const wxString& text, int channel, int64_t index, MARK_TYPE type)
{
    COnlineMarkRequest mark;
    mark.text = text.Clone();
    mark.channel = channel;
    mark.index = index;
    mark.type = type;
    std::lock_guard<std::mutex> lock(m_request_mutex);
    m_mark_queue.push_back(std::move(mark));
    m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) | PENDING_MARKS,
                             std::memory_order_release);
    return 0;
}

void CDataModule::QueueOutputChange(const CSequenceMessage& message)
{
    std::lock_guard<std::mutex> lock(m_request_mutex);
    // A change still waiting for its pass is not lost: the new one is merged into it
    // ("D1 On" then "D2 On" switches both lines on).
    if (m_sequence_message.m_output_changed.load(std::memory_order_relaxed))
        m_sequence_message.MergeOutputChange(message);
    else
        CopyOutputSlot(message, m_sequence_message);
    m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) | PENDING_OUTPUT,
                             std::memory_order_release);
}

CStatusInfo CDataModule::GetStatusInfo() const
{
    std::lock_guard<std::mutex> lock(m_status_mutex);
    CStatusInfo status;
    status.m_text = m_status.m_text.Clone();
    status.m_progress = m_status.m_progress;
    status.m_changed = m_status.m_changed;
    return status;
}

void CDataModule::SetStatusInfo(const wxString& text, int progress, bool show)
{
    {
        std::lock_guard<std::mutex> lock(m_status_mutex);
        m_status.m_text = text.Clone();
        m_status.m_progress = progress;
        m_status.m_changed = show;
    }
    m_status_changed.store(show, std::memory_order_release);
}

bool CDataModule::TakeStatusInfo(CStatusInfo& status)
{
    if (!m_status_changed.exchange(false, std::memory_order_acq_rel))
        return false;
    std::lock_guard<std::mutex> lock(m_status_mutex);
    status.m_text = m_status.m_text.Clone();
    status.m_progress = m_status.m_progress;
    status.m_changed = true;
    m_status.m_changed = false;
    return true;
}

std::vector<CDacChannelSettings>& CDataModule::GetDacSettingsVector()
{
    if (m_requests_pending.load(std::memory_order_acquire) & PENDING_DAC_SETTINGS) {
        std::lock_guard<std::mutex> lock(m_request_mutex);
        if (m_requests_pending.load(std::memory_order_relaxed) & PENDING_DAC_SETTINGS) {
            m_acquisition_settings.SetDacSettings(m_published_dac_settings);
            m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) & ~PENDING_DAC_SETTINGS,
                                     std::memory_order_release);
        }
    }
    return m_acquisition_settings.m_dac_settings;
}

void CDataModule::OnDataAcquiredHandled(wxThreadEvent& event)
{
    m_data_event_queued.store(false, std::memory_order_release);
    OnNews(event);
}

// ---- Pieces of the passes (worker) ----------------------------------------------------------

int CDataModule::PassCheckLive(int& record)
{
    record = m_record.load(std::memory_order_acquire);
    return (record & RECORD_LIVE) ? 0 : ERROR_RECORDING_NOT_STOPPED;
}

void CDataModule::ApplyDacRequests()
{
    // Protocols handed in while recording reach the devices before the outputs start.
    if (m_requests_pending.load(std::memory_order_acquire) & PENDING_DAC_PROTOCOLS) {
        {
            std::lock_guard<std::mutex> lock(m_request_mutex);
            m_worker.dac_settings = m_queued_dac_settings;
            m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) & ~PENDING_DAC_PROTOCOLS,
                                     std::memory_order_release);
        }
        m_acquisition_module.SetDacSettingsVector(m_worker.dac_settings);
    }
    const unsigned start = m_dac_start_mask.exchange(0, std::memory_order_acq_rel);
    if (start != 0) {
        const bool flag = m_dac_start_flag.exchange(false, std::memory_order_acq_rel);
        m_acquisition_module.StartDacs(start, flag, false);
    }
    const unsigned stop = m_dac_stop_mask.exchange(0, std::memory_order_acq_rel);
    if (stop != 0)
        m_acquisition_module.StopDacs(stop);
}

// The output change, the stimulator changes and (while saving) the waiting marks, in that
// order. Taken under the lock, carried out after it: the devices and the block's mark file
// take their time.
void CDataModule::ApplyQueuedRequests(COnlineBlock& block, int record)
{
    constexpr unsigned FROM_GUI = PENDING_MARKS | PENDING_OUTPUT | PENDING_STIM;
    const unsigned pending = m_requests_pending.load(std::memory_order_acquire);
    if (!(pending & FROM_GUI))
        return;
    WorkerState& w = m_worker;
    bool output = false;
    bool stim = false;
    bool marks = false;
    {
        std::lock_guard<std::mutex> lock(m_request_mutex);
        if (m_sequence_message.m_output_changed.load(std::memory_order_acquire)) {
            CopyOutputSlot(m_sequence_message, w.output);
            m_sequence_message.m_output_changed.store(false, std::memory_order_release);
            output = true;
        }
        if (!m_stim_updates.m_values.empty()) {
            std::swap(w.stim_updates.m_values, m_stim_updates.m_values);
            stim = true;
        }
        if ((record & RECORD_SAVING) && !m_mark_queue.empty()) {
            std::swap(w.marks, m_mark_queue);
            marks = true;
        }
        unsigned left = m_requests_pending.load(std::memory_order_relaxed) & ~(PENDING_OUTPUT | PENDING_STIM);
        if (m_mark_queue.empty())
            left &= ~PENDING_MARKS;
        m_requests_pending.store(left, std::memory_order_release);
    }
    if (output)
        ChangeOutputSetting(w.output);
    if (stim) {
        m_acquisition_module.ChangeStimSettings(w.stim_updates);
        w.stim_updates.m_values.clear();
        m_acquisition_module.GetDacSettingsVector(w.dac_settings);
        std::lock_guard<std::mutex> lock(m_request_mutex);
        m_published_dac_settings = w.dac_settings;
        m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) | PENDING_DAC_SETTINGS,
                                 std::memory_order_release);
    }
    if (marks) {
        for (const COnlineMarkRequest& mark : w.marks)
            block.AddOnlineMark(mark.text, mark.channel, mark.index, false, mark.type);
        w.marks.clear();
    }
}

// A failed change is not tried again and the recording goes on; the failure is traced and
// shown in the status text.
void CDataModule::ChangeOutputSetting(const CSequenceMessage& message)
{
    const int code = m_acquisition_module.ChangeOutputSetting(message);
    if (code == 0)
        return;
    Trace(wxString::Format("CDataModule::ChangeOutputSetting: the devices answered %d; not retried\n", code));
    SetWorkerStatus(CPlurimondConstants::GetError(code), 0, false);
}

bool CDataModule::MergeRecordRequest(COnlineBlock* block, int& record, bool preview_switch)
{
    const int request = m_record_request.exchange(0, std::memory_order_acq_rel);
    if (request == 0)
        return false;
    if (preview_switch && block && !(record & RECORD_SAVING) && (request & RECORD_SAVING)) {
        block->SwitchFromPreviewToRecording();
        m_worker.points = block->GetSampleCount();
        PublishPoints();
    }
    record |= request;
    m_record.store(record, std::memory_order_release);
    return (record & RECORD_STOP) != 0;
}

// The unit reported an event at a frame of this pass (counted from 0; below 0: none): a
// mark there, while saving.
void CDataModule::AddDeviceMark(COnlineBlock& block, long trigger, int frames, int record)
{
    if (trigger < 0 || !(record & RECORD_SAVING))
        return;
    const int64_t index = static_cast<int64_t>(trigger) + m_worker.points - frames;
    block.AddOnlineMark(m_worker.device_text, -1, index, false, MARK_DEVICE);
}

// The live window ends at first + the display points; the GUI applies it when it handles
// the data-acquired event.
void CDataModule::MoveDisplayWindow(double first)
{
    if (m_display_paused.load(std::memory_order_acquire))
        return;
    const double points = m_display_points.load(std::memory_order_acquire);
    const double left = static_cast<double>(m_worker.points) - points;
    m_display_window.PublishOnlineWindow(ToInt(first - points), ToInt(points), ToLong(left));
    const double speed = m_current_max_speed.load(std::memory_order_acquire);
    m_display_start_time.store(left / speed + m_total_recorded_time.load(std::memory_order_acquire),
                               std::memory_order_release);
}

void CDataModule::SetWorkerStatus(const wxString& text, int progress, bool with_progress)
{
    {
        std::lock_guard<std::mutex> lock(m_status_mutex);
        // Assigned in place, so that the text's storage is reused from pass to pass.
        m_status.m_text.assign(text.wc_str(), text.length());
        if (with_progress)
            m_status.m_progress = progress;
        m_status.m_changed = true;
    }
    m_status_changed.store(true, std::memory_order_release);
}

// The status text is shown for `on` passes and hidden for as many.
void CDataModule::BlinkStatus(int record, int on, int limit)
{
    m_status_blink += 1;
    if (m_status_blink == on)
        SetWorkerStatus((record & RECORD_WAITING) ? m_worker.waiting_text : m_worker.acquiring_text, 0, false);
    if (m_status_blink > limit || m_status_blink < 0) {
        m_status_blink = 0;
        SetWorkerStatus(wxEmptyString, 0, false);
    }
}

void CDataModule::ScopeStatus(int record)
{
    if (record & RECORD_WAITING) {
        BlinkStatus(record, 5, 10);
        return;
    }
    const double sweep = static_cast<double>(m_acquisition_settings.m_stop_time) * m_acquisition_settings.m_speed;
    const int progress = sweep > 0 ? ToInt(static_cast<double>(m_worker.points) * 100.0 / sweep) : 0;
    std::lock_guard<std::mutex> lock(m_status_mutex);
    m_status.m_progress = progress;
    m_status.m_changed = true;
    m_status_changed.store(true, std::memory_order_release);
}

void CDataModule::PublishPoints()
{
    m_recorded_points.store(m_worker.points, std::memory_order_release);
}

void CDataModule::PostEvent(wxEventType type)
{
    ZvoQueueEvent(*this, type);
}

// One event at a time waits in the queue: the charts draw from the rings, so one event
// carries every pass that came before it was handled.
static void PostDataAcquired(CDataModule& module, std::atomic<bool>& queued)
{
    if (!queued.exchange(true, std::memory_order_acq_rel))
        ZvoQueueEvent(module, wxEVT_ZVO_ON_DATA_ACQUIRED);
}

// ---- The passes -----------------------------------------------------------------------------

int CDataModule::ReadDevices(bool all_devices, int& frames, long& trigger)
{
    WorkerState& w = m_worker;
    // Several units are each asked for the same whole frames, so that their shares of the
    // buffer stay aligned; one unit gives what it holds.
    frames = all_devices ? w.frames_per_unit : 0;
    trigger = -1;
    w.device_text.clear();
    float* buffer = m_frame_buffer.data();
    const int code = all_devices ? m_acquisition_module.ReadMultipleDeviceData(buffer, m_frame_capacity, frames,
                                                                               trigger, m_run_state, w.device_text)
                                 : m_acquisition_module.ReadData(buffer, m_frame_capacity, frames, trigger, m_run_state,
                                                                 w.device_text);
    w.pass_frames = std::max(frames, 0);
    return code;
}

// The part is complete: its one event is posted, and the next passes only drain the units
// until the GUI thread stops the part.
int CDataModule::ReportPartComplete()
{
    PostEvent(wxEVT_ZVO_ON_SWEEP_ACQUIRED);
    m_worker.part_reported = true;
    CRecordingHooks::Sleep(SWEEP_EVENT_SLEEP_MS);
    return 0;
}

// Chart modes: one unit (several false) or every unit in use, each into its own share of
// the frame buffer.
int CDataModule::ChartPass(bool several)
{
    int record = 0;
    if (PassCheckLive(record) != 0)
        return ERROR_RECORDING_NOT_STOPPED;
    if (!several)
        ApplyDacRequests();
    int frames = 0;
    long trigger = -1;
    const int code = ReadDevices(several, frames, trigger);
    if (frames <= 0 || (!several && m_run_state.load(std::memory_order_acquire) == 0))
        return code;
    if (several)
        ApplyDacRequests();
    COnlineBlock* block = RecordingBlock();
    if (!block)
        return ERROR_RECORDING_NOT_STOPPED;
    WorkerState& w = m_worker;
    if (w.part_reported)
        return 0;

    const int noted = record;
    const float* buffer = m_frame_buffer.data();
    const int ring =
        several ? block->SaveOnlineMultipleDeviceData(buffer, m_frame_capacity, frames, w.points, record, trigger)
                : block->SaveOnlineData(buffer, frames, w.points, record, trigger);
    m_record.store(record, std::memory_order_release);
    PublishPoints();
    // Several units switch alike: without the event the frame would go on showing a preview
    // while the samples are saved, and the next part's interval would count from the start.
    if ((noted & RECORD_DELAYED) && (record & RECORD_SAVING) && !(record & RECORD_DELAYED)) {
        m_sweep_watch.Start();
        PostEvent(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED);
    }
    ApplyQueuedRequests(*block, record);
    if (!several)
        AddDeviceMark(*block, trigger, frames, record);
    if (record & RECORD_PART_COMPLETE)
        return ReportPartComplete();
    if (MergeRecordRequest(block, record, true))
        return ERROR_RECORDING_NOT_STOPPED;
    if (several)
        AddDeviceMark(*block, trigger, frames, record);
    MoveDisplayWindow(ring);
    BlinkStatus(record, several ? 5 : 10, several ? 10 : 20);
    PostDataAcquired(*this, m_data_event_queued);
    return (record & RECORD_STOP) ? ERROR_RECORDING_NOT_STOPPED : 0;
}

// Scope modes: the master unit's frames fill the sweep. With one unit the end of a sweep
// ends the worker; with several the worker goes on (repetitive) or the part ends.
int CDataModule::ScopePass(bool several)
{
    int record = 0;
    if (PassCheckLive(record) != 0)
        return ERROR_RECORDING_NOT_STOPPED;
    int frames = 0;
    long trigger = -1;
    const int code = ReadDevices(false, frames, trigger);
    if (frames <= 0)
        return code;
    COnlineBlock* block = RecordingBlock();
    if (!block)
        return ERROR_RECORDING_NOT_STOPPED;
    WorkerState& w = m_worker;
    if (w.part_reported)
        return 0;
    if (MergeRecordRequest(block, record, false))
        return ERROR_RECORDING_NOT_STOPPED;
    ApplyDacRequests();

    const float* buffer = m_frame_buffer.data();
    if (several)
        block->SaveOnlineMultipleDeviceScopeData(buffer, m_frame_capacity, frames, w.points, record, trigger);
    else
        block->SaveOnlineScopeData(buffer, frames, w.points, record, trigger);
    m_record.store(record, std::memory_order_release);
    PublishPoints();
    const double speed = block->m_acq_settings.m_speed;
    SetWorkerStatus(wxString::Format(_("Data Points Acquited= %f sec"),
                                     speed > 0 ? static_cast<double>(block->GetSampleCount()) / speed : 0.0),
                    0, false);
    if (record & RECORD_PART_COMPLETE)
        return several ? SeveralUnitsSweepEnd(record) : OneUnitSweepEnd(record);
    ApplyQueuedRequests(*block, record);
    AddDeviceMark(*block, trigger, frames, record);
    ScopeStatus(record);
    CZvoUiHook::WakeUpIdle();
    return (record & RECORD_STOP) ? ERROR_RECORDING_NOT_STOPPED : 0;
}

int CDataModule::OneUnitSweepEnd(int record)
{
    SetWorkerStatus(_("Sweep Acquited"), 0, false);
    CZvoUiHook::WakeUpIdle();
    m_record.store(record & ~RECORD_PART_COMPLETE, std::memory_order_release);
    MoveDisplayWindow(static_cast<double>(m_worker.points));
    // The next sweep needs a new start: the loop ends here.
    m_run_state.store(0, std::memory_order_release);
    SetWorkerStatus(_("Stopping Hardware. And Cleaning up..."), 0, false);
    CZvoUiHook::WakeUpIdle();
    m_acquisition_module.Stop();
    return ReportPartComplete();
}

int CDataModule::SeveralUnitsSweepEnd(int record)
{
    m_record.store(record & ~RECORD_PART_COMPLETE, std::memory_order_release);
    MoveDisplayWindow(static_cast<double>(m_worker.points));
    PostDataAcquired(*this, m_data_event_queued);
    if (m_sweeps_left.load(std::memory_order_acquire) > 0) {
        m_acquisition_module.Stop();
        return ReportPartComplete();
    }
    // Repetitive: the units start the next sweep within this worker.
    m_acquisition_module.Pause();
    SetWorkerStatus(m_worker.acquiring_text, 0, true);
    CZvoUiHook::WakeUpIdle();
    CRecordingHooks::Sleep(RESTART_SLEEP_MS);
    return m_acquisition_module.Restart(RESTART_ALL_OUTPUTS);
}

int CDataModule::ReadAndSaveData()
{
    return ChartPass(false);
}

int CDataModule::ReadAndSaveMultipleDeviceData()
{
    return ChartPass(true);
}

int CDataModule::ReadAndSaveScopeData()
{
    return ScopePass(false);
}

int CDataModule::ReadAndSaveMultipleDeviceScopeData()
{
    return ScopePass(true);
}
