// Stands in for the user in front of the document: answers its questions from a list and
// records what it showed.
#pragma once

#include "CDocumentUi.h"

#include <wx/defs.h>

#include <deque>
#include <vector>

namespace zvotest {

class DocumentUiRecorder : public CDocumentUi
{
public:
    struct Box
    {
        wxString text;
        wxString title;
        long style;
    };

    int MessageBox(const wxString& text, const wxString& title, long style) override
    {
        boxes.push_back({text, title, style});
        if (answers.empty())
            return wxCANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void BeginBusyCursor() override { ++busy_depth; }
    void EndBusyCursor() override { --busy_depth; }
    void LogMessage(const wxString& text) override { messages.push_back(text); }

    // The answers to the next message boxes, in order; wxCANCEL once they run out.
    std::deque<int> answers;
    std::vector<Box> boxes;
    std::vector<wxString> messages;
    int busy_depth = 0;
};

} // namespace zvotest
