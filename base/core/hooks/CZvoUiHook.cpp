/*
 * Relays progress reports to one process-wide, unlocked set of callbacks. Each is tested before
 * its call, so a set may be filled in part, and Install replaces the whole set, leaving nothing of
 * the earlier one.
 */
#include "CZvoUiHook.h"

#include "CProgressSink.h"

CZvoUiHook::Callbacks& CZvoUiHook::Current()
{
    static Callbacks callbacks;
    return callbacks;
}

void CZvoUiHook::Install(const Callbacks& callbacks)
{
    Current() = callbacks;
}

void CZvoUiHook::BeginBusyCursor()
{
    if (Current().busy_cursor)
        Current().busy_cursor(true);
}

void CZvoUiHook::EndBusyCursor()
{
    if (Current().busy_cursor)
        Current().busy_cursor(false);
}

void CZvoUiHook::WakeUpIdle()
{
    if (Current().wake_up_idle)
        Current().wake_up_idle();
}

void CZvoUiHook::SafeYield()
{
    if (Current().safe_yield)
        Current().safe_yield();
}

void CZvoUiHook::ShowProgress(CProgressSink& sink, const wxString& text)
{
    // A silent sink skips the yield too, so its pass is not interrupted by pending events.
    if (sink.IsSilent())
        return;
    sink.Message(text);
    SafeYield();
}

void CZvoUiHook::OpenProgress(const wxString& title, const wxString& message, int maximum)
{
    if (Current().progress_open)
        Current().progress_open(title, message, maximum);
}

void CZvoUiHook::UpdateProgress(int position, const wxString& message)
{
    if (Current().progress_update)
        Current().progress_update(position, message);
}

bool CZvoUiHook::ProgressCancelled()
{
    // With no callback the test stops at false, so work that polls for Cancel simply carries on.
    return Current().progress_cancelled && Current().progress_cancelled();
}

void CZvoUiHook::CloseProgress()
{
    if (Current().progress_close)
        Current().progress_close();
}
