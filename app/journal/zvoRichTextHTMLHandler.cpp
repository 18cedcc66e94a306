#include "zvoRichTextHTMLHandler.h"

#include <wx/intl.h>
#include <wx/log.h>

bool zvoRichTextHTMLHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&)
{
    return false;
}

bool zvoRichTextHTMLHandler::DoSaveFile(wxRichTextBuffer*, wxOutputStream&)
{
    wxLogWarning("%s", _("Writing the journal as HTML is not built yet."));
    return false;
}
