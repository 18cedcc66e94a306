// What the tests of the recorders' factory self-tests share: scripted answers to the
// operator's questions and the report as the journal receives it.
#pragma once

#include "CAcquisitionModule.h"
#include "CDevice.h"
#include "CZvoQuestionHook.h"

#include <wx/app.h>
#include <wx/event.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace selftest {

// One question as the operator saw it.
struct Question
{
    wxString title;
    wxString text;
    bool with_cancel = false;
};

// Answers the questions in order with the replies given; once they run out, No (or Cancel
// when offered). Installed while it lives.
class ScriptedAnswers
{
public:
    using Reply = CZvoQuestionHook::Reply;

    // before_answer(k) runs before question k (from 0) is answered, as the operator fits a
    // plug or a fixture.
    explicit ScriptedAnswers(std::vector<Reply> replies, std::function<void(size_t)> before_answer = {})
        : m_replies(std::move(replies))
    {
        CZvoQuestionHook::Set([this, before_answer](const wxString& title, const wxString& text, bool with_cancel) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_asked.push_back({title, text, with_cancel});
            const size_t k = m_asked.size() - 1;
            if (before_answer)
                before_answer(k);
            if (k < m_replies.size())
                return m_replies[k];
            return with_cancel ? Reply::Cancel : Reply::No;
        });
    }
    ~ScriptedAnswers() { CZvoQuestionHook::Set(nullptr); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    std::vector<Question> Asked() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_asked;
    }

private:
    mutable std::mutex m_lock;
    std::vector<Reply> m_replies;
    std::vector<Question> m_asked;
};

// Takes the device's report at each report event, as the journal does, while it is the
// device's next handler.
class JournalPages : public wxEvtHandler
{
public:
    explicit JournalPages(CDevice& device) : m_device(device)
    {
        Bind(wxEVT_ZVO_ON_TESTREPORT_UPDATE, [this](wxThreadEvent& e) {
            ++events;
            ids_ok = ids_ok && e.GetId() == -1;
            text += m_device.TakeTestReport();
        });
        m_device.SetNextHandler(this);
    }
    ~JournalPages() override { m_device.SetNextHandler(nullptr); }

    // Delivers what the device queued and takes what is left.
    wxString Collect()
    {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        text += m_device.TakeTestReport();
        return text;
    }

    wxString text;
    int events = 0;
    bool ids_ok = true;

private:
    CDevice& m_device;
};

// Takes the acquisition module's report at each report event of the device, as the journal
// does, while it is the device's next handler.
class ModuleJournalPages : public wxEvtHandler
{
public:
    ModuleJournalPages(CAcquisitionModule& module, CDevice& device) : m_device(device)
    {
        Bind(wxEVT_ZVO_ON_TESTREPORT_UPDATE, [this, &module](wxThreadEvent&) {
            wxString page;
            EXPECT_EQ(module.GetTestReportString(page), 0);
            text += page;
            ++events;
        });
        m_device.SetNextHandler(this);
    }
    ~ModuleJournalPages() override { m_device.SetNextHandler(nullptr); }
    ModuleJournalPages(const ModuleJournalPages&) = delete;
    ModuleJournalPages& operator=(const ModuleJournalPages&) = delete;

    wxString text;
    int events = 0;

private:
    CDevice& m_device;
};

// Runs work on a worker while this thread delivers the queued events, as the GUI thread does
// during a self-test; the events left at the end are delivered too. Between deliveries this
// thread sleeps a millisecond (or until the work ends) instead of spinning: the worker keeps
// a core of its own.
inline void RunOnWorkerDeliveringEvents(const std::function<void()>& work)
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread worker([&] {
        work();
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        ended.notify_one();
    });
    for (;;) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::unique_lock<std::mutex> guard(lock);
        if (ended.wait_for(guard, std::chrono::milliseconds(1), [&] { return done; }))
            break;
    }
    worker.join();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

} // namespace selftest
