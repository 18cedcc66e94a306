// What the automatic-style commands share: the attribute masks they work with, the tests
// for named styles and lists, and name look-ups through a sheet and the sheets linked to
// it.
#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>
#include <set>

namespace autostyle {

// The paragraph and the character attributes of the toolkit's flag word; the second also
// without the link.
const long PARAGRAPH_FLAGS = 0x615FBF80;
const long CHARACTER_FLAGS = 0x1EA0407F;
const long CHARACTER_FLAGS_NO_URL = 0x1E80407F;
// Everything but the list style name and the bullet flags (style, number, text, name);
// the second also without the outline level.
const long WITHOUT_BULLETS = 0xFFE0FFFF;
const long WITHOUT_LIST = 0xFEE0FFFF;

const int LEVELS = 10;

inline bool NamesParagraphStyle(const wxRichTextAttr& attr)
{
    return attr.HasParagraphStyleName() && !attr.GetParagraphStyleName().empty();
}

inline bool NamesCharacterStyle(const wxRichTextAttr& attr)
{
    return attr.HasCharacterStyleName() && !attr.GetCharacterStyleName().empty();
}

inline bool HasListStyle(const wxRichTextAttr& attr)
{
    return attr.HasListStyleName() || !attr.GetListStyleName().empty();
}

// Lists have ten levels; a level read from a journal file may be anything.
inline int ClampLevel(int level)
{
    return std::min(std::max(level, 0), LEVELS - 1);
}

// The style of that name in the sheet or a sheet linked to it, each sheet asked for its
// own list (the toolkit's recursive look-up asks the first sheet's list again); null for
// an empty name.
template <typename Definition>
Definition* FindInChain(wxRichTextStyleSheet* sheet, const wxString& name,
                        Definition* (wxRichTextStyleSheet::*find)(const wxString&, bool) const)
{
    if (name.empty())
        return nullptr;
    std::set<const wxRichTextStyleSheet*> asked;
    for (wxRichTextStyleSheet* current = sheet; current && asked.insert(current).second;
         current = current->GetNextSheet()) {
        if (Definition* def = (current->*find)(name, false))
            return def;
    }
    return nullptr;
}

inline wxRichTextParagraphStyleDefinition* FindParagraphStyle(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return FindInChain(sheet, name, &wxRichTextStyleSheet::FindParagraphStyle);
}

inline wxRichTextCharacterStyleDefinition* FindCharacterStyle(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return FindInChain(sheet, name, &wxRichTextStyleSheet::FindCharacterStyle);
}

inline wxRichTextListStyleDefinition* FindListStyle(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return FindInChain(sheet, name, &wxRichTextStyleSheet::FindListStyle);
}

// The sheet's own paragraph and character style lists, walked node by node: the sheet's
// numbered access walks its list from the start for every index, which makes a scan of a
// sheet holding thousands of automatic styles quadratic.
class SheetLists : private wxRichTextStyleSheet
{
public:
    static const wxList& Paragraphs(const wxRichTextStyleSheet& sheet)
    {
        return sheet.*(&SheetLists::m_paragraphStyleDefinitions);
    }
    static const wxList& Characters(const wxRichTextStyleSheet& sheet)
    {
        return sheet.*(&SheetLists::m_characterStyleDefinitions);
    }
};

template <typename Definition, typename Visit> bool AnyStyle(const wxList& list, const Visit& visit)
{
    for (wxList::compatibility_iterator node = list.GetFirst(); node; node = node->GetNext()) {
        if (visit(static_cast<Definition*>(node->GetData())))
            return true;
    }
    return false;
}

// Calls visit on each paragraph style in the sheet's order until it answers true.
template <typename Visit> bool AnyParagraphStyle(const wxRichTextStyleSheet& sheet, const Visit& visit)
{
    return AnyStyle<wxRichTextParagraphStyleDefinition>(SheetLists::Paragraphs(sheet), visit);
}

template <typename Visit> bool AnyCharacterStyle(const wxRichTextStyleSheet& sheet, const Visit& visit)
{
    return AnyStyle<wxRichTextCharacterStyleDefinition>(SheetLists::Characters(sheet), visit);
}

// The definition's attributes over those of its bases.
inline wxRichTextAttr Merged(wxRichTextStyleDefinition* def, wxRichTextStyleSheet* sheet)
{
    return def->GetStyleMergedWithBase(sheet);
}

// A shown style with the values the editor shows for the layout and font attributes it
// does not hold: no indents or spacing, left alignment, normal weight and posture, no
// underline, no effects, no bullet, level 0.
inline wxRichTextAttr CompletedWithNeutralValues(wxRichTextAttr shown)
{
    if (!shown.HasLeftIndent())
        shown.SetLeftIndent(0, 0);
    if (!shown.HasRightIndent())
        shown.SetRightIndent(0);
    if (!shown.HasParagraphSpacingBefore())
        shown.SetParagraphSpacingBefore(0);
    if (!shown.HasParagraphSpacingAfter())
        shown.SetParagraphSpacingAfter(0);
    if (!shown.HasAlignment())
        shown.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    if (!shown.HasFontWeight())
        shown.SetFontWeight(wxFONTWEIGHT_NORMAL);
    if (!shown.HasFontItalic())
        shown.SetFontStyle(wxFONTSTYLE_NORMAL);
    if (!shown.HasFontUnderlined())
        shown.SetFontUnderlined(false);
    if (!shown.HasTextEffects()) {
        shown.SetTextEffects(0);
        shown.SetTextEffectFlags(0xFFFF);
    }
    if (!shown.HasBulletStyle())
        shown.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_NONE);
    if (!shown.HasOutlineLevel())
        shown.SetOutlineLevel(0);
    return shown;
}

// Whether the shown style already shows every wanted attribute (style names aside), an
// attribute it does not hold counting with the value the editor shows for it: then the
// wanted attributes change nothing that shows. The toolkit's weak test would pass every
// attribute the shown style lacks, so that an indent or a spacing could never be applied
// and an automatic style holding one would fall back to its base and lose it.
inline bool Shows(const wxRichTextAttr& shown, const wxRichTextAttr& wanted)
{
    wxRichTextAttr compared = wanted;
    compared.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_CHARACTER_STYLE_NAME);
    return CompletedWithNeutralValues(shown).EqPartial(compared, false);
}

// A copy of the attributes with the other's applied onto it.
inline wxRichTextAttr Applied(wxRichTextAttr base, const wxRichTextAttr& other)
{
    wxRichTextApplyStyle(base, other);
    return base;
}

// The left indent changed, the sub-indent kept (the toolkit's setter sets both).
inline void SetLeftIndentOnly(wxRichTextAttr& attr, int indent)
{
    attr.SetLeftIndent(indent, attr.GetLeftSubIndent());
}

} // namespace autostyle
