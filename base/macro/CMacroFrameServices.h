// What a macro step does outside the runner: the frame's windows, the document, the devices,
// and the runner's one-shot timer, clock and random numbers.
#pragma once

#include "CMacroStimUpdateData.h"
#include "MacroSheetData.h"
#include "TextDisplayInfo.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

class CMacroSequence;
class CUserParameters;

// The main frame implements it; the runner's tests use a fake.
class CMacroFrameServices
{
public:
    virtual ~CMacroFrameServices() = default;

    // ---- Macros, sheets and events of the document.
    virtual const std::vector<CMacroSequence>& Macros() const = 0;
    virtual std::map<wxString, MacroSheetData>& MacroSheets() = 0;
    virtual wxString& CurrentMacroSheet() = 0;
    // The action of event `index`; false when the event list has no such event.
    virtual bool EventAction(int index, int& action) const = 0;
    // The document's user parameters and awaited event, shared with its recording's events.
    virtual CUserParameters& UserParameters() = 0;

    // ---- The one-shot timer of the waits.
    virtual void CreateTimer() = 0;
    virtual void DeleteTimer() = 0;
    virtual void ArmTimer(int milliseconds) = 0;
    virtual void StopTimer() = 0;
    virtual bool IsTimerRunning() const = 0;
    virtual wxDateTime Now() const = 0;
    // The C library's pseudo-random generator (never negative).
    virtual int Random() = 0;

    // ---- Recording and files.
    virtual bool IsAcquiring() const = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual wxString DataFileName() const = 0;
    // Saves the document under `name`, which becomes the data-file name, and refreshes the title.
    virtual void SaveDataFile(const wxString& name) = 0;
    virtual void NewFile() = 0;
    virtual void OpenFile(const wxString& name) = 0;
    virtual void SetWorkingFolder(const wxString& folder) = 0;
    // The picture of the shown window as JPEG under `name`.
    virtual void SaveScreenImage(const wxString& name) = 0;
    virtual void SetPumpSpeed(int speed) = 0;

    // ---- Marks, stimulators and outputs.
    // A mark with the text in the main recording window, then a redraw.
    virtual void AddMark(const wxString& text) = 0;
    // An online mark of the running acquisition (kind 2003, no channel, no sample), then a redraw.
    virtual void AddOnlineMark(const wxString& text) = 0;
    // Hands the collected changes to the devices and empties the list.
    virtual void ApplyStimUpdates(CMacroStimUpdateData& updates) = 0;
    // Loads the stimulator settings of `output` from the sheet folder's file `name` when it exists.
    virtual void LoadStimulatorFile(int output, const wxString& name) = 0;
    virtual void QueueOutputWords(uint32_t on_bits, uint32_t keep_mask) = 0;

    // ---- What the subject sees and hears.
    virtual void ShowText(const TextDisplayInfo& info) = 0;
    // A stock colour of the image window by its number, or a colour given as text.
    virtual void SetImageColour(int stock) = 0;
    virtual void SetImageColourText(const wxString& colour) = 0;
    virtual void ShowColour() = 0;
    // Shows, plays or opens the file; `quiet` suppresses the toolkit's log messages.
    virtual void ShowMedia(const wxString& name, bool quiet) = 0;
    // Every file of the media folder matching the pattern.
    virtual std::vector<wxString> MediaFiles(const wxString& pattern) const = 0;
    // A modeless message window with the page; replaces the previous one.
    virtual void ShowMessage(const wxString& html) = 0;
    virtual bool IsMessageShown() const = 0;
    virtual void OpenInBrowser(const wxString& address) = 0;
    // Runs an existing file as a program, without a shell and without waiting; false when
    // there is no such file.
    virtual bool RunProgram(const wxString& path) = 0;
    virtual void TypeKeys(const wxString& text, bool enter) = 0;
    // Switches the macro toolbar's "Off" tool on.
    virtual void ShowMacroOff() = 0;
};
