// The thread of an independent device.
#pragma once

#include <wx/thread.h>

#include <atomic>

class CzvoIndependentDevice;

// Runs the device's recording loop. Joinable: the device joins and deletes it.
class CIndependentDeviceThread : public wxThread
{
public:
    explicit CIndependentDeviceThread(CzvoIndependentDevice* device);

    // True while Entry runs.
    bool IsEntryRunning() const { return m_running.load(); }

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool> m_running{false};
    CzvoIndependentDevice* m_device;
};
