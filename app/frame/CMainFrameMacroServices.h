// The main frame's side of the macro runner: what the steps do to the document, the
// devices and the windows, and the one-shot macro timer (id 11543).
#pragma once

#include "CMacroFrameServices.h"
#include "CUserParameters.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CMainFrame;

class CMainFrameMacroServices : public CMacroFrameServices
{
public:
    // Starts a program with its argument vector, without a shell and without waiting;
    // tests replace it to see what would run.
    using ProgramStarter = std::function<long(const std::vector<wxString>& argv)>;
    static void SetProgramStarter(ProgramStarter starter);

    explicit CMainFrameMacroServices(CMainFrame& frame) : m_frame(frame) {}

    const std::vector<CMacroSequence>& Macros() const override;
    std::map<wxString, MacroSheetData>& MacroSheets() override;
    wxString& CurrentMacroSheet() override;
    bool EventAction(int index, int& action) const override;
    CUserParameters& UserParameters() override;

    void CreateTimer() override;
    void DeleteTimer() override;
    void ArmTimer(int milliseconds) override;
    void StopTimer() override;
    bool IsTimerRunning() const override;
    wxDateTime Now() const override;
    int Random() override;

    bool IsAcquiring() const override;
    void StartRecording() override;
    void StopRecording() override;
    wxString DataFileName() const override;
    void SaveDataFile(const wxString& name) override;
    void NewFile() override;
    void OpenFile(const wxString& name) override;
    void SetWorkingFolder(const wxString& folder) override;
    void SaveScreenImage(const wxString& name) override;
    void SetPumpSpeed(int speed) override;

    void AddMark(const wxString& text) override;
    void AddOnlineMark(const wxString& text) override;
    void ApplyStimUpdates(CMacroStimUpdateData& updates) override;
    void LoadStimulatorFile(int output, const wxString& name) override;
    void QueueOutputWords(uint32_t on_bits, uint32_t keep_mask) override;

    void ShowText(const TextDisplayInfo& info) override;
    void SetImageColour(int stock) override;
    void SetImageColourText(const wxString& colour) override;
    void ShowColour() override;
    void ShowMedia(const wxString& name, bool quiet) override;
    std::vector<wxString> MediaFiles(const wxString& pattern) const override;
    void ShowMessage(const wxString& html) override;
    bool IsMessageShown() const override;
    void OpenInBrowser(const wxString& address) override;
    bool RunProgram(const wxString& path) override;
    void TypeKeys(const wxString& text, bool enter) override;
    void ShowMacroOff() override;

private:
    static ProgramStarter& CurrentProgramStarter();

    CMainFrame& m_frame;
    // A frame without a document records nothing: its macros keep parameters of their own.
    CUserParameters m_own_parameters;
};
