// Asks the operator a yes/no (or yes/no/cancel) question without the engine showing a window.
#pragma once

#include <wx/string.h>

#include <functional>

// Engine code that needs an answer from the operator (a unit's self-test on the recording
// worker) asks through here. The application installs an answer function that shows the
// question on the GUI thread and waits there for the answer; the engine never shows a
// window itself, and never from a worker thread. Until an answer function is installed,
// and in the engine tests unless they install their own, a yes/no question is answered No
// and a yes/no/cancel question Cancel, so nothing that waits for a Yes is done.
class CZvoQuestionHook
{
public:
    enum class Reply
    {
        Yes,
        No,
        Cancel,
    };
    // with_cancel: the question offers Cancel besides Yes and No. Called on any thread; it
    // may block until the operator has answered. An answer function that cannot ask answers
    // No, or Cancel when it was offered.
    using Answer = std::function<Reply(const wxString& title, const wxString& text, bool with_cancel)>;

    CZvoQuestionHook() = delete;

    // An empty function restores the default.
    static void Set(Answer answer);
    // true for Yes.
    static bool AskYesNo(const wxString& title, const wxString& text);
    static Reply AskYesNoCancel(const wxString& title, const wxString& text);

private:
    static Reply Ask(const wxString& title, const wxString& text, bool with_cancel);
};
