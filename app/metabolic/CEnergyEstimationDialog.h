// The set-up of the energy estimate of an exercise test.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class CSheetGrid;
class wxChoice;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinEvent;
class wxStaticText;

// The power a subject produces, by equipment: a stage table of values ("Estimated Power"),
// or a revolution sensor with its meters per revolution and the brake resistance
// ("Ergometer") or the inclination ("Threadmill"), taken from a channel or, with "Manual",
// from the stage table. GetSettings writes every field, hidden ones too, after OK only.
// A source list without a selection keeps the stored channel. GUI thread only.
class CEnergyEstimationDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CEnergyEstimationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CENERGYESTIMATIONDIALOG = 10431,
        ID_EQUIPMENT_CHOICE = 10432,
        ID_RPM_CHANNEL_CHOICE = 10433,
        ID_METERS_SPIN = 10434,
        ID_RESISTANCE_CH_CHOICE = 10435,
        ID_RESISTANCE_UNITS_CHOICE = 10436,
        ID_NUM_STAGES_SPIN = 10437,
        ID_STAGE_GRID = 10438,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    // The client value of "Manual" in the resistance list.
    static constexpr int MANUAL = 1000;
    static constexpr int MIN_STAGES = 20;

    CEnergyEstimationDialog();
    CEnergyEstimationDialog(wxWindow* parent, wxWindowID id = ID_CENERGYESTIMATIONDIALOG,
                            const wxString& caption = _("Metabolic Energy Estimation Dialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(450, 500),
                            long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_CENERGYESTIMATIONDIALOG,
                const wxString& caption = _("Metabolic Energy Estimation Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(450, 500),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int channel);
    void GetSettings(CAcquisitionSettings* settings);
    void EquipmentChoiceChanged();
    void UpdateTable() {}

    void OnEquipmentChoiceSelected(wxCommandEvent& event);
    void OnResistanceChChoiceSelected(wxCommandEvent& event);
    void OnRpmChannelChoiceSelected(wxCommandEvent& event);
    void OnResistanceUnitsChoiceSelected(wxCommandEvent& event);
    void OnNumStagesSpinctrlUpdated(wxSpinEvent& event);

    // ---- Members (open to the tests).
    wxChoice* m_equipment_choice = nullptr;
    wxStaticText* m_rpm_label = nullptr;
    wxChoice* m_rpm_choice = nullptr;
    wxStaticText* m_meters_label = nullptr;
    wxSpinCtrlDouble* m_meters_spin = nullptr;
    wxStaticText* m_resistance_label = nullptr;
    wxChoice* m_resistance_choice = nullptr;
    wxChoice* m_units_choice = nullptr;
    wxStaticText* m_stages_label = nullptr;
    wxSpinCtrl* m_stages_spin = nullptr;
    CSheetGrid* m_grid = nullptr;
    CAcquisitionSettings* m_settings = nullptr;
    int m_channel = 0;
    int m_num_rows = 0;

private:
    void FillTable(const std::vector<double>& pairs);
    bool IsManual() const;
    void CommitCellEdit();
};
