// The toolkit's rich-text XML handler with a reader that refuses what the toolkit's own
// reader takes on trust.
#pragma once

#include <wx/richtext/richtextxml.h>

class wxXmlNode;

// The toolkit's reader takes a table's row and column counts from its attributes and its
// children as its cells in order: with fewer cells than rows × columns, another object or
// text among them it reads past the end of its cell table (and crashes), and a huge row
// count makes it allocate without bound. It also casts the numbers of some attributes (font
// family, style and weight, alignment, the box's border collapse and white-space mode) to
// its enumerations whatever they are, which is undefined outside them. This handler reads
// the document first and refuses it whole, as it refuses one that is not well-formed,
// unless every table names its rows and columns in plain decimal (at most MAX_TABLE_SIDE
// each) and holds exactly rows × columns cell elements and nothing else but its
// properties, and every such attribute is a value of its enumeration. Everything else is
// the toolkit's handler: the same objects, the same writer.
class wxRichTextCheckedXMLHandler : public wxRichTextXMLHandler
{
public:
    static constexpr long MAX_TABLE_SIDE = 10000;

    wxRichTextCheckedXMLHandler(const wxString& name = wxT("XML"), const wxString& extension = wxT("xml"),
                                int type = wxRICHTEXT_TYPE_XML);

    // Whether every table and attribute at or below node is as above.
    static bool IsSound(const wxXmlNode* node);

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
};
