#include "CDataModuleThread.h"

#include "CDataModule.h"
#include "CRecordingHooks.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoErrorCodes.h"
#include "ZvoQueueEvent.h"

#include <exception>
#include <new>

namespace {

// The idle wait when a poll found no samples: slices, so that a stop ends it early.
constexpr int CHART_SLICES = 3;
constexpr int CHART_SLICE_MS = 27;
constexpr int SCOPE_SLICES = 4;
constexpr int SCOPE_SLICE_MS = 25;
constexpr int PAUSE_SLEEP_MS = 5;
constexpr int STOPPED_EVENT_SLEEP_MS = 10;
// Run states: 0 stop, 1 running, 2 pause asked, 3 paused.
constexpr int RUN_PAUSE_ASKED = 2;
constexpr int RUN_PAUSED = 3;

} // namespace

CDataModuleThread::CDataModuleThread(CDataModule& module) : wxThread(wxTHREAD_JOINABLE), m_module(module) {}

wxThread::ExitCode CDataModuleThread::Entry()
{
    m_running.store(true, std::memory_order_release);
    CDataModule& module = m_module;
    // The run state was set to 1 by the start before the thread ran; a stop that came
    // since has set it to 0 and is kept.
    // The GUI thread does not change the settings while a worker exists.
    const int mode = module.m_acquisition_settings.m_acquisition_mode;
    bool report = false;
    // What ended the loop, for the news: a pass's code, or none.
    int code = 0;
    try {
        if (mode >= 6) {
            // A factory test of the current unit, whatever the number of devices; the data
            // module puts the mode back when it stops the test.
            module.m_acquisition_module.TestDevice();
            report = true;
        } else {
            code = RunPasses(mode);
            report = code > 0;
        }
    } catch (const std::bad_alloc&) {
        report = true;
        code = CODE_MEMORY;
    } catch (const std::exception&) {
        // Range and length errors of the devices or the block end the recording too.
        report = true;
        code = CODE_GENERAL;
    }
    if (report) {
        ZvoQueueEvent(module, wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, wxID_ANY, wxString(), code);
        CRecordingHooks::Sleep(STOPPED_EVENT_SLEEP_MS);
    }
    module.m_run_state.store(0, std::memory_order_release);
    m_running.store(false, std::memory_order_release);
    m_finished.store(true, std::memory_order_release);
    return 0;
}

int CDataModuleThread::RunPasses(int mode)
{
    CDataModule& module = m_module;
    std::atomic<int>& run_state = module.m_run_state;
    const bool chart = mode == 0 || mode == 4;
    const bool single = module.NumRecordingDevices() == 1;
    int (CDataModule::*pass)() = nullptr;
    if (single)
        pass = chart ? &CDataModule::ReadAndSaveData : &CDataModule::ReadAndSaveScopeData;
    else
        pass = chart ? &CDataModule::ReadAndSaveMultipleDeviceData : &CDataModule::ReadAndSaveMultipleDeviceScopeData;
    const int slices = chart ? CHART_SLICES : SCOPE_SLICES;
    const int slice_ms = chart ? CHART_SLICE_MS : SCOPE_SLICE_MS;

    int result = 0;
    for (;;) {
        if (TestDestroy() || result > 0)
            break;
        if (run_state.load(std::memory_order_acquire) <= 0)
            return 0;
        module.m_worker.pass_frames = 0;
        result = (module.*pass)();
        // A pass that brought samples is followed at once by the next.
        if (result <= 0 && module.m_worker.pass_frames == 0) {
            for (int k = 0; k < slices; ++k) {
                if (TestDestroy() || run_state.load(std::memory_order_acquire) <= 0)
                    break;
                CRecordingHooks::Sleep(slice_ms);
            }
        }
        for (int state = run_state.load(std::memory_order_acquire); state == RUN_PAUSE_ASKED || state == RUN_PAUSED;
             state = run_state.load(std::memory_order_acquire)) {
            if (state == RUN_PAUSE_ASKED)
                run_state.compare_exchange_strong(state, RUN_PAUSED, std::memory_order_acq_rel);
            CRecordingHooks::Sleep(PAUSE_SLEEP_MS);
        }
    }
    return result;
}
