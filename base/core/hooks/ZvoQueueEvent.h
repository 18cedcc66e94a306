// Posting the application's own events from any thread.
#pragma once

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/string.h>

// Queues a fresh event of one of the application's types (thread events, id -1 unless
// given) on a handler. The queue takes the event from the heap and owns it, and its
// string is a private copy, so nothing the caller holds is shared with the GUI thread,
// which processes the event later; this is the one way worker threads post. Code on the
// GUI thread may still use the handler's AddPendingEvent.
inline void ZvoQueueEvent(wxEvtHandler& handler, wxEventType type, int id = wxID_ANY, const wxString& text = wxString(),
                          int value = 0)
{
    wxThreadEvent* event = new wxThreadEvent(type, id);
    event->SetString(text.Clone());
    event->SetInt(value);
    wxQueueEvent(&handler, event);
}
