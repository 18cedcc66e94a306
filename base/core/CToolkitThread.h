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

    // Runs work on up to extra threads of its own (fewer when the system gives fewer) and
    // here on the calling thread, and returns once all of them have ended.
    static void RunBeside(size_t extra, const std::function<void()>& work, const std::function<void()>& here);

private:
    class Runner;
    std::unique_ptr<Runner> m_runner;
};
