// Where a long engine operation reports how far it has come.
#pragma once

#include <wx/string.h>

// The engine opens no window: a save, a load, an import or a recomputation tells its sink
// how far it has come, and the application shows that in its status bar and gauge or in a
// progress window. Work that the user may stop asks Cancelled between its steps and, once
// it is true, ends without changing what it was working on. Silent() is the sink of work
// that nobody watches. A sink is called on the thread that runs the work; the
// application's sinks are handed only to work on the GUI thread.
class CProgressSink
{
public:
    virtual ~CProgressSink() = default;

    // A new stretch of work, its steps counted from 0 to `maximum`.
    virtual void Start(const wxString& title, int maximum) = 0;
    // The work has come to `done` (0 to the maximum).
    virtual void Step(int done) = 0;
    // What the work is doing now, one line.
    virtual void Message(const wxString& text) = 0;
    // True once the user asked for the work to stop.
    virtual bool Cancelled() const = 0;
    // The line shown now, which a pass that reports under a heading (the block it is on,
    // say) keeps at the head of its own lines; empty where the sink shows no line.
    virtual wxString CurrentMessage() const { return wxString(); }
    // True where the reports go nowhere (Silent(), say): work need not make its texts or
    // let the window repaint for them.
    virtual bool IsSilent() const { return false; }

    // Drops every report and is never cancelled.
    static CProgressSink& Silent();
    // The sink, or Silent() for none.
    static CProgressSink& Or(CProgressSink* sink) { return sink ? *sink : Silent(); }
};
