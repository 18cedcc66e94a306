// The spirometer volume channels: the evaluator a definition selects, the baseline phase,
// corrections and table rows, the reset modes, the pressure measured at the start of a
// recording, the mixing chamber's rising baseline and the recomputation's own rules.
#include "CAcquisitionSettings.h"
#include "CSpirometerIntegration.h"
#include "CSpirometerTable.h"
#include "CSpirometerVolumeRules.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineNLSpiroMixingChamberVol.h"
#include "CZvoOnlineNLSpirometerVolume.h"
#include "CZvoOnlineSpirometerVolume.h"
#include "CZvoTAOnlineSpirometerVolume.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int SPIROMETRY_TYPE = 4;
using Series = std::vector<float>;
using Rules = CSpirometerVolumeRules;

// Room air 22 degC with 9.5 mmHg of vapour at 760 mmHg, exhaled air 34 degC.
const std::vector<double> BODY_EXTRAS = {760, 22, 9.5, 0, 34, 50, 0, 0.1, 1, 1, 0, 0, 1};

std::vector<double> Extras(size_t n, std::initializer_list<std::pair<size_t, double>> changes = {})
{
    std::vector<double> e(BODY_EXTRAS);
    e.resize(std::max(n, e.size()), 0.0);
    for (const auto& [position, value] : changes)
        e[position] = value;
    e.resize(n);
    return e;
}

// A calibrated flowhead: step 0.1, the given gains after the 13 settings.
std::vector<double> TableExtras(const std::vector<double>& gains, double curve_type = 1, double scale = 1)
{
    std::vector<double> e = Extras(13, {{3, 3}, {7, 0.1}, {8, curve_type}, {9, scale}});
    e.insert(e.end(), gains.begin(), gains.end());
    return e;
}

CCompChannelSettings VolumeDefinition(int subtype, std::vector<double> extra, double reset_time = 0,
                                      double reset_mode = 0, double baseline_time = 0, double encoded_k = 0.165)
{
    CCompChannelSettings d = ComputedDefinition(SPIROMETRY_TYPE, subtype, 0);
    d.m_parameters[1] = reset_time;
    d.m_parameters[2] = reset_mode;
    d.m_parameters[3] = baseline_time;
    d.m_parameters[4] = encoded_k;
    d.m_extra_parameters = std::move(extra);
    return d;
}

class SpirometerChannels : public ::testing::Test
{
};

Series BreathingFlow(size_t n, double fs, double level = 0)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(level + 0.6 * std::sin(2 * M_PI * static_cast<double>(i) / (4 * fs)));
    return s;
}

} // namespace

// A calibrated flowhead with its table (at least 14 extra parameters) selects the table
// evaluators, the mixing chamber's for subtype 8; else the recorder's own spirometer (model
// 1 with at least 11); else the fixed flowhead's cubic curve, for every volume subtype.
TEST_F(SpirometerChannels, TheDefinitionSelectsTheEvaluator)
{
    struct Case
    {
        int subtype;
        std::vector<double> extra;
        const std::type_info& evaluator;
    };
    const Case cases[] = {
        {0, TableExtras({1, 1}), typeid(CZvoOnlineNLSpirometerVolume)},
        {8, TableExtras({1, 1}), typeid(CZvoOnlineNLSpiroMixingChamberVol)},
        {8, Extras(13, {{3, 3}}), typeid(CZvoOnlineSpirometerVolume)},
        {1, Extras(11, {{10, 1}}), typeid(CZvoTAOnlineSpirometerVolume)},
        {8, Extras(14, {{3, 2}, {10, 1}}), typeid(CZvoTAOnlineSpirometerVolume)},
        {2, Extras(10, {{10, 1}}), typeid(CZvoOnlineSpirometerVolume)},
        {7, Extras(11, {{10, 2}}), typeid(CZvoOnlineSpirometerVolume)},
        {-3, {}, typeid(CZvoOnlineSpirometerVolume)},
        {12, TableExtras({1, 1}), typeid(CZvoOnlineNLSpirometerVolume)},
    };
    for (const Case& c : cases) {
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(VolumeDefinition(c.subtype, c.extra), 100, nullptr), 0);
        const CZvoOnlineGenericFn& fn = *channel.GetOnlineFunction();
        EXPECT_TRUE(typeid(fn) == c.evaluator) << c.subtype << " " << c.extra.size() << ": " << typeid(fn).name();
    }
}

TEST_F(SpirometerChannels, ConstantsAndVapourPressure)
{
    EXPECT_EQ(CCompChannelSettings::SPIRO_COMPENSATION, 0.87);
    struct Case
    {
        double temperature, pressure;
    };
    const Case cases[] = {{14.9, 0}, {15, 12.8}, {22.7, 19.8}, {40.9, 55.3}, {41, 0}, {-5, 0}, {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::VapourPressure(c.temperature), c.pressure) << c.temperature;
    EXPECT_DOUBLE_EQ(Rules::CubicCalibration(0.55 * (1.3 - 1.2)), 1.2);
}

// The baseline phase: N = param3 fs frames read 0, the first fs / 10 of them skipped when
// N - fs / 10 >= 10, and the offset is the mean of the rest; the fixed-baseline choice has no
// phase and takes param3 itself.
TEST_F(SpirometerChannels, BaselinePhase)
{
    struct Case
    {
        double fs, seconds, fixed;
        int samples, skipped;
        double offset; // for a ramp whose frame k (counted from 1) holds k
    };
    const Case cases[] = {
        {100, 5, 0, 500, 10, (11 + 500) / 2.0}, // frames 11 to 500
        {100, 0.15, 0, 15, 0, 8},               // 15 - 10 < 10: all 15 averaged
        {100, 0, 0, 0, 0, 0},
        {100, 0.35, 1, 0, 10, 0.35},
    };
    for (const Case& c : cases) {
        ComputeBench bench(c.fs);
        Series ramp(700);
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<float>(i + 1);
        bench.AddSource(0, ramp);
        bench.AddComputed(VolumeDefinition(1, Extras(7, {{6, c.fixed}}), 0, 0, c.seconds));
        ASSERT_EQ(bench.SetupOnline(), 0);
        bench.RunFrames(0, ramp.size());
        const auto& fn = dynamic_cast<const CZvoOnlineSpirometerVolume&>(*bench.Channel(0).GetOnlineFunction());
        EXPECT_EQ(fn.GetIntegration().m_baseline_samples, c.samples);
        EXPECT_EQ(fn.GetIntegration().m_skipped_samples, c.skipped);
        EXPECT_NEAR(fn.GetIntegration().m_offset, c.offset, 1e-9) << c.seconds;
        bench.EndOnline();
        const Series online = bench.Stored(0);
        for (int i = 0; i < c.samples; ++i)
            ASSERT_EQ(online[static_cast<size_t>(i)], 0) << i;
        EXPECT_NE(online[static_cast<size_t>(c.samples)], 0);
    }
}

// The corrections: subtype 0 scales expired flow by 0.87; BTPS at P = 760, X = 0 and
// T_in = 37 has G = 760 / 713; STPD with five extra parameters has fT from both temperatures
// and the exhaled vapour pressure (with three, the inhaled air's); flowhead 1 multiplies the scale by 5, 2 divides it
// by 0.264, 4 keeps k.
TEST_F(SpirometerChannels, CorrectionsAndFlowheadFactors)
{
    struct Case
    {
        int subtype;
        std::vector<double> extra;
        double expired, scale;
    };
    const double k = 1.0;                              // encoded 0.165
    const double stpd_fw = (760 - 39.9) / (760 - 9.5); // vapour at 34 degC
    const Case cases[] = {
        {0, {}, 0.87, k},
        {1, Extras(5), 1, k},
        {7, {760, 37, 0}, (760 - 47.1) / 760, k * (310 / 310.0) * (760 / 713.0)},
        {2, Extras(5), (295 / 307.0) * stpd_fw, k * (273 / 295.0) * ((760 - 9.5) / 760)},
        {2, Extras(4), (760 - 19.8) / (760 - 9.5), k * (273 / 295.0) * ((760 - 9.5) / 760)},
        {2, Extras(2), 1, k},
        {1, Extras(4, {{3, 1}}), 1, 5 * k},
        {1, Extras(4, {{3, 2}}), 1, k / 0.264},
        {1, Extras(4, {{3, 4}}), 1, k},
    };
    for (const Case& c : cases) {
        CCompChannelSettings d = VolumeDefinition(c.subtype, c.extra);
        d.m_parameters[0] = 100;
        const CZvoOnlineSpirometerVolume fn(&d);
        EXPECT_NEAR(fn.GetExpiredFactor(), c.expired, 1e-12) << c.subtype << " " << c.extra.size();
        EXPECT_NEAR(fn.GetScale(), c.scale, 1e-12) << c.subtype << " " << c.extra.size();
    }
}

// Table rows: with h = 10 rows a quotient of -3.7 takes row 13 of two halves and row 3 of one
// table, and adds -3.7 steps, not -3; a quotient beyond the table takes its last row; a table
// of fewer than two rows adds nothing; a step of 0 adds nothing.
TEST_F(SpirometerChannels, TableRows)
{
    std::vector<double> gains(20);
    for (size_t i = 0; i < gains.size(); ++i)
        gains[i] = 1 + static_cast<double>(i) / 100;
    struct Case
    {
        std::vector<double> extra;
        double y;
        int row;
        double increment; // before the division by fs
    };
    const Case cases[] = {
        {TableExtras(gains, 1), -0.37, 13, -3.7 * 0.5 * 1.13},
        {TableExtras(std::vector<double>(gains.begin(), gains.begin() + 10), 2), -0.37, 3, -3.7 * 0.5 * 1.03},
        {TableExtras(gains, 1), 0.37, 3, 3.7 * 1.03},
        {TableExtras(gains, 1), 5.55, 9, 55.5 * 1.09},
        {TableExtras(gains, 1), -5.55, 19, -55.5 * 0.5 * 1.19},
        {TableExtras(gains, 1), -0.05, 0, -0.5 * 1.0},
        {TableExtras({1.5}, 1), 0.37, -1, 0},
        {TableExtras({1.5}, 2), 0.37, 0, 3.7 * 1.5},
        {TableExtras({}, 2), 0.37, -1, 0},
    };
    for (const Case& c : cases) {
        CCompChannelSettings d = VolumeDefinition(0, c.extra);
        const CSpirometerTable table(d);
        double r;
        int64_t i;
        ASSERT_TRUE(table.Steps(c.y, r, i));
        EXPECT_EQ(table.Row(i), c.row) << c.y;
        EXPECT_NEAR(table.Increment(c.y, 0.5), c.increment, 1e-12) << c.y;
    }
    CCompChannelSettings zero_step = VolumeDefinition(0, TableExtras(gains, 1));
    zero_step.m_extra_parameters[7] = 0;
    EXPECT_EQ(CSpirometerTable(zero_step).Increment(0.3, 1), 0);
    EXPECT_EQ(CSpirometerTable(zero_step).Increment(0, 1), 0);
    EXPECT_EQ(CSpirometerTable(VolumeDefinition(0, TableExtras(gains, 1))).Increment(1e300, 1), 0);
}

// The reset modes at the start of each inspiration (the corrected signal turning from below
// 0 to above 0): mode 2 at every one; mode 1 only once R frames have passed since the last
// reset; mode 3 lets the volume decay by e^(-1/R) per frame before each increment, to 0 every
// frame for R = 0; other modes never reset.
TEST_F(SpirometerChannels, ResetModes)
{
    const double fs = 100;
    // A breath every 4 s, inspiration first; expired flow times 0.87, so that the volume
    // grows from breath to breath.
    const Series flow = BreathingFlow(2400, fs);
    auto volumes = [&](double reset_time, double mode) {
        ComputeBench bench(fs);
        bench.AddSource(0, flow);
        bench.AddComputed(VolumeDefinition(0, {}, reset_time, mode));
        return bench.RunOnline()[0];
    };
    // Mode 2: at the start of each breath (frames 400, 800, ...) the volume restarts at the
    // first trapezoid.
    const Series every = volumes(0, 2);
    const Series none = volumes(0, 0);
    for (size_t start = 401; start < flow.size(); start += 400) {
        EXPECT_LT(std::fabs(every[start]), 0.02) << start;
        EXPECT_NEAR(every[start + 100] - every[start], none[start + 100] - none[start], 1e-4) << start;
    }
    // Mode 1 after 6 s: of the breaths at 4, 8, 12, 16 and 20 s only those at 8 and 16 s reset.
    const Series after = volumes(6, 1);
    EXPECT_LT(std::fabs(after[801]), 0.02);
    EXPECT_GT(std::fabs(after[1201]), 0.02);
    EXPECT_LT(std::fabs(after[1601]), 0.02);
    EXPECT_GT(std::fabs(after[2001]), 0.02);
    // Mode 3 with R = 100 frames: between two frames the volume is the last one times e^(-1/100)
    // plus the frame's trapezoid, which mode 0 shows as its step.
    const Series decaying = volumes(1, 3);
    const double decay = std::exp(-1.0 / 100);
    for (size_t i = 1; i < 2000; i += 97)
        EXPECT_NEAR(decaying[i], decaying[i - 1] * decay + (none[i] - none[i - 1]), 1e-5) << i;
    const Series instant = volumes(0, 3);
    for (size_t i = 1; i < 2000; i += 97)
        EXPECT_NEAR(instant[i], none[i] - none[i - 1], 1e-5) << i;
    EXPECT_EQ(volumes(2, 7), none);
    EXPECT_EQ(volumes(2, -1), none);
}

// The start of a recording stores the pressure it measured after the evaluators were built;
// the evaluators that use it take it at the first frame (760 when none was measured), so a
// recording never uses the previous one's pressure. The fixed flowhead's curve uses P.
TEST_F(SpirometerChannels, MeasuredPressureIsTakenAtTheFirstFrame)
{
    const double fs = 100;
    const Series flow = BreathingFlow(400, fs);
    struct Case
    {
        const char* what;
        int subtype;
        std::vector<double> extra;
    };
    const Case cases[] = {
        {"spirometer", 2, Extras(12, {{10, 1}, {11, 1}})},
        {"table", 7, TableExtras({1, 1.1, 1.2, 1.3})},
        {"chamber", 8, TableExtras({1, 1.1, 1.2, 1.3})},
    };
    for (Case c : cases) {
        if (c.extra.size() > 11)
            c.extra[11] = 1;
        auto record = [&](float before, float measured) {
            ComputeBench bench(fs);
            bench.AddSource(0, flow);
            bench.AddComputed(VolumeDefinition(c.subtype, c.extra));
            // The recording's settings still hold the previous start's pressure.
            bench.settings.SetBarometricPressure(static_cast<int>(before));
            EXPECT_EQ(bench.SetupOnline(), 0);
            bench.settings.SetBarometricPressure(static_cast<int>(measured));
            bench.RunFrames(0, flow.size());
            bench.EndOnline();
            return bench.Stored(0);
        };
        const Series previous_then_650 = record(600, 650);
        EXPECT_EQ(previous_then_650, record(650, 650)) << c.what;
        EXPECT_NE(previous_then_650, record(600, 600)) << c.what;
        EXPECT_EQ(record(600, -1), record(760, 760)) << c.what;
    }
    // Without extra parameter 11 the pressure is extra parameter 0, whatever was measured.
    auto unmeasured = [&](float pressure) {
        ComputeBench bench(fs);
        bench.AddSource(0, flow);
        bench.AddComputed(VolumeDefinition(2, Extras(12, {{10, 1}})));
        bench.settings.SetBarometricPressure(static_cast<int>(pressure));
        return bench.RunOnline()[0];
    };
    EXPECT_EQ(unmeasured(500), unmeasured(760));
}

// Two recordings (of two documents) run side by side: each start stores the pressure its own
// unit measured in its own settings, and each evaluator uses its own recording's.
TEST_F(SpirometerChannels, TwoRecordingsEachUseTheirOwnMeasuredPressure)
{
    const double fs = 100;
    const Series flow = BreathingFlow(400, fs);
    const CCompChannelSettings definition = VolumeDefinition(2, Extras(12, {{10, 1}, {11, 1}}));
    auto alone = [&](int pressure) {
        ComputeBench bench(fs);
        bench.AddSource(0, flow);
        bench.AddComputed(definition);
        bench.settings.SetBarometricPressure(pressure);
        return bench.RunOnline()[0];
    };
    ComputeBench first(fs);
    ComputeBench second(fs);
    for (ComputeBench* bench : {&first, &second}) {
        bench->AddSource(0, flow);
        bench->AddComputed(definition);
        EXPECT_EQ(bench->SetupOnline(), 0);
    }
    first.settings.SetBarometricPressure(650);
    second.settings.SetBarometricPressure(700);
    for (size_t frame = 0; frame < flow.size(); ++frame) {
        first.RunFrames(frame, frame + 1);
        second.RunFrames(frame, frame + 1);
    }
    first.EndOnline();
    second.EndOnline();
    const Series at_650 = alone(650);
    ASSERT_NE(at_650, alone(700));
    EXPECT_EQ(first.Stored(0), at_650);
    EXPECT_EQ(second.Stored(0), alone(700));
}

// The mixing chamber's baseline: the mean of the baseline phase, then at the end of the first
// 300 s and of every 10 s after it the lowest averaged value of that window when higher;
// it never moves down.
TEST_F(SpirometerChannels, MixingChamberBaselineOnlyRises)
{
    const double fs = 10;
    Series flow(9000);
    for (size_t i = 0; i < flow.size(); ++i) {
        const double t = static_cast<double>(i) / fs;
        const double drift = t < 600 ? -0.5 + t / 400 : 1 - (t - 600) / 150;
        flow[i] = static_cast<float>(drift + 0.3 * std::sin(2 * M_PI * t / 4));
    }
    ComputeBench bench(fs);
    bench.AddSource(0, flow);
    bench.AddComputed(VolumeDefinition(8, TableExtras({1, 1.1, 1.2, 1.3}), 0, 0, 1));
    ASSERT_EQ(bench.SetupOnline(), 0);
    const auto& fn = dynamic_cast<const CZvoOnlineNLSpiroMixingChamberVol&>(*bench.Channel(0).GetOnlineFunction());
    EXPECT_EQ(fn.GetAverageTaps(), 3); // trunc(1.2 + 1) made odd
    double offset = 0;
    std::vector<double> raised_at;
    for (size_t t = 0; t < flow.size(); ++t) {
        bench.RunFrames(t, t + 1);
        const double now = fn.GetIntegration().m_offset;
        if (t > 10) {
            ASSERT_GE(now, offset) << t;
            if (now > offset)
                raised_at.push_back(static_cast<double>(t));
        }
        offset = now;
    }
    bench.EndOnline();
    ASSERT_FALSE(raised_at.empty());
    // The first raise ends the first 300 s after the 10 baseline frames; later ones come 10 s apart.
    EXPECT_GE(raised_at.front(), 3009);
    for (size_t k = 1; k < raised_at.size(); ++k)
        EXPECT_EQ(std::fmod(raised_at[k] - raised_at.front(), 100), 0) << raised_at[k];
    // The drift turns down at 600 s: no raise after the window that holds the turn.
    EXPECT_LT(raised_at.back(), 6200);
}

// The recomputation: no baseline phase (the mean of smoothed samples 10 to 499 at 100/s over
// 5 s, and the volume moves from sample 0); the pressure measured below 400 mmHg counts as
// 760 offline while online takes it; the calibrated syringe with a baseline as long as the
// record is all 0.
TEST_F(SpirometerChannels, RecomputationRules)
{
    const double fs = 100;
    const Series flow = BreathingFlow(1200, fs, 0.05);
    // The channel's online and recomputed series, each over a block of its own.
    auto both = [&](const CCompChannelSettings& definition, float recording_pressure) {
        ComputeBench recorded(fs);
        recorded.AddSource(0, flow);
        recorded.AddComputed(definition);
        recorded.settings.SetBarometricPressure(static_cast<int>(recording_pressure));
        const Series online = recorded.RunOnline()[0];
        ComputeBench recomputed(fs);
        recomputed.AddSource(0, flow);
        recomputed.AddComputed(definition);
        EXPECT_EQ(recomputed.RunOffline()[0], 0);
        return std::make_pair(online, recomputed.Stored(0));
    };
    const auto [online, recomputed] = both(VolumeDefinition(0, {}, 0, 0, 5), 760);
    EXPECT_NE(recomputed[0], 0);
    EXPECT_EQ(online[499], 0);
    EXPECT_NE(online[500], 0);

    CCompChannelSettings measured = VolumeDefinition(2, Extras(12, {{10, 1}, {11, 1}}));
    measured.m_start_barometric_pressure = 350;
    CCompChannelSettings standard = measured;
    standard.m_start_barometric_pressure = 760;
    const auto at_350 = both(measured, 350);
    const auto at_760 = both(standard, 760);
    EXPECT_NE(at_350.first, at_760.first);
    EXPECT_EQ(at_350.second, at_760.second);

    ComputeBench syringe(fs);
    syringe.AddSource(0, flow);
    syringe.AddComputed(VolumeDefinition(1, TableExtras({1, 1.1, 1.2, 1.3}), 0, 0, 12));
    syringe.AddComputed(VolumeDefinition(1, TableExtras({1, 1.1, 1.2, 1.3}), 0, 0, 11.99));
    syringe.RunOffline();
    EXPECT_EQ(syringe.Stored(0), Series(flow.size(), 0.0f));
    EXPECT_NE(syringe.Stored(1).back(), 0);
}
