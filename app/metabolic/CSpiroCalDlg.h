// The set-up of a spirometer volume channel: model, flow head, reset, baseline, gas
// conditions and the syringe calibration, linear or through the "Calibrated" flow head's
// curve.
#pragma once

#include "CSpiroCalRecord.h"
#include "CSpiroNLCalibration.h"
#include "CZvoDialog.h"

#include <wx/translation.h>

#include <vector>

class CAcquisitionSettings;
class CCompChannelSettings;
class CDisplayChannel;
class CZvoBaseChart;
class wxButton;
class wxChoice;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// Modal, on the opener's stack. The rows of the pressure, the inhaled and exhaled air and the
// humidity exist by subtype (CSpiroCalRecord::Has...Row); the record is written by
// GetCompChSettingsFromDialog after OK, apart from Filling's writes of the reset row.
class CSpiroCalDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSpiroCalDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CSPIROCALDLG = 10460,
        ID_SPIRO_CHOICE = 10461,
        ID_FLOWHEAD_CHOICE = 10462,
        ID_LOAD_CURVE = 10463,
        ID_LITRE_FIELD = 10464,
        ID_RESET_COMBO = 10465,
        ID_RESET_SECONDS = 10466,
        ID_PRESSURE_SOURCE = 10467,
        ID_PRESSURE_FIELD = 10468,
        ID_PRESSURE_UNIT = 10469,
        ID_INHALED_FIELD = 10470,
        ID_EXHALED_FIELD = 10471,
        ID_HUMIDITY_FIELD = 10472,
        ID_SPIRO_CHART = 10473,
        ID_BASELINE_CHOICE = 10474,
        ID_BASELINE_FIELD = 10475,
        ID_SET_BASELINE = 10476,
        ID_CALIBRATE = 10477,
        ID_VOLUME_FIELD = 10478,
    };
    static constexpr long SYMBOL_STYLE =
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxTAB_TRAVERSAL;

    CSpiroCalDlg() = default;
    CSpiroCalDlg(wxWindow* parent, int subtype, wxWindowID id = ID_CSPIROCALDLG,
                 const wxString& caption = _("Spirometer Calibration Dialog"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);
    void CreateControls() override;

    // Fills the rows from computed-channel definition index of settings; channel (may be
    // null) is the flow signal shown on the preview chart.
    void SetDialogParameters(CAcquisitionSettings* settings, CDisplayChannel* channel, int index);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);

    // The rows that the spirometer, flow-head and pressure-source choices show.
    void FlowHeadChanged();
    void UpdateBaselineChoice();

    void OnResettypeComboboxSelected(wxCommandEvent& event);
    void OnFnprefSpiroCalChoiceSelected(wxCommandEvent& event);
    void OnPressureSensorSelected(wxCommandEvent& event);
    void OnBaselineChoiceChanged(wxCommandEvent& event);
    void OnSetBaseline(wxCommandEvent& event);
    void OnCalibrateSpirometer(wxCommandEvent& event);
    void OnLoadCalCurve(wxCommandEvent& event);

    // The rows as the record's Filling and Storing see them.
    CSpiroCalFields FieldsFromRows() const;
    void ShowFields(const CSpiroCalFields& fields);
    // The lower and higher cursor points; false without a preview or with a cursor outside
    // the displayed points.
    bool CursorRange(long& a, long& b) const;

    // ---- Members (open to the tests).
    int m_subtype = 0;
    CAcquisitionSettings* m_settings = nullptr;
    int m_index = 0;
    CDisplayChannel* m_channel = nullptr;
    int m_num_points = 0;
    CSpiroCurveState m_curve;

    wxStaticText* m_spiro_label = nullptr;
    wxChoice* m_spiro_choice = nullptr;
    wxStaticText* m_flowhead_label = nullptr;
    wxChoice* m_flowhead_choice = nullptr;
    wxStaticText* m_curve_label = nullptr;
    wxButton* m_load_button = nullptr;
    wxStaticText* m_curve_name = nullptr;
    wxStaticText* m_litre_label = nullptr;
    wxTextCtrl* m_litre_field = nullptr;
    wxStaticText* m_volts_label = nullptr;
    wxComboBox* m_reset_combo = nullptr;
    wxTextCtrl* m_reset_seconds = nullptr;
    wxStaticText* m_sec_label = nullptr;
    // Rows 6 to 9: null where the subtype has none.
    wxChoice* m_pressure_source = nullptr;
    wxTextCtrl* m_pressure_field = nullptr;
    wxChoice* m_pressure_unit = nullptr;
    wxTextCtrl* m_inhaled_field = nullptr;
    wxStaticText* m_exhaled_label = nullptr;
    wxTextCtrl* m_exhaled_field = nullptr;
    wxTextCtrl* m_humidity_field = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    wxChoice* m_baseline_choice = nullptr;
    wxTextCtrl* m_baseline_field = nullptr;
    wxStaticText* m_baseline_label = nullptr;
    wxButton* m_set_baseline = nullptr;
    wxButton* m_calibrate = nullptr;
    wxTextCtrl* m_volume_field = nullptr;
    wxStaticText* m_litres_label = nullptr;

private:
    void ShowResetSeconds(bool shown);
    // The sampling speed of the settings (samples per second), 100 without settings.
    double SamplingRate() const;
    void CalibrateNonLinear(const std::vector<double>& values, double volume);
    void CalibrateLinear(const std::vector<double>& values, double volume, int flow_head);
};
