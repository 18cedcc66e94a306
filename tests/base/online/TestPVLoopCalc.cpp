// The pressure-volume loop calculator over rectangular loops, whose points, areas and
// volumes are known exactly.
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "OnlineCalcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace onlinecalctest;
using Loop = CZvoOnlinePVLoopCalc::Output;

constexpr int PV_TYPE = CZvoOnlineCalcData::TYPE_PV_LOOP;
constexpr double PV_RATE = 1000;
constexpr int FRAMES_PER_LOOP = 80;

struct LoopSeries
{
    Series pressure, volume;

    void Add(double p, double v)
    {
        pressure.push_back(static_cast<float>(p));
        volume.push_back(static_cast<float>(v));
    }
    // Frames at a pressure of 10 and the largest volume, below any lower threshold.
    LoopSeries& Rest(int frames, double volume_at_rest)
    {
        for (int k = 0; k < frames; ++k)
            Add(10, volume_at_rest);
        return *this;
    }
    // One loop of 80 frames around the rectangle of pressures 10 to 100 and volumes low
    // to high, from the frame where the rising pressure first passes 60: contraction at
    // the high volume (9 per frame), ejection at 100 (30 equal volume steps), relaxation
    // at the low volume, filling at 10. low == high gives a loop without volume range.
    LoopSeries& Rectangle(double low = 20, double high = 50, int count = 1)
    {
        const double step = (high - low) / 30;
        for (int n = 0; n < count; ++n) {
            for (int k = 6; k <= 10; ++k)
                Add(10 + 9 * k, high);
            for (int k = 1; k <= 30; ++k)
                Add(100, high - k * step);
            for (int k = 1; k <= 10; ++k)
                Add(100 - 9 * k, low);
            for (int k = 1; k <= 30; ++k)
                Add(10, low + k * step);
            for (int k = 1; k <= 5; ++k)
                Add(10 + 9 * k, high);
        }
        return *this;
    }
};

CalcRun RunLoops(CZvoOnlineCalcData& record, const LoopSeries& loops)
{
    CZvoOnlinePVLoopCalc calculator(&record);
    return FeedCalculator(calculator, record, {loops.pressure, loops.volume}, {0, 1});
}

} // namespace

// Thresholds 60 and 40 (mid line 50): every loop ends at the frame of the next 64.
TEST(PVLoopCalc, RectangularLoopsGiveTheirPointsVolumesAndArea)
{
    CZvoOnlineCalcData record = ThresholdRecord(PV_TYPE, {0, 60, 40}, 1, PV_RATE, {0, 1});
    const CalcRun run = RunLoops(record, LoopSeries().Rest(3, 50).Rectangle(20, 50, 6));
    ASSERT_EQ(run.rows.size(), 5u);
    for (size_t k = 0; k < run.rows.size(); ++k) {
        const std::vector<double>& row = run.rows[k].second;
        const int64_t frame = 3 + FRAMES_PER_LOOP * static_cast<int64_t>(k + 1);
        EXPECT_EQ(run.rows[k].first, frame);
        EXPECT_EQ(row[Loop::BEAT], static_cast<double>(k + 1));
        EXPECT_DOUBLE_EQ(row[Loop::TIME], static_cast<double>(frame) / PV_RATE);
        EXPECT_DOUBLE_EQ(row[Loop::HEART_RATE], 60 * PV_RATE / FRAMES_PER_LOOP);
        // The first loop compares p / v, the later ones p and v scaled to 1 .. 2 by the
        // loop before: both find the corners of the ejection's end and the filling's end.
        EXPECT_EQ(row[Loop::ESP], 100);
        EXPECT_EQ(row[Loop::ESV], 20);
        EXPECT_EQ(row[Loop::EDP], 10);
        EXPECT_EQ(row[Loop::EDV], 50);
        EXPECT_EQ(row[Loop::MAX_PRESSURE], 100);
        EXPECT_EQ(row[Loop::MIN_PRESSURE], 10);
        EXPECT_EQ(row[Loop::MAX_VOLUME], 50);
        EXPECT_EQ(row[Loop::MIN_VOLUME], 20);
        EXPECT_EQ(row[Loop::STROKE_VOLUME], 30);
        EXPECT_DOUBLE_EQ(row[Loop::CARDIAC_OUTPUT], 750 * 30);
        EXPECT_DOUBLE_EQ(row[Loop::EJECTION_FRACTION], 60);
        // 30 volume units at 100 - 50 while ejecting, 30 at 50 - 10 while filling.
        EXPECT_DOUBLE_EQ(row[Loop::STROKE_WORK], 2700);
        EXPECT_DOUBLE_EQ(row[Loop::ARTERIAL_ELASTANCE], 100.0 / 30);
        EXPECT_GT(row[Loop::MAX_POWER], 10 * 1000 - 1e-9) << "10 times a filling of 1000 per second";
        EXPECT_DOUBLE_EQ(row[Loop::PRELOAD_ADJUSTED_MAX_POWER], row[Loop::MAX_POWER] / 2500);
        EXPECT_GT(row[Loop::MAX_DPDT], 0);
        EXPECT_LT(row[Loop::MIN_DPDT], 0);
    }
}

TEST(PVLoopCalc, RowsEveryNLoops)
{
    const LoopSeries loops = LoopSeries().Rest(3, 50).Rectangle(20, 50, 10);
    CZvoOnlineCalcData record = ThresholdRecord(PV_TYPE, {0, 60, 40}, 3, PV_RATE, {0, 1});
    const CalcRun run = RunLoops(record, loops);
    // Rows at the 4th, 7th and 10th crossing.
    EXPECT_EQ(run.RowFrames(), (std::vector<int64_t>{3 + 3 * 80, 3 + 6 * 80, 3 + 9 * 80}));
    EXPECT_EQ(run.Column(Loop::BEAT), (std::vector<double>{2, 5, 8}));
    EXPECT_EQ(run.ends.size(), 9u);
}

TEST(PVLoopCalc, PercentThresholdsAndTheirOrder)
{
    CChannelUnitsSettings units;
    units.m_display_min = 0;
    units.m_display_max = 150;
    struct Case
    {
        std::vector<double> params, stored;
    };
    const Case cases[] = {
        {{1, 60, 50}, {1, 60, 50}}, {{1, 50, 60}, {1, 60, 50}}, {{0, 10}, {1, 60, 50}}, {{}, {1, 60, 50}}};
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = ThresholdRecord(PV_TYPE, c.params, 1, PV_RATE, {0, 1});
        record.m_units1 = &units;
        CZvoOnlinePVLoopCalc calculator(&record);
        EXPECT_EQ(record.m_params, c.stored);
        const float frame[256] = {};
        calculator.Eval(frame);
        EXPECT_DOUBLE_EQ(calculator.GetUpperThreshold(), 90);
        EXPECT_DOUBLE_EQ(calculator.GetLowerThreshold(), 75);
        EXPECT_DOUBLE_EQ(calculator.GetMidLine(), 82.5);
    }
}

// A pressure that starts above the upper threshold crosses only after it has been below
// the lower one.
TEST(PVLoopCalc, PressureStartingHighWaitsForItsFirstFall)
{
    LoopSeries loops;
    for (int k = 0; k < 20; ++k)
        loops.Add(100, 50 - k);
    loops.Rectangle(20, 50, 4);
    CZvoOnlineCalcData record = ThresholdRecord(PV_TYPE, {0, 60, 40}, 1, PV_RATE, {0, 1});
    const CalcRun run = RunLoops(record, loops);
    // The first fall below 40 comes in the first rectangle; the rise that follows starts
    // loop 1 at the second rectangle.
    EXPECT_EQ(run.ends, (std::vector<int64_t>{20 + 2 * 80, 20 + 3 * 80}));
}

// Loops with end-diastolic volumes below 0.01 add nothing to the ejection fraction and the
// preload-adjusted power, and a loop without stroke volume nothing to the elastance; each
// still counts in its row's divisor.
TEST(PVLoopCalc, GuardedOutputsStillCountInTheirRow)
{
    LoopSeries loops;
    loops.Rest(3, 50);
    for (int n = 0; n < 4; ++n)
        loops.Rectangle(20, 50).Rectangle(20e-4, 50e-4).Rectangle(20, 50).Rectangle(35, 35);
    CZvoOnlineCalcData single = ThresholdRecord(PV_TYPE, {0, 60, 40}, 1, PV_RATE, {0, 1});
    const CalcRun loop_rows = RunLoops(single, loops);
    CZvoOnlineCalcData paired = ThresholdRecord(PV_TYPE, {0, 60, 40}, 2, PV_RATE, {0, 1});
    const CalcRun pair_rows = RunLoops(paired, loops);
    ASSERT_EQ(loop_rows.rows.size(), 15u);
    ASSERT_EQ(pair_rows.rows.size(), 7u);
    for (size_t k = 0; k < loop_rows.rows.size(); ++k) {
        const std::vector<double>& row = loop_rows.rows[k].second;
        for (double value : row)
            EXPECT_TRUE(std::isfinite(value)) << "loop " << k + 1;
        if (k % 4 == 1) { // the small loop
            EXPECT_LT(row[Loop::EDV], 0.01);
            EXPECT_GT(row[Loop::STROKE_VOLUME], 0);
            EXPECT_EQ(row[Loop::EJECTION_FRACTION], 0);
            EXPECT_EQ(row[Loop::PRELOAD_ADJUSTED_MAX_POWER], 0);
        } else if (k % 4 == 3) { // the loop without volume range
            EXPECT_EQ(row[Loop::STROKE_VOLUME], 0);
            EXPECT_EQ(row[Loop::ARTERIAL_ELASTANCE], 0);
        }
        if (k % 4 == 0 && k > 0) {
            // After a loop without volume range the volume keeps the scaling before it:
            // the corners are found as in every loop of this size.
            EXPECT_EQ(row[Loop::ESV], 20);
            EXPECT_EQ(row[Loop::EDV], 50);
        }
    }
    for (size_t j = 0; j < pair_rows.rows.size(); ++j) {
        for (const int output : {Loop::EJECTION_FRACTION, Loop::PRELOAD_ADJUSTED_MAX_POWER, Loop::ARTERIAL_ELASTANCE}) {
            const double mean = (loop_rows.rows[2 * j].second[output] + loop_rows.rows[2 * j + 1].second[output]) / 2;
            EXPECT_NEAR(pair_rows.rows[j].second[output], mean, 1e-12 * std::fabs(mean)) << j << "/" << output;
        }
    }
}

TEST(PVLoopCalc, ChannelLists)
{
    const LoopSeries loops = LoopSeries().Rest(3, 50).Rectangle(20, 50, 3);
    struct Case
    {
        std::vector<int32_t> channels;
        bool inert, volume_is_pressure;
    };
    const Case cases[] = {
        {{0, 1}, false, false},  {{5}, false, true},     {{}, false, true},
        {{0, 300}, true, false}, {{-1, 1}, true, false}, {{0, 1, 999}, false, false},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = ThresholdRecord(PV_TYPE, {0, 60, 40}, 1, PV_RATE, c.channels);
        CZvoOnlinePVLoopCalc calculator(&record);
        EXPECT_EQ(calculator.IsInert(), c.inert);
        EXPECT_EQ(record.m_values.size(), 20u);
        const CalcRun run = FeedCalculator(calculator, record, {loops.pressure, loops.volume}, {0, 1});
        EXPECT_EQ(run.rows.empty(), c.inert);
        if (!c.inert)
            EXPECT_EQ(run.rows.back().second[Loop::MAX_VOLUME], c.volume_is_pressure ? 100 : 50);
        else
            EXPECT_EQ(record.m_values, std::vector<double>(20, 0.0));
    }
}
