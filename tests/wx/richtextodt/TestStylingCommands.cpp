// Formatting through automatic styles: character and paragraph formatting on built
// journals, undo and the sheet-changed event, links of plain runs and special objects, the
// selection commands and the typing style.
#include "StylingTestSupport.h"
#include "wxRichTextUrlObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::Attr;
using zvotest::Bold;
using zvotest::PLAIN;
using zvotest::StyledJournal;
using zvotest::Utf8;

// An automatic character style of the journal's sheet for the attributes on that base.
wxRichTextAttr AutoRun(StyledJournal& journal, const wxRichTextAttr& attr, const wxString& base = wxString())
{
    wxAutomaticStylesHelper helper(journal.ctrl);
    bool created = false;
    // The style stays in the journal's sheet after the helper is gone, so a later command that
    // needs the same formatting finds it there. The returned attributes include those of the base,
    // as a run carries them.
    return helper.FindOrCreateAutoCharacterStyle(&journal.sheet, attr, base, created, wxString())
        ->GetStyleMergedWithBase(&journal.sheet);
}

// The paragraph counterpart of AutoRun, with the same lasting effect on the sheet. One row calls
// it for that effect alone and ignores the result.
wxRichTextAttr AutoParagraph(StyledJournal& journal, const wxRichTextAttr& attr, const wxString& base = wxString())
{
    wxAutomaticStylesHelper helper(journal.ctrl);
    bool created = false;
    return helper.FindOrCreateAutoParagraphStyle(&journal.sheet, attr, base, created, wxString())
        ->GetStyleMergedWithBase(&journal.sheet);
}

// Attributes that hold nothing but the style's name, so a command has to look the formatting up in
// the sheet.
wxRichTextAttr NamingParagraphStyle(const wxString& name)
{
    return Attr([&name](wxRichTextAttr& a) { a.SetParagraphStyleName(name); });
}

struct SetStyleRow
{
    const char* name;
    // Fills the row's new journal. It runs before the event counter is set to zero, so automatic
    // styles made here are already known and do not count.
    std::function<void(StyledJournal&)> build;
    long from, to; // the control's range: the end excluded
    // A function of the journal, so that a row can draw on the sheet of the journal it is run on.
    std::function<wxRichTextAttr(StyledJournal&)> attributes;
    int flags;
    // The expected journal in one line: "P(style)" opens a paragraph, then come the runs as
    // text[character style], and " / " parts the paragraphs. Empty brackets mean that no style is
    // named. A run's own spaces stay in it, hence two spaces before "here" in the first row.
    std::string names;
    // One when the command has to add an automatic style to the sheet, zero when a style already
    // there, or none at all, is enough.
    int events; // sheet-changed events
};

std::vector<SetStyleRow> SetStyleRows()
{
    const auto italicBold = Attr([](wxRichTextAttr& a) {
        a.SetFontWeight(wxFONTWEIGHT_BOLD);
        a.SetFontStyle(wxFONTSTYLE_ITALIC);
    });
    const auto italic = Attr([](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_ITALIC); });
    const auto centre = Attr([](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); });
    // The inner function copies left, because it is handed on to Attr and must not depend on a
    // reference to the argument.
    const auto indent = [](int left) { return Attr([left](wxRichTextAttr& a) { a.SetLeftIndent(left, 0); }); };
    const auto plainAbc = [](StyledJournal& j) { j.Add({{"abc", PLAIN}}); };
    // Holds a character and a paragraph attribute at once, so the two rows that use it differ in
    // their flag alone and show which half of the formatting the flag lets through.
    const auto boldCentre = [](StyledJournal&) {
        wxRichTextAttr both = Bold();
        both.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        return both;
    };
    return {
        {"partial bold splits the run at both ends",
         [](StyledJournal& j) {
             // "Heart " takes positions 0 to 5 and "rate" 6 to 9, so the range 6, 10 is exactly
             // the word and the run is cut in three.
             j.Add({{"Heart rate here", PLAIN}});
         },
         6, 10, [](StyledJournal&) { return Bold(); }, 0, "P() Heart [] rate[Current + Bold]  here[]", 1},
        {"bold over two runs",
         [](StyledJournal& j) {
             // The range covers "b" and "c" from two runs. Both get the same style, and the result
             // is a single run "bc".
             j.Add({{"ab", PLAIN}, {"cd", PLAIN}});
         },
         1, 3, [](StyledJournal&) { return Bold(); }, 0, "P() a[] bc[Current + Bold] d[]", 1},
        {"the same bold again",
         [](StyledJournal& j) {
             // The run's style was made while building, so the command finds it again and sends no
             // event.
             j.Add({{"x ", PLAIN}, {"bold", AutoRun(j, Bold())}});
         },
         2, 6, [](StyledJournal&) { return Bold(); }, 0, "P() x [] bold[Current + Bold]", 0},
        {"normal weight falls back to the run's base",
         [=](StyledJournal& j) {
             // Taking the weight back leaves only what the base style gives. The run then names
             // the base itself, not an automatic style that differs from it in nothing.
             j.Add({{"x ", PLAIN}, {"bold", AutoRun(j, italicBold, "Emphasis")}});
         },
         2, 6, [](StyledJournal&) { return Bold(wxFONTWEIGHT_NORMAL); }, 0, "P() x [] bold[Emphasis]", 0},
        {"normal weight without a base clears the run",
         [](StyledJournal& j) {
             // The same step without a base: no formatting is left over, so the run ends with no
             // style name.
             j.Add({{"x ", PLAIN}, {"bold", AutoRun(j, Bold())}});
         },
         2, 6, [](StyledJournal&) { return Bold(wxFONTWEIGHT_NORMAL); }, 0, "P() x [] bold[]", 0},
        {"bold onto a user character style",
         [](StyledJournal& j) {
             // The run's user style becomes the base of the new automatic style. The name lists
             // the italic too, although it comes from the base.
             j.Add({{"stress", j.sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&j.sheet)}});
         },
         0, 6, [](StyledJournal&) { return Bold(); }, 0, "P() stress[Emphasis + Bold + Italic]", 1},
        {"a user character style is handed to the toolkit",
         [](StyledJournal& j) {
             j.Add({{"stress", PLAIN}});
         },
         0, 6, [](StyledJournal&) { return Attr([](wxRichTextAttr& a) { a.SetCharacterStyleName("Emphasis"); }); }, 0,
         "P() stress[Emphasis]", 0},
        {"removing bold keeps the italic",
         [=](StyledJournal& j) {
             // With the REMOVE flag the attributes say what to take away. The italic that is left
             // needs a style of its own, which is new to the sheet.
             j.Add({{"both", AutoRun(j, italicBold)}});
         },
         0, 4, [](StyledJournal&) { return Bold(); }, wxRICHTEXT_SETSTYLE_REMOVE, "P() both[Current + Italic]", 1},
        {"reset replaces the run's formatting",
         [](StyledJournal& j) {
             // With RESET the old bold is not merged with the new italic; merging would give a
             // style naming both.
             j.Add({{"bold", AutoRun(j, Bold())}});
         },
         0, 4, [=](StyledJournal&) { return italic; }, wxRICHTEXT_SETSTYLE_RESET, "P() bold[Current + Italic]", 1},
        {"an automatic paragraph style in the attributes stands for its formatting",
         [=](StyledJournal& j) {
             // Called only to put "Current + Centre Alignment" into the sheet. The command can
             // then resolve that name, finds the matching style and has none to create.
             AutoParagraph(j, centre);
             j.Add({{"centred", PLAIN}});
         },
         0, 7, [](StyledJournal&) { return NamingParagraphStyle("Current + Centre Alignment"); }, 0,
         "P(Current + Centre Alignment) centred[]", 0},
        {"an indent on a paragraph of a user style",
         [](StyledJournal& j) {
             j.AddStyled("Normal", {{"n", PLAIN}});
         },
         0, 1, [=](StyledJournal&) { return indent(50); }, 0, "P(Normal + Left Indent) n[]", 1},
        {"no indent brings a paragraph back to its base",
         [=](StyledJournal& j) {
             // With the indent at zero the paragraph no longer differs from Normal, so it names
             // Normal again.
             j.Add(AutoParagraph(j, indent(50), "Normal"), {{"n", PLAIN}});
         },
         0, 1, [=](StyledJournal&) { return indent(0); }, 0, "P(Normal) n[]", 0},
        {"spacing added to an indented paragraph keeps the indent",
         [=](StyledJournal& j) {
             // New attributes are merged with those of the paragraph's automatic style, so the
             // name lists both and the old indent of 50 is not lost.
             j.Add(AutoParagraph(j, indent(50)), {{"n", PLAIN}});
         },
         0, 1, [](StyledJournal&) { return Attr([](wxRichTextAttr& a) { a.SetParagraphSpacingAfter(40); }); }, 0,
         "P(Current + Left Indent + Spacing After) n[]", 1},
        {"a paragraph whose automatic style is gone goes back to the user style it began with",
         [](StyledJournal& j) {
             // The sheet has no style "Indented + Bold". The part before the first " + " names a
             // user style it does have, and that becomes the base; the orphan's bold does not
             // reach the new style's name.
             wxRichTextAttr orphan = Bold();
             orphan.SetParagraphStyleName("Indented + Bold");
             j.Add(orphan, {{"o", PLAIN}});
         },
         0, 1, [=](StyledJournal&) { return centre; }, 0, "P(Indented + Centre Alignment) o[]", 1},
        {"a user paragraph style applied whole",
         [](StyledJournal& j) {
             // Naming a user style replaces the automatic one. The earlier bold is not carried
             // over as a difference from "Indented".
             j.Add(AutoParagraph(j, Bold()), {{"u", PLAIN}});
         },
         0, 1, [](StyledJournal&) { return NamingParagraphStyle("Indented"); }, 0, "P(Indented) u[]", 0},
        {"characters only leaves the paragraph", plainAbc, 0, 3, boldCentre, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY,
         "P() abc[Current + Bold]", 1},
        {"paragraphs only leaves the runs", plainAbc, 0, 3, boldCentre, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY,
         "P(Current + Bold + Centre Alignment) abc[]", 1},
        {"a range ending at a paragraph's start leaves it",
         [](StyledJournal& j) {
             // "one" takes 0 to 2 and the paragraph's end takes 3, so "two" starts at 4. The range
             // 0, 4 excludes that position and the second paragraph stays plain.
             j.Add({{"one", PLAIN}});
             j.Add({{"two", PLAIN}});
         },
         0, 4, [](StyledJournal&) { return Bold(); }, 0, "P() one[Current + Bold] / P() two[]", 1},
    };
}

TEST(StylingCommands, SetStyleNamesEveryChangeByAnAutomaticStyle)
{
    for (const SetStyleRow& row : SetStyleRows()) {
        SCOPED_TRACE(row.name);
        // Each row has its own journal and sheet; a sheet kept between rows would already hold
        // styles whose creation a later row expects to see.
        StyledJournal journal;
        row.build(journal);
        journal.Layout();
        journal.sheetEvents = 0;
        wxAutomaticStylesHelper helper(journal.ctrl);
        EXPECT_TRUE(helper.SetStyle(wxRichTextRange(row.from, row.to), row.attributes(journal), row.flags));
        EXPECT_EQ(journal.Names(), row.names);
        EXPECT_EQ(journal.sheetEvents, row.events);
    }
}

// The attributes a styled run or paragraph carries are those of its style over its base.
TEST(StylingCommands, StyledObjectsCarryTheirStylesMergedAttributes)
{
    StyledJournal journal;
    journal.Add({{"stress", journal.sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&journal.sheet)}});
    journal.AddStyled("Normal", {{"n", PLAIN}});
    journal.Layout();
    wxAutomaticStylesHelper helper(journal.ctrl);
    // "stress" takes 0 to 5 and its paragraph's end 6, so "n" in the next paragraph is at 7, the
    // start of the second range below.
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(0, 6), Bold(), 0));
    const wxRichTextAttr& run = journal.Run(0, 0);
    EXPECT_EQ(run.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(run.GetFontStyle(), wxFONTSTYLE_ITALIC) << "from the base";
    // Besides the merged attributes the style keeps its link to the base, which is how a later
    // command can fall back to it.
    EXPECT_EQ(journal.sheet.FindCharacterStyle("Emphasis + Bold + Italic")->GetBaseStyle(), "Emphasis");

    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(7, 8), Attr([](wxRichTextAttr& a) { a.SetLeftIndent(50, -20); }), 0));
    const wxRichTextAttr& paragraph = journal.Paragraph(1)->GetAttributes();
    EXPECT_EQ(paragraph.GetLeftIndent(), 50);
    EXPECT_EQ(paragraph.GetLeftSubIndent(), -20);
    EXPECT_EQ(paragraph.GetFontFaceName(), "Times Roman") << "from Normal";
    EXPECT_EQ(journal.sheet.FindParagraphStyle("Normal + Left Indent")->GetBaseStyle(), "Normal");
}

TEST(StylingCommands, RunsOfOneFormatShareOneStyle)
{
    StyledJournal journal;
    const wxRichTextAttr emphasis =
        journal.sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&journal.sheet);
    journal.Add({{"one", emphasis}, {" two", PLAIN}});
    journal.Add({{"three", emphasis}, {" four", PLAIN}});
    journal.Layout();
    const size_t before = journal.sheet.GetCharacterStyleCount();
    wxAutomaticStylesHelper helper(journal.ctrl);
    // The first paragraph ends at 7 and the second runs from 8 to 18, so the range holds all four
    // runs.
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(0, 19), Bold(), 0));
    EXPECT_EQ(journal.Names(), "P() one[Emphasis + Bold + Italic]  two[Current + Bold] / P() three[Emphasis + Bold + "
                               "Italic]  four[Current + Bold]");
    // Four runs change but they have two formats: bold on Emphasis and bold alone. A second run of
    // a format must reuse the style made for the first.
    EXPECT_EQ(journal.sheet.GetCharacterStyleCount(), before + 2);
}

TEST(StylingCommands, WithUndoOneActionThatUndoesToTheSameBuffer)
{
    StyledJournal journal;
    journal.Add({{"Heart rate here", PLAIN}});
    journal.Add({{"second", PLAIN}});
    journal.Layout();
    // The whole XML is compared, so undo must also join the runs that the command split, not just
    // remove the bold.
    const std::string before = journal.Xml();
    const size_t commands = journal.Commands();
    wxAutomaticStylesHelper helper(journal.ctrl);
    // The first paragraph fills 0 to 15 and "second" starts at 16, so a range ending before 19
    // takes "sec" and crosses the paragraph boundary.
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(6, 19), Bold(), wxRICHTEXT_SETSTYLE_WITH_UNDO));
    EXPECT_EQ(journal.Names(), "P() Heart [] rate here[Current + Bold] / P() sec[Current + Bold] ond[]");
    EXPECT_EQ(journal.Commands(), commands + 1);
    EXPECT_EQ(journal.LastCommand(), "Change Style");
    // Two runs in two paragraphs changed, but one style was created, so the sheet is reported
    // once.
    EXPECT_EQ(journal.sheetEvents, 1);
    const std::string after = journal.Xml();
    journal.ctrl->Undo();
    EXPECT_EQ(journal.Xml(), before);
    journal.ctrl->Redo();
    EXPECT_EQ(journal.Xml(), after);

    // Bold again: an action all the same, but no new style and no event.
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(6, 10), Bold(), wxRICHTEXT_SETSTYLE_WITH_UNDO));
    EXPECT_EQ(journal.sheetEvents, 1);
}

TEST(StylingCommands, WithoutASheetNothingChanges)
{
    StyledJournal journal;
    journal.Add({{"plain", PLAIN}});
    journal.Layout();
    // Automatic styles live in the sheet, so without one the commands below have nowhere to put or
    // find a style; they must return false before touching the buffer.
    journal.ctrl->SetStyleSheet(nullptr);
    const std::string before = journal.Xml();
    wxAutomaticStylesHelper helper(journal.ctrl);
    const wxRichTextRange range(0, 5);
    const std::function<bool()> calls[] = {
        [&] { return helper.SetStyle(range, Bold(), 0); },
        [&] { return helper.ApplyToSelection(Bold(), 0); },
        [&] { return helper.ApplyToSelection(range, Bold(), 0); },
        [&] { return helper.SetAndShowDefaultStyle(Bold()); },
        [&] { return helper.SetListStyle(range, wxString("Bullet List 1")); },
        [&] { return helper.SetListStyle(range, static_cast<wxRichTextListStyleDefinition*>(nullptr)); },
        [&] { return helper.ClearListStyle(range); },
        [&] { return helper.NumberList(range, wxString("Numbered List 1")); },
        [&] { return helper.PromoteList(1, range, wxString("Numbered List 1")); },
        [&] { return helper.DoNumberList(range, range, 0, nullptr); },
        [&] { return helper.ApplyStyleSheet(nullptr); },
    };
    for (const auto& call : calls)
        EXPECT_FALSE(call());
    EXPECT_EQ(journal.Xml(), before);
    // The typing style is not part of the saved XML, so it is checked separately for
    // SetAndShowDefaultStyle.
    EXPECT_EQ(journal.ctrl->GetDefaultStyleEx().GetFlags(), 0);
    journal.ctrl->SetStyleSheet(&journal.sheet);

    // The cast picks the constructor that takes a buffer. With neither control nor buffer the
    // commands return false and the range is the "none" value, with no crash.
    wxAutomaticStylesHelper none(static_cast<wxRichTextBuffer*>(nullptr));
    EXPECT_FALSE(none.SetStyle(range, Bold(), 0));
    EXPECT_FALSE(none.ApplyToSelection(Bold(), 0));
    EXPECT_EQ(none.GetSelectionOrParagraphRange(), wxRICHTEXT_NONE);
}

TEST(StylingCommands, TheSelectionOrElseTheParagraphAtTheCaret)
{
    StyledJournal journal;
    journal.Add({{"first", PLAIN}});
    journal.Add({{"second line", PLAIN}});
    journal.Layout();
    wxAutomaticStylesHelper helper(journal.ctrl);
    journal.ctrl->SetSelection(1, 3);
    EXPECT_EQ(helper.GetSelectionOrParagraphRange(), wxRichTextRange(1, 3));
    ASSERT_TRUE(helper.ApplyToSelection(Bold(), 0));
    EXPECT_EQ(journal.Names(), "P() f[] ir[Current + Bold] st[] / P() second line[]");

    journal.ctrl->SelectNone();
    // "first" and its end take 0 to 5, so position 9 lies in the second paragraph. Its range 6, 18
    // includes the paragraph's end at 17 and, as in the control, excludes 18 itself.
    journal.ctrl->SetInsertionPoint(9);
    EXPECT_EQ(helper.GetSelectionOrParagraphRange(), wxRichTextRange(6, 18));
    ASSERT_TRUE(helper.ApplyToSelection(Bold(), 0));
    EXPECT_EQ(journal.Names(), "P() f[] ir[Current + Bold] st[] / P() second line[Current + Bold]");
}

// Links: plain runs take the link; a special object keeps its object and holds the link
// in its "URL" property.
TEST(StylingCommands, LinksOfPlainRunsAndSpecialObjects)
{
    const wxString object = "object:type='marker';URL='http://old/';colour='red'";
    const auto link = [](const char* url) { return Attr([url](wxRichTextAttr& a) { a.SetURL(url); }); };
    const struct
    {
        const char* name;
        wxRichTextAttr attributes;
        int flags;
        std::string plain;
        std::string special;
    } rows[] = {
        {"a link", link("http://new/"), 0, "http://new/", "object:type='marker';URL='http://new/';colour='red'"},
        {"bold keeps the links", Bold(), 0, "http://plain/", Utf8(object)},
        {"clearing links with a link", link("http://new/"), wxAutomaticStylesHelper::SETSTYLE_CLEAR_LINKS, "",
         "object:type='marker';URL='';colour='red'"},
        {"clearing links without one", Bold(), wxAutomaticStylesHelper::SETSTYLE_CLEAR_LINKS, "",
         "object:type='marker';URL='';colour='red'"},
        {"removing the link", link("x"), wxRICHTEXT_SETSTYLE_REMOVE, "", "object:type='marker';URL='';colour='red'"},
        {"a removal naming no link", Bold(), wxRICHTEXT_SETSTYLE_REMOVE, "http://plain/", Utf8(object)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StyledJournal journal;
        // A special object is a run whose URL attribute holds the object's whole description, so a
        // plain overwrite of that attribute would destroy the object.
        journal.Add({{"plain", link("http://plain/")}, {"object", link(object.utf8_str())}});
        journal.Layout();
        wxAutomaticStylesHelper helper(journal.ctrl);
        ASSERT_TRUE(helper.SetStyle(wxRichTextRange(0, 11), row.attributes, row.flags));
        EXPECT_EQ(Utf8(journal.Run(0, 0).GetURL()), row.plain);
        // A cleared link must lose its flag as well; an empty URL that is still set would count as
        // a link.
        EXPECT_EQ(journal.Run(0, 0).HasURL(), !row.plain.empty());
        EXPECT_EQ(Utf8(journal.Run(0, 1).GetURL()), row.special);
        // The changed text is parsed again to show that an object with an emptied "URL" property
        // is still valid.
        const wxRichTextSpecialObject parsed(journal.Run(0, 1).GetURL());
        EXPECT_TRUE(parsed.IsValid());
        EXPECT_EQ(parsed.GetType(), "marker") << "the object and its other properties stay";
        EXPECT_EQ(parsed.GetProperties().FindPropertyValueString("colour"), "red");
    }
}

TEST(StylingCommands, TheTypingStyleBecomesAnAutomaticCharacterStyle)
{
    StyledJournal journal;
    journal.Add({{"plain ", PLAIN},
                 {"stress", journal.sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&journal.sheet)}});
    journal.Layout();
    wxAutomaticStylesHelper helper(journal.ctrl);
    journal.ctrl->SetSelection(0, 2);
    // With text selected the call does nothing: it returns false and sends no event.
    EXPECT_FALSE(helper.SetAndShowDefaultStyle(Bold())) << "a selection";
    EXPECT_EQ(journal.sheetEvents, 0);
    journal.ctrl->SelectNone();

    journal.ctrl->SetInsertionPoint(3);
    // False is no failure here: the typing style has been set. True is kept for the case below,
    // where the wanted style is already in force.
    EXPECT_FALSE(helper.SetAndShowDefaultStyle(Bold())) << "a new typing style";
    EXPECT_EQ(journal.ctrl->GetDefaultStyleEx().GetCharacterStyleName(), "Current + Bold");
    EXPECT_EQ(journal.sheetEvents, 1);
    EXPECT_TRUE(helper.SetAndShowDefaultStyle(Bold())) << "it shows already";
    EXPECT_EQ(journal.sheetEvents, 1);

    // The typing style is cleared so that the next call starts from the text at position 9, inside
    // "stress".
    journal.ctrl->SetDefaultStyle(wxRichTextAttr());
    journal.ctrl->SetInsertionPoint(9);
    EXPECT_FALSE(helper.SetAndShowDefaultStyle(Bold()));
    // The name lists bold alone on the base, unlike SetStyle on the same run, which gives
    // "Emphasis + Bold + Italic".
    EXPECT_EQ(journal.ctrl->GetDefaultStyleEx().GetCharacterStyleName(), "Emphasis + Bold")
        << "on the user style of the text at the caret";
    EXPECT_EQ(journal.sheetEvents, 2);
}

} // namespace
