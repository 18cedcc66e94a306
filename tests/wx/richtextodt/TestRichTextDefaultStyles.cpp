// The default paragraph and list styles, the names of attribute flags, the comparison of
// attribute sets and the run of equal attributes in an editor.
#include "RichTextDefaultStyles.h"

#include "ZvoTestCatalog.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <functional>
#include <string>

namespace {

using zvotest::Utf8;

// A zero in the size, weight, outline level or alignment means that the value is not compared.
// Whether the attribute is present is still checked, because the flags must match exactly.
struct ParagraphStyleRow
{
    const char* name;
    const char* base;
    const char* next;
    const char* description;
    // These are the flags of the style's own attributes, without those it takes from its base.
    long flags;
    int pointSize;
    int weight;
    int outlineLevel;
    int alignment;
};

const long AFTER = wxTEXT_ATTR_PARA_SPACING_AFTER;
const long ALIGN = wxTEXT_ATTR_ALIGNMENT;
// The headings carry no alignment bit. "Title" is the other way round, with an alignment and no
// outline level, so it spells out its own flags.
const long HEADING = wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_FONT_POINT_SIZE | wxTEXT_ATTR_OUTLINE_LEVEL | AFTER;

// "Normal" with the size argument 11; the descriptions as the test catalog gives them.
const ParagraphStyleRow PARAGRAPH_STYLES[] = {
    {"Normal", "", "", "Stil für normalen Text.", wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_POINT_SIZE | AFTER, 11, 0, 0,
     0},
    {"Title", "Normal", "", "Style for titles.", ALIGN | AFTER | wxTEXT_ATTR_FONT_POINT_SIZE | wxTEXT_ATTR_FONT_WEIGHT,
     16, 700, 0, wxTEXT_ALIGNMENT_CENTRE},
    {"Heading 1", "Normal", "", "Style for arbitrary document headings, level 1.", HEADING, 16, 700, 2, 0},
    {"Heading 2", "Normal", "", "Style for arbitrary document headings, level 2.", HEADING, 14, 700, 3, 0},
    {"Heading 3", "Normal", "", "Style for arbitrary document headings, level 3.", HEADING, 12, 700, 4, 0},
    {"Comment", "Normal", "Comment", "Stil für Kommentare.", AFTER, 0, 0, 0, 0},
    {"Headers", "Normal", "", "Style for headers.", ALIGN, 0, 0, 0, wxTEXT_ALIGNMENT_CENTRE},
    {"Footers", "Normal", "", "Style for footers.", ALIGN, 0, 0, 0, wxTEXT_ALIGNMENT_RIGHT},
    {"Centre", "Normal", "", "Style for centring text.", ALIGN | AFTER, 0, 0, 0, wxTEXT_ALIGNMENT_CENTRE},
    {"Right", "Normal", "", "Style for right-justifying text.", ALIGN | AFTER, 0, 0, 0, wxTEXT_ALIGNMENT_RIGHT},
};

// The styles are fetched by index, so the order of PARAGRAPH_STYLES is part of what is tested; a
// new default style must be put at the same place in both.
TEST(RichTextDefaultStyles, TenParagraphStylesInOrderWithTheirAttributesAndTranslatedDescriptions)
{
    // The catalog has to be in place before the styles are added, since the descriptions are
    // compared as translated: German for "Normal" and "Comment", English for the others.
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    wxRichTextStyleSheet sheet;
    stAddDefaultParagraphStyles(&sheet, 11);
    // A wrong count ends the test, so that the loop cannot ask for a style past the end of the
    // sheet.
    ASSERT_EQ(sheet.GetParagraphStyleCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const ParagraphStyleRow& row = PARAGRAPH_STYLES[i];
        SCOPED_TRACE(row.name);
        const wxRichTextParagraphStyleDefinition* def = sheet.GetParagraphStyle(i);
        EXPECT_EQ(Utf8(def->GetName()), row.name);
        EXPECT_EQ(Utf8(def->GetBaseStyle()), row.base);
        EXPECT_EQ(Utf8(def->GetNextStyle()), row.next);
        EXPECT_EQ(Utf8(def->GetDescription()), row.description);
        // GetStyle gives the definition's own attributes, not merged with the base style.
        // "Headers" therefore has the alignment bit alone, although its base "Normal" sets a face,
        // a size and a spacing.
        const wxRichTextAttr& attr = def->GetStyle();
        // The sheet names each style in its own attributes; the rest are the style's.
        EXPECT_EQ(attr.GetFlags() & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME, row.flags);
        EXPECT_FALSE(attr.HasFlag(wxTEXT_ATTR_FONT_PIXEL_SIZE));
        if (row.flags & AFTER)
            EXPECT_EQ(attr.GetParagraphSpacingAfter(), 40);
        // "Comment" and "Headers", for example, have no size of their own, so there is no value to
        // compare; the flag check has already shown that the bit is missing.
        if (row.pointSize)
            EXPECT_EQ(attr.GetFontSize(), row.pointSize);
        if (row.weight)
            EXPECT_EQ(attr.GetFontWeight(), row.weight);
        if (row.outlineLevel)
            EXPECT_EQ(attr.GetOutlineLevel(), row.outlineLevel);
        // Zero is wxTEXT_ALIGNMENT_DEFAULT, which stands for no alignment of its own.
        if (row.alignment)
            EXPECT_EQ(attr.GetAlignment(), row.alignment);
    }
    // The face is checked once, outside the loop, because "Normal" is the only row with the font
    // face flag.
    EXPECT_EQ(Utf8(sheet.GetParagraphStyle(0)->GetStyle().GetFontFaceName()), "Times Roman");
}

TEST(RichTextDefaultStyles, NormalHasNoSizeWhenTheSizeIsMinusOne)
{
    wxRichTextStyleSheet sheet;
    stAddDefaultParagraphStyles(&sheet, -1);
    const wxRichTextAttr& normal = sheet.FindParagraphStyle("Normal")->GetStyle();
    // wxTEXT_ATTR_FONT_SIZE covers both the point size bit and the pixel size bit, so this holds
    // only if neither is set. The size -1 must not be stored as a size.
    EXPECT_FALSE(normal.HasFlag(wxTEXT_ATTR_FONT_SIZE));
    EXPECT_TRUE(normal.HasFontFaceName());
    // The list styles come from the same call and do not depend on a size being given.
    EXPECT_EQ(sheet.GetListStyleCount(), 3u);
}

TEST(RichTextDefaultStyles, StylesAlreadyInTheSheetAreNeitherLookedUpNorReplaced)
{
    wxRichTextStyleSheet sheet;
    // The sheet takes ownership of the definition, so the test does not delete it.
    auto* own = new wxRichTextParagraphStyleDefinition("Normal");
    sheet.AddParagraphStyle(own);
    stAddDefaultParagraphStyles(&sheet, 12);
    // One style of the test's own plus the ten defaults makes 11: the call adds its "Normal"
    // although the name is already there.
    ASSERT_EQ(sheet.GetParagraphStyleCount(), 11u);
    // Comparing the pointer shows that the very object is still first; a name would not tell it
    // from the added "Normal" behind it.
    EXPECT_EQ(sheet.GetParagraphStyle(0), own);
    EXPECT_EQ(Utf8(sheet.GetParagraphStyle(1)->GetName()), "Normal");
}

// The indents are in tenths of a millimetre, and the bullet style is compared as a whole, so an
// extra bit fails the row. An empty bullet name means that the level must not have one.
struct ListLevelRow
{
    const char* list;
    int level;
    int leftIndent;
    int subIndent;
    int bulletStyle;
    const char* bulletName;
};

// The rows sample the ten levels, numbered 0 to 9. The left indent is the sub-indent times the
// level plus one: 60 * (3 + 1) = 240 for a bullet at level 3, 120 * (9 + 1) = 1200 for the last
// outline level. The bullets do not alternate to the end, since level 9 has the circle that level
// 4 has, and the outline list changes its bullet style between levels 3 and 4.
const ListLevelRow LIST_LEVELS[] = {
    {"Bullet List 1", 0, 60, 60, 0x0200, "standard/circle"},
    {"Bullet List 1", 1, 120, 60, 0x0200, "standard/square"},
    {"Bullet List 1", 2, 180, 60, 0x0200, "standard/circle"},
    {"Bullet List 1", 3, 240, 60, 0x0200, "standard/square"},
    {"Bullet List 1", 4, 300, 60, 0x0200, "standard/circle"},
    {"Bullet List 1", 9, 600, 60, 0x0200, "standard/circle"},
    {"Numbered List 1", 0, 60, 60, 0x1101, ""},
    {"Numbered List 1", 1, 120, 60, 0x1084, ""},
    {"Numbered List 1", 2, 180, 60, 0x1090, ""},
    {"Numbered List 1", 3, 240, 60, 0x1088, ""},
    {"Numbered List 1", 4, 300, 60, 0x1101, ""},
    {"Numbered List 1", 9, 600, 60, 0x1101, ""},
    {"Outline List 1", 0, 120, 120, 0x0900, ""},
    {"Outline List 1", 3, 480, 120, 0x0900, ""},
    {"Outline List 1", 4, 600, 120, 0x0101, ""},
    {"Outline List 1", 9, 1200, 120, 0x0101, ""},
};

TEST(RichTextDefaultStyles, ListStylesHaveTenLevelsWithTheirIndentsAndBullets)
{
    wxRichTextStyleSheet sheet;
    stAddDefaultParagraphStyles(&sheet, -1);
    // The three lookups by index below need this count, so a mismatch ends the test.
    ASSERT_EQ(sheet.GetListStyleCount(), 3u);
    EXPECT_EQ(Utf8(sheet.GetListStyle(0)->GetName()), "Bullet List 1");
    EXPECT_EQ(Utf8(sheet.GetListStyle(1)->GetName()), "Numbered List 1");
    EXPECT_EQ(Utf8(sheet.GetListStyle(2)->GetName()), "Outline List 1");
    for (const ListLevelRow& row : LIST_LEVELS) {
        SCOPED_TRACE(std::string(row.list) + " level " + std::to_string(row.level));
        // The lookup goes by name, so the rows do not depend on the order of the lists checked
        // above.
        const wxRichTextListStyleDefinition* def = sheet.FindListStyle(row.list);
        ASSERT_NE(def, nullptr);
        const wxRichTextAttr* level = def->GetLevelAttributes(row.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetLeftIndent(), row.leftIndent);
        EXPECT_EQ(level->GetLeftSubIndent(), row.subIndent);
        EXPECT_EQ(level->GetBulletStyle(), row.bulletStyle);
        EXPECT_EQ(Utf8(level->GetBulletName()), row.bulletName);
        // The flag is checked apart from the text, because an empty name that was set would read
        // the same as no name.
        EXPECT_EQ(level->HasBulletName(), row.bulletName[0] != '\0');
    }
}

// The names are expected as one string, joined with a comma and a blank, with nothing before the
// first or after the last.
struct FlagNamesRow
{
    long flags;
    const char* names;
};

// The bits are written as numbers, so the table does not lean on the constants whose names it
// checks. 0x8 and 0x10000000, the point and pixel sizes, share one name, and both together must
// give it once, not twice.
const FlagNamesRow FLAG_NAMES[] = {
    {0, ""},
    {0x8, "wxTEXT_ATTR_FONT_SIZE"},
    {0x10000000, "wxTEXT_ATTR_FONT_SIZE"},
    {0x10000008, "wxTEXT_ATTR_FONT_SIZE"},
    {0x3, "wxTEXT_ATTR_TEXT_COLOUR, wxTEXT_ATTR_BACKGROUND_COLOUR"},
    {0x1000000 | 0x1, "wxTEXT_ATTR_TEXT_COLOUR, wxTEXT_ATTR_OUTLINE_LEVEL"},
    {0x4 | 0x10 | 0x20 | 0x40, "wxTEXT_ATTR_FONT_FACE, wxTEXT_ATTR_FONT_WEIGHT, wxTEXT_ATTR_FONT_ITALIC, "
                               "wxTEXT_ATTR_FONT_UNDERLINE"},
    {0x80 | 0x100 | 0x200 | 0x400, "wxTEXT_ATTR_ALIGNMENT, wxTEXT_ATTR_LEFT_INDENT, wxTEXT_ATTR_RIGHT_INDENT, "
                                   "wxTEXT_ATTR_TABS"},
    {0x800 | 0x1000 | 0x2000, "wxTEXT_ATTR_PARA_SPACING_AFTER, wxTEXT_ATTR_PARA_SPACING_BEFORE, "
                              "wxTEXT_ATTR_LINE_SPACING"},
    {0x4000 | 0x8000 | 0x10000, "wxTEXT_ATTR_CHARACTER_STYLE_NAME, wxTEXT_ATTR_PARAGRAPH_STYLE_NAME, "
                                "wxTEXT_ATTR_LIST_STYLE_NAME"},
    {0x20000 | 0x40000 | 0x80000 | 0x100000, "wxTEXT_ATTR_BULLET_STYLE, wxTEXT_ATTR_BULLET_NUMBER, "
                                             "wxTEXT_ATTR_BULLET_TEXT, wxTEXT_ATTR_BULLET_NAME"},
    {0x200000 | 0x400000 | 0x800000, "wxTEXT_ATTR_URL, wxTEXT_ATTR_PAGE_BREAK, wxTEXT_ATTR_EFFECTS"},
    // Strike-through, encoding, family and the page-break avoidance have no name.
    {0x08000000 | 0x02000000 | 0x04000000 | 0x20000000 | 0x40000000, ""},
    {0x08000000 | 0x20, "wxTEXT_ATTR_FONT_ITALIC"},
};

TEST(RichTextDefaultStyles, FlagNamesInTableOrder)
{
    for (const FlagNamesRow& row : FLAG_NAMES) {
        wxRichTextAttr attr;
        // The bits are set without any values behind them, so the names must come from the flags
        // alone.
        attr.SetFlags(row.flags);
        // A failing row prints its flags in hexadecimal, as the table writes them.
        EXPECT_EQ(Utf8(stGetRichTextAttrFlagsString(attr)), row.names) << std::hex << row.flags;
    }
}

// One attribute, set to one of two values; comparing sets that differ in it alone.
struct ComparisonRow
{
    const char* name;
    // The setter gets false for the first value and true for the other. Both calls must leave the
    // same flags set, or the comparison test stops at its check of the flags.
    std::function<void(wxRichTextAttr&, bool)> set;
};

// The first stop is the same in both sets, so a comparison that looked only at the number of tabs
// or at the first one would miss the difference.
wxArrayInt Tabs(int second)
{
    wxArrayInt tabs;
    tabs.Add(100);
    tabs.Add(second);
    return tabs;
}

const std::vector<ComparisonRow>& ComparisonRows()
{
    // Some pairs are close on purpose. "Code" and "code" differ in case alone, "object:a" is the
    // beginning of "object:ab", and each of the two left indent rows holds one part fixed while
    // the other changes.
    static const std::vector<ComparisonRow> rows = {
        {"text colour", [](wxRichTextAttr& a, bool alt) { a.SetTextColour(alt ? *wxRED : *wxBLUE); }},
        {"background colour", [](wxRichTextAttr& a, bool alt) { a.SetBackgroundColour(alt ? *wxRED : *wxBLUE); }},
        {"point size", [](wxRichTextAttr& a, bool alt) { a.SetFontPointSize(alt ? 14 : 10); }},
        {"pixel size", [](wxRichTextAttr& a, bool alt) { a.SetFontPixelSize(alt ? 20 : 12); }},
        {"italic", [](wxRichTextAttr& a, bool alt) { a.SetFontStyle(alt ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL); }},
        {"weight", [](wxRichTextAttr& a, bool alt) { a.SetFontWeight(alt ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL); }},
        {"face", [](wxRichTextAttr& a, bool alt) { a.SetFontFaceName(alt ? "Courier" : "Helvetica"); }},
        {"underline", [](wxRichTextAttr& a, bool alt) { a.SetFontUnderlined(alt); }},
        {"effects",
         [](wxRichTextAttr& a, bool alt) {
             // The effect value changes while the mask of effects stays the same; the next row
             // does the reverse, so that neither can stand in for the other.
             a.SetTextEffects(alt ? wxTEXT_ATTR_EFFECT_CAPITALS : wxTEXT_ATTR_EFFECT_NONE);
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
         }},
        {"effect flags",
         [](wxRichTextAttr& a, bool alt) {
             // The value is the same in both sets, and only the mask gains the shadow bit.
             a.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
             a.SetTextEffectFlags(alt ? wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SHADOW
                                      : wxTEXT_ATTR_EFFECT_CAPITALS);
         }},
        {"alignment",
         [](wxRichTextAttr& a, bool alt) { a.SetAlignment(alt ? wxTEXT_ALIGNMENT_RIGHT : wxTEXT_ALIGNMENT_LEFT); }},
        {"left indent", [](wxRichTextAttr& a, bool alt) { a.SetLeftIndent(alt ? 60 : 120, 30); }},
        {"left sub-indent", [](wxRichTextAttr& a, bool alt) { a.SetLeftIndent(60, alt ? 30 : 40); }},
        {"right indent", [](wxRichTextAttr& a, bool alt) { a.SetRightIndent(alt ? 10 : 20); }},
        {"tabs", [](wxRichTextAttr& a, bool alt) { a.SetTabs(Tabs(alt ? 200 : 300)); }},
        {"line spacing", [](wxRichTextAttr& a, bool alt) { a.SetLineSpacing(alt ? 15 : 10); }},
        {"spacing after", [](wxRichTextAttr& a, bool alt) { a.SetParagraphSpacingAfter(alt ? 40 : 20); }},
        {"spacing before", [](wxRichTextAttr& a, bool alt) { a.SetParagraphSpacingBefore(alt ? 40 : 20); }},
        {"bullet style",
         [](wxRichTextAttr& a, bool alt) {
             a.SetBulletStyle(alt ? wxTEXT_ATTR_BULLET_STYLE_ARABIC : wxTEXT_ATTR_BULLET_STYLE_STANDARD);
         }},
        {"bullet font",
         [](wxRichTextAttr& a, bool alt) {
             // Both sets get the same symbol bullet style, so the font name alone tells them
             // apart.
             a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
             a.SetBulletFont(alt ? "Symbol" : "Wingdings");
         }},
        {"bullet number", [](wxRichTextAttr& a, bool alt) { a.SetBulletNumber(alt ? 2 : 3); }},
        {"bullet text", [](wxRichTextAttr& a, bool alt) { a.SetBulletText(alt ? "*" : "-"); }},
        {"bullet name",
         [](wxRichTextAttr& a, bool alt) { a.SetBulletName(alt ? "standard/circle" : "standard/square"); }},
        {"outline level", [](wxRichTextAttr& a, bool alt) { a.SetOutlineLevel(alt ? 2 : 3); }},
        {"character style name", [](wxRichTextAttr& a, bool alt) { a.SetCharacterStyleName(alt ? "Code" : "code"); }},
        {"paragraph style name",
         [](wxRichTextAttr& a, bool alt) { a.SetParagraphStyleName(alt ? "Normal" : "Title"); }},
        {"list style name", [](wxRichTextAttr& a, bool alt) { a.SetListStyleName(alt ? "L1" : "L2"); }},
        {"URL", [](wxRichTextAttr& a, bool alt) { a.SetURL(alt ? "object:a" : "object:ab"); }},
    };
    return rows;
}

// The sets a and same are filled separately, so they can be equal only by value. Each row goes
// through both functions, so a comparison that leaves out an attribute fails under that
// attribute's name.
TEST(RichTextDefaultStyles, AttributeSetsThatDifferInOneValueAreNotEqual)
{
    for (const ComparisonRow& row : ComparisonRows()) {
        SCOPED_TRACE(row.name);
        wxRichTextAttr a;
        wxRichTextAttr same;
        wxRichTextAttr other;
        row.set(a, false);
        row.set(same, false);
        row.set(other, true);
        // With different flags the sets would be unequal for that reason alone, and the row would
        // say nothing about the value.
        ASSERT_EQ(a.GetFlags(), other.GetFlags());
        EXPECT_TRUE(stTextAttrEq(a, same));
        EXPECT_FALSE(stTextAttrEq(a, other));
        // The comparison must give the same answer with its arguments swapped.
        EXPECT_FALSE(stTextAttrEq(other, a));
        EXPECT_TRUE(stHasSameAttributes(a, same));
        EXPECT_FALSE(stHasSameAttributes(a, other));
    }
}

TEST(RichTextDefaultStyles, EqualValuesUnderDifferentFlagsAreNotEqual)
{
    wxRichTextAttr a;
    a.SetTextColour(*wxRED);
    a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    wxRichTextAttr b(a);
    // SetFlags changes the bits and leaves the values, so b still holds the centred alignment but
    // no longer marks it. The sets differ in their flags only.
    b.SetFlags(wxTEXT_ATTR_TEXT_COLOUR);
    EXPECT_FALSE(stTextAttrEq(a, b));

    // A page break is a flag without a value, so two sets that both mark it are equal.
    wxRichTextAttr pageBreakA;
    pageBreakA.SetFlags(wxTEXT_ATTR_PAGE_BREAK);
    wxRichTextAttr pageBreakB;
    pageBreakB.SetFlags(wxTEXT_ATTR_PAGE_BREAK);
    EXPECT_TRUE(stTextAttrEq(pageBreakA, pageBreakB));
    EXPECT_TRUE(stTextAttrEq(wxRichTextAttr(), wxRichTextAttr()));
}

// The two arguments play different roles: the second says what is asked for, and the first may
// have more. Here a also has a colour and an alignment, yet matches a set that asks only for bold.
TEST(RichTextDefaultStyles, SameAttributesAsksOnlyForWhatBMarksAndFailsWhenALacksIt)
{
    wxRichTextAttr a;
    a.SetFontWeight(wxFONTWEIGHT_BOLD);
    a.SetTextColour(*wxRED);
    a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(stHasSameAttributes(a, bold));
    wxRichTextAttr normal;
    normal.SetFontWeight(wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(stHasSameAttributes(a, normal));

    wxRichTextAttr colourOnly;
    colourOnly.SetTextColour(*wxRED);
    // The weight is set and its bit then cleared, so the stored value would match "bold". The
    // result must still be false, because the first set does not mark a weight.
    colourOnly.SetFontWeight(wxFONTWEIGHT_BOLD);
    colourOnly.SetFlags(wxTEXT_ATTR_TEXT_COLOUR);
    EXPECT_FALSE(stHasSameAttributes(colourOnly, bold));
    // A set without flags asks for nothing, so it matches whatever the first one holds.
    EXPECT_TRUE(stHasSameAttributes(a, wxRichTextAttr()));
}

// Each test gets a new control with three runs that differ only in weight, so the ends of a run
// are known positions.
class RichTextRunOfAttributes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Runs");
        ctrl = new wxRichTextCtrl(frame, wxID_ANY);
        // "aa" and "cc" plain, "BBB" bold: positions 0-1, 2-4, 5-6; the last position is 7.
        ctrl->WriteText("aaBBBcc");
        // The order matters: the plain weight goes over the whole text first, and bold then
        // replaces it in the middle. The ranges given to the control end one past the last
        // character, so 2 to 5 covers positions 2 to 4.
        ctrl->SetStyle(wxRichTextRange(0, 7), Weight(wxFONTWEIGHT_NORMAL));
        ctrl->SetStyle(wxRichTextRange(2, 5), Weight(wxFONTWEIGHT_BOLD));
    }
    // The frame is the control's parent and destroys it too, so the control is not deleted on its
    // own.
    void TearDown() override { frame->Destroy(); }

    // Only the weight is marked, so setting this style leaves the other attributes of the text as
    // they are.
    static wxRichTextAttr Weight(wxFontWeight weight)
    {
        wxRichTextAttr attr;
        attr.SetFontWeight(weight);
        return attr;
    }

    // Both pointers are valid from SetUp until TearDown.
    wxFrame* frame = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
};

TEST_F(RichTextRunOfAttributes, RunAroundAPositionAtTheStartInTheMiddleAndAtTheEnd)
{
    // The last position is one past the seventh character, at index 6. The row that starts from 7
    // depends on this.
    ASSERT_EQ(ctrl->GetLastPosition(), 7);
    // Both ends of the expected range are inclusive, unlike those given to SetStyle. From 3 with
    // bold, the run reaches back to 2 and on to 4, where the plain text at 1 and 5 stops it. From
    // 7 with the normal weight, it reaches back over 6 and 5, stops at the bold 4, and keeps 7 as
    // its end.
    const struct
    {
        long pos;
        // This is the weight to look for, which need not be the one found at the position.
        wxFontWeight weight;
        long start;
        long end;
    } rows[] = {
        {3, wxFONTWEIGHT_BOLD, 2, 4},
        {2, wxFONTWEIGHT_BOLD, 2, 4},
        {0, wxFONTWEIGHT_NORMAL, 0, 1},
        {7, wxFONTWEIGHT_NORMAL, 5, 7},
        // The style at the position itself is never tested.
        {3, wxFONTWEIGHT_NORMAL, 3, 3},
    };
    for (const auto& row : rows) {
        const wxRichTextRange range = stGetRangeWithSameAttributes(ctrl, row.pos, Weight(row.weight));
        EXPECT_EQ(range.GetStart(), row.start) << row.pos;
        EXPECT_EQ(range.GetEnd(), row.end) << row.pos;
    }
}

TEST(RichTextDefaultStyles, FaceNamesAreReplacedExactlyAndCaseSensitively)
{
    // "arial" and "Arial " with a trailing blank show that neither case nor blanks are ignored.
    // "Helvetica", itself a replacement, is left alone, so fixing a name a second time changes
    // nothing.
    const struct
    {
        const char* face;
        const char* fixed;
        bool replaced;
    } rows[] = {
        {"Times New Roman", "Times", true}, {"Arial", "Helvetica", true}, {"Courier New", "Courier", true},
        {"arial", "arial", false},          {"Arial ", "Arial ", false},  {"", "", false},
        {"Helvetica", "Helvetica", false},
    };
    for (const auto& row : rows) {
        // The function changes its argument in place, so each row works on its own string. The
        // result tells whether a replacement was made; when it is false, the name must come back
        // unchanged.
        wxString name = row.face;
        EXPECT_EQ(stFixFaceName(name), row.replaced) << row.face;
        EXPECT_EQ(Utf8(name), row.fixed);
    }
}

} // namespace
