#include "wxAutomaticStylesHelper.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

namespace {

// Flags compared when an automatic style is looked for: the style's own name never counts,
// nor, for paragraphs, the bullet number.
const long PARAGRAPH_MATCH_MASK = 0xFFFB7FFF;
const long CHARACTER_MATCH_MASK = 0xFFFFBFFF;

wxString ColourWord(const wxColour& colour)
{
    wxString word = wxTheColourDatabase ? wxTheColourDatabase->FindName(colour).Lower() : wxString();
    if (word.empty())
        word = _("coloured");
    if (!word.empty())
        word = word.Left(1).Upper() + word.Mid(1);
    return word;
}

wxString WeightWord(int weight)
{
    if (weight == wxFONTWEIGHT_LIGHT)
        return "Light";
    return weight == wxFONTWEIGHT_BOLD ? "Bold" : "No Bold";
}

wxString ItalicWord(wxFontStyle style)
{
    if (style == wxFONTSTYLE_SLANT)
        return "Slant";
    return style == wxFONTSTYLE_ITALIC ? "Italic" : "No Italic";
}

wxString AlignmentWord(wxTextAttrAlignment alignment)
{
    switch (alignment) {
    case wxTEXT_ALIGNMENT_LEFT:
        return "Left Alignment";
    case wxTEXT_ALIGNMENT_CENTRE:
        return "Centre Alignment";
    case wxTEXT_ALIGNMENT_RIGHT:
        return "Right Alignment";
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return "Justification";
    default:
        return wxString();
    }
}

// The words of the attributes that have no value of their own, in name order after the
// alignment.
struct FlagWord
{
    long flag;
    const char* word;
};

const FlagWord PLAIN_WORDS[] = {
    {wxTEXT_ATTR_LEFT_INDENT, "Left Indent"},       {wxTEXT_ATTR_RIGHT_INDENT, "Right Indent"},
    {wxTEXT_ATTR_PARA_SPACING_AFTER, "Spacing After"}, {wxTEXT_ATTR_PARA_SPACING_BEFORE, "Spacing Before"},
    {wxTEXT_ATTR_LINE_SPACING, "Line Spacing"},     {wxTEXT_ATTR_BULLET_STYLE, "Bullet Style"},
    {wxTEXT_ATTR_BULLET_NUMBER, "Bullet Number"},   {wxTEXT_ATTR_BULLET_TEXT, "Bullet Text"},
    {wxTEXT_ATTR_BULLET_NAME, "Bullet Name"},       {wxTEXT_ATTR_TABS, "Tabs"},
    {wxTEXT_ATTR_PAGE_BREAK, "Page Break"},         {wxTEXT_ATTR_OUTLINE_LEVEL, "Outline Level"},
};

bool NamesParagraphStyle(const wxRichTextAttr& attr)
{
    return attr.HasParagraphStyleName() && !attr.GetParagraphStyleName().empty();
}

bool NamesCharacterStyle(const wxRichTextAttr& attr)
{
    return attr.HasCharacterStyleName() && !attr.GetCharacterStyleName().empty();
}

} // namespace

wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextBuffer* buffer) : m_buffer(buffer)
{
    m_ctrl = buffer ? buffer->GetRichTextCtrl() : nullptr;
}

wxString wxAutomaticStylesHelper::CreateAutoStyleName(const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                      const wxString& nameHint)
{
    wxString name = !nameHint.empty() ? nameHint : !baseStyleName.empty() ? baseStyleName : wxString("Current");
    const long flags = attributes.GetFlags();
    const wxString plus = " + ";
    if (flags & wxTEXT_ATTR_TEXT_COLOUR)
        name += plus + ColourWord(attributes.GetTextColour()) + " Text";
    if (flags & wxTEXT_ATTR_BACKGROUND_COLOUR)
        name += plus + ColourWord(attributes.GetBackgroundColour()) + " Background";
    if (flags & wxTEXT_ATTR_FONT_FACE)
        name += plus + (attributes.GetFontFaceName().empty() ? _("Face") : attributes.GetFontFaceName());
    if (flags & wxTEXT_ATTR_FONT_SIZE)
        name += plus + wxString::Format("%dpt", attributes.GetFontSize());
    if (flags & wxTEXT_ATTR_FONT_WEIGHT)
        name += plus + WeightWord(attributes.GetFontWeight());
    if (flags & wxTEXT_ATTR_FONT_ITALIC)
        name += plus + ItalicWord(attributes.GetFontStyle());
    if (flags & wxTEXT_ATTR_FONT_UNDERLINE)
        name += plus + (attributes.GetFontUnderlined() ? "Underline" : "No Underline");
    if (flags & wxTEXT_ATTR_EFFECTS)
        name += plus + "Effects";
    if (flags & wxTEXT_ATTR_ALIGNMENT)
        name += plus + AlignmentWord(attributes.GetAlignment());
    for (const FlagWord& word : PLAIN_WORDS) {
        if (flags & word.flag)
            name += plus + word.word;
    }
    if (flags & wxTEXT_ATTR_LIST_STYLE_NAME)
        name += " + List Style";
    if (flags & wxTEXT_ATTR_URL)
        name += " + URL";
    return name;
}

wxString wxAutomaticStylesHelper::UniqueName(wxRichTextStyleSheet* styleSheet, const wxString& name,
                                             bool paragraph) const
{
    auto taken = [styleSheet, paragraph](const wxString& candidate) {
        return paragraph ? styleSheet->FindParagraphStyle(candidate, true) != nullptr
                         : styleSheet->FindCharacterStyle(candidate, true) != nullptr;
    };
    wxString candidate = name;
    for (int n = 1; taken(candidate); ++n)
        candidate = wxString::Format("%s (%d)", name, n);
    return candidate;
}

wxRichTextParagraphStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoParagraphStyle(wxRichTextStyleSheet* styleSheet,
                                                        const wxRichTextAttr& attributes,
                                                        const wxString& baseStyleName, bool& created,
                                                        const wxString& nameHint)
{
    if (!styleSheet)
        return nullptr;
    const wxTextAttr& text = attributes;
    for (size_t i = 0; i < styleSheet->GetParagraphStyleCount(); ++i) {
        wxRichTextParagraphStyleDefinition* def = styleSheet->GetParagraphStyle(i);
        if (IsAutomaticStyle(def->GetName()) && def->GetBaseStyle() == baseStyleName &&
            (def->GetStyle().GetFlags() & PARAGRAPH_MATCH_MASK) == (attributes.GetFlags() & PARAGRAPH_MATCH_MASK) &&
            text.EqPartial(def->GetStyle(), true)) {
            created = false;
            return def;
        }
    }
    const wxString name = UniqueName(styleSheet, CreateAutoStyleName(attributes, baseStyleName, nameHint), true);
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->GetStyle() = attributes;
    def->GetStyle().SetParagraphStyleName(name);
    def->SetBaseStyle(baseStyleName);
    styleSheet->AddParagraphStyle(def);
    created = true;
    return def;
}

wxRichTextParagraphStyleDefinition* wxAutomaticStylesHelper::FindOrCreateAutoParagraphStyle(
    const wxRichTextAttr& attributes, const wxString& baseStyleName, bool& created, const wxString& nameHint)
{
    if (!m_buffer)
        return nullptr;
    return FindOrCreateAutoParagraphStyle(m_buffer->GetStyleSheet(), attributes, baseStyleName, created, nameHint);
}

wxRichTextCharacterStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoCharacterStyle(wxRichTextStyleSheet* styleSheet,
                                                        const wxRichTextAttr& attributes,
                                                        const wxString& baseStyleName, bool& created,
                                                        const wxString& nameHint)
{
    if (!styleSheet)
        return nullptr;
    const wxTextAttr& text = attributes;
    for (size_t i = 0; i < styleSheet->GetCharacterStyleCount(); ++i) {
        wxRichTextCharacterStyleDefinition* def = styleSheet->GetCharacterStyle(i);
        if (IsAutomaticStyle(def->GetName()) && def->GetBaseStyle() == baseStyleName &&
            (def->GetStyle().GetFlags() & CHARACTER_MATCH_MASK) == (attributes.GetFlags() & CHARACTER_MATCH_MASK) &&
            text.EqPartial(def->GetStyle(), true)) {
            created = false;
            return def;
        }
    }
    // A character style holds the text attributes only; its box attributes stay default.
    const wxRichTextAttr textOnly(text);
    const wxString name = UniqueName(styleSheet, CreateAutoStyleName(textOnly, baseStyleName, nameHint), false);
    auto* def = new wxRichTextCharacterStyleDefinition(name);
    def->GetStyle() = textOnly;
    def->GetStyle().SetCharacterStyleName(name);
    def->SetBaseStyle(baseStyleName);
    styleSheet->AddCharacterStyle(def);
    created = true;
    return def;
}

wxRichTextCharacterStyleDefinition* wxAutomaticStylesHelper::FindOrCreateAutoCharacterStyle(
    const wxRichTextAttr& attributes, const wxString& baseStyleName, bool& created, const wxString& nameHint)
{
    if (!m_buffer)
        return nullptr;
    return FindOrCreateAutoCharacterStyle(m_buffer->GetStyleSheet(), attributes, baseStyleName, created, nameHint);
}

bool wxAutomaticStylesHelper::EnsureStylesAreNamed(int)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    // Only the top-level paragraphs and their direct children are named.
    for (auto node = m_buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph || paragraph->GetChildCount() == 0)
            continue;
        bool created = false;
        if (paragraph->GetAttributes().GetFlags() != 0 && !NamesParagraphStyle(paragraph->GetAttributes())) {
            wxRichTextParagraphStyleDefinition* def =
                FindOrCreateAutoParagraphStyle(sheet, paragraph->GetAttributes(), wxString(), created, wxString());
            paragraph->SetAttributes(def->GetStyleMergedWithBase(sheet));
        }
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            wxRichTextObject* object = child->GetData();
            const wxRichTextAttr& attr = object->GetAttributes();
            if ((attr.GetFlags() & ~wxTEXT_ATTR_URL) == 0 || NamesCharacterStyle(attr))
                continue;
            wxRichTextCharacterStyleDefinition* def =
                FindOrCreateAutoCharacterStyle(sheet, attr, wxString(), created, wxString());
            object->SetAttributes(def->GetStyleMergedWithBase(sheet));
        }
    }
    return true;
}
