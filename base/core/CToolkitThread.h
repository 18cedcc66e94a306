// Threads for work that may call into the toolkit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// A joinable thread of the toolkit's own. The toolkit keeps some state for each thread that
// calls it (its log switch, the texts it found no translation for) and frees it when one of
// its own threads ends; a plain std::thread leaves that state behind until the program ends,
// about 1.7 kB for every thread that ever logged, even through wxLogNull. The toolkit must
// be initialised.
class CToolkitThread
{
public:
    // Starts work at once; throws std::system_error when the system gives no thread.
    explicit CToolkitThread(std::function<void()> work);
    // Waits for the work to end.
    ~CToolkitThread();
    CToolkitThread(const CToolkitThread&) = delete;
    CToolkitThread& operator=(const CToolkitThread&) = delete;

    // Calls run(first, end) for the runs [count × t / n, count × (t + 1) / n) of [0, count),
    // t < n, on n threads at once: the calling thread takes the run that begins at 0, threads
    // of its own the others. n is at most max_threads, the cores this process may run on and
    // count, at least 1. A run whose thread the system does not give is done on the calling
    // thread after its own. Returns once every run is done.
    static void RunOnThreads(size_t count, unsigned max_threads, const std::function<void(size_t, size_t)>& run);
    // The same on threads threads (at least 1, at most count), however many cores there are.
    static void RunOnThreadCount(size_t count, size_t threads, const std::function<void(size_t, size_t)>& run);
    // How many threads share items of about equal work out best over cores: the fewest, from
    // cores to twice as many, that give no thread more than items / cores of them, so that
    // the cores run out of work together (the system sharing them among the threads), where
    // cores threads would leave one item to run alone at the end; cores when none does.
    // 16 items on 3 cores: 4 threads, 4 items each, instead of 6, 5 and 5.
    static size_t EvenThreads(size_t items, size_t cores);
    // Calls run(item) once for every item of [0, count), the items taken in turn by up to
    // max_threads threads as RunOnThreads gives them, each thread the next item not yet taken:
    // a thread that starts late or meets slower items takes fewer. Returns once every item is done.
    static void TakeInTurn(size_t count, unsigned max_threads, const std::function<void(size_t)>& run);

private:
    class Runner;
    std::unique_ptr<Runner> m_runner;
};
