/*
 * Thin helpers over the XML string functions and the toolkit's style sheet; XML becomes plain text
 * by way of a temporary buffer.
 */
#include "RichTextUtilities.h"

#include "RichTextXMLStrings.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

bool RichTextUtilities::IsRichTextXML(const wxString& text)
{
    return stIsXML(text);
}

wxString RichTextUtilities::RichTextXMLToPlainText(const wxString& text)
{
    if (!IsRichTextXML(text))
        return text;
    wxRichTextBuffer buffer;
    if (!richtextxml::LoadFromString(buffer, text))
        return wxString();
    return buffer.GetTextForRange(buffer.GetOwnRange());
}

bool RichTextUtilities::GetParagraphStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names)
{
    if (sheet) {
        for (size_t i = 0; i < sheet->GetParagraphStyleCount(); ++i)
            names.Add(sheet->GetParagraphStyle(i)->GetName());
    }
    // Without a sheet nothing is added, but names the caller passed in are still sorted and
    // counted.
    names.Sort();
    return !names.empty();
}
