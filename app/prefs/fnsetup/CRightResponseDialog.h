// Set-up of a correct-response channel: the digital input whose lines are the responses,
// the stimulus mark text of each line, the time limit and the output pulse width.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxChoice;
class wxGrid;
class wxSpinCtrl;

// Filled from and written back into computed channel j of the caller's acquisition
// settings: ch1 (one of the first four digital inputs, mapped 96 to 99), param1 (time
// limit, ms), param2 (pulse width, ms) and the expression text, which holds the eight
// stimulus texts, each followed by 0x1D. A text holding a colon or a line break would not
// survive the settings file, whose function line is split at colons: OK refuses it, naming
// the row, and the dialog stays open.
class CRightResponseDialog : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CRightResponseDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CRIGHTRESPONSEDIALOG = 10705,
        ID_RESPONSE_CHANNEL_CHOICE = 10707,
        ID_RESPONSE_GRID = 10710,
        ID_RESPONSE_TIME_LIMIT = 10000,
        ID_RESPONSE_PULSE_WIDTH = 10711,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    static constexpr int NUM_LINES = 8;
    static constexpr wxChar SEPARATOR = 0x1D;
    static constexpr int FIRST_DIGITAL_INPUT = 96;

    CRightResponseDialog();
    CRightResponseDialog(wxWindow* parent, wxWindowID id = ID_CRIGHTRESPONSEDIALOG,
                         const wxString& caption = _("Correct Response Dialog"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(500, 500), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);
    // The first row (0 based) whose text the settings file could not keep, or -1.
    int FirstUnstorableRow();
    void OnOk(wxCommandEvent& event);

    wxChoice* m_channel_choice = nullptr;
    wxGrid* m_grid = nullptr;
    wxSpinCtrl* m_time_limit_spin = nullptr;
    wxSpinCtrl* m_pulse_width_spin = nullptr;

private:
    void CommitCellEdit();
};
