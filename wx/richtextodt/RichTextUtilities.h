// Rich-text XML strings as the journal keeps them: recognised, turned into plain text,
// and the paragraph style names of a sheet.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxRichTextStyleSheet;

class RichTextUtilities
{
public:
    // Whether text starts with exactly "<?xml".
    static bool IsRichTextXML(const wxString& text);

    // text itself when it is not rich-text XML; otherwise the buffer's plain text, or the
    // empty string when the XML does not load.
    static wxString RichTextXMLToPlainText(const wxString& text);

    // Appends the sheet's paragraph style names to names and sorts all of names; true when
    // names is not empty afterwards.
    static bool GetParagraphStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names);
};
