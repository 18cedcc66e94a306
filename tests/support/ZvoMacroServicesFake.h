// Frame services for the macro runner's tests and benchmark: every call is logged as one
// line of text (unless logging is off), the timer is a flag that the test fires, the clock
// and the random numbers are scripted.
#pragma once

#include "CMacroFrameServices.h"
#include "CMacroSequence.h"
#include "CUserParameters.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <deque>
#include <map>
#include <vector>

namespace zvotest {

// Answers the macro runner from public fields that the test fills beforehand, and turns the
// runner's actions into lines of log that the test compares afterwards. Some actions also change a
// field that a later query reads back: starting a recording makes IsAcquiring true, and saving a
// file changes DataFileName. Time does not pass by itself: the runner arms the timer, the test
// calls Fire and, when that returns true, calls the runner again. Nothing here locks, so the
// runner and the test belong on one thread.
class MacroServicesFake : public CMacroFrameServices
{
public:
    const std::vector<CMacroSequence>& Macros() const override { return macros; }
    std::map<wxString, MacroSheetData>& MacroSheets() override { return sheets; }
    wxString& CurrentMacroSheet() override { return current_sheet; }
    bool EventAction(int index, int& action) const override
    {
        // An index outside the table returns false and leaves action as the caller set it.
        if (index < 0 || index >= static_cast<int>(event_actions.size()))
            return false;
        action = event_actions[static_cast<size_t>(index)];
        return true;
    }
    CUserParameters& UserParameters() override { return parameters; }

    void CreateTimer() override { timer_exists = true; }
    void DeleteTimer() override
    {
        timer_exists = false;
        // Disarms as well, so that a timer created later does not start out running with the old
        // interval.
        timer_ms = 0;
    }
    void ArmTimer(int milliseconds) override
    {
        timer_ms = milliseconds;
        // Arming is the only timer call that leaves a line; creating, stopping and deleting are
        // silent.
        Log(wxString::Format(wxT("timer %d"), milliseconds));
    }
    void StopTimer() override { timer_ms = 0; }
    // Needs both a created timer and a positive interval: ArmTimer(0), or arming before
    // CreateTimer, does not count as running.
    bool IsTimerRunning() const override { return timer_exists && timer_ms > 0; }
    wxDateTime Now() const override { return now; }
    int Random() override
    {
        // A script that has run out keeps answering 0. Values are handed out as given, with no
        // range applied.
        if (randoms.empty())
            return 0;
        const int value = randoms.front();
        randoms.pop_front();
        return value;
    }

    bool IsAcquiring() const override { return acquiring; }
    void StartRecording() override
    {
        acquiring = true;
        Log(wxT("start"));
    }
    void StopRecording() override
    {
        acquiring = false;
        Log(wxT("stop"));
    }
    wxString DataFileName() const override { return data_file; }
    void SaveDataFile(const wxString& name) override
    {
        data_file = name;
        Log(wxT("save ") + name);
    }
    void NewFile() override { Log(wxT("new")); }
    void OpenFile(const wxString& name) override { Log(wxT("open ") + name); }
    void SetWorkingFolder(const wxString& folder) override { Log(wxT("folder ") + folder); }
    void SaveScreenImage(const wxString& name) override { Log(wxT("picture ") + name); }
    void SetPumpSpeed(int speed) override { Log(wxString::Format(wxT("pump %d"), speed)); }

    void AddMark(const wxString& text) override { Log(wxT("mark ") + text); }
    void AddOnlineMark(const wxString& text) override { Log(wxT("online mark ") + text); }
    void ApplyStimUpdates(CMacroStimUpdateData& updates) override
    {
        wxString line = wxT("stim");
        // All values of one call share a line: index 1, parameter 2, operation 0 and value 0.5
        // give "stim 1/2/0/0.5". An empty update logs just "stim".
        for (const CMacroStimUpdateDataValues& value : updates.m_values)
            line << wxString::Format(wxT(" %d/%d/%d/%g"), value.m_stim_index, value.m_parameter, value.m_operation,
                                     value.m_value);
        // The updates are used up here; left in place, they would be logged again if the caller
        // passed the same object once more.
        updates.m_values.clear();
        Log(line);
    }
    void LoadStimulatorFile(int output, const wxString& name) override
    {
        Log(wxString::Format(wxT("stim file %d "), output) + name);
    }
    void QueueOutputWords(uint32_t on_bits, uint32_t keep_mask) override
    {
        // Both words are written as eight hex digits: on_bits 5 with keep_mask 0xFFFFFFF0 gives
        // "outputs 00000005 FFFFFFF0".
        Log(wxString::Format(wxT("outputs %08X %08X"), on_bits, keep_mask));
    }

    void ShowText(const TextDisplayInfo& info) override { Log(wxT("text ") + info.m_text); }
    void SetImageColour(int stock) override { Log(wxString::Format(wxT("colour %d"), stock)); }
    void SetImageColourText(const wxString& colour) override { Log(wxT("colour ") + colour); }
    void ShowColour() override { Log(wxT("show colour")); }
    void ShowMedia(const wxString& name, bool quiet) override
    {
        Log((quiet ? wxT("quiet media ") : wxT("media ")) + name);
    }
    std::vector<wxString> MediaFiles(const wxString& pattern) const override
    {
        // The pattern is looked up as an exact key, with no wildcard matching, so the test must
        // enter the very text the macro uses.
        const auto found = media.find(pattern);
        return found == media.end() ? std::vector<wxString>() : found->second;
    }
    void ShowMessage(const wxString& html) override
    {
        // Stays true until the test sets it back, which is how a test plays the user closing the
        // message.
        message_shown = true;
        Log(wxT("message ") + html);
    }
    bool IsMessageShown() const override { return message_shown; }
    void OpenInBrowser(const wxString& address) override { Log(wxT("browser ") + address); }
    bool RunProgram(const wxString& path) override
    {
        Log(wxT("run ") + path);
        return true;
    }
    void TypeKeys(const wxString& text, bool enter) override
    {
        Log(wxT("keys ") + text + (enter ? wxT(" enter") : wxT("")));
    }
    void ShowMacroOff() override { Log(wxT("off")); }

    void Log(const wxString& line)
    {
        // Turning logging off drops only the lines; the calls still change their fields, so the
        // runner behaves the same.
        if (logging)
            log.push_back(line);
    }
    // The armed timer runs out: the caller then hands the news to the runner.
    bool Fire()
    {
        if (!IsTimerRunning())
            return false;
        // The timer fires once per arming: after ArmTimer(50) the first Fire returns true and a
        // second returns false. It is cleared before the runner hears of it, so an interval the
        // runner then arms is kept.
        timer_ms = 0;
        return true;
    }

    std::vector<CMacroSequence> macros;
    std::map<wxString, MacroSheetData> sheets;
    wxString current_sheet;
    std::vector<int> event_actions;
    CUserParameters parameters;
    std::map<wxString, std::vector<wxString>> media;
    std::deque<int> randoms;
    // The clock stands still until the test changes it, so text built from the time is the same in
    // every run.
    wxDateTime now = wxDateTime(17, wxDateTime::Dec, 2026, 14, 5, 9);
    wxString data_file;
    bool acquiring = false;
    bool message_shown = false;
    bool timer_exists = false;
    // The armed interval in milliseconds; 0 means not armed.
    int timer_ms = 0;
    bool logging = true;
    std::vector<wxString> log;
};

} // namespace zvotest
