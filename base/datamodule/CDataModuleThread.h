// The recording worker thread.
#pragma once

#include <wx/thread.h>

#include <atomic>

class CDataModule;

// Runs the read-and-save passes of one data module while a recording or a device test runs.
// It is joinable: the data module sets the run state to 0, waits for the loop to end and
// joins the thread before it frees anything the passes use (the block's rings, the frame
// buffer, this object).
class CDataModuleThread : public wxThread
{
public:
    explicit CDataModuleThread(CDataModule& module);

    // True from the first statement of Entry to its last.
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
    // Entry has returned or is about to: nothing of the module is touched any more.
    bool HasFinished() const { return m_finished.load(std::memory_order_acquire); }

protected:
    ExitCode Entry() override;

private:
    // The loop over the pass of the module's mode and device count; the last result.
    int RunPasses(int mode);

    CDataModule& m_module;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finished{false};
};
