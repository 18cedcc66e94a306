// The small dialog in which the user types the two limits of a scale.
#pragma once

#include "CZvoDialog.h"

class wxTextCtrl;

// "Max =" and "Min =" fields over Cancel and OK. It has no logic of its own: the opener
// writes the limits into the fields, shows it modally and reads them back after OK.
class CSetScaleDlg : public CZvoDialog
{
public:
    CSetScaleDlg();
    CSetScaleDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls() override;

    wxTextCtrl* m_max_text = nullptr;
    wxTextCtrl* m_min_text = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CSetScaleDlg);
};
