// The engine's way to show a message box without a window of its own.
#pragma once

#include <wx/string.h>

#include <functional>

// An engine operation that must tell the user something at once (a file it could not
// create, say) hands the text, the caption and the box's style (wxOK, wxCENTRE, ...)
// to here. The application installs the toolkit's message box; tests install a
// recording one, so that no window opens; with none installed the message is dropped.
// It sits beside CZvoUiHook, which carries the progress reports.
//
// Install the callback on the GUI thread before any worker runs; messages are shown from
// the GUI thread only.
class CZvoMessageHook
{
public:
    // Shows the message and returns the button chosen (wxOK, wxYES, wxNO or wxCANCEL).
    using Show = std::function<int(const wxString& text, const wxString& caption, long style)>;

    CZvoMessageHook() = delete;

    static void Install(const Show& show);
    static void Uninstall() { Install(Show()); }

    // The button the user chose; wxCANCEL when no one could be asked.
    static int ShowMessage(const wxString& text, const wxString& caption, long style);

private:
    static Show& Current();
};
