// The text-import dialog: how the lines of a text file of numbers become channels.
#pragma once

#include "CZvoDialog.h"
#include "CTextImportParameters.h"

#include <cstdint>
#include <vector>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxIdleEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

// Shows the first lines of the file as text and split into a grid by the current choices,
// with the channel titles and units in a small editable grid; the preview is read again on
// the idle event after a change of delimiters, channel count, start row or column, or of the
// title or units row. GetParameters gives the confirmed record (its block speed raised to
// the next standard speed). Nothing is validated: OK is never refused.
class CTextImportDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CTextImportDlg);

public:
    CTextImportDlg();
    // acquisition_value is kept and never read.
    CTextImportDlg(wxWindow* parent, CTextImportParameters parameters, int acquisition_value, wxWindowID id,
                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls() override;

    void SetParameters(CTextImportParameters parameters);
    CTextImportParameters GetParameters();
    // Controls to working values.
    void UpdateParameters();
    // The preview pass: the raw lines, the split rows, the titles and units rows.
    void ParseFile();
    void UpdateTitles();
    void UpdateUnits();
    bool IsReparsePending() const { return m_reparse_pending; }

    void OnPreview(wxCommandEvent& event);
    void OnDelimitersChanged(wxCommandEvent& event);
    void OnNumChChanged(wxSpinEvent& event);
    void OnTitleRowChanged(wxSpinEvent& event);
    void OnUnitRowChanged(wxSpinEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxChoice* m_mode = nullptr;
    wxSpinCtrl* m_speed_spin = nullptr;
    wxSpinCtrl* m_channels_spin = nullptr;
    wxSpinCtrl* m_start_row_spin = nullptr;
    wxSpinCtrl* m_start_column_spin = nullptr;
    wxSpinCtrl* m_title_row_spin = nullptr;
    wxSpinCtrl* m_units_row_spin = nullptr;
    wxCheckBox* m_tab = nullptr;
    wxCheckBox* m_space = nullptr;
    wxCheckBox* m_semicolon = nullptr;
    wxCheckBox* m_comma = nullptr;
    wxCheckBox* m_colon = nullptr;
    wxCheckBox* m_decimal_comma = nullptr;
    wxCheckBox* m_discontinuous = nullptr;
    wxButton* m_preview = nullptr;
    wxGrid* m_titles_grid = nullptr;
    wxTextCtrl* m_raw_text = nullptr;
    wxGrid* m_preview_grid = nullptr;

    // Working values.
    wxString m_file_name;
    float m_sampling_speed = 100;
    int m_num_channels = 1;
    int m_start_row = 1;
    int m_start_column = 1;
    int m_title_row = 0;
    int m_units_row = 0;
    wxString m_delimiters;
    wchar_t m_decimal_char = L'.';
    std::vector<wxString> m_titles;
    std::vector<wxString> m_units;
    int64_t m_num_lines_read = 0;

private:
    // Reads the file's line `row` into list (from the start column on) when it is there.
    bool ReadHeaderRow(int row, std::vector<wxString>& list);
    // The line the spin names (counted from 1) into `row`, then that line read into list as
    // ReadHeaderRow reads it and shown in row `grid_row` of the titles grid; false, with
    // nothing read, when ReadHeaderRow reads nothing or the spin stands below 1.
    bool ShowHeaderRow(const wxSpinCtrl& spin, int& row, std::vector<wxString>& list, int grid_row);
    void SetGridColumns(wxGrid* grid, int count);
    void EmptyList(std::vector<wxString>& list, int grid_row);

    int m_acquisition_value = 0;
    bool m_reparse_pending = false;
};
