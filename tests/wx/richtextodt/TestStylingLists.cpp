// Lists through automatic styles: numbering and continuing, levels going back and down,
// outline texts, promotion at the ends, levels out of range as a journal file may hold
// them, paragraphs into and out of lists, the extent of a list and the two range
// conventions, undo and the sheet-changed event.
#include "StylingTestSupport.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::Attr;
using zvotest::PLAIN;
using zvotest::StyledJournal;
using zvotest::Utf8;

// "<level> #<number>" and the bullet text when there is one, per paragraph; "-" for what
// is not set.
std::vector<std::string> ListState(StyledJournal& journal)
{
    std::vector<std::string> state;
    for (size_t i = 0; i < journal.Buffer().GetChildCount(); ++i) {
        const wxRichTextParagraph* paragraph = journal.Paragraph(i);
        // Children that are not paragraphs give null and leave no entry in the list.
        if (!paragraph)
            continue;
        const wxRichTextAttr& attr = paragraph->GetAttributes();
        // The flags are asked, not the values, so an unset level shows as "-" and cannot be
        // mistaken for level 0.
        std::string line = attr.HasOutlineLevel() ? std::to_string(attr.GetOutlineLevel()) : "-";
        // This is the number stored in the paragraph, which can differ from the one in the bullet
        // text: "0 #9 4" stores 9 but reads 4.
        line += attr.HasBulletNumber() ? " #" + std::to_string(attr.GetBulletNumber()) : " #-";
        if (attr.HasBulletText())
            line += " " + Utf8(attr.GetBulletText());
        state.push_back(line);
    }
    return state;
}

// A paragraph with a raw outline level and no other list attribute than the list name, as
// a journal file written elsewhere may hold it.
wxRichTextParagraph* AddLoadedItem(StyledJournal& journal, const wxString& list, int level, const char* text)
{
    wxRichTextAttr attr;
    attr.SetListStyleName(list);
    attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    // The level goes in as it is, with no limit, so a test can store -3 or 1000.
    attr.SetOutlineLevel(level);
    return journal.Add(attr, {{text, PLAIN}});
}

// One case: build a journal, run one command over all of it and compare the outcome as ListState
// writes it.
struct NumberingRow
{
    const char* name;
    std::function<void(StyledJournal&)> build;
    std::function<bool(wxAutomaticStylesHelper&, const wxRichTextRange&)> call; // on the whole buffer
    std::vector<std::string> state;
};

std::vector<NumberingRow> NumberingRows()
{
    // Without the renumber flag, NumberList keeps the stored numbers and only counts the bullet
    // texts on. With 3, 9 and none stored at level 0, then none and 4 at level 1, the texts read
    // 3, 4, 5, 5.1, 5.2, while 9 and 4 stay stored and the gaps stay gaps.
    const int noUndo = 0;
    // With this flag the stored numbers are replaced, and a start of -1 counts from 1. A deeper
    // level starts again after a return to a higher one: levels 0, 1, 1, 0, 1, 2 give 1, 1.1, 1.2,
    // 2, 2.1, 2.1.1.
    const int renumber = wxRICHTEXT_SETSTYLE_RENUMBER;
    // Returns a build function for a list of level and number pairs, where the number -1 leaves
    // the paragraph without one. The vector is copied into the returned function because that
    // function outlives this call.
    const auto items = [](const char* list, std::vector<std::pair<int, int>> levelsAndNumbers) {
        return [list, levelsAndNumbers](StyledJournal& j) {
            for (const auto& [level, number] : levelsAndNumbers)
                j.AddItem(list, level, "item", number);
        };
    };
    return {
        {"renumbered from 5",
         items("Numbered List 1", {{0, 1}, {0, 1}, {0, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // The start of 5 overrides the stored 1 and 1 as well as the missing number, giving
             // 5, 6, 7.
             return h.NumberList(r, wxString("Numbered List 1"), renumber, 5);
         },
         {"0 #5", "0 #6", "0 #7"}},
        {"continuing keeps every stored number and counts on from the first",
         items("Outline List 1", {{0, 3}, {0, 9}, {0, -1}, {1, -1}, {1, 4}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, noUndo, -1); },
         {"0 #3 3", "0 #9 4", "0 #- 5", "1 #- 5.1", "1 #4 5.2"}},
        {"back to level 0 counts on; down again starts at 1",
         items("Outline List 1", {{0, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1}, {2, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, renumber, 1); },
         {"0 #1 1", "1 #1 1.1", "1 #2 1.2", "0 #2 2", "1 #1 2.1", "2 #1 2.1.1"}},
        {"renumbering without a start begins at 1",
         items("Numbered List 1", {{0, 7}, {0, 8}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, renumber, -1); },
         {"0 #1", "0 #2"}},
        {"a given list style replaces the paragraphs' own",
         items("Bullet List 1", {{0, -1}, {1, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // The named list wins over the paragraphs' bullet list, which shows in the texts 1
             // and 1.1 that they now have.
             return h.NumberList(r, wxString("Outline List 1"), renumber, 1);
         },
         {"0 #1 1", "1 #1 1.1"}},
        {"an unknown list name numbers each paragraph in its own list",
         items("Outline List 1", {{0, -1}, {0, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // An unknown name is not an error: the call still returns true and works as if no
             // list had been given.
             return h.NumberList(r, wxString("No Such List"), renumber, 1);
         },
         {"0 #1 1", "0 #2 2"}},
        {"a paragraph in no list is passed over",
         [](StyledJournal& j) {
             // The plain paragraph gets no number and does not use one up, nor does it end the
             // count: the items around it become 1 and 2.
             j.AddItem("Numbered List 1", 0, "one");
             j.Add({{"plain", PLAIN}});
             j.AddItem("Numbered List 1", 0, "two");
         },
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, renumber, 1); },
         {"0 #1", "- #-", "0 #2"}},
        {"a given level for every paragraph",
         items("Numbered List 1", {{0, -1}, {2, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, renumber, 1, 3); },
         {"3 #1", "3 #2"}},
        {"promoting level 0 leaves it at 0 and numbers it",
         items("Numbered List 1", {{0, 4}, {2, 4}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.PromoteList(1, r, nullptr, noUndo); },
         {"0 #1", "1 #1"}},
        {"demoting level 9 leaves it at 9",
         items("Numbered List 1", {{9, 4}, {8, 4}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.PromoteList(-1, r, nullptr, noUndo); },
         {"9 #1", "9 #2"}},
        {"promoting by a name",
         items("Outline List 1", {{1, -1}, {2, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // A positive amount moves towards level 0, so levels 1 and 2 become 0 and 1; a
             // negative one moves deeper. PromoteList stops at 0 and at 9, and numbers from 1 even
             // without the renumber flag: in the rows above, stored 4s become 1 or 2.
             return h.PromoteList(1, r, wxString("Outline List 1"), noUndo);
         },
         {"0 #1 1", "1 #1 1.1"}},
        {"loaded levels beyond the ten are brought into them",
         [](StyledJournal& j) {
             // Levels are held between 0 and 9: 14 and 1000 become 9, -3 becomes 0. The level 0
             // paragraph in between makes the last one start again at 1.
             AddLoadedItem(j, "Outline List 1", 14, "deep");
             AddLoadedItem(j, "Outline List 1", -3, "negative");
             AddLoadedItem(j, "Outline List 1", 1000, "far");
         },
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.NumberList(r, nullptr, renumber, 1); },
         {"9 #1", "0 #1 1", "9 #1"}},
        {"a given level beyond the ten",
         items("Numbered List 1", {{0, -1}}),
         [=](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // The level argument is limited in the same way as a stored level, so 25 gives 9.
             return h.NumberList(r, nullptr, renumber, 1, 25);
         },
         {"9 #1"}},
    };
}

TEST(StylingLists, NumberingRenumberingAndPromotion)
{
    for (const NumberingRow& row : NumberingRows()) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        row.build(journal);
        journal.Layout();
        wxAutomaticStylesHelper helper(journal.ctrl);
        // The numbering commands take the end of the range as included, so the buffer's last
        // position is passed as it is.
        const wxRichTextRange whole(0, journal.Buffer().GetOwnRange().GetEnd());
        EXPECT_TRUE(row.call(helper, whole));
        EXPECT_EQ(ListState(journal), row.state);
    }
}

// The numbered paragraph takes its level's look from the list style.
TEST(StylingLists, NumberedParagraphsTakeTheirLevelsAttributes)
{
    StyledJournal journal;
    AddLoadedItem(journal, "Numbered List 1", 2, "item");
    // Level 40 has no entry in the list style; the paragraph must get the look of level 9, the
    // last one.
    AddLoadedItem(journal, "Numbered List 1", 40, "loaded");
    journal.Layout();
    wxAutomaticStylesHelper helper(journal.ctrl);
    ASSERT_TRUE(helper.NumberList(wxRichTextRange(0, 12), nullptr, wxRICHTEXT_SETSTYLE_RENUMBER));
    const wxRichTextListStyleDefinition* list = journal.sheet.FindListStyle("Numbered List 1");
    const struct
    {
        size_t paragraph;
        int level;
    } rows[] = {{0, 2}, {1, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.paragraph);
        const wxRichTextAttr& attr = journal.Paragraph(row.paragraph)->GetAttributes();
        // The expected look is read from the sheet's list style, so the test holds whatever
        // indents and bullets that style defines.
        EXPECT_EQ(attr.GetLeftIndent(), list->GetLevelAttributes(row.level)->GetLeftIndent());
        EXPECT_EQ(attr.GetBulletStyle(), list->GetLevelAttributes(row.level)->GetBulletStyle());
        EXPECT_EQ(attr.GetListStyleName(), "Numbered List 1");
    }
}

struct IntoListRow
{
    const char* name;
    std::function<void(StyledJournal&)> build;
    int flags;
    // Read as the level only together with wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL. The other rows pass
    // -1 and let the level follow from the paragraph.
    int specifiedLevel;
    std::string paragraphStyle;
    // The level's indent plus the indent of the paragraph's own style or formatting. The rows
    // expect 60 at level 0 and 60 more for each level: 120 at 1, 180 at 2, 600 at 9.
    int leftIndent;
    int level;
    // Expected after a call with start number 3. Putting a paragraph into a list gives it no
    // number by itself: a stored 6 is kept, and 3 appears only with the renumber flag.
    int number; // -1: none
};

TEST(StylingLists, ParagraphsPutIntoAList)
{
    const auto centreBold = Attr([](wxRichTextAttr& a) {
        a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        a.SetFontWeight(wxFONTWEIGHT_BOLD);
    });
    const int level = wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL;
    const IntoListRow rows[] = {
        {"a user style stays, its indent under the level's",
         [](StyledJournal& j) {
             // "Indented" brings 100 of its own and level 1 adds 120. The style name stays, as the
             // paragraph has no formatting beyond that style.
             j.AddStyled("Indented", {{"x", PLAIN}});
         },
         level, 1, "Indented", 100 + 120, 1, -1},
        {"a heading stays a heading",
         [](StyledJournal& j) {
             j.AddStyled("Heading 1", {{"x", PLAIN}});
         },
         level, 0, "Heading 1", 60, 0, -1},
        {"direct formatting becomes an automatic style",
         [=](StyledJournal& j) {
             // Centring and bold would have no name of their own in the list, so they go into an
             // automatic paragraph style. Neither is an indent, so the total is just the 180 of
             // level 2.
             j.Add(centreBold, {{"x", PLAIN}});
         },
         level, 2, "Current + Bold + Centre Alignment", 180, 2, -1},
        {"the level from the indent",
         [](StyledJournal& j) {
             // An indent of 240 is that of level 3, so the paragraph lands there. It also counts
             // as the paragraph's own, and the level's 240 comes on top: 480 in all.
             j.Add(Attr([](wxRichTextAttr& a) { a.SetLeftIndent(240, 0); }), {{"x", PLAIN}});
         },
         0, -1, "Current + Left Indent", 240 + 240, 3, -1},
        {"the level from the outline level", [](StyledJournal& j) { AddLoadedItem(j, "Bullet List 1", 4, "x"); }, 0, -1,
         "Current + Outline Level", 300, 4, -1},
        {"a loaded level beyond the ten", [](StyledJournal& j) { AddLoadedItem(j, "Bullet List 1", 31, "x"); }, 0, -1,
         "Current + Outline Level", 600, 9, -1},
        {"a given level beyond the ten",
         [](StyledJournal& j) {
             // Level 12 is brought down to 9, whose indent is 600.
             j.Add({{"x", PLAIN}});
         },
         level, 12, "Current + Style", 600, 9, -1},
        {"a stored number is kept, the old level's indent not counted twice",
         [](StyledJournal& j) { j.AddItem("Bullet List 1", 0, "x", 6); }, 0, -1,
         "Current + Left Indent + Outline Level", 60, 0, 6},
        {"renumbered from the start", [](StyledJournal& j) { j.AddItem("Bullet List 1", 0, "x", 6); },
         wxRICHTEXT_SETSTYLE_RENUMBER, -1, "Current + Left Indent + Outline Level", 60, 0, 3},
    };
    for (const IntoListRow& row : rows) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        row.build(journal);
        journal.Layout();
        wxAutomaticStylesHelper helper(journal.ctrl);
        // ASSERT is used because the checks below describe the paragraph after a successful call.
        // The range 0, 1 is enough to reach the single paragraph.
        ASSERT_TRUE(
            helper.SetListStyle(wxRichTextRange(0, 1), wxString("Numbered List 1"), row.flags, 3, row.specifiedLevel));
        const wxRichTextAttr& attr = journal.Paragraph(0)->GetAttributes();
        EXPECT_EQ(Utf8(attr.GetParagraphStyleName()), row.paragraphStyle);
        EXPECT_EQ(attr.GetLeftIndent(), row.leftIndent);
        EXPECT_EQ(attr.GetListStyleName(), "Numbered List 1");
        EXPECT_TRUE(attr.HasListStyleName());
        EXPECT_EQ(attr.GetOutlineLevel(), row.level);
        EXPECT_EQ(attr.HasBulletNumber() ? attr.GetBulletNumber() : -1, row.number);
        // The automatic style holds the paragraph's formatting, never the list.
        if (wxRichTextParagraphStyleDefinition* style = journal.sheet.FindParagraphStyle(attr.GetParagraphStyleName());
            style && wxAutomaticStylesHelper::IsAutomaticStyle(style->GetName())) {
            // The outline level is left out of this mask on purpose of the check: rows above
            // expect "Current + Outline Level", a style that does hold it.
            const long listFlags = wxTEXT_ATTR_LIST_STYLE_NAME | wxTEXT_ATTR_BULLET_STYLE | wxTEXT_ATTR_BULLET_NUMBER |
                                   wxTEXT_ATTR_BULLET_TEXT | wxTEXT_ATTR_BULLET_NAME;
            EXPECT_EQ(style->GetStyle().GetFlags() & listFlags, 0);
            // The name is checked besides the flag, because attributes can keep a name whose flag
            // is not set.
            EXPECT_TRUE(style->GetStyle().GetListStyleName().empty());
        }
    }
}

TEST(StylingLists, ParagraphsTakenOutOfTheirLists)
{
    StyledJournal journal;
    wxRichTextParagraph* indented = journal.AddItem("Numbered List 1", 1, "indented");
    // The paragraph now names a user style and also has bold set directly. Leaving the list puts
    // it back to the style alone, so the bold goes too.
    indented->GetAttributes().SetParagraphStyleName("Indented");
    indented->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
    wxRichTextParagraph* stored = journal.AddItem("Numbered List 1", 0, "stored name");
    stored->GetAttributes().SetParagraphStyleName("Indented");
    // Removes the flag but leaves the name in the attributes. ClearListStyle must still find
    // "Indented" by that name and restore the style.
    stored->GetAttributes().RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    // With no paragraph style to go back to, this one is left without formatting.
    wxRichTextParagraph* bare = journal.AddItem("Numbered List 1", 0, "bare");
    bare->GetAttributes().SetTextColour(*wxRED);
    journal.Add(Attr([](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); }), {{"no list", PLAIN}});
    journal.Layout();
    wxAutomaticStylesHelper helper(journal.ctrl);
    ASSERT_TRUE(helper.ClearListStyle(journal.Buffer().GetOwnRange(), 0));

    const wxRichTextAttr indentedStyle =
        journal.sheet.FindParagraphStyle("Indented")->GetStyleMergedWithBase(&journal.sheet);
    for (size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        const wxRichTextAttr& attr = journal.Paragraph(i)->GetAttributes();
        EXPECT_EQ(Utf8(attr.GetParagraphStyleName()), "Indented");
        // The 100 is the indent of "Indented" alone; the indent of the list level must be gone.
        EXPECT_EQ(attr.GetLeftIndent(), 100);
        EXPECT_EQ(attr.GetFlags(), indentedStyle.GetFlags()) << "the direct formatting and the list go";
        EXPECT_TRUE(attr.GetListStyleName().empty());
    }
    const wxRichTextAttr& bareAttr = journal.Paragraph(2)->GetAttributes();
    // The list name stays set, but to an empty name, and no other attribute remains: number,
    // level, indent and the red colour are gone.
    EXPECT_EQ(bareAttr.GetFlags(), wxTEXT_ATTR_LIST_STYLE_NAME);
    EXPECT_TRUE(bareAttr.GetListStyleName().empty());
    EXPECT_EQ(journal.Paragraph(3)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT) << "in no list: left";
}

// The list style commands exclude the range's end, the numbering commands include it.
TEST(StylingLists, RangeConventions)
{
    const struct
    {
        const char* name;
        std::function<bool(wxAutomaticStylesHelper&, const wxRichTextRange&)> call;
        // Both items start with the number 7, so a second paragraph that still shows "#7" was not
        // reached by the command.
        std::vector<std::string> state;
    } rows[] = {
        {"SetListStyle",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             return h.SetListStyle(r, wxString("Numbered List 1"), wxRICHTEXT_SETSTYLE_RENUMBER);
         },
         {"0 #1", "0 #7"}},
        {"ClearListStyle",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.ClearListStyle(r, 0); },
         {"- #-", "0 #7"}},
        {"NumberList",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             return h.NumberList(r, nullptr, wxRICHTEXT_SETSTYLE_RENUMBER);
         },
         {"0 #1", "0 #2"}},
        {"PromoteList",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.PromoteList(-1, r); },
         {"1 #1", "1 #2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        journal.AddItem("Numbered List 1", 0, "one", 7);
        journal.AddItem("Numbered List 1", 0, "two", 7);
        journal.Layout();
        wxAutomaticStylesHelper helper(journal.ctrl);
        // "one" and its paragraph's end take 0 to 3, so 4 is the first position of "two". The
        // first two commands leave that paragraph alone, the last two change it.
        EXPECT_TRUE(row.call(helper, wxRichTextRange(0, 4))) << "ends at the second paragraph's start";
        EXPECT_EQ(ListState(journal), row.state);
    }
}

TEST(StylingLists, TheListAroundAPosition)
{
    StyledJournal journal;
    journal.Add({{"before", PLAIN}});                     // 0-6
    journal.AddItem("Numbered List 1", 0, "one", 1);      // 7-10
    journal.AddItem("Numbered List 1", 1, "two");         // 11-14
    auto* table = new wxRichTextTable(&journal.Buffer()); // a table between the list's paragraphs
    table->CreateTable(1, 1);
    // The table becomes child 3 of the buffer, between the items at 2 and 4. The search has to
    // pass over it and not end the list there.
    journal.Buffer().AppendChild(table);
    journal.AddItem("Numbered List 1", 0, "three");
    journal.AddItem("Bullet List 1", 0, "other list");
    journal.Add({{"after", PLAIN}});
    // The table was appended to the buffer directly, so positions are worked out again before the
    // paragraphs' ranges are read below.
    journal.Buffer().UpdateRanges();
    const long threeStart = journal.Paragraph(4)->GetRange().GetStart();
    // The ranges found here include their end: it is the last position of "three" itself, not the
    // one after it.
    const long threeEnd = journal.Paragraph(4)->GetRange().GetEnd();
    const long otherStart = journal.Paragraph(5)->GetRange().GetStart();

    wxAutomaticStylesHelper helper(journal.ctrl);
    const struct
    {
        const char* name;
        long position;
        // The list is the stretch of neighbouring paragraphs with the same list name, whatever
        // their levels and numbers, so positions in "one" and "three" give the same range. A
        // position in no list, or past the end, gives -1, -1.
        wxRichTextRange range;
        // Tells about the paragraph at the position alone: "one" has a number, "two" in the same
        // list has none.
        bool numbered;
    } rows[] = {
        {"on the numbered first item", 8, wxRichTextRange(7, threeEnd), true},
        {"on an item without a number", 12, wxRichTextRange(7, threeEnd), false},
        {"after the table", threeStart, wxRichTextRange(7, threeEnd), false},
        {"another list", otherStart, journal.Paragraph(5)->GetRange(), false},
        {"in no list", 2, wxRichTextRange(-1, -1), false},
        {"past the end", 10000, wxRichTextRange(-1, -1), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as the opposite of the expected value, so the check below fails if the call
        // leaves it unwritten.
        bool numbered = !row.numbered;
        EXPECT_EQ(helper.FindRangeForList(row.position, numbered), row.range);
        // Where no list is found, the output value is not checked.
        if (row.range.GetStart() != -1)
            EXPECT_EQ(numbered, row.numbered);
    }
}

// With undo: one action of the command's name, undone to the same buffer; the sheet is
// told of a new automatic style once.
TEST(StylingLists, UndoAndTheSheetChangedEvent)
{
    const struct
    {
        const char* name;
        std::function<bool(wxAutomaticStylesHelper&, const wxRichTextRange&)> call;
        const char* command;
        int events;
        // A running total over both calls, since the counter is not reset between them: 1 and 1
        // means that the second call added nothing.
        int eventsAgain;
    } rows[] = {
        {"SetListStyle",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             return h.SetListStyle(r, wxString("Bullet List 1"));
         },
         "Change List Style", 1, 1},
        {"ClearListStyle", [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.ClearListStyle(r); },
         "Change List Style", 0, 0},
        {"NumberList",
         [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) {
             // The undo flag is given here because these flags replace the default; the other rows
             // rely on the defaults of their commands.
             return h.NumberList(r, nullptr, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 4);
         },
         "Renumber List", 0, 0},
        {"PromoteList", [](wxAutomaticStylesHelper& h, const wxRichTextRange& r) { return h.PromoteList(-2, r); },
         "Renumber List", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        // The centring gives SetListStyle something to name: it is the formatting for which a new
        // automatic style is made. The other commands create none, so they expect no event.
        journal.Add(Attr([](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }), {{"centred", PLAIN}});
        // The stored 2 differs from what the numbering rows produce, so those commands have
        // something to change.
        journal.AddItem("Numbered List 1", 0, "item", 2);
        journal.Layout();
        journal.sheetEvents = 0;
        const std::string before = journal.Xml();
        const size_t commands = journal.Commands();
        wxAutomaticStylesHelper helper(journal.ctrl);
        const wxRichTextRange whole(0, journal.Buffer().GetOwnRange().GetEnd());
        ASSERT_TRUE(row.call(helper, whole));
        // Two paragraphs can change in one call, yet a single undo step must cover them.
        EXPECT_EQ(journal.Commands(), commands + 1);
        EXPECT_EQ(journal.LastCommand(), row.command);
        EXPECT_EQ(journal.sheetEvents, row.events);
        const std::string after = journal.Xml();
        // If the command had changed nothing, the comparison after the undo would hold without
        // proving anything.
        EXPECT_NE(after, before);
        journal.ctrl->Undo();
        EXPECT_EQ(journal.Xml(), before);
        journal.ctrl->Redo();
        EXPECT_EQ(journal.Xml(), after);
        // Runs on the buffer as redone, with the styles of the first call still in the sheet to be
        // found again.
        ASSERT_TRUE(row.call(helper, whole));
        EXPECT_EQ(journal.sheetEvents, row.eventsAgain) << "no new style the second time";
    }
}

} // namespace
