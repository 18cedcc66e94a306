// The one-line text question of the windows: a text box with OK and Cancel.
#pragma once

#include <wx/string.h>

class wxWindow;

class CTextEntryQuestion
{
public:
    CTextEntryQuestion() = delete;

    // Asks `message` under `caption`, centred over `parent` (none for a box of its own),
    // showing `text`: on OK `text` is what was typed and the answer is true; on Cancel it
    // is kept and the answer is false.
    static bool Ask(wxWindow* parent, const wxString& message, const wxString& caption, wxString& text);
};
