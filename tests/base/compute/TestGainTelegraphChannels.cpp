// The gain telegraph evaluator: its tables by maker and model, and the channel online and
// offline.
#include "CZvoOnlineGainTelegraph.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;
using Series = ComputeBench::Series;

namespace {

constexpr int GAIN_TELEGRAPH = 13;

// What one maker and model must select: reference gain, the used gains and thresholds.
struct TelegraphExpectation
{
    int maker;
    double model;
    double reference;
    std::vector<double> gains;
    std::vector<double> thresholds;
};

std::vector<double> TelegraphSteps(int first_tenths, int last_tenths, int step_tenths)
{
    std::vector<double> volts;
    for (int t = first_tenths; t <= last_tenths; t += step_tenths)
        volts.push_back(t / 10.0); // the decimal value, as a literal would give it
    return volts;
}

std::vector<TelegraphExpectation> TelegraphExpectations()
{
    const std::vector<double> pc = {100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    const std::vector<double> ca = {1000, 2000, 5000, 10000, 20000, 50000};
    const std::vector<double> bc = {1, 2, 5, 10, 20, 50, 100, 200};
    const std::vector<double> oc = {0.1, 0.2, 0.5, 1, 2, 5, 10};
    std::vector<double> m0_1 = {0.3, 0.75};
    for (double v : TelegraphSteps(12, 72, 5))
        m0_1.push_back(v);
    std::vector<TelegraphExpectation> all = {
        {0,
         0,
         1,
         {0.1, 0.2, 0.5, 1, 2, 5, 10, 1, 2, 5, 10, 20, 50, 100, 10, 20, 50, 100, 200, 500, 1000},
         TelegraphSteps(3, 43, 2)},
        {0, 1, 1, {1, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, m0_1},
        {0, 2, 1, {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000}, TelegraphSteps(3, 17, 2)},
        {0, 3, 1, bc, TelegraphSteps(27, 62, 5)},
        {0, 8, 1, bc, TelegraphSteps(27, 62, 5)},
        {0, 4, 1, oc, TelegraphSteps(1, 13, 2)},
        {0, 5, 1, oc, TelegraphSteps(1, 13, 2)},
        {0, 6.9, 1, oc, TelegraphSteps(1, 13, 2)}, // truncated toward zero
        {0, 7, 1, {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100}, TelegraphSteps(3, 27, 2)},
        {1, 4, 1, {1000, 2000, 5000, 10000, 20000, 50000, 100000, 500000}, TelegraphSteps(4, 32, 4)},
        {1, 5, 1, {100, 200, 500, 1000, 2000, 5000, 10000, 50000}, TelegraphSteps(4, 32, 4)},
        {1, 6, 1, pc, TelegraphSteps(4, 32, 4)},
        {1, 7, 1, {50, 100, 500, 1000, 2000, 5000, 10000}, TelegraphSteps(4, 28, 4)},
        {2, 0, 1, {50, 100, 200, 500, 1000, 2000, 5000, 10000}, TelegraphSteps(4, 32, 4)},
    };
    const double pc_references[] = {100, 10, 1, 0.1};
    for (int j = 0; j < 4; ++j)
        all.push_back({1, static_cast<double>(j), pc_references[j], pc, TelegraphSteps(4, 32, 4)});
    const double ca_references[] = {0.05, 0.1, 0.5, 1, 5, 10, 50, 100};
    for (int j = 0; j < 8; ++j)
        all.push_back({1, static_cast<double>(8 + j), ca_references[j], ca, TelegraphSteps(4, 24, 4)});
    return all;
}

CZvoOnlineGainTelegraph Telegraph(CCompChannelSettings& d, int maker, double model)
{
    d = ComputedDefinition(GAIN_TELEGRAPH, maker, 0, 1);
    d.m_parameters[1] = model;
    return CZvoOnlineGainTelegraph(&d);
}

} // namespace

// Every table at each threshold: just below it the row applies, at it (not strictly
// greater) the next row does; at or beyond the last threshold the signal passes.
TEST(GainTelegraph, EveryTableAtItsThresholds)
{
    for (const TelegraphExpectation& e : TelegraphExpectations()) {
        CCompChannelSettings d;
        const CZvoOnlineGainTelegraph telegraph = Telegraph(d, e.maker, e.model);
        const auto& table = telegraph.Table();
        ASSERT_EQ(static_cast<size_t>(table.count), e.gains.size()) << e.maker << "/" << e.model;
        ASSERT_EQ(e.thresholds.size(), e.gains.size()) << e.maker << "/" << e.model;
        EXPECT_EQ(table.reference_gain, e.reference);
        const double signal = 3.0;
        for (size_t i = 0; i < e.gains.size(); ++i) {
            EXPECT_EQ(table.thresholds[i], e.thresholds[i]) << e.maker << "/" << e.model << " row " << i;
            const double below = std::nextafter(e.thresholds[i], -1.0);
            EXPECT_DOUBLE_EQ(telegraph.Calculate(signal, below), signal * e.reference / e.gains[i])
                << e.maker << "/" << e.model << " row " << i;
            const double at = i + 1 < e.gains.size() ? signal * e.reference / e.gains[i + 1] : signal;
            EXPECT_DOUBLE_EQ(telegraph.Calculate(signal, e.thresholds[i]), at)
                << e.maker << "/" << e.model << " row " << i;
        }
        EXPECT_EQ(telegraph.Calculate(signal, e.thresholds.back() + 5), signal);
        EXPECT_DOUBLE_EQ(telegraph.Calculate(signal, -20), signal * e.reference / e.gains[0]);
        EXPECT_EQ(telegraph.Calculate(signal, std::numeric_limits<double>::quiet_NaN()), signal);
    }
}

TEST(GainTelegraph, ExamplesAndPairsWithoutATable)
{
    CCompChannelSettings d;
    EXPECT_DOUBLE_EQ(Telegraph(d, 0, 0).Calculate(1.0, 0.29), 10.0);
    EXPECT_DOUBLE_EQ(Telegraph(d, 0, 0).Calculate(1.0, 0.3), 5.0);
    EXPECT_EQ(Telegraph(d, 0, 0).Calculate(1.0, 4.3), 1.0);
    EXPECT_DOUBLE_EQ(Telegraph(d, 1, 0).Calculate(2.0, 1.0), 2.0 * 100 / 500);
    EXPECT_EQ(Telegraph(d, 1, 8).Calculate(2.0, 2.5), 2.0);
    // Models outside the lists, other makers, maker 2's other models, and model indices
    // that are no numbers select no table: every voltage passes the signal through.
    const struct
    {
        int maker;
        double model;
    } none[] = {{0, -1},
                {0, 9},
                {1, -1},
                {1, 16},
                {2, 1},
                {2, -1},
                {3, 0},
                {-1, 0},
                {0, 1e12},
                {1, std::numeric_limits<double>::quiet_NaN()},
                {0, std::numeric_limits<double>::infinity()}};
    for (const auto& pair : none) {
        const CZvoOnlineGainTelegraph telegraph = Telegraph(d, pair.maker, pair.model);
        EXPECT_EQ(telegraph.Table().count, 0) << pair.maker << "/" << pair.model;
        for (const double v : {-1.0, 0.0, 0.35, 2.0, 100.0})
            EXPECT_EQ(telegraph.Calculate(-7.5, v), -7.5) << pair.maker << "/" << pair.model;
    }
}

// Eval reads ch1 and ch2 of the frame and gives Calculate's value in single precision.
TEST(GainTelegraph, EvalAgreesWithCalculate)
{
    CCompChannelSettings d = ComputedDefinition(GAIN_TELEGRAPH, 0, 5, 9);
    d.m_parameters[1] = 1;
    CZvoOnlineGainTelegraph telegraph(&d);
    float frame[256] = {};
    // The telegraph rises through every row and past the last, then falls back, and jumps.
    std::vector<int> steps;
    for (int k = 0; k < 400; ++k)
        steps.push_back(k);
    for (int k = 399; k >= 0; --k)
        steps.push_back(k);
    for (int k = 0; k < 400; ++k)
        steps.push_back((k * 97) % 400);
    for (const int k : steps) {
        frame[5] = 0.37f * static_cast<float>(k) - 11.0f;
        frame[9] = k == 123 ? std::numeric_limits<float>::quiet_NaN() : 0.02f * static_cast<float>(k);
        EXPECT_EQ(telegraph.Eval(frame), static_cast<float>(telegraph.Calculate(frame[5], frame[9]))) << k;
    }
    // Without a telegraph source the signal passes; without a signal source the value is 0.
    d.m_source_channels[1] = -1;
    EXPECT_EQ(telegraph.Eval(frame), frame[5]);
    d.m_source_channels[0] = -1;
    EXPECT_EQ(telegraph.Eval(frame), 0.0f);
}

// Online and offline through the computed channel give the same values, each sample with
// the gain its own telegraph voltage reports.
TEST(GainTelegraph, ChannelOnlineAndOffline)
{
    const Series signal = {1, 2, 4, -8, 16, 0.5f, 3};
    const Series volts = {0.2f, 0.35f, 0.6f, 1.0f, 1.39f, 2.0f, 0.1f};
    // Maker 1, model 0: reference 100; rows below 0.4, 0.8, 1.2, 1.6 have gains 100, 200, 500, 1000.
    const Series expected = {1, 2, 2, -1.6f, 1.6f, 0.5f * 100.0f / 5000.0f, 3};
    CCompChannelSettings d = ComputedDefinition(GAIN_TELEGRAPH, 1, 0, 1);
    d.m_parameters[1] = 0;
    {
        ComputeBench bench(100);
        bench.AddSource(0, signal);
        bench.AddSource(1, volts);
        bench.AddComputed(d);
        ASSERT_EQ(bench.SetupOnline(), 0);
        const auto online = bench.RunOnline();
        ASSERT_EQ(online[0].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(online[0][i], expected[i]) << i;
    }
    ComputeBench bench(100);
    bench.AddSource(0, signal);
    bench.AddSource(1, volts);
    bench.AddComputed(d);
    bench.edges[0] = 2;
    bench.edges[1] = 5;
    EXPECT_EQ(bench.RunOffline()[0], 0);
    const Series offline = bench.Stored(0);
    ASSERT_EQ(offline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(offline[i], expected[i]) << i;
    EXPECT_EQ(bench.edges[128], 5);
    // A shorter telegraph series limits the channel.
    ComputeBench shorter(100);
    shorter.AddSource(0, signal);
    shorter.AddSource(1, {0.2f, 0.35f, 0.6f});
    shorter.AddComputed(d);
    EXPECT_EQ(shorter.RunOffline()[0], 0);
    EXPECT_EQ(shorter.Stored(0).size(), 3u);
}

// Without a stored telegraph channel (or without one named) the offline channel is empty;
// online the signal passes.
TEST(GainTelegraph, ChannelWithoutTheTelegraph)
{
    for (const int telegraph : {-1, 4}) {
        CCompChannelSettings d = ComputedDefinition(GAIN_TELEGRAPH, 0, 0, telegraph);
        ComputeBench bench(100);
        bench.AddSource(0, {1, 2, 3});
        bench.AddComputed(d);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        EXPECT_TRUE(bench.Stored(0).empty()) << telegraph;
        EXPECT_EQ(bench.sources[128], nullptr);
        if (telegraph < 0) {
            ComputeBench online(100);
            online.AddSource(0, {1, 2, 3});
            online.AddComputed(d);
            ASSERT_EQ(online.SetupOnline(), 0);
            EXPECT_EQ(online.RunOnline()[0], (Series{1, 2, 3}));
        }
    }
}
