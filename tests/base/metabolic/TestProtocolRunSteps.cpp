// The rules of a protocol run, the run clock and the cart's equipment rules.
#include "CMetabolicCartEquipment.h"
#include "CProtocolRunSteps.h"
#include "CRunClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the rules that turn a protocol's stages into texts, target power pages and countdown
// steps, then the run clock and the cart's equipment choices. Protocol and Stage build small
// definitions in memory, and the ProtocolRunSteps tests hand these or plain numbers to static
// functions, so no state passes from one test to the next. The run clock is the exception in
// style: it is an object with state, and its test moves a fake time source forward and calls it in
// a fixed order. Most tests walk a table of cases whose rows sit on the edges of a rule.
CMetabolicProtocol Protocol(MET_PROTOCOL_EQUIPMENT equipment, std::vector<CMetabolicProtocolStage> stages)
{
    CMetabolicProtocol protocol;
    protocol.m_name = wxT("Ramp");
    protocol.m_equipment = equipment;
    protocol.m_stages = std::move(stages);
    protocol.m_recovery_value = 50;
    return protocol;
}

CMetabolicProtocolStage Stage(float minutes, float p1, float p2)
{
    CMetabolicProtocolStage stage;
    stage.m_elapsed_time = minutes;
    stage.m_param1 = p1;
    stage.m_param2 = p2;
    return stage;
}

} // namespace

// The expected watts are the sound formula P = w * 9.81 * v[m/s] * sin(atan(g / 100)),
// worked by python3 (math module) for each row.
TEST(ProtocolRunSteps, TreadmillPowerInBothSpeedUnits)
{
    struct Case
    {
        double weight, gradient, speed;
        int units;
        double watts;
    };
    // Units 0 takes the speed in miles an hour, 1 in kilometres an hour: for 70 kg at 12 % and 2.5
    // the results differ by the factor 0.44704 x 3.6 = 1.609. A flat belt gives 0 W, and a
    // downhill gradient gives negative watts, which are not cut to 0 here.
    const Case cases[] = {
        {70, 12, 2.5, 0, 91.43870490332066}, {70, 12, 2.5, 1, 56.81737708241411}, {80, 0, 10, 1, 0.0},
        {60, 5, 6, 0, 78.83983492309525},    {90.5, 20, 4, 1, 193.4587615070617}, {70, -3, 5, 1, -28.59963305953372},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CProtocolRunSteps::TreadmillWatts(c.weight, c.gradient, c.speed, c.units), c.watts, 1e-9)
            << c.weight << " kg " << c.gradient << " % " << c.speed << " units " << c.units;
}

TEST(ProtocolRunSteps, TargetPowerPageIsClampedAndSkipsWhatIsNoNumber)
{
    struct Case
    {
        double watts;
        bool sent;
        uint8_t low, high;
        int back;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The power travels in quarter watts, low byte first: 300 W is 1200 = 0x04B0, sent as B0 04.
    // Fractions of a watt go before the scaling, so 150.9 gives 150 x 4 = 600 = 0x0258 and not
    // 603. The range is 0 to 4000 W, so 4001 and 1e12 both end as 16000 = 0x3E80. An infinity is
    // refused like NaN, not clamped to an end of the range.
    const Case cases[] = {
        {300, true, 0xB0, 0x04, 300},   {100, true, 0x90, 0x01, 100},   {0, true, 0x00, 0x00, 0},
        {-5, true, 0x00, 0x00, 0},      {150.9, true, 0x58, 0x02, 150}, {4000, true, 0x80, 0x3E, 4000},
        {4001, true, 0x80, 0x3E, 4000}, {1e12, true, 0x80, 0x3E, 4000}, {std::nan(""), false, 0, 0, 0},
        {inf, false, 0, 0, 0},          {-inf, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watts);
        std::array<uint8_t, 8> page{};
        // The filler differs from the 0x31 and 0xFF a written page holds, so a page that was
        // refused can be told from one that was filled.
        page.fill(0x11);
        ASSERT_EQ(CProtocolRunSteps::TargetPowerPage(c.watts, page), c.sent);
        if (!c.sent) {
            // After a refusal the page has no power to read back, so the checks below would be
            // meaningless.
            EXPECT_EQ(page[0], 0x11) << "the page stays as it was";
            continue;
        }
        EXPECT_EQ(page[0], 0x31);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(page[size_t(k)], 0xFF) << k;
        EXPECT_EQ(page[6], c.low);
        EXPECT_EQ(page[7], c.high);
        // Reading the page back gives the watts as sent, after clamping and truncation, not the
        // watts asked for.
        EXPECT_EQ(CProtocolRunSteps::PageWatts(page), c.back);
    }
}

TEST(ProtocolRunSteps, StageTextsAndPowerByEquipment)
{
    struct Case
    {
        MET_PROTOCOL_EQUIPMENT equipment;
        float p1, p2;
        const char* text;
        bool sends;
    };
    // The number before the colon counts stages from 1, so index 1 reads "2". A cadence of 0 drops
    // the RPM part. No equipment gives an empty text, while an equipment value outside the known
    // kinds still gives the bare stage number. A treadmill has a computed power in its text but
    // sends none.
    const Case cases[] = {
        {MET_BIKE, 100, -1, "2: power= 100", true},
        {MET_ERGOMETER, 250, -1, "2: power= 250", true},
        {MET_BIKE_CADENCE, 120, 80, "2: power= 120 RPM=80", true},
        {MET_BIKE_CADENCE, 120, 0, "2: power= 120", true},
        {MET_NO_EQUIPMENT, 1, 2, "", false},
        {MET_TREADMILL, 0, 7, "2: grad= 0, sp= 7, pwr= 0", false},
        {static_cast<MET_PROTOCOL_EQUIPMENT>(7), 1, 2, "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The first stage holds 5 and 5, values no expected text contains, so reading the wrong
        // stage would fail the comparison.
        const CMetabolicProtocol protocol = Protocol(c.equipment, {Stage(1, 5, 5), Stage(2, c.p1, c.p2)});
        const CProtocolRunSteps::StageStart start = CProtocolRunSteps::DescribeStage(protocol, 1, 70);
        EXPECT_EQ(start.text, wxString::FromUTF8(c.text));
        EXPECT_EQ(start.sends_power, c.sends);
        // The watts are checked only where they are sent, as param1 is a power only for the bike
        // and ergometer kinds.
        if (c.sends)
            EXPECT_EQ(start.watts, c.p1);
    }
    // The same 70 kg, 12 % and 2.5 as the first row of the treadmill power table. The protocol's
    // speed unit is left at its default, and 91.43 shows that this counts as unit 0.
    const CMetabolicProtocol treadmill = Protocol(MET_TREADMILL, {Stage(3, 12, 2.5f)});
    const wxString text = CProtocolRunSteps::DescribeStage(treadmill, 0, 70).text;
    // Only the start is compared, so the number of decimals after 91.43 is left open.
    EXPECT_TRUE(text.StartsWith(wxT("1: grad= 12, sp= 2.5, pwr= 91.43"))) << text;
}

TEST(ProtocolRunSteps, CountdownSecondsAndTexts)
{
    // The baseline text has one digit for the minutes, the countdown text two.
    EXPECT_EQ(CProtocolRunSteps::BaselineText(10), "0:10");
    EXPECT_EQ(CProtocolRunSteps::CountdownText(9), "00:09");
    EXPECT_EQ(CProtocolRunSteps::CountdownText(179), "02:59");
    EXPECT_EQ(CProtocolRunSteps::CountdownText(0), "00:00");
    // A part ending at 10 s: 0 left during the tenth second, over once 11 s have passed.
    EXPECT_EQ(CProtocolRunSteps::SecondsLeft(10, 1'000'000), 9);
    EXPECT_EQ(CProtocolRunSteps::SecondsLeft(10, 10'999'999), 0);
    // Whole seconds passed are subtracted from the end: 10 - 11 = -1. The negative value is
    // needed, since 0 still belongs to the running part.
    EXPECT_EQ(CProtocolRunSteps::SecondsLeft(10, 11'000'000), -1);
    using Tick = CProtocolRunSteps::Tick;
    // A stage change needs a value below 0; at 0 the countdown is still shown for one more second.
    EXPECT_EQ(CProtocolRunSteps::CountdownTick(true, 0), Tick::COUNTDOWN);
    EXPECT_EQ(CProtocolRunSteps::CountdownTick(true, -1), Tick::NEXT_STAGE);
    // With false as the first argument the run ends even though 5 seconds are left, so this flag
    // outranks the time.
    EXPECT_EQ(CProtocolRunSteps::CountdownTick(false, 5), Tick::END);
    EXPECT_EQ(CProtocolRunSteps::StageEndSeconds(Stage(3, 0, 0)), 180);
    // 2.51 minutes are 150.6 seconds, cut to 150 and not rounded to 151.
    EXPECT_EQ(CProtocolRunSteps::StageEndSeconds(Stage(2.51f, 0, 0)), 150);
    // NaN has no defined conversion to an integer, so it must be caught before the cast; the stage
    // then ends at 0.
    EXPECT_EQ(CProtocolRunSteps::StageEndSeconds(Stage(std::nanf(""), 0, 0)), 0);
    using Sequence = CProtocolRunSteps::Sequence;
    // The rows hold both ends of the ranges: 1 to 3, 4 to 8, and 9 to 10. Anything tested below 1
    // is idle and from 11 on the sequence has ended, so a new step number in between would shift
    // these borders.
    const std::pair<int, Sequence> states[] = {
        {-1, Sequence::IDLE},      {0, Sequence::IDLE},       {1, Sequence::FLOW_WIZARD}, {3, Sequence::FLOW_WIZARD},
        {4, Sequence::GAS_WIZARD}, {8, Sequence::GAS_WIZARD}, {9, Sequence::COUNTDOWN},   {10, Sequence::COUNTDOWN},
        {11, Sequence::END},       {13, Sequence::END}};
    for (const auto& state : states)
        EXPECT_EQ(CProtocolRunSteps::SequenceOf(state.first), state.second) << state.first;
}

TEST(ProtocolRunSteps, NextStageValuesCaptionsAndRecovery)
{
    const CMetabolicProtocol protocol = Protocol(MET_BIKE_CADENCE, {Stage(1, 100, 80.5f)});
    EXPECT_EQ(CProtocolRunSteps::SetValueText(protocol, 0, 1), "100");
    EXPECT_EQ(CProtocolRunSteps::SetValueText(protocol, 0, 2), "80.5");
    // Index 1 is one past the only stage, as happens while the last stage runs and there is no
    // next one; a dash is shown instead of reading beyond the list.
    EXPECT_EQ(CProtocolRunSteps::SetValueText(protocol, 1, 1), "-");
    EXPECT_EQ(CProtocolRunSteps::StartedMarkText(protocol), "Ramp protocol started");

    const auto treadmill = CProtocolRunSteps::StageCaptions(MET_TREADMILL);
    EXPECT_EQ(treadmill.caption1, "Gradient");
    EXPECT_EQ(treadmill.caption2, "Speed");
    EXPECT_TRUE(treadmill.show2);
    const auto bike = CProtocolRunSteps::StageCaptions(MET_BIKE);
    EXPECT_EQ(bike.caption1, "Watts");
    EXPECT_FALSE(bike.show2);
    const auto none = CProtocolRunSteps::StageCaptions(MET_NO_EQUIPMENT);
    EXPECT_FALSE(none.show1);
    EXPECT_FALSE(none.show2);
    EXPECT_EQ(CProtocolRunSteps::StageCaptions(MET_BIKE_CADENCE).caption2, "RPM");
    // A value outside the known kinds is reported through the known flag, which lets a caller tell
    // it from the valid choice of no equipment.
    EXPECT_FALSE(CProtocolRunSteps::StageCaptions(static_cast<MET_PROTOCOL_EQUIPMENT>(9)).known);

    // Starts at a value the protocol does not hold, so the 50 below must have been written by the
    // call.
    double watts = -1;
    EXPECT_TRUE(CProtocolRunSteps::RecoveryWatts(protocol, watts));
    EXPECT_EQ(watts, 50);
    // A treadmill protocol has no recovery power to send, although the helper gives it the same
    // recovery value of 50.
    EXPECT_FALSE(CProtocolRunSteps::RecoveryWatts(Protocol(MET_TREADMILL, {}), watts));
}

TEST(RunClock, CountsPausesAndTakesItsSource)
{
    int64_t now = 5'000'000;
    // The source is read through a reference to now, so each change of now below moves the clock
    // without any waiting.
    CRunClock clock([&now] { return now; });
    // Time counts from the construction, not from the source's own zero, which is why 5'000'000
    // does not appear.
    EXPECT_EQ(clock.TimeInMicro(), 0);
    now += 1'500'000;
    EXPECT_EQ(clock.Time(), 1500);
    clock.Pause();
    now += 10'000'000;
    EXPECT_EQ(clock.Time(), 1500) << "paused";
    clock.Resume();
    now += 500'000;
    // 1.5 s before the pause and 0.5 s after it; the 10 s in between are left out.
    EXPECT_EQ(clock.Time(), 2000);
    // Start begins a new count, dropping the 2 s gathered so far.
    clock.Start();
    EXPECT_EQ(clock.TimeInMicro(), 0);
    now += 42;
    // The steady clock put back keeps the time counted.
    clock.SetSource(CRunClock::Source());
    // Real time passes from here on, so only limits can be checked: at least the 42 microseconds
    // already counted, and less than a minute.
    EXPECT_GE(clock.TimeInMicro(), 42);
    EXPECT_LT(clock.TimeInMicro(), 60'000'000);
}

TEST(MetabolicCartEquipment, GasAnalyserKindsAndWarnings)
{
    struct Case
    {
        int model;
        bool analyser;
        int o2;
        int kind;
    };
    // Models 32 and 33 give 0 whatever the other arguments in their rows. For model 22 the
    // analyser flag wins and gives 3; without it an o2 of 2 gives 2 and an o2 of 3 gives 1. Model
    // 17 gives 2 with the same o2 of 0 that gives 1 for model 3, so the model has its own say.
    const Case cases[] = {{32, false, 0, 0}, {33, true, 5, 0}, {22, true, 3, 3}, {22, false, 3, 1}, {22, false, 2, 2},
                          {3, false, 0, 1},  {3, false, 1, 1}, {3, false, 2, 2}, {17, false, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CMetabolicCartEquipment::GasAnalyserKind(c.model, c.analyser, c.o2), c.kind) << c.model;
    // With 2 as first argument the 20 seconds passed in become 60, while with 0 they come back
    // unchanged.
    EXPECT_EQ(CMetabolicCartEquipment::CalibrationGasSeconds(2, 20), 60);
    EXPECT_EQ(CMetabolicCartEquipment::CalibrationGasSeconds(1, 60), 60);
    EXPECT_EQ(CMetabolicCartEquipment::CalibrationGasSeconds(0, 20), 20);

    wxString box, label;
    EXPECT_FALSE(CMetabolicCartEquipment::NotDetectedWarning(0, box, label));
    EXPECT_FALSE(CMetabolicCartEquipment::NotDetectedWarning(5, box, label));
    ASSERT_TRUE(CMetabolicCartEquipment::NotDetectedWarning(3, box, label));
    // The box text has two blanks after the exclamation marks and the label text one, so the two
    // strings cannot be swapped or shared.
    EXPECT_EQ(box, "Warning!!!  Ant+ Fitness Bike not Detected.");
    EXPECT_EQ(label, "Warning!!! Ant+ Fitness Bike not Detected.");
    ASSERT_TRUE(CMetabolicCartEquipment::NotDetectedWarning(2, box, label));
    EXPECT_EQ(label, "Warning!!! Lode Ergometer not Detected.");
}
