#include "CSetScaleDlg.h"

#include "CFormGrid.h"

#include <wx/intl.h>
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
    CFormGrid grid(this, nullptr, 0);
    const int field = wxALIGN_CENTER_HORIZONTAL | CFormGrid::FIELD_FLAGS;
    grid.AddLabel(_("Max ="));
    m_max_text = new wxTextCtrl(this, wxID_ANY, wxT("5"));
    grid.AddField(m_max_text, field);
    grid.AddLabel(_("Min ="));
    m_min_text = new wxTextCtrl(this, wxID_ANY, wxT("-5"));
    grid.AddField(m_min_text, field);
    // Return in either field confirms the limits typed, as OK does.
    grid.AddCancelOkCells(field, field);
    // Tab from the Min field reaches OK first, though Cancel stands left of it.
    FindWindow(wxID_OK)->MoveBeforeInTabOrder(FindWindow(wxID_CANCEL));
}
