// The macro editor page: its state when built and filled, the macro list (New, Rename,
// Delete), steps loaded into their pages with the add-mark controls and the help text, the
// step commands, and what OK and Cancel hand to the document.
#include "MacroEditorFixture.h"

#include "CEventPref.h"
#include "CMacroObject.h"
#include "ZvoDialogPicture.h"

#include <cstdlib>

#include <wx/notebook.h>

namespace {

using zvotest::ExpectBox;
using zvotest::ExpectTextEntry;
using zvotest::MacroStep;
using zvotest::NamedMacro;
using Steps = std::vector<std::string>;

// A plain int under a short name: ShownHelp() answers either a category number or this value, so
// the expectations below compare both on the same scale.
constexpr int GENERAL_HELP = CMacroSetupDialog::GENERAL_HELP;

// Takes the step MacroStep builds and sets the two mark fields afterwards, so a test can tell a
// stored mark from the cleared controls. Without ints the step carries an empty parameter list.
CMacroObject MarkedStep(int kind, int add_mark, const wxString& text, std::vector<int32_t> ints = {})
{
    CMacroObject step = MacroStep(kind, std::move(ints));
    step.m_add_mark = add_mark;
    step.m_mark_text = text;
    return step;
}

// The same time goes into both floats and both ints stay 0, which the step list shows as one fixed
// wait: WaitStep(1) reads "Wait for: 1 s" and WaitStep(0.1f) reads "Wait for: 100 ms". Different
// seconds therefore make steps that can be told apart by their line.
CMacroObject WaitStep(float seconds)
{
    return MacroStep(CMacroObject::KIND_WAIT, {0, 0}, {seconds, seconds});
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own. Open,
// Page, Click, the dialog and the recorded boxes come from the base.
class MacroSetupDialogTest : public zvotest::MacroEditorTest
{
};

TEST_F(MacroSetupDialogTest, TheBuiltPageShowsNoMacroAndNoPage)
{
    // The document holds a macro before the dialog is built, so the empty page below shows that
    // building alone loads none. The constructor is called directly because the pages that Open
    // hands to the other tests are already filled.
    Module().SetMacroVector({NamedMacro(wxT("a"), {WaitStep(1)})});
    dialog = std::make_unique<CPrefDialog>(nullptr, doc, CPrefDialog::MACROS_PAGE_BIT, doc->GetAcquisitionSettings(),
                                           13344, wxT("Preferences Dialog"));
    CMacroSetupDialog& page = Page();
    EXPECT_EQ(page.GetId(), CPrefDialog::ID_MACROS_PAGE);
    // -1 stands for "none" both here and in the shown category. Index 0 would already mean the
    // first step or the first category.
    EXPECT_EQ(page.m_editor.m_current_step, -1);
    EXPECT_EQ(page.m_shown_category, -1);
    EXPECT_TRUE(ShownPages().empty());
    EXPECT_TRUE(MarkControlsShown());
    EXPECT_EQ(ShownHelp(), GENERAL_HELP);
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "Macro Name");
    // One character for each of Update, Remove and Add, in that order, with a dash for a disabled
    // button. "URA" means all three can be pressed and "--A" only Add.
    EXPECT_EQ(StepButtons(), "---");
    EXPECT_FALSE(page.m_rename_button->IsEnabled());
    EXPECT_FALSE(page.m_delete_button->IsEnabled());
    EXPECT_FALSE(page.m_export_button->IsEnabled());
    EXPECT_TRUE(page.m_new_button->IsEnabled());
    EXPECT_TRUE(page.m_import_button->IsEnabled());
    EXPECT_EQ(page.m_category_list->GetCount(), 14u);
    EXPECT_EQ(page.m_category_list->GetString(6), "Image & Media");
    // The pages carry the ids of their categories; two of them share one.
    const std::vector<int> ids = {10015, 10011, 10019, 10024, 10007, 10058, 10047,
                                  10052, 10055, 10062, 10078, 10100, 10100, 10110};
    // Each page is fetched by its category and then asked for its id. A search by id could not
    // tell categories 11 and 12 apart, since both carry 10100.
    for (int category = 0; category < 14; ++category)
        EXPECT_EQ(page.PageOf(category)->GetId(), ids[static_cast<size_t>(category)]) << category;
    // The categories run from 0 to 13, so 14 and -1 are the nearest values outside. PageOf must
    // answer both with null instead of reading past its table, because steps of such kinds can be
    // opened too.
    EXPECT_EQ(page.PageOf(14), nullptr);
    EXPECT_EQ(page.PageOf(-1), nullptr);
}

TEST_F(MacroSetupDialogTest, ADocumentWithoutMacrosOpensDisabledAndNewGivesAnEmptyMacro)
{
    CMacroSetupDialog& page = Open({});
    // With no macro there is nothing to edit, so the pane with the steps is off, while New and the
    // media button must stay usable or the page would be a dead end.
    EXPECT_FALSE(page.m_splitter->IsEnabled());
    EXPECT_FALSE(page.m_step_list->IsEnabled());
    EXPECT_EQ(page.m_macro_combo->GetCount(), 0u);
    EXPECT_TRUE(page.m_new_button->IsEnabled());
    EXPECT_TRUE(page.m_manage_media_button->IsEnabled());
    std::vector<wxString> seen;
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry("Macro", &seen));
    // The recorder holds the caption first and then the text offered in the field. New offers
    // "Macro", which is also the name entered here.
    EXPECT_EQ(seen, (std::vector<wxString>{wxT("Create New Sequence Dialog"), wxT("Macro")}));
    ASSERT_EQ(page.m_macros.size(), 1u);
    EXPECT_EQ(MacroNames(), Steps{"Macro"});
    EXPECT_EQ(page.m_macro_combo->GetSelection(), 0);
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "Macro");
    EXPECT_TRUE(StepLines().empty());
    EXPECT_EQ(ShownHelp(), GENERAL_HELP);
    EXPECT_TRUE(page.m_splitter->IsEnabled());
    EXPECT_TRUE(page.m_rename_button->IsEnabled());
    EXPECT_TRUE(page.m_delete_button->IsEnabled());
    EXPECT_TRUE(page.m_export_button->IsEnabled());
    // New keeps the step buttons as they were.
    EXPECT_EQ(StepButtons(), "---");
}

TEST_F(MacroSetupDialogTest, FillingShowsTheFirstMacroWithItsFirstStepLoaded)
{
    // The loop's ints {0, 3} are a begin with count 3 and {1, 0} is the matching end. The wait
    // between them is listed with four spaces in front, and its 0.1 s is written as 100 ms.
    CMacroSetupDialog& page =
        Open({NamedMacro(wxT("first"), {MarkedStep(CMacroObject::KIND_LOOP, 1, wxT("go"), {0, 3}), WaitStep(0.1f),
                                        MacroStep(CMacroObject::KIND_LOOP, {1, 0})}),
              NamedMacro(wxT("second"))});
    EXPECT_EQ(MacroNames(), (Steps{"first", "second"}));
    EXPECT_EQ(page.m_macro_combo->GetSelection(), 0);
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "first");
    EXPECT_EQ(StepLines(), (Steps{"Begin Loop: Count =3", "    Wait for: 100 ms", "End Loop"}));
    // List selection, current step, category, visible page and help must all point at the same
    // step. If one lagged behind, a later store could take the values of one step and write them
    // into another.
    EXPECT_EQ(page.m_step_list->GetSelection(), 0);
    EXPECT_EQ(page.m_editor.m_current_step, 0);
    EXPECT_EQ(page.m_category_list->GetSelection(), CMacroObject::KIND_LOOP);
    EXPECT_EQ(ShownPages(), std::vector<int>{CMacroObject::KIND_LOOP});
    EXPECT_EQ(ShownHelp(), CMacroObject::KIND_LOOP);
    EXPECT_TRUE(page.m_add_mark_check->GetValue());
    EXPECT_EQ(page.m_mark_text->GetValue(), "go");
    EXPECT_EQ(StepButtons(), "URA");
    // A macro without steps leaves the step buttons as they are and shows the general help.
    ASSERT_TRUE(ChooseMacro(1));
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "second");
    EXPECT_TRUE(StepLines().empty());
    EXPECT_EQ(ShownHelp(), GENERAL_HELP);
    EXPECT_EQ(StepButtons(), "URA");
}

TEST_F(MacroSetupDialogTest, NewAndRenameTakeTheEnteredTextAndCancelChangesNothing)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("a"), {WaitStep(1)})});
    // A null answer stands for Cancel, while the empty string on the next call is an accepted
    // entry. New must keep the two apart: the first adds nothing, the second adds a macro with an
    // empty name.
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry(nullptr));
    EXPECT_EQ(MacroNames(), Steps{"a"});
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry(""));
    EXPECT_EQ(MacroNames(), (Steps{"a", ""}));
    // The new macro goes to the end and becomes current: with "a" at 0 it gets index 1, and the
    // next one index 2.
    EXPECT_EQ(page.m_editor.m_current_macro, 1);
    // Names need not be unique. Macros are addressed by position, so a second "a" stands beside
    // the first.
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry("a"));
    EXPECT_EQ(MacroNames(), (Steps{"a", "", "a"}));
    EXPECT_EQ(page.m_macro_combo->GetSelection(), 2);

    std::vector<wxString> seen;
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectTextEntry(nullptr, &seen));
    // Rename uses the same caption as New but offers the current macro's name, here the second "a"
    // at index 2, in place of "Macro".
    EXPECT_EQ(seen, (std::vector<wxString>{wxT("Create New Sequence Dialog"), wxT("a")}));
    EXPECT_EQ(MacroNames(), (Steps{"a", "", "a"}));
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectTextEntry("Ramp"));
    EXPECT_EQ(MacroNames(), (Steps{"a", "", "Ramp"}));
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "Ramp");
    wxTEST_DIALOG(Click(page.m_rename_button), ExpectTextEntry(""));
    EXPECT_EQ(MacroNames(), (Steps{"a", "", ""}));
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "");
    // The label and the list could both be right while the macro kept its old name, so the stored
    // field is checked as well.
    EXPECT_EQ(page.m_macros[2].m_name, wxString());
}

TEST_F(MacroSetupDialogTest, DeleteAsksAndOnlyYesRemovesTheMacro)
{
    CMacroSetupDialog& page =
        Open({NamedMacro(wxT("a"), {WaitStep(1)}), NamedMacro(wxT("b")), NamedMacro(wxT("c"), {WaitStep(2)})});
    // No and Cancel both have to leave the list alone; only an explicit yes deletes.
    for (const int answer : {wxNO, wxCANCEL}) {
        wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, answer));
        EXPECT_EQ(MacroNames(), (Steps{"a", "b", "c"}));
    }
    // The recorder keeps the boxes of all the clicks, so index 0 is the first refusal. Message and
    // caption carry the same text with the macro's name in it.
    EXPECT_EQ(boxes.messages[0], "Delete Macro a?");
    EXPECT_EQ(boxes.captions[0], "Delete Macro a?");
    // The first of three: the new first is current.
    wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
    // Index 0 stays current although its content changed: after "a" is gone, position 0 holds "b",
    // and the label has to follow.
    EXPECT_EQ(MacroNames(), (Steps{"b", "c"}));
    EXPECT_EQ(page.m_macro_combo->GetSelection(), 0);
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "b");
    // The last: the one before it.
    ASSERT_TRUE(ChooseMacro(1));
    wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
    // Index 1 of two macros was deleted, so position 1 no longer exists and the selection has to
    // step back to 0.
    EXPECT_EQ(MacroNames(), Steps{"b"});
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "b");
    // The only one: nothing is left to edit.
    wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
    EXPECT_TRUE(page.m_macros.empty());
    EXPECT_EQ(page.m_macro_combo->GetCount(), 0u);
    EXPECT_FALSE(page.m_splitter->IsEnabled());
    EXPECT_FALSE(page.m_rename_button->IsEnabled());
    EXPECT_FALSE(page.m_delete_button->IsEnabled());
    EXPECT_FALSE(page.m_export_button->IsEnabled());
    EXPECT_TRUE(StepLines().empty());
    // Click answers false for the button that was just disabled, and no box expectation is set up
    // because no question may appear. Where other tests wrap Click in ASSERT_TRUE, they rely on
    // the button being usable.
    EXPECT_FALSE(Click(page.m_delete_button));
}

// A shorter macro shown after a later step was current selects only a line it has.
TEST_F(MacroSetupDialogTest, ShowingAShorterMacroNeverSelectsPastItsLines)
{
    // Five steps against two: with step 4 current in "long", the same index lies past the end of
    // "short" and of a new, empty macro.
    std::vector<CMacroObject> five(5, WaitStep(1));
    CMacroSetupDialog& page =
        Open({NamedMacro(wxT("short"), {WaitStep(2), WaitStep(3)}), NamedMacro(wxT("long"), five)});
    ASSERT_TRUE(ChooseMacro(1));
    ASSERT_TRUE(ChooseStep(4));
    // The first way to a shorter macro: New switches from step 4 straight to a macro with no lines
    // at all.
    wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry("new"));
    EXPECT_TRUE(StepLines().empty());
    // New appended its macro at index 2, so index 1 is still "long" and its last step can be made
    // current again.
    ASSERT_TRUE(ChooseMacro(1));
    ASSERT_TRUE(ChooseStep(4));
    // Deleting "long" shows "short" (2 steps) from its first step.
    ASSERT_TRUE(ChooseMacro(1));
    ASSERT_TRUE(ChooseStep(4));
    wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(page.m_macro_name_label->GetLabel(), "short");
    EXPECT_EQ(StepLines().size(), 2u);
    // An index of 4 carried over would point past the two lines of "short". The selection has to
    // be set anew from the macro now shown.
    EXPECT_EQ(page.m_step_list->GetSelection(), 0);
}

TEST_F(MacroSetupDialogTest, EachCategoryShowsItsPageHelpAndMarkControls)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("m"), {WaitStep(1)})});
    for (int category = 0; category < 14; ++category) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(ChooseCategory(category));
        EXPECT_EQ(ShownPages(), std::vector<int>{category});
        EXPECT_EQ(ShownHelp(), category);
        // The two kinds named here hide the mark controls. They are checked inside the loop over
        // all categories, so each switch also proves that a page after a hiding one gets the
        // controls back.
        EXPECT_EQ(MarkControlsShown(), category != CMacroObject::KIND_COLOR && category != CMacroObject::KIND_MEDIA);
        // Choosing a category prepares a separate scratch step of that kind. The macro itself
        // stays unchanged until Add, so there is no stored step to update or remove and only Add
        // is offered.
        EXPECT_EQ(page.m_editor.m_scratch_step.m_kind, category);
        EXPECT_EQ(StepButtons(), "--A");
    }
    // A step loaded again brings all three buttons back.
    ASSERT_TRUE(ChooseStep(0));
    EXPECT_EQ(StepButtons(), "URA");
    EXPECT_EQ(ShownPages(), std::vector<int>{CMacroObject::KIND_WAIT});
    EXPECT_TRUE(MarkControlsShown());
}

TEST_F(MacroSetupDialogTest, ACategoryChoiceClearsTheMarkControlsForTheNewStep)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("m"), {MarkedStep(CMacroObject::KIND_WAIT, 1, wxT("w"), {0})})});
    // The mark is known to be set before the category changes, otherwise the cleared controls
    // below would prove nothing.
    EXPECT_TRUE(page.m_add_mark_check->GetValue());
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_TEXT));
    EXPECT_FALSE(page.m_add_mark_check->GetValue());
    EXPECT_EQ(page.m_mark_text->GetValue(), "");
    // The starting parameters depend on the category: a prepared Text step has no ints, while a
    // General one already has a single 0.
    EXPECT_TRUE(page.m_editor.m_scratch_step.m_int_params.empty());
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_GENERAL));
    EXPECT_EQ(page.m_editor.m_scratch_step.m_int_params, (std::vector<int32_t>{0}));
}

// Steps of a category outside the table show no page and keep their values; only the
// add-mark controls are theirs to change.
TEST_F(MacroSetupDialogTest, StepsOutsideTheCategoriesShowNoPageAndStoreOnlyTheirMark)
{
    // 14 is one past the last category and -1 one before the first, so both ends of the range
    // check are covered.
    for (const int kind : {14, -1}) {
        SCOPED_TRACE(kind);
        CMacroObject odd = MarkedStep(kind, 0, wxT(""), {1, 2});
        // No page knows these parameters. Ints and a float are filled in to show that a store
        // which reads no page leaves both lists as they were.
        odd.m_float_params = {3.5f};
        CMacroSetupDialog& page = Open({NamedMacro(wxT("m"), {odd})});
        EXPECT_TRUE(ShownPages().empty());
        EXPECT_EQ(ShownHelp(), GENERAL_HELP);
        // With no matching line the category list must have no selection at all. A leftover one
        // would name a kind the step does not have.
        EXPECT_EQ(page.m_category_list->GetSelection(), wxNOT_FOUND);
        EXPECT_TRUE(MarkControlsShown());
        page.m_add_mark_check->SetValue(true);
        page.m_mark_text->SetValue(wxT("odd"));
        // Update stores the step through the same path as for known kinds. Only the flag and the
        // text come from controls, so the kind and both parameter lists must come back unchanged.
        ASSERT_TRUE(Click(page.m_update_button));
        const CMacroObject& stored = page.m_macros[0].m_operations[0];
        EXPECT_EQ(stored.m_kind, kind);
        EXPECT_EQ(stored.m_add_mark, 1);
        EXPECT_EQ(stored.m_mark_text, "odd");
        EXPECT_EQ(stored.m_int_params, (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(stored.m_float_params, (std::vector<float>{3.5f}));
    }
}

// Color and Image & Media steps hide the mark controls; their stored flag and text survive
// a store.
TEST_F(MacroSetupDialogTest, HiddenMarkControlsKeepTheStepsFlag)
{
    for (const int kind : {CMacroObject::KIND_COLOR, CMacroObject::KIND_MEDIA}) {
        SCOPED_TRACE(kind);
        // The Wait step comes first, so the page opens with the mark controls visible and the
        // change to the second step is what hides them.
        CMacroSetupDialog& page = Open({NamedMacro(wxT("m"), {WaitStep(1), MarkedStep(kind, 1, wxT("kept"), {0})})});
        ASSERT_TRUE(ChooseStep(1));
        EXPECT_FALSE(MarkControlsShown());
        // Update runs while the controls are hidden. Their contents do not count then, and the
        // flag 1 and the text "kept" have to come through from the step itself.
        ASSERT_TRUE(Click(page.m_update_button));
        EXPECT_EQ(page.m_macros[0].m_operations[1].m_add_mark, 1);
        EXPECT_EQ(page.m_macros[0].m_operations[1].m_mark_text, "kept");
        // The Wait step brings the controls back.
        ASSERT_TRUE(ChooseStep(0));
        EXPECT_TRUE(MarkControlsShown());
    }
}

TEST_F(MacroSetupDialogTest, AddingALoopToAnEmptyMacroGivesItsEndAndAWaitGoesBetween)
{
    CMacroSetupDialog& page = Open({NamedMacro(wxT("m"))});
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_LOOP));
    // The scratch step is filled directly, in place of typing into the Loop page. {0, 3} is a loop
    // begin with count 3.
    page.m_editor.m_scratch_step.m_int_params = {0, 3};
    ASSERT_TRUE(Click(page.m_add_button));
    // One Add gives two lines, because a loop begin needs its end. The selection stays on the
    // begin, at index 0, and so the next step added lands inside the loop.
    EXPECT_EQ(StepLines(), (Steps{"Begin Loop: Count =3", "End Loop"}));
    EXPECT_EQ(page.m_step_list->GetSelection(), 0);
    EXPECT_EQ(StepButtons(), "URA");
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_WAIT));
    page.m_editor.m_scratch_step.m_int_params = {0, 0};
    page.m_editor.m_scratch_step.m_float_params = {1, 1};
    ASSERT_TRUE(Click(page.m_add_button));
    EXPECT_EQ(StepLines(), (Steps{"Begin Loop: Count =3", "    Wait for: 1 s", "End Loop"}));
    // The wait was inserted behind the selected begin: 0 + 1 = 1, which pushes the end to 2. The
    // added step becomes the selected one.
    EXPECT_EQ(page.m_step_list->GetSelection(), 1);
    EXPECT_EQ(ShownPages(), std::vector<int>{CMacroObject::KIND_WAIT});
    // Add without a change copies the selected step behind it.
    ASSERT_TRUE(Click(page.m_add_button));
    EXPECT_EQ(StepLines(), (Steps{"Begin Loop: Count =3", "    Wait for: 1 s", "    Wait for: 1 s", "End Loop"}));
    // The copy goes behind index 1 and is selected at 2. Pressing Add again and again therefore
    // builds up a run in order, still in front of the loop's end.
    EXPECT_EQ(page.m_step_list->GetSelection(), 2);
}

TEST_F(MacroSetupDialogTest, AddWithoutAMacroAsksForOneFirst)
{
    CMacroSetupDialog& page = Open({});
    // The pane is disabled; the handler itself runs New first.
    wxCommandEvent none;
    // Setting the selection from code sends no event in wxWidgets, so the handler is called by
    // hand. It reads the chosen category from the list, and the event passed to it can be empty.
    page.m_category_list->SetSelection(CMacroObject::KIND_WAIT);
    // Cancelling the name leaves the document without a macro, and the handler has to stop there,
    // as there is nothing a step could be added to.
    wxTEST_DIALOG(page.OnOpListboxSelected(none), ExpectTextEntry(nullptr));
    EXPECT_TRUE(page.m_macros.empty());
    wxTEST_DIALOG(page.OnOpListboxSelected(none), ExpectTextEntry("made"));
    ASSERT_EQ(page.m_macros.size(), 1u);
    // After the name is accepted the same call goes on to prepare the chosen Wait step; the
    // category need not be picked a second time.
    EXPECT_EQ(page.m_editor.m_scratch_step.m_kind, CMacroObject::KIND_WAIT);
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_EQ(page.m_macros[0].m_operations.size(), 1u);
    EXPECT_EQ(page.m_macros[0].m_operations[0].m_kind, CMacroObject::KIND_WAIT);
}

TEST_F(MacroSetupDialogTest, RemoveUpAndDownKeepTheSelectionOnTheirStep)
{
    // Waits of 1, 2 and 3 seconds make each step recognisable by its line, so the order can be
    // read directly from the list.
    CMacroSetupDialog& page = Open({NamedMacro(wxT("m"), {WaitStep(1), WaitStep(2), WaitStep(3)})});
    ASSERT_TRUE(ChooseStep(0));
    // Up on the first step has no neighbour to swap with. The click is accepted and the order
    // stays, just as with Down on the last step further on.
    ASSERT_TRUE(Click(page.m_up_button));
    EXPECT_EQ(StepLines(), (Steps{"Wait for: 1 s", "Wait for: 2 s", "Wait for: 3 s"}));
    ASSERT_TRUE(Click(page.m_down_button));
    EXPECT_EQ(StepLines(), (Steps{"Wait for: 2 s", "Wait for: 1 s", "Wait for: 3 s"}));
    // The step of 1 s moved from index 0 to 1 and the selection moved with it. A selection left at
    // 0 would make the next command act on the step of 2 s.
    EXPECT_EQ(page.m_step_list->GetSelection(), 1);
    ASSERT_TRUE(ChooseStep(2));
    ASSERT_TRUE(Click(page.m_down_button));
    EXPECT_EQ(StepLines(), (Steps{"Wait for: 2 s", "Wait for: 1 s", "Wait for: 3 s"}));
    ASSERT_TRUE(Click(page.m_up_button));
    EXPECT_EQ(StepLines(), (Steps{"Wait for: 2 s", "Wait for: 3 s", "Wait for: 1 s"}));
    EXPECT_EQ(page.m_step_list->GetSelection(), 1);
    // Removing the last step selects the new last one.
    ASSERT_TRUE(ChooseStep(2));
    ASSERT_TRUE(Click(page.m_remove_button));
    EXPECT_EQ(StepLines(), (Steps{"Wait for: 2 s", "Wait for: 3 s"}));
    // Index 2 went away with its step, so the selection drops to 1, the last line left. The two
    // removals that follow work without a new choice because of this.
    EXPECT_EQ(page.m_step_list->GetSelection(), 1);
    ASSERT_TRUE(Click(page.m_remove_button));
    ASSERT_TRUE(Click(page.m_remove_button));
    EXPECT_TRUE(StepLines().empty());
    // An empty macro has no current step, so the index returns to -1 and the help to the general
    // text, as on a page that was just built.
    EXPECT_EQ(page.m_editor.m_current_step, -1);
    EXPECT_EQ(ShownHelp(), GENERAL_HELP);
    // Nothing left to remove: nothing happens.
    ASSERT_TRUE(Click(page.m_remove_button));
    EXPECT_TRUE(page.m_macros[0].m_operations.empty());
}

// Confirming after a category choice must not store the new step's cleared controls into
// the step that was shown before; neither may New or Rename.
TEST_F(MacroSetupDialogTest, StoresWithoutUpdateNeverWriteAPreparedStepIntoTheCurrentOne)
{
    // One category equals the kind of the shown step and one differs. A guard that only compared
    // kinds would pass for Text and still overwrite the mark for Wait.
    const std::vector<int> categories = {CMacroObject::KIND_WAIT, CMacroObject::KIND_TEXT};
    for (const int category : categories) {
        for (const char* trigger : {"ok", "new", "rename"}) {
            SCOPED_TRACE(testing::Message() << category << " " << trigger);
            CMacroSetupDialog& page =
                Open({NamedMacro(wxT("m"), {MarkedStep(CMacroObject::KIND_WAIT, 1, wxT("keep"), {0, 0})})});
            // From here the controls show a cleared mark that belongs to the scratch step, while
            // step 0 of the macro still has flag 1 and "keep".
            ASSERT_TRUE(ChooseCategory(category));
            if (std::string(trigger) == "ok") {
                // OK is tried by saving to the document, so the result is read from the module and
                // not from the page's copy.
                dialog->SaveSettingsToDocument(doc);
                const CMacroObject& stored = Module().GetMacroVector()[0].m_operations[0];
                EXPECT_EQ(stored.m_add_mark, 1);
                EXPECT_EQ(stored.m_mark_text, "keep");
                continue;
            }
            wxButton* button = std::string(trigger) == "new" ? page.m_new_button : page.m_rename_button;
            // The name entry is cancelled, so nothing that depends on an accepted name can run. If
            // the mark is lost, it was the store made on pressing the button that lost it.
            wxTEST_DIALOG(Click(button), ExpectTextEntry(nullptr));
            EXPECT_EQ(page.m_macros[0].m_operations[0].m_add_mark, 1);
            EXPECT_EQ(page.m_macros[0].m_operations[0].m_mark_text, "keep");
        }
    }
}

TEST_F(MacroSetupDialogTest, OkWritesTheShownStepAndTheCopyCancelLeavesTheDocument)
{
    // The same list is given to Open in both passes, so the OK pass starts from two unmarked
    // macros again.
    const std::vector<CMacroSequence> macros = {NamedMacro(wxT("a"), {WaitStep(1)}), NamedMacro(wxT("b"))};
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        CMacroSetupDialog& page = Open(macros);
        // Values typed into the controls without pressing Update. They have to reach the macro by
        // the stores that other commands make.
        page.m_add_mark_check->SetValue(true);
        page.m_mark_text->SetValue(wxT("typed"));
        // The new macro "c" becomes current, so the typed mark of "a" has left the controls by the
        // time of OK. It can only arrive in the document if New stored it into the page's copy
        // first.
        wxTEST_DIALOG(Click(page.m_new_button), ExpectTextEntry("c"));
        wxTEST_DIALOG(EXPECT_EQ(dialog->ShowModal(), answer),
                      zvotest::ExpectDriven<CPrefDialog>([answer](CPrefDialog&) { return answer; }));
        // The caller writes the settings back, and only after OK. After Cancel the page's copy,
        // with its third macro and the typed mark, is simply not used.
        if (answer == wxID_OK)
            dialog->SaveSettingsToDocument(doc);
        const std::vector<CMacroSequence>& stored = Module().GetMacroVector();
        // Two macros came from the document and one was added in the page: 3 after OK, 2 after
        // Cancel.
        ASSERT_EQ(stored.size(), answer == wxID_OK ? 3u : 2u);
        EXPECT_EQ(stored[0].m_operations[0].m_mark_text, answer == wxID_OK ? "typed" : "");
        EXPECT_EQ(stored[0].m_operations[0].m_add_mark, answer == wxID_OK ? 1 : 0);
    }
}

// Events run macros by position: deleting a macro moves the later macros' actions down,
// leaves the deleted one's events without action and the parameter actions alone.
TEST_F(MacroSetupDialogTest, DeletingAMacroMovesTheEventsActions)
{
    // With the macro at index 1 deleted, action 0 lies before it and stays, 1 loses its macro and
    // becomes -1, and 2 moves down to 1. 10000 is no macro position and -1 is no action, so
    // neither may be shifted.
    const std::vector<int> before = {0, 1, 2, 10000, -1};
    const std::vector<int> after = {0, -1, 1, 10000, -1};
    auto actions = [](const std::vector<CEvent>& events) {
        std::vector<int> codes;
        for (const CEvent& event : events)
            codes.push_back(event.m_action);
        return codes;
    };
    // Runs with and without the events page in the dialog. The actions must reach the document in
    // both cases, also when no such page exists to carry them.
    for (const int mask : {CPrefDialog::MACROS_PAGE_BIT, CPrefDialog::MACROS_PAGE_BIT | CPrefDialog::EVENTS_PAGE_BIT}) {
        for (const bool confirm : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mask " << mask << (confirm ? " OK" : " Cancel"));
            // The events are written again in each pass, because a confirmed pass has already
            // changed the document's own.
            std::vector<CEvent> events(before.size());
            for (size_t k = 0; k < before.size(); ++k)
                events[k].m_action = before[k];
            Module().SetEventVector(events);
            CMacroSetupDialog& page = Open({NamedMacro(wxT("a")), NamedMacro(wxT("b")), NamedMacro(wxT("c"))}, mask);
            ASSERT_TRUE(ChooseMacro(1));
            wxTEST_DIALOG(Click(page.m_delete_button), ExpectBox(&boxes, wxYES));
            // Where the events page exists, its working copy changes as soon as the macro is
            // deleted. Otherwise saving that page would put the old positions back.
            if (dialog->m_events_page)
                EXPECT_EQ(actions(dialog->m_events_page->m_events), after);
            if (confirm)
                dialog->SaveSettingsToDocument(doc);
            // The document itself follows only on confirmation. Without it the macro still exists
            // there, and a shifted action would run the wrong one.
            EXPECT_EQ(actions(Module().GetEventVector()), confirm ? after : before);
        }
    }
}

// A picture of the page as the user sees it, taken when asked for (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(MacroSetupDialogTest, ScreenshotOfTheEditor)
{
    // getenv answers null when the variable is unset, and the test is then skipped, not failed.
    // Ordinary runs write no picture.
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Open({NamedMacro(wxT("Protocol"),
                     {MacroStep(CMacroObject::KIND_LOOP, {0, 3}), WaitStep(0.1f),
                      MacroStep(CMacroObject::KIND_CONDITIONAL, {0, 0, 1, 4}),
                      MacroStep(CMacroObject::KIND_PARAMETER, {0, 1, 2}),
                      MacroStep(CMacroObject::KIND_CONDITIONAL, {1, 0}), MacroStep(CMacroObject::KIND_LOOP, {1, 0})})});
    // The Wait step inside the loop is chosen, so the picture shows its page and an indented line
    // as the selection.
    ASSERT_TRUE(ChooseStep(1));
    zvotest::SaveDialogPicture(*dialog, wxString(pictures) + wxT("/macro-editor.png"));
}

} // namespace
