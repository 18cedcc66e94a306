// What the recording code needs of the platform: sleeping, the toolkit's event processing,
// a monotonic clock and the time of day, the modal wait between sweeps and the creation of
// the worker thread.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>

// The start, stop and sweep sequencing of the data module and its recording worker sleep,
// process pending GUI events while they wait, time the parts of a multiple recording and
// show a modal progress dialog between sweeps. Each of these goes through here, so that the
// application can put in the toolkit's own forms (wxSafeYield, a wxProgressDialog) and the
// tests deterministic ones. Without callbacks: real sleeps, the running event loop's yield
// (or the application's pending events), a monotonic clock, the system's time of day, a
// wait that is never cancelled and threads created as asked.
//
// Install the callbacks on the GUI thread while no worker thread exists. Sleep and
// NowMicroseconds are called from the worker too, so their callbacks must be thread-safe;
// the others are called on the GUI thread only.
class CRecordingHooks
{
public:
    // The modal "Delay Between Sweeps" progress dialog while it is shown.
    class DelayDialog
    {
    public:
        virtual ~DelayDialog() = default;
        // Moves the gauge to value (0 .. the range given at creation); false when the user
        // cancelled or the dialog refused the update.
        virtual bool Update(int value) = 0;
    };

    struct Callbacks
    {
        std::function<void(int ms)> sleep;
        // Processes pending GUI events (the toolkit's wxSafeYield).
        std::function<void()> yield;
        std::function<int64_t()> now_us;
        // The time of day that live time labels count to.
        std::function<wxDateTime()> wall_clock;
        // Shows the dialog; it closes when the object goes.
        std::function<std::unique_ptr<DelayDialog>(const wxString& title, const wxString& message, int range)>
            delay_dialog;
        // false when no thread can be had (the system's resources ran out).
        std::function<bool()> thread_available;
    };

    // Times a part from Start; reads the hooks' clock.
    class Stopwatch
    {
    public:
        Stopwatch() { Start(); }
        void Start() { m_start_us = NowMicroseconds(); }
        int64_t TimeInMicro() const { return NowMicroseconds() - m_start_us; }

    private:
        int64_t m_start_us = 0;
    };

    CRecordingHooks() = delete;

    static void Install(const Callbacks& callbacks);
    static void Uninstall() { Install(Callbacks()); }

    static void Sleep(int ms);
    static void Yield();
    static int64_t NowMicroseconds();
    static wxDateTime WallClockNow();
    static std::unique_ptr<DelayDialog> ShowDelayDialog(const wxString& title, const wxString& message, int range);
    static bool ThreadAvailable();

private:
    static Callbacks& Current();
};
