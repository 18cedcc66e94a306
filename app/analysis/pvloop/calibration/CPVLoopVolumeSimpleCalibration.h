// The set-up of a conductance catheter's volume channel: parallel volume or Baan's equation.
#pragma once

#include "CConductanceVolumeCalibration.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class CPlxDocument;
class wxButton;
class wxChoice;
class wxSpinCtrlDouble;

// Edits computed channel m_index of the caller's settings: alpha and the parallel volume
// (subtype 0), or alpha, the resistivity, the electrode distance and the parallel conductance
// (subtype 1, Baan's equation). OK and the calculate button refuse, with a message, values
// that would give an infinite gain. The calculate button stores the fields at once and opens
// the saline-bolus calibration on the document's displayed loops; without a document (the
// channel preferences pass none) there are no loops to calibrate on, and the button is
// disabled. GUI thread only.
class CPVLoopVolumeSimpleCalibration : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPVLoopVolumeSimpleCalibration);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CPVLOOPVOLUMESIMPLECALIBRATION = 10670,
        ID_ALPHA_SPIN = 10671,
        ID_RHO_SPIN = 10672,
        ID_RHO_UNIT = 10673,
        ID_LENGTH_SPIN = 10674,
        ID_PARALLEL_SPIN = 10675,
        ID_PVC_CALC_BUTTON = 10676,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CPVLoopVolumeSimpleCalibration();
    CPVLoopVolumeSimpleCalibration(wxWindow* parent, int subtype, CPlxDocument* document,
                                   wxWindowID id = ID_CPVLOOPVOLUMESIMPLECALIBRATION,
                                   const wxString& caption = _("PVLoop Volume Simple Calibration"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, int index);
    // False, record unchanged, when the fields would give an infinite gain.
    bool GetSettings(CAcquisitionSettings* settings);

    void OnPvcCalcButtonClick(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    bool IsBaan() const { return m_subtype == CConductanceVolumeCalibration::SUBTYPE_BAAN; }
    CConductanceVolumeFields Fields() const;
    // The refusal said over the dialog; true when the fields can be stored.
    bool AcceptFields();

    // ---- Members (open to the tests).
    int m_subtype = 0;
    CPlxDocument* m_document = nullptr;
    CAcquisitionSettings* m_settings = nullptr;
    int m_index = 0;
    wxSpinCtrlDouble* m_alpha_spin = nullptr;
    wxSpinCtrlDouble* m_rho_spin = nullptr;
    wxChoice* m_rho_unit = nullptr;
    wxSpinCtrlDouble* m_length_spin = nullptr;
    wxSpinCtrlDouble* m_parallel_spin = nullptr;
    wxButton* m_calc_button = nullptr;
};
