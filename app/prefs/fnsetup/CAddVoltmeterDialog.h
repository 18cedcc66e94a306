// The dialog that sets up one meter tile of a main-window view.
#pragma once

#include "CChannelEntries.h"
#include "CZvoDialog.h"
#include "Dspl_Channel_info.h"

class CPlxDocument;
class wxBoxSizer;
class wxChoice;
class wxSpinCtrl;
class wxSpinCtrlDouble;

enum
{
    ID_ADD_VOLTMETER_DIALOG = 10569,
    ID_VOLTMETER_CHANNEL = 10570,
    ID_VOLTMETER_CALCULATION = 10571,
    ID_VOLTMETER_DISPLAY = 10572,
    ID_VOLTMETER_SECONDS = 10573,
    ID_VOLTMETER_UPPER_LIMIT = 10574,
    ID_VOLTMETER_LOWER_LIMIT = 10575,
};

// Edits a copy of one meter entry: the channel, its read-out (a cursor value, maximum,
// minimum, mean or range), how the tile draws it, the averaging time while recording and
// the valid limits. The entry's height weight, second channel and display-channel links
// go through unchanged; the caller links the entry to its display channel after OK.
// Call SetChInfo, ShowModal, then GetChInfo after wxID_OK. GUI thread only.
class CAddVoltmeterDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAddVoltmeterDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // The display kind that shows the limits row.
    static constexpr int DISPLAY_NUMBER_WITH_LIMITS = 3;

    CAddVoltmeterDialog();
    // A meter of one of the document's channels (without a document there is no channel to
    // choose from).
    CAddVoltmeterDialog(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style);

    void CreateControls() override;

    // Loads the controls from the entry; the channel list from the document's titles.
    void SetChInfo(Dspl_Channel_info meter);
    // Stores the controls into the edited entry and returns it; title receives the chosen
    // channel's title. With no channel to choose from, the entry keeps its channel and the
    // title is empty.
    Dspl_Channel_info& GetChInfo(wxString& title);

    void OnMeterComboChanged(wxCommandEvent& event);

    wxChoice* m_channel_choice = nullptr;
    wxChoice* m_calculation_choice = nullptr;
    wxChoice* m_display_choice = nullptr;
    wxSpinCtrl* m_seconds_spin = nullptr;
    wxSpinCtrlDouble* m_lower_limit_spin = nullptr;
    wxSpinCtrlDouble* m_upper_limit_spin = nullptr;
    wxBoxSizer* m_limits_sizer = nullptr;

private:
    // Shows the limits row for the display kind and lays the dialog out again.
    void ShowLimitsRow(bool show);

    Dspl_Channel_info m_meter;
    CPlxDocument* m_document = nullptr;
    // The document's channels, one entry of the channel list each.
    CChannelEntries m_channels;
};
