// The receive thread of a serial connection.
#pragma once

#include <wx/thread.h>

#include <atomic>

class CSerial;

// Drains the connection's port into its ring every few milliseconds while reception is on.
// Joinable: the connection that started it joins and deletes it, so a thread never
// outlives its ring.
class CSerialThread : public wxThread
{
public:
    explicit CSerialThread(CSerial* serial);

    // True while Entry runs.
    bool IsEntryRunning() const { return m_running.load(); }

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool> m_running{false};
    CSerial* m_serial;
};
