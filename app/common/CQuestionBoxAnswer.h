// The application's answer to the engine's questions: a message box on the GUI thread.
#pragma once

#include "CZvoQuestionHook.h"

#include <wx/string.h>

class wxWindow;

// Installed as the engine's question hook at start-up. On the GUI thread the box is shown
// at once; from another thread (a unit's self-test on the recording worker) the box is
// handed to the GUI thread, and the asking thread waits until the operator has answered.
// The boxes have no parent and the question icon. Once the program closes, every waiting
// question is answered No (or Cancel when offered) and later ones at once, so that a worker
// never keeps the program from ending.
class CQuestionBoxAnswer
{
public:
    CQuestionBoxAnswer() = delete;

    // Installs the answer and takes questions again.
    static void Install();
    // Answers the waiting questions and every later one No or Cancel, until Open.
    static void Close();
    static void Open();

    // The hook's answer: on any thread.
    static CZvoQuestionHook::Reply Ask(const wxString& title, const wxString& text, bool with_cancel);
    // The box itself, over `parent` (none for the engine's questions); GUI thread only.
    static CZvoQuestionHook::Reply ShowBox(const wxString& title, const wxString& text, bool with_cancel,
                                           wxWindow* parent = nullptr);
};
