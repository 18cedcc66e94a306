// The set-up of the oxygen-uptake and carbon-dioxide-output channels.
#pragma once

#include "CMetabolicOutputLevels.h"
#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class CCompChannelSettings;
class CPlxDocument;
class CZvoBaseChart;
class wxChoice;
class wxRadioButton;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;

// Edits computed channel m_cur_ch_index of the caller's settings in place: gas and volume
// channels, body weight, inhaled concentration, and the threshold and tolerance that find
// the breaths, in percent of the gas channel's displayed range or in its units. The preview
// chart shows the gas channel with two level cursors on the tolerance band. In percentage
// mode the record's levels are refreshed for the current scale as soon as the gas channel
// is shown, before OK. Without a display channel of the gas channel (or with a range of no
// height) the chart is hidden and the record's levels stay as stored. GUI thread only.
class CVO2CalculationDialog : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CVO2CalculationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CVO2CALCULATIONDIALOG = 10650,
        ID_GAS_CHOICE = 10651,
        ID_VOLUME_CHOICE = 10652,
        ID_WEIGHT_SPIN = 10653,
        ID_INHALED_SPIN = 10654,
        ID_PERCENT_RADIO = 10655,
        ID_ABSOLUTE_RADIO = 10656,
        ID_THRESHOLD_SPIN = 10657,
        ID_TOLERANCE_SPIN = 10658,
        ID_PREVIEW_CHART = 10659,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CVO2CalculationDialog();
    CVO2CalculationDialog(wxWindow* parent, wxWindowID id = ID_CVO2CALCULATIONDIALOG,
                          const wxString& caption = _("Metabolic Output Calculation Dialog"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetDialogParameters(CPlxDocument* document, CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);
    void GasChChanged();

    void OnGasComboboxSelected(wxCommandEvent& event);
    void OnVolumeComboboxSelected(wxCommandEvent& event);
    void OnFnprefPeriodicPercentRadiobuttonSelected(wxCommandEvent& event);
    void OnFnprefPeriodicAbsValueRadiobuttonSelected(wxCommandEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnSpinctrlUpdated(wxSpinDoubleEvent& event);

    // ---- Members (open to the tests).
    wxChoice* m_gas_choice = nullptr;
    wxChoice* m_volume_choice = nullptr;
    wxSpinCtrlDouble* m_threshold_spin = nullptr;
    wxSpinCtrlDouble* m_tolerance_spin = nullptr;
    wxSpinCtrlDouble* m_weight_spin = nullptr;
    wxSpinCtrlDouble* m_inhaled_spin = nullptr;
    wxStaticText* m_threshold_units = nullptr;
    wxStaticText* m_tolerance_units = nullptr;
    wxRadioButton* m_percent_radio = nullptr;
    wxRadioButton* m_absolute_radio = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    wxStaticText* m_gas_label = nullptr;
    wxStaticText* m_inhaled_label = nullptr;
    wxString m_units;
    CMetabolicOutputLevels m_range;
    CPlxDocument* m_document = nullptr;
    CCompChannelSettings* m_record = nullptr;

private:
    void ShowPercentFields();
    void ShowAbsoluteFields();
    // The spins' threshold and tolerance carried over into percent of the channel's range
    // or into its units, the fields then set for them.
    void SwitchUnits(bool percent);
    void PlaceCursors(double threshold_percent, double tolerance_percent);
    // The spins' threshold and tolerance in percent; false without a usable range in
    // absolute mode.
    bool PercentValues(double& threshold, double& tolerance) const;
};
