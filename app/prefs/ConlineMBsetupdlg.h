// Set-up of the online breath-by-breath and mixing-chamber metabolic calculations.
#pragma once

#include "COnlineSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CCompChannelSettings;
class CPlxDocument;
class CShownSpinCtrlDouble;
class CZvoOnlineCalcData;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

// The CO2, O2 and volume channels (guessed from their titles for a record without
// channels), the gases of the inhaled air, the body weight, the averaging and the outputs
// the metabolic bar shows. Online index 10 is breath by breath, with the two CO2 levels
// that detect a breath set by cursors over a preview of the CO2 channel and an averaging
// in breaths; any other index is the mixing chamber, averaged in seconds, without the
// preview. Fills from the data module's record and writes the record it is handed (the
// caller's copy); the calculations are never exported from here.
class ConlineMBsetupdlg : public COnlineSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(ConlineMBsetupdlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 10000,
        ID_CO2_COMBOBOX = 10001,
        ID_O2_COMBOBOX = 10002,
        ID_VOL_COMBOBOX = 10003,
        ID_CALCULATIONS_LIST = 10004,
        ID_PREVIEW_CHART = 10005,
        ID_AVERAGE = 10006,
        ID_WEIGHT = 10007,
        ID_INHALED_O2 = 10008,
        ID_INHALED_CO2 = 10009,
        ID_PERCENT_RADIO = 10010,
        ID_ABSOLUTE_RADIO = 10011,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int BREATH_BY_BREATH = 10;
    static constexpr int NUM_MB_OUTPUTS = 13;
    static constexpr int NUM_MC_OUTPUTS = 19;
    static constexpr size_t NUM_MB_PARAMS = 7;
    static constexpr size_t NUM_MC_PARAMS = 5;
    static constexpr int NEW_WIDTH = 100;

    ConlineMBsetupdlg();
    ConlineMBsetupdlg(wxWindow* parent, wxWindowID id = ID_DIALOG,
                      const wxString& caption = _("Online Metabolic Calculations Setup"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 300),
                      long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetupDialogParameters(CPlxDocument* document, int online_index);
    void GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* settings);
    // Refills the preview from the selected CO2 channel.
    void OnChChanged();
    // Shows which of the three channel boxes hold no channel.
    void ShowMissingChannels();

    void OnCO2ComboboxSelected(wxCommandEvent& event);
    void OnO2ComboboxSelected(wxCommandEvent& event);
    void OnVolComboboxSelected(wxCommandEvent& event);

    bool IsBreathByBreath() const { return m_online_index == BREATH_BY_BREATH; }

    wxComboBox* m_co2_channel = nullptr;
    wxComboBox* m_o2_channel = nullptr;
    wxComboBox* m_volume_channel = nullptr;
    wxSpinCtrl* m_average = nullptr;
    wxStaticText* m_average_unit = nullptr;
    wxSpinCtrl* m_weight = nullptr;
    CShownSpinCtrlDouble* m_inhaled_o2 = nullptr;
    CShownSpinCtrlDouble* m_inhaled_co2 = nullptr;
    wxStaticText* m_hint = nullptr;
    // Names the channel boxes left empty, since no channel is of their kind.
    wxStaticText* m_missing_text = nullptr;
};
