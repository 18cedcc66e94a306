#include "wxRichTextCheckedXMLHandler.h"

#include <wx/xml/xml.h>

#include <cstdlib>
#include <vector>

namespace {

// A count as the toolkit writes it: decimal digits only, no sign, no blanks.
bool TableSide(const wxXmlNode& table, const wxString& attribute, long& side)
{
    const wxString text = table.GetAttribute(attribute, wxString());
    if (text.empty() || text.length() > 5)
        return false;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return text.ToLong(&side) && side <= wxRichTextCheckedXMLHandler::MAX_TABLE_SIDE;
}

bool TableIsWhole(const wxXmlNode& table)
{
    long rows = 0;
    long columns = 0;
    if (!TableSide(table, wxT("rows"), rows) || !TableSide(table, wxT("cols"), columns))
        return false;
    long cells = 0;
    for (const wxXmlNode* child = table.GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == wxT("properties"))
            continue;
        // The toolkit makes an object of a text node too (it is named "text"), but keeps
        // no whitespace nodes.
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != wxT("cell"))
            return false;
        ++cells;
    }
    return cells == rows * columns;
}

// The attributes the toolkit's reader casts to one of its enumerations, with the highest
// value the enumeration can hold: the smallest all-ones number not below its largest
// member (font families and styles: 70 to 77 and 90 to 95; weights: up to 1000; paragraph
// alignments: up to 4; the box's border collapse: 1; its white-space modes: up to 5).
struct EnumeratedAttribute
{
    const wchar_t* name;
    long highest;
};
const EnumeratedAttribute ENUMERATED[] = {
    {L"fontfamily", 127}, {L"fontstyle", 127},      {L"fontweight", 1023},
    {L"alignment", 7},    {L"collapse-borders", 1}, {L"whitespace-mode", 7},
};

// The value as the toolkit's reader takes it (atoi) lies in the enumeration: any other
// value cast to it is undefined, and our writers read it back.
bool AttributesFitTheirTypes(const wxXmlNode& node)
{
    for (const wxXmlAttribute* attribute = node.GetAttributes(); attribute; attribute = attribute->GetNext()) {
        for (const EnumeratedAttribute& enumerated : ENUMERATED) {
            if (attribute->GetName() != enumerated.name)
                continue;
            const long value = std::strtol(attribute->GetValue().utf8_str(), nullptr, 10);
            if (value < 0 || value > enumerated.highest)
                return false;
        }
    }
    return true;
}

} // namespace

wxRichTextCheckedXMLHandler::wxRichTextCheckedXMLHandler(const wxString& name, const wxString& extension, int type)
    : wxRichTextXMLHandler(name, extension, type)
{
}

bool wxRichTextCheckedXMLHandler::IsSound(const wxXmlNode* node)
{
    // Walked without recursion: the tree is as deep as the document makes it.
    std::vector<const wxXmlNode*> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        const wxXmlNode* next = pending.back();
        pending.pop_back();
        if (next->GetType() == wxXML_ELEMENT_NODE &&
            (!AttributesFitTheirTypes(*next) || (next->GetName() == wxT("table") && !TableIsWhole(*next))))
            return false;
        for (const wxXmlNode* child = next->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
    }
    return true;
}

// The toolkit's own load, with the check between reading the document and making objects
// of it.
bool wxRichTextCheckedXMLHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!stream.IsOk())
        return false;
    m_helper.SetFlags(GetFlags());
    buffer->ResetAndClearCommands();
    buffer->Clear();
    bool ok = false;
    {
        wxXmlDocument document;
        const wxXmlNode* root = document.Load(stream, wxT("UTF-8")) ? document.GetRoot() : nullptr;
        ok = root && root->GetType() == wxXML_ELEMENT_NODE && root->GetName() == wxT("richtext") &&
             IsSound(root);
        if (ok) {
            for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
                if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != wxT("richtext-version"))
                    ImportXML(buffer, buffer, child);
            }
        } else {
            buffer->ResetAndClearCommands();
        }
    }
    buffer->UpdateRanges();
    return ok;
}
