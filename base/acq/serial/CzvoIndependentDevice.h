// The base of the devices that record on a thread of their own.
#pragma once

#include <wx/event.h>

#include <atomic>

class CIndependentDeviceThread;
class CProgressSink;

// An independent device delivers no samples: it watches an outside source while a
// recording runs and reports what it sees as marks, through events queued on itself
// (wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK), which pass on to the application object. It is no
// CDevice; the acquisition module prepares, starts and stops it after its sampled devices.
//
// From StartRecordingDataFromDevice on, the device's thread calls RecordDataFromDevice
// again and again, RECORD_PAUSE_MS apart, while m_recording is set; a positive result is an
// error code that ends the thread, kept in m_error_code and announced by
// wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR (the event object is the device, the event's integer
// the code). OnExitingThread
// runs once as the thread ends. A derived class's Stop clears m_recording and calls
// CleanUpAfterStopRecording.
//
// The thread is joinable. The stop waits about ten seconds for it and then leaves it to end
// by itself; a thread still alive is joined before the next start and by the destructor. A
// derived class whose thread may still run when it is destroyed calls JoinThread in its own
// destructor, as the thread calls its overrides.
class CzvoIndependentDevice : public wxEvtHandler
{
public:
    // The thread's pause between two calls of RecordDataFromDevice.
    static constexpr int RECORD_PAUSE_MS = 5;
    // The stop's wait: STOP_WAIT_STEPS pauses of STOP_WAIT_MS.
    static constexpr int STOP_WAIT_MS = 10;
    static constexpr int STOP_WAIT_STEPS = 999;

    CzvoIndependentDevice();
    explicit CzvoIndependentDevice(int device_index);
    // A copy is a fresh device; only the device index is taken by assignment.
    CzvoIndependentDevice(const CzvoIndependentDevice& other);
    CzvoIndependentDevice& operator=(const CzvoIndependentDevice& other);
    void assign(const CzvoIndependentDevice& other);
    // Joins a thread still alive.
    ~CzvoIndependentDevice() override;

    // ---- Virtual operations, in slot order, with the base's answers.
    virtual bool CloseDevice();                         // true
    virtual int OpenDevice(int index);                  // 0
    virtual int FindDevice(int index, bool flag);       // 0
    virtual int PreStartSetup(CProgressSink* progress); // 0
    virtual int RecordDataFromDevice();                 // 0
    virtual int OnExitingThread();                      // 0
    virtual int Stop();                                 // 6, nothing stopped

    // Starts the device's thread (after joining one of an earlier run): 0, or 23 with
    // m_recording clear when no thread can be had.
    int StartRecordingDataFromDevice();
    // Clears m_recording and waits up to about ten seconds for the thread to end; traces
    // the waits left. Always 0.
    int CleanUpAfterStopRecording();
    // Clears m_recording and waits for the thread, however long it takes.
    void JoinThread();

    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_thread_stopped{true};
    // Written by the thread before it queues the error event.
    std::atomic<int> m_error_code{0};
    int m_device_index = -1;

private:
    friend class CIndependentDeviceThread;

    // The thread's routine.
    void RecordingMain();

    CIndependentDeviceThread* m_thread = nullptr; // joinable; not yet joined
};
