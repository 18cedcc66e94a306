// The breath-by-breath metabolic calculator: breaths, rows every n breaths, the derived
// outputs and the caloric-equivalent row, thresholds, and the records it is built on.
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "OnlineCalcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace onlinecalctest;
using MbOut = CZvoOnlineMBCartCalc::Output;

constexpr int MB_TYPE = CZvoOnlineCalcData::TYPE_METABOLIC;
constexpr int O2_SLOT = 5, CO2_SLOT = 6, VOLUME_SLOT = 7;
constexpr double MB_RATE = 100;
constexpr size_t MB_BREATH = 400; // frames: 15 breaths a minute at 100 per second
constexpr size_t MB_EXHALING = 150;

// Breaths of MB_BREATH frames after a first quiet stretch of 100 frames: the expired CO2 is
// max_co2 while exhaling and 0.5 between, the O2 is min_o2 while exhaling and 20.9 between,
// and the volume rises from 0 to tidal and back within each breath, away from its ends.
struct Breathing
{
    Series o2, co2, volume;
};

Breathing SteadyBreathing(size_t breaths, float min_o2, float max_co2, float tidal)
{
    Breathing b;
    const size_t frames = 100 + breaths * MB_BREATH;
    for (size_t t = 0; t < frames; ++t) {
        const bool exhaling = t >= 100 && (t - 100) % MB_BREATH < MB_EXHALING;
        const size_t in_breath = t < 100 ? 0 : (t - 100) % MB_BREATH;
        b.co2.push_back(exhaling ? max_co2 : 0.5f);
        b.o2.push_back(exhaling ? min_o2 : 20.9f);
        const double phase = static_cast<double>(in_breath) / MB_BREATH;
        b.volume.push_back(in_breath >= 50 && in_breath < 350
                               ? static_cast<float>(tidal * std::sin(M_PI * (phase - 0.125) / 0.75))
                               : 0.0f);
    }
    return b;
}

// Inspired O2 20.93 and CO2 0.03, 75 kg, absolute thresholds 3 and 1 on the CO2.
std::vector<double> MetabolicParams(double breaths_per_row, double inspired_o2 = 20.93, double inspired_co2 = 0.03)
{
    return {0, 3, 1, inspired_o2, inspired_co2, 75, breaths_per_row};
}

CZvoOnlineCalcData MetabolicRecord(std::vector<double> params)
{
    CZvoOnlineCalcData record =
        ThresholdRecord(MB_TYPE, std::move(params), 1, MB_RATE, {O2_SLOT, CO2_SLOT, VOLUME_SLOT});
    record.PresetData(13);
    return record;
}

CalcRun BreatheInto(CZvoOnlineCalcData& record, const Breathing& b)
{
    CZvoOnlineMBCartCalc calculator(&record);
    return FeedCalculator(calculator, record, {b.o2, b.co2, b.volume}, {O2_SLOT, CO2_SLOT, VOLUME_SLOT});
}

// The frame of the k-th upward crossing (from 0): the first frame of each exhalation.
int64_t BreathCrossing(size_t k)
{
    return static_cast<int64_t>(100 + k * MB_BREATH);
}

} // namespace

// Breath means of 16.93 % O2, 4.03 % CO2 and 0.5 l at 15 per minute give 4 % of 30 l/min
// taken up and given off: VO2 = VCO2 = 30 and RER 1.
TEST(MetabolicBreathCalc, RowsEveryNBreathsWithTheirMeansAndGasExchange)
{
    CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(3));
    const CalcRun run = BreatheInto(record, SteadyBreathing(10, 16.93f, 4.03f, 0.5f));
    // The first crossing starts the first breath; rows at the 4th, 7th and 10th.
    ASSERT_EQ(run.rows.size(), 3u);
    EXPECT_EQ(run.ends, (std::vector<int64_t>{BreathCrossing(3), BreathCrossing(6), BreathCrossing(9)}));
    EXPECT_EQ(run.RowFrames(), run.ends);
    for (size_t k = 0; k < run.rows.size(); ++k) {
        const std::vector<double>& row = run.rows[k].second;
        ASSERT_EQ(row.size(), 20u);
        EXPECT_EQ(row[MbOut::ROW], static_cast<double>(k + 1));
        // The mean of the ends of breaths 3k+1 to 3k+3, in seconds.
        EXPECT_DOUBLE_EQ(row[MbOut::TIME], static_cast<double>(BreathCrossing(3 * k + 2)) / MB_RATE);
        EXPECT_NEAR(row[MbOut::MIN_O2], 16.93, 1e-5);
        EXPECT_NEAR(row[MbOut::MAX_CO2], 4.03, 1e-5);
        EXPECT_NEAR(row[MbOut::TIDAL_VOLUME], 0.5, 1e-6);
        EXPECT_DOUBLE_EQ(row[MbOut::BREATH_RATE], 15);
        EXPECT_NEAR(row[MbOut::VO2], 30, 1e-3);
        EXPECT_NEAR(row[MbOut::VCO2], 30, 1e-3);
        EXPECT_NEAR(row[MbOut::VO2_PER_KG], 0.4, 1e-5);
        EXPECT_NEAR(row[MbOut::VCO2_PER_KG], 0.4, 1e-5);
        EXPECT_NEAR(row[MbOut::RER], 1, 1e-4);
        EXPECT_NEAR(row[MbOut::REE], (30 * 1.1 + 3.94 * 30) * 1.44, 1e-2);
        EXPECT_NEAR(row[MbOut::METS], 300.0 / 35, 1e-3);
        EXPECT_NEAR(row[MbOut::ENERGY_PER_MINUTE], row[MbOut::VO2] * 5.047, 1e-9) << "RER 1.00: the last table row";
        for (int unused = 13; unused <= 16; ++unused)
            EXPECT_EQ(row[static_cast<size_t>(unused)], 0) << unused;
    }
    EXPECT_EQ(record.m_values, run.rows.back().second);
}

TEST(MetabolicBreathCalc, BreathsPerRowAndWhereBreathsStart)
{
    struct Case
    {
        double breaths_per_row;
        size_t rows;
        int64_t first_row; // its frame
    };
    const Case cases[] = {
        {1, 9, BreathCrossing(1)},
        {2.7, 4, BreathCrossing(2)},
        {9, 1, BreathCrossing(9)},
        {0, 0, 0},
        {-2, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(c.breaths_per_row));
        const CalcRun run = BreatheInto(record, SteadyBreathing(10, 16.93f, 4.03f, 0.5f));
        ASSERT_EQ(run.rows.size(), c.rows) << c.breaths_per_row;
        if (c.rows > 0) {
            EXPECT_EQ(run.rows[0].first, c.first_row) << c.breaths_per_row;
        }
        EXPECT_EQ(run.ends, run.RowFrames()) << c.breaths_per_row;
    }
    // A CO2 signal that starts above the upper threshold starts its first breath only after
    // it has been below the lower one and risen again; one that never falls below the lower
    // threshold starts none.
    Breathing b = SteadyBreathing(4, 16.93f, 4.03f, 0.5f);
    std::fill(b.co2.begin(), b.co2.begin() + 100, 4.03f);
    CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(1));
    EXPECT_EQ(BreatheInto(record, b).RowFrames(), (std::vector<int64_t>{BreathCrossing(2), BreathCrossing(3)}));
    for (float& v : b.co2)
        v = std::max(v, 2.0f);
    CZvoOnlineCalcData stuck = MetabolicRecord(MetabolicParams(1));
    EXPECT_TRUE(BreatheInto(stuck, b).rows.empty());
}

// Each breath's extremes start afresh: a deep breath does not carry into the next row.
TEST(MetabolicBreathCalc, EachBreathMeasuresOnlyItsOwnFrames)
{
    Breathing b = SteadyBreathing(4, 16.93f, 4.03f, 0.5f);
    for (size_t t = static_cast<size_t>(BreathCrossing(1)); t < static_cast<size_t>(BreathCrossing(2)); ++t) {
        b.volume[t] *= 3;
        if (b.co2[t] > 1)
            b.co2[t] = 6.03f, b.o2[t] = 14.93f;
    }
    CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(1));
    const CalcRun run = BreatheInto(record, b);
    ASSERT_EQ(run.rows.size(), 3u);
    EXPECT_NEAR(run.Column(MbOut::TIDAL_VOLUME)[1], 1.5, 1e-6);
    EXPECT_NEAR(run.Column(MbOut::TIDAL_VOLUME)[2], 0.5, 1e-6);
    EXPECT_NEAR(run.Column(MbOut::MAX_CO2)[1], 6.03, 1e-5);
    EXPECT_NEAR(run.Column(MbOut::MAX_CO2)[2], 4.03, 1e-5);
    EXPECT_NEAR(run.Column(MbOut::MIN_O2)[1], 14.93, 1e-5);
    EXPECT_NEAR(run.Column(MbOut::MIN_O2)[2], 16.93, 1e-5);
}

// With the inspired concentrations the calculator is given, the same breaths make the RER
// and with it the shares and the table row move: limited shares, and a VO2 of 0 whose RER
// is not a number (or infinite) without any guard.
TEST(MetabolicBreathCalc, SharesOfFatAndCarbohydrateAndTheirLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The breaths' own concentrations, as the float samples hold them.
    const double min_o2 = 16.93f, max_co2 = 4.03f;
    const struct
    {
        double inspired_o2, inspired_co2;
        double rer, fat, carbohydrate, table;
    } cases[] = {
        {20.93, 0.03, 1, 0, 100, 5.047},                         // 4 % each way
        {21.93, 0.03, 0.8, 100.0 * 0.2 / 0.3, 100.0 / 3, 4.801}, // 5 % in, 4 % out: row 10
        {20.93, 0.83, 0.8, 100.0 * 0.2 / 0.3, 100.0 / 3, 4.801},
        {19.93, 0.03, 4.0 / 3, 0, 100, 5.047},   // fat share limited from below
        {24.93, 1.83, 0.275, 100, 0, 4.686},     // and from above; RER below the table
        {min_o2, max_co2, nan, nan, nan, 4.686}, // VO2 = VCO2 = 0
        {min_o2, 0.03, inf, 0, 100, 4.686},      // VO2 = 0
    };
    for (const auto& c : cases) {
        CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(1, c.inspired_o2, c.inspired_co2));
        const CalcRun run = BreatheInto(record, SteadyBreathing(3, 16.93f, 4.03f, 0.5f));
        // Rows that hold NaN never compare equal: the row frames count them.
        ASSERT_EQ(run.ends.size(), 2u);
        const std::vector<double>& row = record.m_values;
        EXPECT_DOUBLE_EQ(row[MbOut::ENERGY_PER_MINUTE], row[MbOut::VO2] * c.table) << c.inspired_o2;
        if (std::isnan(c.rer)) {
            EXPECT_TRUE(std::isnan(row[MbOut::RER]));
            EXPECT_TRUE(std::isnan(row[MbOut::FAT_SHARE]));
            EXPECT_TRUE(std::isnan(row[MbOut::CARBOHYDRATE_SHARE]));
            continue;
        }
        if (std::isinf(c.rer))
            EXPECT_EQ(row[MbOut::RER], c.rer);
        else
            EXPECT_NEAR(row[MbOut::RER], c.rer, 1e-4) << c.inspired_o2;
        EXPECT_NEAR(row[MbOut::FAT_SHARE], c.fat, 0.05) << c.inspired_o2;
        EXPECT_NEAR(row[MbOut::CARBOHYDRATE_SHARE], c.carbohydrate, 0.05) << c.inspired_o2;
        EXPECT_DOUBLE_EQ(row[MbOut::FAT_SHARE] + row[MbOut::CARBOHYDRATE_SHARE], 100);
    }
}

TEST(MetabolicBreathCalc, PercentThresholdsFollowTheCO2DisplayRange)
{
    CChannelUnitsSettings co2_units;
    co2_units.m_display_min = 0;
    co2_units.m_display_max = 10;
    // Given as 20 and 60: after construction they stand as 60 and 20 in the record.
    CZvoOnlineCalcData record = MetabolicRecord({1, 20, 60, 20.93, 0.03, 75, 1});
    record.m_units1 = &co2_units;
    CZvoOnlineMBCartCalc calculator(&record);
    EXPECT_EQ(record.m_params, (std::vector<double>{1, 60, 20, 20.93, 0.03, 75, 1}));
    const Breathing b = SteadyBreathing(6, 16.93f, 7.03f, 0.5f);
    float frame[256] = {};
    int rows = 0;
    for (size_t t = 0; t < b.co2.size(); ++t) {
        // From the start of the fourth breath on, 60 % of 0 to 10 % CO2 is out of reach.
        if (t == static_cast<size_t>(BreathCrossing(3)) - 10)
            co2_units.m_display_max = 100;
        frame[O2_SLOT] = b.o2[t];
        frame[CO2_SLOT] = b.co2[t];
        frame[VOLUME_SLOT] = b.volume[t];
        rows += calculator.Eval(frame) ? 1 : 0;
        if (t == 0) {
            EXPECT_DOUBLE_EQ(calculator.GetUpperThreshold(), 6);
            EXPECT_DOUBLE_EQ(calculator.GetLowerThreshold(), 2);
        }
    }
    EXPECT_EQ(rows, 2);
    EXPECT_DOUBLE_EQ(calculator.GetUpperThreshold(), 60);
    EXPECT_DOUBLE_EQ(calculator.GetLowerThreshold(), 20);
}

// The record of a breath-by-breath calculation holds 13 results; the calculator's row has
// 20. Its results grow to them; the widths and the shown outputs, which files keep, do not.
TEST(MetabolicBreathCalc, TheRecordsItIsBuiltOn)
{
    CZvoOnlineCalcData record = MetabolicRecord(MetabolicParams(1));
    ASSERT_EQ(record.m_values.size(), 13u);
    const CalcRun run = BreatheInto(record, SteadyBreathing(3, 16.93f, 4.03f, 0.5f));
    ASSERT_EQ(record.m_values.size(), 20u);
    EXPECT_EQ(record.m_widths.size(), 13u);
    EXPECT_EQ(record.m_values_used.size(), 13u);
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_EQ(record.m_values[MbOut::CARBOHYDRATE_SHARE], 100);

    struct Case
    {
        std::vector<int32_t> channels;
        std::vector<double> params;
        size_t rows;
        std::vector<double> params_after;
    };
    const std::vector<double> full = MetabolicParams(1);
    const Case cases[] = {
        {{O2_SLOT, CO2_SLOT, 300}, full, 0, full}, // inert
        {{O2_SLOT, -1, VOLUME_SLOT}, full, 0, full},
        {{O2_SLOT, CO2_SLOT, VOLUME_SLOT, 400}, full, 2, full}, // entries beyond the third are not read
        // Without parameter 6 there are no breaths per row.
        {{O2_SLOT, CO2_SLOT, VOLUME_SLOT}, {0, 1, 3, 20.93, 0.03, 75}, 0, {0, 3, 1, 20.93, 0.03, 75}},
        {{O2_SLOT, CO2_SLOT, VOLUME_SLOT}, {0, 3}, 0, {1, 60, 50}},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData r = MetabolicRecord(c.params);
        r.m_channels = c.channels;
        EXPECT_EQ(BreatheInto(r, SteadyBreathing(3, 16.93f, 4.03f, 0.5f)).rows.size(), c.rows);
        EXPECT_EQ(r.m_params, c.params_after);
    }
    // With fewer than three channels all three signals are read from channel 0.
    CZvoOnlineCalcData single = MetabolicRecord(MetabolicParams(1));
    single.m_channels = {CO2_SLOT, CO2_SLOT};
    const Breathing b = SteadyBreathing(3, 16.93f, 4.03f, 0.5f);
    CZvoOnlineMBCartCalc calculator(&single);
    const CalcRun same = FeedCalculator(calculator, single, {b.co2}, {0});
    ASSERT_EQ(same.rows.size(), 2u);
    EXPECT_NEAR(same.rows[0].second[MbOut::MIN_O2], 0.5, 1e-6);
    EXPECT_NEAR(same.rows[0].second[MbOut::TIDAL_VOLUME], 4.03 - 0.5, 1e-6);
}
