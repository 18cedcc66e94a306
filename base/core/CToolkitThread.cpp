#include "CToolkitThread.h"

#include <wx/thread.h>

#include <system_error>
#include <utility>
#include <vector>

class CToolkitThread::Runner : public wxThread
{
public:
    explicit Runner(std::function<void()> work) : wxThread(wxTHREAD_JOINABLE), m_work(std::move(work)) {}

protected:
    ExitCode Entry() override
    {
        m_work();
        return nullptr;
    }

private:
    std::function<void()> m_work;
};

CToolkitThread::CToolkitThread(std::function<void()> work) : m_runner(std::make_unique<Runner>(std::move(work)))
{
    if (m_runner->Run() != wxTHREAD_NO_ERROR)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread for the work");
}

CToolkitThread::~CToolkitThread()
{
    m_runner->Wait();
}

void CToolkitThread::RunBeside(size_t extra, const std::function<void()>& work, const std::function<void()>& here)
{
    std::vector<std::unique_ptr<CToolkitThread>> threads;
    for (size_t t = 0; t < extra; ++t) {
        try {
            threads.push_back(std::make_unique<CToolkitThread>(work));
        } catch (const std::exception&) {
            break; // fewer threads: those running and this one share the work
        }
    }
    here();
}
