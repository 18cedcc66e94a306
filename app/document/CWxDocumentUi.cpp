#include "CWxDocumentUi.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

int CWxDocumentUi::MessageBox(const wxString& text, const wxString& title, long style)
{
    return wxMessageBox(text, title, style);
}

void CWxDocumentUi::BeginBusyCursor()
{
    wxBeginBusyCursor();
}

void CWxDocumentUi::EndBusyCursor()
{
    wxEndBusyCursor();
}

void CWxDocumentUi::LogMessage(const wxString& text)
{
    wxLogMessage("%s", text);
}
