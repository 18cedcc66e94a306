/*
 * Stands in for a dialog by reporting its title as not built. ShowModal never starts a modal loop
 * of its own.
 */
#include "CNotBuiltDialog.h"

#include "CNotBuiltReport.h"

#include <wx/modalhook.h>

CNotBuiltDialog::CNotBuiltDialog(const wxString& handler, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_handler(handler)
{
    CreateDialog(parent, id, caption, pos, size, style);
}

int CNotBuiltDialog::ShowModal()
{
    // Returns from ShowModal at once with a hook's answer if one gives it, so no report appears.
    WX_HOOK_MODAL_DIALOG();
    CNotBuiltReport::Report(GetParent(), m_handler + wxT("::ShowModal"), GetTitle(), true);
    return wxID_CANCEL;
}
