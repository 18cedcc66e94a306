// The pressure-volume loop channels (catheter volumes, admittance volume and conductances,
// wall stress) and the value-bar feed channels, online and offline.
#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineBPToolBar.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlinePVLStressData.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "CZvoOnlinePVLoopToolBar.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

using Series = std::vector<float>;
constexpr int PV_LOOP = 17;
constexpr int ADMITTANCE_VOLUME = 2, BLOOD_CONDUCTANCE = 3, MUSCLE_CONDUCTANCE = 4, WALL_STRESS = 5;

// The admittance set-up's default definition; flat_phases sets every calibration phase 0.
CCompChannelSettings AdmittanceDefinition(int subtype, bool flat_phases, int magnitude = 0, int phase = 1)
{
    CCompChannelSettings d = ComputedDefinition(PV_LOOP, subtype, magnitude, phase);
    d.m_parameters[1] = 120000;
    d.m_parameters[2] = 0;
    d.m_parameters[3] = 1635;
    d.m_parameters[4] = 2345;
    const double x[] = {500, 1000, 2000, 3000, 4000, 5000};
    const double y[] = {4, 3, 2, 1, 0.5, 0.5};
    for (int k = 0; k < 6; ++k) {
        d.m_extra_parameters.push_back(x[k]);
        d.m_extra_parameters.push_back(flat_phases ? 0 : y[k]);
    }
    d.m_extra_parameters.insert(d.m_extra_parameters.end(), {25, 4.5, 2});
    return d;
}

Series OneChannelOffline(ComputeBench& bench, const CCompChannelSettings& d, int* code = nullptr)
{
    bench.AddComputed(d);
    const std::vector<int> codes = bench.RunOffline();
    if (code)
        *code = codes.back();
    return bench.Stored(bench.ComputedCount() - 1);
}

} // namespace

// Volume = source x param2 - param1 (subtype 0) or param2 x (source - param1) (subtype 1,
// Baan's equation); the default (1 and 0) copies the source.
TEST(PVLoopChannels, CatheterVolumes)
{
    const Series conductance = {0, 1.5f, -2, 1000.25f};
    for (const int subtype : {0, 1}) {
        ComputeBench bench(1000);
        bench.AddSource(0, conductance);
        CCompChannelSettings d = ComputedDefinition(PV_LOOP, subtype);
        d.m_parameters[1] = 0;
        d.m_parameters[2] = 1;
        EXPECT_EQ(OneChannelOffline(bench, d), conductance);
        d.m_parameters[1] = 12.5;
        d.m_parameters[2] = 0.3;
        Series expected;
        for (const float g : conductance)
            expected.push_back(static_cast<float>(subtype == 0 ? static_cast<double>(g) * 0.3 - 12.5
                                                               : 0.3 * (static_cast<double>(g) - 12.5)));
        EXPECT_EQ(OneChannelOffline(bench, d), expected);
    }
}

// With flat calibration phases and phase 0, 2345 and 1635 uS are 25 uL apart (gamma about
// -27428.65); 2000 uS at 5 degrees has about 173.39 uS of muscle and 1819.0 of blood
// conductance. In millisiemens the same numbers give millilitres.
TEST(PVLoopChannels, AdmittanceVolumeAndConductancesByWeisEquation)
{
    ComputeBench bench(1000);
    bench.AddSource(0, {2345, 1635, 2000});
    bench.AddSource(1, {0, 0, 5});
    const Series volume = OneChannelOffline(bench, AdmittanceDefinition(ADMITTANCE_VOLUME, true));
    ASSERT_EQ(volume.size(), 3u);
    EXPECT_NEAR(volume[0], 87.49, 0.01);
    EXPECT_NEAR(volume[1], 62.49, 0.01);
    EXPECT_NEAR(volume[0] - volume[1], 25, 1e-3);
    const Series muscle = OneChannelOffline(bench, AdmittanceDefinition(MUSCLE_CONDUCTANCE, true));
    const Series blood = OneChannelOffline(bench, AdmittanceDefinition(BLOOD_CONDUCTANCE, true));
    EXPECT_EQ(muscle[0], 0);
    EXPECT_NEAR(muscle[2], 173.39, 0.01);
    EXPECT_NEAR(blood[2], 1819.0, 0.1);
    EXPECT_NEAR(blood[2] + muscle[2], 2000 * std::cos(5 * 3.14159 / 180), 1e-3);

    ComputeBench milli(1000);
    milli.AddSource(0, {2.345f, 1.635f});
    milli.AddSource(1, {0, 0});
    CCompChannelSettings d = AdmittanceDefinition(ADMITTANCE_VOLUME, true);
    d.m_parameters[2] = 10;
    d.m_parameters[3] = 1.635;
    d.m_parameters[4] = 2.345;
    d.m_extra_parameters[12] = 0.025;
    const Series ml = OneChannelOffline(milli, d);
    ASSERT_EQ(ml.size(), 2u);
    EXPECT_NEAR(ml[0] - ml[1], 0.025, 1e-6);
    EXPECT_NEAR(ml[0], 0.08749, 1e-5);
}

// The catheter's own phase comes from the line of the segment the magnitude falls in,
// extended beyond the first and last points: muscle conductance at phase 0 is
// -sin(phi) x m x c.
TEST(PVLoopChannels, CatheterPhaseLinesAndTheirExtensions)
{
    const Series magnitudes = {100, 500, 999, 1000, 2500, 3999, 4500, 7000};
    ComputeBench bench(1000);
    bench.AddSource(0, magnitudes);
    bench.AddSource(1, Series(magnitudes.size(), 0));
    const Series muscle = OneChannelOffline(bench, AdmittanceDefinition(MUSCLE_CONDUCTANCE, false));
    const double x[] = {500, 1000, 2000, 3000, 4000, 5000};
    const double y[] = {4, 3, 2, 1, 0.5, 0.5};
    for (size_t i = 0; i < magnitudes.size(); ++i) {
        const double m = magnitudes[i];
        size_t j = 0;
        while (j < 4 && m >= x[j + 1])
            ++j;
        const double phi = y[j] + (y[j + 1] - y[j]) / (x[j + 1] - x[j]) * (m - x[j]);
        EXPECT_NEAR(muscle[i], -std::sin(phi * 3.14159 / 180) * m * 120000 / 120637.056, 1e-3 * m / 1000) << m;
    }
}

// Laplace: 100 x 10 / (2 x 2) = 250, online and offline; a zero thickness is infinite.
TEST(PVLoopChannels, WallStressOnlineAndOffline)
{
    ComputeBench bench(1000);
    bench.AddSource(0, {100, 80, 3, 0});
    bench.AddSource(1, {10, 5, 7, 4});
    bench.AddSource(2, {2, 0.5f, 0, 0});
    CCompChannelSettings d = ComputedDefinition(PV_LOOP, WALL_STRESS, 0, 1);
    d.m_source_channels[2] = 2;
    bench.AddComputed(d);
    const Series online = bench.RunOnline()[0];
    ASSERT_NE(dynamic_cast<const CZvoOnlinePVLStressData*>(bench.Channel(0).GetOnlineFunction()), nullptr);
    bench.RunOffline();
    const Series offline = bench.Stored(0);
    ASSERT_EQ(offline.size(), 4u);
    ASSERT_EQ(online.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(offline[i], online[i]) << i;
    EXPECT_TRUE(std::isnan(online[3]));
    EXPECT_EQ(offline[0], 250);
    EXPECT_EQ(offline[1], 400);
    EXPECT_TRUE(std::isinf(offline[2]));
    EXPECT_TRUE(std::isnan(offline[3]));
}

// Without a calibration table, or without the phase, diameter or thickness series, the
// channel stays empty; the volumes and conductances give 0 while recording.
TEST(PVLoopChannels, ChannelsWithoutTheirInputsStayEmpty)
{
    ComputeBench bench(1000);
    bench.AddSource(0, {2000, 2100});
    bench.AddSource(1, {3, 4});
    CCompChannelSettings short_table = AdmittanceDefinition(ADMITTANCE_VOLUME, false);
    short_table.m_extra_parameters.resize(14);
    CCompChannelSettings no_phase = AdmittanceDefinition(MUSCLE_CONDUCTANCE, false, 0, 7);
    CCompChannelSettings no_thickness = ComputedDefinition(PV_LOOP, WALL_STRESS, 0, 1);
    no_thickness.m_source_channels[2] = 9;
    CCompChannelSettings no_diameter = ComputedDefinition(PV_LOOP, 6, 0, -1);
    no_diameter.m_source_channels[2] = 1;
    for (const CCompChannelSettings& d : {short_table, no_phase, no_thickness, no_diameter}) {
        int code = -1;
        EXPECT_TRUE(OneChannelOffline(bench, d, &code).empty()) << d.m_subtype;
        EXPECT_EQ(code, 0);
    }
    ComputeBench online(1000);
    online.AddSource(0, {2000, 2100});
    online.AddSource(1, {3, 4});
    online.AddComputed(AdmittanceDefinition(ADMITTANCE_VOLUME, false));
    EXPECT_EQ(online.SetupOnline(), 0);
    online.EndOnline();
    EXPECT_EQ(online.RunOnline()[0], (Series{0, 0}));
}

namespace {

// A document's list of online-calculation records, numbered from 1, with the records of
// the four feeds.
struct FeedDocument
{
    std::array<CZvoOnlineCalcData, 12> records;
    std::vector<CZvoOnlineCalcData*> list;
    CChannelUnitsSettings pressure_units;

    FeedDocument()
    {
        for (CZvoOnlineCalcData& r : records)
            list.push_back(&r);
        pressure_units.m_display_min = 0;
        pressure_units.m_display_max = 200;
    }
    CZvoOnlineCalcData& Record(int number) { return records[static_cast<size_t>(number - 1)]; }
};

// A pressure pulse of 0.8 s with beat-to-beat variation, and a volume that follows it.
Series FeedPressure(size_t frames, double rate)
{
    Series p(frames);
    for (size_t t = 0; t < frames; ++t) {
        const double s = static_cast<double>(t) / rate;
        p[t] = static_cast<float>(80 + 40 * std::pow(std::max(0.0, std::sin(2 * M_PI * s / 0.8)), 2) +
                                  3 * std::sin(2 * M_PI * s / 7.3));
    }
    return p;
}

// Runs the calculator over the given frames on its own copy of the record, inputs renumbered
// 0, 1, 2: the result at index after each frame.
template <class Calculator, class... Extra>
Series DirectRun(const CZvoOnlineCalcData& record, double rate, const std::vector<Series>& inputs, int index,
                 Extra... extra)
{
    CZvoOnlineCalcData copy;
    copy.CopySettings(record);
    copy.m_sampling_rate = rate;
    for (size_t k = 0; k < inputs.size(); ++k)
        copy.m_channels[k] = static_cast<int32_t>(k);
    for (const size_t optional : {3u, 4u, 8u}) {
        if (record.m_type == CZvoOnlineCalcData::TYPE_MIXING_CHAMBER && optional < copy.m_channels.size())
            copy.m_channels[optional] = -1;
    }
    Calculator calculator(&copy, extra...);
    std::array<float, 256> frame{};
    Series out;
    for (size_t t = 0; t < inputs[0].size(); ++t) {
        for (size_t k = 0; k < inputs.size(); ++k)
            frame[k] = inputs[k][t];
        calculator.Eval(frame.data());
        out.push_back(static_cast<float>(copy.m_values.at(static_cast<size_t>(index))));
    }
    return out;
}

CCompChannelSettings FeedDefinition(int category, int subtype, FeedDocument& doc)
{
    CCompChannelSettings d = ComputedDefinition(category, subtype, 0);
    d.m_online_calc_list = &doc.list;
    return d;
}

} // namespace

// Each feed re-runs its calculator over the stored inputs the record names (renumbered for
// the re-run) and follows the chosen result; the document's record is left as it was.
TEST(ValueBarFeedChannels, OfflineReRunEqualsTheCalculatorOverTheSameFrames)
{
    const double rate = 200;
    const size_t frames = 4000;
    FeedDocument doc;
    ComputeBench bench(rate);
    const Series pressure = FeedPressure(frames, rate);
    Series volume(frames), o2(frames), co2(frames), cumulative(frames);
    for (size_t t = 0; t < frames; ++t) {
        volume[t] = 150 - (pressure[t] - 80);
        co2[t] = static_cast<float>(2.5 + 2.5 * std::sin(2 * M_PI * static_cast<double>(t) / (rate * 4.1)));
        o2[t] = 20.9f - 1.1f * co2[t];
        cumulative[t] = static_cast<float>(static_cast<double>(t) * 0.004);
    }
    bench.AddSource(0, pressure).m_display_max = 200;
    bench.AddSource(7, volume);
    bench.AddSource(12, o2);
    bench.AddSource(13, co2);
    bench.AddSource(14, cumulative);
    bench.AddSource(15, Series(frames, 130)); // a heart rate the re-run does not read

    CZvoOnlineCalcData& pv = doc.Record(1);
    pv.m_channels = {0, 7};
    pv.m_params = {0, 110, 95};
    CZvoOnlineCalcData& bp = doc.Record(2);
    bp.m_channels = {0};
    bp.m_params = {0, 110, 95};
    CZvoOnlineCalcData& mb = doc.Record(10);
    mb.m_channels = {12, 13, 14};
    mb.m_params = {0, 3.5, 1.5, 20.93, 0.03, 70, 2};
    CZvoOnlineCalcData& mc = doc.Record(11);
    mc.m_type = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
    mc.m_channels = {12, 13, 14, 15};
    mc.m_params = {2, 20.93, 0.03, 70};
    mc.m_values.assign(20, -3.0);

    struct Case
    {
        int category, subtype;
        Series expected;
    };
    const Case cases[] = {
        {100, 2, DirectRun<CZvoOnlinePVLoopCalc>(pv, rate, {pressure, volume}, 2)},
        {100, 13, DirectRun<CZvoOnlinePVLoopCalc>(pv, rate, {pressure, volume}, 13)},
        {101, 8, DirectRun<CZvoOnlineBPCalc>(bp, rate, {pressure}, 8)},
        {101, 16, DirectRun<CZvoOnlineBPCalc>(bp, rate, {pressure}, 16)},
        {102, 2, DirectRun<CZvoOnlineMBCartCalc>(mb, rate, {o2, co2, cumulative}, 2)},
        {103, 14, DirectRun<CZvoOnlineMixingChamberCalc>(mc, rate, {o2, co2, cumulative}, 14, 700.0)},
        {103, 16, DirectRun<CZvoOnlineMixingChamberCalc>(mc, rate, {o2, co2, cumulative}, 16, 700.0)},
    };
    const CZvoOnlineCalcData before = mc;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.subtype);
        CCompChannelSettings d = FeedDefinition(c.category, c.subtype, doc);
        d.m_start_barometric_pressure = 700;
        int code = -1;
        const Series got = OneChannelOffline(bench, d, &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(got, c.expected);
        if (c.category == 103 && c.subtype == 16)
            continue; // an absent channel's row: no steps
        // A value that steps where the calculator writes a row, and holds in between.
        size_t steps = 0;
        for (size_t t = 1; t < got.size(); ++t)
            steps += got[t] != got[t - 1];
        EXPECT_GT(steps, 0u);
        EXPECT_LT(steps, got.size() / 50);
    }
    // The heart-rate channel is not among the re-run's inputs: its row keeps the copy's 0.
    EXPECT_EQ(cases[6].expected.back(), 0);
    EXPECT_EQ(doc.Record(11).m_values, before.m_values);
    EXPECT_EQ(doc.Record(11).m_channels, before.m_channels);
    EXPECT_EQ(doc.Record(1).m_channels, (std::vector<int32_t>{0, 7}));
}

// Feeds that cannot run leave the dispatcher's zeros: a subtype out of range, a record with
// too few inputs, an input outside the tables or without data, no record in the list.
TEST(ValueBarFeedChannels, FeedsThatCannotRunWriteNothing)
{
    FeedDocument doc;
    ComputeBench bench(200);
    bench.AddSource(0, FeedPressure(600, 200));
    doc.Record(2).m_channels = {0};
    doc.Record(1).m_channels = {0};
    doc.Record(11).m_channels = {0, 0, 300};
    doc.Record(10).m_channels = {0, 0, 44};
    struct Case
    {
        int category, subtype;
    };
    const Case cases[] = {{101, 17}, {101, -1}, {100, 20}, {100, 3}, {103, 2}, {102, 2}, {103, 19}};
    for (const Case& c : cases) {
        CCompChannelSettings d = FeedDefinition(c.category, c.subtype, doc);
        int code = -1;
        EXPECT_EQ(OneChannelOffline(bench, d, &code), Series(600, 0.0f)) << c.category << "/" << c.subtype;
        EXPECT_EQ(code, 0);
    }
    std::vector<CZvoOnlineCalcData*> short_list = {doc.list[0]};
    CCompChannelSettings d = FeedDefinition(101, 3, doc);
    d.m_online_calc_list = &short_list;
    EXPECT_EQ(OneChannelOffline(bench, d), Series(600, 0.0f));
    short_list[0] = nullptr;
    d.m_function_type = 100;
    EXPECT_EQ(OneChannelOffline(bench, d), Series(600, 0.0f));
}

// Online the pressure-volume loop and blood-pressure feeds give the live record's result
// on every frame; a subtype beyond the highest follows result 0, a result the record does
// not hold reads 0. The metabolic feeds give 0.
TEST(ValueBarFeedChannels, OnlineFeedsFollowTheLiveRecord)
{
    FeedDocument doc;
    doc.Record(1).m_values.assign(20, 0.0);
    doc.Record(2).m_values.assign(5, 0.0);
    struct Case
    {
        int category, subtype, index;
    };
    const Case cases[] = {{100, 13, 13}, {100, 19, 19}, {100, 20, 0}, {101, 4, 4}, {101, 17, 0}, {101, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.subtype);
        ComputeBench bench(100);
        bench.AddSource(0, Series(3, 1));
        bench.AddComputed(FeedDefinition(c.category, c.subtype, doc));
        ASSERT_EQ(bench.SetupOnline(), 0);
        const CZvoOnlineGenericFn* fn = bench.Channel(0).GetOnlineFunction();
        CZvoOnlineCalcData& record = doc.Record(c.category == 100 ? 1 : 2);
        if (c.category == 100)
            EXPECT_EQ(dynamic_cast<const CZvoOnlinePVLoopToolBar&>(*fn).GetIndex(), c.index);
        else
            EXPECT_EQ(dynamic_cast<const CZvoOnlineBPToolBar&>(*fn).GetIndex(), c.index);
        const bool held = static_cast<size_t>(c.index) < record.m_values.size();
        if (held)
            record.m_values[static_cast<size_t>(c.index)] = 42.5;
        bench.RunFrames(0, 1);
        if (held)
            record.m_values[static_cast<size_t>(c.index)] = -7;
        bench.RunFrames(1, 2);
        bench.EndOnline();
        EXPECT_EQ(bench.Stored(0), held ? Series({42.5f, -7}) : Series({0, 0}));
        if (held)
            record.m_values[static_cast<size_t>(c.index)] = 0;
    }
    for (const int category : {102, 103}) {
        ComputeBench bench(100);
        bench.AddSource(0, Series(3, 5));
        bench.AddComputed(FeedDefinition(category, 2, doc));
        EXPECT_EQ(bench.RunOnline()[0], Series(3, 0.0f));
    }
}
