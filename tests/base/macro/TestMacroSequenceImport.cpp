// The macro made from an output sequence of an older document.
#include "CDacChannelSettings.h"
#include "CMacroSequence.h"
#include "COutputSequence.h"
#include "COutputState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One operation as "kind i:ints f:floats s:strings m:flag/text", for whole-macro checks.
std::string Describe(const CMacroObject& op)
{
    // Each value is followed by a comma, so an empty list leaves a bare "i:" or "f:" and the
    // values 7 and 0 give "i:7,0,". The expected strings in the tests rely on these trailing
    // commas.
    wxString text = wxString::Format(wxT("%d i:"), op.m_kind);
    for (int32_t v : op.m_int_params)
        text << v << wxT(",");
    text << wxT(" f:");
    // FromCDouble writes a decimal point whatever the locale, so 0.5 is "0.5," on every machine
    // that runs the tests.
    for (float v : op.m_float_params)
        text << wxString::FromCDouble(v) << wxT(",");
    // The strings section is left out when there are none, so "5 i:6, f:" also states that the
    // operation holds no strings.
    if (!op.m_string_params.empty()) {
        text << wxT(" s:");
        for (const wxString& s : op.m_string_params)
            text << s << wxT(",");
    }
    // The mark section disappears only when the flag is 0 and the text is empty. A flag of 0 with
    // a text still shows, as "m:0/second", and a flag of -2 without a text shows as "m:-2/".
    if (op.m_add_mark != 0 || !op.m_mark_text.empty())
        text << wxString::Format(wxT(" m:%d/"), op.m_add_mark) << op.m_mark_text;
    return std::string(text.utf8_str());
}

// One string per operation, in their order, so a single comparison checks the count, the order and
// the parameters of a whole macro.
std::vector<std::string> Describe(const CMacroSequence& macro)
{
    std::vector<std::string> out;
    for (const CMacroObject& op : macro.m_operations)
        out.push_back(Describe(op));
    return out;
}

// The codes are taken by value and moved into the sequence, so a test can pass a braced list
// directly.
COutputSequence Sequence(const wxString& name, int repeat, std::vector<int32_t> codes)
{
    COutputSequence sequence;
    sequence.m_name = name;
    sequence.m_repeat = repeat;
    sequence.m_states = std::move(codes);
    return sequence;
}

// The same text goes into both text arguments, so tests built on this helper cannot tell which of
// the two an operation takes; MarksFromTheStateOrNone uses two different texts for that. The
// default mark value -2 is what appears as "m:-2/" in the expected strings.
void AddState(std::map<int, COutputState>& states, int kind, int index, const wxString& text, int mark = -2)
{
    const COutputState state(kind, index, text, text, mark);
    // The code 33003 finds the state of kind 33 and index 3. Adding a state with a key already
    // present replaces the earlier one.
    states[state.GetKey()] = state;
}

// Every import in these tests puts this operation first, even for an empty sequence. The tests
// therefore expect it at index 0, or erase it before they compare.
const std::string WAIT_UNTIL_RECORDING = "1 i:7,0, f:0,0,";

TEST(MacroSequenceImport, StimulatorWaitAndLoopWithTheNameOfTheSequence)
{
    std::map<int, COutputState> states;
    AddState(states, 1, 0, wxT("Fire"));
    CMacroSequence macro;
    macro.m_name = wxT("old");
    // The macro starts with a name and four operations of its own. The import has to replace both:
    // five operations are expected in all, not nine.
    macro.m_operations.resize(4);
    EXPECT_EQ(macro.ImportOutputSequence(Sequence(wxT("Run"), 3, {1000, 37500}), states), 0);
    EXPECT_EQ(macro.m_name, "Run");
    // The repeat count 3 opens a loop with "8 i:0,3," and closes it with "8 i:1,0,". In between,
    // 1000 is stimulator 1 with sub-code 0, marked with the text of its state, and 37500 is a wait
    // of 500 ms, written as 0.5 s.
    EXPECT_EQ(Describe(macro),
              (std::vector<std::string>{WAIT_UNTIL_RECORDING, "8 i:0,3, f:", "2 i:1,0,0, f:0, m:-2/Fire",
                                        "1 i:0,0, f:0.5,0,", "8 i:1,0, f:"}));
}

TEST(MacroSequenceImport, DigitalLinesCollectUntilEachTimedWaitAndTheEnd)
{
    std::map<int, COutputState> states;
    AddState(states, 33, 1, wxT("D0 On"));
    AddState(states, 33, 3, wxT("D2 On"));
    AddState(states, 34, 1, wxT("D0 Off"));
    CMacroSequence macro;
    macro.ImportOutputSequence(Sequence(wxT("D"), 1, {33001, 33003, 38002, 34001, 38001}), states);
    // The collected lines are never cleared: every later flush repeats them, the end too.
    EXPECT_EQ(Describe(macro),
              (std::vector<std::string>{WAIT_UNTIL_RECORDING, "3 i:5,0, f: m:-2/D2 On", "1 i:0,0, f:2,0,",
                                        "3 i:5,1, f: m:-2/D0 Off", "1 i:0,0, f:1,0,", "3 i:5,1, f: m:-2/D0 Off"}));

    // Code 32001 sends them with its own mark; code 33000 sets every line.
    AddState(states, 32, 1, wxT("Update"), -1);
    // The same macro object is imported into again, and neither operations nor masks of the first
    // sequence survive. Code 33000 sets all 32 bits, which reads as -1 in a signed integer. It has
    // no state in the table, so the step sent at the end has the default mark and no text.
    macro.ImportOutputSequence(Sequence(wxT("D"), 1, {33000, 32001}), states);
    EXPECT_EQ(Describe(macro),
              (std::vector<std::string>{WAIT_UNTIL_RECORDING, "3 i:-1,0, f: m:-1/Update", "3 i:-1,0, f: m:-2/"}));
}

TEST(MacroSequenceImport, EventWaitTakesTheTimeoutOfTheNextCode)
{
    std::map<int, COutputState> states;
    AddState(states, 48, 2, wxT("Wait for Event 3"));
    // The time-out is read from the text of this state, not from the number in its code:
    // "00:00:10" becomes the 10 in the expected "f:0,10,".
    AddState(states, 48, 110, wxT("00:00:10"));
    AddState(states, 48, 7, wxT("Wait for Event 8"));
    CMacroSequence macro;
    macro.ImportOutputSequence(Sequence(wxT("E"), 1, {48002, 48110, 48007, 48110}), states);
    // An event number above 3 gives nothing; its time-out code then gives nothing either.
    EXPECT_EQ(Describe(macro), (std::vector<std::string>{WAIT_UNTIL_RECORDING, "1 i:2,2, f:0,10,"}));
}

TEST(MacroSequenceImport, EveryKindOfCode)
{
    // Three different steps show which one a code uses. Sub-code 20 takes the first (3), sub-code
    // 3 the second (0.5) and sub-code 18 the third (2), while sub-code 26 has a fixed step of 1.
    const CDacToolbarSteps steps{3, 0.5f, 2};
    std::map<int, COutputState> states;
    AddState(states, 36, 0, wxT("Hello"));
    AddState(states, 35, 1, wxT("Mark 2"), -1);
    AddState(states, 42, 0, wxT("app.exe"));
    AddState(states, 43, 5, wxT("cat.jpg"));
    AddState(states, 43, 990, wxT("dog*.png"));
    AddState(states, 32, 0, wxT("Stop"));
    const std::map<int, COutputState> before = states;
    struct Case
    {
        int32_t code;
        std::string op;
    };
    // The timed waits differ in their unit: 37250 is 250 ms, 39002 is 2 minutes or 120 s, and
    // 40001 is one hour. Groups 45 and 47 put their time into the second float instead of the
    // first. Codes 43995 and 43999 give a file pattern although the table has no state for them.
    const Case cases[] = {
        {2003, "2 i:2,3,2, f:0.5, m:-2/"},
        {5020, "2 i:5,12,1, f:3, m:-2/"},
        {1018, "2 i:1,11,1, f:2, m:-2/"},
        {1026, "2 i:1,17,1, f:1, m:-2/"},
        {1028, "2 i:1,0,0, f:0, m:-2/"},
        {1001, "2 i:1,1,0, f:0, m:-2/"},
        {32000, "0 i:1, f: m:-2/Stop"},
        {32002, "0 i:6, f: m:-2/"},
        {35001, "0 i:7, f: m:-1/Mark 2"},
        {36000, "10 i:0,1, f: s:Hello, m:-2/Hello"},
        {37250, "1 i:0,0, f:0.25,0,"},
        {39002, "1 i:0,0, f:120,0,"},
        {40001, "1 i:0,0, f:3600,0,"},
        {45500, "1 i:1,0, f:0,0.5,"},
        {47002, "1 i:1,0, f:0,120,"},
        {42000, "12 i: f: s:app.exe,"},
        {43005, "6 i:100, f: s:cat.jpg,"},
        {43990, "6 i:0, f: s:dog*.png,"},
        {43995, "6 i:0, f: s:*.tiff,"},
        {43999, "6 i:0, f: s:*.jpg,"},
        {44006, "5 i:6, f:"},
        {50004, "8 i:0,4, f:"},
        {50999, "8 i:1,0, f:"},
    };
    for (const Case& c : cases) {
        CMacroSequence macro;
        macro.ImportOutputSequence(Sequence(wxT("K"), 1, {c.code}), states, steps);
        // Index 0 is the leading wait, so the operation of the code is at index 1. The size is
        // asserted first because the next line would otherwise read past the end.
        ASSERT_EQ(macro.m_operations.size(), 2u) << c.code;
        EXPECT_EQ(Describe(macro.m_operations[1]), c.op) << c.code;
    }
    // Eye-tracker messages, the groups above 50 and a sequence control 32005 give nothing.
    for (int32_t code : {49000, 51000, 32005, 99999}) {
        CMacroSequence macro;
        macro.ImportOutputSequence(Sequence(wxT("K"), 1, {code}), states, steps);
        // A size of 1 means that only the leading wait was made.
        EXPECT_EQ(macro.m_operations.size(), 1u) << code;
    }
    // Several codes above have no state. Looking them up must not add entries to the caller's
    // table, as operator[] of a map would.
    EXPECT_EQ(states.size(), before.size());
}

// A repeat count of 1 makes no loop at all, while a count of 2 makes the loop pair even around an
// empty sequence.
TEST(MacroSequenceImport, EmptySequenceAndRepeatCounts)
{
    const std::map<int, COutputState> states;
    CMacroSequence macro;
    macro.ImportOutputSequence(Sequence(wxT("A"), 1, {}), states);
    EXPECT_EQ(Describe(macro), (std::vector<std::string>{WAIT_UNTIL_RECORDING}));
    macro.ImportOutputSequence(Sequence(wxT("A"), 2, {}), states);
    EXPECT_EQ(Describe(macro), (std::vector<std::string>{WAIT_UNTIL_RECORDING, "8 i:0,2, f:", "8 i:1,0, f:"}));
    // A code missing from the table acts as a default state: a wait for event 0.
    macro.ImportOutputSequence(Sequence(wxT("A"), 1, {48001}), states);
    EXPECT_EQ(Describe(macro), (std::vector<std::string>{WAIT_UNTIL_RECORDING, "1 i:2,0, f:0,0,"}));
    EXPECT_TRUE(states.empty());
}

// Every stimulator sub-code: the parameter it steps, up or down, by which step.
TEST(MacroSequenceImport, StimulatorCodesByTheirSubCode)
{
    // The three steps differ from one another and from the fixed step 1, so a sub-code that used
    // the wrong one would fail.
    const CDacToolbarSteps steps{4, 0.25f, 0.5f};
    struct Case
    {
        int m;
        int parameter;
        int operation;
        float value;
    };
    // From 2 to 27 an even sub-code steps its parameter up (operation 1) and the odd one after it
    // steps the same parameter down (operation 2). Sub-codes 0 and 1 have operation 0 and value 0,
    // and anything from 28 gives the same result as 0.
    const Case cases[] = {
        {0, 0, 0, 0},      {1, 1, 0, 0},      {2, 3, 1, 0.25f}, {3, 3, 2, 0.25f}, {4, 4, 1, 0.25f},  {5, 4, 2, 0.25f},
        {6, 5, 1, 0.25f},  {7, 5, 2, 0.25f},  {8, 6, 1, 0.25f}, {9, 6, 2, 0.25f}, {10, 7, 1, 0.25f}, {11, 7, 2, 0.25f},
        {12, 8, 1, 1},     {13, 8, 2, 1},     {14, 9, 1, 1},    {15, 9, 2, 1},    {16, 10, 1, 0.5f}, {17, 10, 2, 0.5f},
        {18, 11, 1, 0.5f}, {19, 11, 2, 0.5f}, {20, 12, 1, 4},   {21, 12, 2, 4},   {22, 13, 1, 0.5f}, {23, 13, 2, 0.5f},
        {24, 16, 1, 0.5f}, {25, 16, 2, 0.5f}, {26, 17, 1, 1},   {27, 17, 2, 1},   {28, 0, 0, 0},     {29, 0, 0, 0},
        {999, 0, 0, 0},
    };
    const std::map<int, COutputState> states;
    for (const Case& c : cases) {
        // The stimulator number is the thousands of the code. With 31 and sub-code 999 the code is
        // 31999, the last one before group 32 begins.
        for (int stimulator : {0, 7, 31}) {
            CMacroSequence macro;
            // For example, 7 * 1000 + 16 = 7016 must give stimulator 7, parameter 10, operation 1
            // and the step 0.5.
            macro.ImportOutputSequence(Sequence(wxT("S"), 1, {stimulator * 1000 + c.m}), states, steps);
            ASSERT_EQ(macro.m_operations.size(), 2u) << c.m;
            const CMacroObject& op = macro.m_operations[1];
            EXPECT_EQ(op.m_kind, CMacroObject::KIND_STIMULATOR);
            EXPECT_EQ(op.m_int_params, (std::vector<int32_t>{stimulator, c.parameter, c.operation})) << c.m;
            EXPECT_EQ(op.m_float_params, std::vector<float>{c.value}) << c.m;
            EXPECT_TRUE(op.m_string_params.empty());
            // A code missing from the table is a default state: its mark value, no text.
            EXPECT_EQ(op.m_add_mark, -2);
            EXPECT_EQ(op.m_mark_text, wxString());
        }
    }
}

// The marks come from the state's mark value and its second text; the steps that carry no
// mark have none whatever their state holds.
TEST(MacroSequenceImport, MarksFromTheStateOrNone)
{
    std::map<int, COutputState> states;
    // The two texts differ here, so "second" in a result proves that the mark text, and the string
    // parameter of a step, come from the second one.
    const auto add = [&states](int kind, int index, int mark) {
        const COutputState state(kind, index, wxT("name"), wxT("second"), mark);
        states[state.GetKey()] = state;
    };
    add(2, 0, -1);
    add(32, 0, 1);
    add(32, 2, 0);
    add(35, 3, -1);
    add(36, 1, -2);
    add(41, 2, 5);
    add(42, 1, -1);
    add(43, 1, -1);
    add(44, 2, -1);
    add(37, 500, -1);
    add(45, 250, -1);
    add(50, 2, -1);
    add(33, 2, 3);
    add(34, 2, 4);
    add(32, 1, 6);
    struct Case
    {
        std::vector<int32_t> codes;
        std::vector<std::string> operations;
    };
    // A step without a mark shows no "m:" section, which needs both a flag of 0 and an empty text.
    // Its state does hold a mark, such as -1 for 42001, so these cases prove that the value is
    // ignored. In the case of 33002 and 32001, the mark 6 is used for that one sending only; the
    // step at the end has the line state's 3 again. Code 32001 alone has nothing pending and makes
    // no operation.
    const Case cases[] = {
        {{2000}, {"2 i:2,0,0, f:0, m:-1/second"}},
        {{32000}, {"0 i:1, f: m:1/second"}},
        {{32002}, {"0 i:6, f: m:0/second"}},
        {{35003}, {"0 i:7, f: m:-1/second"}},
        {{36001}, {"10 i:0,1, f: s:second, m:-2/second"}},
        {{41002}, {"6 i:100, f: s:second, m:5/second"}},
        {{42001}, {"12 i: f: s:second,"}},
        {{43001}, {"6 i:100, f: s:second,"}},
        {{44002}, {"5 i:2, f:"}},
        {{37500}, {"1 i:0,0, f:0.5,0,"}},
        {{45250}, {"1 i:1,0, f:0,0.25,"}},
        {{50002}, {"8 i:0,2, f:"}},
        // The pending digital step takes the mark of the last line state; a code 32001
        // sends it with its own.
        {{33002, 34002}, {"3 i:2,2, f: m:4/second"}},
        {{33002, 32001}, {"3 i:2,0, f: m:6/second", "3 i:2,0, f: m:3/second"}},
        {{32001}, {}},
    };
    for (const Case& c : cases) {
        CMacroSequence macro;
        macro.ImportOutputSequence(Sequence(wxT("M"), 1, c.codes), states);
        std::vector<std::string> operations = Describe(macro);
        // Drops the leading wait, which every import makes, so that the cases list only what their
        // codes add.
        operations.erase(operations.begin());
        EXPECT_EQ(operations, c.operations) << ::testing::PrintToString(c.codes);
    }
}

// Line codes add to the masks, which only grow; a line number past 32 still makes a change
// pending.
TEST(MacroSequenceImport, DigitalMasksOnlyGrow)
{
    const std::map<int, COutputState> states;
    struct Case
    {
        std::vector<int32_t> codes;
        std::vector<std::string> operations;
    };
    const Case cases[] = {
        {{33032}, {"3 i:-2147483648,0, f: m:-2/"}},
        {{34000, 33001}, {"3 i:1,-1, f: m:-2/"}},
        {{33050}, {"3 i:0,0, f: m:-2/"}},
        {{33001, 38001, 33002, 38001, 34001},
         {"3 i:1,0, f: m:-2/", "1 i:0,0, f:1,0,", "3 i:3,0, f: m:-2/", "1 i:0,0, f:1,0,", "3 i:3,1, f: m:-2/"}},
        // The event wait sends nothing first.
        {{33001, 48000}, {"1 i:2,0, f:0,0,", "3 i:1,0, f: m:-2/"}},
        {{38001}, {"1 i:0,0, f:1,0,"}},
    };
    for (const Case& c : cases) {
        CMacroSequence macro;
        macro.ImportOutputSequence(Sequence(wxT("D"), 1, c.codes), states);
        std::vector<std::string> operations = Describe(macro);
        operations.erase(operations.begin());
        EXPECT_EQ(operations, c.operations) << ::testing::PrintToString(c.codes);
    }
}

// The time-out code of an event wait: only one from 48100 to 48999 right after it.
TEST(MacroSequenceImport, EventWaitTimeOuts)
{
    std::map<int, COutputState> states;
    // The state is stored under its code directly, while its number is set apart from it. That
    // allows a state at 48001 whose number is -1, which separates the number from the code.
    const auto add = [&states](int index, int number, const wxString& text) {
        COutputState state(48, index, text, text);
        state.m_index = number;
        states[48000 + index] = state;
    };
    add(0, 0, wxT("Wait for Event 0"));
    add(1, -1, wxT("Wait for Event -1"));
    add(100, 100, wxT("1.5 s"));
    add(999, 999, wxT("02:00"));
    add(99, 99, wxT("7 s"));
    struct Case
    {
        std::vector<int32_t> codes;
        std::vector<std::string> operations;
    };
    // The event number comes from the state, so 48001 waits for event -1 here. The time-out comes
    // from the text of the next state: "1.5 s" gives 1.5 and "02:00" gives 120. The text "7 s" of
    // 48099 is not used, because that code is below the range. A time-out code with no event wait
    // before it gives nothing.
    const Case cases[] = {
        {{48000, 48100}, {"1 i:2,0, f:0,1.5,"}},
        {{48000, 48999}, {"1 i:2,0, f:0,120,"}},
        {{48001, 48100}, {"1 i:2,-1, f:0,1.5,"}},
        // 48099 is a code of its own: an event wait whose number, 99, gives nothing.
        {{48000, 48099}, {"1 i:2,0, f:0,0,"}},
        {{48000, 49000}, {"1 i:2,0, f:0,0,"}},
        {{48000}, {"1 i:2,0, f:0,0,"}},
        {{48100}, {}},
    };
    for (const Case& c : cases) {
        CMacroSequence macro;
        macro.ImportOutputSequence(Sequence(wxT("E"), 1, c.codes), states);
        std::vector<std::string> operations = Describe(macro);
        operations.erase(operations.begin());
        EXPECT_EQ(operations, c.operations) << ::testing::PrintToString(c.codes);
    }
}

} // namespace
