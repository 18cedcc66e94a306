#include "wxRichTextCheckedXMLHandler.h"

#include <wx/xml/xml.h>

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

} // namespace

wxRichTextCheckedXMLHandler::wxRichTextCheckedXMLHandler(const wxString& name, const wxString& extension, int type)
    : wxRichTextXMLHandler(name, extension, type)
{
}

bool wxRichTextCheckedXMLHandler::TablesAreWhole(const wxXmlNode* node)
{
    // Walked without recursion: the tree is as deep as the document makes it.
    std::vector<const wxXmlNode*> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        const wxXmlNode* next = pending.back();
        pending.pop_back();
        if (next->GetType() == wxXML_ELEMENT_NODE && next->GetName() == wxT("table") && !TableIsWhole(*next))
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
             TablesAreWhole(root);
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
