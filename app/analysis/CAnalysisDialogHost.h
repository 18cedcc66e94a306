// What an analysis dialog asks of the window that opened it.
#pragma once

#include <wx/string.h>

// The main frame opens the analysis dialogs as its children and implements this; a dialog
// finds it as its parent, and with another parent (a test's) it asks nothing.
class CAnalysisDialogHost
{
public:
    virtual ~CAnalysisDialogHost() = default;

    // The modeless dialog of that analysis type has closed.
    virtual void AdvancedDialogClosed(int type) = 0;
    // The recording window draws the document again (now: at once, not at the next idle).
    virtual void UpdateGraph(bool now) = 0;
    // Prints a page of HTML whose pictures stand in `folder`, as the program prints pages.
    virtual void PrintHtml(const wxString& html, const wxString& folder) = 0;
};
