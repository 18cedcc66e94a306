// Runs one macro at a time on the GUI thread, step after step until a step waits.
#pragma once

#include "CMacroObject.h"
#include "CMacroSequence.h"
#include "CMacroStimUpdateData.h"
#include "TextDisplayInfo.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <deque>
#include <map>

class CMacroFrameServices;
class MacroSheetData;

class CMacroRunner
{
public:
    // The poll period of the message wait and of parameter waits with a time-out.
    static constexpr int POLL_MS = 100;

    explicit CMacroRunner(CMacroFrameServices& services) : m_services(services) {}

    // Makes macro `index` current and runs it; an index outside the list leaves the runner
    // idle. The running macro and its step become the previous ones.
    void RunMacro(int index);
    // Runs steps of the current macro until one waits, the macro ends or none is current.
    void ProcessMacroObject();
    // Back to idle; the previous macro, the pending stimulator changes and the sheets stay,
    // the loops of the stopped macro are forgotten. `show_off` switches the toolbar's "Off" tool on.
    void StopMacro(bool show_off);
    // The one-shot timer fired: polls the message and parameter waits, else runs on.
    void OnTimer();
    // An event was detected: ends a wait for it (or tests a waited parameter), then runs the
    // event's macro when its action is one.
    void OnEventDetected(int index);
    // Recording started through the frame: ends a wait for recording.
    void OnRecordingStarted();

    bool IsRunning() const { return m_macro != nullptr; }
    int MacroIndex() const { return m_macro_index; }
    int StepIndex() const { return m_step; }
    int PreviousMacroIndex() const { return m_previous_macro_index; }
    int PreviousStep() const { return m_previous_step; }
    bool IsWaitingForMessage() const { return m_wait_for_message; }
    bool IsWaitingForRecording() const { return m_wait_for_recording; }
    int WaitedParameter() const { return m_waited_parameter; }
    int SaveCounter() const { return m_save_counter; }
    size_t LoopDepth() const { return m_loops.size(); }
    const CMacroStimUpdateData& PendingStimUpdates() const { return m_stim_updates; }
    const TextDisplayInfo& TextRecord() const { return m_text_info; }

private:
    // One open Begin Loop: its macro, the passes left (the current one included) and its step.
    struct LoopEntry
    {
        int m_macro;
        int m_count;
        int m_begin_step;
    };

    void ResetState();
    void FlushStimUpdates();
    void ExecuteStep(CMacroObject& step);
    void DoGeneral(CMacroObject& step);
    void DoWait(const CMacroObject& step);
    void DoStimulator(const CMacroObject& step);
    void DoDigitalOutputs(const CMacroObject& step);
    void DoText(CMacroObject& step);
    void DoColor(const CMacroObject& step);
    void DoMedia(const CMacroObject& step);
    void DoRandomMedia(const wxString& pattern);
    void DoSheet(CMacroObject& step);
    void DoLoop(const CMacroObject& step);
    void DoParameter(CMacroObject& step);
    void DoMessage(const CMacroObject& step);
    void DoConditional(const CMacroObject& step);
    void DoApplication(const CMacroObject& step);
    void DoKeyboard(const CMacroObject& step);
    void ResumePrevious();
    // The name of a save step: string 0, the suffix int 1 selects and the extension.
    wxString SaveName(const CMacroObject& step, const wxString& extension);
    MacroSheetData* CurrentSheet();
    bool WaitedParameterReached() const;
    void EndParameterWait();

    // Makes a copy of macro `index` the running one: the list may be replaced while it runs
    // (the macro editor's OK, with the macro timer ticking inside its modal dialog).
    void Start(const CMacroSequence& macro, int index);

    CMacroFrameServices& m_services;
    // The running macro (&m_running), or null when idle.
    const CMacroSequence* m_macro = nullptr;
    CMacroSequence m_running;
    int m_macro_index = -1;
    int m_step = 0;
    int m_previous_macro_index = -1;
    int m_previous_step = -1;
    bool m_wait_for_message = false;
    bool m_wait_for_recording = false;
    int m_waited_parameter = -1;
    int m_waited_value = -1;
    // Time-out left of a parameter wait that polls, in ms.
    int m_parameter_wait_left = 0;
    int m_save_counter = 0;
    std::map<wxString, wxArrayString> m_media_lists;
    std::deque<LoopEntry> m_loops;
    CMacroStimUpdateData m_stim_updates;
    TextDisplayInfo m_text_info;
    // The step being run: a copy, so that a changed mark text never alters the stored macro.
    CMacroObject m_current;
};
