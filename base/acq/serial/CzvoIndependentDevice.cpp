/*
 * Runs a device's recording loop on its own thread, steered by two atomic flags: m_recording keeps
 * the loop going, and m_thread_stopped tells that it has finished. StartRecordingDataFromDevice
 * resets both and launches the thread, whose RecordingMain polls RecordDataFromDevice.
 * CleanUpAfterStopRecording waits for a limited time, JoinThread without a limit. The base
 * operations do no work of their own and leave it to overrides.
 */
#include "CzvoIndependentDevice.h"

#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CIndependentDeviceThread.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"
#include "ZvoIndependentDeviceEvents.h"

CzvoIndependentDevice::CzvoIndependentDevice() = default;

CzvoIndependentDevice::CzvoIndependentDevice(int device_index) : m_device_index(device_index) {}

CzvoIndependentDevice::CzvoIndependentDevice(const CzvoIndependentDevice&) : wxEvtHandler() {}

CzvoIndependentDevice& CzvoIndependentDevice::operator=(const CzvoIndependentDevice& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CzvoIndependentDevice::assign(const CzvoIndependentDevice& other)
{
    m_device_index = other.m_device_index;
}

CzvoIndependentDevice::~CzvoIndependentDevice()
{
    JoinThread();
}

bool CzvoIndependentDevice::CloseDevice()
{
    return true;
}

int CzvoIndependentDevice::OpenDevice(int)
{
    return 0;
}

int CzvoIndependentDevice::FindDevice(int, bool)
{
    return 0;
}

int CzvoIndependentDevice::PreStartSetup(CProgressSink*)
{
    return 0;
}

int CzvoIndependentDevice::RecordDataFromDevice()
{
    return 0;
}

int CzvoIndependentDevice::OnExitingThread()
{
    return 0;
}

int CzvoIndependentDevice::Stop()
{
    return CODE_BASE_CLASS;
}

int CzvoIndependentDevice::StartRecordingDataFromDevice()
{
    // A thread that outlived the last stop's wait must not run beside the new one.
    JoinThread();
    // Both flags are set before the launch, as the new thread tests m_recording at once and a
    // later store could overwrite what it reports on ending.
    m_recording.store(true);
    m_thread_stopped.store(false);
    m_thread = CDeviceThreadStarter::Launch<CIndependentDeviceThread>(this);
    if (!m_thread) {
        m_recording.store(false);
        m_thread_stopped.store(true);
        return CODE_MEMORY;
    }
    return 0;
}

void CzvoIndependentDevice::RecordingMain()
{
    m_thread_stopped.store(false);
    while (m_recording.load()) {
        const int result = RecordDataFromDevice();
        if (result > 0) {
            // A stopper that has already cleared the flag hears nothing of it.
            bool recording = true;
            if (m_recording.compare_exchange_strong(recording, false)) {
                m_error_code.store(result);
                auto* event = new wxThreadEvent(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, -1);
                event->SetInt(result);
                event->SetEventObject(this);
                wxQueueEvent(this, event);
            }
            break;
        }
        CDeviceSleep::Milliseconds(RECORD_PAUSE_MS);
    }
    m_recording.store(false);
    OnExitingThread();
    // Set last, after OnExitingThread, so a waiter that sees it knows the override has returned.
    m_thread_stopped.store(true);
}

int CzvoIndependentDevice::CleanUpAfterStopRecording()
{
    m_recording.store(false);
    CDeviceSleep::Milliseconds(STOP_WAIT_MS);
    int count = STOP_WAIT_STEPS;
    while (!m_thread_stopped.load() && count > 0) {
        CDeviceSleep::Milliseconds(STOP_WAIT_MS);
        --count;
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("\nCzvoIndependentDevice::CleanUpAfterStopRecording: Count=%d\n", count));
    // The join is short here, as the loop has ended. A thread still busy stays in m_thread for
    // JoinThread, since joining it now would wait without limit.
    if (m_thread_stopped.load() && m_thread)
        JoinThread();
    return 0;
}

void CzvoIndependentDevice::JoinThread()
{
    // Cleared first, or the loop would go on and the join would not return.
    m_recording.store(false);
    CDeviceThreadStarter::Join(m_thread);
    m_thread_stopped.store(true);
}
