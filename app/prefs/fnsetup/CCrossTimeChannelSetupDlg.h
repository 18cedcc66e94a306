// Set-up of a cross-time channel: one value per selection after a trigger, from up to four
// measures combined by an expression.
#pragma once

#include "CExpressionSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class wxButton;
class wxComboBox;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

// A selection starts at a mark whose text contains the mark text (trigger -1) or where the
// trigger channel's data cross from one level to another, after the initial delay, and
// lasts the selection duration. Rows A to D each take a measure of their source channel
// within a window after the trigger; the expression over A to D, checked by the
// expression parser before OK is accepted, gives the channel's value.
//
// Filled from and written back into computed channel j of the caller's acquisition
// settings: ch1 to ch4 (the rows' sources), param1 (duration), param2 (delay), param3
// (trigger), param4 (from-level), EXTRA_PARAM (13 values: per row measure, window start and
// end, then the to-level), the expression, MARK_STRING and the channel's title and units.
// Only the channels before this one are offered. A list left without a selection keeps the
// stored channel or trigger.
class CCrossTimeChannelSetupDlg : public CExpressionSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CCrossTimeChannelSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CCROSSTIMECHANNELSETUPDLG = 16700,
        ID_CROSS_TIME_DELAY_SPINCTRL = 16701,
        ID_CROSS_TIME_DURATION_SPINCTRL = 16702,
        ID_CROSS_TIME_TRIGGER_CH_COMBOBOX = 16703,
        ID_CROSS_TIME_FROM_LABEL = 16704,
        ID_CROSS_TIME_FROM_SPINCTRL = 16705,
        ID_CROSS_TIME_TO_LABEL = 16706,
        ID_CROSS_TIME_TO_SPINCTRL = 16707,
        ID_CROSS_TIME_MARK_TEXTCTRL = 16708,
        ID_CROSS_TIME_TITLE_TEXTCTRL = 16709,
        ID_CROSS_TIME_EXPRESSION_TEXTCTRL = 16710,
        ID_CROSS_TIME_UNITS_TEXTCTRL = 16711,
        ID_MATH_CHECK_BUTTON = 16712,
        // Per row k: source, measure, window start and end at + 4k.
        ID_CROSS_TIME_ROW_SOURCE = 16720,
        ID_CROSS_TIME_ROW_MEASURE = 16721,
        ID_CROSS_TIME_ROW_START = 16722,
        ID_CROSS_TIME_ROW_END = 16723,
        // The letter and keypad keys, consecutive from here.
        ID_CROSS_TIME_FIRST_KEY = 16740,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int NUM_ROWS = 4;
    static constexpr int NUM_MEASURES = 5;
    // EXTRA_PARAM: three values per row, then the to-level.
    static constexpr size_t NUM_EXTRA = 13;
    static constexpr size_t TO_LEVEL = 12;

    CCrossTimeChannelSetupDlg();
    CCrossTimeChannelSetupDlg(wxWindow* parent, wxWindowID id = ID_CCROSSTIMECHANNELSETUPDLG,
                              const wxString& caption = _("Cross Time Channel Setup Dialog"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(266, 184),
                              long style = SYMBOL_STYLE);

    void CreateControls() override;

    // The mark text for the mark trigger, the crossing levels for a channel trigger.
    void UpdateTriggerChLabels();

    void OnTriggerChComboboxSelected(wxCommandEvent& event);

    // The message of an expression whose error stands after the text given.
    static wxString ParseErrorText(const wxString& before);

    wxSpinCtrlDouble* m_delay_spin = nullptr;
    wxSpinCtrlDouble* m_duration_spin = nullptr;
    wxComboBox* m_trigger_combo = nullptr;
    wxStaticText* m_from_label = nullptr;
    wxSpinCtrlDouble* m_from_spin = nullptr;
    wxStaticText* m_to_label = nullptr;
    wxSpinCtrlDouble* m_to_spin = nullptr;
    wxTextCtrl* m_mark_text = nullptr;
    wxComboBox* m_source_combo[NUM_ROWS] = {};
    wxComboBox* m_measure_combo[NUM_ROWS] = {};
    wxSpinCtrlDouble* m_start_spin[NUM_ROWS] = {};
    wxSpinCtrlDouble* m_end_spin[NUM_ROWS] = {};
    wxTextCtrl* m_expression_text = nullptr;

protected:
    // The delay, duration, trigger, mark and the four measure rows.
    void ShowEntry(const CCompChannelSettings& entry, const std::map<int, wxString>& titles) override;
    void StoreEntry(CCompChannelSettings& entry) override;
    wxTextCtrl* ExpressionField() const override;
    // The program's parser over A to D.
    int ParseExpression(const wxString& expression) override;

private:
    void CreateMeasureRow(wxSizer* grid, int k);
    void ApplyTriggerVisibility();
};
