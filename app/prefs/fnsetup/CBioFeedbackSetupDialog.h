// Set-up of a biofeedback score channel: the zone that scores, the score period and the
// display bar's range and colours.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CCompChannelSettings;
class wxButton;
class wxChoice;
class wxSpinCtrlDouble;

// Filled from and written back into the channel's record: param1 (tolerance), param2
// (range), param3 (score period, seconds), param4 (the score-if index: 0 "High",
// 1 "Baseline", 2 "Low") and exactly two extra parameters, the high and low colours as
// red + 256 green + 65536 blue. Each colour button carries its colour as its face (its
// background colour), green and red until a record's colours are loaded.
class CBioFeedbackSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CBioFeedbackSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CBIOFEEDBACKSETUPDIALOG = 10000,
        ID_BIOFEEDBACK_TOLERANCE = 10001,
        ID_BIOFEEDBACK_RANGE = 10002,
        ID_BIOFEEDBACK_SCORE_IF = 10003,
        ID_BIOFEEDBACK_PERIOD = 10004,
        ID_HIGH_COLOR_BUTTON = 10006,
        ID_LOW_COLOR_BUTTON = 10008,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    static constexpr size_t NUM_COLOURS = 2;

    CBioFeedbackSetupDialog();
    CBioFeedbackSetupDialog(wxWindow* parent, wxWindowID id = ID_CBIOFEEDBACKSETUPDIALOG,
                            const wxString& caption = _("BioFeedbackSetupDialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* record);
    void GetDataFromDialog(CCompChannelSettings* record);

    void OnHighColorButtonClick(wxCommandEvent& event);
    void OnLowColorButtonClick(wxCommandEvent& event);

    // The stored colour code (red + 256 green + 65536 blue) as an opaque colour, and back.
    static wxColour DecodeColour(double code);
    static double EncodeColour(const wxColour& colour);

    wxSpinCtrlDouble* m_tolerance_spin = nullptr;
    wxSpinCtrlDouble* m_range_spin = nullptr;
    wxChoice* m_score_if_choice = nullptr;
    wxSpinCtrlDouble* m_period_spin = nullptr;
    wxButton* m_high_colour_button = nullptr;
    wxButton* m_low_colour_button = nullptr;

private:
    void ChooseColour(wxButton* button);
};
