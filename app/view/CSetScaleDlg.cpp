#include "CSetScaleDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSetScaleDlg, CZvoDialog);

CSetScaleDlg::CSetScaleDlg() = default;

CSetScaleDlg::CSetScaleDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CSetScaleDlg::CreateControls()
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    SetSizer(grid);
    const int cell = wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Max =")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | cell, 5);
    m_max_text = new wxTextCtrl(this, wxID_ANY, wxT("5"));
    grid->Add(m_max_text, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | cell, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Min =")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | cell, 5);
    m_min_text = new wxTextCtrl(this, wxID_ANY, wxT("-5"));
    grid->Add(m_min_text, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | cell, 5);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    grid->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | cell, 5);
    wxButton* ok = new wxButton(this, wxID_OK, _("&OK"));
    grid->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | cell, 5);
    // Tab from the Min field reaches OK first, though Cancel stands left of it.
    ok->MoveBeforeInTabOrder(cancel);
    // Return in either field confirms the limits typed, as OK does.
    ok->SetDefault();
}
