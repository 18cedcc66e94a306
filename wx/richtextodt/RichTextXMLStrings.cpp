/*
 * Moves rich text between strings and buffers, with one handler class for both loading and saving.
 * Appending loads the XML into a temporary buffer, adds the paragraphs and saves the result to a
 * string again. Results are handed over only after a successful save, so a failure leaves the
 * caller's text as it was.
 */
#include "RichTextXMLStrings.h"

#include "wxRichTextCheckedXMLHandler.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <vector>

namespace {

class XMLHandler : public wxRichTextCheckedXMLHandler
{
public:
    XMLHandler() : wxRichTextCheckedXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML) {}
};

bool SaveToString(wxRichTextBuffer& buffer, wxString& xml)
{
    XMLHandler handler;
    // The stream writes into a local string, so a save that fails halfway does not touch xml.
    wxString saved;
    wxStringOutputStream stream(&saved, wxConvUTF8);
    if (!handler.SaveFile(&buffer, stream))
        return false;
    xml = saved;
    return true;
}

} // namespace

namespace richtextxml {

bool LoadFromString(wxRichTextBuffer& buffer, const wxString& xml)
{
    XMLHandler handler;
    wxStringInputStream stream(xml);
    return handler.LoadFile(&buffer, stream);
}

} // namespace richtextxml

bool stIsXML(const wxString& text)
{
    return text.StartsWith("<?xml");
}

wxString stAppendParagraphsToRichTextXML(const wxString& xml, const wxArrayString& paragraphs,
                                         const wxString& styleName, wxRichTextStyleSheet* sheet)
{
    wxRichTextBuffer buffer;
    // Empty XML is not an error: the paragraphs then go into a new, empty buffer.
    if (!xml.empty() && !richtextxml::LoadFromString(buffer, xml))
        return xml;
    wxRichTextAttr style;
    style.SetParagraphStyleName(styleName);
    // The buffer owns the appended paragraphs and deletes them with itself.
    for (const wxString& text : paragraphs)
        buffer.AppendChild(new wxRichTextParagraph(text, &buffer, &style, nullptr));
    // The new paragraphs get their positions in the buffer only here.
    buffer.UpdateRanges();
    if (sheet)
        buffer.ApplyStyleSheet(sheet);
    wxString saved;
    if (!SaveToString(buffer, saved))
        return xml;
    return saved;
}

bool wxRichTextSaveBufferToXMLString(wxRichTextBuffer& buffer, wxString& xml)
{
    XMLHandler handler;
    wxMemoryOutputStream stream;
    if (!handler.SaveFile(&buffer, stream))
        return false;
    const size_t length = stream.GetLength();
    if (length == 0) {
        xml.clear();
        return true;
    }
    std::vector<char> bytes(length);
    stream.CopyTo(bytes.data(), length);
    xml = wxString::FromUTF8(bytes.data(), length);
    return true;
}
