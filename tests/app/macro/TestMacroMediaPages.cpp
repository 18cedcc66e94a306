// The command pages of the steps that show things and reach outside the program: Color,
// SpreadSheet, Image & Media, Application and Keyboard. Each page is worked inside the
// macro editor of a real preferences dialog: loaded after another step of its category
// (whose values a short step inherits), saved into steps of every length, its controls
// shown by the choice made.
#include "MacroEditorFixture.h"

#include "CMacroActionPanel.h"
#include "CMacroApplicationPanel.h"
#include "CMacroColorPanel.h"
#include "CMacroImagePanel.h"
#include "CMacroRunner.h"
#include "CMacroSheetPanel.h"
#include "ZvoMacroServicesFake.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::NamedMacro;
using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;
using Strings = std::vector<wxString>;

// Short names for the category codes that Loaded, ChooseCategory and MacroStep take.
constexpr int COLOR = CMacroObject::KIND_COLOR;
constexpr int MEDIA = CMacroObject::KIND_MEDIA;
constexpr int SHEET = CMacroObject::KIND_SPREADSHEET;
constexpr int APPLICATION = CMacroObject::KIND_APPLICATION;
constexpr int KEYBOARD = CMacroObject::KIND_KEYBOARD;

// Fixture of the media page tests. The sheet and media names offered by the pages live in the
// document, so the fixture keeps copies of both lists, lets each test set its own and puts the
// copies back at the end.
class MacroMediaPagesTest : public zvotest::MacroEditorTest
{
protected:
    void SetUp() override
    {
        MacroEditorTest::SetUp();
        // Both copies are taken before Open, because filling the editor replaces the lists.
        saved_media = Files().m_media_name_vector;
        saved_sheets = Files().m_sheet_name_vector;
        // The editor lists the folders' files when it is filled; the tests list their own.
        Open({NamedMacro(wxT("m"))});
        // Set after Open for the same reason: a list set earlier would be overwritten. One known
        // sheet also means that saving a SpreadSheet step gives no warning unless a test empties
        // the list.
        ListSheets({L"Trial.csv"});
    }
    void TearDown() override
    {
        // The base is torn down first, so a change to the lists while the editor goes away is
        // undone as well. Files() is still used afterwards, so the document must outlive the
        // base's TearDown.
        MacroEditorTest::TearDown();
        Files().m_media_name_vector = saved_media;
        Files().m_sheet_name_vector = saved_sheets;
    }
    // The document's macro folder file names.
    CMacroFileNames& Files() { return Module().GetMacroFileNames(); }
    // Replaces the list in the document only. A page that is already loaded goes on showing its
    // old entries until its next load.
    void ListMedia(std::initializer_list<const wchar_t*> names)
    {
        Files().m_media_name_vector.Clear();
        for (const wchar_t* name : names)
            Files().m_media_name_vector.Add(name);
    }
    // The sheet list's counterpart, with the same rule: load the page again to see the new names.
    void ListSheets(std::initializer_list<const wchar_t*> names)
    {
        Files().m_sheet_name_vector.Clear();
        for (const wchar_t* name : names)
            Files().m_sheet_name_vector.Add(name);
    }
    // Copies a choice's entries in their order, so that one comparison checks number, order and
    // spelling together.
    static Strings Entries(wxChoice* choice)
    {
        Strings entries;
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            entries.push_back(choice->GetString(k));
        return entries;
    }

    wxArrayString saved_media;
    wxArrayString saved_sheets;
};

// ---- Color.

TEST_F(MacroMediaPagesTest, ColorOffersTheColourListWithWhiteAtFirst)
{
    // A page that has shown no step yet: a new editor's.
    CMacroColorPanel* page = Page().m_color_page;
    // The position of an entry is the code stored in the step: Black is 0, Red 6, Spreadsheet 8.
    // The blank after "Green " is part of the entry, so the comparison must keep it.
    EXPECT_EQ(Entries(page->m_colour_choice),
              (Strings{wxT("Black"), wxT("Blue"), wxT("Cyan"), wxT("Green "), wxT("Yellow"), wxT("Light Grey"),
                       wxT("Red"), wxT("White"), wxT("Spreadsheet")}));
    // White is the state before any load. A loaded step without a code shows Black instead, as the
    // load test below expects.
    EXPECT_EQ(page->m_colour_choice->GetStringSelection(), "White");
    EXPECT_EQ(page->m_column->GetValue(), 1);
    EXPECT_EQ(page->m_column->GetMin(), 1);
    EXPECT_EQ(page->m_column->GetMax(), 100);
    EXPECT_EQ(page->m_column_label->GetLabel(), "Column Number");
}

TEST_F(MacroMediaPagesTest, ColorFromTheSheetShowsItsColumnAndKeepsItForAFixedColour)
{
    CMacroColorPanel* page = Page().m_color_page;
    // Code 8 is the Spreadsheet entry, the only one that uses the column.
    CMacroObject step = Loaded(page, COLOR, {8, 3});
    EXPECT_EQ(page->m_colour_choice->GetStringSelection(), "Spreadsheet");
    EXPECT_EQ(page->m_column->GetValue(), 3);
    EXPECT_TRUE(page->m_column->IsShown());
    EXPECT_TRUE(page->m_column_label->IsShown());
    // Picking Red hides the column but must not reset it.
    Pick(page->m_colour_choice, 6);
    EXPECT_FALSE(page->m_column->IsShown());
    EXPECT_FALSE(page->m_column_label->IsShown());
    page->SaveMacroObject(&step);
    // The hidden 3 is stored with the fixed colour, so a later return to Spreadsheet finds the
    // same column.
    EXPECT_EQ(step.m_int_params, (Ints{6, 3}));
}

TEST_F(MacroMediaPagesTest, ColorLoadAndSave)
{
    CMacroColorPanel* page = Page().m_color_page;
    // Shown and column_shown describe the page after loading, saved the two ints written back.
    struct Case
    {
        const char* name;
        Ints ints;
        const char* shown;
        bool column_shown;
        Ints saved;
    };
    // The previous step: Red, column 4.
    const std::vector<Case> cases = {
        {"fresh step", {}, "Black", false, {0, 4}},
        {"code alone", {8}, "Spreadsheet", true, {8, 4}},
        {"code beyond the list", {9, 2}, "Black", false, {0, 2}},
        {"negative code", {-1, 2}, "Black", false, {0, 2}},
        {"column below the range", {8, 0}, "Spreadsheet", true, {8, 1}},
        {"column beyond the range", {1, 150}, "Blue", false, {1, 100}},
        {"longer list", {3, 7, 1, 1, 1}, "Green ", false, {3, 7}},
    };
    // The previous step is loaded again for each case, so an inherited column is always 4,
    // whatever the case before left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, COLOR, {6, 4});
        // The column is inherited but the colour is not: an empty step shows Black with column 4,
        // and {8} shows Spreadsheet with column 4. The float and the two strings are there to show
        // that saving does not touch them.
        CMacroObject step = Loaded(page, COLOR, c.ints, {2.5f}, {wxT("a"), wxT("b")});
        // Codes off either end of the list, 9 and -1, show Black, while the column that came with
        // them is still taken.
        EXPECT_EQ(page->m_colour_choice->GetStringSelection(), c.shown);
        EXPECT_EQ(page->m_column->IsShown(), c.column_shown);
        page->SaveMacroObject(&step);
        // The column is held to 1 to 100 even when it is hidden: {1, 150} is saved as {1, 100}.
        // Ints after the second are dropped.
        EXPECT_EQ(step.m_int_params, c.saved);
        EXPECT_EQ(step.m_float_params, Floats{2.5f});
        EXPECT_EQ(step.m_string_params, (Strings{wxT("a"), wxT("b")}));
    }
}

// ---- SpreadSheet.

TEST_F(MacroMediaPagesTest, SheetShowsWhatEachOperationUses)
{
    CMacroSheetPanel* page = Page().m_sheet_page;
    // A step without ints shows operation 0, so the first checks are made on what loading alone
    // makes visible, before any pick.
    Loaded(page, SHEET, {});
    ASSERT_EQ(Entries(page->m_operation_choice),
              (Strings{wxT("Choose Sheet"), wxT("Row Number"), wxT("Next Row"), wxT("Next Random Row can Repeat"),
                       wxT("Next Random Row no Repeat"), wxT("Place Mark from Column")}));
    EXPECT_TRUE(page->m_sheet_choice->IsShown());
    EXPECT_FALSE(page->m_number->IsShown());
    // The last three picks go from Place Mark to Choose Sheet and back, so the sheet list and the
    // number must replace each other in both directions.
    for (int operation : {1, 2, 3, 4, 5, 0, 5}) {
        SCOPED_TRACE(operation);
        Pick(page->m_operation_choice, operation);
        EXPECT_EQ(page->m_sheet_choice->IsShown(), operation == 0);
        // Row Number and Place Mark from Column share the one number field, as a row or as a
        // column. The Next operations need neither control.
        EXPECT_EQ(page->m_number->IsShown(), operation == 1 || operation == 5);
        EXPECT_TRUE(page->m_operation_choice->IsShown());
    }
}

TEST_F(MacroMediaPagesTest, SheetLoadAndSave)
{
    CMacroSheetPanel* page = Page().m_sheet_page;
    // Two sheets, with the previous step on the second one. A fresh step showing the first,
    // "Trial.csv", therefore proves that the sheet is not inherited.
    ListSheets({L"Trial.csv", L"Words.csv"});
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        const char* operation;
        int number;
        const char* sheet;
        Ints saved;
    };
    // The previous step: Row Number 9 of Words.csv.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, "Choose Sheet", 9, "Trial.csv", {0, 9}},
        {"single int", {5}, {}, "Choose Sheet", 9, "Trial.csv", {0, 9}},
        {"next row", {2, 4}, {wxT("Words.csv")}, "Next Row", 4, "Words.csv", {2, 4}},
        {"name in another case", {0, 1}, {wxT("WORDS.CSV")}, "Choose Sheet", 1, "Words.csv", {0, 1}},
        {"number below the range", {1, 0}, {wxT("Trial.csv")}, "Row Number", 1, "Trial.csv", {1, 1}},
        {"number beyond the range", {5, 250}, {wxT("Trial.csv")}, "Place Mark from Column", 100, "Trial.csv", {5, 100}},
        {"longer lists",
         {4, 3, 8, 8},
         {wxT("Words.csv"), wxT("x")},
         "Next Random Row no Repeat",
         3,
         "Words.csv",
         {4, 3}},
        {"operation beyond the list", {6, 2}, {wxT("Words.csv")}, "Choose Sheet", 2, "Words.csv", {0, 2}},
        {"negative operation", {-1, 2}, {wxT("Words.csv")}, "Choose Sheet", 2, "Words.csv", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, SHEET, {1, 9}, {}, {wxT("Words.csv")});
        // Both ints are needed for either to count: {5} alone shows Choose Sheet with the previous
        // number 9. An operation outside the list, 6 or -1, falls to Choose Sheet, but its number
        // 2 is kept.
        CMacroObject step = Loaded(page, SHEET, c.ints, {1.5f}, c.strings);
        EXPECT_EQ(page->m_operation_choice->GetStringSelection(), c.operation);
        // The number is held to 1 to 100, so 0 shows 1 and 250 shows 100.
        EXPECT_EQ(page->m_number->GetValue(), c.number);
        // Names are matched without regard to case, and the list's spelling wins: "WORDS.CSV" is
        // shown and saved as "Words.csv".
        EXPECT_EQ(page->m_sheet_choice->GetStringSelection(), c.sheet);
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, c.saved);
        EXPECT_EQ(step.m_float_params, Floats{1.5f});
        // One string is always written, even for Next Row and the others that hide the sheet list,
        // and a second stored string is dropped.
        EXPECT_EQ(step.m_string_params, Strings{wxString(c.sheet)});
    }
    // As long as sheets are listed, none of these saves may open a message box.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MacroMediaPagesTest, SheetListIsReadAgainOnEveryLoad)
{
    CMacroSheetPanel* page = Page().m_sheet_page;
    Loaded(page, SHEET, {});
    EXPECT_EQ(Entries(page->m_sheet_choice), Strings{wxT("Trial.csv")});
    ListSheets({L"A.csv", L"B.csv"});
    // The new names are set between two loads of the same page, so entries kept from the first
    // load would show up here.
    Loaded(page, SHEET, {});
    EXPECT_EQ(Entries(page->m_sheet_choice), (Strings{wxT("A.csv"), wxT("B.csv")}));
    EXPECT_EQ(page->m_sheet_choice->GetStringSelection(), "A.csv");
}

TEST_F(MacroMediaPagesTest, SheetKeepsASheetTheListDoesNotHold)
{
    CMacroSheetPanel* page = Page().m_sheet_page;
    // A name that is not listed gets an entry of its own, so that opening and saving an old step
    // does not quietly move it to another sheet.
    CMacroObject step = Loaded(page, SHEET, {0, 1}, {}, {wxT("Gone.csv")});
    EXPECT_EQ(page->m_sheet_choice->GetStringSelection(), "Gone.csv");
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("Gone.csv")});
    // Until the user picks a listed sheet; the next step no longer offers it.
    step = Loaded(page, SHEET, {0, 1}, {}, {wxT("Gone.csv")});
    // Entry 0 is the listed "Trial.csv", so the pick must replace the kept name in the saved step.
    Pick(page->m_sheet_choice, 0);
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("Trial.csv")});
    // Loading a step with a listed sheet must remove the extra entry again, leaving just the
    // document's list.
    Loaded(page, SHEET, {0, 1}, {}, {wxT("Trial.csv")});
    EXPECT_EQ(Entries(page->m_sheet_choice), Strings{wxT("Trial.csv")});
}

TEST_F(MacroMediaPagesTest, SheetWithoutImportedSheetsWarnsOnEverySaveAndStoresTheStep)
{
    CMacroSheetPanel* page = Page().m_sheet_page;
    ListSheets({});
    CMacroObject step = Loaded(page, SHEET, {});
    EXPECT_EQ(Entries(page->m_sheet_choice), Strings{wxT("Sheet1")});
    // The macro answers the modal box with OK and fails the test if no box appears. Without it the
    // save would wait for a user.
    wxTEST_DIALOG(page->SaveMacroObject(&step), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, Strings{wxT("Warning!!!. No Sheet files imported.")});
    EXPECT_EQ(boxes.captions, Strings{wxT("Message")});
    // The warning only informs: the step is written in full once the box is closed.
    EXPECT_EQ(step.m_int_params, (Ints{0, 1}));
    EXPECT_EQ(step.m_string_params, Strings{wxT("Sheet1")});
    // A stored name stays too, under the warning again.
    boxes = DialogRecord();
    // Next Row does not show the sheet list, yet saving it warns just the same, and the stored
    // name is kept instead of "Sheet1".
    step = Loaded(page, SHEET, {2, 1}, {}, {wxT("Trial.csv")});
    wxTEST_DIALOG(page->SaveMacroObject(&step), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(step.m_int_params, (Ints{2, 1}));
    EXPECT_EQ(step.m_string_params, Strings{wxT("Trial.csv")});
}

// ---- Image & Media.

TEST_F(MacroMediaPagesTest, MediaOffersTheTwoSourcesThenTheFolderFiles)
{
    CMacroImagePanel* page = Page().m_image_page;
    ListMedia({});
    Loaded(page, MEDIA, {});
    // The two sources stay ahead of the files, so the first file of the folder has index 2.
    EXPECT_EQ(Entries(page->m_media_choice), (Strings{wxT("Wildcard"), wxT("Spreadsheet")}));
    ListMedia({L"a.png", L"b.wav"});
    // The list shows in the choice at the next load only.
    EXPECT_EQ(page->m_media_choice->GetCount(), 2u);
    // The second load picks up the files, placed after the two sources in the folder's order.
    Loaded(page, MEDIA, {});
    EXPECT_EQ(Entries(page->m_media_choice),
              (Strings{wxT("Wildcard"), wxT("Spreadsheet"), wxT("a.png"), wxT("b.wav")}));
}

TEST_F(MacroMediaPagesTest, MediaShowsThePatternForAPatternOrAColumn)
{
    CMacroImagePanel* page = Page().m_image_page;
    ListMedia({L"a.png"});
    // Code 0 is the Wildcard, which uses the pattern field without the column label.
    CMacroObject step = Loaded(page, MEDIA, {0}, {}, {wxT("trial*.p?g")});
    EXPECT_TRUE(page->m_pattern->IsShown());
    EXPECT_FALSE(page->m_column_label->IsShown());
    // Index 2 is "a.png". A fixed file needs neither a pattern nor a column, so both controls go.
    Pick(page->m_media_choice, 2);
    EXPECT_FALSE(page->m_pattern->IsShown());
    EXPECT_FALSE(page->m_column_label->IsShown());
    // For Spreadsheet the same text field holds the column, and the label appears to say so.
    Pick(page->m_media_choice, 1);
    EXPECT_TRUE(page->m_pattern->IsShown());
    EXPECT_TRUE(page->m_column_label->IsShown());
    Pick(page->m_media_choice, 0);
    // The pattern has been through a file and a column choice and must still be the text that was
    // loaded.
    EXPECT_EQ(page->m_pattern->GetValue(), "trial*.p?g");
    // ChangeValue sets the text without sending an event, so the save has to read the field
    // itself.
    page->m_pattern->ChangeValue(wxT("abc"));
    Pick(page->m_media_choice, 1);
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_int_params, Ints{1});
    // The field is stored as typed even for a column: "abc" is neither turned into a number nor
    // refused. One int is enough, the index of the choice.
    EXPECT_EQ(step.m_string_params, Strings{wxT("abc")});
}

TEST_F(MacroMediaPagesTest, MediaLoadAndSave)
{
    CMacroImagePanel* page = Page().m_image_page;
    // The order is deliberately not alphabetical: a.png is 2, c.png 3, d.mp4 4 and b.png 5, so a
    // wrong index gives a wrong name.
    ListMedia({L"a.png", L"c.png", L"d.mp4", L"b.png"});
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        const char* shown;
        const char* pattern;
        Ints saved;
        Strings saved_strings;
    };
    // The previous step: the pattern " *.png " as typed.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, "Wildcard", " *.png ", {0}, {wxT(" *.png ")}},
        {"column", {1, 7}, {wxT("3"), wxT("x")}, "Spreadsheet", "3", {1}, {wxT("3")}},
        {"file moved in the list", {3}, {wxT("b.png")}, "b.png", " *.png ", {5}, {wxT("b.png")}},
        {"file in another case", {2}, {wxT("D.MP4")}, "d.mp4", " *.png ", {4}, {wxT("d.mp4")}},
        {"file without its name", {3}, {}, "c.png", " *.png ", {3}, {wxT("c.png")}},
        {"index beyond the list without a name", {9}, {}, "Wildcard", " *.png ", {0}, {wxT(" *.png ")}},
        {"pattern kept as typed", {0}, {wxT("  ?x*  ")}, "Wildcard", "  ?x*  ", {0}, {wxT("  ?x*  ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, MEDIA, {0}, {}, {wxT(" *.png ")});
        // The name decides, not the index: {3} with "b.png" is saved as 5, where that file now
        // stands. The index counts only when no name is stored, so {3} alone gives "c.png", and 9,
        // beyond the list, gives Wildcard.
        CMacroObject step = Loaded(page, MEDIA, c.ints, {4.5f}, c.strings);
        EXPECT_EQ(page->m_media_choice->GetStringSelection(), c.shown);
        // A file's name never enters the pattern field, so the previous " *.png " stays there for
        // a later Wildcard. Blanks at either end are kept.
        EXPECT_EQ(page->m_pattern->GetValue(), c.pattern);
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, c.saved);
        EXPECT_EQ(step.m_float_params, Floats{4.5f});
        // What is saved depends on the choice: the file's name in the list's spelling, or the text
        // of the pattern field. Further strings are dropped.
        EXPECT_EQ(step.m_string_params, c.saved_strings);
    }
}

// A file gone from the folder stays the step's file, wherever its old index now points.
TEST_F(MacroMediaPagesTest, MediaKeepsAFileTheFolderNoLongerLists)
{
    CMacroImagePanel* page = Page().m_image_page;
    ListMedia({L"a.png", L"c.png"});
    // The three indexes now point at c.png, at a.png and beyond the list. In each case the missing
    // name must win over the file found there.
    for (int stored : {3, 2, 40}) {
        SCOPED_TRACE(stored);
        CMacroObject step = Loaded(page, MEDIA, {stored}, {}, {wxT("gone.png")});
        EXPECT_EQ(page->m_media_choice->GetStringSelection(), "gone.png");
        EXPECT_FALSE(page->m_pattern->IsShown());
        page->SaveMacroObject(&step);
        // The stored index is written back as it was, not the position of the extra entry, so the
        // step comes out unchanged.
        EXPECT_EQ(step.m_int_params, Ints{stored});
        EXPECT_EQ(step.m_string_params, Strings{wxT("gone.png")});
    }
    // The user picks another file: that one is stored.
    CMacroObject step = Loaded(page, MEDIA, {3}, {}, {wxT("gone.png")});
    // Entry 3 has the very index the step holds, but it is c.png. The page must tell a real pick
    // from the kept file, although the number is equal.
    Pick(page->m_media_choice, 3);
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_int_params, Ints{3});
    EXPECT_EQ(step.m_string_params, Strings{wxT("c.png")});
    // The next step no longer offers it.
    Loaded(page, MEDIA, {2}, {}, {wxT("a.png")});
    EXPECT_EQ(Entries(page->m_media_choice),
              (Strings{wxT("Wildcard"), wxT("Spreadsheet"), wxT("a.png"), wxT("c.png")}));
}

// ---- Application and Keyboard.

TEST_F(MacroMediaPagesTest, ApplicationKeepsTheTextAsTyped)
{
    CMacroApplicationPanel* page = Page().m_application_page;
    EXPECT_EQ(page->GetId(), 10100);
    // Blanks inside and at both ends must survive, as the page does not trim. The second string
    // goes on the first save, since the page stores one.
    CMacroObject step = Loaded(page, APPLICATION, {}, {}, {wxT("  https://example.org/a b  "), wxT("second")});
    EXPECT_EQ(page->m_target->GetValue(), "  https://example.org/a b  ");
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("  https://example.org/a b  ")});
    // A new step takes what the field shows.
    step = Loaded(page, APPLICATION, {4}, {1.5f});
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("  https://example.org/a b  ")});
    EXPECT_EQ(step.m_int_params, Ints{4});
    EXPECT_EQ(step.m_float_params, Floats{1.5f});
}

TEST_F(MacroMediaPagesTest, KeyboardShowsTextAndEnterOnly)
{
    CMacroActionPanel* page = Page().m_keyboard_page;
    // All three flags are set, which shows that Shift and Ctrl stay hidden even when the step uses
    // them.
    Loaded(page, KEYBOARD, {1, 1, 1}, {}, {wxT("x")});
    EXPECT_TRUE(page->m_text->IsShown());
    EXPECT_TRUE(page->m_enter->IsShown());
    EXPECT_FALSE(page->m_shift->IsShown());
    EXPECT_FALSE(page->m_ctrl->IsShown());
    EXPECT_EQ(page->m_enter->GetLabel(), "Enter");
}

TEST_F(MacroMediaPagesTest, KeyboardLoadAndSave)
{
    CMacroActionPanel* page = Page().m_keyboard_page;
    // Saved lists the flags in the order Enter, Shift, Ctrl, each as 0 or 1.
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        Ints saved;
        const char* text;
    };
    // The previous step: " go " with Enter, Shift and Ctrl.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, {1, 1, 1}, " go "},
        {"two ints", {0, 0}, {wxT("ab")}, {0, 0, 1}, "ab"},
        {"flags kept while hidden", {0, 1, 1}, {wxT(" x ")}, {0, 1, 1}, " x "},
        {"any non-zero value", {5, -2, 0, 9}, {wxT("y"), wxT("z")}, {1, 1, 0}, "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, KEYBOARD, {1, 1, 1}, {}, {wxT(" go ")});
        // Each flag is inherited by itself: {0, 0} clears Enter and Shift and leaves Ctrl at the
        // previous 1. Any non-zero value counts as set, so {5, -2, 0, 9} is saved as {1, 1, 0}
        // without its fourth int.
        CMacroObject step = Loaded(page, KEYBOARD, c.ints, {3.5f}, c.strings);
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, c.saved);
        EXPECT_EQ(step.m_string_params, Strings{wxString(c.text)});
        EXPECT_EQ(step.m_float_params, Floats{3.5f});
    }
}

// Hidden flags survive an edit through the editor, and the step list shows them.
TEST_F(MacroMediaPagesTest, AnEditedKeyboardStepKeepsItsHiddenFlags)
{
    // Enter is off while the hidden Shift and Ctrl are on, so the edit changes the one flag that
    // the user can see.
    Open({NamedMacro(wxT("m"), {zvotest::MacroStep(KEYBOARD, {0, 1, 1}, {}, {wxT("hello")})})});
    ASSERT_TRUE(ChooseStep(0));
    CMacroActionPanel* page = Page().m_keyboard_page;
    ASSERT_TRUE(page->IsShown());
    page->m_enter->SetValue(true);
    ASSERT_TRUE(Click(Page().m_update_button));
    const std::vector<std::string> lines = StepLines();
    ASSERT_EQ(lines.size(), 1u);
    // The line is searched rather than compared whole, as only this part matters here. It names
    // Shift and Ctrl before Enter, though Enter comes first in the step.
    EXPECT_NE(lines[0].find("Keyboard:hello:Shift:Ctrl:Enter"), std::string::npos) << lines[0];
}

// Choose Sheet, Color from column 2, Next Row, Color again, an Image wildcard step and a
// Keyboard step: built through the pages, confirmed, then run.
TEST_F(MacroMediaPagesTest, AMacroBuiltThroughThePagesShowsTheSheetsColoursAndTypes)
{
    CMacroSetupDialog& page = Page();
    // This changes the document's list; the image page reads it when a step is next loaded. The
    // run does not use it, since the services fake has its own answer for the pattern.
    ListMedia({L"face.png"});
    ASSERT_TRUE(ChooseCategory(SHEET));
    // A fresh SpreadSheet step is already Choose Sheet on the first listed sheet, so it can be
    // added without touching a control.
    ASSERT_EQ(page.m_sheet_page->m_sheet_choice->GetStringSelection(), "Trial.csv");
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(COLOR));
    // Picked rather than set, so that the column field appears before it is given a value.
    Pick(page.m_color_page->m_colour_choice, CMacroColorPanel::SPREADSHEET_ENTRY);
    page.m_color_page->m_column->SetValue(2);
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(SHEET));
    Pick(page.m_sheet_page->m_operation_choice, CMacroSheetPanel::NEXT_ROW);
    ASSERT_TRUE(Click(page.m_add_button));
    // A new Color step shows black, with the column the previous one left.
    ASSERT_TRUE(ChooseCategory(COLOR));
    EXPECT_EQ(page.m_color_page->m_colour_choice->GetSelection(), 0);
    Pick(page.m_color_page->m_colour_choice, CMacroColorPanel::SPREADSHEET_ENTRY);
    // The column comes from the Color step before, although a SpreadSheet step was made in
    // between: each page keeps its own controls.
    EXPECT_EQ(page.m_color_page->m_column->GetValue(), 2);
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(MEDIA));
    Pick(page.m_image_page->m_media_choice, CMacroImagePanel::WILDCARD);
    page.m_image_page->m_pattern->ChangeValue(wxT("*.png"));
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(KEYBOARD));
    page.m_keyboard_page->m_text->ChangeValue(wxT("go on"));
    // Enter is set by hand, as the run below expects the key after the text.
    page.m_keyboard_page->m_enter->SetValue(true);
    ASSERT_TRUE(Click(page.m_add_button));
    dialog->SaveSettingsToDocument(doc);

    zvotest::MacroServicesFake services;
    // The macros are read back from the document, so the run also checks what confirming stored.
    services.macros = Module().GetMacroVector();
    MacroSheetData sheet;
    sheet.m_name = wxT("Trial.csv");
    // Columns count from 1 in the steps, so column 2 is the second text of a row: "red", then
    // "rgb(0, 0, 255)". The first column holds words that are no colours, so a column off by one
    // would show in the log.
    sheet.m_rows = {{wxT("first"), wxT("red")}, {wxT("second"), wxT("rgb(0, 0, 255)")}};
    sheet.m_row_count = 2;
    // Filed under the very name the first step stores; the runner finds the sheet by it.
    services.sheets[sheet.m_name] = sheet;
    // The pattern has a single match, so the file shown is certain however the runner chooses
    // among matches.
    services.media[wxT("*.png")] = {wxT("face.png")};
    CMacroRunner runner(services);
    runner.RunMacro(0);
    // The bound of 20 is a generous limit, not an expected count; it ends the loop if the macro
    // never finishes, and the check after it then fails.
    for (int wait = 0; wait < 20 && runner.IsRunning(); ++wait) {
        ASSERT_TRUE(services.Fire());
        runner.OnTimer();
    }
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(services.current_sheet, "Trial.csv");
    std::vector<wxString> shown;
    for (const wxString& line : services.log) {
        // Timer lines are left out because this test is about what is shown and typed, not about
        // the pauses between steps.
        if (!line.StartsWith(wxT("timer")))
            shown.push_back(line);
    }
    // The first Color step reads "red" with no Next Row before it, so choosing a sheet starts at
    // its first row. Next Row then moves on to "rgb(0, 0, 255)". The picture, the typed text with
    // Enter and the end of the run follow in the order of the steps.
    EXPECT_EQ(shown, (std::vector<wxString>{wxT("colour red"), wxT("show colour"), wxT("colour rgb(0, 0, 255)"),
                                            wxT("show colour"), wxT("quiet media face.png"), wxT("keys go on enter"),
                                            wxT("off")}));
}

} // namespace
