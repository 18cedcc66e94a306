// The mixing-chamber calculator: period rows with the Haldane transformation, the optional
// channels, the RER kept at a VO2 of 0, the barometric correction of the minute volume
// and the records it is built on.
#include "CAcquisitionSettings.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "OnlineCalcTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace onlinecalctest;
using McOut = CZvoOnlineMixingChamberCalc::Output;

constexpr int MC_TYPE = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
constexpr int MC_O2 = 3, MC_CO2 = 4, MC_VOLUME = 5, MC_HR = 6, MC_WORK = 7, MC_RESP = 9;
constexpr double MC_RATE = 100;

CZvoOnlineCalcData ChamberRecord(std::vector<double> params, std::vector<int32_t> channels)
{
    CZvoOnlineCalcData record = ThresholdRecord(MC_TYPE, std::move(params), 1, MC_RATE, std::move(channels));
    record.PresetData(20);
    return record;
}

// A volume that rises by litres_per_minute, as counted from frame 1.
Series RisingVolume(size_t frames, double litres_per_minute)
{
    Series v(frames);
    for (size_t t = 0; t < frames; ++t)
        v[t] = static_cast<float>(litres_per_minute / (60 * MC_RATE) * static_cast<double>(t + 1));
    return v;
}

CalcRun RunChamber(CZvoOnlineMixingChamberCalc& calculator, CZvoOnlineCalcData& record, const Series& o2,
                   const Series& co2, const Series& volume)
{
    return FeedCalculator(calculator, record, {o2, co2, volume}, {MC_O2, MC_CO2, MC_VOLUME});
}

} // namespace

// 16.5 % O2 and 4.5 % CO2 out, 20.93 % and 0.03 % in, 60 l/min: 2.652 l/min of O2 taken up
// and 2.682 l/min of CO2 given off; the minute volume shown is at body conditions.
TEST(MixingChamberCalc, PeriodRowsByTheHaldaneTransformation)
{
    CZvoOnlineCalcData record = ChamberRecord({15, 20.93, 0.03, 75}, {MC_O2, MC_CO2, MC_VOLUME});
    record.m_values[McOut::HEART_RATE] = -7;
    CZvoOnlineMixingChamberCalc calculator(&record);
    const size_t frames = 3000;
    const CalcRun run =
        RunChamber(calculator, record, Series(frames, 16.5f), Series(frames, 4.5f), RisingVolume(frames, 60));
    EXPECT_TRUE(run.ends.empty()); // Eval is false at every frame
    ASSERT_EQ(run.RowFrames(), (std::vector<int64_t>{1499, 2999}));
    EXPECT_EQ(run.Column(McOut::ROW), (std::vector<double>{1, 2}));
    EXPECT_EQ(run.Column(McOut::TIME), (std::vector<double>{15, 30}));
    for (const auto& [frame, r] : run.rows) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(r.size(), 20u);
        const double in_n2 = 100 - (20.93 + 0.03), out_n2 = 100 - (4.5 + 16.5);
        const double vo2 = (out_n2 * 20.93 / in_n2 - 16.5) * 60 / 100;
        const double vco2 = (4.5 - 0.03 * out_n2 / in_n2) * 60 / 100;
        EXPECT_NEAR(r[McOut::VO2], 2.652, 5e-4);
        EXPECT_NEAR(r[McOut::VCO2], 2.682, 5e-4);
        EXPECT_NEAR(r[McOut::VO2], vo2, 1e-9);
        EXPECT_NEAR(r[McOut::VCO2], vco2, 1e-9);
        EXPECT_NEAR(r[McOut::VO2_PER_KG], vo2 * 1000 / 75, 1e-9);
        EXPECT_NEAR(r[McOut::RER], vco2 / vo2, 1e-12);
        EXPECT_EQ(r[McOut::FAT_SHARE], 0); // a RER above 1
        EXPECT_EQ(r[McOut::CARBOHYDRATE_SHARE], 100);
        EXPECT_NEAR(r[McOut::ENERGY_PER_MINUTE], 5.047 * vo2, 1e-9);
        EXPECT_NEAR(r[McOut::METS], vo2 * 1000 / 75 * 10 / 35, 1e-9);
        EXPECT_NEAR(r[McOut::REE], (vco2 * 1.1 + vo2 * 3.94) * 1.44, 1e-9);
        EXPECT_NEAR(r[McOut::MEAN_O2], 16.5, 1e-9);
        EXPECT_NEAR(r[McOut::MEAN_CO2], 4.5, 1e-9);
        EXPECT_NEAR(r[McOut::MINUTE_VOLUME], 60 * static_cast<double>(760.0f / 713.0f), 1e-4);
        EXPECT_EQ(r[McOut::HEART_RATE], -7); // no heart-rate channel: the row keeps its value
    }
}

// Entries 3, 4 and 8 give the heart rate, workload and respiration rate as period means;
// a negative entry or a list that does not reach one leaves its row alone.
TEST(MixingChamberCalc, OptionalChannelsPresentAndAbsent)
{
    struct Case
    {
        std::vector<int32_t> channels;
        bool hr, work, resp;
    };
    const Case cases[] = {
        {{MC_O2, MC_CO2, MC_VOLUME, MC_HR, MC_WORK, 0, 0, 0, MC_RESP}, true, true, true},
        {{MC_O2, MC_CO2, MC_VOLUME, MC_HR, MC_WORK}, true, true, false},
        {{MC_O2, MC_CO2, MC_VOLUME, -1, MC_WORK, 0, 0, 0, -1}, false, true, false},
        {{MC_O2, MC_CO2, MC_VOLUME, MC_HR}, true, false, false},
    };
    const size_t frames = 1000;
    const Series hr = SineWave(frames, 120, 10, 1, MC_RATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels.size());
        CZvoOnlineCalcData record = ChamberRecord({5, 20.93, 0.03, 70}, c.channels);
        record.m_values[15] = record.m_values[16] = record.m_values[17] = -1;
        CZvoOnlineMixingChamberCalc calculator(&record);
        const CalcRun run = FeedCalculator(calculator, record,
                                           {Series(frames, 16), Series(frames, 4), RisingVolume(frames, 30), hr,
                                            Series(frames, 150), Series(frames, 22)},
                                           {MC_O2, MC_CO2, MC_VOLUME, MC_HR, MC_WORK, MC_RESP});
        ASSERT_EQ(run.rows.size(), 2u);
        double mean_hr = 0;
        for (size_t t = 0; t < 500; ++t)
            mean_hr += static_cast<double>(hr[t]);
        const std::vector<double>& r = run.rows[0].second;
        EXPECT_EQ(r[McOut::HEART_RATE], c.hr ? mean_hr / 500 : -1);
        EXPECT_EQ(r[McOut::WORKLOAD], c.work ? 150 : -1);
        EXPECT_EQ(r[McOut::RESPIRATION_RATE], c.resp ? 22 : -1);
    }
}

// A period without volume takes up no O2: the RER of the period before stays and gives the
// shares; the energy is then 0. Another with a low CO2 gives a RER below 0.7: 100 % fat.
TEST(MixingChamberCalc, RerKeptWhenVo2IsZeroAndTheFatShareLimited)
{
    CZvoOnlineCalcData record = ChamberRecord({1, 20.93, 0.03, 0}, {MC_O2, MC_CO2, MC_VOLUME});
    CZvoOnlineMixingChamberCalc calculator(&record);
    // Period 1: RER about 0.74; period 2: no volume; period 3: 0.5 % CO2.
    Series o2(300, 16.5f), co2(300, 3.5f), volume(300);
    for (size_t t = 0; t < 300; ++t) {
        volume[t] = t < 100   ? static_cast<float>(t + 1) / 100
                    : t < 200 ? 1.0f
                              : 1.0f + static_cast<float>(t - 199) / 100;
        if (t >= 200)
            co2[t] = 0.5f;
    }
    const CalcRun run = RunChamber(calculator, record, o2, co2, volume);
    ASSERT_EQ(run.rows.size(), 3u);
    const std::vector<double>& first = run.rows[0].second;
    const std::vector<double>& second = run.rows[1].second;
    const std::vector<double>& third = run.rows[2].second;
    EXPECT_NEAR(first[McOut::RER], 0.74, 0.01);
    EXPECT_NEAR(first[McOut::VO2_PER_KG], first[McOut::VO2] * 1000, 1e-9); // a weight of 0 counts as 1
    EXPECT_EQ(second[McOut::VO2], 0);
    EXPECT_EQ(second[McOut::RER], first[McOut::RER]);
    EXPECT_EQ(second[McOut::FAT_SHARE], first[McOut::FAT_SHARE]);
    EXPECT_GT(second[McOut::FAT_SHARE], 0);
    EXPECT_EQ(second[McOut::ENERGY_PER_MINUTE], 0);
    EXPECT_LT(third[McOut::RER], 0.7);
    EXPECT_EQ(third[McOut::FAT_SHARE], 100);
    EXPECT_EQ(third[McOut::CARBOHYDRATE_SHARE], 0);
}

// The pressure is the one stored when the first period ends, not at construction, and a
// pressure not above 0 counts as 760 mmHg; a calculator built with a pressure keeps it.
TEST(MixingChamberCalc, BarometricPressureTakenWhenTheFirstPeriodEnds)
{
    struct Case
    {
        int at_construction, at_start;
        double expected;
    };
    const Case cases[] = {
        {600, 700, 700.0}, {700, -1, 760.0}, {700, 0, 760.0}, {-1, 760, 760.0}, {760, 500, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at_start);
        // The recording's settings still hold the previous start's pressure.
        CAcquisitionSettings recording;
        recording.SetBarometricPressure(c.at_construction);
        CZvoOnlineCalcData record = ChamberRecord({1, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME});
        CZvoOnlineMixingChamberCalc calculator(&record, &recording);
        recording.SetBarometricPressure(c.at_start);
        const CalcRun run = RunChamber(calculator, record, Series(200, 16), Series(200, 4), RisingVolume(200, 60));
        ASSERT_EQ(run.rows.size(), 2u);
        const float pb = static_cast<float>(c.expected);
        const double factor = static_cast<double>(pb / (pb - 47.0f));
        EXPECT_EQ(CZvoOnlineMixingChamberCalc::PressureFactor(c.at_start), factor);
        EXPECT_NEAR(run.rows[0].second[McOut::MINUTE_VOLUME], 60 * factor, 1e-4);
        // A later change during the recording is not taken.
        EXPECT_NEAR(run.rows[1].second[McOut::MINUTE_VOLUME], run.rows[0].second[McOut::MINUTE_VOLUME], 1e-6);
    }
    CZvoOnlineCalcData record = ChamberRecord({1, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME});
    CZvoOnlineMixingChamberCalc fixed(&record, 747);
    const CalcRun run = RunChamber(fixed, record, Series(100, 16), Series(100, 4), RisingVolume(100, 60));
    ASSERT_EQ(run.rows.size(), 1u);
    EXPECT_NEAR(run.rows[0].second[McOut::MINUTE_VOLUME], 60 * 747.0 / 700.0, 1e-4);
}

// Two recordings side by side, each with the pressure its own start stored; without a
// recording the standard 760 mmHg serves.
TEST(MixingChamberCalc, EachRecordingCorrectsWithItsOwnPressure)
{
    CAcquisitionSettings first_recording;
    CAcquisitionSettings second_recording;
    CZvoOnlineCalcData first_record = ChamberRecord({1, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME});
    CZvoOnlineCalcData second_record = first_record;
    CZvoOnlineCalcData unrecorded_record = first_record;
    CZvoOnlineMixingChamberCalc first(&first_record, &first_recording);
    CZvoOnlineMixingChamberCalc second(&second_record, &second_recording);
    CZvoOnlineMixingChamberCalc unrecorded(&unrecorded_record);
    first_recording.SetBarometricPressure(650);
    second_recording.SetBarometricPressure(700);
    const auto minute_volume = [](CZvoOnlineMixingChamberCalc& calculator, CZvoOnlineCalcData& record) {
        const CalcRun run = RunChamber(calculator, record, Series(100, 16), Series(100, 4), RisingVolume(100, 60));
        EXPECT_EQ(run.rows.size(), 1u);
        return run.rows.empty() ? 0.0 : run.rows[0].second[McOut::MINUTE_VOLUME];
    };
    EXPECT_NEAR(minute_volume(first, first_record), 60 * 650.0 / 603.0, 1e-4);
    EXPECT_NEAR(minute_volume(second, second_record), 60 * 700.0 / 653.0, 1e-4);
    EXPECT_NEAR(minute_volume(unrecorded, unrecorded_record), 60 * 760.0 / 713.0, 1e-4);
}

// A period shorter than one frame, a channel outside the frame: no rows at all.
TEST(MixingChamberCalc, NoRowsWithoutAWholeFramePeriodOrWithAChannelOutsideTheFrame)
{
    struct Case
    {
        std::vector<double> params;
        std::vector<int32_t> channels;
    };
    const Case cases[] = {
        {{0.005, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME}}, {{0, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME}},
        {{-2, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME}},    {{}, {MC_O2, MC_CO2, MC_VOLUME}},
        {{1, 20.93, 0.03, 70}, {MC_O2, 256, MC_VOLUME}},        {{1, 20.93, 0.03, 70}, {MC_O2, MC_CO2, MC_VOLUME, 300}},
    };
    for (const Case& c : cases) {
        CZvoOnlineCalcData record = ChamberRecord(c.params, c.channels);
        CZvoOnlineMixingChamberCalc calculator(&record);
        const CalcRun run = RunChamber(calculator, record, Series(300, 16), Series(300, 4), RisingVolume(300, 60));
        EXPECT_TRUE(run.rows.empty()) << c.params.size();
        EXPECT_EQ(record.m_values, std::vector<double>(20, 0.0));
    }
}
