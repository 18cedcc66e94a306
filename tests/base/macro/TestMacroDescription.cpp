// The one-line texts of macro operations in the editor's list.
#include "CMacroObject.h"
#include "CAcquisitionSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One operation in raw form with the line expected for it. The rows are brace-initialised by
// position, so the order of the fields matters.
struct Case
{
    int kind;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<const char*> strings;
    const char* description;
};

// Builds the operation exactly as listed, including lists that are too short, because the
// descriptions must cope with incomplete parameters.
CMacroObject Operation(const Case& c)
{
    CMacroObject op(c.kind);
    op.m_int_params = c.ints;
    op.m_float_params = c.floats;
    for (const char* s : c.strings)
        op.m_string_params.push_back(wxString::FromUTF8(s));
    return op;
}

void CheckAll(const std::vector<Case>& cases, const CStimulatorNames& stimulators = CStimulatorNames())
{
    for (const Case& c : cases) {
        // Each row gets an operation of its own, since describing one can change its parameters.
        CMacroObject op = Operation(c);
        EXPECT_EQ(std::string(op.GetDescription(stimulators).utf8_str()), c.description)
            << "kind " << c.kind << " ints " << ::testing::PrintToString(c.ints);
    }
}

TEST(MacroDescription, General)
{
    // The first int picks the operation; an unknown one, such as 10 or -1, leaves the bare
    // heading. For saving, the second int picks the suffix: 1 increment, 2 the date and time, and
    // 3 to 6 append parameter 1 to 4, so 6 gives parameter4. With 0, 7 or no second int nothing
    // follows the name, and without a name the text stops before the suffix.
    CheckAll({
        {0, {}, {}, {}, "General:"},
        {0, {0}, {}, {}, "General: Start Recording"},
        {0, {1}, {}, {}, "General: Stop Recording"},
        {0, {3}, {}, {}, "General: New File"},
        {0, {6}, {}, {}, "General:Resume Previously Running Macro"},
        {0, {7}, {}, {}, "General:Mark Record:"},
        {0, {2, 3}, {}, {"run"}, "General: Save File: run : append parameter1"},
        {0, {2, 6}, {}, {"run"}, "General: Save File: run : append parameter4"},
        {0, {2, 1}, {}, {"run"}, "General: Save File: run : increment"},
        {0, {2, 2}, {}, {"run"}, "General: Save File: run : DateTime"},
        {0, {2, 0}, {}, {"run"}, "General: Save File: run"},
        {0, {2, 7}, {}, {"run"}, "General: Save File: run"},
        {0, {2}, {}, {"run"}, "General: Save File: run"},
        {0, {2, 2}, {}, {}, "General: Save File: "},
        {0, {8, 2}, {}, {"shot"}, "General: Save Screen Image: shot : DateTime"},
        {0, {4}, {}, {"a.zvodata"}, "General:Open File: a.zvodata"},
        {0, {4}, {}, {}, "General:"},
        {0, {5}, {}, {"/data"}, "General:File Directory: /data"},
        {0, {9}, {}, {"120"}, "General:Set PumpSpeed: 120"},
        {0, {9}, {}, {}, "General:Set PumpSpeed: "},
        {0, {10}, {}, {"x"}, "General:"},
        {0, {-1}, {}, {}, "General:"},
    });
}

TEST(MacroDescription, Wait)
{
    // The first int is the kind of wait. Kinds 0 and 1 use the two times, and kind 2 uses the
    // second int as the event and the second time as the timeout. Kinds 3 to 6 compare parameter 1
    // to 4 with the second int, so 6 means parameter 4. A missing second int or time leaves
    // "Wait:". Times below one second are shown in milliseconds, and 90 s becomes 01:30.
    CheckAll({
        {1, {0, 0}, {1.5f, 1}, {}, "Wait for: 1.5 s"},
        {1, {0, 0}, {0.1f, 1}, {}, "Wait for: 100 ms"},
        {1, {1, 0}, {0.5f, 90}, {}, "Wait between: 500 ms and 01:30"},
        {1, {2, 3}, {0, 10}, {}, "Wait for Event: 3: Timeout: 10 s"},
        {1, {2, 3}, {0, 0}, {}, "Wait for Event: 3: Timeout: 0 ms"},
        {1, {2}, {0, 10}, {}, "Wait:"},
        {1, {3, 7}, {0, 0}, {}, "Wait until Parameter 1 equals: 7"},
        {1, {6, -2}, {0, 0}, {}, "Wait until Parameter 4 equals: -2"},
        {1, {5}, {0, 0}, {}, "Wait:"},
        {1, {7, 0}, {0, 0}, {}, "Wait until Recording"},
        {1, {8, 0}, {0, 0}, {}, "Wait:"},
        {1, {1, 0}, {2}, {}, "Wait:"},
        {1, {0}, {3725, 0}, {}, "Wait for: 01:02:5"},
    });
}

// A Wait operation is completed before it is described, and keeps what it was given.
TEST(MacroDescription, WaitIsCompletedInPlace)
{
    // The operation with its text, then the int and float parameters that must stand in it after
    // it was described.
    struct Completion
    {
        Case op;
        std::vector<int32_t> ints;
        std::vector<float> floats;
    };
    // Without ints the operation becomes a wait of 1 s, and floats it already had, such as 5 and
    // 6, are replaced. With ints but no floats, two texts are read as times: "00:00:02" and "5 s"
    // give 2 and 5. One text is not enough, so "100 ms" alone leaves the floats empty. Two floats
    // already present win over the texts, as 3 and 4 do in the last row.
    const Completion cases[] = {
        {{1, {}, {}, {}, "Wait for: 1 s"}, {0}, {1, 1}},
        {{1, {}, {5, 6}, {}, "Wait for: 1 s"}, {0}, {1, 1}},
        {{1, {1, 0}, {}, {"00:00:02", "5 s"}, "Wait between: 2 s and 5 s"}, {1, 0}, {2, 5}},
        {{1, {0, 0}, {}, {"100 ms"}, "Wait:"}, {0, 0}, {}},
        {{1, {1, 0}, {2}, {}, "Wait:"}, {1, 0}, {2}},
        {{1, {0, 0}, {3, 4}, {"1 s", "2 s"}, "Wait for: 3 s"}, {0, 0}, {3, 4}},
    };
    for (const Completion& c : cases) {
        CMacroObject op = Operation(c.op);
        EXPECT_EQ(std::string(op.GetDescription().utf8_str()), c.op.description);
        // These checks have to follow the description, because that call does the completing.
        EXPECT_EQ(op.m_int_params, c.ints) << c.op.description;
        EXPECT_EQ(op.m_float_params, c.floats) << c.op.description;
        // A second description reads the same.
        EXPECT_EQ(std::string(op.GetDescription().utf8_str()), c.op.description);
    }
}

TEST(MacroDescription, Stimulator)
{
    CStimulatorNames stimulators;
    // Only output 1 is named, so the rows for 0 and 31 show the default names, which count from
    // one: "Stim 1" and "Stim 32".
    stimulators.SetName(1, wxT("S1"));
    // The ints are the output, the parameter and the operation, where 0 is equals, 1 inc and 2
    // dec. Fire and Off show neither operation nor value, and loading shows the file name instead.
    // A missing value is left off, while fewer than three ints leave only the heading. Values keep
    // six significant digits, so 1234567 reads 1.23457e+06.
    CheckAll(
        {
            {2, {1, 3, 1}, {0.5f}, {}, "S1: Pulse Amplitude: inc by: 0.5"},
            {2, {1, 0, 0}, {}, {}, "S1: Fire: "},
            {2, {1, 1, 0}, {0}, {}, "S1: Off: "},
            {2, {1, 2, 0}, {}, {"train.zvostim"}, "S1: Load from File: Load: train.zvostim"},
            {2, {1, 2, 0}, {}, {}, "S1: Load from File: Load: "},
            {2, {1, 17, 0}, {3}, {}, "S1: Repeat Count: equals: 3"},
            {2, {1, 12, 2}, {}, {}, "S1: Pulse Frequency: dec by"},
            {2, {1, 11, 2}, {0.001f}, {}, "S1: Pulse Width: dec by: 0.001"},
            {2, {0, 14, 0}, {1234567}, {}, "Stim 1: S1S2 period: equals: 1.23457e+06"},
            {2, {31, 0, 0}, {}, {}, "Stim 32: Fire: "},
            {2, {1, 3}, {0.5f}, {}, "Stimulator:"},
            {2, {}, {}, {}, "Stimulator:"},
            // A stimulator outside the table of names keeps the heading.
            {2, {32, 3, 1}, {0.5f}, {}, "Stimulator:Pulse Amplitude: inc by: 0.5"},
            {2, {-1, 0, 0}, {}, {}, "Stimulator:Fire: "},
        },
        stimulators);
}

// Each description names the outputs of the settings it is given: two documents with
// different hardware describe the same step each with its own names.
TEST(MacroDescription, StimulatorNamesAreTheGivenSettings)
{
    CAcquisitionSettings first;
    CAcquisitionSettings second;
    first.m_stimulator_names.SetName(0, wxT("Left arm"));
    second.m_stimulator_names.SetName(0, wxT("Right arm"));
    // The same operation is described with both settings in turn, so a name remembered from an
    // earlier call would show in a later one.
    CMacroObject op(CMacroObject::KIND_STIMULATOR);
    op.m_int_params = {0, 0, 0};
    EXPECT_EQ(op.GetDescription(first.m_stimulator_names), wxT("Left arm: Fire: "));
    EXPECT_EQ(op.GetDescription(second.m_stimulator_names), wxT("Right arm: Fire: "));
    // Without names given, the default name is used, even after calls that had some.
    EXPECT_EQ(op.GetDescription(), wxT("Stim 1: Fire: "));
    // A copy of the settings carries the names along.
    const CAcquisitionSettings copy(first);
    EXPECT_EQ(op.GetDescription(copy.m_stimulator_names), wxT("Left arm: Fire: "));
}

// Out-of-range parameter and operation numbers become 0 in the operation itself.
TEST(MacroDescription, StimulatorIsCorrectedInPlace)
{
    struct Correction
    {
        std::vector<int32_t> ints;
        const char* description;
        std::vector<int32_t> after;
    };
    // Parameters run from 0 to 17, so 18, 25 and -3 become 0, which is Fire. Operations run from 0
    // to 2, so 3 and -1 become 0, equals. Where the parameter itself fell back to Fire, the
    // operation is left alone, as the 9 in the second row shows. The output number is never
    // corrected here: 99 stays and the text keeps the heading.
    const Correction cases[] = {
        {{0, 25, 1}, "Stim 1: Fire: ", {0, 0, 1}},
        {{0, -3, 9}, "Stim 1: Fire: ", {0, 0, 9}},
        {{0, 18, 0}, "Stim 1: Fire: ", {0, 0, 0}},
        {{0, 4, 3}, "Stim 1: Start Amplitude: equals: 2", {0, 4, 0}},
        {{0, 4, -1}, "Stim 1: Start Amplitude: equals: 2", {0, 4, 0}},
        {{99, 5, 2}, "Stimulator:Stop Amplitude: dec by: 2", {99, 5, 2}},
    };
    for (const Correction& c : cases) {
        CMacroObject op(CMacroObject::KIND_STIMULATOR);
        op.m_int_params = c.ints;
        op.m_float_params = {2};
        EXPECT_EQ(std::string(op.GetDescription().utf8_str()), c.description);
        // The operation is compared after the call, since the correction is written back into its
        // own parameters.
        EXPECT_EQ(op.m_int_params, c.after) << c.description;
    }
}

TEST(MacroDescription, DigitalOutputsTextAndColor)
{
    // Digital outputs show the low eight bits, highest first: 5 is 00000101, and 0x1FF loses its
    // ninth bit. Text needs four ints and three strings unless its first int is 1, which takes it
    // from the spreadsheet. The style runs from 0, normal, to 3, bold italic; 7 shows no style,
    // and an angle of 0 is left out. A color of 8 names the spreadsheet, with the column if a
    // second int gives one.
    CheckAll({
        {3, {5, 2}, {}, {}, "Digital Output: On:00000101; Off:00000010"},
        {3, {0x1FF, -1}, {}, {}, "Digital Output: On:11111111; Off:11111111"},
        {3, {5}, {}, {}, "Digital Output:"},
        {4,
         {0, 3, 24, 45},
         {},
         {"Hello", "red", "white"},
         "Text:Hello: Bold Italic,size:24 ,Angle:45, Color:red, Bkgnd:white"},
        {4, {0, 0, 12, 0}, {}, {"Hi", "rgb(0, 0, 255)", ""}, "Text:Hi: Normal,size:12 , Color:rgb(0, 0, 255), Bkgnd:"},
        {4, {0, 1, 8, 0}, {}, {"a", "b", "c"}, "Text:a: Bold,size:8 , Color:b, Bkgnd:c"},
        {4, {0, 2, 8, -90}, {}, {"a", "b", "c"}, "Text:a: Italic,size:8 ,Angle:-90, Color:b, Bkgnd:c"},
        {4, {0, 7, 8, 0}, {}, {"a", "b", "c"}, "Text:a: ,size:8 , Color:b, Bkgnd:c"},
        {4, {1, 0, 0, 0}, {}, {}, "Text:From Spreadsheet"},
        {4, {0, 0, 12, 0}, {}, {"a", "b"}, "Text:"},
        {4, {0, 0, 12}, {}, {"a", "b", "c"}, "Text:"},
        {5, {0}, {}, {}, "Color: Black"},
        {5, {3}, {}, {}, "Color: Green "},
        {5, {8, 3}, {}, {}, "Color: Spreadsheet: Column 3"},
        {5, {8}, {}, {}, "Color: Spreadsheet"},
        {5, {9}, {}, {}, "Color: "},
        {5, {-1}, {}, {}, "Color: "},
        {5, {}, {}, {}, "Color: "},
    });
}

TEST(MacroDescription, MediaSheetLoopAndParameter)
{
    // Media kinds other than 0 and 1 show the file name alone. A spreadsheet step needs two ints
    // and a string, even for row steps that show neither. Loops need both ints, also at their end.
    // Parameters count from 0, so {1, 1, 5} is Parameter2 increased by 5, and an unknown operation
    // leaves just the name.
    CheckAll({
        {6, {0}, {}, {"*.jpg"}, "Media: Wildcard:*.jpg"},
        {6, {1}, {}, {"2"}, "Media: SpreadSheet: Column2"},
        {6, {7}, {}, {"cat.jpg"}, "cat.jpg"},
        {6, {100}, {}, {"dog.png"}, "dog.png"},
        {6, {0}, {}, {}, "Media: "},
        {6, {}, {}, {"x"}, "Media: "},
        {7, {0, 0}, {}, {"Sheet1.csv"}, "SpreadSheet: Select Sheet1.csv"},
        {7, {1, 4}, {}, {"s"}, "SpreadSheet: Row Number=4"},
        {7, {2, 0}, {}, {"s"}, "SpreadSheet: Next Row"},
        {7, {3, 0}, {}, {"s"}, "SpreadSheet: Next Random Row can Repeat"},
        {7, {4, 0}, {}, {"s"}, "SpreadSheet: Next Random Row no Repeat"},
        {7, {5, 2}, {}, {"s"}, "SpreadSheet: Mark from Column 2"},
        {7, {6, 2}, {}, {"s"}, "Sheet:"},
        {7, {1, 4}, {}, {}, "Sheet:"},
        {7, {1}, {}, {"s"}, "Sheet:"},
        {8, {0, 5}, {}, {}, "Begin Loop: Count =5"},
        {8, {1, 0}, {}, {}, "End Loop"},
        {8, {2, 0}, {}, {}, "Loop:"},
        {8, {1}, {}, {}, "Loop:"},
        {9, {1, 1, 5}, {}, {}, "Parameter2: inc by 5"},
        {9, {0, 0, -3}, {}, {}, "Parameter1: equals -3"},
        {9, {3, 2, 1}, {}, {}, "Parameter4: dec by 1"},
        {9, {3, 3, 1}, {}, {}, "Parameter4: "},
        {9, {3, 1}, {}, {}, "Parameter:"},
    });
}

TEST(MacroDescription, MessageConditionalApplicationAndKeyboard)
{
    // A message needs its string, but its second int, the wait, may be missing. A conditional that
    // begins needs four ints and a comparison of 0 to 2 for =, > and <, while its end needs only
    // two. The three keyboard ints are Enter, Shift and Ctrl, shown in the order Shift, Ctrl,
    // Enter; with fewer than three the keys are left out.
    CheckAll({
        {10, {1, 0}, {}, {"Hi"}, "Message:HTML:Hi"},
        {10, {0, 1}, {}, {"Hi"}, "Message:Text:Wait:Hi"},
        {10, {0}, {}, {"two\nlines"}, "Message:Text:two\nlines"},
        {10, {0, 1}, {}, {}, "Message:"},
        {11, {0, 0, 1, 10}, {}, {}, "If: Parameter1 >10"},
        {11, {0, 3, 0, -1}, {}, {}, "If: Parameter4 =-1"},
        {11, {0, 1, 2, 0}, {}, {}, "If: Parameter2 <0"},
        {11, {0, 1, 3, 0}, {}, {}, "Conditional:"},
        {11, {1, 0, 0, 0}, {}, {}, "End If"},
        {11, {1, 0}, {}, {}, "End If"},
        {11, {1, 0, 0}, {}, {}, "End If"},
        {11, {0, 0, 1}, {}, {}, "Conditional:"},
        {11, {1}, {}, {}, "Conditional:"},
        {12, {}, {}, {"https://example.org"}, "App:https://example.org"},
        {12, {}, {}, {}, "App:"},
        {13, {1, 1, 1}, {}, {"abc"}, "Keyboard:abc:Shift:Ctrl:Enter"},
        {13, {1, 0, 0}, {}, {"abc"}, "Keyboard:abc:Enter"},
        {13, {0, 1, 0}, {}, {}, "Keyboard::Shift"},
        {13, {1, 1}, {}, {"abc"}, "Keyboard:abc"},
    });
}

TEST(MacroDescription, KindsOutsideTheTableHaveNoText)
{
    // Kinds 0 to 13 have texts. The numbers on either side give an empty line, not a heading, and
    // must not index past the table.
    CheckAll({
        {-1, {0, 0}, {1, 1}, {"x"}, ""},
        {14, {0}, {}, {}, ""},
        {1000, {}, {}, {}, ""},
    });
}

} // namespace
