// The data module's queued events turned into calls on its listener.
#pragma once

#include <wx/event.h>

#include <vector>

class IDataModuleListener;

// Which listener call each of the data module's news types makes. The events stay the way
// news crosses from the recording worker to the GUI thread (ZvoQueueEvent); this is the
// handler's side, run where the module's queue is processed.
class CDataModuleNews
{
public:
    // The types the module delivers to its listener, the data-acquired one among them.
    static std::vector<wxEventType> Types();
    // Calls the listener's member for the event's type; false for a type that is not the
    // module's news.
    static bool Deliver(IDataModuleListener& listener, const wxThreadEvent& event);
};
