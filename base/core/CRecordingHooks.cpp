/*
 * Routes each platform service through one shared callback set: a filled member answers, an empty
 * one leaves the call to a built-in fallback. Install replaces the whole set and the calls read it
 * without a lock, so it must not change while a worker runs.
 */
#include "CRecordingHooks.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>

namespace {

// Without a window the wait cannot be cancelled; it only runs out.
class UncancellableWait : public CRecordingHooks::DelayDialog
{
public:
    bool Update(int) override { return true; }
};

} // namespace

CRecordingHooks::Callbacks& CRecordingHooks::Current()
{
    static Callbacks callbacks;
    return callbacks;
}

void CRecordingHooks::Install(const Callbacks& callbacks)
{
    Current() = callbacks;
}

void CRecordingHooks::Sleep(int ms)
{
    // The callback gets ms unchecked; the fallback skips values below 1, since -1 cast to unsigned
    // long would become a huge wait.
    if (Current().sleep)
        Current().sleep(ms);
    else if (ms > 0)
        wxMilliSleep(static_cast<unsigned long>(ms));
}

void CRecordingHooks::Yield()
{
    if (Current().yield) {
        Current().yield();
        return;
    }
    // With true, a nested call while the loop is already yielding returns quietly instead of
    // asserting.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->Yield(true);
    else if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

int64_t CRecordingHooks::NowMicroseconds()
{
    if (Current().now_us)
        return Current().now_us();
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

wxDateTime CRecordingHooks::WallClockNow()
{
    if (Current().wall_clock)
        return Current().wall_clock();
    return wxDateTime::UNow();
}

std::unique_ptr<CRecordingHooks::DelayDialog> CRecordingHooks::ShowDelayDialog(const wxString& title,
                                                                               const wxString& message, int range)
{
    if (Current().delay_dialog) {
        std::unique_ptr<DelayDialog> dialog = Current().delay_dialog(title, message, range);
        // A null dialog falls through to the uncancellable wait, so the caller gets an object
        // either way.
        if (dialog)
            return dialog;
    }
    return std::make_unique<UncancellableWait>();
}

bool CRecordingHooks::ThreadAvailable()
{
    return !Current().thread_available || Current().thread_available();
}
