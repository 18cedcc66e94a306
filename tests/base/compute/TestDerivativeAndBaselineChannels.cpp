// The derivative and baseline channels online and offline.
#include "CZvoDerivative.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int DERIVATIVE = 3;
constexpr int BIOFEEDBACK = 24;
constexpr int BASELINE_SUBTYPE = 2;
using Series = std::vector<float>;

Series NoisyWalk(size_t n, unsigned seed)
{
    Series s(n);
    double v = 0;
    unsigned state = seed;
    for (size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        v += static_cast<double>((state >> 16) & 0x7fff) / 32768.0 - 0.5;
        s[i] = static_cast<float>(v + std::sin(static_cast<double>(i) * 0.05));
    }
    return s;
}

CCompChannelSettings BaselineOf(double window_seconds, int reference = -1)
{
    CCompChannelSettings d = ComputedDefinition(BIOFEEDBACK, BASELINE_SUBTYPE, 0, reference);
    d.m_parameters[1] = window_seconds;
    return d;
}

} // namespace

// A ramp of slope a per sample reads a * fs from the sixth frame on; before it the history
// of zeros shows.
TEST(DerivativeChannels, OnlineRampFromTheSixthFrame)
{
    for (const double fs : {1000.0, 250.0}) {
        for (const float a : {0.5f, -2.0f}) {
            Series ramp(40);
            for (size_t i = 0; i < ramp.size(); ++i)
                ramp[i] = 7 + a * static_cast<float>(i);
            ComputeBench bench(fs);
            bench.AddSource(0, ramp);
            bench.AddComputed(ComputedDefinition(DERIVATIVE, 0, 0));
            ASSERT_EQ(bench.SetupOnline(), 0);
            bench.RunFrames(0, ramp.size());
            bench.EndOnline();
            const Series online = bench.Stored(0);
            // Frame 0: the sum 7 against a history of zeros.
            EXPECT_FLOAT_EQ(online[0], static_cast<float>(7 * fs / 9));
            for (size_t k = 5; k < ramp.size(); ++k)
                ASSERT_NEAR(online[k], a * fs, 1e-4 * std::fabs(a * fs)) << fs << " " << a << " " << k;
        }
    }
}

// Offline: the derivative of the stored series with edges e + 3 at both ends, e the edge
// count of the source, which the channel takes over as its own; too short a series (2(e + 3)
// samples or fewer) leaves the channel empty.
TEST(DerivativeChannels, OfflineIsTheSmoothedDerivativeWithItsEdges)
{
    struct Case
    {
        size_t samples;
        int source_edge;
        bool computed;
    };
    const Case cases[] = {{500, 0, true}, {500, 4, true}, {7, 0, true}, {6, 0, false}, {14, 4, false}, {15, 4, true}};
    for (const Case& c : cases) {
        const Series input = NoisyWalk(c.samples, 11);
        ComputeBench bench(400);
        bench.AddSource(0, input);
        bench.AddComputed(ComputedDefinition(DERIVATIVE, 0, 0));
        bench.edges[0] = c.source_edge;
        EXPECT_EQ(bench.RunOffline()[0], 0);
        const Series got = bench.Stored(0);
        if (!c.computed) {
            EXPECT_TRUE(got.empty()) << c.samples;
            EXPECT_EQ(bench.sources[128], nullptr);
            continue;
        }
        std::deque<float> in(input.begin(), input.end()), expected(input.size());
        CZvoDerivative().CalcDerivative(in, expected, 400.0f, c.source_edge + 3, static_cast<unsigned>(input.size()),
                                        c.source_edge);
        EXPECT_EQ(got, Series(expected.begin(), expected.end())) << c.samples;
        EXPECT_EQ(bench.edges[128], c.source_edge + 3);
    }
}

// A source longer than the points asked for lends its first ones.
TEST(DerivativeChannels, OfflineOverFewerPointsThanTheSourceHolds)
{
    const Series input = NoisyWalk(300, 5);
    ComputeBench bench(400);
    bench.AddSource(0, input);
    bench.AddComputed(ComputedDefinition(DERIVATIVE, 0, 0));
    EXPECT_EQ(bench.Offline(bench.Channel(0), bench.Definition(0), true, 120), 0);
    std::deque<float> in(input.begin(), input.begin() + 120), expected(120);
    CZvoDerivative().CalcDerivative(in, expected, 400.0f, 3, 120, 0);
    EXPECT_EQ(bench.Stored(0), Series(expected.begin(), expected.end()));
}

// param1 = 2 s at fs 10: a window of 20 frames. Online the first 20 frames read 0 and
// later ones ch1 - ch2 - the mean of the first 20 differences; offline every sample is
// corrected by that mean.
TEST(BaselineChannels, WindowLearntOnlineAndKnownOffline)
{
    const Series measured = NoisyWalk(120, 3);
    Series reference(measured.size());
    for (size_t i = 0; i < reference.size(); ++i)
        reference[i] = static_cast<float>(0.3 * std::cos(static_cast<double>(i) * 0.2));
    struct Case
    {
        int reference_channel;
        double window_seconds;
        size_t window;
    };
    const Case cases[] = {{1, 2.0, 20}, {-1, 2.0, 20}, {1, 0.0, 0}, {1, -3.0, 0}, {-1, 50.0, 120}};
    for (const Case& c : cases) {
        ComputeBench bench(10);
        bench.AddSource(0, measured);
        bench.AddSource(1, reference);
        bench.AddComputed(BaselineOf(c.window_seconds, c.reference_channel));
        const Series online = bench.RunOnline()[0];
        EXPECT_EQ(bench.RunOffline()[0], 0);
        const Series offline = bench.Stored(0);
        auto difference = [&](size_t i) {
            return static_cast<double>(measured[i]) - (c.reference_channel >= 0 ? reference[i] : 0.0);
        };
        double mean = 0;
        for (size_t i = 0; i < c.window; ++i)
            mean += difference(i);
        mean = c.window > 0 ? mean / static_cast<double>(c.window) : 0;
        ASSERT_EQ(online.size(), measured.size());
        ASSERT_EQ(offline.size(), measured.size());
        for (size_t i = 0; i < measured.size(); ++i) {
            const double corrected = difference(i) - mean;
            if (i < c.window)
                EXPECT_EQ(online[i], 0.0f) << i;
            else
                EXPECT_NEAR(online[i], corrected, 1e-5 * (1 + std::fabs(corrected))) << i;
            EXPECT_NEAR(offline[i], corrected, 1e-6 * (1 + std::fabs(corrected))) << i;
        }
    }
}

TEST(BaselineChannels, ReferenceOfItsOwnOrShorterOrMissing)
{
    const Series measured = NoisyWalk(50, 9);
    // A reference equal to ch1: every value is 0, online and offline.
    {
        ComputeBench bench(10);
        bench.AddSource(0, measured);
        bench.AddComputed(BaselineOf(1.0, 0));
        EXPECT_EQ(bench.RunOnline()[0], Series(50, 0.0f));
        bench.RunOffline();
        EXPECT_EQ(bench.Stored(0), Series(50, 0.0f));
    }
    // A shorter reference bounds the channel; a reference without data is none.
    {
        ComputeBench bench(10);
        bench.AddSource(0, measured);
        bench.AddSource(1, Series(measured.begin(), measured.begin() + 30));
        bench.AddComputed(BaselineOf(1.0, 1));
        bench.AddComputed(BaselineOf(0.0, 7));
        bench.RunOffline();
        EXPECT_EQ(bench.Stored(0), Series(30, 0.0f));
        EXPECT_EQ(bench.Stored(1), measured);
    }
}
