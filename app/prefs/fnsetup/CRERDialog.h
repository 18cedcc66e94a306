// Set-up of a respiratory exchange ratio channel: from VO2 and VCO2 channels, or from the O2
// and CO2 concentrations of a closed or an open small-animal chamber.
#pragma once

#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class wxComboBox;
class wxSpinCtrlDouble;
class wxStaticText;

// Filled from and written back into computed channel j of the caller's acquisition
// settings: ch1 and ch2 (the two channels), param1 (averaging seconds), param2 (flow rate,
// ml/min, kept although its row is hidden), param3 (the type 0 to 2) and param4 (delta
// time, minutes). The three fields hold whole numbers. A type outside 0 to 2 (a new
// channel's 8) shows and stores 0; a channel list without a selection keeps the stored
// channel. The dialog keeps the size its caller gives.
class CRERDialog : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CRERDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CRERDIALOG = 10000,
        ID_RER_TYPE_COMBOBOX = 10001,
        ID_RER_CH1_COMBOBOX = 10002,
        ID_RER_CH2_COMBOBOX = 10003,
        ID_RER_CH2_LABEL = 10004,
        ID_RER_CH1_LABEL = 10005,
        ID_RER_AVERAGE_SPINCTRL = 10006,
        ID_RER_FLOW_LABEL = 10007,
        ID_RER_FLOW_SPINCTRL = 10008,
        ID_RER_DELTA_LABEL = 10009,
        ID_RER_DELTA_SPINCTRL = 10010,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int NUM_TYPES = 3;

    CRERDialog() = default;
    CRERDialog(wxWindow* parent, wxWindowID id = ID_CRERDIALOG, const wxString& caption = _("RER Calculation Dialog"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_CRERDIALOG, const wxString& caption = _("RER Calculation Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);
    // Relabels, shows and hides the rows of a type and selects it; another value only
    // selects nothing.
    void ChangeRERType(int type);
    void OnTypeComboboxSelected(wxCommandEvent& event);

    wxComboBox* m_type_combo = nullptr;
    wxComboBox* m_ch1_combo = nullptr;
    wxComboBox* m_ch2_combo = nullptr;
    wxStaticText* m_ch1_label = nullptr;
    wxStaticText* m_ch2_label = nullptr;
    wxSpinCtrlDouble* m_average_spin = nullptr;
    wxStaticText* m_flow_label = nullptr;
    wxSpinCtrlDouble* m_flow_spin = nullptr;
    wxStaticText* m_delta_label = nullptr;
    wxSpinCtrlDouble* m_delta_spin = nullptr;
};
