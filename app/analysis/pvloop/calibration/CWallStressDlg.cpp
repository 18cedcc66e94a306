/*
 * Configures the shared source channel dialog for pressure, chamber diameter and wall thickness.
 * The order of the labels in MEMBER decides which source channel each box writes, and the trace
 * prints the channels in that same order.
 */
#include "CWallStressDlg.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWallStressDlg, CZvoDialog);

// Both flags are false: the boxes are read-only lists and their labels are right-aligned.
const CSourceChannelsMember CWallStressDlg::MEMBER = {
    wxT("CWallStressDlg"),
    {wxTRANSLATE("Pressure"), wxTRANSLATE("Chamber Diameter"), wxTRANSLATE("Wall Thickness")},
    false,
    false,
    wxT("\t: pressure = %d diameter = %d  thickness = %d\n")};

CWallStressDlg::CWallStressDlg() : CSourceChannelsDlg(MEMBER) {}

CWallStressDlg::CWallStressDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
    : CSourceChannelsDlg(MEMBER)
{
    Create(parent, id, caption, pos, size, style);
}
