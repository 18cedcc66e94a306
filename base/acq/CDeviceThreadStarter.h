// How devices start the threads they record on.
#pragma once

#include <wx/thread.h>

#include <new>

// Every thread of a device (a serial receive thread, an independent device's thread, a
// playback pacing thread) is started here: created, given the highest priority and run.
// Tests can have the platform refuse the next starts, the way a system out of threads
// would.
class CDeviceThreadStarter
{
public:
    CDeviceThreadStarter() = delete;

    // Creates and runs a joinable thread at the highest priority; false when the platform
    // refuses it (the thread object is then still the caller's to delete, never run).
    static bool Start(wxThread& thread);
    // The next count starts are refused; 0 lets every start through again. Any thread.
    static void RefuseNextStarts(int count);

    // A new Thread(owner), started; null when it cannot be had or is refused.
    template <class Thread, class Owner> static Thread* Launch(Owner* owner)
    {
        Thread* thread = new (std::nothrow) Thread(owner);
        if (thread && !Start(*thread)) {
            delete thread;
            thread = nullptr;
        }
        return thread;
    }
    // Waits for a started thread to end and deletes it; thread becomes null.
    template <class Thread> static void Join(Thread*& thread)
    {
        if (!thread)
            return;
        thread->Wait();
        delete thread;
        thread = nullptr;
    }
};
