// The pacing thread of the playback-file device.
#pragma once

#include <wx/thread.h>

#include <atomic>

class CZvoFileDevice;

// Releases the device's rows at the file's rate while its replay runs. Joinable: the device
// joins and deletes it, so the thread never outlives the device.
class CFileThread : public wxThread
{
public:
    explicit CFileThread(CZvoFileDevice* device);

    // True while Entry runs.
    bool IsAlive() const { return m_alive.load(); }

protected:
    ExitCode Entry() override;

private:
    CZvoFileDevice* m_device;
    std::atomic<bool> m_alive{false};
};
