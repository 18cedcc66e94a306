#include "wxRichTextFastStyleSheet.h"

#include <wx/arrstr.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextFastStyleSheet, wxObject);

namespace {

// Size hint of the index: a journal's sheet holds a few dozen styles.
const size_t MAP_SIZE_HINT = 100;

// Keys are built for every lookup: from wide prefixes, so that no character conversion
// runs, into a string of the right size.
wxString Key(const wchar_t* prefix, size_t prefixLength, const wxString& name)
{
    wxString key;
    key.reserve(prefixLength + name.length());
    key.append(prefix, prefixLength);
    key.append(name);
    return key;
}

wxString ParagraphKey(const wxString& name)
{
    return Key(L"Paragraph:", 10, name);
}

wxString CharacterKey(const wxString& name)
{
    return Key(L"Character:", 10, name);
}

wxString ListKey(const wxString& name)
{
    return Key(L"List:", 5, name);
}

// Any of these asks for a font: face, point and pixel size, weight, italic, underline,
// strike-through, encoding and family.
const long FONT_FLAGS = wxTEXT_ATTR_FONT;
// What is taken from the resolved font: all of the above but the pixel size, since the
// font answers in points.
const long RESOLVED_FONT_FLAGS = wxTEXT_ATTR_FONT & ~wxTEXT_ATTR_FONT_PIXEL_SIZE;
static_assert(FONT_FLAGS == 0x1E00007C && RESOLVED_FONT_FLAGS == 0xE00007C, "font attribute masks");

} // namespace

wxRichTextFastStyleSheet::wxRichTextFastStyleSheet(wxRichTextStyleSheet* sheet) : m_styleMap(MAP_SIZE_HINT)
{
    if (sheet) {
        m_sheet = sheet;
        AddStyles(sheet);
    }
}

void wxRichTextFastStyleSheet::AddStyles(wxRichTextStyleSheet* sheet)
{
    if (!sheet)
        return;
    for (size_t i = 0; i < sheet->GetParagraphStyleCount(); ++i) {
        wxRichTextParagraphStyleDefinition* def = sheet->GetParagraphStyle(i);
        Index(ParagraphKey(def->GetName()), def);
    }
    for (size_t i = 0; i < sheet->GetCharacterStyleCount(); ++i) {
        wxRichTextCharacterStyleDefinition* def = sheet->GetCharacterStyle(i);
        Index(CharacterKey(def->GetName()), def);
    }
    for (size_t i = 0; i < sheet->GetListStyleCount(); ++i) {
        wxRichTextListStyleDefinition* def = sheet->GetListStyle(i);
        Index(ListKey(def->GetName()), def);
    }
}

void wxRichTextFastStyleSheet::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    m_styleMap.clear();
    m_sheet = sheet;
    AddStyles(sheet);
}

void wxRichTextFastStyleSheet::Clear()
{
    m_styleMap.clear();
    m_sheet = nullptr;
}

bool wxRichTextFastStyleSheet::AddCharacterStyle(wxRichTextCharacterStyleDefinition* def)
{
    if (!m_sheet || !def)
        return false;
    Index(CharacterKey(def->GetName()), def);
    return m_sheet->AddCharacterStyle(def);
}

bool wxRichTextFastStyleSheet::AddParagraphStyle(wxRichTextParagraphStyleDefinition* def)
{
    if (!m_sheet || !def)
        return false;
    Index(ParagraphKey(def->GetName()), def);
    return m_sheet->AddParagraphStyle(def);
}

bool wxRichTextFastStyleSheet::AddListStyle(wxRichTextListStyleDefinition* def)
{
    if (!m_sheet || !def)
        return false;
    Index(ListKey(def->GetName()), def);
    return m_sheet->AddListStyle(def);
}

bool wxRichTextFastStyleSheet::AddStyle(wxRichTextStyleDefinition* def)
{
    if (!m_sheet || !def)
        return false;
    // A list style definition is also a paragraph style definition: it is tested first.
    if (dynamic_cast<wxRichTextListStyleDefinition*>(def))
        Index(ListKey(def->GetName()), def);
    else if (dynamic_cast<wxRichTextCharacterStyleDefinition*>(def))
        Index(CharacterKey(def->GetName()), def);
    else
        Index(ParagraphKey(def->GetName()), def);
    return m_sheet->AddStyle(def);
}

bool wxRichTextFastStyleSheet::RemoveCharacterStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    if (!m_sheet || !def)
        return false;
    Unindex(CharacterKey(def->GetName()), def);
    return m_sheet->RemoveCharacterStyle(def, deleteStyle);
}

bool wxRichTextFastStyleSheet::RemoveParagraphStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    if (!m_sheet || !def)
        return false;
    Unindex(ParagraphKey(def->GetName()), def);
    return m_sheet->RemoveParagraphStyle(def, deleteStyle);
}

bool wxRichTextFastStyleSheet::RemoveListStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    if (!m_sheet || !def)
        return false;
    Unindex(ListKey(def->GetName()), def);
    return m_sheet->RemoveListStyle(def, deleteStyle);
}

wxRichTextCharacterStyleDefinition* wxRichTextFastStyleSheet::FindCharacterStyle(const wxString& name, bool) const
{
    return dynamic_cast<wxRichTextCharacterStyleDefinition*>(Lookup(CharacterKey(name)));
}

wxRichTextParagraphStyleDefinition* wxRichTextFastStyleSheet::FindParagraphStyle(const wxString& name, bool) const
{
    return dynamic_cast<wxRichTextParagraphStyleDefinition*>(Lookup(ParagraphKey(name)));
}

wxRichTextListStyleDefinition* wxRichTextFastStyleSheet::FindListStyle(const wxString& name, bool) const
{
    return dynamic_cast<wxRichTextListStyleDefinition*>(Lookup(ListKey(name)));
}

wxRichTextStyleDefinition* wxRichTextFastStyleSheet::FindStyle(const wxString& name, bool) const
{
    if (wxRichTextStyleDefinition* def = Lookup(ParagraphKey(name)))
        return def;
    if (wxRichTextStyleDefinition* def = Lookup(CharacterKey(name)))
        return def;
    return Lookup(ListKey(name));
}

size_t wxRichTextFastStyleSheet::GetCharacterStyleCount() const
{
    return m_sheet ? m_sheet->GetCharacterStyleCount() : 0;
}

size_t wxRichTextFastStyleSheet::GetParagraphStyleCount() const
{
    return m_sheet ? m_sheet->GetParagraphStyleCount() : 0;
}

size_t wxRichTextFastStyleSheet::GetListStyleCount() const
{
    return m_sheet ? m_sheet->GetListStyleCount() : 0;
}

wxRichTextCharacterStyleDefinition* wxRichTextFastStyleSheet::GetCharacterStyle(size_t n) const
{
    return n < GetCharacterStyleCount() ? m_sheet->GetCharacterStyle(n) : nullptr;
}

wxRichTextParagraphStyleDefinition* wxRichTextFastStyleSheet::GetParagraphStyle(size_t n) const
{
    return n < GetParagraphStyleCount() ? m_sheet->GetParagraphStyle(n) : nullptr;
}

wxRichTextListStyleDefinition* wxRichTextFastStyleSheet::GetListStyle(size_t n) const
{
    return n < GetListStyleCount() ? m_sheet->GetListStyle(n) : nullptr;
}

wxRichTextAttr wxRichTextFastStyleSheet::GetStyleMergedWithBase(wxRichTextStyleDefinition* def) const
{
    if (!def)
        return wxRichTextAttr();
    if (def->GetBaseStyle().empty())
        return def->GetStyle();
    // The chain runs from the most basic style at the front to def at the back.
    std::vector<wxRichTextStyleDefinition*> chain;
    wxArrayString visited;
    for (wxRichTextStyleDefinition* current = def; current;) {
        chain.insert(chain.begin(), current);
        visited.Add(current->GetName());
        const wxString base = current->GetBaseStyle();
        if (base.empty() || visited.Index(base, true) != wxNOT_FOUND)
            break;
        current = FindStyle(base);
    }
    wxRichTextAttr merged;
    for (wxRichTextStyleDefinition* style : chain)
        merged.Apply(style->GetStyle());
    return merged;
}

void wxRichTextFastStyleSheet::Index(const wxString& key, wxRichTextStyleDefinition* def)
{
    m_styleMap[key] = def;
}

void wxRichTextFastStyleSheet::Unindex(const wxString& key, wxRichTextStyleDefinition* def)
{
    wxRichTextStyleHashMap::iterator found = m_styleMap.find(key);
    if (found != m_styleMap.end() && found->second == def)
        m_styleMap.erase(found);
}

wxRichTextStyleDefinition* wxRichTextFastStyleSheet::Lookup(const wxString& key) const
{
    wxRichTextStyleHashMap::const_iterator found = m_styleMap.find(key);
    return found == m_styleMap.end() ? nullptr : found->second;
}

wxTextAttr wxMakeTextAttrEx(const wxRichTextAttr& attr, wxRichTextFontTable& fontTable)
{
    wxTextAttr result;
    result.SetTextColour(attr.GetTextColour());
    result.SetBackgroundColour(attr.GetBackgroundColour());
    result.SetAlignment(attr.GetAlignment());
    result.SetTabs(attr.GetTabs());
    result.SetLeftIndent(attr.GetLeftIndent(), attr.GetLeftSubIndent());
    result.SetRightIndent(attr.GetRightIndent());
    if (attr.GetFlags() & FONT_FLAGS) {
        const wxFont font = fontTable.FindFont(attr);
        if (font.IsOk())
            result.GetFontAttributes(font, RESOLVED_FONT_FLAGS);
    }
    result.SetParagraphSpacingAfter(attr.GetParagraphSpacingAfter());
    result.SetParagraphSpacingBefore(attr.GetParagraphSpacingBefore());
    result.SetLineSpacing(attr.GetLineSpacing());
    result.SetBulletStyle(attr.GetBulletStyle());
    result.SetBulletNumber(attr.GetBulletNumber());
    result.SetBulletText(attr.GetBulletText());
    result.SetBulletName(attr.GetBulletName());
    result.SetBulletFont(attr.GetBulletFont());
    result.SetCharacterStyleName(attr.GetCharacterStyleName());
    result.SetParagraphStyleName(attr.GetParagraphStyleName());
    result.SetListStyleName(attr.GetListStyleName());
    result.SetTextEffects(attr.GetTextEffects());
    result.SetTextEffectFlags(attr.GetTextEffectFlags());
    result.SetOutlineLevel(attr.GetOutlineLevel());
    result.SetURL(attr.GetURL());
    result.SetFlags(attr.GetFlags());
    return result;
}
