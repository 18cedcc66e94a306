// The macro editor's copy: macros made, renamed and deleted, steps added with their closing
// steps, removed and moved, the step list's indentation, and the events' macro actions
// after a deletion.
#include "CEvent.h"
#include "CMacroEditModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes a step with only its parameters set. A kind may be given as a bare number, as in
// EditStep(8, {1, 0}) for the end of a loop.
CMacroObject EditStep(int kind, std::vector<int32_t> ints = {}, std::vector<float> floats = {})
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_float_params = std::move(floats);
    return step;
}

// The duration also works as a label: tests that remove or move steps read it back to see which
// step stands where. Both times are filled in, so describing the step has nothing to complete.
CMacroObject EditWait(float seconds)
{
    return EditStep(CMacroObject::KIND_WAIT, {0, 0}, {seconds, seconds});
}

// Each step as its kind, then its int parameters: "8:0,3".
std::vector<std::string> StepShape(const CMacroSequence& macro)
{
    // Floats and marks are left out, so two waits of different length look alike; tests of order
    // read the durations instead.
    std::vector<std::string> shape;
    for (const CMacroObject& step : macro.m_operations) {
        std::string text = std::to_string(step.m_kind) + ":";
        for (size_t k = 0; k < step.m_int_params.size(); ++k)
            text += (k ? "," : "") + std::to_string(step.m_int_params[k]);
        shape.push_back(text);
    }
    return shape;
}

// The macro is taken by non-const reference because describing its Wait steps may complete them in
// place.
std::vector<std::string> ListLines(CMacroSequence& macro)
{
    std::vector<std::string> lines;
    for (const wxString& line : CMacroEditModel::StepLines(macro))
        lines.push_back(std::string(line.utf8_str()));
    return lines;
}

// Goes through SetMacros, so the returned model has its first macro current and no current step,
// unless the list of names is empty.
CMacroEditModel EditModelWith(std::vector<wxString> names)
{
    CMacroEditModel model;
    std::vector<CMacroSequence> macros;
    for (const wxString& name : names) {
        macros.emplace_back();
        macros.back().m_name = name;
    }
    model.SetMacros(macros);
    return model;
}

TEST(MacroEditModel, AFreshModelHasNoCurrentStepAndFillingShowsTheFirstMacro)
{
    CMacroEditModel model;
    EXPECT_EQ(model.m_current_step, -1);
    EXPECT_EQ(model.CurrentMacro(), nullptr);
    EXPECT_EQ(model.CurrentStep(), nullptr);
    EXPECT_FALSE(model.ClampCurrentMacro());
    // A step index left over from other macros must not survive the filling, as it could point
    // past the end of the new first macro.
    model.m_current_step = 4;
    model.SetMacros(std::vector<CMacroSequence>(2));
    EXPECT_EQ(model.m_current_macro, 0);
    EXPECT_EQ(model.m_current_step, -1);
    // An empty list leaves the indexes as they were.
    model.m_current_step = 3;
    model.SetMacros({});
    EXPECT_EQ(model.m_current_step, 3);
    // The step index is still 3 though no macro is left, so an index by itself does not show that
    // there is something to point at.
    EXPECT_FALSE(model.HasMacros());
}

TEST(MacroEditModel, CurrentMacroIsClampedIntoTheList)
{
    struct Case
    {
        int current;
        int expected;
    };
    // With three macros the valid indexes are 0 to 2: -5 and -1 go to 0, and 3 and 99 go to 2.
    for (const Case& c : std::vector<Case>{{-5, 0}, {-1, 0}, {0, 0}, {2, 2}, {3, 2}, {99, 2}}) {
        CMacroEditModel model = EditModelWith({wxT("a"), wxT("b"), wxT("c")});
        model.m_current_macro = c.current;
        EXPECT_TRUE(model.ClampCurrentMacro());
        EXPECT_EQ(model.m_current_macro, c.expected) << c.current;
    }
}

TEST(MacroEditModel, NewMacrosTakeTheirNamesAsEnteredAndBecomeCurrent)
{
    CMacroEditModel model;
    // Neither an empty name nor a repeated one is refused or altered, so names do not identify a
    // macro; its index does.
    for (const wxString& name : {wxString(wxT("Macro")), wxString(), wxString(wxT("Macro"))})
        model.AddMacro(name);
    ASSERT_EQ(model.m_macros.size(), 3u);
    EXPECT_EQ(model.m_current_macro, 2);
    EXPECT_EQ(model.m_macros[1].m_name, wxString());
    EXPECT_EQ(model.m_macros[2].m_name, wxT("Macro"));
    EXPECT_TRUE(model.m_macros[2].m_operations.empty());
}

TEST(MacroEditModel, RenameNeedsACurrentMacroAndTakesAnyText)
{
    CMacroEditModel none;
    EXPECT_FALSE(none.RenameCurrentMacro(wxT("x")));
    CMacroEditModel model = EditModelWith({wxT("a"), wxT("b")});
    model.m_current_macro = 1;
    EXPECT_TRUE(model.RenameCurrentMacro(wxString()));
    EXPECT_EQ(model.m_macros[1].m_name, wxString());
    // Renaming does not clamp: an index of 7 is refused rather than moved to the last macro, which
    // would rename one that was not chosen.
    model.m_current_macro = 7;
    EXPECT_FALSE(model.RenameCurrentMacro(wxT("y")));
    EXPECT_EQ(model.m_macros[0].m_name, wxT("a"));
}

TEST(MacroEditModel, DeleteMakesThePreviousMacroCurrent)
{
    // The deletion returns the index of the macro that went, or -1 if none did.
    // RenumberEventActions takes an index of this form to adjust the events.
    struct Case
    {
        int count;
        int current;
        int deleted;
        int current_after;
        std::vector<std::string> left;
    };
    // The macro before the deleted one becomes current, so 2 gives 1, but 0 stays 0 while macros
    // are left and becomes -1 when the list is empty. If the current index points at no macro, as
    // 3 does with three macros, both the list and the index stay as they are.
    const std::vector<Case> cases = {
        {3, 0, 0, 0, {"b", "c"}},       // the new first macro
        {3, 1, 1, 0, {"a", "c"}},       // the one before
        {3, 2, 2, 1, {"a", "b"}},       // the last
        {1, 0, 0, -1, {}},              // the only one
        {3, 3, -1, 3, {"a", "b", "c"}}, // nothing designated
        {3, -1, -1, -1, {"a", "b", "c"}},
        {0, 0, -1, 0, {}},
    };
    const std::vector<wxString> names = {wxT("a"), wxT("b"), wxT("c")};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " macros, current " << c.current);
        CMacroEditModel model = EditModelWith(std::vector<wxString>(names.begin(), names.begin() + c.count));
        // The index is set after filling the model, because SetMacros puts it back to 0.
        model.m_current_macro = c.current;
        EXPECT_EQ(model.DeleteCurrentMacro(), c.deleted);
        EXPECT_EQ(model.m_current_macro, c.current_after);
        std::vector<std::string> left;
        for (const CMacroSequence& macro : model.m_macros)
            left.push_back(std::string(macro.m_name.utf8_str()));
        EXPECT_EQ(left, c.left);
    }
}

TEST(MacroEditModel, AddInsertsAfterTheCurrentStepWithTheClosingStepOfLoopsAndConditionals)
{
    const CMacroObject begin_loop = EditStep(CMacroObject::KIND_LOOP, {0, 3});
    // The scratch step is the one to be inserted. The shapes list the macro afterwards, and the
    // last field is the step that must be current then.
    struct Case
    {
        const char* name;
        std::vector<CMacroObject> steps;
        int current;
        CMacroObject scratch;
        std::vector<std::string> shape;
        int current_after;
    };
    // The new step goes in at current + 1 and becomes current; its closing step follows directly
    // and does not. So with current 0 the wait lands between begin and end loop. A current step of
    // -1 means the front, and a stale 5 in an empty macro must also give position 0. The kind
    // alone decides about the closing step: an end loop or a loop without parameters gets one as
    // well.
    const std::vector<Case> cases = {
        {"loop into an empty macro", {}, -1, begin_loop, {"8:0,3", "8:1,0"}, 0},
        {"empty macro, stale current step", {}, 5, EditWait(1), {"1:0,0"}, 0},
        {"wait after the begin loop",
         {begin_loop, EditStep(8, {1, 0})},
         0,
         EditWait(1),
         {"8:0,3", "1:0,0", "8:1,0"},
         1},
        {"no current step: the front", {EditWait(1)}, -1, EditStep(9, {0, 1, 2}), {"9:0,1,2", "1:0,0"}, 0},
        {"after the last", {EditWait(1), EditWait(2)}, 1, EditStep(7, {2}), {"1:0,0", "1:0,0", "7:2"}, 2},
        {"end loop gets its own end loop", {EditWait(1)}, 0, EditStep(8, {1, 0}), {"1:0,0", "8:1,0", "8:1,0"}, 1},
        {"if with its end if", {}, -1, EditStep(11, {0, 0, 1, 4}), {"11:0,0,1,4", "11:1,0"}, 0},
        {"loop without parameters", {}, -1, EditStep(8), {"8:", "8:1,0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMacroEditModel model = EditModelWith({wxT("m")});
        model.m_macros[0].m_operations = c.steps;
        model.m_current_step = c.current;
        model.m_scratch_step = c.scratch;
        ASSERT_TRUE(model.AddScratchStep());
        EXPECT_EQ(StepShape(model.m_macros[0]), c.shape);
        EXPECT_EQ(model.m_current_step, c.current_after);
    }
    CMacroEditModel none;
    // Without a macro there is nowhere to insert, and the call reports it.
    EXPECT_FALSE(none.AddScratchStep());
}

TEST(MacroEditModel, TheClosingStepIsAFreshStepOfTheSameKind)
{
    CMacroEditModel model = EditModelWith({wxT("m")});
    model.m_scratch_step = EditStep(CMacroObject::KIND_CONDITIONAL, {0, 1, 2, 3}, {1.5f});
    // The scratch step carries a float, a mark and a text, so a closing step made by copying it
    // would show them.
    model.m_scratch_step.m_add_mark = 1;
    model.m_scratch_step.m_mark_text = wxT("if");
    model.AddScratchStep();
    const CMacroObject& closing = model.m_macros[0].m_operations[1];
    EXPECT_EQ(closing.m_kind, CMacroObject::KIND_CONDITIONAL);
    EXPECT_EQ(closing.m_int_params, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(closing.m_float_params.empty());
    EXPECT_EQ(closing.m_add_mark, 0);
    EXPECT_TRUE(closing.m_mark_text.empty());
    // The inserted step is a copy: the scratch step may change afterwards.
    model.m_scratch_step.m_int_params[3] = 99;
    // The last int is still 3 after the scratch step was changed to 99, so editing the next step
    // cannot alter one already added.
    EXPECT_EQ(model.m_macros[0].m_operations[0].m_int_params[3], 3);
}

TEST(MacroEditModel, RemoveTakesTheSelectedStep)
{
    struct Case
    {
        int count;
        int selection;
        bool removed;
        int current_after;
        int count_after;
    };
    // After a removal the current step is the selection, limited to the new last step: removing 2
    // of three gives 1, and removing the only one gives -1. A refused selection is still taken
    // over as current, which is why 5 with two steps ends as 5.
    const std::vector<Case> cases = {
        {3, 2, true, 1, 2},                         // the last: the new last is current
        {3, 0, true, 0, 2},                         // the first: the next one takes its place
        {3, 1, true, 1, 2},    {1, 0, true, -1, 0}, // the only one
        {3, -1, false, -1, 3},                      // no selection
        {0, 0, false, 0, 0},   {2, 5, false, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " steps, selection " << c.selection);
        CMacroEditModel model = EditModelWith({wxT("m")});
        for (int k = 0; k < c.count; ++k)
            model.m_macros[0].m_operations.push_back(EditWait(static_cast<float>(k)));
        EXPECT_EQ(model.RemoveStep(c.selection), c.removed);
        EXPECT_EQ(model.m_current_step, c.current_after);
        EXPECT_EQ(model.StepCount(), c.count_after);
    }
    // Which step went: the middle one.
    CMacroEditModel model = EditModelWith({wxT("m")});
    model.m_macros[0].m_operations = {EditWait(0), EditWait(1), EditWait(2)};
    model.RemoveStep(1);
    // The step that lasted 1 s is gone, and the one of 2 s has moved up to index 1.
    EXPECT_FLOAT_EQ(model.m_macros[0].m_operations[1].m_float_params[0], 2.0f);
}

TEST(MacroEditModel, UpAndDownExchangeNeighboursAndFollowTheMovedStep)
{
    struct Case
    {
        bool up;
        int count;
        int selection;
        bool moved;
        std::vector<float> order;
        int current_after;
    };
    // Moving up from 2 swaps the steps at 1 and 2, giving 0, 2, 1, and the current step follows to
    // 1. At an edge, without a selection or with a single step nothing is swapped, yet the current
    // step is set to the selection, as it starts at -1 and ends at 0 or 2.
    const std::vector<Case> cases = {
        {true, 3, 0, false, {0, 1, 2}, 0}, // up on the first
        {true, 3, 2, true, {0, 2, 1}, 1},   {true, 3, -1, false, {0, 1, 2}, -1},  {true, 1, 0, false, {0}, 0},
        {false, 3, 2, false, {0, 1, 2}, 2}, // down on the last
        {false, 3, 0, true, {1, 0, 2}, 1},  {false, 3, -1, false, {0, 1, 2}, -1}, {false, 1, 0, false, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.up ? "up " : "down ") << c.count << " steps, selection " << c.selection);
        CMacroEditModel model = EditModelWith({wxT("m")});
        for (int k = 0; k < c.count; ++k)
            model.m_macros[0].m_operations.push_back(EditWait(static_cast<float>(k)));
        // Just one of the two moves is run for a row, as the conditional operator evaluates only
        // the chosen side.
        EXPECT_EQ(c.up ? model.MoveStepUp(c.selection) : model.MoveStepDown(c.selection), c.moved);
        std::vector<float> order;
        for (const CMacroObject& step : model.m_macros[0].m_operations)
            order.push_back(step.m_float_params[0]);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(model.m_current_step, c.current_after);
    }
}

TEST(MacroEditModel, StepLinesIndentByTheOpenBlocks)
{
    struct Case
    {
        const char* name;
        std::vector<CMacroObject> steps;
        std::vector<std::string> lines;
    };
    // Each open loop or conditional adds four spaces. An end lowers the level before its own line,
    // so it lines up with its beginning. The level may go below zero, which prints as no
    // indentation but is not reset: after two ends it is -2, the two loops that follow bring it to
    // -1 and 0, and so the last wait is still not indented. A loop that lacks its second int
    // leaves the level alone.
    const std::vector<Case> cases = {
        {"if inside a loop",
         {EditStep(8, {0, 3}), EditWait(0.1f), EditStep(11, {0, 0, 1, 4}), EditStep(9, {0, 1, 2}), EditStep(11, {1, 0}),
          EditStep(8, {1, 0})},
         {"Begin Loop: Count =3", "    Wait for: 100 ms", "    If: Parameter1 >4", "        Parameter1: inc by 2",
          "    End If", "End Loop"}},
        {"end loop first",
         {EditStep(8, {1, 0}), EditStep(8, {0, 2}), EditWait(1)},
         {"End Loop", "Begin Loop: Count =2", "Wait for: 1 s"}},
        {"two ends first: the level climbs back from -2",
         {EditStep(8, {1, 0}), EditStep(11, {1, 0}), EditStep(8, {0, 2}), EditWait(1), EditStep(8, {0, 2}),
          EditWait(1)},
         {"End Loop", "End If", "Begin Loop: Count =2", "Wait for: 1 s", "Begin Loop: Count =2", "Wait for: 1 s"}},
        {"loop with one int parameter indents nothing", {EditStep(8, {0}), EditWait(1)}, {"Loop:", "Wait for: 1 s"}},
        {"no steps", {}, {}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        CMacroSequence macro;
        // The lines are made from a copy of the steps, so completing a wait cannot touch the
        // table.
        macro.m_operations = c.steps;
        EXPECT_EQ(ListLines(macro), c.lines);
    }
}

TEST(MacroEditModel, StepLinesBringOldWaitStepsIntoTheirCurrentForm)
{
    CMacroSequence macro;
    macro.m_operations = {EditStep(CMacroObject::KIND_WAIT)};
    // The lines themselves are not looked at. Listing a macro is what completes its waits, so
    // merely showing the steps can change the macro held by the editor.
    ListLines(macro);
    EXPECT_EQ(macro.m_operations[0].m_int_params, (std::vector<int32_t>{0}));
    EXPECT_EQ(macro.m_operations[0].m_float_params, (std::vector<float>{1, 1}));
}

TEST(MacroEditModel, DeletingAMacroMovesTheEventsMacroActions)
{
    struct Case
    {
        int deleted;
        std::vector<int> after;
    };
    // The values sit around the borders: -1 for no action, macro indexes up to 9999, and parameter
    // actions from 10000.
    const std::vector<int> before = {-1, 0, 1, 2, 5, 9998, 9999, 10000, 10003, 10007};
    // An event that ran the deleted macro gets -1, and macro codes above it go down by one, so
    // each event keeps its macro: with 1 deleted, 2 becomes 1 and 9999 becomes 9998. Codes from
    // 10000 on must stay, since lowering 10000 would turn a parameter action into a macro.
    const std::vector<Case> cases = {
        {1, {-1, 0, -1, 1, 4, 9997, 9998, 10000, 10003, 10007}},
        {0, {-1, -1, 0, 1, 4, 9997, 9998, 10000, 10003, 10007}},
        {9999, {-1, 0, 1, 2, 5, 9998, -1, 10000, 10003, 10007}},
        // No macro deleted: nothing moves.
        {-1, before},
        {10000, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        std::vector<CEvent> events(before.size());
        for (size_t k = 0; k < before.size(); ++k)
            events[k].m_action = before[k];
        // An index of -1, which DeleteCurrentMacro returns if nothing went, and one of 10000 lie
        // outside the macro codes, so the events stay as they were; otherwise an event with action
        // -1 or 10000 would count as a match.
        CMacroEditModel::RenumberEventActions(events, c.deleted);
        std::vector<int> after;
        for (const CEvent& event : events)
            after.push_back(event.m_action);
        EXPECT_EQ(after, c.after);
    }
}

} // namespace
