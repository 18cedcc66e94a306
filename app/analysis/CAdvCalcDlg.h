// The modal dialog of the two-cursor calculations.
#pragma once

#include "CZvoDialog.h"
#include <wx/arrstr.h>
#include <wx/translation.h>

#include <vector>

class CDisplayChannel;
class CZvoBaseChart;
class wxComboBox;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxListBox;
class wxSpinCtrl;
class wxSizer;
class wxSpinCtrlDouble;

// Measures one displayed channel between the two cursors of its own small trace, for one of
// four kinds (0 spirometry, 1 ECG, 2 blood pressure, 3 peak): every cursor move rewrites the
// live (last) row of the grid, a row-label click keeps it as a numbered row, and the export
// text holds the selected columns of every row.
class CAdvCalcDlg : public CZvoDialog
{
public:
    static constexpr int ID_DIALOG = 16880;
    static constexpr int ID_CHART = 16881;
    static constexpr int ID_SHEET = 16882;
    static constexpr int ID_EXPORT_LIST = 16883;
    static constexpr int ID_PEAK_TYPE = 16863;
    static constexpr int ID_BASELINE_SECONDS = 16865;
    static constexpr int ID_PULSE_WIDTH_LEVEL = 16866;
    static constexpr int ID_UPPER_LEVEL = 16867;
    static constexpr int ID_LOWER_LEVEL = 16868;

    CAdvCalcDlg();
    CAdvCalcDlg(wxWindow* parent, CDisplayChannel* channel, int kind, unsigned long exportIndices, int id = ID_DIALOG,
                const wxString& caption = _("Spirometry Calculations"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 500),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls() override;
    void CreateDataTable();
    void CalculateData();
    // The header line of the selected column labels and one line per grid row of their
    // cells, every text followed by the separator; keeps the selection as the export set.
    wxString GetValues(const wxString& separator);
    unsigned long GetExportIndices() const { return m_export_indices; }

    void OnCursorsChange(wxCommandEvent& event);
    void OnLeftDownCalcSheet(wxGridEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    CZvoBaseChart* m_chart = nullptr;
    wxGrid* m_sheet = nullptr;
    wxListBox* m_export_list = nullptr;
    wxComboBox* m_peak_type = nullptr;
    wxSpinCtrlDouble* m_baseline_seconds = nullptr;
    wxSpinCtrl* m_pulse_width_level = nullptr;
    wxSpinCtrl* m_upper_level = nullptr;
    wxSpinCtrl* m_lower_level = nullptr;
    CDisplayChannel* m_dspl_channel = nullptr;
    int m_calc_type = 0;
    std::vector<double> m_values;
    wxArrayString m_value_strings;
    unsigned long m_export_indices = 0xFFFFFFFFul;
    const wxString* m_names = nullptr;
    int m_num_params = 0;
    int m_current_row = 0;

private:
    void CreatePeakSetup(wxSizer* row);
    // The nine peak settings from the set-up controls.
    std::vector<double> PeakSetup() const;

    wxDECLARE_DYNAMIC_CLASS(CAdvCalcDlg);
    wxDECLARE_EVENT_TABLE();
};
