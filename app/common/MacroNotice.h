// The boxes the macro editor, its pages, the media manager and the pressure-volume dialog tell
// the user with.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace macro_notice {

// A notice titled "Message" with OK, centred, over no window.
void Tell(const wxString& text);
// The program's text of a file that cannot be written, followed by its path, under
// "Error Dialog" over `parent`.
void TellNotWritten(wxWindow* parent, const wxString& path);

} // namespace macro_notice
