// The stimulator strip at the top of the main recording window.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDacChannelSettings.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

class wxButton;
class wxChoice;

// Created hidden by the main recording window. Holds copies of the document's stimulator
// output records and of their channel-units records, the output selector (16572) and the
// apply button (16590), whose click travels on to the window. The protocol fields come with
// the strip's own work: until then the records pass through unchanged. GUI thread only.
class CStimToolBarPanel : public wxPanel
{
public:
    enum
    {
        ID_OUTPUT_SELECTOR = 16572,
        ID_APPLY_BUTTON = 16590,
    };

    CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    // Recording: the apply button fires the outputs at once.
    void ChangeRecordingMode(bool recording);
    bool IsRecordingMode() const { return m_recording_mode; }

    // Loads copies of the outputs and their units and lists the outputs; false when there
    // is no output to show.
    bool SetDacSettings(std::vector<CDacChannelSettings> outputs, std::vector<CChannelUnitsSettings> units);
    // Shows the selected output again; false when no output of the copy is selected.
    bool LoadFromAcqSettings();
    // Takes the fields into the selected output's record and returns the whole copy.
    std::vector<CDacChannelSettings>& UpdateDACSettings();
    // A macro or the output sequence changed the outputs: takes the new records.
    void StimChangedBySeq(std::vector<CDacChannelSettings> outputs);
    // The selected output's entry, or empty without a valid selection.
    wxString GetStimulatorName() const;
    // 0-based index of the selected output; -1 none.
    int GetSelectedOutput() const;
    void SelectOutput(int output);
    const std::vector<CDacChannelSettings>& GetOutputs() const { return m_outputs; }

private:
    void CreateControls();
    wxString OutputLabel(size_t output) const;

    std::vector<CDacChannelSettings> m_outputs;
    std::vector<CChannelUnitsSettings> m_units;
    wxChoice* m_output_selector = nullptr;
    wxButton* m_apply_button = nullptr;
    bool m_recording_mode = false;
    wxDECLARE_CLASS(CStimToolBarPanel);
};
