// Multi-point calibration of a computed channel: pairs of a source value (read between the
// cursors or typed) and the calibrated value it stands for, fitted into the equation that
// the computed channel evaluates.
#pragma once

#include "CZvoDialog.h"
#include "CMultiPointCalFit.h"

#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class CAcquisitionSettings;
class CChannelUnitsSettings;
class CCompChannelSettings;
class CDisplayChannel;
class CXYDataChart;
class CZvoBaseChart;
class wxBitmap;
class wxButton;
class wxComboBox;
class wxGrid;
class wxGridEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// Modal, on the opener's stack; writes nothing until the opener calls GetSettings after OK.
class CMultiPointCalDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CMultiPointCalDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CMULTIPOINTCALDLG = 10000,
        ID_MPCAL_TRACE_CHART = 10002,
        ID_MPCAL_CONVERT_BUTTON = 10003,
        ID_MPCAL_STATISTIC_COMBO = 10004,
        ID_MPCAL_CURRENT_TEXT = 10005,
        ID_MPCAL_CALIBRATED_TEXT = 10006,
        ID_MPCAL_UNITS_TEXT = 10007,
        ID_MPCAL_TABLE = 10008,
        ID_MPCAL_XY_CHART = 10009,
        ID_MPCAL_FIT_BUTTON = 10010,
        ID_MPCAL_ORDER_LABEL = 10011,
        ID_MPCAL_FORM_COMBO = 10012,
        ID_MPCAL_EQUATION_TEXT = 10013,
        ID_MPCAL_ORDER_SPIN = 10014,
        ID_MPCAL_R_LABEL = 10015,
        ID_MPCAL_SSE_LABEL = 10016,
        ID_MPCAL_EXPORT_BUTTON = 10017,
        ID_MPCAL_DELETE_ROWS = 13092,
    };
    // The read-out statistics, in the order of their choice.
    enum
    {
        STAT_MEAN = 0,
        STAT_MAX = 1,
        STAT_MIN = 2,
        STAT_V2_V1 = 3,
    };
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX;

    CMultiPointCalDlg();
    CMultiPointCalDlg(wxWindow* parent, wxWindowID id = ID_CMULTIPOINTCALDLG,
                      const wxString& caption = _("Multipoint Units Conversion Dialog"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 600),
                      long style = SYMBOL_STYLE);
    void CreateControls() override;

    // Fills the dialog from the definition and attaches the source's display channel (may
    // be null). The units field shows the computed channel's units record when given.
    void SetDialogParameters(CCompChannelSettings* definition, CDisplayChannel* channel,
                             const CChannelUnitsSettings* units = nullptr);
    // Writes fit form, equation, units and table into computed channel `index` of the
    // settings. False, with nothing written, when a cell holds no number.
    bool GetSettings(CAcquisitionSettings* settings, int index);
    // The client area as drawn on screen.
    wxBitmap GetScreenBitmap();

    // ---- Cores without windows.
    // The statistic of v(a) .. v(b - 1) (V2-V1: v(b) - v(a)) for the two cursor positions
    // over n display points; false (result unchanged) for cursors out of the display or
    // without a span between them.
    static bool Readout(float cursor1, float cursor2, int num_points, int statistic,
                        const std::function<double(long)>& value, double& result);
    // The first row (from 0) of which a cell does not start with a number, -1 when every
    // cell does.
    static int FirstRowWithoutNumber(const std::vector<std::pair<wxString, wxString>>& rows);
    // The table as the export writes it: labels, rows, an empty line, the three results.
    static wxString ExportText(const std::vector<std::pair<wxString, wxString>>& rows, const wxString& equation,
                               const wxString& r_text, const wxString& sse_text);

    // The cells of the table, first column and second, as shown.
    std::vector<std::pair<wxString, wxString>> GetTableRows() const;

    void OnMpcalConvertButtonClick(wxCommandEvent& event);
    void OnMpcalFitButtonClick(wxCommandEvent& event);
    void OnMpcalExportButtonClick(wxCommandEvent& event);
    void OnEqChanged(wxCommandEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnTableRightClickMenu(wxGridEvent& event);
    void DeleteSelectedRows(wxCommandEvent& event);
    // OK is refused while a cell holds no number.
    bool TransferDataFromWindow() override;

    // ---- Members.
    wxString m_units_text;
    wxString m_equation_text;
    std::deque<float> m_current_values;
    std::deque<float> m_calibrated_values;
    std::deque<float> m_fitted_values;
    int m_row_count = 0;
    CDisplayChannel* m_display_channel = nullptr;
    std::vector<std::vector<wxPoint2DDouble>*> m_series;
    std::vector<wxColour> m_series_colours;
    std::vector<wxPoint2DDouble> m_data_points;
    std::vector<wxPoint2DDouble> m_curve_points;
    std::vector<wxPoint2DDouble> m_empty_points;
    CMultiPointCalFit m_fit;

    // ---- Controls.
    CZvoBaseChart* m_trace_chart = nullptr;
    wxButton* m_convert_button = nullptr;
    wxComboBox* m_statistic_combo = nullptr;
    wxTextCtrl* m_current_text = nullptr;
    wxTextCtrl* m_calibrated_text = nullptr;
    wxTextCtrl* m_units_ctrl = nullptr;
    wxGrid* m_table = nullptr;
    CXYDataChart* m_xy_chart = nullptr;
    wxButton* m_fit_button = nullptr;
    wxComboBox* m_form_combo = nullptr;
    wxStaticText* m_order_label = nullptr;
    wxSpinCtrl* m_order_spin = nullptr;
    wxTextCtrl* m_equation_ctrl = nullptr;
    wxStaticText* m_r_label = nullptr;
    wxStaticText* m_sse_label = nullptr;
    wxButton* m_export_button = nullptr;

private:
    // Tells the user which row holds no number; true when every row does.
    bool CheckTableNumbers();
    void ShowFitResults();
    bool ExportTable(const wxString& path);
};
