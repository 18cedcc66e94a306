// Folders emptied at once and deleted on a thread of their own.
#pragma once

#include <wx/string.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

// A large folder takes a while to delete, most of it waiting on the disk. Discard moves
// it into an aside folder on the same disk, one rename that takes no time, and a thread
// deletes it from there: its old path is free at once for a new folder. The aside folder
// holds nothing else and goes once empty; a program that crashes or is killed before the
// thread is done leaves only there what it did not delete, which the first discard into
// that aside folder of the next run deletes as well.
// Links inside a discarded folder are removed, never followed.
//
//     CDiscardedFolders discarded;
//     if (!discarded.Discard(working, aside)) ... delete working in place ...
//
// Calls come from one thread; the deleting runs beside it. The destructor waits until
// everything given is deleted.
class CDiscardedFolders
{
public:
    CDiscardedFolders() = default;
    ~CDiscardedFolders();
    CDiscardedFolders(const CDiscardedFolders&) = delete;
    CDiscardedFolders& operator=(const CDiscardedFolders&) = delete;

    // Moves folder (a real folder, not a link) into aside, made when missing, under a name
    // no entry there has, and deletes it on the thread. False when folder is no real folder
    // or cannot be moved there (another disk among the reasons): it is then as it was. The
    // first call for an aside folder deletes what an earlier run left there, either way.
    bool Discard(const wxString& folder, const wxString& aside);
    // Returns once the thread has deleted everything it was given (resuming it first).
    void Wait();
    // Until Resume the thread begins no deletion: a reader writing files on the same disk
    // meanwhile is not held up by the disk freeing a large folder. What is discarded
    // meanwhile waits in the aside folder.
    void Hold();
    void Resume();
    // Returns once the thread is at rest: nothing left to delete, or held with no deletion
    // under way (what waits then stays in the aside folder until Resume).
    void Settle();

private:
    // Whatever aside holds deleted on the thread.
    void RemoveLeftovers(const std::string& aside);
    void Enqueue(const std::string& path);
    void Run();
    // Deletes path and everything below it.
    void RemoveTree(const std::string& path);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Paths to delete; an aside folder's own entries when queued by RemoveLeftovers.
    std::deque<std::string> m_queue;
    bool m_busy = false;
    bool m_held = false;
    // Set by the destructor once nothing is left: the thread ends.
    bool m_stop = false;
    // Names tried in an aside folder start after the last one taken.
    unsigned long m_last_name = 0;
    // The aside folders whose leftovers are queued already.
    std::set<std::string> m_asides_seen;
    std::thread m_thread;
};
