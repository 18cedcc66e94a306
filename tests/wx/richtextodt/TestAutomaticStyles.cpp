// Automatic styles: their names, finding or making them in a sheet, naming the direct
// formatting of a whole buffer (with and without undo), removing styles nobody uses, and
// the lists of automatic style names in use.
#include "OdtTestSupport.h"
#include "wxAutomaticStylesHelper.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::AppendParagraph;
using zvotest::Utf8;

// One case of the naming table: set fills a fresh attribute object, base and hint go to
// CreateAutoStyleName, and expected is the full name. The name field just labels a failure.
struct AutoNameRow
{
    const char* name;
    std::function<void(wxRichTextAttr&)> set;
    const char* base;
    const char* hint;
    const char* expected;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<AutoNameRow>& AutoNameRows()
{
    // With base and hint both empty the name starts with "Current"; a hint takes precedence over a
    // base. The words that follow are joined with " + ".
    static const std::vector<AutoNameRow> rows = {
        {"bold", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); }, "", "", "Current + Bold"},
        {"bold italic",
         [](wxRichTextAttr& a) {
             // Italic is set before bold, yet Bold is expected first: the order of the words does
             // not follow the order of the calls.
             a.SetFontStyle(wxFONTSTYLE_ITALIC);
             a.SetFontWeight(wxFONTWEIGHT_BOLD);
         },
         "", "", "Current + Bold + Italic"},
        {"the base starts the name", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); }, "Normal", "",
         "Normal + Bold"},
        {"the hint before the base", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); }, "Normal", "Note",
         "Note + Bold"},
        {"light and other weights", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_LIGHT); }, "", "",
         "Current + Light"},
        {"normal weight", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_NORMAL); }, "", "", "Current + No Bold"},
        {"slant", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_SLANT); }, "", "", "Current + Slant"},
        {"upright", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_NORMAL); }, "", "", "Current + No Italic"},
        {"a colour of the database", [](wxRichTextAttr& a) { a.SetTextColour(*wxRED); }, "", "", "Current + Red Text"},
        {"a colour outside the database", [](wxRichTextAttr& a) { a.SetTextColour(wxColour(1, 2, 3)); }, "", "",
         "Current + Coloured Text"},
        {"a background", [](wxRichTextAttr& a) { a.SetBackgroundColour(*wxBLUE); }, "", "",
         "Current + Blue Background"},
        {"a face", [](wxRichTextAttr& a) { a.SetFontFaceName("Liberation Sans"); }, "", "",
         "Current + Liberation Sans"},
        {"an empty face", [](wxRichTextAttr& a) { a.SetFontFaceName(""); }, "", "", "Current + Face"},
        {"point size", [](wxRichTextAttr& a) { a.SetFontPointSize(14); }, "", "", "Current + 14pt"},
        {"pixel size", [](wxRichTextAttr& a) { a.SetFontPixelSize(20); }, "", "", "Current + 20pt"},
        {"underline", [](wxRichTextAttr& a) { a.SetFontUnderlined(true); }, "", "", "Current + Underline"},
        {"no underline", [](wxRichTextAttr& a) { a.SetFontUnderlined(false); }, "", "", "Current + No Underline"},
        {"effects", [](wxRichTextAttr& a) { a.SetTextEffects(wxTEXT_ATTR_EFFECT_SHADOW); }, "", "",
         "Current + Effects"},
        {"left", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_LEFT); }, "", "", "Current + Left Alignment"},
        {"centre", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }, "", "",
         "Current + Centre Alignment"},
        {"right", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); }, "", "",
         "Current + Right Alignment"},
        {"justified", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED); }, "", "",
         "Current + Justification"},
        {"an alignment without a word", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT); }, "", "",
         "Current + "},
        {"the words of the paragraph attributes in table order",
         [](wxRichTextAttr& a) {
             // These setters run in exactly the reverse of the expected word order, so a name
             // built in call order would fail.
             a.SetOutlineLevel(1);
             a.SetPageBreak();
             // An empty tab list still marks the attribute as present, and presence is what earns
             // the word "Tabs".
             a.SetTabs(wxArrayInt());
             a.SetBulletName("standard/circle");
             a.SetBulletText("*");
             a.SetBulletNumber(3);
             a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC);
             a.SetLineSpacing(15);
             a.SetParagraphSpacingBefore(10);
             a.SetParagraphSpacingAfter(20);
             a.SetRightIndent(30);
             a.SetLeftIndent(40);
         },
         "", "",
         "Current + Left Indent + Right Indent + Spacing After + Spacing Before + Line Spacing + Bullet Style + "
         "Bullet Number + Bullet Text + Bullet Name + Tabs + Page Break + Outline Level"},
        {"list style and link last",
         [](wxRichTextAttr& a) {
             // Again set back to front: the link comes first here and last in the name.
             a.SetURL("http://lab.example");
             a.SetListStyleName("Numbers");
             a.SetTextColour(*wxRED);
         },
         "", "", "Current + Red Text + List Style + URL"},
        {"style names and strikethrough add no word, so the name gets one",
         [](wxRichTextAttr& a) {
             a.SetFontStrikethrough(true);
             a.SetParagraphStyleName("P");
             a.SetCharacterStyleName("C");
         },
         "", "", "Current + Style"},
        {"nothing set, from a base", [](wxRichTextAttr&) {}, "Normal", "", "Normal + Style"},
        {"a hint that is automatic already", [](wxRichTextAttr&) {}, "", "Normal + Bold", "Normal + Bold"},
    };
    return rows;
}

TEST(AutomaticStyleNames, OneWordPerAttributeInTableOrder)
{
    // Naming needs no buffer. The cast is required because the helper can be built from a buffer
    // or from a control, and a bare nullptr would fit both.
    wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
    for (const AutoNameRow& row : AutoNameRows()) {
        SCOPED_TRACE(row.name);
        wxRichTextAttr attr;
        row.set(attr);
        const wxString name = helper.CreateAutoStyleName(attr, row.base, row.hint);
        EXPECT_EQ(Utf8(name), row.expected);
        // The name maker and the recogniser must agree: a name that IsAutomaticStyle rejected
        // could not be told from a user's style later.
        EXPECT_TRUE(wxAutomaticStylesHelper::IsAutomaticStyle(name));
    }
    EXPECT_FALSE(wxAutomaticStylesHelper::IsAutomaticStyle("Normal"));
}

// Only the weight is marked as present, so the formatting yields the single word "Bold".
wxRichTextAttr BoldAttr()
{
    wxRichTextAttr attr;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    return attr;
}

// Follows one sheet through creation, reuse, a different base, a user style with the same
// formatting, the character list, and lookups that have no sheet to work on.
TEST(AutomaticStyleFinding, AStyleIsMadeOnceThenFoundAgain)
{
    wxRichTextStyleSheet sheet;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
    bool created = false;
    // The empty strings are the base and the hint; created is an output that tells a new style
    // from one found again.
    wxRichTextParagraphStyleDefinition* first =
        helper.FindOrCreateAutoParagraphStyle(&sheet, BoldAttr(), "", created, "");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(first->GetName(), "Current + Bold");
    // The definition's own attributes also carry its name, so formatting taken from the style
    // refers back to it.
    EXPECT_EQ(first->GetStyle().GetParagraphStyleName(), "Current + Bold");
    EXPECT_TRUE(first->GetStyle().HasParagraphStyleName());
    // Comparing pointers proves that the same definition is returned, not an equal copy.
    EXPECT_EQ(helper.FindOrCreateAutoParagraphStyle(&sheet, BoldAttr(), "", created, ""), first);
    EXPECT_FALSE(created);
    // Another base is another style; a style named like a user style never answers.
    wxRichTextParagraphStyleDefinition* based =
        helper.FindOrCreateAutoParagraphStyle(&sheet, BoldAttr(), "Normal", created, "");
    EXPECT_TRUE(created);
    EXPECT_EQ(based->GetName(), "Normal + Bold");
    EXPECT_EQ(based->GetBaseStyle(), "Normal");
    // The sheet takes ownership when the definition is added, so it is not deleted here.
    auto* user = new wxRichTextParagraphStyleDefinition("Bold Text");
    user->SetStyle(BoldAttr());
    wxRichTextStyleSheet userSheet;
    userSheet.AddParagraphStyle(user);
    // The formatting and the empty base both match, so the name "Bold Text" is what rules this
    // definition out. Reusing it would tie automatic formatting to a style the user may edit.
    EXPECT_NE(helper.FindOrCreateAutoParagraphStyle(&userSheet, BoldAttr(), "", created, ""), user);
    EXPECT_TRUE(created);

    // Character styles: the same rules in their own list.
    wxRichTextCharacterStyleDefinition* run =
        helper.FindOrCreateAutoCharacterStyle(&sheet, BoldAttr(), "", created, "");
    EXPECT_TRUE(created);
    // The sheet already has a paragraph style of this name, yet no number is added: names are kept
    // apart per kind of style.
    EXPECT_EQ(run->GetName(), "Current + Bold");
    EXPECT_EQ(run->GetStyle().GetCharacterStyleName(), "Current + Bold");
    EXPECT_EQ(helper.FindOrCreateAutoCharacterStyle(&sheet, BoldAttr(), "", created, ""), run);
    EXPECT_FALSE(created);

    // Without a sheet: nothing, and the flag stays as it was.
    created = true;
    // The flag was set to true beforehand, so a lookup that cleared it on failure would be
    // noticed. Callers must test the pointer before trusting the flag.
    EXPECT_EQ(helper.FindOrCreateAutoParagraphStyle(nullptr, BoldAttr(), "", created, ""), nullptr);
    EXPECT_EQ(helper.FindOrCreateAutoCharacterStyle(nullptr, BoldAttr(), "", created, ""), nullptr);
    EXPECT_TRUE(created);
    // This overload takes the sheet from the helper's buffer. A null buffer and, below, a buffer
    // without a sheet both end in nullptr.
    EXPECT_EQ(helper.FindOrCreateAutoParagraphStyle(BoldAttr(), "", created, ""), nullptr);
    wxRichTextBuffer bare;
    wxAutomaticStylesHelper onBare(&bare);
    EXPECT_EQ(onBare.FindOrCreateAutoCharacterStyle(BoldAttr(), "", created, ""), nullptr);
    EXPECT_TRUE(created);
}

// Attributes read from a run or paragraph carry the name of the style they came from (a
// user base, or another automatic style): that name does not keep them from finding the
// style of their formatting.
TEST(AutomaticStyleFinding, ANameInTheAttributesDoesNotHideTheStyleOfTheirFormatting)
{
    wxRichTextStyleSheet sheet;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
    // carried is the name already present in the attributes, base the one passed to the lookup;
    // paragraph chooses which of the two lookups is run.
    const struct
    {
        const char* name;
        bool paragraph;
        const char* carried;
        const char* base;
    } rows[] = {
        {"a run of a user style", false, "Emphasis", "Emphasis"},
        {"a run read from another automatic style", false, "Current + Italic", ""},
        {"a paragraph of a user style", true, "Normal", "Normal"},
        {"a paragraph read from another automatic style", true, "Current + Centre Alignment", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wxRichTextAttr attr = BoldAttr();
        bool created = false;
        if (row.paragraph) {
            attr.SetParagraphStyleName(row.carried);
            wxRichTextParagraphStyleDefinition* first =
                helper.FindOrCreateAutoParagraphStyle(&sheet, attr, row.base, created, "");
            // The attributes still carry the foreign name on this second call. If that name took
            // part in the comparison, the style just made would not match and another would be
            // added.
            EXPECT_EQ(helper.FindOrCreateAutoParagraphStyle(&sheet, attr, row.base, created, ""), first);
        } else {
            attr.SetCharacterStyleName(row.carried);
            wxRichTextCharacterStyleDefinition* first =
                helper.FindOrCreateAutoCharacterStyle(&sheet, attr, row.base, created, "");
            EXPECT_EQ(helper.FindOrCreateAutoCharacterStyle(&sheet, attr, row.base, created, ""), first);
        }
        EXPECT_FALSE(created);
    }
    // Four rows ask twice each, and one style per row and kind of style remains: one with a base
    // and one without in each list. Had the second lookups missed, there would be four in each.
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 2u);
    EXPECT_EQ(sheet.GetCharacterStyleCount(), 2u);
}

TEST(AutomaticStyleFinding, TakenNamesGetANumberIncludingNamesOfLinkedSheets)
{
    wxRichTextStyleSheet sheet;
    // Formatting and name both fit, but the base "Other" does not, so the style cannot be reused
    // and still blocks its name.
    auto* taken = new wxRichTextParagraphStyleDefinition("Current + Bold");
    taken->SetStyle(BoldAttr());
    taken->SetBaseStyle("Other");
    sheet.AddParagraphStyle(taken);
    wxRichTextStyleSheet linked;
    // The linked sheet holds the next candidate. The search goes from "Current + Bold" to "(1)"
    // and settles on "(2)", so no name in the chain is used twice.
    linked.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Current + Bold (1)"));
    sheet.SetNextSheet(&linked);
    wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
    bool created = false;
    wxRichTextParagraphStyleDefinition* made =
        helper.FindOrCreateAutoParagraphStyle(&sheet, BoldAttr(), "", created, "");
    EXPECT_EQ(made->GetName(), "Current + Bold (2)");
    sheet.SetNextSheet(nullptr);
    linked.SetPreviousSheet(nullptr);
    // Only the sheet's own list is searched for a style to reuse.
    auto* linkedBold = new wxRichTextCharacterStyleDefinition("Current + Bold");
    // The linked style has just the formatting wanted, so a search that went down the chain would
    // return it and leave created false.
    linkedBold->SetStyle(BoldAttr());
    linked.AddCharacterStyle(linkedBold);
    sheet.SetNextSheet(&linked);
    wxRichTextCharacterStyleDefinition* run =
        helper.FindOrCreateAutoCharacterStyle(&sheet, BoldAttr(), "", created, "");
    EXPECT_TRUE(created);
    // Reuse looks at one sheet while the name check looks at the chain: the linked style is not
    // taken, but its name still forces the number.
    EXPECT_EQ(run->GetName(), "Current + Bold (1)");
    // The links are cut before the locals go out of scope. linked is declared later and destroyed
    // first, and sheet must not be left pointing at it.
    sheet.SetNextSheet(nullptr);
    linked.SetPreviousSheet(nullptr);
}

// With withNumber false the number argument is ignored and the attribute stays absent, which is
// different from a number of zero.
wxRichTextAttr Numbered(int number, bool withNumber)
{
    wxRichTextAttr attr;
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    if (withNumber)
        attr.SetBulletNumber(number);
    return attr;
}

TEST(AutomaticStyleFinding, BulletNumbersSeparateParagraphStylesOnlyWhenBothHaveOne)
{
    // same says whether the second paragraph lookup should return the first style. A number
    // missing on either side counts as a match; 1 against 2 does not.
    const struct
    {
        const char* name;
        wxRichTextAttr first;
        wxRichTextAttr second;
        bool same;
    } rows[] = {
        {"two numbers", Numbered(1, true), Numbered(2, true), false},
        {"the same number", Numbered(2, true), Numbered(2, true), true},
        {"with and without a number", Numbered(1, true), Numbered(0, false), true},
        {"without and with a number", Numbered(0, false), Numbered(5, true), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new sheet for each row keeps styles made by earlier rows from answering the lookups.
        wxRichTextStyleSheet sheet;
        wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
        bool created = false;
        auto* first = helper.FindOrCreateAutoParagraphStyle(&sheet, row.first, "", created, "");
        auto* second = helper.FindOrCreateAutoParagraphStyle(&sheet, row.second, "", created, "");
        EXPECT_EQ(first == second, row.same);
        // created now holds the result of the second call, so it must be the opposite of finding
        // the first style again.
        EXPECT_EQ(created, !row.same);
        // For character styles the bullet number always counts.
        auto* run1 = helper.FindOrCreateAutoCharacterStyle(&sheet, row.first, "", created, "");
        auto* run2 = helper.FindOrCreateAutoCharacterStyle(&sheet, row.second, "", created, "");
        // The expectation is worked out from the row, not taken from same: with a number on one
        // side only, the flags differ and two character styles result, although the paragraph
        // lookup gave one.
        EXPECT_EQ(run1 == run2, row.first.GetFlags() == row.second.GetFlags() &&
                                    row.first.GetBulletNumber() == row.second.GetBulletNumber());
    }
}

TEST(AutomaticStyleFinding, CharacterStylesKeepTextAttributesOnlyAndNamelessStylesAreFoundAgain)
{
    wxRichTextAttr attr = BoldAttr();
    // A margin belongs to the text box part of the attributes and not to the text formatting, so
    // it shows what each kind of style keeps.
    attr.GetTextBoxAttr().GetMargins().GetLeft().SetValue(5, wxTEXT_ATTR_UNITS_PIXELS);
    wxRichTextStyleSheet sheet;
    wxAutomaticStylesHelper helper(static_cast<wxRichTextBuffer*>(nullptr));
    bool created = false;
    auto* paragraph = helper.FindOrCreateAutoParagraphStyle(&sheet, attr, "", created, "");
    EXPECT_FALSE(paragraph->GetStyle().GetTextBoxAttr().IsDefault()) << "a paragraph style keeps the box";
    auto* run = helper.FindOrCreateAutoCharacterStyle(&sheet, attr, "", created, "");
    EXPECT_TRUE(run->GetStyle().GetTextBoxAttr().IsDefault()) << "a character style holds text attributes only";
    // Strikethrough alone gives no word; the name is still automatic and found again.
    wxRichTextAttr struck;
    // With no word to describe it, such a style can be found again by its formatting alone; its
    // name says nothing about strikethrough.
    struck.SetFontStrikethrough(true);
    auto* once = helper.FindOrCreateAutoCharacterStyle(&sheet, struck, "", created, "");
    EXPECT_TRUE(created);
    EXPECT_EQ(once->GetName(), "Current + Style");
    EXPECT_EQ(helper.FindOrCreateAutoCharacterStyle(&sheet, struck, "", created, ""), once);
    EXPECT_FALSE(created);
    // One bold and one struck style. The repeated lookup has added nothing.
    EXPECT_EQ(sheet.GetCharacterStyleCount(), 2u);
}

// A control with a sheet of its own, and a record of the style-sheet events it gets.
class AutomaticStylesInAControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Styles");
        // The frame owns the control and destroys it. The id is an arbitrary one that the tests
        // look for in the event.
        ctrl = new wxRichTextCtrl(frame, 4711);
        // The control keeps a pointer and does not own the sheet, which is a member of this class.
        ctrl->SetStyleSheet(&sheet);
        // The old and the new sheet are expected to be the same object: the event announces that
        // the sheet's contents changed, not that it was exchanged.
        ctrl->Bind(wxEVT_RICHTEXT_STYLESHEET_CHANGED, [this](wxRichTextEvent& event) {
            events.push_back({event.GetId(), event.GetEventObject() == ctrl,
                              event.GetOldStyleSheet() == &sheet && event.GetNewStyleSheet() == &sheet});
        });
    }
    void TearDown() override
    {
        // The sheet is detached first because destroying a frame is deferred: the control can
        // still exist when the member sheet is already gone.
        ctrl->SetStyleSheet(nullptr);
        frame->Destroy();
    }
    // "plain BOLD red" with the middle word bold and the last red, the paragraph centred.
    void Write()
    {
        ctrl->WriteText("plain BOLD red");
        // The control's ranges exclude their end. "BOLD" occupies positions 6 to 9, hence (6, 10),
        // and "red" occupies 11 to 13, hence (11, 14).
        ctrl->SetStyle(wxRichTextRange(6, 10), BoldAttr());
        wxRichTextAttr red;
        red.SetTextColour(*wxRED);
        ctrl->SetStyle(wxRichTextRange(11, 14), red);
        wxRichTextAttr centre;
        centre.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        // The flag keeps the alignment on the paragraph. Otherwise the runs could take it up as
        // well and would no longer be free of formatting.
        ctrl->SetStyleEx(wxRichTextRange(0, 14), centre, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    }
    // The paragraph style and the character style names of the runs, in order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (auto node = ctrl->GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
            auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
            // The "P:" prefix marks where a paragraph begins in the flat list; the entries after
            // it are its runs, with an empty string for a run that names no style.
            names.push_back("P:" + Utf8(paragraph->GetAttributes().GetParagraphStyleName()));
            for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext())
                names.push_back(Utf8(child->GetData()->GetAttributes().GetCharacterStyleName()));
        }
        return names;
    }
    // The facts are copied out while the event is being handled, because the event object does not
    // outlive its handler.
    struct Event
    {
        int id;
        bool fromControl;
        bool sheets;
    };

    wxRichTextStyleSheet sheet;
    wxFrame* frame = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
    std::vector<Event> events;
};

TEST_F(AutomaticStylesInAControl, EveryFormattedParagraphAndRunNamesAStyleAndUndoTakesItBack)
{
    Write();
    const std::vector<std::string> before = Names();
    // Writing and formatting the text has already recorded commands, so the test compares against
    // this count and not against zero.
    const size_t commands = ctrl->GetCommandProcessor()->GetCommands().GetCount();
    wxAutomaticStylesHelper helper(ctrl);
    EXPECT_EQ(helper.GetBuffer(), &ctrl->GetBuffer());
    EXPECT_EQ(helper.GetRichTextCtrl(), ctrl);
    ASSERT_TRUE(helper.EnsureStylesAreNamed(wxRICHTEXT_SETSTYLE_WITH_UNDO));
    const std::vector<std::string> named = Names();
    // After the paragraph come four runs: "plain ", "BOLD", the space between the words, and
    // "red". The two plain ones stay empty.
    EXPECT_EQ(named, (std::vector<std::string>{"P:Current + Centre Alignment", "", "Current + Bold", "",
                                               "Current + Red Text"}))
        << "runs without formatting name no style";
    // The paragraph and its runs are named in a single command, so that one Undo takes back the
    // whole step.
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCommands().GetCount(), commands + 1);
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Change Style");
    // Three styles were created but one event is sent, after which a listener can refresh once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, 4711);
    EXPECT_TRUE(events[0].fromControl);
    EXPECT_TRUE(events[0].sheets);
    // Undo must bring back the names as they were before, and Redo the named state, without the
    // helper being called again.
    ctrl->Undo();
    EXPECT_EQ(Names(), before);
    ctrl->Redo();
    EXPECT_EQ(Names(), named);
}

TEST_F(AutomaticStylesInAControl, NothingToNameGivesNoActionAndNoEvent)
{
    wxAutomaticStylesHelper helper(ctrl);
    ctrl->WriteText("plain");
    const size_t commands = ctrl->GetCommandProcessor()->GetCommands().GetCount();
    // Having nothing to do is success, so true does not mean that anything changed.
    EXPECT_TRUE(helper.EnsureStylesAreNamed(wxRICHTEXT_SETSTYLE_WITH_UNDO));
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCommands().GetCount(), commands);
    EXPECT_TRUE(events.empty());
    // Without the undo flag the naming is no command either.
    ctrl->SetStyle(wxRichTextRange(0, 5), BoldAttr());
    // With flags 0 the names are written straight into the buffer. New styles still trigger the
    // event, since listeners need it whether or not the step can be undone.
    EXPECT_TRUE(helper.EnsureStylesAreNamed(0));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCommands().GetCount(), commands + 1) << "the SetStyle only";
    EXPECT_TRUE(helper.EnsureStylesAreNamed(wxRICHTEXT_SETSTYLE_WITH_UNDO));
    EXPECT_EQ(events.size(), 1u) << "everything is named already";
    EXPECT_EQ(ctrl->GetCommandProcessor()->GetCommands().GetCount(), commands + 1);
}

TEST(AutomaticStylesInABuffer, RunsAndParagraphsThatNameAStyleOrOnlyALinkStayAsTheyAre)
{
    zvotest::OdtJournal journal;
    // Each string becomes a run of its own. Run 0 will have bold and a style name, run 1 just a
    // link, run 2 just bold, and run 3 nothing; of these, run 2 alone should receive a name.
    wxRichTextParagraph* named = journal.Paragraph({"a", "b", "c", "d"}, "Normal");
    wxRichTextAttr styled = BoldAttr();
    styled.SetCharacterStyleName("Emphasis");
    zvotest::OdtJournal::Run(named, 0)->SetAttributes(styled);
    wxRichTextAttr link;
    link.SetURL("http://lab.example");
    zvotest::OdtJournal::Run(named, 1)->SetAttributes(link);
    zvotest::OdtJournal::Run(named, 2)->SetAttributes(BoldAttr());
    wxRichTextParagraph* unnamed = journal.Paragraph({"x"}, "");
    unnamed->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // Right-aligned like the paragraph before it but without children, so the different outcome
    // can only come from the lack of children.
    auto* empty = new wxRichTextParagraph(&journal.buffer);
    empty->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    journal.buffer.AppendChild(empty);
    auto* table = new wxRichTextTable(unnamed);
    table->CreateTable(1, 1);
    // The bold is put on the paragraph inside the cell, not on the table object itself.
    table->GetCell(0, 0)->GetChildren().GetFirst()->GetData()->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
    unnamed->AppendChild(table);
    // Children appended by hand have no valid positions until the ranges are recomputed, so this
    // precedes any work on the buffer.
    journal.buffer.UpdateRanges();
    const size_t paragraphStyles = journal.sheet.GetParagraphStyleCount();

    std::vector<wxRichTextEvent> seen;
    wxEvtHandler listener;
    listener.Bind(wxEVT_RICHTEXT_STYLESHEET_CHANGED, [&seen](wxRichTextEvent& event) { seen.push_back(event); });
    // With no control to receive events, the buffer passes them to the handlers registered with
    // it.
    journal.buffer.AddEventHandler(&listener);
    wxAutomaticStylesHelper helper(&journal.buffer);
    EXPECT_EQ(helper.GetRichTextCtrl(), nullptr);
    EXPECT_TRUE(helper.EnsureStylesAreNamed(wxRICHTEXT_SETSTYLE_WITH_UNDO)) << "no control: no undo";
    // The buffer holds a bare pointer, so the listener is taken off again as soon as the call is
    // over.
    journal.buffer.RemoveEventHandler(&listener);

    EXPECT_EQ(zvotest::OdtJournal::Run(named, 0)->GetAttributes().GetCharacterStyleName(), "Emphasis");
    EXPECT_EQ(zvotest::OdtJournal::Run(named, 1)->GetAttributes().GetCharacterStyleName(), "");
    EXPECT_EQ(zvotest::OdtJournal::Run(named, 2)->GetAttributes().GetCharacterStyleName(), "Current + Bold");
    EXPECT_EQ(named->GetAttributes().GetParagraphStyleName(), "Normal");
    EXPECT_EQ(unnamed->GetAttributes().GetParagraphStyleName(), "Current + Right Alignment");
    EXPECT_EQ(empty->GetAttributes().GetParagraphStyleName(), "") << "a paragraph without children is passed over";
    EXPECT_EQ(table->GetAttributes().GetCharacterStyleName(), "") << "a table carries no formatting of its own";
    // The right-aligned paragraph accounts for the one new style; the childless paragraph and the
    // bold one in the cell add none.
    EXPECT_EQ(journal.sheet.GetParagraphStyleCount(), paragraphStyles + 1);
    ASSERT_EQ(seen.size(), 1u);
    // There is no control to supply an id or a source object, so a listener must cope with -1 and
    // a null object.
    EXPECT_EQ(seen[0].GetId(), -1);
    EXPECT_EQ(seen[0].GetEventObject(), nullptr);
    // A new paragraph formatted like one named before: named with the existing styles,
    // nothing created, no event.
    wxRichTextParagraph* like = journal.Paragraph({"y"}, "");
    like->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    zvotest::OdtJournal::Run(like, 0)->SetAttributes(BoldAttr());
    journal.buffer.UpdateRanges();
    // Counted after the first naming, so "Current + Bold" is already included and should be
    // reused.
    const size_t characterStyles = journal.sheet.GetCharacterStyleCount();
    // The listener goes back on for this second pass, otherwise the unchanged event count would
    // prove nothing.
    journal.buffer.AddEventHandler(&listener);
    EXPECT_TRUE(helper.EnsureStylesAreNamed(0));
    journal.buffer.RemoveEventHandler(&listener);
    EXPECT_EQ(like->GetAttributes().GetParagraphStyleName(), "Current + Right Alignment");
    EXPECT_EQ(zvotest::OdtJournal::Run(like, 0)->GetAttributes().GetCharacterStyleName(), "Current + Bold");
    EXPECT_EQ(journal.sheet.GetCharacterStyleCount(), characterStyles);
    EXPECT_EQ(seen.size(), 1u);

    // There is formatting to name but no sheet to put a style in, and that is reported as false,
    // unlike the case of nothing to name.
    wxRichTextBuffer noSheet;
    AppendParagraph(noSheet, {"x"})->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_FALSE(wxAutomaticStylesHelper(&noSheet).EnsureStylesAreNamed(0));
    // Null is accepted by both constructors and reported on use; the casts pick the buffer one
    // here and the control one below.
    EXPECT_FALSE(wxAutomaticStylesHelper(static_cast<wxRichTextBuffer*>(nullptr)).EnsureStylesAreNamed(0));
    EXPECT_FALSE(wxAutomaticStylesHelper(static_cast<wxRichTextCtrl*>(nullptr)).EnsureStylesAreNamed(0));
}

TEST(AutomaticStylesRemoval, StylesNobodyUsesGoTheBasesOfUsedOnesStay)
{
    wxRichTextStyleSheet sheet;
    // The flag selects the paragraph or the character list, and the sheet owns what is added. A
    // base is stored by name, so it may be given before that style exists, as the loops below
    // need.
    auto add = [&sheet](const char* name, const char* base, bool paragraph) {
        if (paragraph) {
            auto* def = new wxRichTextParagraphStyleDefinition(name);
            def->SetBaseStyle(base);
            sheet.AddParagraphStyle(def);
        } else {
            auto* def = new wxRichTextCharacterStyleDefinition(name);
            def->SetBaseStyle(base);
            sheet.AddCharacterStyle(def);
        }
    };
    // "Normal + Bold" will be used and keeps "Normal" through its base. "Loop A" and "Loop B" are
    // each other's base, so following the bases must stop at a style already seen.
    add("Normal", "", true);
    add("Normal + Bold", "Normal", true);
    add("Unused", "", true);
    add("Loop A", "Loop B", true);
    add("Loop B", "Loop A", true);
    // These two refer to each other but no text uses them. Being somebody's base is not enough;
    // the chain has to start at a style in use.
    add("Lonely Loop", "Lonely Loop 2", true);
    add("Lonely Loop 2", "Lonely Loop", true);
    add("Emphasis", "", false);
    add("Current + Italic", "Emphasis", false);
    add("Never", "", false);
    // The name is in use as a paragraph style, but not as a character style. The two kinds are
    // judged separately, so this one goes.
    add("Normal", "", false);
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Unused List"));

    wxRichTextBuffer buffer;
    wxRichTextParagraph* first = AppendParagraph(buffer, {"a", "b"});
    first->GetAttributes().SetParagraphStyleName("Normal + Bold");
    wxRichTextAttr italic;
    italic.SetCharacterStyleName("Current + Italic");
    first->GetChildren().GetFirst()->GetData()->SetAttributes(italic);
    AppendParagraph(buffer, {"c"})->GetAttributes().SetParagraphStyleName("Loop A");
    // This name has no definition in the sheet; the removal has to pass over it and still succeed.
    AppendParagraph(buffer, {"d"})->GetAttributes().SetParagraphStyleName("Gone");
    EXPECT_TRUE(wxAutomaticStylesHelper::RemoveUnusedStyles(&buffer, &sheet));

    std::vector<std::string> left;
    // Paragraph styles are listed before character styles, each in sheet order, so the comparison
    // also shows that the survivors keep their order.
    for (size_t i = 0; i < sheet.GetParagraphStyleCount(); ++i)
        left.push_back("P:" + Utf8(sheet.GetParagraphStyle(i)->GetName()));
    for (size_t i = 0; i < sheet.GetCharacterStyleCount(); ++i)
        left.push_back("C:" + Utf8(sheet.GetCharacterStyle(i)->GetName()));
    EXPECT_EQ(left, (std::vector<std::string>{"P:Normal", "P:Normal + Bold", "P:Loop A", "P:Loop B", "C:Emphasis",
                                              "C:Current + Italic"}));
    // The list style is unused as well but remains, since the removal covers paragraph and
    // character styles.
    EXPECT_EQ(sheet.GetListStyleCount(), 1u);
    // A missing buffer must not be read as "nothing is in use", which would empty the sheet; the
    // count below confirms that the four styles are still there.
    EXPECT_TRUE(wxAutomaticStylesHelper::RemoveUnusedStyles(nullptr, &sheet));
    EXPECT_TRUE(wxAutomaticStylesHelper::RemoveUnusedStyles(&buffer, nullptr));
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 4u) << "without a buffer nothing is taken";
}

TEST_F(AutomaticStylesInAControl, TheAutomaticNamesInUseAreListedOnce)
{
    Write();
    // The lists are gathered from names in the text, so the direct formatting has to be named
    // first.
    wxAutomaticStylesHelper(ctrl).EnsureStylesAreNamed(0);
    ctrl->SetInsertionPointEnd();
    ctrl->Newline();
    ctrl->WriteText("user");
    wxRichTextAttr user;
    user.SetParagraphStyleName("Normal");
    // "user" is four characters long, so the range runs from four before the insertion point up to
    // it. Its paragraph is given a name without " + ", which must not be listed.
    ctrl->SetStyleEx(wxRichTextRange(ctrl->GetInsertionPoint() - 4, ctrl->GetInsertionPoint()), user,
                     wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    wxAutoStyleLists lists;
    // Left over on purpose: GetAutoStyles has to empty the lists before filling them, or this
    // entry would survive.
    lists.m_paragraphStyles.Add("stale");
    lists.GetAutoStyles(ctrl);
    EXPECT_EQ(lists.m_paragraphStyles, wxArrayString(1, wxString("Current + Centre Alignment")));
    // The names are expected in the order in which the text first uses them.
    const wxString runs[] = {"Current + Bold", "Current + Red Text"};
    EXPECT_EQ(lists.m_characterStyles, wxArrayString(2, runs));

    wxAutoStyleLists other;
    // Three additions leave two entries, because a name already present is skipped.
    other.AddCharacterStyle("Current + Bold");
    other.AddCharacterStyle("Extra + Style");
    other.AddCharacterStyle("Extra + Style");
    other.AddParagraphStyle("P + Q");
    EXPECT_EQ(other.m_characterStyles.size(), 2u);
    // Merging appends what is missing and keeps the existing order: two names joined with "Current
    // + Bold" and "Extra + Style" give three, not four.
    lists.Merge(other);
    const wxString merged[] = {"Current + Bold", "Current + Red Text", "Extra + Style"};
    EXPECT_EQ(lists.m_characterStyles, wxArrayString(3, merged));
    const wxString paragraphs[] = {"Current + Centre Alignment", "P + Q"};
    EXPECT_EQ(lists.m_paragraphStyles, wxArrayString(2, paragraphs));
    // A null control still clears both lists, so no names from an earlier control linger.
    lists.GetAutoStyles(nullptr);
    EXPECT_TRUE(lists.m_paragraphStyles.empty());
    EXPECT_TRUE(lists.m_characterStyles.empty());
}

} // namespace
