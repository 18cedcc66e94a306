/*
 * Puts yes/no questions to the user from whichever thread asks. The GUI thread shows the box
 * directly; another thread queues its question, has the GUI thread show the box through CallAfter,
 * and sleeps until the question is answered. One lock guards the closed flag, the waiting list and
 * the replies. Close refuses what is waiting and what comes later, until Open is called.
 */
#include "CQuestionBoxAnswer.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Reply = CZvoQuestionHook::Reply;

// One question handed to the GUI thread.
struct WaitingQuestion
{
    bool answered = false;
    Reply reply = Reply::No;
};

struct QuestionBoxState
{
    std::mutex lock;
    std::condition_variable answered;
    bool closed = false;
    std::vector<std::shared_ptr<WaitingQuestion>> waiting;
};

QuestionBoxState& QuestionBoxes()
{
    static QuestionBoxState state;
    return state;
}

// Refusal is the mildest answer the box offers: Cancel where there is such a button, else No.
Reply RefusedReply(bool with_cancel)
{
    return with_cancel ? Reply::Cancel : Reply::No;
}

// Answers a question that is still waiting; under the lock.
void AnswerWaiting(QuestionBoxState& state, const std::shared_ptr<WaitingQuestion>& question, Reply reply)
{
    // Close may have answered while the box was open; the refusal then stands and the user's late
    // choice is dropped.
    if (question->answered)
        return;
    question->answered = true;
    question->reply = reply;
    state.waiting.erase(std::remove(state.waiting.begin(), state.waiting.end(), question), state.waiting.end());
    // All waiting threads share one condition, so each wakes and checks its own question.
    state.answered.notify_all();
}

} // namespace

void CQuestionBoxAnswer::Install()
{
    // Opened before the hook is set, so that a question arriving through it is not refused because
    // of an earlier Close.
    Open();
    CZvoQuestionHook::Set(&CQuestionBoxAnswer::Ask);
}

void CQuestionBoxAnswer::Close()
{
    QuestionBoxState& state = QuestionBoxes();
    std::lock_guard<std::mutex> guard(state.lock);
    state.closed = true;
    // Each waiting question's reply is still the refusal it was handed on with.
    for (const std::shared_ptr<WaitingQuestion>& question : state.waiting)
        question->answered = true;
    state.waiting.clear();
    // Frees the asking threads even if the GUI thread never gets to run their queued calls.
    state.answered.notify_all();
}

void CQuestionBoxAnswer::Open()
{
    QuestionBoxState& state = QuestionBoxes();
    std::lock_guard<std::mutex> guard(state.lock);
    state.closed = false;
}

Reply CQuestionBoxAnswer::Ask(const wxString& title, const wxString& text, bool with_cancel)
{
    QuestionBoxState& state = QuestionBoxes();
    if (wxThread::IsMain()) {
        {
            std::lock_guard<std::mutex> guard(state.lock);
            if (state.closed)
                return RefusedReply(with_cancel);
        }
        // The lock is released by now: a box can stay open for long, and holding the lock would
        // block Close and the other askers.
        return ShowBox(title, text, with_cancel);
    }
    wxAppConsole* app = wxAppConsole::GetInstance();
    // Shared with the queued call, which may run after Close has released the asking thread and
    // this function has returned.
    auto question = std::make_shared<WaitingQuestion>();
    question->reply = RefusedReply(with_cancel);
    std::unique_lock<std::mutex> lock(state.lock);
    // With no application object there is nothing to queue the box on, so the question is refused
    // at once.
    if (state.closed || !app)
        return question->reply;
    state.waiting.push_back(question);
    // Copies of the texts: the asking thread's strings are not shared with the GUI thread.
    const wxString box_title = title.Clone();
    const wxString box_text = text.Clone();
    app->CallAfter([question, box_title, box_text, with_cancel] {
        QuestionBoxState& boxes = QuestionBoxes();
        {
            std::lock_guard<std::mutex> guard(boxes.lock);
            if (question->answered)
                return; // the program closed meanwhile
        }
        const Reply reply = ShowBox(box_title, box_text, with_cancel);
        std::lock_guard<std::mutex> guard(boxes.lock);
        AnswerWaiting(boxes, question, reply);
    });
    // Waiting releases the lock, which lets the GUI thread record the reply. The test also covers
    // a question answered before the wait begins and a wake-up meant for another thread.
    state.answered.wait(lock, [&question] { return question->answered; });
    return question->reply;
}

Reply CQuestionBoxAnswer::ShowBox(const wxString& title, const wxString& text, bool with_cancel, wxWindow* parent)
{
    const long buttons = with_cancel ? wxYES_NO | wxCANCEL : wxYES_NO;
    wxMessageDialog box(parent, text, title, buttons | wxICON_QUESTION);
    switch (box.ShowModal()) {
    case wxID_YES:
        return Reply::Yes;
    case wxID_NO:
        return Reply::No;
    // Any other way of ending the box counts as a refusal.
    default:
        return RefusedReply(with_cancel);
    }
}
