// The macro editor's command page of Stimulator steps.
#pragma once

#include "CMacroStepPage.h"

#include <wx/string.h>

#include <vector>

class wxChoice;
class wxCommandEvent;
class wxSpinCtrlDouble;

// What a step does to one stimulator output (I0): fire it, stop it, load a settings file
// of the macro-sheet folder (S0) or change one protocol value (I1 the parameter code, I2
// the update code, F0 the value).
class CmacroStimulatorPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CmacroStimulatorPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_STIMULATOR = 10020,
        ID_STIM_PARAMETER = 10021,
        ID_UPDATE = 10022,
        ID_VALUE = 10023,
        ID_SETTINGS_FILE = 10024,
    };
    static constexpr int LOAD_FROM_FILE = 2;

    CmacroStimulatorPanel() = default;
    CmacroStimulatorPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;
    // Offers the outputs given from now on.
    void SetDocumentLists(const CMacroFileNames& files, const CStimulatorNames& stimulators) override;

    void OnStimParameterChoiceSelected(wxCommandEvent& event);
    // The update and value show for a protocol value, the settings file for a load.
    void StimParameterChoiceChanged();

    wxChoice* m_stimulator_choice = nullptr;
    wxChoice* m_stim_parameter_choice = nullptr;
    wxChoice* m_update_choice = nullptr;
    wxSpinCtrlDouble* m_value = nullptr;
    wxChoice* m_settings_file_choice = nullptr;

protected:
    void CreateControls() override;

private:
    // Shows a stored output; NO_OUTPUT for a step that names none (the first entry).
    static constexpr int NO_OUTPUT = -1000;
    void ShowOutput(int output);
    // The name of output `output`, counted from 0.
    wxString OutputName(int output) const;
    // Fills the stimulator choice with the outputs offered.
    void ShowOutputNames();
    int SelectedOutput() const;
    void ShowSettingsFiles(const std::vector<wxString>& strings);
    bool KeepsStoredFile() const;

    // The outputs offered, as many as the hardware had when the page was given its lists.
    int m_outputs = 0;
    // A stored output beyond those offered, shown as an extra last entry so that a step
    // made for other hardware keeps its output; -1 when there is none.
    int m_kept_output = -1;
    // A stored settings file that the folder no longer lists, kept as an extra last entry.
    bool m_kept_file = false;
};
