// The parallel volume (or conductance) of a pressure-volume loop recording from a saline bolus.
#pragma once

#include "CSalineBolusCalibration.h"
#include "CChannelSetupDialog.h"
#include "DialogStyles.h"

#include <wx/geometry.h>
#include <wx/translation.h>

#include <vector>

class CAcquisitionSettings;
class CPlxDocument;
class CSheetGrid;
class CXYDataChart;
class CZvoBaseChart;
class wxComboBox;
class wxStaticText;

// Works on the loops the document displays: the user places the raw chart's two cursors
// around the bolus, and every cursor move recalculates the cycles' EDV and ESV, their line
// and where it meets the line of identity. The parallel value starts as the record's, so
// that OK without a calculation keeps it; a calculation without a finite line changes
// nothing and says so in the result label. The values are divided by alpha; for a
// conductance channel (subtype other than 0) the parallel value kept for the record is
// multiplied back, so that the record holds the parallel conductance itself. GUI thread only.
class CPvloopVolCalDlg : public CChannelSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPvloopVolCalDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CPVLOOPVOLCALDLG = 10690,
        ID_RAW_CHART = 10691,
        ID_PRESSURE_LIST = 10692,
        ID_VOLUME_LIST = 10693,
        ID_RESULT_TABLE = 10694,
        ID_XY_CHART = 10695,
        ID_EXPORT = 10696,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CPvloopVolCalDlg();
    CPvloopVolCalDlg(wxWindow* parent, int subtype, wxWindowID id = ID_CPVLOOPVOLCALDLG,
                     const wxString& caption = _("PVLoop Volume Calibration Dialog"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = SYMBOL_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_CPVLOOPVOLCALDLG,
                const wxString& caption = _("PVLoop Volume Calibration Dialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);
    void Init();
    void CreateControls() override;

    void SetDialogParameters(CAcquisitionSettings* settings, CPlxDocument* document, int index, float alpha);
    void GetSettings(CAcquisitionSettings* settings);

    void OnChChanged(wxCommandEvent& event);
    void OnCursorsMove(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void ChannelChange();
    void CalculateParallelVolume();

    bool IsConductance() const { return m_sub_fn_type != 0; }

    // ---- Members (open to the tests).
    int m_sub_fn_type = 0;
    float m_alpha = 1;
    CPlxDocument* m_document = nullptr;
    int m_num_points = 0;
    std::vector<float> m_graph_data;
    float m_ymax = 1;
    float m_ymin = 0;
    double m_parallel_value = 0; // what OK stores
    wxString m_units;
    CSalineBolusCalibration::Status m_status = CSalineBolusCalibration::Status::TOO_FEW_CYCLES;
    CSalineBolusCalibration::Result m_result;
    std::vector<wxPoint2DDouble> m_scatter_points;
    std::vector<wxPoint2DDouble> m_no_points;
    std::vector<wxPoint2DDouble> m_fit_line;
    std::vector<wxPoint2DDouble> m_identity_line;
    std::vector<std::vector<wxPoint2DDouble>*> m_series;
    std::vector<wxColour> m_colours;

    CZvoBaseChart* m_raw_chart = nullptr;
    wxComboBox* m_pressure_list = nullptr;
    wxComboBox* m_volume_list = nullptr;
    CSheetGrid* m_table = nullptr;
    CXYDataChart* m_xy_chart = nullptr;
    wxStaticText* m_equation_label = nullptr;
    wxStaticText* m_r_label = nullptr;
    wxStaticText* m_sse_label = nullptr;
    wxStaticText* m_parallel_label = nullptr;
};
