// The base of the devices that record on a thread of their own.
#pragma once

#include <wx/event.h>

#include <atomic>

class CProgressSink;

// An independent device delivers no samples: it watches an outside source while a
// recording runs and reports what it sees as marks. It is no CDevice; the acquisition
// module prepares, starts and stops it after its sampled devices.
//
// So far the base and its defaults only: the device's own thread is not built yet, so a
// start answers 6 and starts nothing.
class CzvoIndependentDevice : public wxEvtHandler
{
public:
    CzvoIndependentDevice();
    explicit CzvoIndependentDevice(int device_index);
    // A copy is a fresh device; only the device index is taken by assignment.
    CzvoIndependentDevice(const CzvoIndependentDevice& other);
    CzvoIndependentDevice& operator=(const CzvoIndependentDevice& other);
    void assign(const CzvoIndependentDevice& other);
    ~CzvoIndependentDevice() override = default;

    // ---- Virtual operations, in slot order, with the base's answers.
    virtual bool CloseDevice();                         // true
    virtual int OpenDevice(int index);                  // 0
    virtual int FindDevice(int index, bool flag);       // 0
    virtual int PreStartSetup(CProgressSink* progress); // 0
    virtual int RecordDataFromDevice();                 // 0
    virtual int OnExitingThread();                      // 0
    virtual int Stop();                                 // 6, nothing stopped

    // 6, with the running flag left clear: the device's thread is not available yet.
    int StartRecordingDataFromDevice();

    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_thread_stopped{true};
    int m_error_code = 0;
    int m_device_index = -1;
};
