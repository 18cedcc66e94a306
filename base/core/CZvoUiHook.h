// The engine's way to show progress without a window of its own.
#pragma once

#include <wx/string.h>

#include <functional>

class wxGauge;
class wxStatusBar;

// Long engine operations report through here: a status-bar text, a gauge value, the busy
// cursor while they run, and a wake-up of the toolkit's idle processing so that the
// window can repaint between steps. The application installs callbacks that reach its
// windows; tests install recording ones; with none installed every report is dropped.
// The engine only passes the status bar and gauge pointers on, it never uses them.
//
// Install the callbacks on the GUI thread before any worker thread runs; the reports come
// from the GUI thread, except WakeUpIdle, which any thread may call.
class CZvoUiHook
{
public:
    struct Callbacks
    {
        std::function<void(wxStatusBar* bar, const wxString& text, int field)> status_text;
        std::function<void(wxGauge* gauge, int value)> gauge_value;
        // true when a busy period begins, false when it ends; periods may nest.
        std::function<void(bool begin)> busy_cursor;
        std::function<void()> wake_up_idle;
    };

    CZvoUiHook() = delete;

    static void Install(const Callbacks& callbacks);
    static void Uninstall() { Install(Callbacks()); }

    // Nothing happens for a null status bar or gauge.
    static void SetStatusText(wxStatusBar* bar, const wxString& text, int field = 0);
    static void SetGaugeValue(wxGauge* gauge, int value);
    static void BeginBusyCursor();
    static void EndBusyCursor();
    static void WakeUpIdle();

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
