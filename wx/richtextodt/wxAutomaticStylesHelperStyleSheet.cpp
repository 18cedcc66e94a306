// Applying a style sheet again: every paragraph and run that names a style gets that
// style's current attributes.
#include "wxAutomaticStylesHelper.h"

#include "AutomaticStyleSupport.h"
#include "wxRichTextFastStyleSheet.h"

#include <map>
#include <tuple>

using namespace autostyle;

namespace {

// One pass over the buffer, its look-ups through the sheet's index and its conversions
// through one font table. A style's converted attributes are the same for every object
// that names it, so each is made once per pass: the conversion finds its font by a
// formatted key, the dearest step of the pass.
class StyleSheetPass
{
public:
    explicit StyleSheetPass(wxRichTextStyleSheet* sheet) : m_fast(sheet) {}

    int BasicStyle(wxRichTextBuffer& buffer);
    // Whether the paragraph named a paragraph or list style that was found.
    bool Paragraph(wxRichTextParagraph& paragraph);

private:
    wxRichTextAttr Converted(const wxRichTextAttr& attr) { return wxRichTextAttr(wxMakeTextAttrEx(attr, m_fonts)); }
    // The attributes a paragraph of that paragraph style, list style and level gets;
    // either style may be missing.
    const wxRichTextAttr& ParagraphAttributes(wxRichTextParagraphStyleDefinition* style,
                                              wxRichTextListStyleDefinition* list, int level);
    const wxRichTextAttr& RunAttributes(wxRichTextCharacterStyleDefinition* style);
    void Runs(wxRichTextParagraph& paragraph);

    wxRichTextFastStyleSheet m_fast;
    wxRichTextFontTable m_fonts;
    std::map<std::tuple<const void*, const void*, int>, wxRichTextAttr> m_paragraphs;
    std::map<const void*, wxRichTextAttr> m_runs;
};

int StyleSheetPass::BasicStyle(wxRichTextBuffer& buffer)
{
    int found = 0;
    wxRichTextAttr basic = buffer.GetBasicStyle();
    if (NamesParagraphStyle(basic)) {
        if (wxRichTextParagraphStyleDefinition* def = m_fast.FindParagraphStyle(basic.GetParagraphStyleName())) {
            basic.Apply(m_fast.GetStyleMergedWithBase(def));
            buffer.SetBasicStyle(basic);
            ++found;
        }
    }
    if (NamesCharacterStyle(basic)) {
        if (wxRichTextCharacterStyleDefinition* def = m_fast.FindCharacterStyle(basic.GetCharacterStyleName())) {
            basic.Apply(m_fast.GetStyleMergedWithBase(def));
            buffer.SetBasicStyle(basic);
            ++found;
        }
    }
    return found;
}

const wxRichTextAttr& StyleSheetPass::ParagraphAttributes(wxRichTextParagraphStyleDefinition* style,
                                                          wxRichTextListStyleDefinition* list, int level)
{
    const auto key = std::make_tuple(static_cast<const void*>(style), static_cast<const void*>(list), list ? level : 0);
    auto known = m_paragraphs.find(key);
    if (known != m_paragraphs.end())
        return known->second;
    wxRichTextAttr attr;
    if (!list) {
        attr = m_fast.GetStyleMergedWithBase(style);
    } else {
        const wxRichTextAttr& levelAttr = *list->GetLevelAttributes(level);
        if (style)
            attr.Apply(m_fast.GetStyleMergedWithBase(style));
        attr.Apply(m_fast.GetStyleMergedWithBase(list));
        attr.Apply(levelAttr);
        if (style) {
            const int indent = m_fast.GetStyleMergedWithBase(style).GetLeftIndent();
            attr.SetLeftIndent(levelAttr.GetLeftIndent() + indent, levelAttr.GetLeftSubIndent());
        }
    }
    return m_paragraphs.emplace(key, Converted(attr)).first->second;
}

const wxRichTextAttr& StyleSheetPass::RunAttributes(wxRichTextCharacterStyleDefinition* style)
{
    auto known = m_runs.find(style);
    if (known != m_runs.end())
        return known->second;
    return m_runs.emplace(style, Converted(m_fast.GetStyleMergedWithBase(style))).first->second;
}

bool StyleSheetPass::Paragraph(wxRichTextParagraph& paragraph)
{
    const wxRichTextAttr before = paragraph.GetAttributes();
    wxRichTextListStyleDefinition* list =
        HasListStyle(before) ? m_fast.FindListStyle(before.GetListStyleName()) : nullptr;
    wxRichTextParagraphStyleDefinition* style =
        NamesParagraphStyle(before) ? m_fast.FindParagraphStyle(before.GetParagraphStyleName()) : nullptr;
    int level = before.GetOutlineLevel();
    if (list && !before.HasOutlineLevel())
        level = list->FindLevelForIndent(before.GetLeftIndent());
    level = ClampLevel(level);

    if (style || list)
        paragraph.SetAttributes(ParagraphAttributes(style, list, level));
    if (before.HasBulletNumber())
        paragraph.GetAttributes().SetBulletNumber(before.GetBulletNumber());
    if (before.HasOutlineLevel())
        paragraph.GetAttributes().SetOutlineLevel(before.GetOutlineLevel());
    Runs(paragraph);
    return style || list;
}

// A run gets its character style again and keeps its link.
void StyleSheetPass::Runs(wxRichTextParagraph& paragraph)
{
    for (auto node = paragraph.GetChildren().GetFirst(); node; node = node->GetNext()) {
        wxRichTextObject* run = node->GetData();
        const wxRichTextAttr& attr = run->GetAttributes();
        if (!NamesCharacterStyle(attr))
            continue;
        wxRichTextCharacterStyleDefinition* def = m_fast.FindCharacterStyle(attr.GetCharacterStyleName());
        if (!def)
            continue;
        const wxString url = attr.HasURL() ? attr.GetURL() : wxString();
        run->SetAttributes(RunAttributes(def));
        if (!url.empty())
            run->GetAttributes().SetURL(url);
    }
}

} // namespace

bool wxAutomaticStylesHelper::ApplyStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    if (!styleSheet || !m_buffer)
        return false;
    StyleSheetPass pass(styleSheet);
    int found = pass.BasicStyle(*m_buffer);
    for (auto node = m_buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData()))
            found += pass.Paragraph(*paragraph) ? 1 : 0;
    }
    m_buffer->Invalidate(wxRICHTEXT_ALL);
    return found > 0;
}
