// The vessel normalization dialog of a chart strip: the points collected for its channel,
// the normalization settings and the exponential fit.
#pragma once

#include "CNormalizationFit.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/translation.h>

#include <vector>

class CDisplayChannel;
class CMultiYAxisPanel;
class CXYDataChart;
class wxGrid;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxSpinEvent;
class wxStaticText;

// Edits the display channel's normalization record: its points (micrometer reading and
// force) in a table with their effective pressures, and its four settings (target
// pressure, L1/L100 ratio, wire diameter, tissue length). "Fit Exponential Equation to
// Data" (and every change of the target pressure or the ratio) fits the table's points and
// shows IC100, IC1 and the micrometer setting, with the points, the fitted curve, the
// target-pressure line and the two circumferences drawn on the chart. The record changes
// only through GetDataFromDialog after OK; the fit's results are not stored.
//
// A row whose micrometer or force cell does not begin with a number is left out of the fit
// and of what OK stores; its pressure cell shows "-", as does every pressure that is not a
// finite number.
class CNormalizationDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CNormalizationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CNORMALIZATIONDIALOG = 10000,
        ID_NORM_PANEL = 10001,
        ID_NORM_TARGET_PRESSURE = 10002,
        ID_NORM_RATIO = 10003,
        ID_NORM_WIRE_DIAMETER = 10004,
        ID_NORM_TISSUE_LENGTH = 10005,
        ID_NORM_DELETE_POINT = 10006,
        ID_NORM_Y_AXIS = 10007,
        ID_NORM_XY_CHART = 10008,
        ID_NORM_XMIN_TEXT = 10009,
        ID_NORM_XTITLE_TEXT = 10010,
        ID_NORM_XMAX_TEXT = 10011,
        ID_NORM_DOWN_BUTTON = 10012,
        ID_NORM_TABLE = 10014,
        ID_NORM_FIT_BUTTON = 10016,
        ID_NORM_EQUATION_TEXT = 10017,
        ID_NORM_RESULTS_TEXT = 10018,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    // The chart's series, in drawing order.
    enum Series
    {
        DATA_POINTS,
        MARKERS,
        TARGET_LINE,
        FIT_CURVE,
        NUM_SERIES,
    };
    // The wire diameter shown for a record without parameters.
    static constexpr int DEFAULT_WIRE_DIAMETER = 40;

    CNormalizationDialog();
    CNormalizationDialog(wxWindow* parent, wxWindowID id = ID_CNORMALIZATIONDIALOG,
                         const wxString& caption = _("Normalization Dialog"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(800, 600), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // Fills the table and the fields from the channel's record; runs no fit.
    void UpdateDialogWithData(CDisplayChannel* channel);
    // Stores the table's points and the four fields into the channel's record.
    void GetDataFromDialog(CDisplayChannel* channel);
    // The table's numbers into the lists, then the pressure column.
    void ReadDataFromTable();
    // The pressure column from the lists as last read and the wire diameter and tissue length.
    void UpdateData();
    // Fits the table and shows the results; an early stop leaves what is shown.
    void OnFitData();

    void OnNFitButtonClick(wxCommandEvent& event);
    void OnDeletePoint(wxCommandEvent& event);
    void OnSpinCtrlDoubleChanged(wxSpinDoubleEvent& event);
    void OnUpdateGraph(wxSpinEvent& event);
    void OnUpdateTable(wxSpinEvent& event);

    CDisplayChannel* m_display_channel = nullptr;
    // The points of the table as last read, and the table row of each.
    std::vector<float> m_micrometer_list;
    std::vector<float> m_force_list;
    std::vector<int> m_list_rows;
    wxString m_equation_text;
    std::vector<wxPoint2DDouble> m_points[NUM_SERIES];
    std::vector<std::vector<wxPoint2DDouble>*> m_series;
    std::vector<wxColour> m_colours;
    CNormalizationFit m_fit;

    wxSpinCtrlDouble* m_target_pressure_spin = nullptr;
    wxSpinCtrl* m_ratio_spin = nullptr;
    wxSpinCtrl* m_wire_diameter_spin = nullptr;
    wxSpinCtrlDouble* m_tissue_length_spin = nullptr;
    wxGrid* m_table = nullptr;
    CMultiYAxisPanel* m_y_axis = nullptr;
    CXYDataChart* m_chart = nullptr;
    wxStaticText* m_xmin_text = nullptr;
    wxStaticText* m_xtitle_text = nullptr;
    wxStaticText* m_xmax_text = nullptr;
    wxStaticText* m_equation_label = nullptr;
    wxStaticText* m_results_label = nullptr;

private:
    void CreateFields(wxSizer* top);
    void CreateChartPanel(wxSizer* column);
    void ShowFit(const CNormalizationFit& fit);
};
