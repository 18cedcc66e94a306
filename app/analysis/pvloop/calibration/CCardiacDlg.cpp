/*
 * Hands one fixed description, with two lead prompts and a trace format, to the shared
 * source-channel dialog base; the longer constructor also creates the window.
 */
#include "CCardiacDlg.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCardiacDlg, CZvoDialog);

// wxTRANSLATE only marks the labels for the catalogue, since a static is built before a locale is
// set.
const CSourceChannelsMember CCardiacDlg::MEMBER = {wxT("CCardiacDlg"),
                                                   {wxTRANSLATE("Lead I:"), wxTRANSLATE("Lead II:")},
                                                   true,
                                                   false,
                                                   wxT("\t: ch1 = %d ch2 = %d \n")};

CCardiacDlg::CCardiacDlg() : CSourceChannelsDlg(MEMBER) {}

CCardiacDlg::CCardiacDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
    : CSourceChannelsDlg(MEMBER)
{
    Create(parent, id, caption, pos, size, style);
}
