// The calibration of a flow head from syringe strokes between the flow chart's cursors.
#pragma once

#include "CFlowHeadCalibration.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/geometry.h>
#include <wx/translation.h>

#include <vector>

class CAxisPanel;
class CDisplayChannel;
class CPlxDocument;
class CXYDataChart;
class CZvoBaseChart;
class wxComboBox;
class wxSpinCtrlDouble;

// The user shows the strokes in the main window, picks the flow channel, places the cursors
// around the strokes and presses the calibrate button: the measured and fitted factors are
// drawn on the calibration chart and offered as a flow calibration file, the dialog's only
// product. A run without a usable calibration says why and offers no file. Modal, GUI
// thread only.
class CFlowHeadCalDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CFlowHeadCalDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CFLOWHEADCALDLG = 10640,
        ID_FLOW_CHART = 10641,
        ID_FLOW_CHANNEL = 10642,
        ID_BASELINE_SPIN = 10643,
        ID_CALIBRATE = 10644,
        ID_VOLUME_SPIN = 10645,
        ID_VERTICAL_AXIS = 10646,
        ID_CORNER = 10647,
        ID_CAL_CHART = 10648,
        ID_HORIZONTAL_AXIS = 10649,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CFlowHeadCalDlg();
    CFlowHeadCalDlg(wxWindow* parent, wxWindowID id = ID_CFLOWHEADCALDLG,
                    const wxString& caption = _("FlowHead Calibration Dialog"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(800, 600), long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_CFLOWHEADCALDLG,
                const wxString& caption = _("FlowHead Calibration Dialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(800, 600), long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    void SetDialogParameters(CPlxDocument* document);
    void FlowChannelChanged();
    // Offers the last run's tables as a flow calibration file; false when nothing was saved.
    bool SaveCalCurve();

    void OnFlowChannelChanged(wxCommandEvent& event);
    void OnCalibrateFlowHead(wxCommandEvent& event);

    // ---- Members (open to the tests).
    CZvoBaseChart* m_flow_chart = nullptr;
    wxComboBox* m_channel_choice = nullptr;
    wxSpinCtrlDouble* m_baseline_spin = nullptr;
    wxSpinCtrlDouble* m_volume_spin = nullptr;
    CAxisPanel* m_vertical_axis = nullptr;
    CXYDataChart* m_cal_chart = nullptr;
    CAxisPanel* m_horizontal_axis = nullptr;

    CPlxDocument* m_document = nullptr;
    double m_sampling_speed = 0;
    int m_mapped_index = -1;
    CDisplayChannel* m_channel = nullptr;
    int m_num_points = 0;
    CFlowHeadCalResult m_result;
    int m_table_length = 0;
    // The last run's outcome; the file is offered only after a calibration.
    CFlowHeadCalibration::Status m_status = CFlowHeadCalibration::Status::NO_STROKE;
    // The factor range of the calibration chart (x100), kept from the last run that had one.
    double m_axis_bottom = 0.05;
    double m_axis_top = 0.1;

    std::vector<wxPoint2DDouble> m_measured_series;
    std::vector<wxPoint2DDouble> m_fitted_series;
    std::vector<std::vector<wxPoint2DDouble>*> m_series;
    std::vector<wxColour> m_colours;
    std::vector<int> m_styles;

private:
    void ResetCalibrationChart();
    void RedrawCalibrationChart();
    // The factor range of the filled bins (x100, with a fifth of the span above); false
    // when no bin was filled or all factors are equal.
    bool FactorRange(double& bottom, double& top) const;
    void ReportUnusable() const;
};
