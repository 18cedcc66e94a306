#include "CZvoQuestionHook.h"

#include <mutex>

namespace {

std::mutex& AnswerLock()
{
    static std::mutex lock;
    return lock;
}

CZvoQuestionHook::Answer& CurrentAnswer()
{
    static CZvoQuestionHook::Answer answer;
    return answer;
}

} // namespace

void CZvoQuestionHook::Set(Answer answer)
{
    std::lock_guard<std::mutex> guard(AnswerLock());
    CurrentAnswer() = std::move(answer);
}

bool CZvoQuestionHook::AskYesNo(const wxString& title, const wxString& text)
{
    Answer answer;
    {
        // The answer runs outside the lock: it waits for the GUI thread.
        std::lock_guard<std::mutex> guard(AnswerLock());
        answer = CurrentAnswer();
    }
    return answer ? answer(title, text) : false;
}
