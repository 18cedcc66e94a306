// What the document shows the user: message boxes, the busy cursor and log messages.
#pragma once

#include <wx/string.h>

// The document never opens a window itself: it asks through here, so that the program
// shows the toolkit's dialogs and tests answer in their place.
class CDocumentUi
{
public:
    virtual ~CDocumentUi() = default;

    // A modal message box with the toolkit's style bits (wxYES_NO, wxICON_QUESTION, ...);
    // returns the button chosen as the toolkit does (wxYES, wxNO, wxOK, wxCANCEL).
    virtual int MessageBox(const wxString& text, const wxString& title, long style) = 0;
    // Busy periods may nest; the cursor shows busy until the outermost one ends.
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;
    // An ordinary message of the toolkit's log.
    virtual void LogMessage(const wxString& text) = 0;
};
