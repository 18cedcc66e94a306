// Applying a style sheet again: paragraphs, list paragraphs and runs take their styles'
// current attributes, keep their links, numbers and levels, and the answer says whether
// any paragraph or the basic style named a style the sheet holds.
#include "StylingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using zvotest::Attr;
using zvotest::PLAIN;
using zvotest::StyledJournal;
using zvotest::Utf8;

wxRichTextAttr Named(const wxString& paragraphStyle)
{
    return Attr([&paragraphStyle](wxRichTextAttr& a) { a.SetParagraphStyleName(paragraphStyle); });
}

wxRichTextAttr RunNamed(const wxString& characterStyle, const char* url = nullptr)
{
    return Attr([&characterStyle, url](wxRichTextAttr& a) {
        a.SetCharacterStyleName(characterStyle);
        if (url)
            a.SetURL(url);
    });
}

// A list paragraph as a journal file may hold it: the list, a level or an indent, a number.
wxRichTextAttr ListItem(const wxString& list, int level, int indent = -1, int number = -1)
{
    wxRichTextAttr attr;
    attr.SetListStyleName(list);
    if (level >= 0)
        attr.SetOutlineLevel(level);
    if (indent >= 0)
        attr.SetLeftIndent(indent, 0);
    if (number >= 0)
        attr.SetBulletNumber(number);
    return attr;
}

// The styles as the user changed them after the journal was written.
void EditStyles(wxRichTextStyleSheet& sheet)
{
    wxRichTextAttr& emphasis = sheet.FindCharacterStyle("Emphasis")->GetStyle();
    emphasis.RemoveFlag(wxTEXT_ATTR_FONT_ITALIC);
    emphasis.SetFontWeight(wxFONTWEIGHT_BOLD);
    sheet.FindParagraphStyle("Indented")->GetStyle().SetLeftIndent(150, 0);
    sheet.FindListStyle("Numbered List 1")->SetAttributes(1, 150, 40, wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER);
}

struct ParagraphRow
{
    const char* name;
    wxRichTextAttr attr;
    std::function<void(const wxRichTextAttr&)> check;
};

TEST(StylingStyleSheet, ParagraphsTakeTheirStylesAgain)
{
    const ParagraphRow rows[] = {
        {"a user style replaces direct formatting",
         [] {
             wxRichTextAttr attr = Named("Indented");
             attr.SetFontWeight(wxFONTWEIGHT_BOLD);
             attr.SetLeftIndent(100, 0);
             return attr;
         }(),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetLeftIndent(), 150);
             EXPECT_FALSE(a.HasFontWeight());
             EXPECT_EQ(a.GetFontFaceName(), "Times Roman") << "from the base";
             EXPECT_EQ(a.GetParagraphStyleName(), "Indented");
         }},
        {"a numbered paragraph keeps its number and level", ListItem("Numbered List 1", 1, 120, 4),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetLeftIndent(), 150);
             EXPECT_EQ(a.GetLeftSubIndent(), 40);
             EXPECT_EQ(a.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER);
             EXPECT_EQ(a.GetBulletNumber(), 4);
             EXPECT_EQ(a.GetOutlineLevel(), 1);
             EXPECT_EQ(a.GetListStyleName(), "Numbered List 1");
         }},
        {"the level from the indent", ListItem("Numbered List 1", -1, 160),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetLeftIndent(), 150) << "160 lies in level 1";
             EXPECT_FALSE(a.HasOutlineLevel());
             EXPECT_FALSE(a.HasBulletNumber());
         }},
        {"a user style in a list: the level's indent under the style's",
         [] {
             wxRichTextAttr attr = ListItem("Numbered List 1", 1);
             attr.SetParagraphStyleName("Indented");
             return attr;
         }(),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetLeftIndent(), 150 + 150);
             EXPECT_EQ(a.GetLeftSubIndent(), 40);
             EXPECT_EQ(a.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER);
             EXPECT_EQ(a.GetParagraphStyleName(), "Indented");
             EXPECT_EQ(a.GetListStyleName(), "Numbered List 1");
         }},
        {"a loaded level beyond the ten reads the last level", ListItem("Numbered List 1", 30),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetLeftIndent(), 600);
             EXPECT_EQ(a.GetOutlineLevel(), 30) << "the stored level is put back as it was";
         }},
        {"an unknown style leaves the paragraph",
         [] {
             wxRichTextAttr attr = Named("No Such Style");
             attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
             return attr;
         }(),
         [](const wxRichTextAttr& a) {
             EXPECT_EQ(a.GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
             EXPECT_EQ(a.GetParagraphStyleName(), "No Such Style");
         }},
    };
    for (const ParagraphRow& row : rows) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        journal.Add(row.attr, {{"text", PLAIN}});
        EditStyles(journal.sheet);
        wxAutomaticStylesHelper helper(journal.ctrl);
        const bool found = journal.sheet.FindParagraphStyle(row.attr.GetParagraphStyleName()) != nullptr ||
                           !row.attr.GetListStyleName().empty();
        EXPECT_EQ(helper.ApplyStyleSheet(&journal.sheet), found);
        row.check(journal.Paragraph(0)->GetAttributes());
    }
}

TEST(StylingStyleSheet, RunsTakeTheirStylesAndKeepTheirLinks)
{
    StyledJournal journal;
    wxRichTextAttr stale = RunNamed("Emphasis", "http://example.org/");
    stale.SetFontStyle(wxFONTSTYLE_ITALIC);
    journal.Add({{"link", stale}, {"plain", RunNamed("Emphasis")}, {"gone", RunNamed("No Such Style")}});
    EditStyles(journal.sheet);
    wxAutomaticStylesHelper helper(journal.ctrl);
    EXPECT_FALSE(helper.ApplyStyleSheet(&journal.sheet)) << "runs do not count";
    for (size_t run : {0, 1}) {
        SCOPED_TRACE(run);
        const wxRichTextAttr& attr = journal.Run(0, run);
        EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_FALSE(attr.HasFontItalic());
        EXPECT_EQ(attr.GetCharacterStyleName(), "Emphasis");
    }
    EXPECT_EQ(journal.Run(0, 0).GetURL(), "http://example.org/");
    EXPECT_TRUE(journal.Run(0, 0).HasURL());
    EXPECT_FALSE(journal.Run(0, 1).HasURL());
    EXPECT_EQ(journal.Run(0, 2).GetCharacterStyleName(), "No Such Style");
    EXPECT_FALSE(journal.Run(0, 2).HasFontWeight());
}

TEST(StylingStyleSheet, TheBasicStyleTakesBothItsStyles)
{
    StyledJournal journal;
    journal.Add({{"text", PLAIN}});
    EditStyles(journal.sheet);
    wxRichTextAttr basic = journal.Buffer().GetBasicStyle();
    basic.SetParagraphStyleName("Indented");
    basic.SetCharacterStyleName("Emphasis");
    journal.Buffer().SetBasicStyle(basic);
    wxAutomaticStylesHelper helper(journal.ctrl);
    EXPECT_TRUE(helper.ApplyStyleSheet(&journal.sheet)) << "the paragraph names nothing";
    const wxRichTextAttr& after = journal.Buffer().GetBasicStyle();
    EXPECT_EQ(after.GetLeftIndent(), 150);
    EXPECT_EQ(after.GetFontWeight(), wxFONTWEIGHT_BOLD);

    basic.SetParagraphStyleName("No Such Style");
    basic.SetCharacterStyleName("No Such Style");
    journal.Buffer().SetBasicStyle(basic);
    EXPECT_FALSE(helper.ApplyStyleSheet(&journal.sheet));
}

TEST(StylingStyleSheet, AnotherSheetNoSheetAndNothingNamed)
{
    StyledJournal journal;
    journal.Add(Named("Normal"), {{"text", PLAIN}});
    journal.Add(Attr([](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }), {{"direct", PLAIN}});
    wxAutomaticStylesHelper helper(journal.ctrl);
    const std::string before = journal.Xml();
    EXPECT_FALSE(helper.ApplyStyleSheet(nullptr));
    EXPECT_EQ(journal.Xml(), before);
    wxAutomaticStylesHelper none(static_cast<wxRichTextBuffer*>(nullptr));
    EXPECT_FALSE(none.ApplyStyleSheet(&journal.sheet));

    wxRichTextStyleSheet empty;
    EXPECT_FALSE(helper.ApplyStyleSheet(&empty)) << "no name found";
    EXPECT_EQ(journal.Xml(), before);

    wxRichTextStyleSheet other;
    auto* normal = new wxRichTextParagraphStyleDefinition("Normal");
    normal->GetStyle().SetFontFaceName("Courier");
    other.AddParagraphStyle(normal);
    EXPECT_TRUE(helper.ApplyStyleSheet(&other));
    EXPECT_EQ(journal.Paragraph(0)->GetAttributes().GetFontFaceName(), "Courier");
    EXPECT_EQ(journal.Paragraph(1)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
}

} // namespace
