// The set-up of the admittance catheter's volume and conductance channels.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class CSheetGrid;
class wxComboBox;
class wxSpinCtrlDouble;
class wxStaticText;

// Admittance volume (subtype 2), blood conductance (3) and muscle conductance (4): the
// magnitude and phase channels (and the pressure channel of the volume), the species, the
// ratio of muscle conductivity to permittivity in thousands ("K units"), the volume's blood
// resistivity, end-diastolic and end-systolic blood conductances, segment length and stroke
// volume, and the catheter's calibration in six saline solutions. A change of species loads
// its preset table. The channel lists offer what the channel may read (below its own mapped
// index); a list without a choice keeps the stored channel. GUI thread only.
class CAdVolCalcDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAdVolCalcDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CADVOLCALCDIALOG = 10489,
        ID_PRESSURE_LIST = 10680,
        ID_MAGNITUDE_LIST = 10681,
        ID_PHASE_LIST = 10682,
        ID_SPECIES_LIST = 10683,
        ID_SIGMA_SPIN = 10684,
        ID_RESISTIVITY_SPIN = 10685,
        ID_GBED_SPIN = 10686,
        ID_GBES_SPIN = 10687,
        ID_SEGMENT_SPIN = 10688,
        ID_STROKE_SPIN = 10689,
        ID_CALIBRATION_TABLE = 10690,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int SUBTYPE_VOLUME = 2;
    static constexpr int TABLE_ROWS = 6;
    static constexpr size_t VALUES = 15;

    CAdVolCalcDialog();
    CAdVolCalcDialog(wxWindow* parent, int subtype, wxWindowID id = ID_CADVOLCALCDIALOG,
                     const wxString& caption = _("Admittance Volume Calculation Dialog"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 500),
                     long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_CADVOLCALCDIALOG,
                const wxString& caption = _("Admittance Volume Calculation Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 500),
                long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    void GetSettings(CAcquisitionSettings* settings);
    void SpeciesChanged();
    void OnSpeciesChanged(wxCommandEvent& event);

    bool IsVolume() const { return m_subtype == SUBTYPE_VOLUME; }
    bool IsLargeAnimal() const;

    // ---- Members (open to the tests).
    int m_subtype = SUBTYPE_VOLUME;
    int m_index = 0;
    wxComboBox* m_pressure_list = nullptr;
    wxComboBox* m_magnitude_list = nullptr;
    wxComboBox* m_phase_list = nullptr;
    wxComboBox* m_species_list = nullptr;
    wxSpinCtrlDouble* m_sigma_spin = nullptr;
    wxSpinCtrlDouble* m_resistivity_spin = nullptr;
    wxSpinCtrlDouble* m_gbed_spin = nullptr;
    wxSpinCtrlDouble* m_gbes_spin = nullptr;
    wxSpinCtrlDouble* m_segment_spin = nullptr;
    wxSpinCtrlDouble* m_stroke_spin = nullptr;
    wxStaticText* m_gbed_units = nullptr;
    wxStaticText* m_gbes_units = nullptr;
    wxStaticText* m_stroke_units = nullptr;
    CSheetGrid* m_table = nullptr;

private:
    void CreateSettingsPage(wxWindow* page);
    void CommitCellEdit();
};
