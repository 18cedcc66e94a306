// The blood-pressure calculator: beats, rows by beats and by time, thresholds, and the
// records it is built on.
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "OnlineCalcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace onlinecalctest;
using Out = CZvoOnlineBPCalc::Output;

constexpr int BP_TYPE = CZvoOnlineCalcData::TYPE_BP_FIRST;

CalcRun RunPressure(CZvoOnlineCalcData& record, const Series& pressure, int slot = 0)
{
    CZvoOnlineBPCalc calculator(&record);
    return FeedCalculator(calculator, record, {pressure}, {slot});
}

} // namespace

// 90 + 30 sin(2 pi 1.25 t) at 1000 per second: 800 frames a beat. It starts between the
// thresholds, so the first crossing waits for the second period.
TEST(BloodPressureCalc, SinePressureGivesItsRateExtremesAndMeans)
{
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 1, 1000, {4});
    const CalcRun run = RunPressure(record, SineWave(8000, 90, 30, 1.25, 1000), 4);
    ASSERT_EQ(run.rows.size(), 8u);
    EXPECT_GT(run.ends.front(), 1600) << "first crossing in the second period, first row at the next";
    EXPECT_LT(run.ends.front(), 1700);
    for (size_t k = 0; k < run.rows.size(); ++k) {
        const std::vector<double>& row = run.rows[k].second;
        EXPECT_EQ(run.rows[k].first, run.ends[k]);
        EXPECT_EQ(row[Out::BEAT], static_cast<double>(k + 1));
        EXPECT_DOUBLE_EQ(row[Out::TIME], static_cast<double>(run.ends[k]) / 1000);
        EXPECT_DOUBLE_EQ(row[Out::HEART_RATE], 75);
        // The float samples carry the sine to about 1e-5.
        EXPECT_NEAR(row[Out::MAX_PRESSURE], 120, 1e-4);
        EXPECT_NEAR(row[Out::MIN_PRESSURE], 60, 1e-4);
        EXPECT_NEAR(row[Out::MEAN_ARTERIAL_PRESSURE], 80, 1e-4);
        EXPECT_NEAR(row[Out::PULSE_HEIGHT], 60, 2e-4);
        EXPECT_NEAR(row[Out::MEAN_PRESSURE], 90, 1e-4);
        // The steepest slope of the sine is 30 * 2 pi * 1.25 per second, a little less
        // through the three-sample means.
        EXPECT_NEAR(row[Out::MAX_DPDT], 30 * 2 * M_PI * 1.25, 0.1);
        EXPECT_NEAR(row[Out::MIN_DPDT], -30 * 2 * M_PI * 1.25, 0.1);
        EXPECT_EQ(row[Out::FILL_TIME], 0);
        EXPECT_EQ(row[Out::ESP_EDP_TIME], 0);
        // A beat from systole to systole: the durations add up to it, from the second on.
        if (k > 0) {
            EXPECT_NEAR(row[Out::CYCLE_DURATION], 800, 1);
        }
    }
}

TEST(BloodPressureCalc, RowsByBeatsAndByTime)
{
    // A beat every 100 frames at 200 per second (120 per minute): high for 40 frames.
    const Series pressure = PulseTrain(4000, 100, 40, 50, 150);
    struct Case
    {
        int average;
        std::vector<int64_t> first_frames; // of the first rows
        std::vector<double> beats;         // output 0 of those rows
    };
    const Case cases[] = {
        // The first crossing is at frame 100 (the pressure starts high), the first beat ends
        // at the second.
        {1, {200, 300, 400}, {1, 2, 3}},
        {4, {500, 900, 1300}, {2.5, 6.5, 10.5}}, // rows at the 5th, 9th, 13th crossing
        // Two seconds are 400 frames: the 400th frame writes the row of the beats in them.
        {-2, {399, 799, 1199}, {1.5, 4.5, 8.5}},
        // One second: no beat has ended by frame 199, so the first beat end writes it.
        {-1, {200, 400, 600}, {1, 2.5, 4.5}},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, c.average, 200, {0});
        const CalcRun run = RunPressure(record, pressure);
        ASSERT_GE(run.rows.size(), 3u) << c.average;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(run.rows[k].first, c.first_frames[k]) << c.average;
            EXPECT_EQ(run.rows[k].second[Out::BEAT], c.beats[k]) << c.average;
            EXPECT_DOUBLE_EQ(run.rows[k].second[Out::TIME], static_cast<double>(c.first_frames[k]) / 200);
            EXPECT_DOUBLE_EQ(run.rows[k].second[Out::HEART_RATE], 120) << c.average;
        }
    }
    // An averaging setting of 0 gives neither beat rows nor time rows; beats still end.
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 0, 200, {0});
    record.PresetData(17);
    const CalcRun run = RunPressure(record, pressure);
    EXPECT_TRUE(run.rows.empty());
    EXPECT_EQ(run.ends.size(), 38u);
    EXPECT_EQ(record.m_values, std::vector<double>(17, 0.0));
}

// A stretch without beats postpones the time row to the first beat end after it.
TEST(BloodPressureCalc, TimeRowWaitsForABeat)
{
    Series pressure(1200, 50.0f);
    const Series beats = PulseTrain(2000, 100, 40, 50, 150);
    pressure.insert(pressure.end(), beats.begin(), beats.end());
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, -5, 200, {0});
    const CalcRun run = RunPressure(record, pressure);
    // Five seconds are 1000 frames; the first beat starts at 1200 and ends at 1300, which
    // writes the first row; the next waits another 1000 frames and takes ten beats.
    ASSERT_EQ(run.RowFrames(), (std::vector<int64_t>{1300, 2300}));
    EXPECT_DOUBLE_EQ(run.rows[0].second[Out::BEAT], 1);
    EXPECT_DOUBLE_EQ(run.rows[0].second[Out::TIME], 6.5);
    EXPECT_DOUBLE_EQ(run.rows[1].second[Out::BEAT], 6.5);
}

TEST(BloodPressureCalc, ThresholdsFromTheParameters)
{
    struct Case
    {
        std::vector<double> params;
        double display_min, display_max;
        std::vector<double> stored; // the record's parameters after construction
        double upper, lower;
    };
    const Case cases[] = {
        {{1, 60, 50}, -50, 250, {1, 60, 50}, 130, 100},
        {{1, 50, 60}, -50, 250, {1, 60, 50}, 130, 100}, // lower first: they trade places
        {{0, 80, 100}, 0, 10, {0, 100, 80}, 100, 80},
        {{0, 80, 100, 7}, 0, 10, {0, 100, 80, 7}, 100, 80},
        {{}, 0, 200, {1, 60, 50}, 120, 100}, // too few: completed to percent thresholds
        {{0, 130}, 0, 200, {1, 60, 50}, 120, 100},
    };
    for (const Case& c : cases) {
        CChannelUnitsSettings units;
        units.m_display_min = c.display_min;
        units.m_display_max = c.display_max;
        CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, c.params, 1, 1000, {0});
        record.m_units1 = &units;
        CZvoOnlineBPCalc calculator(&record);
        EXPECT_EQ(record.m_params, c.stored);
        const float frame[256] = {};
        calculator.Eval(frame);
        EXPECT_DOUBLE_EQ(calculator.GetUpperThreshold(), c.upper);
        EXPECT_DOUBLE_EQ(calculator.GetLowerThreshold(), c.lower);
    }
}

TEST(BloodPressureCalc, PercentThresholdsFollowTheDisplayRange)
{
    CChannelUnitsSettings units;
    units.m_display_min = 0;
    units.m_display_max = 100;
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {1, 60, 50}, 1, 200, {0});
    record.m_units1 = &units;
    CZvoOnlineBPCalc calculator(&record);
    // Beats between 40 and 70 cross 60/50 % of 0..100, but not of 0..200 (120/100).
    const Series pressure = PulseTrain(2000, 100, 40, 40, 70);
    std::array<float, 256> frame{};
    int ends = 0;
    for (size_t t = 0; t < pressure.size(); ++t) {
        if (t == 1000)
            units.m_display_max = 200;
        frame[0] = pressure[t];
        ends += calculator.Eval(frame.data()) ? 1 : 0;
    }
    EXPECT_EQ(ends, 8); // crossings at 100 .. 900: beats end at 200 .. 900
    EXPECT_DOUBLE_EQ(calculator.GetUpperThreshold(), 120);
}

TEST(BloodPressureCalc, PressureThatNeverFallsBelowTheLowerThresholdWritesNoRow)
{
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 1, 200, {0});
    record.PresetData(17);
    const CalcRun run = RunPressure(record, PulseTrain(3000, 100, 40, 85, 150));
    EXPECT_TRUE(run.ends.empty());
    EXPECT_TRUE(run.rows.empty());
    EXPECT_EQ(record.m_values, std::vector<double>(17, 0.0));
}

// The results grow to the 17 outputs and never shrink; widths and shown outputs, which are
// saved with the document, stay as they are. A channel outside the online frame leaves
// the calculator inert; an empty channel list reads slot 0.
TEST(BloodPressureCalc, RecordsItIsBuiltOn)
{
    const Series pressure = PulseTrain(1000, 100, 40, 50, 150);
    struct Case
    {
        std::vector<int32_t> channels;
        size_t values_before;
        int slot;
        bool inert;
        size_t values_after;
    };
    const Case cases[] = {
        {{0}, 0, 0, false, 17},  {{0}, 5, 0, false, 17},      {{0}, 25, 0, false, 25},
        {{}, 3, 0, false, 17},   {{7, 300}, 0, 7, false, 17}, // only entry 0 is read
        {{300}, 4, 0, true, 17}, {{-1}, 0, 0, true, 17},      {{256}, 0, 0, true, 17},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 1, 200, c.channels);
        record.m_values.assign(c.values_before, -1.0);
        record.m_widths = {60, 70};
        record.m_values_used = {3, 1};
        CZvoOnlineBPCalc calculator(&record);
        EXPECT_EQ(calculator.IsInert(), c.inert);
        EXPECT_EQ(record.m_values.size(), c.values_after);
        const CalcRun run = FeedCalculator(calculator, record, {pressure}, {c.slot});
        EXPECT_EQ(run.rows.empty(), c.inert) << c.channels.size();
        EXPECT_EQ(run.ends.empty(), c.inert);
        if (c.inert) {
            for (size_t k = 0; k < c.values_before; ++k)
                EXPECT_EQ(record.m_values[k], -1.0);
        } else {
            EXPECT_EQ(record.m_values[Out::BEAT], 8);
            // A longer list keeps its entries beyond the outputs.
            for (size_t k = 17; k < c.values_before; ++k)
                EXPECT_EQ(record.m_values[k], -1.0);
        }
        EXPECT_EQ(record.m_widths, (std::vector<int32_t>{60, 70}));
        EXPECT_EQ(record.m_values_used, (std::vector<int32_t>{3, 1}));
    }
}

// The calculator works on the copies it took when it was built: a set-up that changes the
// record meanwhile moves nothing until the next calculator.
TEST(BloodPressureCalc, SettingsChangedAfterConstructionWaitForTheNextCalculator)
{
    const Series pressure = PulseTrain(1000, 100, 40, 50, 150);
    CChannelUnitsSettings units;
    units.m_display_max = 1000;
    CZvoOnlineCalcData untouched = ThresholdRecord(BP_TYPE, {0, 100, 80}, 1, 200, {0});
    const CalcRun expected = RunPressure(untouched, pressure);
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 1, 200, {0});
    CZvoOnlineBPCalc calculator(&record);
    record.m_params = {1, 90, 80};
    record.m_channels = {9};
    record.m_units1 = &units;
    record.m_sampling_rate = 1000;
    record.m_average = 3;
    const CalcRun run = FeedCalculator(calculator, record, {pressure}, {0});
    EXPECT_EQ(run.rows, expected.rows);
}

// Each row published is the row written into the results; a copy of the record starts
// without one.
TEST(BloodPressureCalc, PublishedRowIsTheRowWritten)
{
    CZvoOnlineCalcData record = ThresholdRecord(BP_TYPE, {0, 100, 80}, 2, 200, {0});
    const CalcRun run = RunPressure(record, PulseTrain(1000, 100, 40, 50, 150));
    ASSERT_FALSE(run.rows.empty());
    EXPECT_EQ(run.rows.back().second, record.m_values);
    double row[20];
    EXPECT_EQ(record.ReadPublishedRow(row, 20), 17);
    const CZvoOnlineCalcData copy(record);
    EXPECT_EQ(copy.ReadPublishedRow(row, 20), 0);
    EXPECT_EQ(copy.m_values, record.m_values);
}
