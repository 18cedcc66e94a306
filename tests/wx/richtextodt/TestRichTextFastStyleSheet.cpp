// The name index over a style sheet: lookups by kind and name, forwarding to the sheet,
// merging a style with its bases and the conversion to plain text attributes.
#include "wxRichTextFastStyleSheet.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <memory>

namespace {

// A paragraph style that counts the definitions alive, so that a test sees one destroyed.
class CountedParagraphStyle : public wxRichTextParagraphStyleDefinition
{
public:
    explicit CountedParagraphStyle(const wxString& name) : wxRichTextParagraphStyleDefinition(name) { ++alive; }
    ~CountedParagraphStyle() override { --alive; }
    static int alive;
};
int CountedParagraphStyle::alive = 0;

wxRichTextParagraphStyleDefinition* Paragraph(const wxString& name, const wxString& base = wxString())
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->SetBaseStyle(base);
    return def;
}

TEST(RichTextFastStyleSheet, OneNameInThreeKindsHasThreeDefinitions)
{
    wxRichTextStyleSheet sheet;
    wxRichTextParagraphStyleDefinition* paragraph = Paragraph("Note");
    auto* character = new wxRichTextCharacterStyleDefinition("Note");
    auto* list = new wxRichTextListStyleDefinition("Note");
    sheet.AddCharacterStyle(character);
    sheet.AddListStyle(list);
    sheet.AddParagraphStyle(paragraph);
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_EQ(fast.FindParagraphStyle("Note"), paragraph);
    EXPECT_EQ(fast.FindCharacterStyle("Note"), character);
    EXPECT_EQ(fast.FindListStyle("Note"), list);
    EXPECT_EQ(fast.FindStyle("Note"), paragraph);
    EXPECT_EQ(fast.FindParagraphStyle("note"), nullptr);
    EXPECT_EQ(fast.FindStyle("Other"), nullptr);
    EXPECT_EQ(fast.GetStyleSheet(), &sheet);
}

TEST(RichTextFastStyleSheet, FindStyleFallsBackToCharacterThenList)
{
    wxRichTextStyleSheet sheet;
    auto* character = new wxRichTextCharacterStyleDefinition("Both");
    sheet.AddCharacterStyle(character);
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Both"));
    auto* listOnly = new wxRichTextListStyleDefinition("Listed");
    sheet.AddListStyle(listOnly);
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_EQ(fast.FindStyle("Both"), character);
    EXPECT_EQ(fast.FindStyle("Listed"), listOnly);
    EXPECT_EQ(fast.FindParagraphStyle("Listed"), nullptr);
}

TEST(RichTextFastStyleSheet, OfTwoStylesOfOneKindAndNameTheLaterIsFound)
{
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(Paragraph("Twice"));
    wxRichTextParagraphStyleDefinition* later = Paragraph("Twice");
    sheet.AddParagraphStyle(later);
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_EQ(fast.FindParagraphStyle("Twice"), later);
}

TEST(RichTextFastStyleSheet, AListStyleAddedAsParagraphStyleIsFoundAsParagraphStyle)
{
    wxRichTextStyleSheet sheet;
    wxRichTextFastStyleSheet fast(&sheet);
    auto* list = new wxRichTextListStyleDefinition("Steps");
    EXPECT_TRUE(fast.AddParagraphStyle(list));
    EXPECT_EQ(fast.FindParagraphStyle("Steps"), list);
    EXPECT_EQ(fast.FindListStyle("Steps"), nullptr);
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 1u);
}

TEST(RichTextFastStyleSheet, AddStyleChoosesTheKindFromTheDefinition)
{
    wxRichTextStyleSheet sheet;
    wxRichTextFastStyleSheet fast(&sheet);
    auto* list = new wxRichTextListStyleDefinition("L");
    auto* character = new wxRichTextCharacterStyleDefinition("C");
    wxRichTextParagraphStyleDefinition* paragraph = Paragraph("P");
    EXPECT_TRUE(fast.AddStyle(list));
    EXPECT_TRUE(fast.AddStyle(character));
    EXPECT_TRUE(fast.AddStyle(paragraph));
    EXPECT_EQ(fast.FindListStyle("L"), list);
    EXPECT_EQ(fast.FindParagraphStyle("L"), nullptr);
    EXPECT_EQ(fast.FindCharacterStyle("C"), character);
    EXPECT_EQ(fast.FindParagraphStyle("P"), paragraph);
    EXPECT_EQ(fast.GetListStyleCount(), 1u);
    EXPECT_EQ(fast.GetCharacterStyleCount(), 1u);
    EXPECT_EQ(fast.GetParagraphStyleCount(), 1u);
    EXPECT_EQ(fast.GetListStyle(0), list);
    EXPECT_EQ(fast.GetCharacterStyle(0), character);
    EXPECT_EQ(fast.GetParagraphStyle(0), paragraph);
}

TEST(RichTextFastStyleSheet, RemovingWithDeletionTakesTheStyleOutOfIndexAndSheetAndDestroysIt)
{
    wxRichTextStyleSheet sheet;
    auto* counted = new CountedParagraphStyle("Gone");
    sheet.AddParagraphStyle(counted);
    sheet.AddParagraphStyle(Paragraph("Kept"));
    wxRichTextFastStyleSheet fast(&sheet);
    ASSERT_EQ(CountedParagraphStyle::alive, 1);
    EXPECT_TRUE(fast.RemoveParagraphStyle(counted, true));
    EXPECT_EQ(CountedParagraphStyle::alive, 0);
    EXPECT_EQ(fast.FindParagraphStyle("Gone"), nullptr);
    EXPECT_EQ(sheet.FindParagraphStyle("Gone"), nullptr);
    EXPECT_EQ(fast.GetParagraphStyleCount(), 1u);
    EXPECT_NE(fast.FindParagraphStyle("Kept"), nullptr);
}

TEST(RichTextFastStyleSheet, RemovingWithoutDeletionLeavesTheDefinitionToTheCaller)
{
    wxRichTextStyleSheet sheet;
    auto* character = new wxRichTextCharacterStyleDefinition("Bold");
    auto* list = new wxRichTextListStyleDefinition("Steps");
    sheet.AddCharacterStyle(character);
    sheet.AddListStyle(list);
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_TRUE(fast.RemoveCharacterStyle(character, false));
    EXPECT_TRUE(fast.RemoveListStyle(list, false));
    EXPECT_EQ(fast.FindCharacterStyle("Bold"), nullptr);
    EXPECT_EQ(fast.FindListStyle("Steps"), nullptr);
    EXPECT_EQ(sheet.GetCharacterStyleCount(), 0u);
    EXPECT_EQ(sheet.GetListStyleCount(), 0u);
    // Removing again finds nothing in the sheet.
    EXPECT_FALSE(fast.RemoveCharacterStyle(character, false));
    delete character;
    delete list;
}

TEST(RichTextFastStyleSheet, RemovingOneOfTwoSameNamedStylesKeepsTheOtherFound)
{
    wxRichTextStyleSheet sheet;
    wxRichTextParagraphStyleDefinition* earlier = Paragraph("Twice");
    wxRichTextParagraphStyleDefinition* later = Paragraph("Twice");
    sheet.AddParagraphStyle(earlier);
    sheet.AddParagraphStyle(later);
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_TRUE(fast.RemoveParagraphStyle(earlier, true));
    EXPECT_EQ(fast.FindParagraphStyle("Twice"), later);
}

TEST(RichTextFastStyleSheet, ForwardingKeepsSheetAndIndexInStep)
{
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(Paragraph("Old"));
    wxRichTextFastStyleSheet fast(&sheet);
    wxRichTextParagraphStyleDefinition* added = Paragraph("New");
    EXPECT_TRUE(fast.AddParagraphStyle(added));
    EXPECT_EQ(sheet.FindParagraphStyle("New"), added);
    EXPECT_EQ(fast.GetParagraphStyleCount(), 2u);
    EXPECT_EQ(fast.GetParagraphStyle(1), added);
    // A style added to the sheet directly is seen only once the sheet is indexed again.
    wxRichTextParagraphStyleDefinition* direct = Paragraph("Direct");
    sheet.AddParagraphStyle(direct);
    EXPECT_EQ(fast.FindParagraphStyle("Direct"), nullptr);
    EXPECT_EQ(fast.GetParagraphStyleCount(), 3u);
    fast.SetStyleSheet(&sheet);
    EXPECT_EQ(fast.FindParagraphStyle("Direct"), direct);
}

TEST(RichTextFastStyleSheet, WithoutASheetEveryForwardingAnswersNoAndChangesNothing)
{
    wxRichTextFastStyleSheet fast;
    std::unique_ptr<wxRichTextParagraphStyleDefinition> paragraph(Paragraph("P"));
    std::unique_ptr<wxRichTextCharacterStyleDefinition> character(new wxRichTextCharacterStyleDefinition("C"));
    std::unique_ptr<wxRichTextListStyleDefinition> list(new wxRichTextListStyleDefinition("L"));
    EXPECT_FALSE(fast.AddParagraphStyle(paragraph.get()));
    EXPECT_FALSE(fast.AddCharacterStyle(character.get()));
    EXPECT_FALSE(fast.AddListStyle(list.get()));
    EXPECT_FALSE(fast.AddStyle(paragraph.get()));
    EXPECT_EQ(fast.FindStyle("P"), nullptr);
    EXPECT_EQ(fast.FindCharacterStyle("C"), nullptr);
    EXPECT_FALSE(fast.RemoveParagraphStyle(paragraph.get(), true));
    EXPECT_FALSE(fast.RemoveCharacterStyle(character.get(), true));
    EXPECT_FALSE(fast.RemoveListStyle(list.get(), true));
    EXPECT_EQ(fast.GetParagraphStyleCount(), 0u);
    EXPECT_EQ(fast.GetCharacterStyleCount(), 0u);
    EXPECT_EQ(fast.GetListStyleCount(), 0u);
    EXPECT_EQ(fast.GetParagraphStyle(0), nullptr);
    EXPECT_EQ(fast.GetCharacterStyle(0), nullptr);
    EXPECT_EQ(fast.GetListStyle(0), nullptr);
}

TEST(RichTextFastStyleSheet, PositionsPastTheCountAndADetachedSheetGiveNothing)
{
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(Paragraph("Only"));
    wxRichTextFastStyleSheet fast(&sheet);
    EXPECT_EQ(fast.GetParagraphStyle(1), nullptr);
    EXPECT_EQ(fast.GetCharacterStyle(0), nullptr);
    EXPECT_EQ(fast.GetListStyle(0), nullptr);
    fast.SetStyleSheet(nullptr);
    EXPECT_EQ(fast.GetStyleSheet(), nullptr);
    EXPECT_EQ(fast.FindParagraphStyle("Only"), nullptr);
    EXPECT_EQ(fast.GetParagraphStyleCount(), 0u);
    fast.SetStyleSheet(&sheet);
    fast.Clear();
    EXPECT_EQ(fast.FindParagraphStyle("Only"), nullptr);
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 1u);
}

TEST(RichTextFastStyleSheet, IsADynamicClassMadeWithoutASheet)
{
    wxObject* made = wxCreateDynamicObject("wxRichTextFastStyleSheet");
    ASSERT_NE(made, nullptr);
    auto* fast = wxDynamicCast(made, wxRichTextFastStyleSheet);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->GetStyleSheet(), nullptr);
    EXPECT_STREQ(fast->GetClassInfo()->GetBaseClassName1(), L"wxObject");
    EXPECT_EQ(fast->GetClassInfo()->GetBaseClassName2(), nullptr);
    delete made;
}

class RichTextMergedStyles : public ::testing::Test
{
protected:
    wxRichTextParagraphStyleDefinition* Add(const wxString& name, const wxString& base)
    {
        wxRichTextParagraphStyleDefinition* def = Paragraph(name, base);
        sheet.AddParagraphStyle(def);
        return def;
    }
    wxRichTextStyleSheet sheet;
};

TEST_F(RichTextMergedStyles, AChainAppliesTheMostBasicStyleFirst)
{
    wxRichTextParagraphStyleDefinition* root = Add("Root", "");
    root->GetStyle().SetTextColour(*wxBLUE);
    root->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    wxRichTextParagraphStyleDefinition* middle = Add("Middle", "Root");
    middle->GetStyle().SetTextColour(*wxGREEN);
    middle->GetStyle().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    auto* leaf = new wxRichTextCharacterStyleDefinition("Leaf");
    leaf->SetBaseStyle("Middle");
    leaf->GetStyle().SetTextColour(*wxRED);
    sheet.AddCharacterStyle(leaf);
    wxRichTextFastStyleSheet fast(&sheet);
    const wxRichTextAttr merged = fast.GetStyleMergedWithBase(leaf);
    EXPECT_EQ(merged.GetTextColour(), *wxRED);
    EXPECT_EQ(merged.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(merged.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(fast.GetStyleMergedWithBase(middle).GetTextColour(), *wxGREEN);
}

TEST_F(RichTextMergedStyles, ASelfBaseALoopAndAMissingBaseEndTheChain)
{
    wxRichTextParagraphStyleDefinition* self = Add("Self", "Self");
    self->GetStyle().SetTextColour(*wxRED);
    wxRichTextParagraphStyleDefinition* a = Add("A", "B");
    a->GetStyle().SetTextColour(*wxRED);
    wxRichTextParagraphStyleDefinition* b = Add("B", "A");
    b->GetStyle().SetTextColour(*wxBLUE);
    b->GetStyle().SetFontStyle(wxFONTSTYLE_ITALIC);
    wxRichTextParagraphStyleDefinition* orphan = Add("Orphan", "Missing");
    orphan->GetStyle().SetLeftIndent(60);
    wxRichTextFastStyleSheet fast(&sheet);

    wxRichTextAttr merged = fast.GetStyleMergedWithBase(self);
    EXPECT_EQ(merged.GetFlags(), self->GetStyle().GetFlags());
    EXPECT_EQ(merged.GetTextColour(), *wxRED);

    merged = fast.GetStyleMergedWithBase(a);
    EXPECT_EQ(merged.GetTextColour(), *wxRED);
    EXPECT_EQ(merged.GetFontStyle(), wxFONTSTYLE_ITALIC);
    merged = fast.GetStyleMergedWithBase(b);
    EXPECT_EQ(merged.GetTextColour(), *wxBLUE);

    merged = fast.GetStyleMergedWithBase(orphan);
    EXPECT_EQ(merged.GetFlags(), orphan->GetStyle().GetFlags());
    EXPECT_EQ(merged.GetLeftIndent(), 60);
    EXPECT_EQ(fast.GetStyleMergedWithBase(nullptr).GetFlags(), 0);
}

TEST(RichTextMakeTextAttrEx, FlagsAreExactlyTheGivenOnes)
{
    wxRichTextFontTable fonts;
    const long rows[] = {
        wxTEXT_ATTR_FONT_WEIGHT,
        0,
        wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_ALIGNMENT,
        wxTEXT_ATTR_FONT_PIXEL_SIZE,
        wxTEXT_ATTR_BULLET_STYLE | wxTEXT_ATTR_URL | wxTEXT_ATTR_OUTLINE_LEVEL,
    };
    for (long flags : rows) {
        wxRichTextAttr attr;
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
        attr.SetFontPixelSize(14);
        attr.SetTextColour(*wxRED);
        attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
        attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC);
        attr.SetURL("object:x");
        attr.SetOutlineLevel(3);
        attr.SetFlags(flags);
        EXPECT_EQ(wxMakeTextAttrEx(attr, fonts).GetFlags(), flags) << std::hex << flags;
    }
}

TEST(RichTextMakeTextAttrEx, CarriesTheValuesAndTakesTheFontFromTheTable)
{
    wxRichTextFontTable fonts;
    wxRichTextAttr attr;
    attr.SetTextColour(*wxRED);
    attr.SetBackgroundColour(*wxBLUE);
    attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    attr.SetLeftIndent(120, 60);
    attr.SetRightIndent(30);
    attr.SetParagraphSpacingAfter(40);
    attr.SetParagraphSpacingBefore(20);
    attr.SetLineSpacing(15);
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
    attr.SetBulletText("*");
    attr.SetBulletFont("Symbol");
    attr.SetBulletName("standard/circle");
    attr.SetBulletNumber(4);
    attr.SetCharacterStyleName("Chars");
    attr.SetParagraphStyleName("Para");
    attr.SetListStyleName("List");
    attr.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    attr.SetOutlineLevel(2);
    attr.SetURL("object:type='x'");
    attr.SetFontPointSize(13);
    attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    wxArrayInt tabs;
    tabs.Add(200);
    attr.SetTabs(tabs);

    const wxTextAttr text = wxMakeTextAttrEx(attr, fonts);
    EXPECT_EQ(text.GetFlags(), attr.GetFlags());
    EXPECT_EQ(text.GetTextColour(), *wxRED);
    EXPECT_EQ(text.GetBackgroundColour(), *wxBLUE);
    EXPECT_EQ(text.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(text.GetLeftIndent(), 120);
    EXPECT_EQ(text.GetLeftSubIndent(), 60);
    EXPECT_EQ(text.GetRightIndent(), 30);
    EXPECT_EQ(text.GetParagraphSpacingAfter(), 40);
    EXPECT_EQ(text.GetParagraphSpacingBefore(), 20);
    EXPECT_EQ(text.GetLineSpacing(), 15);
    EXPECT_EQ(text.GetBulletStyle(), wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
    EXPECT_EQ(text.GetBulletText(), "*");
    EXPECT_EQ(text.GetBulletFont(), "Symbol");
    EXPECT_EQ(text.GetBulletName(), "standard/circle");
    EXPECT_EQ(text.GetBulletNumber(), 4);
    EXPECT_EQ(text.GetCharacterStyleName(), "Chars");
    EXPECT_EQ(text.GetParagraphStyleName(), "Para");
    EXPECT_EQ(text.GetListStyleName(), "List");
    EXPECT_EQ(text.GetTextEffects(), wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    EXPECT_EQ(text.GetTextEffectFlags(), wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    EXPECT_EQ(text.GetOutlineLevel(), 2);
    EXPECT_EQ(text.GetURL(), "object:type='x'");
    ASSERT_EQ(text.GetTabs().GetCount(), 1u);
    EXPECT_EQ(text.GetTabs()[0], 200);

    const wxFont resolved = fonts.FindFont(attr);
    ASSERT_TRUE(resolved.IsOk());
    EXPECT_EQ(text.GetFontSize(), 13);
    EXPECT_EQ(text.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(text.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(text.GetFontFaceName(), resolved.GetFaceName());
}

TEST(RichTextMakeTextAttrEx, FontValuesAreThoseOfTheResolvedFont)
{
    wxRichTextFontTable fonts;
    wxRichTextAttr attr;
    // A size in pixels comes back as the resolved font's size in points, under the flags
    // given.
    attr.SetFontPixelSize(30);
    attr.SetFontUnderlined(true);
    const wxTextAttr text = wxMakeTextAttrEx(attr, fonts);
    const wxFont resolved = fonts.FindFont(attr);
    ASSERT_TRUE(resolved.IsOk());
    EXPECT_EQ(text.GetFlags(), attr.GetFlags());
    EXPECT_EQ(text.GetFontSize(), resolved.GetPointSize());
    EXPECT_NE(text.GetFontSize(), 30);
    EXPECT_TRUE(text.GetFontUnderlined());
    EXPECT_EQ(text.GetFontFamily(), resolved.GetFamily());
}

} // namespace
