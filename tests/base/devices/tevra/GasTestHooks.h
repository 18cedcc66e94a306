// Message boxes answered from a script and progress windows recorded, for the gas calibration.
#pragma once

#include "CZvoMessageHook.h"
#include "CZvoUiHook.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace moduletest {

struct Box
{
    std::string text;
    std::string caption;
    long style;
};

// One event of a progress window. Open, Update and Close go into a single list, so their order can
// be checked as well as their content.
struct ProgressStep
{
    enum Kind
    {
        Open,
        Update,
        Close,
    } kind;
    std::string text; // Open: title|message|maximum; Update: the message
    // Meaningful for Update only; the other kinds leave it at 0.
    int position = 0;
};

// Installs both hooks for its lifetime. Boxes take the scripted answers in turn (wxOK once
// the script is used up); Cancel is pressed once `cancel_at` says so of the steps so far.
class GasTestHooks
{
public:
    GasTestHooks()
    {
        // The callbacks hold this, which is why the class can't be copied and why the destructor
        // uninstalls them before the members go away.
        CZvoMessageHook::Install([this](const wxString& text, const wxString& caption, long style) {
            // Recorded before the answer is chosen, so a box beyond the end of the script still
            // shows up in the list.
            boxes.push_back({text.ToStdString(), caption.ToStdString(), style});
            if (answers.empty())
                return static_cast<int>(wxOK);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        CZvoUiHook::Callbacks hooks;
        hooks.progress_open = [this](const wxString& title, const wxString& message, int maximum) {
            // Packs three values into one text, for example "Calibrating|Sampling Room
            // Air...|1000", so a test can compare a whole window at once.
            steps.push_back(
                {ProgressStep::Open, (title + "|" + message).ToStdString() + "|" + std::to_string(maximum)});
            ++windows_open;
        };
        hooks.progress_update = [this](int position, const wxString& message) {
            steps.push_back({ProgressStep::Update, message.ToStdString(), position});
        };
        // cancel_at is looked up at each query, not at installation, so a test may set it after
        // constructing the hooks. Left empty, it means Cancel is never pressed.
        hooks.progress_cancelled = [this] { return cancel_at && cancel_at(steps); };
        hooks.progress_close = [this] {
            steps.push_back({ProgressStep::Close, ""});
            --windows_open;
        };
        CZvoUiHook::Install(hooks);
    }
    ~GasTestHooks()
    {
        CZvoMessageHook::Uninstall();
        CZvoUiHook::Uninstall();
    }
    GasTestHooks(const GasTestHooks&) = delete;
    GasTestHooks& operator=(const GasTestHooks&) = delete;

    std::vector<std::string> Opened() const
    {
        std::vector<std::string> opened;
        for (const ProgressStep& s : steps)
            if (s.kind == ProgressStep::Open)
                opened.push_back(s.text);
        return opened;
    }
    // Positions and Messages both walk the Update steps in order, so the same index in the two
    // results belongs to the same update.
    std::vector<int> Positions() const
    {
        std::vector<int> positions;
        for (const ProgressStep& s : steps)
            if (s.kind == ProgressStep::Update)
                positions.push_back(s.position);
        return positions;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const ProgressStep& s : steps)
            if (s.kind == ProgressStep::Update)
                messages.push_back(s.text);
        return messages;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const Box& b : boxes)
            texts.push_back(b.text);
        return texts;
    }

    // Used up from the front, one per box. Several modules calibrated in a row share this queue,
    // so their answers are written one after the other.
    std::deque<int> answers;
    std::vector<Box> boxes;
    std::vector<ProgressStep> steps;
    std::function<bool(const std::vector<ProgressStep>& steps)> cancel_at;
    // Back at 0 after a run when each window opened was also closed; below 0 would mean a close
    // without an open.
    int windows_open = 0;
};

} // namespace moduletest
