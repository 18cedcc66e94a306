#include "CZvoQuestionHook.h"

#include <mutex>

namespace {

std::mutex& QuestionAnswerLock()
{
    static std::mutex lock;
    return lock;
}

CZvoQuestionHook::Answer& CurrentQuestionAnswer()
{
    static CZvoQuestionHook::Answer answer;
    return answer;
}

} // namespace

void CZvoQuestionHook::Set(Answer answer)
{
    std::lock_guard<std::mutex> guard(QuestionAnswerLock());
    CurrentQuestionAnswer() = std::move(answer);
}

bool CZvoQuestionHook::AskYesNo(const wxString& title, const wxString& text)
{
    return Ask(title, text, false) == Reply::Yes;
}

CZvoQuestionHook::Reply CZvoQuestionHook::AskYesNoCancel(const wxString& title, const wxString& text)
{
    return Ask(title, text, true);
}

CZvoQuestionHook::Reply CZvoQuestionHook::Ask(const wxString& title, const wxString& text, bool with_cancel)
{
    Answer answer;
    {
        // The answer runs outside the lock: it waits for the GUI thread.
        std::lock_guard<std::mutex> guard(QuestionAnswerLock());
        answer = CurrentQuestionAnswer();
    }
    const Reply refused = with_cancel ? Reply::Cancel : Reply::No;
    if (!answer)
        return refused;
    const Reply reply = answer(title, text, with_cancel);
    // A Cancel to a question that did not offer it is a No.
    return reply == Reply::Cancel && !with_cancel ? Reply::No : reply;
}
