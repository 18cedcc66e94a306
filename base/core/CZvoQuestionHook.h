// Asks the operator a yes/no question without the engine showing a window.
#pragma once

#include <wx/string.h>

#include <functional>

// Engine code that needs an answer from the operator (a unit's self-test on the recording
// worker) asks through here. The application installs an answer function that shows the
// question on the GUI thread (CallAfter) and waits there for the answer; the engine never
// shows a window itself, and never from a worker thread. Until an answer function is
// installed, and in the engine tests unless they install their own, every question is
// answered No, so nothing that waits for a Yes is done.
class CZvoQuestionHook
{
public:
    // true for Yes. Called on any thread; it may block until the operator has answered.
    using Answer = std::function<bool(const wxString& title, const wxString& text)>;

    CZvoQuestionHook() = delete;

    // An empty function restores the default (every answer No).
    static void Set(Answer answer);
    static bool AskYesNo(const wxString& title, const wxString& text);
};
