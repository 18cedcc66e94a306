// The one report of a command or set-up that the program does not offer yet.
#pragma once

#include <wx/string.h>

class wxWindow;

// Shows a "Warning Dialog" box with the label and " is not built yet." and appends a
// trace line naming the handler. Commands report at every call; the handlers of news,
// timers and panes (every_time false) show the box only at their first call, so that a
// stream of news cannot bury the user in boxes, and trace every call.
class CNotBuiltReport
{
public:
    CNotBuiltReport() = delete;

    // `handler` is the qualified name, for example "CMainFrame::OnEmailDocument".
    static void Report(wxWindow* parent, const wxString& handler, const wxString& label, bool every_time);
    // The text of the box.
    static wxString Text(const wxString& label);
    // Forgets which handlers have shown their box (tests start each case afresh).
    static void ForgetShown();
};
