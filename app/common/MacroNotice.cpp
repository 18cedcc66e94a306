/*
 * Shows modal message boxes, so both functions return only after the user has closed the box.
 */
#include "MacroNotice.h"

#include "CPlurimondConstants.h"
#include "ZvoErrorCodes.h"

#include <wx/msgdlg.h>

void macro_notice::Tell(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE);
}

void macro_notice::TellNotWritten(wxWindow* parent, const wxString& path)
{
    wxMessageBox(CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING) + path, _("Error Dialog"),
                 wxOK | wxICON_ERROR, parent);
}
