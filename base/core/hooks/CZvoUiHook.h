// The engine's way to show progress without a window of its own.
#pragma once

#include <wx/string.h>

#include <functional>

class CProgressSink;

// Long engine operations report through here: the busy cursor while they run and a
// wake-up of the toolkit's idle processing so that the window can repaint between steps
// (how far they have come and what they are doing goes to their CProgressSink). The analysis
// passes let the toolkit process pending events with user input blocked (a safe yield) after
// a progress line, so that the line repaints during the pass. The application installs
// callbacks that reach its windows; tests install recording ones; with none installed every
// report is dropped.
//
// Install the callbacks on the GUI thread before any worker thread runs; the reports come
// from the GUI thread, except WakeUpIdle, which any thread may call.
class CZvoUiHook
{
public:
    struct Callbacks
    {
        // true when a busy period begins, false when it ends; periods may nest.
        std::function<void(bool begin)> busy_cursor;
        std::function<void()> wake_up_idle;
        std::function<void()> safe_yield;
        // A progress window with a Cancel button that keeps the user out of the rest of the
        // program while it is open: opened with its title, first message and maximum,
        // moved to a position with a message, asked whether Cancel was pressed, closed.
        // One is open at a time.
        std::function<void(const wxString& title, const wxString& message, int maximum)> progress_open;
        std::function<void(int position, const wxString& message)> progress_update;
        std::function<bool()> progress_cancelled;
        std::function<void()> progress_close;
    };

    CZvoUiHook() = delete;

    static void Install(const Callbacks& callbacks);
    static void Uninstall() { Install(Callbacks()); }

    static void BeginBusyCursor();
    static void EndBusyCursor();
    static void WakeUpIdle();
    static void SafeYield();
    // The sink's new message followed by a safe yield, so that it repaints during a long
    // pass; nothing at all for a silent sink.
    static void ShowProgress(CProgressSink& sink, const wxString& text);

    // The progress window: without callbacks nothing is shown and Cancel is never pressed.
    static void OpenProgress(const wxString& title, const wxString& message, int maximum);
    static void UpdateProgress(int position, const wxString& message);
    static bool ProgressCancelled();
    static void CloseProgress();

    // A progress window for the lifetime of the object.
    class ProgressWindow
    {
    public:
        ProgressWindow(const wxString& title, const wxString& message, int maximum)
        {
            OpenProgress(title, message, maximum);
        }
        ~ProgressWindow() { CloseProgress(); }
        ProgressWindow(const ProgressWindow&) = delete;
        ProgressWindow& operator=(const ProgressWindow&) = delete;

        void Update(int position, const wxString& message) { UpdateProgress(position, message); }
        bool Cancelled() const { return ProgressCancelled(); }
    };

    // The busy cursor for the lifetime of the object.
    class BusyCursor
    {
    public:
        BusyCursor() { BeginBusyCursor(); }
        ~BusyCursor() { EndBusyCursor(); }
        BusyCursor(const BusyCursor&) = delete;
        BusyCursor& operator=(const BusyCursor&) = delete;
    };

private:
    static Callbacks& Current();
};
