// The command pages of the steps that drive a macro's flow: General, Wait, Loop, Parameter
// and Conditional. Each page is worked inside the macro editor of a real preferences
// dialog: loaded after another step of its category (whose values a short step inherits),
// saved into steps of every length, its controls shown by the choice made; and a macro
// built through the pages runs on the macro runner.
#include "MacroEditorFixture.h"

#include "CMacroGeneralPanel.h"
#include "CMacroLoopPanel.h"
#include "CMacroRunner.h"
#include "CMacroVariablePanel.h"
#include "CMacroWaitPanel.h"
#include "CPlurimondConstants.h"
#include "ZvoMacroServicesFake.h"
#include "cmacroconditionalpanel.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <limits>

namespace {

using zvotest::MacroStep;
using zvotest::NamedMacro;
using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;
using Strings = std::vector<wxString>;

// Fixture of the flow page tests. Each test starts with the editor open on a single macro "m" made
// without steps; a test that needs steps calls Open again and works with the editor that call
// returns.
class MacroFlowPagesTest : public zvotest::MacroEditorTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it must be called here by hand, and before
        // Open, which is itself a member of the base fixture.
        MacroEditorTest::SetUp();
        Open({NamedMacro(wxT("m"))});
    }
};

// ---- General.

TEST_F(MacroFlowPagesTest, GeneralLoadTakesWhatTheStepHoldsAndKeepsTheRest)
{
    CMacroGeneralPanel* page = Page().m_general_page;
    // Ints and strings fill the step to load. Operation, suffix and text are what the controls
    // must show afterwards.
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        int operation;
        int suffix;
        const char* text;
    };
    // The previous step: Save File, Append Date, "before".
    const std::vector<Case> cases = {
        {"fresh step", {0}, {}, 0, 2, "before"},
        {"empty", {}, {}, 0, 2, "before"},
        {"exact", {4, 1}, {wxT("run.zvodata")}, 4, 1, "run.zvodata"},
        {"long", {8, 6, 9, 9, 9}, {wxT("a"), wxT("b"), wxT("c")}, 8, 6, "a"},
        {"operation 12", {12, 3}, {wxT("x")}, 0, 3, "x"},
        {"operation -1", {-1}, {}, 0, 2, "before"},
        {"suffix 7", {2, 7}, {}, 2, 0, "before"},
        {"suffix -4", {2, -4}, {}, 2, 0, "before"},
    };
    // Earlier cases leave their values in the controls, so the same previous step is loaded ahead
    // of each case. That keeps the cases independent of their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 0, {2, 2}, {}, {wxT("before")});
        // Only the suffix and the text are inherited. For {0} with no string, the suffix stays at
        // the earlier 2 and the text stays "before". The operation is not: an empty step shows 0,
        // although the previous one had 2.
        Loaded(page, 0, c.ints, {}, c.strings);
        // A code outside the list falls back to entry 0 without spoiling the rest of the step:
        // {12, 3} shows operation 0 but still takes suffix 3.
        EXPECT_EQ(page->m_operation_choice->GetSelection(), c.operation);
        EXPECT_EQ(page->m_suffix_choice->GetSelection(), c.suffix);
        EXPECT_EQ(page->m_text->GetValue(), c.text);
    }
}

TEST_F(MacroFlowPagesTest, GeneralShowsWhatEachOperationUses)
{
    // One string per operation, indexed by its code, with a letter for a visible control and a
    // dash for a hidden one. The loop runs to OPERATION_COUNT, so a new operation needs its entry
    // here, or the index runs past the end of the table.
    CMacroGeneralPanel* page = Page().m_general_page;
    // Label, text, suffix, browse button.
    const std::vector<std::string> shown = {"----", "----", "LTS-", "----", "LT--",
                                            "-T-B", "----", "----", "LTS-", "-T--"};
    for (int operation = 0; operation < CMacroGeneralPanel::OPERATION_COUNT; ++operation) {
        SCOPED_TRACE(operation);
        // Pick is used because the visible controls must follow the choice. wxChoice::SetSelection
        // alone sends no event, so the page would not learn of the change.
        Pick(page->m_operation_choice, operation);
        std::string state;
        state += page->m_filename_label->IsShown() ? 'L' : '-';
        state += page->m_text->IsShown() ? 'T' : '-';
        state += page->m_suffix_choice->IsShown() ? 'S' : '-';
        state += page->m_browse_button->IsShown() ? 'B' : '-';
        EXPECT_EQ(state, shown[static_cast<size_t>(operation)]);
        EXPECT_TRUE(page->m_operation_choice->IsShown());
    }
}

TEST_F(MacroFlowPagesTest, GeneralSaveWritesTwoIntsAndOneStringAndLeavesTheFloats)
{
    CMacroGeneralPanel* page = Page().m_general_page;
    struct Case
    {
        Ints ints;
        Strings strings;
    };
    // Three target lengths: nothing stored, one int too few, and more ints and strings than the
    // page uses. The last one shows that saving replaces the lists: {1, 2, 3, 4, 5} must end as
    // {1, 3}, and "x", "y", "z" as one string.
    for (const Case& c : std::vector<Case>{{{}, {}}, {{0}, {}}, {{1, 2, 3, 4, 5}, {wxT("x"), wxT("y"), wxT("z")}}}) {
        // The target is a separate step, not the one loaded into the page. Its floats therefore
        // never passed through the page, and finding them unchanged shows that saving leaves them
        // alone.
        CMacroObject step = MacroStep(0, c.ints, {2.5f, 7.0f}, c.strings);
        Loaded(page, 0, {1, 3}, {}, {wxT("kept.zvodata")});
        // Stop Recording hides the text, which is stored all the same.
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, (Ints{1, 3}));
        EXPECT_EQ(step.m_string_params, (Strings{wxT("kept.zvodata")}));
        EXPECT_EQ(step.m_float_params, (Floats{2.5f, 7.0f}));
    }
}

TEST_F(MacroFlowPagesTest, GeneralBrowseTakesTheChosenFolderThroughTheFileChooser)
{
    CMacroGeneralPanel* page = Page().m_general_page;
    // Operation 5 is the one whose controls include the browse button.
    Loaded(page, 0, {5, 0}, {}, {wxT("/start/here")});
    // The chooser's replies are queued in the order of the clicks: the first click is cancelled,
    // the second gets a folder.
    environment.chooser.Cancel();
    environment.chooser.Answer(wxT("/chosen/folder"), wxString());
    wxCommandEvent click;
    // The handler is called directly with an empty event, so the test does not depend on the
    // button being visible or on an event loop.
    page->OnBrowseButtonClick(click);
    // A cancelled chooser must leave the typed folder as it was.
    EXPECT_EQ(page->m_text->GetValue(), "/start/here");
    page->OnBrowseButtonClick(click);
    EXPECT_EQ(page->m_text->GetValue(), "/chosen/folder");
    // The cancelled click counts as a request too. The assertion also guards the index below.
    ASSERT_EQ(environment.chooser.requests.size(), 2u);
    // The first request is checked because the text still held the loaded folder then, which shows
    // that the chooser opens at the folder already in the field.
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_TRUE(request.choose_folder);
    EXPECT_EQ(request.message, "Choose the Default directory");
    EXPECT_EQ(request.folder, "/start/here");
    // Only this flag is tested with a mask, so other style bits may be set as well.
    EXPECT_TRUE(request.style & wxDD_DIR_MUST_EXIST);
}

// ---- Wait.

TEST_F(MacroFlowPagesTest, WaitLoadShowsTimesAsTextAndKeepsWhatAShortStepLacks)
{
    CMacroWaitPanel* page = Page().m_wait_page;
    // Type, number and the two texts are the expected display. The times are compared as text
    // because the form matters: 90 seconds shows as "01:30", and 3605 seconds as "01:00:5", with
    // the last part unpadded.
    struct Case
    {
        const char* name;
        Ints ints;
        Floats floats;
        Strings strings;
        int type;
        int number;
        const char* first;
        const char* second;
    };
    // The previous step: Wait between, number 7, 2 s and 5 s.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, {}, 0, 7, "2 s", "5 s"},
        {"durations", {0, 3}, {0.1f, 1.0f}, {}, 0, 3, "100 ms", "1 s"},
        {"clock forms", {1, 1}, {90.0f, 3605.0f}, {}, 1, 1, "01:30", "01:00:5"},
        {"number below the range", {2, 0}, {}, {}, 2, 1, "2 s", "5 s"},
        {"number above the range", {3, 20000}, {}, {}, 3, 10000, "2 s", "5 s"},
        {"older form with two texts", {0, 4}, {1.0f}, {wxT("2 s"), wxT("1:15")}, 0, 4, "2 s", "1:15"},
        {"one float, no texts", {1, 2}, {9.0f}, {}, 1, 2, "2 s", "5 s"},
        {"type 8", {8, 2}, {}, {}, 0, 2, "2 s", "5 s"},
        {"type -3", {-3}, {}, {}, 0, 7, "2 s", "5 s"},
        {"long", {7, 9, 9}, {1.5f, 2.5f, 9.0f}, {wxT("x")}, 7, 9, "1.5 s", "2.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 1, {1, 7}, {2.0f, 5.0f});
        // The two times are taken together. Two floats win over any text; with fewer, two strings
        // are shown as they stand, as for {1.0f} with "2 s" and "1:15". A lone float without texts
        // is ignored, and the previous "2 s" and "5 s" stay.
        Loaded(page, 1, c.ints, c.floats, c.strings);
        // The type is never inherited: a step without ints shows 0 although the previous step had
        // 1. Codes outside 0 to 7, such as 8 and -3, show 0 too.
        EXPECT_EQ(page->m_type_choice->GetSelection(), c.type);
        // The number is held to 1 to 10000, so a stored 0 shows 1 and 20000 shows 10000. A step
        // with a single int keeps the previous 7.
        EXPECT_EQ(page->m_number->GetValue(), c.number);
        EXPECT_EQ(page->m_first_time->GetValue(), c.first);
        EXPECT_EQ(page->m_second_time->GetValue(), c.second);
    }
}

TEST_F(MacroFlowPagesTest, WaitShowsWhatEachTypeUsesWithItsSeparator)
{
    CMacroWaitPanel* page = Page().m_wait_page;
    // First time, number, separator, second time.
    const std::vector<std::string> shown = {"F---", "F-S2", "-NS2", "-NS2", "-NS2", "-NS2", "-NS2", "----"};
    // Types 0 and 7 have an empty entry because their separator is hidden, so its label is not
    // checked.
    const std::vector<std::string> separators = {
        "", "and", "Timeout =", "Timeout =", "Timeout =", "Timeout =", "Timeout =", ""};
    // Type 1 comes up again straight after type 2. The label must then change back from "Timeout
    // =" to "and", which a single pass in rising order would not show.
    for (int type : {0, 1, 2, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        Pick(page->m_type_choice, type);
        std::string state;
        state += page->m_first_time->IsShown() ? 'F' : '-';
        state += page->m_number->IsShown() ? 'N' : '-';
        state += page->m_separator->IsShown() ? 'S' : '-';
        state += page->m_second_time->IsShown() ? '2' : '-';
        EXPECT_EQ(state, shown[static_cast<size_t>(type)]);
        if (!separators[static_cast<size_t>(type)].empty())
            EXPECT_EQ(page->m_separator->GetLabel(), separators[static_cast<size_t>(type)]);
    }
}

TEST_F(MacroFlowPagesTest, WaitSaveReadsTheTypedDurations)
{
    CMacroWaitPanel* page = Page().m_wait_page;
    struct Case
    {
        const char* first;
        const char* second;
        float first_seconds;
        float second_seconds;
    };
    // Accepted forms are a number with a unit, a bare number taken as seconds, and clock text:
    // "1:30" is 1 * 60 + 30 = 90, "01:00:05" is 3605. Text without a number gives 0, as do
    // infinity and not-a-number. A value too large for a float is held at the float's limit, with
    // its sign.
    const std::vector<Case> cases = {
        {"100 ms", "1 s", 0.1f, 1.0f},
        {"1:30", "01:00:05", 90.0f, 3605.0f},
        {"45", "2.25 s", 45.0f, 2.25f},
        {"no number", "", 0.0f, 0.0f},
        {"1e300 s", "-1e300 s", std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()},
        {"inf s", "nan s", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Loading sets type 2 and number 12, which must appear in the saved ints. The times are
        // then typed over whatever the load left in the fields.
        Loaded(page, 1, {2, 12});
        page->m_first_time->SetValue(wxString::FromUTF8(c.first));
        page->m_second_time->SetValue(wxString::FromUTF8(c.second));
        // The target holds too many values and two time texts in the older form. Saving must cut
        // the ints and floats to two each and drop the texts, so that the floats are the only
        // record of the times.
        CMacroObject step = MacroStep(1, {5, 5, 5}, {1, 2, 3}, {wxT("2 s"), wxT("3 s")});
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, (Ints{2, 12}));
        // An assertion, as the next lines index both floats.
        ASSERT_EQ(step.m_float_params.size(), 2u);
        EXPECT_FLOAT_EQ(step.m_float_params[0], c.first_seconds);
        EXPECT_FLOAT_EQ(step.m_float_params[1], c.second_seconds);
        // Needed beside the comparison above: EXPECT_FLOAT_EQ accepts close neighbours, and the
        // largest float and infinity are neighbours, so an overflow to infinity would pass there.
        EXPECT_TRUE(std::isfinite(step.m_float_params[0]));
        EXPECT_TRUE(step.m_string_params.empty());
    }
}

// What the page shows, saved again, reads back the same within single precision.
TEST_F(MacroFlowPagesTest, WaitDurationsRoundTripThroughThePage)
{
    CMacroWaitPanel* page = Page().m_wait_page;
    // The values lie around the points where the display may change its form: just under and at
    // one second, near a minute, near an hour and near a full day.
    for (const float seconds : {0.1f, 0.999f, 1.0f, 1.5f, 59.5f, 90.0f, 3599.25f, 3605.0f, 86399.5f}) {
        SCOPED_TRACE(seconds);
        // The second time is twice the first, so swapped fields would be noticed. The step is
        // saved back into itself, after its floats have gone through the page's text.
        CMacroObject step = Loaded(page, 1, {1, 1}, {seconds, seconds * 2});
        page->SaveMacroObject(&step);
        // Half a millisecond covers rounding in the text, and the relative part covers float
        // precision. At 86399.5 seconds the margin is about 0.0005 + 0.0864, or 0.087 seconds.
        EXPECT_NEAR(step.m_float_params[0], seconds, 0.0005 + seconds * 1e-6);
        // The same relative margin for the doubled value, hence 2e-6 times the first time.
        EXPECT_NEAR(step.m_float_params[1], seconds * 2, 0.0005 + seconds * 2e-6);
    }
}

// ---- Loop, Parameter, Conditional.

TEST_F(MacroFlowPagesTest, LoopLoadAndSave)
{
    CMacroLoopPanel* page = Page().m_loop_page;
    // Choice, count and visibility describe the page after loading; saved is the int list the page
    // writes back.
    struct Case
    {
        const char* name;
        Ints ints;
        int choice;
        int count;
        bool count_shown;
        Ints saved;
    };
    // The previous step: Begin Loop 40.
    const std::vector<Case> cases = {
        {"fresh step keeps the count", {}, 0, 40, true, {0, 40}},
        {"one int", {1}, 0, 40, true, {0, 40}},
        {"begin 25", {0, 25}, 0, 25, true, {0, 25}},
        {"closing step", {1, 0}, 1, 0, false, {1, 0}},
        {"count above the range", {0, 12000}, 0, 10000, true, {0, 10000}},
        {"count below the range", {0, -5}, 0, 0, true, {0, 0}},
        {"choice 2", {2, 3}, 0, 3, true, {0, 3}},
        {"long", {0, 7, 8, 9}, 0, 7, true, {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 8, {0, 40});
        // A step needs both ints to be read. {1} alone is ignored and shows Begin Loop with the
        // previous 40, not End Loop.
        CMacroObject step = Loaded(page, 8, c.ints, {1.5f}, {wxT("s")});
        EXPECT_EQ(page->m_loop_choice->GetSelection(), c.choice);
        // The count is held to 0 to 10000: 12000 becomes 10000 and -5 becomes 0. An unknown choice
        // such as 2 falls to 0 while its count 3 is still taken.
        EXPECT_EQ(page->m_count->GetValue(), c.count);
        EXPECT_EQ(page->m_count->IsShown(), c.count_shown);
        page->SaveMacroObject(&step);
        // Exactly two ints are written whatever the step held before: {0, 7, 8, 9} ends as {0, 7},
        // and an empty step as {0, 40}.
        EXPECT_EQ(step.m_int_params, c.saved);
        EXPECT_EQ(step.m_float_params, Floats{1.5f});
        EXPECT_EQ(step.m_string_params, Strings{wxT("s")});
    }
    // End Loop hides the count without changing it, and stores it.
    Loaded(page, 8, {0, 6});
    // Pick sends the page its event, which hides the count. The value 6 must survive so that going
    // back to Begin Loop finds it again.
    Pick(page->m_loop_choice, 1);
    EXPECT_FALSE(page->m_count->IsShown());
    // A step without any values, so both ints found after saving come from the page.
    CMacroObject end = MacroStep(8);
    page->SaveMacroObject(&end);
    EXPECT_EQ(end.m_int_params, (Ints{1, 6}));
    Pick(page->m_loop_choice, 0);
    EXPECT_TRUE(page->m_count->IsShown());
    EXPECT_EQ(page->m_count->GetValue(), 6);
}

TEST_F(MacroFlowPagesTest, ParameterLoadAndSave)
{
    CMacroVariablePanel* page = Page().m_variable_page;
    // Parameter, update and value are both what the page shows and what it saves, so one set of
    // expected numbers serves both checks.
    struct Case
    {
        const char* name;
        Ints ints;
        int parameter;
        int update;
        int value;
    };
    // The previous step: Parameter3 dec by 9.
    const std::vector<Case> cases = {
        {"fresh step keeps the update", {}, 0, 2, 0},
        {"two ints", {3, 1}, 0, 2, 0},
        {"exact", {1, 1, 3}, 1, 1, 3},
        {"parameter 7", {7, 1, 3}, 0, 1, 3},
        {"parameter -1", {-1, 0, 3}, 0, 0, 3},
        {"update 3", {2, 3, 5}, 2, 0, 5},
        {"value below the range", {0, 0, -250000}, 0, 0, -100000},
        {"value above the range", {0, 0, 250000}, 0, 0, 100000},
        {"long", {3, 2, 1, 9, 9}, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 9, {2, 2, 9});
        // Fewer than three ints are not read at all: {3, 1} shows parameter 0 and value 0. Of the
        // previous {2, 2, 9} only the update 2 stays, unlike the Loop page, which keeps its
        // number.
        CMacroObject step = Loaded(page, 9, c.ints, {}, {wxT("s")});
        // The choices count from 0, so index 2 is Parameter3. Indexes off either end of a list,
        // such as 7 or -1, show entry 0.
        EXPECT_EQ(page->m_parameter_choice->GetSelection(), c.parameter);
        EXPECT_EQ(page->m_update_choice->GetSelection(), c.update);
        // The value is held to -100000 to 100000, so -250000 shows -100000.
        EXPECT_EQ(page->m_value->GetValue(), c.value);
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, (Ints{c.parameter, c.update, c.value}));
        EXPECT_EQ(step.m_string_params, Strings{wxT("s")});
    }
}

TEST_F(MacroFlowPagesTest, ConditionalLoadAndSave)
{
    cmacroconditionalpanel* page = Page().m_conditional_page;
    // Shown also serves as the expected saved list, so a value corrected on loading must be stored
    // corrected.
    struct Case
    {
        const char* name;
        Ints ints;
        Ints shown; // if, parameter, comparison, value
        bool comparison_shown;
    };
    // The previous step: If Parameter4 < 30.
    const std::vector<Case> cases = {
        {"fresh step", {}, {0, 0, 0, 0}, true},
        {"closing step", {1, 0}, {1, 0, 0, 0}, false},
        {"exact", {0, 2, 1, 4}, {0, 2, 1, 4}, true},
        {"parameter -1", {0, -1, 2, 40}, {0, 0, 2, 40}, true},
        {"comparison 5", {0, 1, 5, 40}, {0, 1, 0, 40}, true},
        {"if choice 3", {3, 1, 1, 1}, {0, 1, 1, 1}, true},
        {"value below the range", {0, 0, 0, -250000}, {0, 0, 0, -100000}, true},
        {"long", {1, 3, 2, 8, 9}, {1, 3, 2, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 11, {0, 3, 2, 30});
        // Nothing is inherited here. The empty step shows four zeros although the previous step
        // held {0, 3, 2, 30}, and {1, 0} gives End If with zeros for what it lacks.
        CMacroObject step = Loaded(page, 11, c.ints, {2.0f});
        const Ints shown = {page->m_if_choice->GetSelection(), page->m_parameter_choice->GetSelection(),
                            page->m_comparison_choice->GetSelection(), page->m_value->GetValue()};
        EXPECT_EQ(shown, c.shown);
        // The three comparison controls belong to If alone, so they are hidden together for End
        // If.
        EXPECT_EQ(page->m_parameter_choice->IsShown(), c.comparison_shown);
        EXPECT_EQ(page->m_comparison_choice->IsShown(), c.comparison_shown);
        EXPECT_EQ(page->m_value->IsShown(), c.comparison_shown);
        page->SaveMacroObject(&step);
        // Four ints are written even for a closing step, so {1, 0} becomes {1, 0, 0, 0} and a
        // fifth value is dropped. Hidden controls are stored too: {1, 3, 2, 8, 9} ends as {1, 3,
        // 2, 8}.
        EXPECT_EQ(step.m_int_params, c.shown);
        EXPECT_EQ(step.m_float_params, Floats{2.0f});
    }
    // The last case leaves the page on End If, so picking If is a real change and must bring the
    // hidden controls back.
    Pick(page->m_if_choice, 0);
    EXPECT_TRUE(page->m_value->IsShown());
    Pick(page->m_if_choice, 1);
    EXPECT_FALSE(page->m_value->IsShown());
}

// ---- Through the editor.

TEST_F(MacroFlowPagesTest, UpdateShowsTheSavedStepsDescription)
{
    // Open is called again to replace the empty macro. Two open and close pairs give the list four
    // lines, of which the test changes the opening ones.
    CMacroSetupDialog& page = Open({NamedMacro(
        wxT("m"), {MacroStep(8, {0, 1}), MacroStep(8, {1, 0}), MacroStep(11, {0, 0, 0, 0}), MacroStep(11, {1, 0})})});
    ASSERT_TRUE(ChooseStep(0));
    page.m_loop_page->m_count->SetValue(3);
    ASSERT_TRUE(Click(page.m_update_button));
    // The list counts every step, closing ones included, so the If is at index 2.
    ASSERT_TRUE(ChooseStep(2));
    // SetSelection is enough here: the comparison does not decide which controls are visible, and
    // Update reads the control itself.
    page.m_conditional_page->m_comparison_choice->SetSelection(1);
    page.m_conditional_page->m_value->SetValue(4);
    ASSERT_TRUE(Click(page.m_update_button));
    // The closing lines stay as they were, which shows that Update touched the chosen step alone.
    // Comparison 1 is written as ">", parameter 0 as "Parameter1".
    EXPECT_EQ(StepLines(),
              (std::vector<std::string>{"Begin Loop: Count =3", "End Loop", "If: Parameter1 >4", "End If"}));
    // Rewriting the line must not lose the selection, or the next Update would have no step to go
    // to.
    EXPECT_EQ(page.m_step_list->GetSelection(), 2);
}

// A step chosen in the list, changed on its page and updated; then another step changed
// and confirmed without Update: both reach the document.
TEST_F(MacroFlowPagesTest, StepsChangedOnTheirPagesReachTheDocumentOnOk)
{
    CMacroSetupDialog& page =
        Open({NamedMacro(wxT("m"), {MacroStep(0, {0, 0}, {}, {wxT("")}), MacroStep(1, {0, 1}, {0.5f, 1.0f})})});
    ASSERT_TRUE(ChooseStep(0));
    // Operation 8 is one of those that show both text and suffix, so the two values set next are
    // visible ones.
    Pick(page.m_general_page->m_operation_choice, 8);
    page.m_general_page->m_text->SetValue(wxT("shot"));
    page.m_general_page->m_suffix_choice->SetSelection(2);
    ASSERT_TRUE(Click(page.m_update_button));
    EXPECT_EQ(StepLines()[0], "General: Save Screen Image: shot : DateTime");
    // Moving to the other step loads the Wait page. The General step is already stored by its
    // Update.
    ASSERT_TRUE(ChooseStep(1));
    page.m_wait_page->m_first_time->SetValue(wxT("1:30"));
    // No Update comes before this call, so confirming has to collect what the Wait page shows for
    // the chosen step.
    dialog->SaveSettingsToDocument(doc);
    const std::vector<CMacroSequence>& stored = Module().GetMacroVector();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].m_operations.size(), 2u);
    EXPECT_EQ(stored[0].m_operations[0].m_int_params, (Ints{8, 2}));
    EXPECT_EQ(stored[0].m_operations[0].m_string_params, Strings{wxT("shot")});
    EXPECT_EQ(stored[0].m_operations[1].m_int_params, (Ints{0, 1}));
    // The typed "1:30" arrives as 90 seconds. The second time was not touched and comes back from
    // its text as 1.
    EXPECT_EQ(stored[0].m_operations[1].m_float_params, (Floats{90.0f, 1.0f}));
}

// Begin Loop 3, Wait 100 ms, Parameter1 inc by 2, If Parameter1 > 4, Save File with
// Increment, End If, End Loop: built through the pages, confirmed, then run.
TEST_F(MacroFlowPagesTest, AMacroBuiltThroughThePagesRunsAsBuilt)
{
    CMacroSetupDialog& page = Page();
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_LOOP));
    page.m_loop_page->m_count->SetValue(3);
    // Adding an opening step also adds its closing one, and later steps go between the two. That
    // is why five Adds, with the If further down, give seven lines.
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_WAIT));
    Pick(page.m_wait_page->m_type_choice, 0);
    page.m_wait_page->m_first_time->SetValue(wxT("100 ms"));
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_PARAMETER));
    // Entry 1 of the update list is "inc", as the step line further down shows.
    page.m_variable_page->m_update_choice->SetSelection(1);
    page.m_variable_page->m_value->SetValue(2);
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_CONDITIONAL));
    page.m_conditional_page->m_comparison_choice->SetSelection(1);
    page.m_conditional_page->m_value->SetValue(4);
    ASSERT_TRUE(Click(page.m_add_button));
    ASSERT_TRUE(ChooseCategory(CMacroObject::KIND_GENERAL));
    // Picked last, with the If just added, so the Save File step lands inside both the If and the
    // loop.
    Pick(page.m_general_page->m_operation_choice, 2);
    page.m_general_page->m_text->SetValue(wxT("trial"));
    page.m_general_page->m_suffix_choice->SetSelection(1);
    ASSERT_TRUE(Click(page.m_add_button));
    // The indent shows the nesting: four blanks inside the loop, eight inside the If.
    EXPECT_EQ(StepLines(),
              (std::vector<std::string>{"Begin Loop: Count =3", "    Wait for: 100 ms", "    Parameter1: inc by 2",
                                        "    If: Parameter1 >4", "        General: Save File: trial : increment",
                                        "    End If", "End Loop"}));
    dialog->SaveSettingsToDocument(doc);

    zvotest::MacroServicesFake services;
    // The runner gets the steps read back from the document, so what runs is what was confirmed,
    // not what the editor still holds.
    services.macros = Module().GetMacroVector();
    CMacroRunner runner(services);
    runner.RunMacro(0);
    // Each pass of the loop stops at its one Wait, so three timer rounds must finish the macro.
    // The bound also ends the test if the runner never stops.
    for (int wait = 0; wait < 3 && runner.IsRunning(); ++wait) {
        // Fire must report a pending timer before the runner is told of it; otherwise the macro is
        // neither waiting nor finished.
        ASSERT_TRUE(services.Fire());
        runner.OnTimer();
    }
    EXPECT_FALSE(runner.IsRunning());
    // Three passes adding 2 take the parameter from 0 to 6.
    EXPECT_EQ(services.parameters.m_parameter[0].load(), 6);
    // Parameter1 is 2, 4 and 6 in the three passes. Only 6 is greater than 4, so there is a single
    // save, after the third wait. The increment suffix turns "trial" into "trial1".
    EXPECT_EQ(services.log, (std::vector<wxString>{wxT("timer 100"), wxT("timer 100"), wxT("timer 100"),
                                                   wxT("save trial1.zvodata"), wxT("off")}));
}

} // namespace
