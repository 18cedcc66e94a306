// Stands in for the user in front of the document: answers its questions from a list and
// records what it showed.
#pragma once

#include "CDocumentUi.h"

#include <wx/defs.h>

#include <deque>
#include <memory>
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
    void BeginBusyCursor() override
    {
        if (busy_depth++ == 0)
            ++busy_periods;
    }
    void EndBusyCursor() override { --busy_depth; }
    void LogMessage(const wxString& text) override { messages.push_back(text); }
    wxString ChooseFolder(const wxString& message, const wxString& start) override
    {
        folder_questions.push_back({message, start, 0});
        if (folder_answers.empty())
            return wxString();
        const wxString answer = folder_answers.front();
        folder_answers.pop_front();
        return answer;
    }

    // The offset question: the mean it showed; the answers come from offset_answers and
    // run out as Cancel.
    struct OffsetAnswer
    {
        double value;
        bool next_block;
        int choice;
    };
    bool AskOffset(double mean, double& value, bool& next_block, int& choice) override
    {
        offset_means.push_back(mean);
        if (offset_answers.empty())
            return false;
        value = offset_answers.front().value;
        next_block = offset_answers.front().next_block;
        choice = offset_answers.front().choice;
        offset_answers.pop_front();
        return true;
    }
    // The display-time editor: the list it showed; the edited lists come from
    // display_time_answers and run out as Cancel.
    bool EditDisplayTimes(std::vector<double>& times) override
    {
        display_times_shown.push_back(times);
        if (display_time_answers.empty())
            return false;
        times = display_time_answers.front();
        display_time_answers.pop_front();
        return true;
    }
    std::deque<OffsetAnswer> offset_answers;
    std::vector<double> offset_means;
    std::deque<std::vector<double>> display_time_answers;
    std::vector<std::vector<double>> display_times_shown;

    // One progress window: what it said and every value it showed.
    struct Progress
    {
        wxString title;
        wxString message;
        int range = 0;
        std::vector<int> values;
        bool open = true;
    };
    std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message, int range) override
    {
        progresses.push_back({title, message, range, {}, true});
        return std::make_unique<RecordedProgress>(*this, progresses.size() - 1);
    }

    // The answers to the next message boxes, in order; wxCANCEL once they run out.
    std::deque<int> answers;
    std::vector<Box> boxes;
    // The folders the user picks, in order; cancelled once they run out. A question is
    // kept as a box with the message as text and the start folder as title.
    std::deque<wxString> folder_answers;
    std::vector<Box> folder_questions;
    std::vector<wxString> messages;
    int busy_depth = 0;
    // Busy periods begun from no busy cursor.
    int busy_periods = 0;
    std::vector<Progress> progresses;
    // The user stops the work at this update of a progress window (counted from 1); 0
    // never.
    int stop_at_update = 0;

private:
    class RecordedProgress : public CDocumentProgress
    {
    public:
        RecordedProgress(DocumentUiRecorder& ui, size_t index) : m_ui(ui), m_index(index) {}
        ~RecordedProgress() override { m_ui.progresses[m_index].open = false; }
        bool Update(int value) override
        {
            std::vector<int>& values = m_ui.progresses[m_index].values;
            values.push_back(value);
            return m_ui.stop_at_update == 0 || static_cast<int>(values.size()) < m_ui.stop_at_update;
        }
        int GetRange() const override { return m_ui.progresses[m_index].range; }

    private:
        DocumentUiRecorder& m_ui;
        size_t m_index;
    };
};

} // namespace zvotest
