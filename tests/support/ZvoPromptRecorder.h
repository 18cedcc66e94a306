// Stands in for the user before the engine's questions, text entries, single choices and
// files to open:
// answers them from lists and records what was asked, for the lifetime of the object.
#pragma once

#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

#include <deque>
#include <vector>

namespace zvotest {

class PromptRecorder
{
public:
    // What the engine asked: 'b' a message box, 't' a text entry, 'c' a single choice, 'f' a
    // file to open (caption holds the wildcard, initial the default file).
    struct Asked
    {
        char kind;
        wxString text;
        wxString caption;
        long style = 0;
        wxArrayString choices;
        wxString initial;
    };

    PromptRecorder()
    {
        CZvoMessageHook::Install([this](const wxString& text, const wxString& caption, long style) {
            asked.push_back({'b', text, caption, style, {}, {}});
            return Take(box_answers, static_cast<int>(wxCANCEL));
        });
        CZvoPromptHook::Callbacks callbacks;
        callbacks.text_entry = [this](const wxString& message, const wxString& caption, wxString& value) {
            asked.push_back({'t', message, caption, 0, {}, value});
            if (text_answers.empty())
                return false;
            value = Take(text_answers, wxString());
            return true;
        };
        callbacks.single_choice = [this](const wxString& message, const wxString& caption,
                                         const wxArrayString& choices) {
            asked.push_back({'c', message, caption, 0, choices, {}});
            return Take(choice_answers, -1);
        };
        callbacks.open_file = [this](const wxString& message, const wxString& default_file, const wxString& wildcard) {
            asked.push_back({'f', message, wildcard, 0, {}, default_file});
            return Take(file_answers, wxString());
        };
        CZvoPromptHook::Install(callbacks);
    }
    ~PromptRecorder()
    {
        CZvoMessageHook::Uninstall();
        CZvoPromptHook::Uninstall();
    }
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    // The answers, in order: boxes wxCANCEL, texts cancelled, choices -1 and files empty
    // (cancelled) once they run out.
    std::deque<int> box_answers;
    std::deque<wxString> text_answers;
    std::deque<int> choice_answers;
    std::deque<wxString> file_answers;
    std::vector<Asked> asked;

private:
    template <typename T> static T Take(std::deque<T>& answers, T otherwise)
    {
        if (answers.empty())
            return otherwise;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace zvotest
