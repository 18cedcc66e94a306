// Stands in for the user in front of the document: answers its questions from a list and
// records what it showed.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDocumentUi.h"
#include "CScriptingInfo.h"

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
    // The dialogs of choices, units, gas calibration and scripts: each answers from its
    // list while the list holds answers; then the program's own dialog opens, as it did
    // before the document asked through here, for the toolkit's test hook to answer.
    int AskChoice(const wxString& message, const wxString& title, const wxArrayString& choices) override
    {
        choices_shown.push_back(choices);
        if (choice_answers.empty())
            return Program().AskChoice(message, title, choices);
        return Next(choice_answers);
    }
    bool OrderUnits(wxArrayString& units) override
    {
        units_to_order.push_back(units);
        if (unit_orders.empty())
            return Program().OrderUnits(units);
        const wxArrayString order = Next(unit_orders);
        if (order.empty())
            return false;
        units = order;
        return true;
    }
    int ChooseEmulatedUnit(const wxString& message, const wxString& title, const wxArrayString& choices,
                           int preselected) override
    {
        emulated_preselections.push_back(preselected);
        if (emulated_unit_answers.empty())
            return Program().ChooseEmulatedUnit(message, title, choices, preselected);
        return Next(emulated_unit_answers);
    }
    bool ChooseSeveralUnits(std::vector<int>& models) override
    {
        if (several_unit_answers.empty())
            return Program().ChooseSeveralUnits(models);
        models = Next(several_unit_answers);
        return !models.empty();
    }
    // A gas answer with no conversions cancels.
    struct GasAnswer
    {
        std::vector<CChannelUnitsSettings> units;
        int cal_first = 0;
        int cal_last = 0;
        int out_of_range = 0;
    };
    bool CalibrateGas(const CDisplayChannel& o2, const CDisplayChannel& co2, CChannelUnitsSettings& o2_units,
                      CChannelUnitsSettings& co2_units, int& cal_first, int& cal_last, int& out_of_range,
                      wxWindow* parent) override
    {
        gas_units_shown.push_back({o2_units, co2_units});
        if (gas_answers.empty())
            return Program().CalibrateGas(o2, co2, o2_units, co2_units, cal_first, cal_last, out_of_range, parent);
        const GasAnswer answer = Next(gas_answers);
        if (answer.units.size() != 2)
            return false;
        o2_units = answer.units[0];
        co2_units = answer.units[1];
        cal_first = answer.cal_first;
        cal_last = answer.cal_last;
        out_of_range = answer.out_of_range;
        return true;
    }
    void ShowHtmlMessage(const wxString& title, const wxString& html, wxWindow* parent) override
    {
        if (!record_html_messages)
            return Program().ShowHtmlMessage(title, html, parent);
        html_messages.push_back({html, title, 0});
    }
    // A script answer that is empty cancels.
    bool EditScripts(std::vector<CScriptingInfo>& scripts) override
    {
        scripts_shown.push_back(scripts);
        if (script_answers.empty())
            return Program().EditScripts(scripts);
        const std::vector<CScriptingInfo> answer = Next(script_answers);
        if (answer.empty())
            return false;
        scripts = answer;
        return true;
    }
    std::deque<int> choice_answers;
    std::vector<wxArrayString> choices_shown;
    std::deque<wxArrayString> unit_orders;
    std::vector<wxArrayString> units_to_order;
    std::deque<int> emulated_unit_answers;
    std::vector<int> emulated_preselections;
    std::deque<std::vector<int>> several_unit_answers;
    std::deque<GasAnswer> gas_answers;
    std::vector<std::vector<CChannelUnitsSettings>> gas_units_shown;
    bool record_html_messages = false;
    std::vector<Box> html_messages;
    std::deque<std::vector<CScriptingInfo>> script_answers;
    std::vector<std::vector<CScriptingInfo>> scripts_shown;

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
    template <typename T> static T Next(std::deque<T>& answers)
    {
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    CDocumentUi& Program()
    {
        if (!m_program)
            m_program = MakeProgramDocumentUi();
        return *m_program;
    }
    std::unique_ptr<CDocumentUi> m_program;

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
