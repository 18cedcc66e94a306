/*
 * Configures the shared source channel dialog for one long axis and two short axes.
 * CSourceChannelsDlg builds, fills and reads the three boxes from MEMBER, which it keeps by
 * reference and not as a copy.
 */
#include "CSonometryDlg.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSonometryDlg, CZvoDialog);

// The boxes are read-only lists with left-aligned labels. The trace needs one %d for each of the
// three labels.
const CSourceChannelsMember CSonometryDlg::MEMBER = {
    wxT("CSonometryDlg"),
    {wxTRANSLATE("Long Axis"), wxTRANSLATE("Short Axis1"), wxTRANSLATE("Short Axis2")},
    false,
    true,
    wxT("\t: ch1 = %d ch2 = %d  ch3 = %d \n")};

CSonometryDlg::CSonometryDlg() : CSourceChannelsDlg(MEMBER) {}

CSonometryDlg::CSonometryDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
    : CSourceChannelsDlg(MEMBER)
{
    Create(parent, id, caption, pos, size, style);
}
