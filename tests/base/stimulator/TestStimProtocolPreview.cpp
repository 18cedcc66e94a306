// The points of the stimulator page's preview: the sampled protocols as runs of levels, the
// corner-point protocols, the sample limit inside a repetition, and protocols whose times or
// range are 0.
#include "CDacChannelSettings.h"
#include "CStimProtocolPreview.h"

#include "../../app/stimulator/StimTestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using P = CStimProtocolPreview;

// Delay and off levels offered, a zero interval allowed.
constexpr unsigned kCaps = (1u << 0) | (1u << 1) | (1u << 9);

// The shared test output with room for long trains.
DAC_Common_Limits Limits()
{
    DAC_Common_Limits limits = stimtest::Limits(kCaps);
    limits.max_pulses = 1000;
    limits.num_transitions = 100000;
    return limits;
}

// 5 ms on, 15 ms off, no delay, no interval, 1.5 V pulses off at 0 V, held at -0.25 V.
CDacChannelSettings Record(int protocol)
{
    // The tests start from this record and change what they are about. At the 0.1 ms time step the
    // sampled tests expect, 5 ms on and 15 ms off make 50 and 150 samples, the counts that come
    // back in the expected runs. Frequency, step count and custom values are not set here, so a
    // test that depends on one has to set it.
    CDacChannelSettings r;
    r.m_protocol = protocol;
    r.m_limits = Limits();
    r.m_time_flags.reset();
    r.m_bipolar = false;
    r.m_delay = 0;
    r.m_delay_amplitude = 0;
    r.m_amplitude = 1.5f;
    r.m_amplitude2 = 0.5f;
    r.m_holding_potential = -0.25f;
    r.m_off_amplitude = 0;
    r.m_num_pulses = 3;
    r.m_num_trains = 1;
    r.m_on_time = 0.005f;
    r.m_off_time = 0.015f;
    r.m_intertrain_duration = 0;
    r.m_rise_time = 0.01f;
    r.m_s1s2_period = 0;
    r.m_s2s3_period = 0;
    r.m_num_s2_pulses = 0;
    r.m_num_s3_pulses = 0;
    r.m_time_resolution = 0;
    return r;
}

P::Result Checked(CDacChannelSettings& r)
{
    // The check may change the record, so it runs before the time step is taken, and both the step
    // and the points come from the checked values. The caller's record is changed too, which lets
    // a test read derived values such as the repeat count afterwards.
    r.CheckProtocol();
    return P::Build(r, P::TimeStep(r));
}

struct LevelRun
{
    double level;
    size_t count;
    // Levels are compared with a tolerance because they are worked back from scaled heights; the
    // number of samples has to match exactly.
    bool operator==(const LevelRun& o) const { return std::fabs(level - o.level) < 1e-4 && count == o.count; }
};

// Lets a failed comparison print a run as level and count, such as 0x150 for 150 samples at 0 V.
std::ostream& operator<<(std::ostream& os, const LevelRun& run)
{
    return os << run.level << "x" << run.count;
}

// The levels of the points back from their heights, as runs of equal levels.
std::vector<LevelRun> Runs(const P::Result& result)
{
    std::vector<LevelRun> runs;
    for (const wxPoint2DDouble& p : result.points) {
        // A height is a fraction of the span measured from the bottom. The top cannot stand in for
        // bottom plus span, as the two may differ: the S1-S2-S3 test has -10, 10 and a span of 22.
        const double level = result.bottom + p.m_y * result.span;
        if (!runs.empty() && std::fabs(runs.back().level - level) < 1e-4)
            ++runs.back().count;
        else
            runs.push_back({level, 1});
    }
    return runs;
}

std::vector<LevelRun> Repeat(const std::vector<LevelRun>& part, int times)
{
    // Copies are put end to end without merging. A part that began and ended at the same level
    // would leave two equal runs side by side, which Runs never returns, so such a part cannot be
    // used here.
    std::vector<LevelRun> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<LevelRun> Join(std::vector<LevelRun> a, const std::vector<LevelRun>& b)
{
    // Merges equal neighbours as Runs does, so that expected and actual lists have the same shape.
    // A train ending in 100 holding samples, joined with the 2 closing ones, becomes a single run
    // of 102.
    for (const LevelRun& run : b) {
        if (!a.empty() && std::fabs(a.back().level - run.level) < 1e-4)
            a.back().count += run.count;
        else
            a.push_back(run);
    }
    return a;
}

// 1.5 V quantised down to the output's 1 mV steps in single precision.
const double kQ = std::trunc(1.5f / 0.001f) * 0.001f;

void ExpectDataRange(const P::Result& result, float max, float min)
{
    // For 1.5 and -0.25 the span is 1.1 x 1.75 = 1.925, and the 0.05 x span margins put the bottom
    // at -0.34625 and the top at 1.59625. The arithmetic is in float, hence the tolerances.
    const float span = 1.1f * (max - min);
    EXPECT_NEAR(result.span, span, 1e-6);
    EXPECT_NEAR(result.bottom, min - 0.05f * span, 1e-6);
    EXPECT_NEAR(result.top, max + 0.05f * span, 1e-6);
}

void ExpectEvenlySpread(const P::Result& result)
{
    const size_t m = result.points.size();
    // The indexing below needs at least one point. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    ASSERT_GT(m, 1u);
    EXPECT_DOUBLE_EQ(result.points[0].m_x, 0.0);
    // Point i of m lies at i / m, so the last one stays one step short of 1: with 602 points it is
    // at 601 / 602. Only the two ends are checked.
    EXPECT_NEAR(result.points[m - 1].m_x, static_cast<double>(m - 1) / static_cast<double>(m), 1e-9);
}

TEST(StimProtocolPreview, PulseWithThreePulsesIsThreeCyclesThenTwoHoldingSamples)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_PULSE);
    const P::Result result = Checked(r);
    EXPECT_EQ(r.m_repeat_count, 3);
    EXPECT_EQ(result.outcome, P::Outcome::Draw);
    EXPECT_EQ(result.status, "Status: Ok");
    // Three cycles of 50 + 150 samples and two closing samples at the holding level make 602
    // points.
    EXPECT_EQ(Runs(result), Join(Repeat({{kQ, 50}, {0, 150}}, 3), {{-0.25, 2}}));
    ExpectDataRange(result, 1.5f, -0.25f);
    ExpectEvenlySpread(result);
}

TEST(StimProtocolPreview, TrainWithDelayAndIntervalRepeatsItsTrains)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_TRAIN);
    r.m_num_trains = 2;
    r.m_intertrain_duration = 0.01f;
    r.m_delay = 0.002f;
    r.m_delay_amplitude = 0.5f;
    const P::Result result = Checked(r);
    // One train is three cycles followed by the 10 ms interval, 100 samples at the holding level.
    // The whole trace is then 20 delay samples, two such trains and 2 closing samples, 1422 in
    // all; the closing ones merge into the last interval.
    const std::vector<LevelRun> train = Join(Repeat({{kQ, 50}, {0, 150}}, 3), {{-0.25, 100}});
    EXPECT_EQ(Runs(result), Join(Join({{0.5, 20}}, Repeat(train, 2)), {{-0.25, 2}}));
    EXPECT_EQ(result.status, "Status: Ok");
    ExpectDataRange(result, 1.5f, -0.25f);
}

TEST(StimProtocolPreview, BipolarPulsesDropTheOddSample)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_PULSE);
    // The shared capabilities leave bit 4 out, so this record gets it together with the bipolar
    // switch.
    r.m_limits.capability_flags |= 1u << 4;
    r.m_bipolar = true;
    r.m_num_pulses = 1;
    r.m_on_time = 0.0005f; // 5 samples: two of +Q, two of -Q
    const P::Result result = Checked(r);
    // Half of 5 samples, cut to a whole number, is 2 for each polarity; the fifth is not moved
    // into the off time, which keeps its 150. The range below reaches down to -1.5, under the
    // holding level.
    EXPECT_EQ(Runs(result), (std::vector<LevelRun>{{kQ, 2}, {-kQ, 2}, {0, 150}, {-0.25, 2}}));
    ExpectDataRange(result, 1.5f, -1.5f);
}

TEST(StimProtocolPreview, StepsRampsTrianglesAndSquareWavesFollowTheirLevels)
{
    for (const int protocol : {CDacChannelSettings::PROTOCOL_STEP, CDacChannelSettings::PROTOCOL_RAMP,
                               CDacChannelSettings::PROTOCOL_TRIANGLE, CDacChannelSettings::PROTOCOL_SQUARE}) {
        SCOPED_TRACE(protocol);
        CDacChannelSettings r = Record(protocol);
        r.m_amplitude = 0.5f;
        r.m_amplitude2 = 2.0f;
        r.m_frequency = 50;
        const P::Result result = Checked(r);
        ASSERT_EQ(result.outcome, P::Outcome::Draw);
        EXPECT_EQ(result.status, "Status: Ok");
        // The check may change times, steps and repeats, so the expected counts are worked out
        // from the checked record and not from the values set above. A step count of 0 stands for
        // 10 steps and a repeat count of 0 for a single pass.
        const int steps = r.m_num_steps > 0 ? r.m_num_steps : 10;
        const int repeats = r.m_repeat_count > 0 ? r.m_repeat_count : 1;
        const double delta = P::TimeStep(r);
        const size_t on = static_cast<size_t>(std::trunc(r.m_on_time / delta));
        const size_t off = static_cast<size_t>(std::trunc(r.m_off_time / delta));
        const size_t per_step = on + off;
        const bool triangle = protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
        // The two closing samples are expected only when the record has a repeat count above 0.
        const size_t extra = r.m_repeat_count > 0 ? 2 : 0;
        // Each repetition holds its steps of on and off samples, twice as many for a triangle,
        // which goes up and comes back, plus its interval. Every time is cut to whole samples
        // before it is multiplied, so cutting the total instead would give other counts.
        EXPECT_EQ(result.points.size(),
                  static_cast<size_t>(repeats * steps) * per_step * (triangle ? 2 : 1) + extra +
                      static_cast<size_t>(repeats) * static_cast<size_t>(std::trunc(r.m_intertrain_duration / delta)));
        const double first = result.bottom + result.points[0].m_y * result.span;
        // A square wave starts at the sum of both amplitudes, 0.5 + 2.0 = 2.5 V; the other three
        // start at the first amplitude, 0.5 V. The comparison applies the same cut to 1 mV steps
        // as the preview.
        const float start =
            protocol == CDacChannelSettings::PROTOCOL_SQUARE ? r.m_amplitude + r.m_amplitude2 : r.m_amplitude;
        EXPECT_NEAR(first, std::trunc(start / 0.001f) * 0.001f, 1e-4);
        if (triangle)
            EXPECT_EQ(r.m_intertrain_duration, 0.0f);
        if (protocol == CDacChannelSettings::PROTOCOL_SQUARE)
            EXPECT_FLOAT_EQ(r.m_off_amplitude, r.m_amplitude2 - r.m_amplitude);
        if (protocol == CDacChannelSettings::PROTOCOL_RAMP) {
            // One sample per step from the start level to the stop level.
            EXPECT_EQ(on, 1u);
            // With one sample a step, point steps - 1 belongs to the last step. The tolerance of
            // 0.01 V leaves room for the cut to whole amplitude steps.
            const double last_step = result.bottom + result.points[steps - 1].m_y * result.span;
            EXPECT_NEAR(last_step, 2.0, 0.01);
        }
    }
}

TEST(StimProtocolPreview, AllLevelsZeroGiveMinusFiveToFive)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_CONSTANT);
    // With every level at 0 the data has no extent to scale by, so a fixed range takes over, and
    // its span is exactly top minus bottom without the usual margin.
    r.m_amplitude = r.m_amplitude2 = r.m_holding_potential = 0;
    const P::Result result = Checked(r);
    EXPECT_EQ(result.bottom, -5.0);
    EXPECT_EQ(result.top, 5.0);
    EXPECT_EQ(result.span, 10.0);
}

TEST(StimProtocolPreview, ALongProtocolStopsAtTheLimitInsideItsFirstRepetition)
{
    // A train at the most pulses with long times: one repetition alone would hold
    // 1000 x 2 x 50000 samples.
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_TRAIN);
    r.m_num_pulses = r.m_limits.max_pulses;
    r.m_num_trains = 5;
    // 5 s at the 0.1 ms step is 50000 samples, so the first pulse alone passes the limit of 10000.
    r.m_on_time = r.m_off_time = 5.0f;
    r.m_delay = 0.5f;
    r.m_delay_amplitude = 1;
    const P::Result result = Checked(r);
    EXPECT_EQ(result.status, "Status: Delay not shown. Only part of the protocol displayed");
    // The limit falls inside the first on time, so the trace is a single run at pulse level. The
    // 0.5 s delay is left out, not drawn first, and the status line reports both the missing delay
    // and the cut.
    EXPECT_EQ(Runs(result), (std::vector<LevelRun>{{kQ, 10000}}));
}

TEST(StimProtocolPreview, CustomVoltagesAreHeldForEqualWidths)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE);
    r.m_custom_values = {1, -2, 3};
    // Custom tables go to Build directly, without CheckProtocol and with a time step given by
    // hand.
    const P::Result result = P::Build(r, 1e-4);
    ASSERT_EQ(result.outcome, P::Outcome::Draw);
    ExpectDataRange(result, 3, -2);
    ASSERT_EQ(result.points.size(), 6u);
    // Each value gives two points, at the start and end of its third of the width. Neighbours
    // share an x, which draws the vertical edge between them.
    const double xs[] = {0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1};
    const double levels[] = {1, 1, -2, -2, 3, 3};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(result.points[i].m_x, xs[i], 1e-12);
        EXPECT_NEAR(result.bottom + result.points[i].m_y * result.span, levels[i], 1e-5);
    }
    EXPECT_FALSE(result.has_status);
    // All values within the output's range and equal: the output's range.
    r.m_custom_values = {10, -10};
    const P::Result flat = P::Build(r, 1e-4);
    ExpectDataRange(flat, 10, -10);
}

TEST(StimProtocolPreview, CustomTimeVoltagePairsStartAfterTheDelayAndSkipZeroTimes)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE);
    r.m_delay = 0.005f;
    // Pairs of time in seconds and voltage. The pair with time 0 gets no points, but its 5 V still
    // counts for the range, which runs from -1 to 5.
    r.m_custom_values = {0.01f, 1, 0, 5, 0.02f, -1};
    const double delta = 1e-4;
    const P::Result result = P::Build(r, delta);
    ASSERT_EQ(result.outcome, P::Outcome::Draw);
    ExpectDataRange(result, 5, -1);
    // Widening the float constants to double repeats the values the record holds; 0.005 as a
    // double is a slightly different number.
    const double d = static_cast<double>(0.005f);
    // The total holds one extra time step, so the trace ends a little before 1: 0.035 / 0.0351 is
    // about 0.997. It also means the total can be 0 only when the time step is 0 as well, as the
    // undrawable case further down needs.
    const double total = delta + d + static_cast<double>(0.01f) + static_cast<double>(0.02f);
    const double xs[] = {
        0, d / total, d / total, (d + 0.01f) / total, (d + 0.01f) / total, (d + 0.01f + 0.02f) / total};
    const double levels[] = {0, 0, 1, 1, -1, -1};
    ASSERT_EQ(result.points.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(result.points[i].m_x, xs[i], 1e-9);
        EXPECT_NEAR(result.bottom + result.points[i].m_y * result.span, levels[i], 1e-5);
    }
}

TEST(StimProtocolPreview, CustomTablesWithOneEntryKeepThePreviousTrace)
{
    CDacChannelSettings voltage = Record(CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE);
    voltage.m_custom_values = {1};
    EXPECT_EQ(P::Build(voltage, 1e-4).outcome, P::Outcome::KeepPrevious);
    CDacChannelSettings pairs = Record(CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE);
    // Three values are one whole pair and an odd time, which counts as one entry, so the old trace
    // is kept just as for a single voltage.
    pairs.m_custom_values = {0.01f, 1, 0.02f};
    EXPECT_EQ(P::Build(pairs, 1e-4).outcome, P::Outcome::KeepPrevious);
}

TEST(StimProtocolPreview, S1S2S3DrawsAtMost125S1PulsesThenTheS2Pulses)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_S1S2S3);
    r.m_num_pulses = 200;
    r.m_s1s2_period = 4;
    r.m_num_s2_pulses = 1;
    r.m_s2s3_period = -20; // no S3 pulses
    r.m_num_s3_pulses = 2;
    const P::Result result = P::Build(r, 1e-4);
    ASSERT_EQ(result.outcome, P::Outcome::Draw);
    // This comes to 506 points: 2 at the start, 4 for each of the first 124 S1 pulses, 2 for the
    // 125th, 4 for the S2 pulse and 2 at the end.
    EXPECT_EQ(result.points.size(), 2u + 124u * 4u + 2u + 4u + 2u);
    // Bottom and top are the output's own limits, not the levels drawn, and the span is 1.1 x 20 =
    // 22.
    EXPECT_EQ(result.bottom, -10.0);
    EXPECT_EQ(result.top, 10.0);
    EXPECT_NEAR(result.span, 22.0, 1e-9);
    EXPECT_EQ(result.points.back().m_x, 1.0);
    // The time axis covers all 200 S1 pulses although 125 are drawn: 200 x 0.02 + 0.004 - 0.02 =
    // 3.984 s. The S2 pulse starts at 2.489 s, about 0.625 of the width, and the last point is
    // still at 1.
    const double total = 200 * (0.005 + 0.015) + 0.004 - 0.02;
    // The S2 pulse begins 4 ms after the 125th S1 pulse ends.
    const double s2_start = (125 * 0.005 + 124 * 0.015 + 0.004) / total;
    EXPECT_NEAR(result.points[2 + 124 * 4 + 2 + 2].m_x, s2_start, 1e-6);
    EXPECT_NEAR(result.bottom + result.points[2 + 124 * 4 + 2 + 2].m_y * result.span, 1.5, 1e-6);
}

TEST(StimProtocolPreview, SineWaveAtTenHertzHasFourHundredPointsAPeriod)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_SINE);
    r.m_frequency = 10;
    const P::Result result = P::Build(r, 1e-4);
    // 2000 points at 400 a period show five periods.
    ASSERT_EQ(result.points.size(), 2000u);
    // Positions run from 1 / 2000 to 1, so point i lies at (i + 1) / 2000, while its phase counts
    // from i: point 0 is at the zero crossing.
    EXPECT_NEAR(result.points[0].m_x, 1.0 / 2000, 1e-12);
    EXPECT_NEAR(result.points.back().m_x, 1.0, 1e-12);
    const auto level = [&](size_t i) { return result.bottom + result.points[i].m_y * result.span; };
    // The second amplitude, 0.5 V, is the middle line and the first, 1.5 V, the swing around it,
    // giving 2 V at the peak and -1 V at the trough.
    EXPECT_NEAR(level(0), 0.5, 1e-6);
    EXPECT_NEAR(level(100), 0.5 + 1.5, 1e-6);       // a quarter period
    EXPECT_NEAR(level(400 + 300), 0.5 - 1.5, 1e-6); // three quarters of the second
    EXPECT_FALSE(result.has_status);
}

TEST(StimProtocolPreview, BurstPacingStopsAtItsTransitionBudget)
{
    struct Row
    {
        int transitions;
        size_t points;
        std::string status;
    };
    // The budget is the output's transitions less 3, so 10 leaves 7. The rows fit two transitions
    // a pulse: the fourth pulse starts with 6 used and is drawn whole, a fifth would start with 8.
    // Each pulse adds 4 points to the 2 at the start, which stay even when the budget is 0.
    const Row rows[] = {
        {10, 2 + 4 * 4, "Warning!!!  Number of transitions exceeds 7"},
        {1000, 2 + 3 * 5 * 4, "Protocol Displayed below."},
        {3, 2, "Warning!!!  Number of transitions exceeds 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.transitions);
        CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_BURST);
        r.m_limits.num_transitions = row.transitions;
        r.m_num_trains = 3;
        r.m_rise_time = 0.1f; // five 20 ms pulses a burst
        const P::Result result = P::Build(r, 1e-4);
        EXPECT_EQ(result.points.size(), row.points);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.bottom, 0.0);
        EXPECT_EQ(result.top, 1.5);
    }
}

TEST(StimProtocolPreview, BurstsGrowTheirOffTimeAndReturnToZero)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_BURST);
    r.m_off_amplitude = 0.7f;
    r.m_num_trains = 2;
    // For bursts this field is the burst's length: 41 ms holds two cycles of 20 ms. In the second
    // burst the off time is 15 + 20 = 35 ms, and one cycle of 40 ms fits.
    r.m_rise_time = 0.041f; // 2 pulses in the first burst
    r.m_s2s3_period = 20;   // 35 ms off in the second: one pulse
    const P::Result result = P::Build(r, 1e-4);
    ASSERT_EQ(result.points.size(), 2u + 3u * 4u);
    const double total = 2 * static_cast<double>(0.041f);
    // Index 13 is the last of the 14 points. The second burst follows directly after the two
    // cycles of the first, at 40 ms and not at 41, so the trace ends at 80 of 82 ms.
    EXPECT_NEAR(result.points[2 + 8 + 3].m_x, (2 * 0.02 + 0.005 + 0.035) / total, 1e-6);
    // The last point lies on the bottom of the range, not at the 0.7 V off level.
    EXPECT_NEAR(result.points[2 + 8 + 3].m_y, 0.0, 1e-12);
}

TEST(StimProtocolPreview, AnalogInputProtocolsClearTheChart)
{
    // For both protocols bottom and top collapse onto the off level, leaving a range without
    // height; the outcome has to be looked at before anything is scaled by it.
    for (const int protocol : {11, 12}) {
        CDacChannelSettings r = Record(protocol);
        r.m_off_amplitude = 0.25f;
        const P::Result result = P::Build(r, 1e-4);
        EXPECT_EQ(result.outcome, P::Outcome::NoTrace);
        EXPECT_FLOAT_EQ(result.bottom, 0.25);
        EXPECT_FLOAT_EQ(result.top, 0.25);
    }
}

TEST(StimProtocolPreview, ZeroTimesStepsAndRangesAreNotDrawn)
{
    struct Row
    {
        const char* what;
        int protocol;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(CDacChannelSettings&);
        double delta;
    };
    // Each row sets to 0 something the drawing divides by or steps with. The custom rows hold two
    // entries, since a single one would give KeepPrevious instead.
    const Row rows[] = {
        {"sampled, no time step", CDacChannelSettings::PROTOCOL_TRAIN, [](CDacChannelSettings&) {}, 0.0},
        {"burst, no bursts", CDacChannelSettings::PROTOCOL_BURST, [](CDacChannelSettings& r) { r.m_num_trains = 0; },
         1e-4},
        {"burst, no period", CDacChannelSettings::PROTOCOL_BURST, [](CDacChannelSettings& r) { r.m_rise_time = 0; },
         1e-4},
        {"burst, no pulse time", CDacChannelSettings::PROTOCOL_BURST,
         [](CDacChannelSettings& r) { r.m_on_time = r.m_off_time = 0; }, 1e-4},
        {"sine, no frequency", CDacChannelSettings::PROTOCOL_SINE, [](CDacChannelSettings& r) { r.m_frequency = 0; },
         1e-4},
        {"sine, no range", CDacChannelSettings::PROTOCOL_SINE,
         [](CDacChannelSettings& r) {
             // A frequency is set so that the missing range is the only reason for not drawing.
             r.m_frequency = 10;
             r.m_limits.min_amplitude = r.m_limits.max_amplitude = 0;
         },
         1e-4},
        {"S1-S2-S3, no time", CDacChannelSettings::PROTOCOL_S1S2S3,
         [](CDacChannelSettings& r) { r.m_on_time = r.m_off_time = 0; }, 1e-4},
        {"time-voltage, no time", CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE,
         [](CDacChannelSettings& r) {
             r.m_custom_values = {0, 1, 0, 2};
         },
         0.0},
        {"voltage, no range", CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE,
         [](CDacChannelSettings& r) {
             r.m_limits.min_amplitude = r.m_limits.max_amplitude = 0;
             r.m_custom_values = {0, 0};
         },
         1e-4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CDacChannelSettings r = Record(row.protocol);
        row.edit(r);
        // Build is called without CheckProtocol, so the zeros reach it as they were set.
        const P::Result result = P::Build(r, row.delta);
        EXPECT_EQ(result.outcome, P::Outcome::Undrawable);
        EXPECT_TRUE(result.points.empty());
        EXPECT_EQ(result.status, "Status: Not shown: a time, the time step or the range of this protocol is 0");
    }
}

TEST(StimProtocolPreview, AnOutputWithoutAmplitudeStepsIsNotQuantised)
{
    CDacChannelSettings r = Record(CDacChannelSettings::PROTOCOL_PULSE);
    r.m_limits.amplitude_resolution = 0;
    r.m_num_pulses = 1;
    const P::Result result = Checked(r);
    // The tolerance of 1e-6 tells 1.5 V from the 1.499 V that the cut to 1 mV steps gives in
    // single precision.
    EXPECT_NEAR(result.bottom + result.points[0].m_y * result.span, 1.5, 1e-6);
}

} // namespace

namespace {

// With ZVO_STIM_PREVIEW_DUMP=path the sampled protocols' checked records and points are
// written for the numpy transcription in tests/tools/test_stim_preview_numpy.py.
TEST(StimProtocolPreview, DumpForTheOutsideCheck)
{
    wxString path;
    // The dump is written only on request; an ordinary run skips this test and touches no file.
    if (!wxGetEnv(wxT("ZVO_STIM_PREVIEW_DUMP"), &path))
        GTEST_SKIP() << "no dump asked for";
    std::FILE* out = std::fopen(path.mb_str(), "w");
    ASSERT_NE(out, nullptr);
    struct Case
    {
        const char* name;
        int protocol;
        void (*edit)(CDacChannelSettings&);
    };
    const Case cases[] = {
        {"pulse", CDacChannelSettings::PROTOCOL_PULSE, [](CDacChannelSettings&) {}},
        {"train", CDacChannelSettings::PROTOCOL_TRAIN,
         [](CDacChannelSettings& r) {
             r.m_num_trains = 2;
             r.m_intertrain_duration = 0.01f;
             r.m_delay = 0.002f;
             r.m_delay_amplitude = 0.5f;
         }},
        {"bipolar", CDacChannelSettings::PROTOCOL_TRAIN,
         [](CDacChannelSettings& r) {
             r.m_limits.capability_flags |= 1u << 4;
             r.m_bipolar = true;
             r.m_on_time = 0.0005f;
         }},
        {"step", CDacChannelSettings::PROTOCOL_STEP, [](CDacChannelSettings& r) { r.m_amplitude2 = 2.0f; }},
        {"ramp", CDacChannelSettings::PROTOCOL_RAMP, [](CDacChannelSettings& r) { r.m_amplitude2 = -1.0f; }},
        {"triangle", CDacChannelSettings::PROTOCOL_TRIANGLE, [](CDacChannelSettings& r) { r.m_amplitude2 = 2.0f; }},
        {"square", CDacChannelSettings::PROTOCOL_SQUARE, [](CDacChannelSettings& r) { r.m_frequency = 50; }},
        {"long", CDacChannelSettings::PROTOCOL_TRAIN,
         [](CDacChannelSettings& r) {
             // Before the check, one train of 40 x 200 = 8000 samples fits the limit of 10000, but
             // three do not, so this case is there for a trace that is cut short.
             r.m_num_pulses = 40;
             r.m_num_trains = 3;
             r.m_delay = 0.1f;
         }},
    };
    for (const Case& c : cases) {
        CDacChannelSettings r = Record(c.protocol);
        c.edit(r);
        r.CheckProtocol();
        // A copy starts with its own derived counts: the record's are copied over.
        CDacChannelSettings checked = r;
        checked.m_num_steps = r.m_num_steps;
        checked.m_repeat_count = r.m_repeat_count;
        checked.m_step_increment = r.m_step_increment;
        // The points are built from the checked record itself; the copy only supplies the numbers
        // printed below.
        const P::Result result = P::Build(r, P::TimeStep(r));
        std::fprintf(out, "case %s\n", c.name);
        // The fields are told apart by position alone, so a change in order or number has to be
        // made in the reader too. Nine significant digits bring a float back exactly, and the 17
        // used below do the same for a double.
        std::fprintf(out, "rec %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d %.9g %.9g %d %.9g\n",
                     checked.m_protocol, checked.m_delay, checked.m_delay_amplitude, checked.m_amplitude,
                     checked.m_amplitude2, checked.m_holding_potential, checked.m_off_amplitude, checked.m_on_time,
                     checked.m_off_time, checked.m_intertrain_duration, checked.m_num_steps, checked.m_repeat_count,
                     checked.m_step_increment, checked.m_limits.amplitude_resolution, checked.m_bipolar ? 1 : 0,
                     P::TimeStep(checked));
        // Any status other than "Status: Ok" is written as partial, whatever its text says.
        std::fprintf(out, "range %.17g %.17g %.17g %s\n", result.bottom, result.top, result.span,
                     result.status == "Status: Ok" ? "ok" : "partial");
        // The number of points comes first, then x and y in turn on the same line, so a reader can
        // check that the line is complete.
        std::fprintf(out, "points %zu", result.points.size());
        for (const wxPoint2DDouble& p : result.points)
            std::fprintf(out, " %.17g %.17g", p.m_x, p.m_y);
        std::fprintf(out, "\n");
    }
    std::fclose(out);
}

} // namespace
