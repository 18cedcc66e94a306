// The vital-signs calculator: windows of whole minutes, beats and breaths by their
// thresholds, rows kept in windows without them, the band powers of a regular pulse, and
// the window lengths it cannot transform; and the biofeedback calculator.
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineBioFeedbackCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineOSBCalc.h"
#include "OnlineCalcTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace onlinecalctest;
using OsbOut = CZvoOnlineOSBCalc::Output;

constexpr int OSB_TYPE = CZvoOnlineCalcData::TYPE_VITAL_SIGNS;
constexpr int OSB_PULSE = 2, OSB_CO2 = 3, OSB_SPO2 = 4;

// Thresholds at 50 +- 10 % of the display ranges: -1 to 1 for the pulse (0.2 and -0.2), 0 to
// 10 for the CO2 (6 and 4).
struct VitalSignsBench
{
    CChannelUnitsSettings pulse_units, co2_units;
    CZvoOnlineCalcData record;

    explicit VitalSignsBench(double rate, int minutes = 1)
    {
        pulse_units.m_display_min = -1;
        pulse_units.m_display_max = 1;
        co2_units.m_display_min = 0;
        co2_units.m_display_max = 10;
        record = ThresholdRecord(OSB_TYPE, {0, 50, 10, 0}, minutes, rate, {OSB_PULSE, OSB_CO2, OSB_SPO2});
        record.m_units1 = &pulse_units;
        record.m_units2 = &co2_units;
        record.PresetData(10);
    }

    CalcRun Run(CZvoOnlineOSBCalc& calculator, const Series& pulse, const Series& co2, const Series& spo2)
    {
        return FeedCalculator(calculator, record, {pulse, co2, spo2}, {OSB_PULSE, OSB_CO2, OSB_SPO2});
    }
};

} // namespace

// 100 per second, one minute: rows at frames 6000, 12000, ...; a pulse every 80 frames is 75
// per minute and 800 ms; breaths every 400 frames are 15 per minute at 7.5 % end-tidal.
TEST(VitalSignsCalc, WindowRowsFromBeatsAndBreaths)
{
    VitalSignsBench bench(100);
    CZvoOnlineOSBCalc calculator(&bench.record);
    EXPECT_EQ(calculator.GetWindowFrames(), 6000);
    const size_t frames = 18000;
    const Series pulse = PulseTrain(frames, 80, 20, -0.8f, 0.9f, 40);
    const Series co2 = PulseTrain(frames, 400, 150, 0.5f, 7.5f, 200);
    const CalcRun run = bench.Run(calculator, pulse, co2, Series(frames, 97.5f));
    EXPECT_EQ(run.ends, (std::vector<int64_t>{5999, 11999, 17999}));
    ASSERT_EQ(run.RowFrames(), run.ends);
    EXPECT_EQ(run.Column(OsbOut::WINDOWS), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(run.Column(OsbOut::MINUTES), (std::vector<double>{1, 2, 3}));
    for (const auto& [frame, r] : run.rows) {
        SCOPED_TRACE(frame);
        EXPECT_NEAR(r[OsbOut::HEART_RATE], 75, 1e-9);
        EXPECT_NEAR(r[OsbOut::BEAT_INTERVAL], 800, 1e-9);
        EXPECT_NEAR(r[OsbOut::PULSE_AMPLITUDE], 1.7, 1e-6);
        EXPECT_NEAR(r[OsbOut::END_TIDAL_CO2], 7.5, 1e-9);
        EXPECT_NEAR(r[OsbOut::RESPIRATION_RATE], 15, 1e-9);
        EXPECT_NEAR(r[OsbOut::SPO2], 97.5, 1e-9);
    }
    // After the third beat a regular pulse has no interval differences: no power.
    EXPECT_EQ(run.rows[1].second[OsbOut::LOW_BAND_POWER], 0);
    EXPECT_EQ(run.rows[1].second[OsbOut::HIGH_BAND_POWER], 0);
}

// Beats and breaths stop after the first window: rows 2, 3, 6 and 4, 7 keep their values
// while the SpO2 and the time go on.
TEST(VitalSignsCalc, WindowsWithoutBeatsOrBreathsKeepTheirRows)
{
    VitalSignsBench bench(100);
    CZvoOnlineOSBCalc calculator(&bench.record);
    const size_t frames = 12000;
    Series pulse = PulseTrain(frames, 100, 20, -0.8f, 0.9f, 50);
    Series co2 = PulseTrain(frames, 500, 200, 0.5f, 6.5f, 250);
    Series spo2(frames, 98);
    for (size_t t = 6000; t < frames; ++t) {
        pulse[t] = -0.8f;
        co2[t] = 0.5f;
        spo2[t] = 90;
    }
    const CalcRun run = bench.Run(calculator, pulse, co2, spo2);
    ASSERT_EQ(run.rows.size(), 2u);
    const std::vector<double>& first = run.rows[0].second;
    const std::vector<double>& second = run.rows[1].second;
    EXPECT_NEAR(first[OsbOut::HEART_RATE], 60, 1e-9);
    EXPECT_NEAR(first[OsbOut::RESPIRATION_RATE], 12, 1e-9);
    for (const int kept : {OsbOut::HEART_RATE, OsbOut::BEAT_INTERVAL, OsbOut::PULSE_AMPLITUDE, OsbOut::END_TIDAL_CO2,
                           OsbOut::RESPIRATION_RATE})
        EXPECT_EQ(second[static_cast<size_t>(kept)], first[static_cast<size_t>(kept)]) << kept;
    EXPECT_EQ(second[OsbOut::SPO2], 90);
    EXPECT_EQ(second[OsbOut::MINUTES], 2);
}

// A beat across the window's end counts in the window where it ends; the first crossing
// sets the pulse extremes from its own value.
TEST(VitalSignsCalc, BeatAcrossTheWindowEndCountsWhereItEnds)
{
    VitalSignsBench bench(10); // 600 frames a window
    CZvoOnlineOSBCalc calculator(&bench.record);
    Series pulse(1200, -0.5f);
    for (const size_t t : {100u, 400u, 700u}) // beats of 300 frames: 2 per minute
        pulse[t] = 0.5f;
    pulse[550] = 0.15f; // the largest value of the beat from 400 to 700, below the upper threshold
    const CalcRun run = bench.Run(calculator, pulse, Series(1200, 0), Series(1200, 95));
    ASSERT_EQ(run.rows.size(), 2u);
    // Window 1 ends the beat at 400 only; window 2 the one at 700, across the end at 600.
    EXPECT_NEAR(run.rows[0].second[OsbOut::HEART_RATE], 2, 1e-9);
    EXPECT_NEAR(run.rows[0].second[OsbOut::PULSE_AMPLITUDE], 1.0, 1e-6);
    EXPECT_NEAR(run.rows[1].second[OsbOut::HEART_RATE], 2, 1e-9);
    EXPECT_NEAR(run.rows[1].second[OsbOut::PULSE_AMPLITUDE], 0.65, 1e-6);
}

// An averaging below 1 counts as one minute; a window the transform cannot take keeps the
// band powers while the other rows go on; windows of no frame or beyond the 32-bit count
// leave the calculator inert.
TEST(VitalSignsCalc, WindowLengthsItCannotUse)
{
    for (const int minutes : {0, -3}) {
        VitalSignsBench bench(100, minutes);
        CZvoOnlineOSBCalc calculator(&bench.record);
        EXPECT_EQ(calculator.GetWindowFrames(), 6000) << minutes;
        EXPECT_FALSE(calculator.IsInert());
    }
    // 899 = 29 x 31 frames and a single frame: no transform.
    for (const double rate : {899.0 / 60, 1.0 / 60}) {
        VitalSignsBench bench(rate);
        bench.record.m_values[OsbOut::LOW_BAND_POWER] = -4;
        bench.record.m_values[OsbOut::HIGH_BAND_POWER] = -5;
        CZvoOnlineOSBCalc calculator(&bench.record);
        const size_t window = static_cast<size_t>(calculator.GetWindowFrames());
        const size_t frames = 3 * window;
        const CalcRun run =
            bench.Run(calculator, SineWave(frames, 0, 0.9, 0.37, rate), Series(frames, 1), Series(frames, 96));
        ASSERT_EQ(run.rows.size(), 3u) << rate;
        for (const auto& row : run.rows) {
            EXPECT_EQ(row.second[OsbOut::LOW_BAND_POWER], -4);
            EXPECT_EQ(row.second[OsbOut::HIGH_BAND_POWER], -5);
            EXPECT_EQ(row.second[OsbOut::SPO2], 96);
        }
    }
    for (const double rate : {0.01, 1e9, -5.0}) {
        VitalSignsBench bench(rate);
        CZvoOnlineOSBCalc calculator(&bench.record);
        EXPECT_TRUE(calculator.IsInert()) << rate;
        const CalcRun run = bench.Run(calculator, Series(100, 1), Series(100, 1), Series(100, 1));
        EXPECT_TRUE(run.rows.empty());
    }
}

TEST(VitalSignsCalc, BiofeedbackCalculatorBindsItsRecordAndWritesNothing)
{
    CZvoOnlineCalcData record;
    record.PresetData(3);
    record.m_values = {1, 2, 3};
    CZvoOnlineBioFeedbackCalc calculator(&record);
    EXPECT_EQ(calculator.m_data, &record);
    const float frame[CZvoOnlineGenericCalcFn::NUM_FRAME_CHANNELS] = {5};
    EXPECT_FALSE(calculator.Eval(frame));
    EXPECT_EQ(record.m_values, (std::vector<double>{1, 2, 3}));
}
