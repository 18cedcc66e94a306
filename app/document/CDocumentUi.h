// What the document shows the user: message boxes, progress, the busy cursor and log
// messages.
#pragma once

#include "CDocumentProgress.h"

#include <wx/string.h>

#include <memory>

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
    // Lets the user pick an existing folder, starting at start; empty when the user
    // cancels. A user interface without windows picks none.
    virtual wxString ChooseFolder(const wxString& message, const wxString& start)
    {
        (void)message;
        (void)start;
        return wxString();
    }
    // A progress window, modal for the application, with an abort button, shown until the
    // object goes. A user interface without windows shows none (null).
    virtual std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message, int range)
    {
        (void)title;
        (void)message;
        (void)range;
        return nullptr;
    }
};
