// The options of an export: titles, time columns, one file per block and the reduction.
#pragma once

#include "CExportParameters.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

// Filled with SetParameters; after OK, GetParameters gives the controls' values (an every-N
// value below 1 counts as 1).
class CExportParametersDlg : public wxDialog
{
public:
    CExportParametersDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetParameters(const CExportParameters& params);
    CExportParameters GetParameters() const;

    wxCheckBox* m_titles = nullptr;
    wxCheckBox* m_time_values = nullptr;
    wxCheckBox* m_time_of_day = nullptr;
    wxCheckBox* m_file_per_block = nullptr;
    wxChoice* m_value_kind = nullptr;
    wxSpinCtrl* m_points = nullptr;
};
