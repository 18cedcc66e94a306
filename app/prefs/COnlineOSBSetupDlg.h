// Set-up of the online vital-signs calculation.
#pragma once

#include "COnlineSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CPlxDocument;
class CZvoOnlineCalcData;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

// The CO2, SpO2 and pulse channels, the ten outputs, the minutes per value row, where each
// new row goes, and the detection threshold and tolerance in percent of a channel's
// display range. Fills from the data module's record 12 and writes the record it is handed
// (the caller's copy). OK is refused for "Export to File" without a file.
class COnlineOSBSetupDlg : public COnlineSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(COnlineOSBSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 10000,
        ID_CO2_CHANNEL = 10002,
        ID_SPO2_CHANNEL = 10003,
        ID_PULSE_CHANNEL = 10004,
        ID_AVERAGE_MINUTES = 10005,
        ID_CALCULATIONS_LIST = 10006,
        ID_REDIRECT_COMBOBOX = 10007,
        ID_EXPORT_FILE_TEXT = 10008,
        ID_EXPORT_FILE_BUTTON = 10009,
        ID_THRESHOLD = 10010,
        ID_THRESHOLD_UNIT = 10011,
        ID_TOLERANCE = 10012,
        ID_TOLERANCE_UNIT = 10013,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int NUM_OUTPUTS = 10;

    COnlineOSBSetupDlg();
    COnlineOSBSetupDlg(wxWindow* parent, wxWindowID id = ID_DIALOG,
                       const wxString& caption = _("Online Calculation Setup"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetupDialogParameters(CPlxDocument* document, int index);
    void GetDataFromDialog(CZvoOnlineCalcData* record);
    // Nothing depends on the channel choice until OK.
    void OnChChanged() {}

    void OnOSBChannelComboboxSelected(wxCommandEvent& event);

    wxStaticText* m_co2_label = nullptr;
    wxComboBox* m_co2_channel = nullptr;
    wxStaticText* m_spo2_label = nullptr;
    wxComboBox* m_spo2_channel = nullptr;
    wxStaticText* m_pulse_label = nullptr;
    wxComboBox* m_pulse_channel = nullptr;
    wxSpinCtrl* m_average_minutes = nullptr;
    wxSpinCtrl* m_threshold = nullptr;
    wxSpinCtrl* m_tolerance = nullptr;

protected:
    wxString ExportFileName() const override;
};
