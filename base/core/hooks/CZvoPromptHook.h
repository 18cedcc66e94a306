// The engine's way to ask the user for a text or a choice without a window of its own.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// Engine commands that need a typed text (a new title), one entry of a list (an edit, a
// sampling speed) or an existing file to open (a playback file) ask through here; their
// yes/no questions go through CZvoMessageHook. The application installs the toolkit's
// text-entry, single-choice and file dialogs; tests install answers of their own. With
// nothing installed every question is cancelled, so nothing that waits for an answer is
// done.
//
// Install the callbacks on the GUI thread before any worker runs; questions come from the
// GUI thread only.
class CZvoPromptHook
{
public:
    struct Callbacks
    {
        // Shows the message with value as the initial text; true on OK, with value the
        // entered text.
        std::function<bool(const wxString& message, const wxString& caption, wxString& value)> text_entry;
        // The index of the entry chosen, or -1 when the user cancelled.
        std::function<int(const wxString& message, const wxString& caption, const wxArrayString& choices)>
            single_choice;
        // Asks for an existing file matching the wildcard ("Text (*.txt)|*.txt"); its full
        // path, or empty when the user cancelled.
        std::function<wxString(const wxString& message, const wxString& default_file, const wxString& wildcard)>
            open_file;
    };

    CZvoPromptHook() = delete;

    static void Install(const Callbacks& callbacks);
    static void Uninstall() { Install(Callbacks()); }

    // false (value unchanged) when the user cancelled or no one could be asked.
    static bool GetTextEntry(const wxString& message, const wxString& caption, wxString& value);
    // -1 when the user cancelled, no one could be asked or the answer names no entry.
    static int GetSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices);
    // Empty when the user cancelled or no one could be asked.
    static wxString GetOpenFileName(const wxString& message, const wxString& default_file, const wxString& wildcard);

private:
    static Callbacks& Current();
};
