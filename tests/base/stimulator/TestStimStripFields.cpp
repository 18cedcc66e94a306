// The stimulator strip's field arithmetic: time bounds at a resolution, the shared time
// increment, the width, off-time, interval and wave-frequency fields in ms, s and Hz, and the
// way back from the fields into the record.
#include "CDacChannelSettings.h"
#include "CStimStripFields.h"
#include "CStimTimeBounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Fields = CStimStripFields;

// A pulse output: 0.1 ms updates, 2 s pulses, 5 s on and off times, 10 s intervals.
CDacChannelSettings PulseRecord(unsigned time_flags = 0)
{
    CDacChannelSettings record;
    record.m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    record.m_limits.update_period = 1e-4f;
    record.m_limits.max_pulse_time = 2.0f;
    record.m_limits.max_time = 5.0f;
    record.m_limits.max_intertrain = 10.0f;
    record.m_time_flags = std::bitset<4>(time_flags);
    record.m_on_time = 0.005f;
    record.m_off_time = 0.015f;
    record.m_frequency = 50.0f;
    record.m_intertrain_duration = 0.25f;
    return record;
}

// Float bounds widened to double: a relative tolerance of float precision.
void ExpectClose(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-6 + 1e-9);
}

struct BoundsCase
{
    const char* name;
    int resolution;
    unsigned capabilities;
    float step, pulse_max, time_max, interval_max, interval_min;
};

TEST(StimStripFields, BoundsFollowTheResolutionAndTheZeroIntervalBit)
{
    const BoundsCase cases[] = {
        {"one update", 0, 0, 1e-4f, 2.0f, 5.0f, 10.0f, 1e-4f},
        {"ten updates", 1, 0, 1e-3f, 20.0f, 50.0f, 100.0f, 1e-3f},
        {"1 ms at 0.1 ms updates is ten", 4, 0, 1e-3f, 20.0f, 50.0f, 100.0f, 1e-3f},
        {"a zero interval allowed", 0, 1u << 9, 1e-4f, 2.0f, 5.0f, 10.0f, 0.0f},
        {"an unknown index counts as one update", 9, 0, 1e-4f, 2.0f, 5.0f, 10.0f, 1e-4f},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings record = PulseRecord();
        record.m_time_resolution = c.resolution;
        record.m_limits.capability_flags = c.capabilities;
        const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
        ExpectClose(bounds.step, c.step);
        ExpectClose(bounds.pulse_max, c.pulse_max);
        ExpectClose(bounds.time_max, c.time_max);
        ExpectClose(bounds.interval_max, c.interval_max);
        ExpectClose(bounds.interval_min, c.interval_min);
    }
    // Limits never set: everything is 0, nothing is divided.
    const CStimTimeBounds unset = CStimTimeBounds::Of(CDacChannelSettings());
    EXPECT_EQ(unset.step, 0.0f);
    EXPECT_EQ(unset.pulse_max, 0.0f);
}

TEST(StimStripFields, TheSharedTimeIncrementIsRaisedNeverLowered)
{
    CDacChannelSettings coarse = PulseRecord();
    coarse.m_limits.update_period = 0.5f;
    const CDacChannelSettings fine = PulseRecord();
    CDacToolbarSteps steps;
    steps.m_tb_time_step = 0.1f;
    CStimTimeBounds::Of(coarse).RaiseTimeIncrement(steps);
    EXPECT_FLOAT_EQ(steps.m_tb_time_step, 0.5f);
    CStimTimeBounds::Of(fine).RaiseTimeIncrement(steps);
    EXPECT_FLOAT_EQ(steps.m_tb_time_step, 0.5f);
}

struct TimeFieldCase
{
    const char* name;
    unsigned time_flags;
    CStimFieldSetting::Unit unit;
    double min, max, increment, value;
};

// The Pulse form's width and off time, X = the longest pulse time.
TEST(StimStripFields, WidthAndOffTimeInMillisecondsSecondsAndHertz)
{
    const TimeFieldCase widths[] = {
        {"width in ms", 0, CStimFieldSetting::MILLISECONDS, 0.1, 2000, 100, 5},
        {"width in s", 2, CStimFieldSetting::SECONDS, 0.0001, 2, 0.1, 0.005},
    };
    const TimeFieldCase off_times[] = {
        {"off time in ms", 0, CStimFieldSetting::MILLISECONDS, 0.1, 2000, 100, 15},
        {"off time in s", 4, CStimFieldSetting::SECONDS, 0.0001, 2, 0.1, 0.015},
        {"frequency", 1, CStimFieldSetting::HERTZ, 0.25, 5000, 1, 50},
        {"frequency whatever the unit bit", 5, CStimFieldSetting::HERTZ, 0.25, 5000, 1, 50},
    };
    auto check = [](const CStimFieldSetting& field, const TimeFieldCase& c) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(field.unit, c.unit);
        ASSERT_TRUE(field.has_range);
        ExpectClose(field.min, c.min);
        ExpectClose(field.max, c.max);
        ExpectClose(field.increment, c.increment);
        ExpectClose(field.value, c.value);
    };
    for (const TimeFieldCase& c : widths) {
        const CDacChannelSettings record = PulseRecord(c.time_flags);
        record.ToolbarSteps().m_tb_time_step = 0.1f;
        record.ToolbarSteps().m_tb_freq_step = 1.0f;
        const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
        check(Fields::Width(record, bounds, bounds.pulse_max), c);
    }
    for (const TimeFieldCase& c : off_times) {
        const CDacChannelSettings record = PulseRecord(c.time_flags);
        record.ToolbarSteps().m_tb_time_step = 0.1f;
        record.ToolbarSteps().m_tb_freq_step = 1.0f;
        const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
        check(Fields::OffTime(record, bounds, bounds.pulse_max), c);
    }
}

TEST(StimStripFields, IntervalsAndTheStepFormsTimeBetweenSteps)
{
    struct Case
    {
        const char* name;
        unsigned time_flags;
        unsigned capabilities;
        double min, max, value;
    };
    const Case intervals[] = {
        {"ms, one step at least", 0, 0, 0.1, 10000, 250},
        {"ms, zero allowed", 0, 1u << 9, 0, 10000, 250},
        {"s, one step at least", 8, 0, 0.0001, 10, 0.25},
    };
    for (const Case& c : intervals) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings record = PulseRecord(c.time_flags);
        record.m_limits.capability_flags = c.capabilities;
        record.ToolbarSteps().m_tb_time_step = 0.1f;
        const CStimFieldSetting field = Fields::Interval(record, CStimTimeBounds::Of(record));
        ExpectClose(field.min, c.min);
        ExpectClose(field.max, c.max);
        ExpectClose(field.value, c.value);
    }
    // The step form: from 0, not one step, up to the longest on or off time.
    const CDacChannelSettings step = PulseRecord(4);
    const CStimFieldSetting between = Fields::InterStepTime(step, CStimTimeBounds::Of(step));
    EXPECT_EQ(between.unit, CStimFieldSetting::SECONDS);
    EXPECT_EQ(between.min, 0.0);
    ExpectClose(between.max, 5.0);
}

TEST(StimStripFields, WaveFrequenciesSpanTheirPeriodsOfAPulse)
{
    const CDacChannelSettings record = PulseRecord();
    const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
    const CStimFieldSetting sine = Fields::WaveFrequency(record, bounds, 20);
    ExpectClose(sine.min, 0.025);
    ExpectClose(sine.max, 500);
    const CStimFieldSetting square = Fields::WaveFrequency(record, bounds, 2);
    ExpectClose(square.min, 0.25);
    ExpectClose(square.max, 5000);
    EXPECT_EQ(square.unit, CStimFieldSetting::HERTZ);
}

// An output whose limits were never set has no step or no longest time: the ranges that
// divide by them cannot be formed, and the field keeps the range it had.
TEST(StimStripFields, RangesThatDivideByAnUnsetLimitAreLeftOut)
{
    struct Case
    {
        const char* name;
        float update_period;
        float max_pulse_time;
    };
    const Case cases[] = {{"no step", 0.0f, 2.0f}, {"no longest time", 1e-4f, 0.0f}, {"neither", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings record = PulseRecord(1);
        record.m_limits.update_period = c.update_period;
        record.m_limits.max_pulse_time = c.max_pulse_time;
        const CStimTimeBounds bounds = CStimTimeBounds::Of(record);
        const CStimFieldSetting frequency = Fields::OffTime(record, bounds, bounds.pulse_max);
        EXPECT_FALSE(frequency.has_range);
        EXPECT_EQ(frequency.value, 50.0);
        EXPECT_FALSE(Fields::WaveFrequency(record, bounds, 20).has_range);
        EXPECT_FALSE(Fields::WaveFrequency(record, bounds, 2).has_range);
    }
    // A time range from a zero step is a range all the same.
    CDacChannelSettings unset = PulseRecord();
    unset.m_limits.update_period = 0;
    const CStimTimeBounds bounds = CStimTimeBounds::Of(unset);
    const CStimFieldSetting width = Fields::Width(unset, bounds, bounds.pulse_max);
    EXPECT_TRUE(width.has_range);
    EXPECT_EQ(width.min, 0.0);
}

struct CollectCase
{
    const char* name;
    unsigned time_flags;
    int protocol; // of the selector; -1 none chosen
    double width, off_time, interval;
    float on, off, frequency, intertrain;
    int protocol_after;
};

TEST(StimStripFields, CollectTurnsTheFieldsIntoSeconds)
{
    // The record starts at on 5 ms, off 15 ms, 50 Hz, interval 0.25 s, type Pulse.
    const CollectCase cases[] = {
        {"ms, the frequency follows", 0, 1, 10, 40, 500, 0.01f, 0.04f, 20, 0.5f, 1},
        {"frequency entered, the off time follows", 1, 1, 10, 20, 500, 0.01f, 0.04f, 20, 0.5f, 1},
        {"seconds", 2 | 4 | 8, 2, 0.01, 0.04, 2.5, 0.01f, 0.04f, 20, 2.5f, 2},
        {"sine takes a frequency whatever the flags", 0, 13, 10, 25, 500, 0.01f, 0.03f, 25, 0.5f, 13},
        {"square too", 4, 14, 10, 25, 500, 0.01f, 0.03f, 25, 0.5f, 14},
        {"no protocol chosen keeps the type", 0, -1, 10, 40, 500, 0.01f, 0.04f, 20, 0.5f, 1},
        {"a custom table's type from the selector", 0, 7, 10, 40, 500, 0.01f, 0.04f, 20, 0.5f, 7},
        // An empty period or frequency: the derived member keeps its value.
        {"zero on and off time", 0, 1, 0, 0, 500, 0.0f, 0.0f, 50, 0.5f, 1},
        {"zero frequency", 1, 1, 10, 0, 500, 0.01f, 0.015f, 0, 0.5f, 1},
        {"negative frequency", 1, 1, 10, -5, 500, 0.01f, 0.015f, -5, 0.5f, 1},
    };
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDacChannelSettings record = PulseRecord(c.time_flags);
        Fields::Values fields;
        fields.amplitude = 1.25;
        fields.amplitude2 = -0.5;
        fields.count = 7;
        fields.width = c.width;
        fields.off_time = c.off_time;
        fields.repeat = 3;
        fields.s2_count = 4;
        fields.s3_count = 5;
        fields.interval = c.interval;
        fields.protocol = c.protocol;
        fields.holding_potential = 0.75;
        fields.rise_time = 0.2;
        fields.s2_time = 12.5;
        fields.s3_time = -3;
        Fields::Collect(fields, record);
        EXPECT_FLOAT_EQ(record.m_on_time, c.on);
        EXPECT_FLOAT_EQ(record.m_off_time, c.off);
        EXPECT_FLOAT_EQ(record.m_frequency, c.frequency);
        EXPECT_FLOAT_EQ(record.m_intertrain_duration, c.intertrain);
        EXPECT_TRUE(std::isfinite(record.m_off_time) && std::isfinite(record.m_frequency));
        EXPECT_EQ(record.m_protocol, c.protocol_after);
        EXPECT_FLOAT_EQ(record.m_amplitude, 1.25f);
        EXPECT_FLOAT_EQ(record.m_amplitude2, -0.5f);
        EXPECT_EQ(record.m_num_pulses, 7);
        EXPECT_EQ(record.m_num_trains, 3);
        EXPECT_EQ(record.m_num_s2_pulses, 4);
        EXPECT_EQ(record.m_num_s3_pulses, 5);
        EXPECT_FLOAT_EQ(record.m_holding_potential, 0.75f);
        EXPECT_FLOAT_EQ(record.m_rise_time, 0.2f);
        EXPECT_FLOAT_EQ(record.m_s1s2_period, 12.5f);
        EXPECT_FLOAT_EQ(record.m_s2s3_period, -3.0f);
    }
}

TEST(StimStripFields, ShownTimesAreInTheFieldsUnits)
{
    const CDacChannelSettings ms = PulseRecord();
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownWidth(ms)), 5.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownOffTime(ms, 1)), 15.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownOffTime(ms, 13)), 50.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownInterval(ms)), 250.0f);
    const CDacChannelSettings seconds = PulseRecord(2 | 4 | 8);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownWidth(seconds)), 0.005f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownOffTime(seconds, 1)), 0.015f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownInterval(seconds)), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(Fields::ShownOffTime(PulseRecord(1), 1)), 50.0f);
}

} // namespace
