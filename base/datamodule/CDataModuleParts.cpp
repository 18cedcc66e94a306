// Recordings made of parts: scope sweeps (repetitive, multiple, averaged) and the parts of
// a multiple chart recording, each ended by the worker's sweep event.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDataModuleThread.h"
#include "CTraceLog.h"
#include "CZvoUiHook.h"
#include "ZvoDataModuleEvents.h"

#include <wx/intl.h>

#include <cmath>
#include <new>
#include <stdexcept>

namespace {

constexpr int PART_SETTLE_MS = 1000;
// The wait between sweeps looks at the clock once per 49 x 20 ms.
constexpr int WAIT_STEPS = 49;
constexpr int WAIT_STEP_MS = 20;

} // namespace

// ---- The delay between parts ------------------------------------------------------------------

int64_t CDataModule::ElapsedPartMs() const
{
    return m_sweep_watch.TimeInMicro() / 1000;
}

// From the start of one part to the start of the next: the part's whole seconds and the
// interval, in single precision as the settings hold it.
int64_t CDataModule::PartPeriodMs() const
{
    const CAcquisitionSettings& s = m_acquisition_settings;
    const double part = s.m_speed > 0 ? std::trunc(static_cast<double>(s.m_num_points) / s.m_speed) : 0.0;
    const float period = (static_cast<float>(part) + s.m_sweep_delay) * 1000.0f;
    if (!(period > -9.2e18f && period < 9.2e18f))
        return 0;
    return static_cast<int64_t>(period);
}

// A chart part starts at once and saves only once the interval is over.
void CDataModule::SetDelayedSaveCount()
{
    const int64_t remaining_s = (PartPeriodMs() - ElapsedPartMs()) / 1000;
    const double count = static_cast<double>(remaining_s) * m_acquisition_settings.m_speed;
    m_acquisition_settings.m_sweep_wait = count > 0 ? static_cast<int>(std::min(count, 2147483647.0)) : 0;
}

bool CDataModule::WaitBetweenSweeps()
{
    int64_t elapsed = ElapsedPartMs();
    const int64_t period = PartPeriodMs();
    if (elapsed >= period)
        return true;
    const int range = static_cast<int>(std::min<int64_t>(period, 2147483647));
    std::unique_ptr<CRecordingHooks::DelayDialog> dialog =
        CRecordingHooks::ShowDelayDialog(_("Delay Between Sweeps"), _("Waiting to start next sweep"), range);
    const float interval = m_acquisition_settings.m_sweep_delay;
    const int interval_s = interval > 0 && interval < 2.0e9f ? static_cast<int>(interval) : 0;
    const int64_t part_ms = period - static_cast<int64_t>(interval_s) * 1000;
    for (;;) {
        if (!dialog->Update(static_cast<int>(std::min<int64_t>(elapsed, range))))
            return false;
        // The seconds of the interval waited so far, out of the whole interval.
        const int64_t waited = std::max<int64_t>(elapsed - part_ms, 0) / 1000;
        ShowStatus(wxString::Format(_("Delay Between Sweeps: %d of %d sec"), static_cast<int>(waited), interval_s));
        for (int k = 0; k < WAIT_STEPS; ++k)
            CRecordingHooks::Sleep(WAIT_STEP_MS);
        elapsed = ElapsedPartMs();
        if (elapsed >= period)
            return true;
    }
}

// ---- The part handler ---------------------------------------------------------------------------

void CDataModule::OnPartMultipleSweepAcquired(unsigned int& parts_left)
{
    parts_left = 0;
    // The event of a part whose recording is being stopped, or was stopped before the event
    // came, starts nothing.
    if (m_stopping || !IsLive())
        return;
    CTraceLog::Append(
        wxString::Format("CDataModule::OnPartMultipleSweepAcquired: sweeps_left = %d \n", m_sweeps_left.load()));
    m_sweeps_left.fetch_sub(1, std::memory_order_acq_rel);
    double display_time = m_display_points.load() / m_current_max_speed.load();
    CAcquisitionSettings& settings = m_acquisition_settings;
    const int mode = settings.m_acquisition_mode;

    if (mode == COnlineBlock::MODE_CHART || mode == COnlineBlock::MODE_MULTIPLE_CHART) {
        Stop(true);
        CRecordingHooks::Sleep(PART_SETTLE_MS);
        CRecordingHooks::Yield();
        const int left = m_sweeps_left.load();
        if (left <= 0)
            return;
        const int groups = settings.m_save_file_every;
        const int group = static_cast<int>(settings.m_recording_group >> 16);
        if (groups != 0 && group >= groups) {
            parts_left = static_cast<unsigned>(left);
            return;
        }
        SetDelayedSaveCount();
        m_sweep_watch.Start();
        Start(1, display_time, true);
        return;
    }
    if (mode == COnlineBlock::MODE_MULTIPLE_SCOPE || mode == COnlineBlock::MODE_AVERAGED_SCOPE) {
        if (m_sweeps_left.load() <= 0) {
            Stop(true);
            return;
        }
    }
    Stop(false);

    int last = static_cast<int>(m_block_list.size()) - 1;
    double start = 0.0;
    GetSweepDataToDisplay(last, start, display_time);
    ResetPendingMessage();
    try {
        DeviceSetup();
    } catch (const std::out_of_range&) {
        m_last_error = ERROR_CHANNEL_INFORMATION;
    } catch (const std::exception&) {
        m_last_error = CODE_GENERAL;
    }
    m_online_buffer_length = ScopeRingLength();
    if (mode == COnlineBlock::MODE_MULTIPLE_SCOPE)
        m_block_list.push_back(std::make_unique<COnlineBlock>(m_online_block_template));
    if (COnlineBlock* block = RecordingBlock()) {
        block->SetupOnlineCalculations(m_online_calc_list, static_cast<float>(settings.m_speed));
        block->m_events = m_events;
        block->p_mark_vector = &m_mark_container;
        block->p_user_parameters = &m_user_parameters;
    }

    if (!WaitBetweenSweeps()) {
        CancelSweepSequence(mode);
        return;
    }
    ShowStatus(_("Starting Sweep"));
    m_sweep_watch.Start();
    try {
        if (mode == COnlineBlock::MODE_MULTIPLE_SCOPE) {
            settings.m_recording_group =
                (settings.m_recording_group & ~CAcquisitionSettings::RECORDING_GROUP_INDEX_MASK) |
                ((settings.m_recording_group + 1) & CAcquisitionSettings::RECORDING_GROUP_INDEX_MASK);
            StartScopeMultipeSweepAcquisition(1);
        } else {
            ContinueScopeAverageAcquisition(1);
        }
    } catch (const std::bad_alloc&) {
        m_last_error = CODE_MEMORY;
    } catch (const std::exception&) {
        m_last_error = CODE_GENERAL;
    }
    if (m_last_error == 0 && m_thread) {
        CTraceLog::Append("CDataModule::OnPartMultipleSweepAcquired: After StartScopeMultipeSweepAcquisition \n");
        // The start function made the recording live.
        ShowGauge(100);
        PostEvent(wxEVT_ZVO_ON_RECORDING_STARTED);
        ShowStatus(_("sending start event"));
        ShowGauge(0);
        m_changed_flags |= 1;
    } else {
        if (m_last_error == 0)
            m_last_error = CODE_MEMORY;
        // Nothing is posted; the sweeps recorded so far stay as a stored block.
        UndoFailedStart();
        UpdateBlockList();
        OnFileRawDataChanged();
    }
    CTraceLog::Append("CDataModule::OnPartMultipleSweepAcquired: Exit \n");
}

// The user cancelled the wait: the part prepared for the next sweep goes.
void CDataModule::CancelSweepSequence(int mode)
{
    // In modes 1 and 3 this is the block of the sweeps so far, still bound to the displays.
    CloseRecordingBlock();
    RemoveRecordingBlock();
    m_sweeps_left.store(0, std::memory_order_release);
    // Nothing is live any more: this only writes the audit line.
    Stop(true);
    UpdateBlockList();
    OnFileRawDataChanged();
    if (mode == COnlineBlock::MODE_MULTIPLE_SCOPE) {
        AddSweepGroupOfRecording();
        CTraceLog::Append("\tCDataModule::Stop :  Groups Created\n");
    }
    ShowGauge(100);
    ShowStatus(_("Analysis Mode"));
    ShowGauge(0);
    PostEvent(wxEVT_ZVO_ON_RECORDING_STOPPED);
}

int CDataModule::ContinueChartMultipleSweep(int parts_left)
{
    m_sweeps_left.store(parts_left, std::memory_order_release);
    SetDelayedSaveCount();
    m_sweep_watch.Start();
    double display_time = m_display_points.load() / m_current_max_speed.load();
    return Start(1, display_time, true);
}

// The next sweep of a repetitive or averaged recording goes into the block being recorded;
// the displays stay bound to its rings.
int CDataModule::ContinueScopeAverageAcquisition(int request)
{
    CTraceLog::Append("CDataModule::StartScopeMultipeSweepAcquisition entered\n");
    m_sweep_watch.Start();
    COnlineBlock* block = RecordingBlock();
    if (!block)
        return m_last_error = ERROR_INVALID_BLOCK;
    m_start_reached_devices = false;
    m_last_error = block->SetupRestartChannels(request);
    ShowGauge(20);
    if (m_last_error == 0) {
        m_acquisition_settings.m_num_points = 0;
        SizeFrameBuffer();
        ShowGauge(40);
        const bool stimulator = m_acquisition_settings.GetStartStimulatorWithRecording();
        if (stimulator)
            m_acquisition_module.StartDacs(0xFFFFFFFFu, true, true);
        int pressure = -1;
        m_start_reached_devices = true;
        m_last_error = m_acquisition_module.Start(stimulator ? 1 : 0, m_progress, pressure);
        block->m_acq_settings.SetBarometricPressure(pressure);
        ShowGauge(60);
        if (m_last_error == 0) {
            if (!RunWorker(request)) {
                ShowGauge(0);
                return CODE_MEMORY;
            }
            ShowGauge(80);
        }
    }
    ShowGauge(0);
    return m_last_error;
}
