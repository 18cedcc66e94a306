// The options of an export: titles, time columns, one file per block and the reduction.
#pragma once

#include "CZvoDialog.h"
#include "CExportParameters.h"

class wxCheckBox;
class wxComboBox;
class wxSpinCtrl;

// Six controls the export command presets and reads back; the dialog has no behaviour of its
// own. SetParameters and GetParameters move a record in and out (an every-N value below 1
// counts as 1). GUI thread only.
class CExportParametersDlg : public CZvoDialog
{
public:
    enum
    {
        ID_TITLES = 10001,
        ID_TIME = 10002,
        ID_TIME_OF_DAY = 10003,
        ID_SEPARATE_FILES = 10004,
        ID_VALUE_TYPE = 10005,
        ID_POINTS = 10006,
    };

    CExportParametersDlg();
    CExportParametersDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void CreateControls() override;

    void SetParameters(const CExportParameters& params);
    CExportParameters GetParameters() const;
    // Hides the options a format or window has no use for and fits the dialog round the
    // rest; hidden boxes keep their values and are read back like the others.
    void ShowOptions(bool column_options, bool separate_files);

    wxCheckBox* m_titles_check = nullptr;
    wxCheckBox* m_time_check = nullptr;
    wxCheckBox* m_time_of_day_check = nullptr;
    wxCheckBox* m_separate_files_check = nullptr;
    wxComboBox* m_value_type_combo = nullptr;
    wxSpinCtrl* m_points_spin = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CExportParametersDlg);
    wxDECLARE_EVENT_TABLE();
};
