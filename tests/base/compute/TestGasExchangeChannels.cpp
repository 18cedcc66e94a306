// The gas-exchange channels: breath-by-breath uptake and output, the respiratory exchange
// ratio, the energy estimate and the minute ventilation, online and offline.
#include "CZvoOnlineSpiroVe.h"
#include "CZvoOnlineV02Data.h"
#include "CZvoOnlineVC02Data.h"
#include "CZvoPeriodic.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int SPIROMETRY = 4;
constexpr int GAS_VO2 = 3, GAS_VCO2 = 4, GAS_RER = 5, GAS_ENERGY = 6, GAS_VE = 9;
using Series = std::vector<float>;

Series GasRamp(size_t n, float first, float step)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = first + step * static_cast<float>(i);
    return s;
}

CCompChannelSettings GasDefinition(int subtype, int ch1, int ch2, double p1 = 0, double p2 = 0, double p3 = 0,
                                   double p4 = 0)
{
    CCompChannelSettings d = ComputedDefinition(SPIROMETRY, subtype, ch1, ch2);
    d.m_parameters[1] = p1;
    d.m_parameters[2] = p2;
    d.m_parameters[3] = p3;
    d.m_parameters[4] = p4;
    return d;
}

// Breaths of 200 samples: the O2 at 16.2 % from phase 100 to 179, 20.9 % otherwise; the
// volume peaks at phase 20, inside the stretch above 17 % that marks a breath.
struct GasBreaths
{
    Series o2, volume;
};

GasBreaths RegularBreaths(size_t breaths)
{
    GasBreaths b;
    for (size_t t = 0; t < breaths * 200; ++t) {
        const size_t phase = t % 200;
        b.o2.push_back(phase >= 100 && phase < 180 ? 16.2f : 20.9f);
        b.volume.push_back(
            static_cast<float>(0.3 - 0.3 * std::cos(2 * M_PI * (static_cast<double>(phase) - 120) / 200)));
    }
    return b;
}

} // namespace

// While recording the uptake and output give 0; the factory hands the uptake the body
// weight (at least 1) and the inhaled concentration when both are given, else 1 and 0.
TEST(GasExchangeChannels, OnlineEvaluatorsAndTheirConstructionValues)
{
    struct Case
    {
        std::vector<double> extra;
        double weight, inhaled;
    };
    const Case cases[] = {
        {{}, 1, 0}, {{80}, 1, 0}, {{0.5, 20.93}, 1, 20.93}, {{70, 0.03, 5}, 70, 0.03}, {{-4, 21}, 1, 21},
    };
    float frame[256] = {};
    frame[0] = 12;
    frame[1] = 3;
    for (const Case& c : cases) {
        CCompChannelSettings d = GasDefinition(GAS_VO2, 0, 1);
        d.m_extra_parameters = c.extra;
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 100, nullptr), 0);
        const auto* uptake = dynamic_cast<const CZvoOnlineV02Data*>(channel.GetOnlineFunction());
        ASSERT_NE(uptake, nullptr);
        EXPECT_EQ(uptake->GetWeight(), c.weight);
        EXPECT_EQ(uptake->GetInhaledConcentration(), c.inhaled);
        EXPECT_EQ(channel.GetOnlineFunction()->Eval(frame), 0.0f);
    }
    CComputedDataChannel channel(128);
    EXPECT_EQ(channel.SetOnlineCompChannelSettings(GasDefinition(GAS_VCO2, 0, 1), 100, nullptr), 0);
    EXPECT_NE(dynamic_cast<const CZvoOnlineVC02Data*>(channel.GetOnlineFunction()), nullptr);
    EXPECT_EQ(channel.GetOnlineFunction()->Eval(frame), 0.0f);
    for (const int subtype : {GAS_RER, GAS_ENERGY}) {
        EXPECT_EQ(channel.SetOnlineCompChannelSettings(GasDefinition(subtype, 0, 1), 100, nullptr), 0);
        EXPECT_EQ(typeid(*channel.GetOnlineFunction()), typeid(CZvoOnlineGenericFn));
    }
    EXPECT_EQ(channel.SetOnlineCompChannelSettings(GasDefinition(GAS_VE, 0, -1), 100, nullptr), 0);
    EXPECT_NE(dynamic_cast<const CZvoOnlineSpiroVe*>(channel.GetOnlineFunction()), nullptr);
}

// At 100 per second the interval is 1500 samples: samples 1 to 1499 read 0, sample 1500
// four times its volume, sample 3000 four times the change since 1500; online and offline.
TEST(GasExchangeChannels, MinuteVentilationEveryFifteenSeconds)
{
    const Series volume = GasRamp(4600, 0.25f, 0.01f);
    ComputeBench bench(100);
    bench.AddSource(0, volume);
    bench.AddComputed(GasDefinition(GAS_VE, 0, -1));
    const Series online = bench.RunOnline()[0];
    ASSERT_EQ(bench.RunOffline()[0], 0);
    const Series offline = bench.Stored(0);
    EXPECT_EQ(online, offline);
    ASSERT_EQ(online.size(), volume.size());
    for (size_t i = 0; i < 1499; ++i)
        ASSERT_EQ(online[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(online[1499], 4 * volume[1499]);
    EXPECT_FLOAT_EQ(online[2998], 4 * volume[1499]);
    EXPECT_NEAR(online[2999], 4 * (static_cast<double>(volume[2999]) - volume[1499]), 1e-5);
    EXPECT_NEAR(online[4599], 4 * (static_cast<double>(volume[4499]) - volume[2999]), 1e-5);
    // Below 1/15 samples per second the interval is 0 and nothing updates.
    ComputeBench slow(0.05);
    slow.AddSource(0, volume);
    slow.AddComputed(GasDefinition(GAS_VE, 0, -1));
    slow.RunOffline();
    EXPECT_EQ(slow.Stored(0), Series(volume.size(), 0.0f));
}

TEST(GasExchangeChannels, RespiratoryExchangeRatioWindowsAndUnusableSettings)
{
    struct Case
    {
        const char* what;
        double fs, p1, kind, p4;
        int ch2;        // 1 a VCO2 of 0.8 VO2, 2 a shorter one, 5 one without data, -1 none
        size_t samples; // 0: empty
        int edge;       // the channel's edge count
        size_t zeros;   // leading zeros
        double value;   // from sample `zeros` on
    };
    const Case cases[] = {
        // 10 s at 100 per second over 10000 samples: a = 1000, the first 500 read 0.
        {"from VO2 and VCO2", 100, 10, 0, 0, 1, 10000, 500, 500, 0.8},
        {"a span of the whole record", 100, 100, 0, 0, 1, 0, 0, 0, 0},
        {"a negative averaging time", 100, -3, 0, 0, 1, 0, 0, 0, 0},
        {"a negative delta time", 10, 30, 1, -1, 1, 0, 0, 0, 0},
        {"a time that is not a number", 100, NAN, 0, 0, 1, 0, 0, 0, 0},
        {"a shorter VCO2", 100, 10, 0, 0, 2, 6000, 500, 500, 0.8},
        {"a VCO2 without data", 100, 10, 0, 0, 5, 0, 0, 0, 0},
        {"no VCO2", 100, 10, 0, 0, -1, 0, 0, 0, 0},
        // 30 s and 1 min at 10 per second: W = 300, D = 600, a = 900, half 450; the VO2 does
        // not change, so the ratio divides by 0.
        {"closed chamber", 10, 30, 1, 1, 1, 10000, 450, 0, NAN},
        {"another kind", 100, 10, 7, 0, 1, 10000, 500, 10000, 0},
    };
    for (const Case& c : cases) {
        ComputeBench bench(c.fs);
        bench.AddSource(0, Series(10000, 300.0f));
        bench.AddSource(1, Series(10000, 240.0f));
        bench.AddSource(2, Series(6000, 240.0f));
        bench.edges[0] = 3;
        bench.AddComputed(GasDefinition(GAS_RER, 0, c.ch2, c.p1, 0, c.kind, c.p4));
        EXPECT_EQ(bench.RunOffline()[0], 0) << c.what;
        const Series out = bench.Stored(0);
        ASSERT_EQ(out.size(), c.samples) << c.what;
        if (c.samples == 0)
            continue;
        EXPECT_EQ(bench.edges[128], c.edge) << c.what;
        for (size_t i = 0; i < c.samples; ++i) {
            const double want = i < c.zeros ? 0.0 : c.value;
            if (std::isnan(want))
                ASSERT_TRUE(std::isnan(out[i])) << c.what << " " << i;
            else
                ASSERT_NEAR(out[i], want, 1e-6) << c.what << " " << i;
        }
    }
}

// Stages of (1 min, 100) and (2 min, 150) at 10 per second: samples 0 to 599 read 100, 600
// to 1799 read 150, the rest 0. A resistance or inclination channel named but without data
// leaves the channel empty; the estimated power does not read it.
TEST(GasExchangeChannels, EnergyEstimateOfEachEquipment)
{
    const Series revolutions = GasRamp(2500, 50, 0.01f);
    struct Case
    {
        const char* what;
        double equipment;
        int ch2;
        std::vector<double> stages;
        size_t samples;
    };
    const Case cases[] = {
        {"estimated power", 0, -1, {1, 100, 2, 150}, 2500},
        {"estimated power beside a channel without data", 0, 7, {1, 100, 2, 150}, 2500},
        {"treadmill at 90 degrees", 2, 1, {}, 2500},
        {"ergometer without data", 1, 7, {1, 100}, 0},
        {"treadmill without data", 2, 7, {1, 100}, 0},
        {"no stage table", 1, -1, {}, 2500},
        {"no such equipment", 2.5, -1, {1, 100}, 2500},
    };
    for (const Case& c : cases) {
        ComputeBench bench(10);
        bench.AddSource(0, revolutions);
        bench.AddSource(1, Series(2500, 90.0f));
        CCompChannelSettings d = GasDefinition(GAS_ENERGY, 0, c.ch2, 2, 1.5, c.equipment);
        d.m_extra_parameters = c.stages;
        bench.AddComputed(d);
        EXPECT_EQ(bench.RunOffline()[0], 0) << c.what;
        const Series out = bench.Stored(0);
        ASSERT_EQ(out.size(), c.samples) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            double want = 0;
            if (c.equipment == 0)
                want = i < 600 ? 100 : (i < 1800 ? 150 : 0);
            else if (c.equipment == 2 && c.ch2 == 1)
                want = revolutions[i] * std::sin(90 * 3.14159 / 180) * 1.5;
            ASSERT_FLOAT_EQ(out[i], static_cast<float>(want)) << c.what << " " << i;
        }
    }
}

// The uptake of regular breaths is the same for a weight of 0.5 kg as for 1 kg, and the
// channel is CZvoPeriodic's breath calculation over the samples both channels hold.
TEST(GasExchangeChannels, UptakeAndOutputOverTheSamplesOfBothChannels)
{
    const GasBreaths b = RegularBreaths(12);
    struct Case
    {
        double weight;
        int volume; // 1 the volume, 2 a shorter one, 5 none with data, -1 none
        size_t samples;
    };
    const Case cases[] = {{1, 1, 2400}, {0.5, 1, 2400}, {2, 1, 2400}, {1, 2, 1500}, {1, 5, 0}, {1, -1, 0}};
    std::vector<Series> results;
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, b.o2);
        bench.AddSource(1, b.volume);
        bench.AddSource(2, Series(b.volume.begin(), b.volume.begin() + 1500));
        CCompChannelSettings d = GasDefinition(GAS_VO2, 0, c.volume, 20, 17);
        d.m_extra_parameters = {c.weight, 20.93};
        bench.AddComputed(d);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        results.push_back(bench.Stored(0));
        ASSERT_EQ(results.back().size(), c.samples) << c.weight << " " << c.volume;
        if (c.samples == 0)
            continue;
        CCompChannelSettings direct = d;
        direct.m_parameters[0] = 100;
        CZvoPeriodic periodic(direct);
        std::deque<float> out(c.samples, 0.0f);
        periodic.CalculateMetabolicOutput(std::deque<float>(b.o2.begin(), b.o2.begin() + static_cast<long>(c.samples)),
                                          *bench.sources[static_cast<size_t>(c.volume)], out,
                                          static_cast<int>(c.samples));
        EXPECT_EQ(results.back(), Series(out.begin(), out.end()));
    }
    EXPECT_EQ(results[0], results[1]) << "a weight below 1 counts as 1";
    EXPECT_NEAR(results[2][1000], results[0][1000] / 2, 1e-4);
    EXPECT_GT(results[0][1000], 100);
}
