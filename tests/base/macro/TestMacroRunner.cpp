#include "CMacroRunner.h"
#include "CPlurimondConstants.h"
#include "ZvoMacroServicesFake.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

CMacroObject RunnerStep(int kind, std::vector<int32_t> ints, std::vector<float> floats = {},
                        std::vector<wxString> strings = {}, int add_mark = 0, const wxString& mark = wxString())
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_float_params = std::move(floats);
    step.m_string_params = std::move(strings);
    step.m_add_mark = add_mark;
    step.m_mark_text = mark;
    return step;
}

CMacroObject ParameterStep(int index, int operation, int operand, int add_mark = 0)
{
    return RunnerStep(CMacroObject::KIND_PARAMETER, {index, operation, operand}, {}, {}, add_mark);
}

class MacroRunnerTest : public ::testing::Test
{
protected:
    CMacroSequence& AddMacro(std::initializer_list<CMacroObject> steps)
    {
        services.macros.emplace_back();
        services.macros.back().m_operations = steps;
        return services.macros.back();
    }
    const std::vector<wxString>& Log() const { return services.log; }
    void FireTimer()
    {
        ASSERT_TRUE(services.Fire());
        runner.OnTimer();
    }

    zvotest::MacroServicesFake services;
    CMacroRunner runner{services};
};

using Lines = std::vector<wxString>;

TEST_F(MacroRunnerTest, StepsWithoutWaitsRunToTheEndInOneCallWithTheirMarksInOrder)
{
    AddMacro({ParameterStep(0, 0, 5, 1), ParameterStep(0, 1, 2, 1), ParameterStep(1, 2, 3, 1),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("done"))});
    const wxString stored = services.macros[0].m_operations[0].m_mark_text;
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("mark Parameter1: 5"), wxT("mark Parameter1: 7"), wxT("mark Parameter2: -3"),
                            wxT("mark done"), wxT("off")}));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(services.macros[0].m_operations[0].m_mark_text, stored);
    EXPECT_EQ(services.parameters.m_parameter[0].load(), 7);
}

TEST_F(MacroRunnerTest, AMacroEndingInAWaitEndsAtOnce)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f})});
    runner.RunMacro(0);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(Log(), (Lines{wxT("timer 1000"), wxT("off")}));
}

TEST_F(MacroRunnerTest, AnIndexOutsideTheListLeavesTheRunnerIdle)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f}), ParameterStep(0, 0, 1)});
    runner.RunMacro(0);
    ASSERT_TRUE(runner.IsRunning());
    for (int index : {-1, 1}) {
        runner.RunMacro(index);
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_FALSE(services.timer_exists);
    }
}

// Every kind with lists one entry too short, selectors outside their tables and a kind
// past the last: each does nothing but its mark, and the macro goes on.
TEST_F(MacroRunnerTest, ShortListsAndUnknownSelectorsDoNothingButTheMark)
{
    AddMacro({RunnerStep(CMacroObject::KIND_GENERAL, {}, {}, {}, 1, wxT("a")),
              RunnerStep(CMacroObject::KIND_GENERAL, {2}, {}, {}),
              RunnerStep(CMacroObject::KIND_GENERAL, {8}, {}, {wxString()}),
              RunnerStep(CMacroObject::KIND_GENERAL, {42}, {}, {wxT("x")}),
              RunnerStep(CMacroObject::KIND_WAIT, {0}, {5.0f}),
              RunnerStep(CMacroObject::KIND_WAIT, {9}, {5.0f, 5.0f}),
              RunnerStep(CMacroObject::KIND_STIMULATOR, {0, 3}, {1.0f}),
              RunnerStep(CMacroObject::KIND_DIGITAL_OUTPUTS, {1}),
              RunnerStep(CMacroObject::KIND_TEXT, {0, 0, 0}, {}, {wxT("t"), wxT("red"), wxT("blue")}),
              RunnerStep(CMacroObject::KIND_COLOR, {}),
              RunnerStep(CMacroObject::KIND_MEDIA, {2}),
              RunnerStep(CMacroObject::KIND_SPREADSHEET, {0}, {}, {wxT("s.csv")}),
              RunnerStep(CMacroObject::KIND_LOOP, {0}),
              RunnerStep(CMacroObject::KIND_LOOP, {5, 3}),
              RunnerStep(CMacroObject::KIND_PARAMETER, {0, 0}),
              RunnerStep(CMacroObject::KIND_PARAMETER, {4, 0, 9}),
              RunnerStep(CMacroObject::KIND_MESSAGE, {0}, {}, {wxT("m")}),
              RunnerStep(CMacroObject::KIND_CONDITIONAL, {0, 0, 0}),
              RunnerStep(CMacroObject::KIND_APPLICATION, {}),
              RunnerStep(CMacroObject::KIND_KEYBOARD, {1, 0}, {}, {wxT("k")}),
              RunnerStep(14, {0, 0, 0, 0}, {1.0f, 1.0f}, {wxT("x")}, 1, wxT("z"))});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("mark a"), wxT("mark z"), wxT("off")}));
    EXPECT_EQ(services.parameters.m_parameter[0].load(), 0);
}

TEST_F(MacroRunnerTest, ConsecutiveStimulatorStepsApplyTogetherAtTheNextOtherStepOrTheEnd)
{
    AddMacro({RunnerStep(CMacroObject::KIND_STIMULATOR, {0, 3, 0}, {1.5f}),
              RunnerStep(CMacroObject::KIND_STIMULATOR, {1, 12, 1}, {2.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("between")),
              RunnerStep(CMacroObject::KIND_STIMULATOR, {0, 4, 2}, {0.5f}),
              RunnerStep(CMacroObject::KIND_STIMULATOR, {0, 2, 0}, {0.0f}, {wxT("protocol.zvostim")}),
              RunnerStep(CMacroObject::KIND_STIMULATOR, {2, 9, 0}, {4.0f})});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("stim 0/3/0/1.5 1/12/1/2"), wxT("mark between"), wxT("stim 0/4/2/0.5"),
                            wxT("stim file 0 protocol.zvostim"), wxT("stim 2/9/0/4"), wxT("off")}));
    EXPECT_TRUE(runner.PendingStimUpdates().m_values.empty());
}

TEST_F(MacroRunnerTest, DigitalOutputsQueueTheOnBitsAndTheComplementOfTheOffBits)
{
    AddMacro({RunnerStep(CMacroObject::KIND_DIGITAL_OUTPUTS, {0x05, 0x0A}),
              RunnerStep(CMacroObject::KIND_DIGITAL_OUTPUTS, {-1, 0})});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("outputs 00000005 FFFFFFF5"), wxT("outputs FFFFFFFF FFFFFFFF"), wxT("off")}));
}

TEST_F(MacroRunnerTest, SaveNamesTakeEachSuffix)
{
    services.parameters.m_parameter[2] = -12;
    services.data_file = wxT("open.zvodata");
    const struct
    {
        std::vector<int32_t> ints;
        wxString name;
        wxString saved;
    } cases[] = {
        {{2}, wxString(), wxT("save open.zvodata")},      {{2}, wxT("run"), wxT("save run.zvodata")},
        {{2, 0}, wxT("run"), wxT("save run.zvodata")},    {{2, 1}, wxT("run"), wxT("save run1.zvodata")},
        {{2, 1}, wxT("run"), wxT("save run2.zvodata")},   {{2, 2}, wxT("run"), wxT("save run20261217-140509.zvodata")},
        {{2, 5}, wxT("run"), wxT("save run-12.zvodata")}, {{2, 7}, wxT("run"), wxT("save run.zvodata")},
        {{2}, wxString(), wxT("save run.zvodata")},       {{8, 1}, wxT("shot"), wxT("picture shot3.jpg")},
        {{8, 3}, wxT("shot"), wxT("picture shot0.jpg")},
    };
    CMacroSequence& macro = AddMacro({});
    for (const auto& one : cases)
        macro.m_operations.push_back(RunnerStep(CMacroObject::KIND_GENERAL, one.ints, {}, {one.name}));
    runner.RunMacro(0);
    Lines expected;
    for (const auto& one : cases)
        expected.push_back(one.saved);
    expected.push_back(wxT("off"));
    EXPECT_EQ(Log(), expected);
    // The counter starts again with every run.
    services.log.clear();
    services.macros[0].m_operations = {RunnerStep(CMacroObject::KIND_GENERAL, {2, 1}, {}, {wxT("run")})};
    runner.RunMacro(0);
    EXPECT_EQ(Log().front(), wxT("save run1.zvodata"));
}

TEST_F(MacroRunnerTest, GeneralActionsReachTheFrame)
{
    AddMacro({RunnerStep(CMacroObject::KIND_GENERAL, {1}), RunnerStep(CMacroObject::KIND_GENERAL, {0}),
              RunnerStep(CMacroObject::KIND_GENERAL, {1}), RunnerStep(CMacroObject::KIND_GENERAL, {3}),
              RunnerStep(CMacroObject::KIND_GENERAL, {4}, {}, {wxT("a.zvodata")}),
              RunnerStep(CMacroObject::KIND_GENERAL, {5}, {}, {wxT("/tmp")}),
              RunnerStep(CMacroObject::KIND_GENERAL, {9}, {}, {wxT("35")}),
              RunnerStep(CMacroObject::KIND_GENERAL, {9}, {}, {wxT("fast")})});
    runner.RunMacro(0);
    // The first Stop Recording finds nothing acquiring and does nothing.
    EXPECT_EQ(Log(), (Lines{wxT("start"), wxT("stop"), wxT("new"), wxT("open a.zvodata"), wxT("folder /tmp"),
                            wxT("pump 35"), wxT("off")}));
}

TEST_F(MacroRunnerTest, TimedWaitsArmTheTimerAndGoOnWhenItFires)
{
    services.randoms = {1234, 7};
    AddMacro(
        {RunnerStep(CMacroObject::KIND_WAIT, {0}, {0.0f, 0.0f}), RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.5f, 0.0f}),
         RunnerStep(CMacroObject::KIND_WAIT, {1}, {1.0f, 2.0f}),
         // A span under one millisecond waits the lower bound.
         RunnerStep(CMacroObject::KIND_WAIT, {1}, {0.25f, 0.25f}),
         RunnerStep(CMacroObject::KIND_WAIT, {1}, {0.5f, 0.2f}), RunnerStep(CMacroObject::KIND_WAIT, {1}, {0.0f, 0.0f}),
         RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("end"))});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("timer 1500")}));
    for (int fired = 0; fired < 4; ++fired)
        FireTimer();
    EXPECT_EQ(Log(), (Lines{wxT("timer 1500"), wxT("timer 1234"), wxT("timer 250"), wxT("timer 500"), wxT("mark end"),
                            wxT("off")}));
}

TEST_F(MacroRunnerTest, AnEventWaitEndsWithItsEventOrItsTimeOut)
{
    services.event_actions = {-1, 20000, -1};
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {2, 2}, {0.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("event")),
              RunnerStep(CMacroObject::KIND_WAIT, {2, 3}, {0.0f, 2.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("timeout"))});
    runner.RunMacro(0);
    EXPECT_EQ(services.parameters.m_wait_until_next_event.load(), 1);
    EXPECT_FALSE(services.IsTimerRunning());
    runner.OnEventDetected(0);
    runner.OnEventDetected(7);
    EXPECT_TRUE(Log().empty());
    runner.OnEventDetected(1);
    EXPECT_EQ(Log(), (Lines{wxT("mark event"), wxT("timer 2000")}));
    FireTimer();
    EXPECT_EQ(Log().back(), wxT("off"));
    EXPECT_EQ(services.parameters.m_wait_until_next_event.load(), -1);
}

TEST_F(MacroRunnerTest, AnEventEndsTheWaitForItThenRunsItsOwnMacro)
{
    services.event_actions = {1};
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {2, 1}, {0.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_WAIT, {0}, {3.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("resumed"))});
    AddMacro({RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("event macro")),
              RunnerStep(CMacroObject::KIND_GENERAL, {6}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("never"))});
    runner.RunMacro(0);
    runner.OnEventDetected(0);
    // The waiting macro went on to its timed wait, the event's macro replaced it, and its
    // Resume step brought back the first macro at the step after the interrupted wait.
    EXPECT_EQ(Log(), (Lines{wxT("timer 3000"), wxT("mark event macro"), wxT("mark resumed"), wxT("off")}));
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(MacroRunnerTest, ResumeRunsTheStepAtTheRestoredIndex)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("after wait")),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("last"))});
    AddMacro({RunnerStep(CMacroObject::KIND_GENERAL, {6})});
    runner.RunMacro(0);
    runner.RunMacro(1);
    EXPECT_EQ(Log(), (Lines{wxT("timer 1000"), wxT("mark after wait"), wxT("mark last"), wxT("off")}));
}

TEST_F(MacroRunnerTest, ParameterWaitsEndAtTheValueOrTheTimeOut)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {4, 3}, {0.0f, 0.25f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("first")),
              RunnerStep(CMacroObject::KIND_WAIT, {6, 9}, {0.0f, 10.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("second")),
              RunnerStep(CMacroObject::KIND_WAIT, {3, 1}, {0.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("third"))});
    runner.RunMacro(0);
    EXPECT_EQ(runner.WaitedParameter(), 1);
    FireTimer();
    FireTimer();
    // 250 ms polled as 100, 100 and 50.
    EXPECT_EQ(Log(), (Lines{wxT("timer 100"), wxT("timer 100"), wxT("timer 50")}));
    FireTimer();
    EXPECT_EQ(Log().back(), wxT("timer 100"));
    services.log.clear();
    // An event action on the recording thread sets the waited value: the next poll sees it.
    services.parameters.m_parameter[3] = 9;
    FireTimer();
    // A wait without a time-out does not wait.
    EXPECT_EQ(Log(), (Lines{wxT("mark second"), wxT("mark third"), wxT("off")}));
}

TEST_F(MacroRunnerTest, ADetectedEventTestsTheWaitedParameter)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {3, 4}, {0.0f, 60.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("reached"))});
    runner.RunMacro(0);
    runner.OnEventDetected(0);
    EXPECT_TRUE(runner.IsRunning());
    services.parameters.m_parameter[0] = 4;
    runner.OnEventDetected(0);
    EXPECT_EQ(Log(), (Lines{wxT("timer 100"), wxT("mark reached"), wxT("off")}));
}

TEST_F(MacroRunnerTest, WaitUntilRecordingHoldsUntilRecordingStarts)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {7}, {0.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("recording"))});
    services.acquiring = true;
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("mark recording"), wxT("off")}));
    services.log.clear();
    services.acquiring = false;
    runner.RunMacro(0);
    EXPECT_TRUE(runner.IsWaitingForRecording());
    EXPECT_TRUE(Log().empty());
    runner.OnRecordingStarted();
    EXPECT_EQ(Log(), (Lines{wxT("mark recording"), wxT("off")}));
}

TEST_F(MacroRunnerTest, MessagesWrapTheTextAndWaitUntilClosedWhenAsked)
{
    AddMacro({RunnerStep(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {wxT("a\nb")}),
              RunnerStep(CMacroObject::KIND_MESSAGE, {1, 0}, {}, {wxT("<html>x\ny</html>")}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("end"))});
    runner.RunMacro(0);
    const wxString first = wxT("message <html><head><title></title></head><body>a<br>b</body></html>");
    EXPECT_EQ(Log(), (Lines{first, wxT("timer 100")}));
    FireTimer();
    FireTimer();
    EXPECT_TRUE(runner.IsWaitingForMessage());
    services.message_shown = false;
    FireTimer();
    EXPECT_EQ(Log(), (Lines{first, wxT("timer 100"), wxT("timer 100"), wxT("timer 100"),
                            wxT("message <html>x\ny</html>"), wxT("mark end"), wxT("off")}));
}

TEST_F(MacroRunnerTest, LoopsRepeatTheirBodiesAndNest)
{
    const struct
    {
        int outer;
        int inner;
        int expected;
    } cases[] = {{3, 2, 6}, {1, 4, 4}, {0, 3, 3}, {-5, -5, 1}, {2, 1, 2}};
    for (const auto& one : cases) {
        services.macros.clear();
        services.parameters.m_parameter[0] = 0;
        AddMacro({RunnerStep(CMacroObject::KIND_LOOP, {0, one.outer}),
                  RunnerStep(CMacroObject::KIND_LOOP, {0, one.inner}), ParameterStep(0, 1, 1),
                  RunnerStep(CMacroObject::KIND_LOOP, {1, 0}), RunnerStep(CMacroObject::KIND_LOOP, {1, 0})});
        runner.RunMacro(0);
        EXPECT_EQ(services.parameters.m_parameter[0].load(), one.expected) << one.outer << " " << one.inner;
        EXPECT_EQ(runner.LoopDepth(), 0u);
    }
}

TEST_F(MacroRunnerTest, EndLoopWithoutAnOpenLoopOfItsMacroDoesNothing)
{
    AddMacro({RunnerStep(CMacroObject::KIND_LOOP, {0, 3}), RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_LOOP, {1, 0})});
    AddMacro({ParameterStep(0, 1, 1), RunnerStep(CMacroObject::KIND_LOOP, {1, 0}),
              RunnerStep(CMacroObject::KIND_LOOP, {1, 0}), ParameterStep(1, 1, 1)});
    runner.RunMacro(0);
    EXPECT_EQ(runner.LoopDepth(), 1u);
    // The replaced macro keeps its loop for a Resume; the new macro cannot close it.
    runner.RunMacro(1);
    EXPECT_EQ(services.parameters.m_parameter[0].load(), 1);
    EXPECT_EQ(services.parameters.m_parameter[1].load(), 1);
    // Its end stopped the runner, which forgets the loops.
    EXPECT_EQ(runner.LoopDepth(), 0u);
}

TEST_F(MacroRunnerTest, AFalseIfSkipsToTheFirstFollowingConditional)
{
    services.parameters.m_parameter[1] = 5;
    const struct
    {
        int comparison;
        int value;
        bool holds;
    } cases[] = {{0, 5, true}, {0, 4, false}, {1, 4, true}, {1, 5, false}, {2, 6, true}, {2, 5, false}, {3, 5, false}};
    for (const auto& one : cases) {
        services.macros.clear();
        services.log.clear();
        AddMacro({RunnerStep(CMacroObject::KIND_CONDITIONAL, {0, 1, one.comparison, one.value}),
                  RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("inside")),
                  RunnerStep(CMacroObject::KIND_CONDITIONAL, {0, 0, 0, 1}, {}, {}, 1, wxT("nested if")),
                  RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("nested body")),
                  RunnerStep(CMacroObject::KIND_CONDITIONAL, {1, 0, 0, 0}),
                  RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("after"))});
        runner.RunMacro(0);
        // Conditionals do not nest: a skip ends on the nested If and passes over it.
        const Lines expected = one.holds
                                   ? Lines{wxT("mark inside"), wxT("mark nested if"), wxT("mark after"), wxT("off")}
                                   : Lines{wxT("mark nested body"), wxT("mark after"), wxT("off")};
        EXPECT_EQ(Log(), expected) << one.comparison << " " << one.value;
    }
    services.macros.clear();
    services.log.clear();
    AddMacro({RunnerStep(CMacroObject::KIND_CONDITIONAL, {0, 1, 0, 0}),
              RunnerStep(CMacroObject::KIND_GENERAL, {7}, {}, {}, 1, wxT("never"))});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("off")}));
}

class MacroRunnerSheetTest : public MacroRunnerTest
{
protected:
    void SetUp() override
    {
        MacroRunnerTest::SetUp();
        MacroSheetData& sheet = services.sheets[wxT("stimuli.csv")];
        sheet.m_name = wxT("stimuli.csv");
        sheet.m_rows = {{wxT("Hello"), wxT("24"), wxT("Bold Italic"), wxT("45"), wxT("red"), wxT("white")},
                        {wxT("b.png"), wxT(""), wxT("blue")},
                        {wxT("c.wav"), wxT("x"), wxT("#00FF00")}};
        sheet.m_row_count = 3;
        services.sheets[wxT("empty.csv")].m_name = wxT("empty.csv");
    }
    CMacroObject Sheet(int action, int number, const wxString& name = wxString(), int add_mark = 1)
    {
        return RunnerStep(CMacroObject::KIND_SPREADSHEET, {action, number}, {}, {name}, add_mark, wxT("held"));
    }
};

TEST_F(MacroRunnerSheetTest, SheetStepsMoveTheRowAndMarkIt)
{
    services.randoms = {7};
    AddMacro({Sheet(0, 0, wxT("missing.csv")), Sheet(0, 0, wxT("stimuli.csv")), Sheet(2, 0), Sheet(2, 0), Sheet(2, 0),
              Sheet(1, 2), Sheet(3, 0), Sheet(5, 1), Sheet(4, 0)});
    runner.RunMacro(0);
    const Lines expected{wxT("mark held"),  wxT("mark Row 0"), wxT("mark Row 1"), wxT("mark Row 2"),
                         wxT("mark Row 0"), wxT("mark Row 2"), wxT("mark Row 1")};
    EXPECT_EQ(Lines(Log().begin(), Log().begin() + 7), expected);
    EXPECT_EQ(Log().size(), 10u);
    EXPECT_EQ(services.current_sheet, wxT("stimuli.csv"));
    services.log.clear();
    services.acquiring = true;
    services.macros[0].m_operations = {Sheet(1, 1), Sheet(5, 1), Sheet(5, 2)};
    runner.RunMacro(0);
    EXPECT_EQ(Log(),
              (Lines{wxT("mark Row 1"), wxT("online mark b.png"), wxT("mark Row 1"), wxT("mark Row 1"), wxT("off")}));
}

TEST_F(MacroRunnerSheetTest, RandomRowsOfAnEmptySheetDoNothing)
{
    services.randoms = {5, 5};
    AddMacro({Sheet(0, 0, wxT("empty.csv")), Sheet(3, 0), Sheet(4, 0), Sheet(2, 0)});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("mark Row 0"), wxT("mark Row 0"), wxT("mark Row 0"), wxT("mark Row 0"), wxT("off")}));
    EXPECT_TRUE(services.sheets[wxT("empty.csv")].m_random_order.empty());
}

TEST_F(MacroRunnerSheetTest, TextColourAndMediaReadTheCurrentRow)
{
    services.current_sheet = wxT("stimuli.csv");
    AddMacro({RunnerStep(CMacroObject::KIND_TEXT, {1, 0, 0, 0}, {}, {}, 1),
              RunnerStep(CMacroObject::KIND_COLOR, {8, 5}), RunnerStep(CMacroObject::KIND_COLOR, {8, 9}),
              RunnerStep(CMacroObject::KIND_COLOR, {8}), RunnerStep(CMacroObject::KIND_COLOR, {3, 2}),
              Sheet(1, 1, wxString(), 0), RunnerStep(CMacroObject::KIND_MEDIA, {1}, {}, {wxT("1")}),
              RunnerStep(CMacroObject::KIND_MEDIA, {1}, {}, {wxT("2")}),
              RunnerStep(CMacroObject::KIND_MEDIA, {1}, {}, {wxT("one")}),
              RunnerStep(CMacroObject::KIND_MEDIA, {4}, {}, {wxT("direct.jpg")}),
              RunnerStep(CMacroObject::KIND_TEXT, {0, 3, -7, 90}, {}, {wxT("Custom"), wxT("black"), wxT("yellow")})});
    runner.RunMacro(0);
    EXPECT_EQ(Log(),
              (Lines{wxT("text Hello"), wxT("mark Hello"), wxT("colour red"), wxT("show colour"), wxT("colour #FFFFFF"),
                     wxT("show colour"), wxT("colour 8"), wxT("show colour"), wxT("colour 3"), wxT("show colour"),
                     wxT("media b.png"), wxT("media direct.jpg"), wxT("text Custom"), wxT("off")}));
    const TextDisplayInfo& text = runner.TextRecord();
    EXPECT_EQ(text.m_point_size, -1);
    EXPECT_EQ(text.m_weight, TextDisplayInfo::WEIGHT_BOLD);
    EXPECT_EQ(text.m_flags, TextDisplayInfo::FLAG_ITALIC);
    EXPECT_EQ(text.m_angle, 90);
    EXPECT_EQ(text.m_background_colour, wxT("yellow"));
}

TEST_F(MacroRunnerTest, RandomMediaShowsEveryMatchOnceBeforeRepeating)
{
    services.media[wxT("*.png")] = {wxT("a.png"), wxT("b.png")};
    services.media[wxT("*.PNG")] = {wxT("C.PNG")};
    services.randoms = {1, 1, 0, 2};
    const CMacroObject random = RunnerStep(CMacroObject::KIND_MEDIA, {0}, {}, {wxT("*.png")});
    AddMacro({random, random, random, random, RunnerStep(CMacroObject::KIND_MEDIA, {0}, {}, {wxT("*.gif")})});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("quiet media b.png"), wxT("quiet media C.PNG"), wxT("quiet media a.png"),
                            wxT("quiet media C.PNG"), wxT("off")}));
}

TEST_F(MacroRunnerTest, ApplicationAndKeyboardStepsHandTheirTextOn)
{
    // Only "http" in lower case opens the browser; in capitals the text is a file's path.
    AddMacro({RunnerStep(CMacroObject::KIND_APPLICATION, {}, {}, {wxT("https://example.org/a b")}),
              RunnerStep(CMacroObject::KIND_APPLICATION, {}, {}, {wxT("/bin/true; rm -rf x")}),
              RunnerStep(CMacroObject::KIND_APPLICATION, {}, {}, {wxT("HTTP://example.org")}),
              RunnerStep(CMacroObject::KIND_KEYBOARD, {1, 1, 1}, {}, {wxT("abc")}),
              RunnerStep(CMacroObject::KIND_KEYBOARD, {0, 0, 0}, {}, {wxT("")})});
    runner.RunMacro(0);
    EXPECT_EQ(Log(), (Lines{wxT("browser https://example.org/a b"), wxT("run /bin/true; rm -rf x"),
                            wxT("run HTTP://example.org"), wxT("keys abc enter"), wxT("keys "), wxT("off")}));
}

TEST_F(MacroRunnerTest, StopMacroResetsTheRunnerButKeepsThePreviousMacro)
{
    AddMacro({RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f}),
              RunnerStep(CMacroObject::KIND_WAIT, {2, 3}, {0, 0}), ParameterStep(0, 0, 1)});
    runner.RunMacro(0);
    FireTimer();
    runner.RunMacro(0);
    EXPECT_EQ(runner.PreviousMacroIndex(), 0);
    EXPECT_EQ(runner.PreviousStep(), 2);
    runner.StopMacro(false);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_FALSE(services.timer_exists);
    EXPECT_EQ(services.parameters.m_wait_until_next_event.load(), -1);
    EXPECT_EQ(runner.PreviousMacroIndex(), 0);
    EXPECT_NE(Log().back(), wxT("off"));
}

} // namespace

// The editor's OK replaces the whole macro list while a macro waits on its timer: the
// runner goes on with the steps it started with, not with whatever now lies at that place.
TEST_F(MacroRunnerTest, AMacroRunsOnAsStartedWhenTheListIsReplacedMeanwhile)
{
    AddMacro({ParameterStep(0, 0, 1), RunnerStep(CMacroObject::KIND_WAIT, {0}, {1.0f, 0.0f}), ParameterStep(0, 1, 10),
              ParameterStep(1, 0, 7)});
    runner.RunMacro(0);
    ASSERT_TRUE(runner.IsRunning());
    std::vector<CMacroSequence> edited(3);
    edited[0].m_operations = {ParameterStep(0, 0, 500)};
    services.macros = std::move(edited);
    services.macros.shrink_to_fit();
    FireTimer();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(services.parameters.m_parameter[0].load(), 11);
    EXPECT_EQ(services.parameters.m_parameter[1].load(), 7);
}
