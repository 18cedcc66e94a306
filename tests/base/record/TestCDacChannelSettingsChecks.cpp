// Keeping a stimulus protocol inside its output's limits; the two change operations.
#include "CDacChannel.h"
#include "CDacChannelSettings.h"
#include "CMacroStimUpdateData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A protocol on an output with the default limits, amplitudes within [-10, 10].
CDacChannelSettings Protocol(int type, float update_period = 1e-5f)
{
    CDacChannelSettings p;
    p.m_limits = default_dac_common_limits;
    p.m_limits.min_amplitude = -10;
    p.m_limits.max_amplitude = 10;
    p.m_limits.update_period = update_period;
    p.m_protocol = type;
    return p;
}

} // namespace

TEST(CDacChannelSettingsChecks, TimeScaleOfEachResolution)
{
    struct Case
    {
        int index;
        float period;
        float scale;
    };
    const Case cases[] = {{0, 1e-5f, 1},   {1, 1e-5f, 10},   {2, 1e-5f, 100}, {3, 1e-5f, 1000}, {4, 5e-5f, 20},
                          {5, 1e-4f, 100}, {6, 1e-4f, 1000}, {7, 5e-5f, 40},  {8, 1e-4f, 50},   {9, 1e-5f, 1},
                          {-1, 1e-5f, 1},  {4, 0.0f, 1},     {8, -1.0f, 1}};
    for (const Case& c : cases) {
        CDacChannelSettings p = Protocol(1, c.period);
        p.m_time_resolution = c.index;
        EXPECT_NEAR(p.GetDacTimeScale(), c.scale, c.scale * 1e-5) << c.index << " " << c.period;
    }
    CDacChannelSettings p = Protocol(1, 5e-5f);
    p.m_time_resolution = 4;
    EXPECT_NEAR(p.m_limits.update_period * p.GetDacTimeScale(), 0.001, 1e-9);
}

TEST(CDacChannelSettingsChecks, ClampsIntoTheLimits)
{
    struct Case
    {
        const char* name;
        void (*arrange)(CDacChannelSettings&);
        void (*check)(const CDacChannelSettings&);
    };
    const Case cases[] = {
        {"amplitudes, and a train's second amplitude follows the first",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_amplitude = 12;
             p.m_amplitude2 = 3;
             p.m_holding_potential = -11;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_EQ(p.m_amplitude, 10);
             EXPECT_EQ(p.m_amplitude2, 10);
             EXPECT_EQ(p.m_holding_potential, -10);
         }},
        {"times shorter than a step",
         [](CDacChannelSettings& p) {
             p.m_limits.update_period = 1e-4f;
             p.m_on_time = 1e-5f;
             p.m_off_time = 1e-5f;
             p.m_delay = 5e-5f;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_FLOAT_EQ(p.m_on_time, 1e-4f);
             EXPECT_EQ(p.m_off_time, 0);
             EXPECT_EQ(p.m_delay, 0);
         }},
        {"times master: the frequency follows before the clamps",
         [](CDacChannelSettings& p) {
             p.m_on_time = 0.002f;
             p.m_off_time = 0.003f;
         },
         [](const CDacChannelSettings& p) { EXPECT_NEAR(p.m_frequency, 200, 1e-3); }},
        {"frequency master: the off time follows",
         [](CDacChannelSettings& p) {
             p.m_time_flags[0] = true;
             p.m_frequency = 50;
             p.m_on_time = 0.005f;
         },
         [](const CDacChannelSettings& p) { EXPECT_NEAR(p.m_off_time, 0.015, 1e-7); }},
        {"high-voltage train",
         [](CDacChannelSettings& p) {
             p.m_protocol = 8;
             p.m_on_time = 0.02f;
             p.m_off_time = 0.005f;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_FLOAT_EQ(p.m_on_time, 0.01f);
             EXPECT_FLOAT_EQ(p.m_off_time, 0.01f);
         }},
        {"bipolar halves the pulse count, rounding down",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_bipolar = true;
             p.m_num_pulses = 12;
         },
         [](const CDacChannelSettings& p) { EXPECT_EQ(p.m_num_pulses, 7); }},
        {"pulse mode counts against the repeats and its own width",
         [](CDacChannelSettings& p) {
             p.m_num_pulses = 300;
             p.m_on_time = 7;
             p.m_off_time = 2;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_EQ(p.m_num_pulses, 250);
             EXPECT_EQ(p.m_on_time, 5);
             EXPECT_EQ(p.m_off_time, 2);
         }},
        {"a coarser resolution allows longer times",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_time_resolution = 1;
             p.m_on_time = 4;
             p.m_off_time = 7;
             p.m_delay = 9;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_EQ(p.m_on_time, 4);
             EXPECT_EQ(p.m_off_time, 5);
             EXPECT_EQ(p.m_delay, 6);
         }},
        {"inter-train duration: one step at least, or 0 with its capability",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_intertrain_duration = 0;
         },
         [](const CDacChannelSettings& p) { EXPECT_FLOAT_EQ(p.m_intertrain_duration, 1e-5f); }},
        {"inter-train duration may be 0 with bit 9",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_limits.capability_flags = 0x200;
             p.m_intertrain_duration = -3;
         },
         [](const CDacChannelSettings& p) { EXPECT_EQ(p.m_intertrain_duration, 0); }},
        {"transition memory bounds the inter-train duration",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_limits.num_transitions = 2;
             p.m_limits.max_intertrain = 10;
             p.m_num_pulses = 3;
             p.m_intertrain_duration = 10;
         },
         // 10 + (2 - 3) × 0.5
         [](const CDacChannelSettings& p) { EXPECT_FLOAT_EQ(p.m_intertrain_duration, 9.5f); }},
        {"rise time within one step and T × P",
         [](CDacChannelSettings& p) {
             p.m_protocol = 5;
             p.m_rise_time = 100;
         },
         [](const CDacChannelSettings& p) { EXPECT_FLOAT_EQ(p.m_rise_time, 7.5f); }},
        {"negative counts",
         [](CDacChannelSettings& p) {
             p.m_protocol = 2;
             p.m_num_pulses = -4;
             p.m_repeat_count = -2;
         },
         [](const CDacChannelSettings& p) {
             EXPECT_EQ(p.m_num_pulses, 0);
             EXPECT_EQ(p.m_repeat_count, 0);
         }},
    };
    for (const Case& c : cases) {
        CDacChannelSettings p = Protocol(1);
        c.arrange(p);
        EXPECT_FALSE(p.CheckParameters()) << c.name;
        SCOPED_TRACE(c.name);
        c.check(p);
    }
}

// A custom table goes to the output as it stands: its voltages are kept inside the output's
// range (and a time-and-voltage table's durations inside the counter); nothing else of the
// record is checked, and the result tells whether the table changed.
TEST(CDacChannelSettingsChecks, CustomTablesAreKeptInsideTheOutput)
{
    struct Case
    {
        const char* what;
        int protocol;
        std::vector<float> table;
        bool changed;
        std::vector<float> checked;
    };
    const Case cases[] = {
        {"voltages above and below the range", 7, {6, -7, 2.5f, 5, -5}, true, {5, -5, 2.5f, 5, -5}},
        {"voltages inside the range", 7, {1, -1, 0}, false, {1, -1, 0}},
        {"an empty voltage table", 7, {}, false, {}},
        {"only the pairs the transition memory holds",
         9,
         {0.7f, 6, 0.1f, -7, 0.9f, 9},
         true,
         {0.65f, 5, 0.1f, -5, 0.9f, 9}},
        {"a negative duration becomes 0", 9, {-0.2f, 1, 0.1f, 2}, true, {0, 1, 0.1f, 2}},
        {"pairs that need no change", 9, {0.5f, 5, 0, -5}, false, {0.5f, 5, 0, -5}},
        {"no whole pair", 9, {0.7f}, false, {0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDacChannelSettings p = Protocol(c.protocol);
        p.m_limits.min_amplitude = -5;
        p.m_limits.max_amplitude = 5;
        p.m_limits.num_transitions = -2;
        p.m_custom_values = c.table;
        p.m_amplitude = 50;
        p.m_on_time = 99;
        EXPECT_EQ(p.CheckParameters(), c.changed);
        EXPECT_EQ(p.m_custom_values, c.checked);
        EXPECT_EQ(p.m_amplitude, 50);
        EXPECT_EQ(p.m_on_time, 99);
        EXPECT_FALSE(p.CheckParameters()) << "a checked table needs no second change";
    }
}

TEST(CDacChannelSettingsChecks, ProtocolDerivesItsCounts)
{
    CDacChannelSettings ramp = Protocol(5);
    ramp.m_time_resolution = 4;
    ramp.m_limits.update_period = 1e-4f; // time step 1 ms
    ramp.m_rise_time = 0.0125f;
    ramp.m_amplitude = 0;
    ramp.m_amplitude2 = 1;
    ramp.m_bipolar = true;
    ramp.CheckProtocol();
    EXPECT_EQ(ramp.m_num_steps, 12);
    EXPECT_NEAR(ramp.m_step_increment, 0.09 + 232 * 0.001 / 256, 1e-7);
    EXPECT_FLOAT_EQ(ramp.m_on_time, 0.001f);
    EXPECT_EQ(ramp.m_off_time, 0);
    EXPECT_FALSE(ramp.m_bipolar);

    CDacChannelSettings sine = Protocol(13);
    sine.m_frequency = 50;
    sine.m_num_trains = 4;
    sine.CheckProtocol();
    EXPECT_FLOAT_EQ(sine.m_on_time, 0.01f);
    EXPECT_FLOAT_EQ(sine.m_off_time, 0.01f);
    EXPECT_EQ(sine.m_repeat_count, 0);

    CDacChannelSettings step = Protocol(4);
    step.m_time_flags[0] = true;
    step.m_bipolar = true;
    step.m_num_pulses = 5;
    step.m_amplitude = -2;
    step.m_amplitude2 = 6;
    step.m_num_trains = 3;
    step.CheckProtocol();
    EXPECT_FALSE(step.m_time_flags[0]);
    EXPECT_TRUE(step.m_time_flags[2]);
    EXPECT_FALSE(step.m_bipolar); // no capability bit 4
    EXPECT_FLOAT_EQ(step.m_step_increment, 2);
    EXPECT_EQ(step.m_num_steps, 5);
    EXPECT_EQ(step.m_repeat_count, 3);

    CDacChannelSettings pulse = Protocol(1);
    pulse.m_num_pulses = 6;
    pulse.m_intertrain_duration = 0.3f;
    pulse.CheckProtocol();
    EXPECT_EQ(pulse.m_repeat_count, 6);
    EXPECT_EQ(pulse.m_num_steps, 1);

    CDacChannelSettings off = Protocol(0);
    off.m_amplitude = 3;
    off.m_num_pulses = 9;
    off.m_off_amplitude = 2;
    off.CheckProtocol();
    EXPECT_EQ(off.m_amplitude, 0);
    EXPECT_EQ(off.m_num_pulses, 1);
    EXPECT_EQ(off.m_repeat_count, 1);

    CDacChannelSettings s123 = Protocol(10);
    s123.m_num_trains = 5;
    s123.CheckProtocol();
    EXPECT_EQ(s123.m_num_trains, 1);
    EXPECT_EQ(s123.m_repeat_count, 1);

    // Levels without their capability follow the holding potential, or 0.
    CDacChannelSettings train = Protocol(2);
    train.m_holding_potential = 1.5f;
    train.m_off_amplitude = 4;
    train.m_delay_amplitude = 3;
    train.CheckProtocol();
    EXPECT_EQ(train.m_off_amplitude, 1.5f);
    EXPECT_EQ(train.m_delay_amplitude, 0);
}

TEST(CDacChannelSettingsChecks, RecordWithoutLimitsStaysFinite)
{
    for (int type = 0; type < CDacChannelSettings::NUM_PROTOCOLS; ++type) {
        CDacChannelSettings p; // limits all zero
        p.m_protocol = type;
        p.m_time_resolution = 5;
        p.m_rise_time = 3;
        p.m_amplitude2 = 2;
        p.m_frequency = 0;
        p.m_custom_values = {1, 2, 3, 4};
        p.CheckProtocol();
        for (float v : {p.m_amplitude, p.m_on_time, p.m_off_time, p.m_frequency, p.m_step_increment, p.m_rise_time,
                        p.m_delay, p.m_intertrain_duration})
            EXPECT_TRUE(std::isfinite(v)) << type;
    }
}

TEST(CDacChannelSettingsChecks, ConstantVoltageIsClamped)
{
    CDacChannelSettings p = Protocol(2);
    p.m_delay_amplitude = 3;
    p.SetConstantVoltage(12);
    EXPECT_EQ(p.m_protocol, 3);
    EXPECT_EQ(p.m_amplitude, 10);
    EXPECT_EQ(p.m_holding_potential, 10);
    EXPECT_EQ(p.m_delay_amplitude, 0);
    // The 1 s on time of a constant output is then bounded like every other time.
    EXPECT_EQ(p.m_on_time, 0.5f);
}

TEST(CDacChannelSettingsChecks, ChangeWordsOfOutputChanges)
{
    CDacChannelSettings pulse = Protocol(1);
    pulse.m_amplitude = 2;
    EXPECT_EQ(pulse.ChangeDacSettings(0x2 | 0x4), -1);
    EXPECT_EQ(pulse.m_amplitude, 2);

    CDacChannelSettings off = Protocol(0);
    EXPECT_EQ(off.ChangeDacSettings(0x1 | 0x4 | 0x1000), 0);
    EXPECT_EQ(off.m_amplitude, 0);

    CDacChannelSettings train = Protocol(2);
    train.m_amplitude = 2;
    train.m_num_pulses = 5;
    train.m_time_flags[0] = true; // the frequency is master
    train.m_frequency = 10;
    train.m_on_time = 0.01f;
    EXPECT_EQ(train.ChangeDacSettings(0x1 | 0x4 | 0x1000 | 0x100000), 1);
    EXPECT_FLOAT_EQ(train.m_amplitude, 2.1f);
    EXPECT_EQ(train.m_num_pulses, 6);
    EXPECT_FLOAT_EQ(train.m_frequency, 11);
    EXPECT_NEAR(train.m_off_time, 1.0 / 11 - 0.01, 1e-6);
    EXPECT_EQ(train.ChangeDacSettings(0x8 | 0x20 | 0x2000 | 0x8000), 0);
    EXPECT_NEAR(train.m_amplitude, 1.9, 1e-6);
    EXPECT_EQ(train.m_num_pulses, 4);
}

// Each bit of a change word steps its own value by the shared increment; the pair of bits
// of one value goes up with the lower bit and down with the next.
TEST(CDacChannelSettingsChecks, ChangeWordsStepOneValuePerBit)
{
    struct Case
    {
        unsigned bit;
        float CDacChannelSettings::*member; // null: the pulse count
        float delta;
    };
    using D = CDacChannelSettings;
    const Case cases[] = {
        {0x4, &D::m_amplitude, 0.5f},
        {0x8, &D::m_amplitude, -0.5f},
        {0x10, &D::m_amplitude, 0.5f},
        {0x20, &D::m_amplitude, -0.5f},
        {0x40, &D::m_amplitude2, 0.5f},
        {0x80, &D::m_amplitude2, -0.5f},
        {0x100, &D::m_holding_potential, 0.5f},
        {0x200, &D::m_holding_potential, -0.5f},
        {0x400, &D::m_off_amplitude, 0.5f},
        {0x800, &D::m_off_amplitude, -0.5f},
        {0x1000, nullptr, 1},
        {0x2000, nullptr, -1},
        {0x4000, nullptr, 1},
        {0x8000, nullptr, -1},
        {0x10000, &D::m_on_time, 0.25f},
        {0x20000, &D::m_on_time, -0.25f},
        {0x40000, &D::m_on_time, 0.25f},
        {0x80000, &D::m_on_time, -0.25f},
        {0x100000, &D::m_frequency, 2},
        {0x200000, &D::m_frequency, -2},
        {0x400000, &D::m_off_time, 0.25f},
        {0x800000, &D::m_off_time, -0.25f},
        {0x1000000, &D::m_intertrain_duration, 0.25f},
        {0x2000000, &D::m_intertrain_duration, -0.25f},
        {0x4000000, nullptr, 0},
        {0x80000000u, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        // A step protocol keeps its two amplitudes apart; levels with their capabilities.
        CDacChannelSettings p = Protocol(4);
        p.m_limits.capability_flags = 0x1 | 0x2 | 0x200;
        p.m_limits.max_time = 10;
        p.m_limits.max_intertrain = 10;
        p.m_amplitude = 1;
        p.m_amplitude2 = 2;
        p.m_holding_potential = 0.5f;
        p.m_off_amplitude = 0.75f;
        p.m_num_pulses = 5;
        p.m_on_time = 1;
        p.m_off_time = 1;
        p.m_intertrain_duration = 1;
        p.m_time_flags[2] = true;
        p.ToolbarSteps() = {2, 0.5f, 0.25f};
        const CDacChannelSettings before = p;
        EXPECT_EQ(p.ChangeDacSettings(c.bit), 0);
        if (c.member) {
            // The frequency follows the times, which are master: its bit changes nothing.
            const float expected = c.member == &D::m_frequency ? 0.5f : before.*c.member + c.delta;
            EXPECT_FLOAT_EQ(p.*c.member, expected);
        } else {
            EXPECT_EQ(p.m_num_pulses, before.m_num_pulses + static_cast<int>(c.delta));
        }
    }
    CDacChannelSettings steps;
    EXPECT_EQ(steps.ToolbarSteps().m_tb_amp_step, 0.1f);
}

TEST(CDacChannelSettingsChecks, MacroChangesOfOneParameter)
{
    struct Case
    {
        int code;
        int operation;
        double value;
        int result;
        int pulses;
        float amplitude;
        float frequency;
    };
    const Case cases[] = {
        {9, 1, 2.7, 0, 7, 1, 1},
        {9, 2, 2.7, 0, 2, 1, 1},
        {9, 0, 3.9, 0, 3, 1, 1},
        {0, 0, 5, 1, 5, 1, 1},
        {1, 1, 5, -1, 5, 1, 1},
        {3, 1, 0.5, 0, 5, 1.5f, 1},
        {4, 0, 20, 0, 5, 10, 1},
        {12, 0, 25, 0, 5, 1, 25},
        {9, 3, 2, 0, 5, 1, 1},
        {99, 0, 2, 0, 5, 1, 1},
        {9, 0, 1e12, 0, 250, 1, 1},
        // A pulse protocol's steps and repeats are its pulses.
        {8, 0, 3, 0, 3, 1, 1},
        {17, 1, 2, 0, 7, 1, 1},
    };
    for (const Case& c : cases) {
        CDacChannelSettings p = Protocol(1);
        p.m_time_flags[0] = true;
        p.m_num_pulses = 5;
        p.m_amplitude = 1;
        p.m_on_time = 0.001f;
        CMacroStimUpdateDataValues change;
        change.m_parameter = c.code;
        change.m_operation = c.operation;
        change.m_value = c.value;
        EXPECT_EQ(p.ChangeStimSettings(change), c.result) << c.code;
        EXPECT_EQ(p.m_num_pulses, c.pulses) << c.code << " " << c.operation;
        EXPECT_FLOAT_EQ(p.m_amplitude, c.amplitude) << c.code;
        EXPECT_FLOAT_EQ(p.m_frequency, c.frequency) << c.code;
    }
}

// "Number of Steps" and "Repeat Count" change what the derivation reads, so that the next
// check gives the counts the step asked for.
TEST(CDacChannelSettingsChecks, MacroCountChangesSurviveTheDerivation)
{
    struct Case
    {
        int protocol;
        int code;
        int operation;
        double value;
        int steps;
        int repeats;
    };
    const Case cases[] = {
        {2, 8, 0, 6, 6, 3},  {2, 8, 1, 2, 7, 3}, {2, 17, 0, 4, 5, 4},
        {2, 17, 2, 1, 5, 2}, {4, 8, 2, 1, 4, 3}, {1, 17, 0, 9, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << " " << c.code);
        CDacChannelSettings p = Protocol(c.protocol);
        p.m_limits.max_time = 10;
        p.m_num_pulses = 5;
        p.m_num_trains = 3;
        p.CheckProtocol();
        CMacroStimUpdateDataValues change;
        change.m_parameter = c.code;
        change.m_operation = c.operation;
        change.m_value = c.value;
        EXPECT_EQ(p.ChangeStimSettings(change), 0);
        p.CheckProtocol();
        EXPECT_EQ(p.m_num_steps, c.steps);
        EXPECT_EQ(p.m_repeat_count, c.repeats);
    }
}

// After the user picks another time resolution the times are whole steps of it and half a
// period of the frequency is a whole number of steps.
TEST(CDacChannelSettingsChecks, TimesFollowANewTimeResolution)
{
    struct Case
    {
        const char* what;
        int resolution;
        float on_time;
        float frequency;
        float expected_on;
        float expected_frequency;
    };
    // Update period 1e-4 s: index 4 is a 1 ms step, index 0 one of 0.1 ms, index 5 10 ms.
    const Case cases[] = {
        {"a time is truncated to whole steps", 4, 0.0025f, 1300, 0.002f, 1000},
        {"a time already on the grid keeps its steps", 4, 0.009f, 500, 0.009f, 500},
        {"a frequency below the finest grid keeps its half period in steps", 4, 0.005f, 50, 0.005f, 50},
        {"the nearest whole half period", 4, 0.005f, 45, 0.005f, 1.0f / 0.022f},
        {"a very low frequency", 5, 0.5f, 0.01f, 0.5f, 0.01f},
        {"the finest step: a half period of two steps", 0, 0.00025f, 3000, 0.0002f, 2500},
        {"no frequency stays none", 4, 0.002f, 0, 0.002f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDacChannelSettings p = Protocol(13, 1e-4f);
        p.m_limits.max_time = 100;
        p.m_limits.max_pulses = 100;
        p.m_time_flags[0] = true; // the frequency is master, as for a sine
        p.m_time_resolution = c.resolution;
        p.m_on_time = c.on_time;
        p.m_frequency = c.frequency;
        EXPECT_FALSE(p.OnTimeResolutionChanged());
        EXPECT_NEAR(p.m_on_time, c.expected_on, 1e-7);
        EXPECT_NEAR(p.m_frequency, c.expected_frequency, c.expected_frequency * 1e-5);
    }

    // The other times and the shared time increment follow too; the check runs after.
    CDacChannelSettings p = Protocol(2, 1e-4f);
    p.m_limits.max_time = 100;
    p.m_limits.max_delay = 100;
    p.m_limits.max_intertrain = 100;
    p.m_limits.max_pulses = 100;
    p.m_time_resolution = 4;
    p.m_delay = 0.0339f;
    p.m_off_time = 0.0071f;
    p.m_intertrain_duration = 0.2508f;
    p.m_rise_time = 0.0019f;
    p.m_amplitude = 30;
    p.ToolbarSteps().m_tb_time_step = 0.0105f;
    EXPECT_FALSE(p.OnTimeResolutionChanged());
    EXPECT_NEAR(p.m_delay, 0.033, 1e-7);
    EXPECT_NEAR(p.m_off_time, 0.007, 1e-7);
    EXPECT_NEAR(p.m_intertrain_duration, 0.25, 1e-7);
    EXPECT_NEAR(p.m_rise_time, 0.001, 1e-7);
    EXPECT_NEAR(p.ToolbarSteps().m_tb_time_step, 0.01, 1e-7);
    EXPECT_EQ(p.m_amplitude, 10) << "the record is checked";

    // A custom time-and-voltage table reports its change; a record without limits stays.
    CDacChannelSettings custom = Protocol(9, 1e-4f);
    custom.m_limits.num_transitions = 4;
    custom.m_custom_values = {0.001f, 20};
    EXPECT_TRUE(custom.OnTimeResolutionChanged());
    CDacChannelSettings unset;
    unset.m_time_resolution = 4;
    unset.m_on_time = 0.0025f;
    unset.OnTimeResolutionChanged();
    EXPECT_TRUE(std::isfinite(unset.m_on_time));
    EXPECT_TRUE(std::isfinite(unset.m_frequency));
}
