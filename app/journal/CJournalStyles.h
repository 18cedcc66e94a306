// The named styles every journal offers.
#pragma once

#include <wx/string.h>

class wxRichTextStyleSheet;

class CJournalStyles
{
public:
    CJournalStyles() = delete;

    // Adds the journal's six styles, in a fixed order: the paragraph styles "Normal",
    // "Indented" and "First Line Indented", the character styles "Bold", "Italic" and
    // "Red Bold", all in the 12-point face of the program's sans-serif font.
    static void AddTo(wxRichTextStyleSheet& sheet);
    // The same in another face, which asks the system's fonts nothing.
    static void AddTo(wxRichTextStyleSheet& sheet, const wxString& face);
};
