/*
 * Runs a modal text box on the stack, and writes to the caller's text only after OK.
 */
#include "CTextEntryQuestion.h"

#include <wx/textdlg.h>

bool CTextEntryQuestion::Ask(wxWindow* parent, const wxString& message, const wxString& caption, wxString& text)
{
    wxTextEntryDialog dialog(parent, message, caption, text, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = dialog.GetValue();
    return true;
}
