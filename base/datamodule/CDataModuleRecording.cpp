// Start and stop of a recording, the worker's life, and the block list's derived state.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDataModuleThread.h"
#include "CDisplayChannel.h"
#include "CPlurimondConstants.h"
#include "CSafeFileSave.h"
#include "CTevraDev.h"
#include "CTraceLog.h"
#include "CProgressSink.h"
#include "CZvoUiHook.h"
#include "PlurimondDefines.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoQueueEvent.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// The stop waits this many times 1 ms for the worker before it stops the devices.
constexpr int STOP_WAIT_STEPS = 1000;
constexpr unsigned ALL_OUTPUTS = 0xFFFFFFFFu;
constexpr uint32_t GROUP_STEP = 0x10000;

// Sweep events handled while it lives come from the part being stopped: they are ignored.
class StoppingScope
{
public:
    explicit StoppingScope(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~StoppingScope() { m_flag = m_old; }
    StoppingScope(const StoppingScope&) = delete;
    StoppingScope& operator=(const StoppingScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

// ---- Small helpers ----------------------------------------------------------------------------

void CDataModule::Trace(const wxString& text)
{
    CTraceLog::Append(text);
}

void CDataModule::ShowStatus(const wxString& text)
{
    CProgressSink::Or(m_progress).Message(text);
}

void CDataModule::ShowGauge(int value)
{
    CProgressSink::Or(m_progress).Step(value);
}

void CDataModule::UpdateEEGMontageChannels()
{
    for (CMontageData& montage : m_eeg_montages)
        montage.UpdateEEGMontageChannels(&m_display_channels, m_montage_reference_ch_index);
}

// The block being recorded adds its marks to the display's mark list under its marks mutex.
void CDataModule::ClearMarkContainer()
{
    COnlineBlock* block = RecordingBlock();
    if (!block) {
        m_mark_container.clear();
        return;
    }
    std::lock_guard<std::mutex> lock(block->GetMarksMutex());
    m_mark_container.clear();
}

// Start and stop drop what the GUI handed to a worker that no longer takes it: marks, the
// output change and the stimulator changes, starts and stops. Protocols still waiting go to
// the devices now, as they would have while nothing recorded (no worker runs here).
void CDataModule::ResetPendingMessage()
{
    std::lock_guard<std::mutex> lock(m_request_mutex);
    if (m_requests_pending.load(std::memory_order_relaxed) & PENDING_DAC_PROTOCOLS) {
        m_acquisition_module.SetDacSettingsVector(m_queued_dac_settings);
        m_queued_dac_settings.clear();
    }
    m_sequence_message.Reset();
    m_mark_queue.clear();
    m_stim_updates.m_values.clear();
    m_dac_start_mask.store(0, std::memory_order_release);
    m_dac_start_flag.store(false, std::memory_order_release);
    m_dac_stop_mask.store(0, std::memory_order_release);
    m_requests_pending.store(m_requests_pending.load(std::memory_order_relaxed) &
                                 ~(PENDING_MARKS | PENDING_OUTPUT | PENDING_STIM | PENDING_DAC_PROTOCOLS),
                             std::memory_order_release);
}

// A mark typed or received just before the stop may come after the worker's last pass: it
// still belongs to the recording, at its index (or, without one, at the block's end).
void CDataModule::TakeMarksLeftByTheWorker()
{
    COnlineBlock* block = RecordingBlock();
    if (!block || !block->IsBeingRecorded() || !(m_record.load(std::memory_order_acquire) & RECORD_SAVING))
        return;
    std::vector<COnlineMarkRequest> marks;
    {
        std::lock_guard<std::mutex> lock(m_request_mutex);
        std::swap(marks, m_mark_queue);
    }
    for (const COnlineMarkRequest& mark : marks)
        block->AddOnlineMark(mark.text, mark.channel, mark.index, false, mark.type);
}

// After the join: the worker's sample count and the outputs' protocols it changed.
void CDataModule::TakeWorkerResults()
{
    m_acquisition_settings.m_num_points = m_worker.points;
    GetDacSettingsVector();
}

void CDataModule::RestoreDeviceTestMode()
{
    if (!m_device_test_mode_raised)
        return;
    m_device_test_mode_raised = false;
    m_acquisition_settings.m_acquisition_mode -= DEVICE_TEST_MODE;
}

void CDataModule::SizeFrameBuffer()
{
    // Every device the reads may reach gets its share.
    const size_t devices = std::max<size_t>(
        {m_acquisition_module.m_current_devices.size(), static_cast<size_t>(NumRecordingDevices()), 1});
    m_frame_buffer.clear();
    m_frame_buffer.assign(static_cast<size_t>(m_frame_capacity) * devices, 0.0f);
    m_frame_capacity = static_cast<int>(m_frame_buffer.size() / devices);
}

void CDataModule::CloseRecordingBlock()
{
    COnlineBlock* block = RecordingBlock();
    if (block && block->IsBeingRecorded())
        block->Stop(m_display_channels);
}

void CDataModule::RemoveRecordingBlock()
{
    if (m_block_list.empty())
        return;
    // The displays never hold on to the mutex of a block that is gone.
    if (m_display_window.p_mark_mutex == &m_block_list.back()->GetMarksMutex())
        m_display_window.p_mark_mutex = nullptr;
    m_block_list.pop_back();
    // The video list points into the blocks; it is rebuilt with the next raw-data change.
    m_video_capture_data.clear();
}

void CDataModule::AddSweepGroupOfRecording()
{
    CSweepGroup group;
    group.m_name = wxString::Format(_("Group%d"), static_cast<int>(m_sweep_groups.size()) + 1);
    const int last = m_block_list.empty() ? m_start_block_number - 1 : m_block_list.back()->m_block_number;
    for (int index = m_start_block_number; index <= last; ++index)
        group.m_sweeps.insert(index);
    m_sweep_groups.push_back(group);
}

// ---- The worker ---------------------------------------------------------------------------------

bool CDataModule::RunWorker(int request)
{
    if (m_thread) {
        bool devices_stopped = false;
        EndWorker(devices_stopped);
    }
    if (!CRecordingHooks::ThreadAvailable())
        return false;
    std::unique_ptr<CDataModuleThread> thread(new (std::nothrow) CDataModuleThread(*this));
    if (!thread || thread->Create() != wxTHREAD_NO_ERROR)
        return false;
    // Everything the worker reads is in place before it runs.
    COnlineBlock* block = RecordingBlock();
    m_worker.pass_frames = 0;
    m_worker.part_reported = false;
    m_worker.points = block ? block->GetSampleCount() : 0;
    m_worker.dac_settings = m_acquisition_settings.m_dac_settings;
    m_worker.frames_per_unit = FramesPerUnit();
    m_worker.acquiring_text = _("Acquiring Data");
    m_worker.waiting_text = _("Waiting for Trigger");
    m_status_blink = 0;
    m_recorded_points.store(m_worker.points, std::memory_order_release);
    m_data_event_queued.store(false, std::memory_order_release);
    m_record.store(request | RECORD_LIVE, std::memory_order_release);
    m_record_request.store(0, std::memory_order_release);
    // From now on the worker appends to the displayed marks under the block's mutex, and
    // every reader of the displays' mark list on this thread takes it too.
    m_display_window.p_mark_mutex = block ? &block->GetMarksMutex() : nullptr;
    // Set here, not by the thread: a stop that comes before the thread's first statement
    // still ends it.
    m_run_state.store(1, std::memory_order_release);
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        m_display_window.p_mark_mutex = nullptr;
        m_run_state.store(0, std::memory_order_release);
        m_record.store(request, std::memory_order_release);
        return false;
    }
    m_thread = std::move(thread);
    return true;
}

int CDataModule::EndWorker(bool& devices_stopped)
{
    devices_stopped = false;
    m_run_state.store(0, std::memory_order_release);
    if (!m_thread)
        return 0;
    StoppingScope stopping(m_stopping);
    const bool test = (m_record.load(std::memory_order_acquire) & RECORD_DEVICE_TEST) != 0;
    int count = 0;
    // A device test may wait for an answer on this thread: events are handled meanwhile.
    while (!m_thread->HasFinished() && count < STOP_WAIT_STEPS) {
        CRecordingHooks::Sleep(1);
        CRecordingHooks::Yield();
        ++count;
    }
    if (!m_thread->HasFinished() && !test) {
        // A read that does not watch the run state returns once its unit stops.
        m_last_error = m_acquisition_module.Stop();
        devices_stopped = true;
    }
    while (!m_thread->HasFinished()) {
        CRecordingHooks::Sleep(1);
        CRecordingHooks::Yield();
    }
    m_thread->Wait();
    m_thread.reset();
    // Nothing appends to the displayed marks any more; the block may go.
    m_display_window.p_mark_mutex = nullptr;
    return count;
}

void CDataModule::UndoFailedStart()
{
    bool devices_stopped = false;
    if (m_thread)
        EndWorker(devices_stopped);
    if (m_start_reached_devices && !devices_stopped)
        m_acquisition_module.Stop();
    m_start_reached_devices = false;
    CloseRecordingBlock();
    m_record.store(m_record.load(std::memory_order_acquire) & ~RECORD_LIVE, std::memory_order_release);
}

// ---- Start ----------------------------------------------------------------------------------------

int CDataModule::Start(int request, double& display_time, bool continuation)
{
    if (IsLive()) {
        if ((request & RECORD_SAVING) && !(m_record.load(std::memory_order_acquire) & RECORD_SAVING)) {
            m_record_request.fetch_or(RECORD_SAVING, std::memory_order_release);
            WriteAuditData(0, _("Switch from Preview to Record"));
        }
        return 0;
    }
    // A worker that ended by itself is joined before the block list and the frame buffer
    // change.
    if (m_thread) {
        bool devices_stopped = false;
        EndWorker(devices_stopped);
    }
    try {
        return StartNewPart(request, display_time, continuation);
    } catch (const std::bad_alloc&) {
        m_last_error = CODE_MEMORY;
    } catch (const std::out_of_range&) {
        // A used channel without its entry: the settings were not taken from these devices.
        m_last_error = ERROR_CHANNEL_INFORMATION;
    } catch (const std::exception&) {
        m_last_error = CODE_GENERAL;
    }
    UndoFailedStart();
    ClearMarkContainer();
    UpdateEEGMontageChannels();
    return m_last_error;
}

int CDataModule::StartNewPart(int request, double& display_time, bool continuation)
{
    // A file or an import may hold inputs the connected units lack: the units decide what
    // is recorded.
    if (HasInputsBeyondTheDevices()) {
        m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
        OnAcquisitionSettingsChanged(false);
    }
    CAcquisitionSettings& settings = m_acquisition_settings;
    if (m_block_list.empty()) {
        m_sweep_groups.clear();
        settings.m_recording_group = 0;
    }
    const double speed = settings.m_speed;
    m_current_max_speed.store(static_cast<float>(speed), std::memory_order_release);
    m_display_window.m_current_display_speed = static_cast<float>(speed);
    if (display_time < 10.0 / speed)
        display_time = 10.0 / speed;
    m_display_points.store(speed * display_time, std::memory_order_release);

    ShowStatus(_("Checking Device"));
    ShowGauge(0);
    CRecordingHooks::Sleep(1);
    Trace(wxString::Format("CDataModule::Start:m_current_max_speed = %f, m_display_points = %f, m_record = %d \n",
                           static_cast<double>(m_current_max_speed.load()), m_display_points.load(), m_record.load()));
    ResetPendingMessage();
    if (!continuation)
        settings.m_sweep_wait = 0;
    m_start_reached_devices = false;
    DeviceSetup();
    if (m_display_points.load() > static_cast<double>(m_online_buffer_length)) {
        m_display_points.store(static_cast<double>(m_online_buffer_length), std::memory_order_release);
        display_time = static_cast<double>(m_online_buffer_length) / speed;
    }

    if (m_last_error == 0) {
        if (!wxFileName::DirExists(m_current_file_folder)) {
            wxLogNull quiet;
            if (!wxFileName::Mkdir(m_current_file_folder, 0777, wxPATH_MKDIR_FULL)) {
                m_last_error = ERROR_CREATING_APPLICATION_FOLDER;
                return ERROR_CREATING_APPLICATION_FOLDER;
            }
        }
        ShowStatus(_("Starting Acquisition"));
        ShowGauge(0);
        settings.IncrementRecordingGroupIndex();
        m_online_block_template.m_acq_settings.m_recording_group = settings.m_recording_group;

        m_block_list.push_back(std::make_unique<COnlineBlock>(m_online_block_template));
        COnlineBlock& block = *m_block_list.back();
        block.SetupOnlineCalculations(m_online_calc_list, static_cast<float>(speed));
        block.m_events = m_events;
        block.p_mark_vector = &m_mark_container;
        block.p_user_parameters = &m_user_parameters;
        settings.m_user_name = wxGetUserName();
        m_os_user_name = settings.m_user_name;

        const int mode = settings.m_acquisition_mode;
        switch (mode) {
        case COnlineBlock::MODE_CHART:
            settings.m_num_sweeps = 1;
            m_last_error = StartChartAcquisition(request);
            WriteAuditData(0, _("Recording Started: Chartmode"));
            break;
        case COnlineBlock::MODE_REPETITIVE_SCOPE:
            m_sweeps_left.store(0, std::memory_order_release);
            m_last_error = StartScopeRepetitiveAcquisition(request);
            WriteAuditData(0, _("Recording Started: Scope Rpetitive"));
            break;
        case COnlineBlock::MODE_MULTIPLE_SCOPE:
        case COnlineBlock::MODE_AVERAGED_SCOPE:
            m_sweeps_left.store(settings.m_num_sweeps, std::memory_order_release);
            m_last_error = StartScopeMultipeSweepAcquisition(request);
            WriteAuditData(0, _("Recording Started: Scope mode"));
            break;
        case COnlineBlock::MODE_MULTIPLE_CHART:
            if (!continuation)
                m_sweeps_left.store(settings.m_num_sweeps, std::memory_order_release);
            m_last_error = StartChartAcquisition(request);
            WriteAuditData(0, _("Recording Started: multiple Chartmode"));
            break;
        default:
            // A mode no start function records (a damaged settings file).
            m_last_error = CODE_INVALID_STATE;
            break;
        }

        if (m_last_error != 0) {
            UndoFailedStart();
        } else {
            m_start_block_number = block.m_block_number;
            ShowGauge(100);
            const bool saving = (m_record.load(std::memory_order_acquire) & RECORD_SAVING) != 0;
            PostEvent(saving && settings.m_sweep_wait < 1 ? wxEVT_ZVO_ON_RECORDING_STARTED
                                                          : wxEVT_ZVO_ON_PREVIEW_STARTED);
            ShowGauge(0);
            m_changed_flags |= 1;
            m_display_window.m_last_block_index = block.m_block_number;
        }
    }
    Trace(wxString::Format("CDataModule::Start:m_last_error = %d, m_record = %x \n", m_last_error,
                           static_cast<unsigned>(m_record.load())));
    ClearMarkContainer();
    UpdateEEGMontageChannels();
    return m_last_error;
}

// 10 ms of frames, as far as every unit's share of the frame buffer holds them.
int CDataModule::FramesPerUnit() const
{
    int channels = 1;
    for (const CDevice* device : m_acquisition_module.m_current_devices) {
        if (device && device->m_in_use)
            channels = std::max(channels, device->m_num_channels_used);
    }
    const double wanted = m_acquisition_settings.m_speed / 100.0;
    const int most = std::max(m_frame_capacity / channels, 1);
    if (!(wanted >= 1.0))
        return 1;
    return wanted >= most ? most : static_cast<int>(wanted);
}

// A sweep and 10 samples more.
unsigned CDataModule::ScopeRingLength() const
{
    const CAcquisitionSettings& s = m_acquisition_settings;
    const double samples = static_cast<double>(s.m_stop_time) * s.m_speed + 10.0;
    return samples > 0 && samples < 4294967295.0 ? static_cast<unsigned>(samples) : 0;
}

int CDataModule::DeviceSetup()
{
    m_frame_capacity = FRAME_CAPACITY;
    m_last_error = m_acquisition_module.DeviceSetup(m_acquisition_settings, FRAME_CAPACITY);
    if (m_acquisition_settings.m_acquisition_mode != COnlineBlock::MODE_CHART) {
        m_online_buffer_length = ScopeRingLength();
    } else {
        const long length = m_display_settings.m_max_online_display_length;
        m_online_buffer_length = length > 0 ? static_cast<unsigned>(length) : 0;
    }
    return m_last_error;
}

// The start of the block's channels, the devices and the worker. chart: the chart form with
// its status texts, block start time, independent devices and eye-tracker query; stopwatch:
// the part's stopwatch restarts.
int CDataModule::StartModeFunction(int request, bool chart, bool stopwatch)
{
    COnlineBlock* block = RecordingBlock();
    if (!block)
        return CODE_INVALID_STATE;
    const int n = static_cast<int>(m_block_list.size());
    const wxString folder = UnusedBlockFolder(n - 1);
    ShowGauge(10);
    if (stopwatch)
        m_sweep_watch.Start();
    CAcquisitionSettings& settings = m_acquisition_settings;
    m_last_error = block->SetupChannels(settings, folder, static_cast<int>(m_display_points.load()), m_display_channels,
                                        request, m_online_buffer_length, m_progress, settings.m_acquisition_mode);
    if (chart)
        m_acquisition_module.SetIndependentDeviceDataAndBufferFile(block);
    ShowGauge(20);
    if (m_last_error != 0) {
        ShowGauge(0);
        return m_last_error;
    }
    // The block's number is its position from 0, as its folder's: the first block is
    // "Block 1" to the user, and sweep groups and marks count positions.
    block->m_block_number = n - 1;
    SizeFrameBuffer();
    if (chart)
        ShowStatus(_("Resizing online Buffers: Done"));
    ShowGauge(40);
    const bool stimulator = settings.GetStartStimulatorWithRecording();
    if (stimulator)
        m_acquisition_module.StartDacs(ALL_OUTPUTS, true, true);
    if (chart) {
        ShowStatus(_("Acquisition Module: Starting Recording"));
        block->UpdateBlockStartTime();
        // The first block starts the file: the live time labels count from it.
        if (m_block_list.size() == 1)
            m_file_start_time = block->m_acq_settings.m_start_time;
    }
    int pressure = -1;
    m_start_reached_devices = true;
    m_last_error = m_acquisition_module.Start(stimulator ? 1 : 0, m_progress, pressure);
    block->m_acq_settings.SetBarometricPressure(pressure);
    if (chart)
        ShowStatus(_("Acquisition Module: Recording Started"));
    ShowGauge(60);
    if (chart)
        m_eye_tracker_enabled = m_acquisition_module.IsGazepointEyetrackerEnabled();
    if (m_last_error != 0) {
        ShowGauge(0);
        return m_last_error;
    }
    // The displays are bound to the rings before the worker fills them.
    block->GetOnlineDataToDisplay(static_cast<int>(m_online_buffer_length), m_display_channels);
    if (chart)
        ShowStatus(_("Start Displaying online data"));
    if (!RunWorker(request)) {
        ShowGauge(0);
        return CODE_MEMORY;
    }
    if (chart)
        ShowStatus(_("Acquisition Thread: Recording Started"));
    ShowGauge(80);
    ShowGauge(0);
    return m_last_error;
}

int CDataModule::StartChartAcquisition(int request)
{
    return StartModeFunction(request, true, true);
}

int CDataModule::StartScopeRepetitiveAcquisition(int request)
{
    m_acquisition_settings.m_sweep_delay = 0;
    m_acquisition_settings.m_save_file_every = 0;
    return StartModeFunction(request, false, false);
}

int CDataModule::StartScopeMultipeSweepAcquisition(int request)
{
    Trace("CDataModule::StartScopeMultipeSweepAcquisition entered\n");
    return StartModeFunction(request, false, true);
}

int CDataModule::StartScopeAveragedAcquisition(int request)
{
    return StartModeFunction(request, false, false);
}

// ---- Stop -------------------------------------------------------------------------------------------

int CDataModule::Stop(bool save)
{
    Trace("CDataModule::Stop() entered\n");
    // A stop asked for by an event handled while this one waits for the worker.
    if (m_stopping)
        return 0;
    m_run_state.store(0, std::memory_order_release);
    WriteAuditData(0, _("Stop Recording"));
    Trace("CDataModule::Stopping Thread begin \n");
    if (!IsLive()) {
        // A worker whose loop ended after the live bit was cleared is still joined.
        if (m_thread) {
            bool devices_stopped = false;
            EndWorker(devices_stopped);
        }
        Trace("CDataModule::Exiting Not Recording\n");
        return 0;
    }
    StoppingScope stopping(m_stopping);
    const bool test = (m_record.load(std::memory_order_acquire) & RECORD_DEVICE_TEST) != 0;
    bool devices_stopped = false;
    const int count = EndWorker(devices_stopped);
    Trace(wxString::Format("CDataModule::Stopping Thread count = %d\n", count));
    if (!test)
        TakeWorkerResults();
    m_frame_buffer.clear();
    m_frame_buffer.shrink_to_fit();

    CZvoUiHook::BusyCursor busy;
    ShowStatus(_("Stopping Acquisition"));
    ShowGauge(0);
    if (!test) {
        CRecordingHooks::Sleep(10);
        ShowGauge(10);
        TakeMarksLeftByTheWorker();
        ResetPendingMessage();
        ShowGauge(20);
        CRecordingHooks::Sleep(10);
        if (!devices_stopped)
            m_last_error = m_acquisition_module.Stop();
        m_start_reached_devices = false;
        ShowStatus(_("Stopping Hardware..."));
        Trace("\tCDataModule::Stop :  Stopping Hardware...\n");
        CRecordingHooks::Sleep(1);
        ShowGauge(30);
        if (!m_block_list.empty())
            StopRecordingBlock(save);
    } else {
        RestoreDeviceTestMode();
    }
    Trace(wxString::Format("\tCDataModule::Stopping Thread count = %d\n", count));
    ShowStatus(_("Stopping Acquisition Thread"));
    CRecordingHooks::Sleep(1);
    // The worker was joined and its object freed above.
    Trace("\tCDataModule::Stop :  Thread stopped\n");
    CloseEyeTrackerConnection();
    m_record.store(0, std::memory_order_release);
    m_record_request.store(0, std::memory_order_release);
    if (save) {
        if (m_acquisition_settings.m_acquisition_mode == COnlineBlock::MODE_MULTIPLE_SCOPE) {
            AddSweepGroupOfRecording();
            Trace("\tCDataModule::Stop :  Groups Created\n");
        }
        ShowGauge(100);
        ShowStatus(_("Analysis Mode"));
        ShowGauge(0);
        PostEvent(wxEVT_ZVO_ON_RECORDING_STOPPED);
    }
    Trace("\tCDataModule::Stop :  wxPostEvent Recording Stopped\n");
    ShowStatus(_("Acquisition Thread Stopped"));
    CRecordingHooks::Sleep(1);
    m_changed_flags |= 1;
    ShowGauge(0);
    if (m_display_paused.load(std::memory_order_acquire)) {
        m_display_paused.store(false, std::memory_order_release);
        for (CDisplayChannel& channel : m_display_channels)
            channel.StopPausedData();
    }
    Trace("\tCDataModule::Stop :  Exit\n");
    ShowStatus(wxEmptyString);
    CRecordingHooks::Sleep(1);
    UpdateEEGMontageChannels();
    OnFileRawDataChanged();
    return m_last_error;
}

// Step 6.2 of the stop: the block being recorded is closed and kept or dropped.
void CDataModule::StopRecordingBlock(bool save)
{
    CAcquisitionSettings& settings = m_acquisition_settings;
    const int mode = settings.m_acquisition_mode;
    // The next sweep of a repetitive or averaged recording goes into the same block.
    if (!((mode == COnlineBlock::MODE_REPETITIVE_SCOPE || mode == COnlineBlock::MODE_AVERAGED_SCOPE) && !save))
        CloseRecordingBlock();
    ShowStatus(wxT("After m_block_list.back().Stop"));
    CRecordingHooks::Sleep(1);
    COnlineBlock& block = *m_block_list.back();
    if (m_record.load(std::memory_order_acquire) & RECORD_SAVING) {
        const double speed = block.m_acq_settings.m_speed;
        const double seconds = speed > 0 ? static_cast<double>(block.m_acq_settings.m_num_points) / speed : 0.0;
        if (seconds > 0) {
            ShowGauge(40);
            ShowGauge(50);
            ShowStatus(_("Reading Data from BufferFile"));
            WriteAcquisitionSettingsFile();
            ShowGauge(70);
            ShowGauge(80);
        } else {
            // The block is closed first: its displays and files are let go.
            CloseRecordingBlock();
            RemoveRecordingBlock();
            if (!save && (settings.m_recording_group & CAcquisitionSettings::RECORDING_GROUP_INDEX_MASK) <= 1)
                wxLogMessage("%s", CPlurimondConstants::GetError(CODE_NO_DATA));
        }
    } else {
        CloseRecordingBlock();
        RemoveRecordingBlock();
        // The preview gives its group number back.
        if (settings.m_recording_group >= GROUP_STEP)
            settings.m_recording_group -= GROUP_STEP;
    }
    ShowStatus(_("Updating Blocks..."));
    CRecordingHooks::Sleep(1);
    Trace("\tCDataModule::Stop :  Before UpdateBlockList\n");
    UpdateBlockList();
}

// The settings in use go to the current-file folder; an old file stays whole when the new
// one cannot be written.
void CDataModule::WriteAcquisitionSettingsFile()
{
    CSafeFileSave save(m_current_file_folder + wxFILE_SEP_PATH + ACQ_SETTING_FILE);
    if (!save.IsOk())
        return;
    m_acquisition_settings.WriteFile(save.GetStream(), m_last_display_time, -1, -1);
    save.Commit();
}

int CDataModule::Exiting_StopAcquisitionIfNeeded()
{
    // The worker goes first, so that only this thread changes the state word.
    if (m_thread) {
        bool devices_stopped = false;
        EndWorker(devices_stopped);
    }
    m_record.store(m_record.load(std::memory_order_acquire) & ~RECORD_SAVING, std::memory_order_release);
    return Stop(true);
}

// ---- Block list -------------------------------------------------------------------------------------

int CDataModule::UpdateBlockList()
{
    // While a worker exists (the live display paused) it fills the last block and keeps its
    // count: the order stays and that block is counted by what its stores hold.
    const COnlineBlock* recording = m_thread ? RecordingBlock() : nullptr;
    if (!recording) {
        m_block_list.sort([](const std::unique_ptr<COnlineBlock>& a, const std::unique_ptr<COnlineBlock>& b) {
            return a->m_block_number < b->m_block_number;
        });
    }
    double total = 0.0;
    m_last_block_start = 0.0;
    m_mark_time_vector.clear();
    m_block_names.Clear();
    m_max_block_speed = 0;
    m_max_block_time = 0;
    if (!m_block_list.empty()) {
        m_file_start_time = m_block_list.front()->m_acq_settings.m_start_time;
        m_acquisition_settings.m_start_time = m_file_start_time;
    }
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block.get() != recording)
            block->CalculateNumPointsInBlock();
        m_last_block_start = total;
        block->GetMarkValuesAndTimes(m_mark_time_vector, total);
        m_block_names.Add(block->GetBlockName());
        const double speed = block->m_acq_settings.m_speed;
        const double duration = BlockDuration(*block);
        if (static_cast<float>(speed) > m_max_block_speed)
            m_max_block_speed = static_cast<float>(speed);
        if (duration > m_max_block_time)
            m_max_block_time = duration;
    }
    m_total_recorded_time.store(total, std::memory_order_release);
    return 0;
}

int CDataModule::UpdateTotalRecordingTime()
{
    double total = 0.0;
    m_last_block_start = 0.0;
    m_mark_time_vector.clear();
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        m_last_block_start = total;
        block->GetMarkValuesAndTimes(m_mark_time_vector, total);
    }
    // While the live display runs, its file times count the stored blocks before the block
    // being recorded.
    m_total_recorded_time.store(IsLiveDisplay() ? m_last_block_start : total, std::memory_order_release);
    return 0;
}

void CDataModule::OnFileRawDataChanged()
{
    UpdateTotalRecordingTime();
    m_video_capture_data.clear();
    double t = 0.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        CVideoCaptureData& record = block->m_video_data;
        record.m_block_start_time = block->m_acq_settings.m_start_time;
        const wxString video = block->m_block_folder + wxFILE_SEP_PATH + VIDEOCAPTURE_FILE;
        if (block->m_block_folder.empty() || !wxFileName::FileExists(video)) {
            record.m_video_file.clear();
            record.m_start_time = record.m_block_start_time;
        } else {
            record.m_video_file = video;
            // A video whose start was never read starts with its block.
            if (!record.m_start_time.IsValid())
                record.m_start_time = record.m_block_start_time;
        }
        double delay = 0.0;
        if (record.m_start_time.IsValid() && record.m_block_start_time.IsValid())
            delay = (record.m_start_time - record.m_block_start_time).GetMilliseconds().ToDouble() / 1000.0;
        record.m_video_start_in_block = static_cast<float>(static_cast<double>(record.m_time_offset) + delay);
        record.m_video_start_in_file = static_cast<float>(static_cast<double>(record.m_video_start_in_block) + t);
        m_video_capture_data.push_back(&record);
        const double speed = block->m_acq_settings.m_speed;
        t += speed > 0 ? static_cast<double>(block->m_acq_settings.m_num_points) / speed : 0.0;
    }
}
