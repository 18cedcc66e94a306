// Rich-text XML held in strings: recognising it, appending plain paragraphs to it and
// saving a whole buffer as such a string.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxRichTextBuffer;
class wxRichTextStyleSheet;

// Whether text starts with exactly "<?xml".
bool stIsXML(const wxString& text);

// The rich-text XML of xml's buffer with one paragraph of style styleName appended per
// string, the sheet applied when given; xml itself when it cannot be loaded or saved.
wxString stAppendParagraphsToRichTextXML(const wxString& xml, const wxArrayString& paragraphs,
                                         const wxString& styleName, wxRichTextStyleSheet* sheet);

// Saves the buffer as rich-text XML into xml; false, and xml untouched, when that fails.
bool wxRichTextSaveBufferToXMLString(wxRichTextBuffer& buffer, wxString& xml);

namespace richtextxml {

// Loads rich-text XML from a string into the buffer through the toolkit's XML handler.
bool LoadFromString(wxRichTextBuffer& buffer, const wxString& xml);

} // namespace richtextxml
