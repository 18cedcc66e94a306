#include "wxRichTextODTHandler.h"

#include <wx/intl.h>
#include <wx/log.h>

bool wxRichTextODTHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&)
{
    return false;
}

bool wxRichTextODTHandler::DoSaveFile(wxRichTextBuffer*, wxOutputStream&)
{
    wxLogWarning("%s", _("Writing the journal as OpenDocument Text is not built yet."));
    return false;
}
