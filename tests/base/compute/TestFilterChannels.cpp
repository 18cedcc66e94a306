// The FIR, smoothing, EEG band and notch channels: the evaluators the factory builds, their
// lag and start, the band-stop, the notch sections, and the recomputation's edge hold, edge
// counts and empty channels.
#include "CIIRBesselFilter.h"
#include "CZvoFilter.h"
#include "CZvoFilterCalculation.h"
#include "CZvoNotchFilterCalculation.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int FILTER_TYPE = 7;
constexpr int SMOOTHING_TYPE = 8;
constexpr int EEG_TYPE = 12;
using Series = std::vector<float>;

CCompChannelSettings FilterDefinition(int type, int subtype, double p1, double p2, double p3, double p4, int ch1 = 0)
{
    CCompChannelSettings d = ComputedDefinition(type, subtype, ch1);
    d.m_parameters[1] = p1;
    d.m_parameters[2] = p2;
    d.m_parameters[3] = p3;
    d.m_parameters[4] = p4;
    return d;
}

Series SineOf(size_t n, double cycles_per_sample, double amplitude = 1, double level = 0)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(level + amplitude * std::sin(2 * M_PI * cycles_per_sample * static_cast<double>(i)));
    return s;
}

float LargestMagnitude(const Series& s, size_t from)
{
    float m = 0;
    for (size_t i = from; i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i]));
    return m;
}

} // namespace

// The factory's filter rows: the evaluator holds the coefficient sets and the kind of the
// filter designed from the channel's copy, whose order the design may raise; the unnamed
// subtypes of the filter type design with no order and the first window.
TEST(FilterChannels, FactoryCopiesTheDesignOfTheChannelsDefinition)
{
    struct Case
    {
        int type, subtype;
        double p1, p2, p3, p4;
        int order, kind;
        double stored_order; // param3 of the channel's copy
    };
    const Case cases[] = {
        {FILTER_TYPE, 0, 60, 0, 51, 0, 51, 0, 51},   {FILTER_TYPE, 0, 500, 30, 61, 0, 61, 1, 61},
        {FILTER_TYPE, 0, 90, 30, 61, 3, 61, 2, 61},  {FILTER_TYPE, 0, 30, 90, 60, 4, 61, 3, 60},
        {FILTER_TYPE, 0, 40, 5, 51, 0, 201, 2, 201}, {FILTER_TYPE, 3, 40, 5, 51, 4, 201, 2, 201},
        {SMOOTHING_TYPE, 0, 0, 0, 5, 0, 5, 0, 5},    {SMOOTHING_TYPE, 0, 2, 0, 9, 1, 9, 0, 9},
        {EEG_TYPE, 0, 0, 0, 0, 0, 127, 2, 126},      {EEG_TYPE, 14, 0, 0, 0, 0, 51, 2, 51},
    };
    for (const Case& c : cases) {
        CCompChannelSettings d = FilterDefinition(c.type, c.subtype, c.p1, c.p2, c.p3, c.p4);
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(d, 1000, nullptr), 0);
        const auto* fn = dynamic_cast<const CZvoFilterCalculation*>(channel.GetOnlineFunction());
        ASSERT_NE(fn, nullptr) << c.type << "/" << c.subtype;
        EXPECT_EQ(fn->GetOrder(), c.order) << c.type << "/" << c.subtype;
        EXPECT_EQ(fn->GetKind(), c.kind) << c.type << "/" << c.subtype;
        EXPECT_EQ(channel.GetCompSettings().m_parameters[3], c.stored_order) << c.type << "/" << c.subtype;
        CCompChannelSettings copy = channel.GetCompSettings();
        const CZvoFilter design(&copy);
        EXPECT_TRUE(std::equal(design.GetCoefficients().begin(), design.GetCoefficients().end(), fn->GetFirstSet()));
        EXPECT_TRUE(
            std::equal(design.GetLowCoefficients().begin(), design.GetLowCoefficients().end(), fn->GetSecondSet()));
        EXPECT_EQ(d.m_parameters[3], c.p3) << "the caller's definition keeps its order";
    }
}

// A running average of 5 over a step: the ring starts at zero, and each value is the one of
// the frame before, so the first reads 0 and the step ramps in over five frames. A 3-tap
// average has no lag beyond its own centre.
TEST(FilterChannels, OnlineValuesLagByHalfTheTapsLessOne)
{
    struct Case
    {
        double taps;
        Series expected;
    };
    const Case cases[] = {
        {5, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 1, 1}},
        {3, {1 / 3.0f, 2 / 3.0f, 1, 1, 1, 1, 1, 1}},
        {1, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, Series(8, 1.0f));
        bench.AddComputed(FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, c.taps, 0));
        const Series online = bench.RunOnline()[0];
        ASSERT_EQ(online.size(), c.expected.size());
        for (size_t i = 0; i < online.size(); ++i)
            EXPECT_NEAR(online[i], c.expected[i], 1e-6) << c.taps << " taps, frame " << i;
    }
}

// The band-stop subtracts the band between its cut-offs from the centre sample: the band's
// sine is removed, the frequencies outside it pass at unit gain, online and recomputed.
TEST(FilterChannels, BandStopRemovesItsBandAndPassesTheRest)
{
    struct Case
    {
        double cycles_per_sample;
        float low, high; // the range of the largest magnitude after the start
    };
    const Case cases[] = {{0.06, 0, 0.05f}, {0.005, 0.95f, 1.05f}, {0.2, 0.95f, 1.05f}};
    for (const Case& c : cases) {
        ComputeBench bench(1000);
        bench.AddSource(0, SineOf(3000, c.cycles_per_sample));
        bench.AddComputed(FilterDefinition(FILTER_TYPE, 0, 30, 90, 201, 0));
        const Series online = bench.RunOnline()[0];
        ASSERT_EQ(bench.RunOffline()[0], 0);
        const Series offline = bench.Stored(0);
        for (const Series* s : {&online, &offline}) {
            const float magnitude = LargestMagnitude(*s, 400);
            EXPECT_GE(magnitude, c.low) << c.cycles_per_sample;
            EXPECT_LE(magnitude, c.high) << c.cycles_per_sample;
        }
    }
}

// The notch's sections: zeros on the unit circle at the mains frequency, poles at 0.9; the
// third harmonic only when asked and below half the rate (not at 200/s, where 150 Hz is
// above it). Unnormalised, a constant comes out with the gain (2 - 2c) / (1.81 - 1.8c).
TEST(FilterChannels, NotchSectionsAndTheirGain)
{
    struct Case
    {
        double fs, mains, third;
        bool second_section;
    };
    const Case cases[] = {{1000, 50, 0, false}, {1000, 50, 1, true}, {200, 50, 1, false}, {1000, 60, 1, true}};
    for (const Case& c : cases) {
        ComputeBench bench(c.fs);
        bench.AddSource(0, Series(3000, 2.0f));
        bench.AddComputed(FilterDefinition(FILTER_TYPE, 1, c.mains, c.third, 1, 0));
        ASSERT_EQ(bench.SetupOnline(), 0);
        const auto* notch = dynamic_cast<const CZvoNotchFilterCalculation*>(bench.Channel(0).GetOnlineFunction());
        ASSERT_NE(notch, nullptr);
        const double w = c.mains / c.fs;
        const double cosine = std::cos(6.28318 * w);
        const CZvoNotchFilterCalculation::Section& first = notch->GetSection(0);
        EXPECT_EQ(first.b0, 1);
        EXPECT_DOUBLE_EQ(first.b1, -2 * cosine);
        EXPECT_EQ(first.b2, 1);
        EXPECT_DOUBLE_EQ(first.a1, 1.8 * cosine);
        EXPECT_DOUBLE_EQ(first.a2, -0.81);
        const CZvoNotchFilterCalculation::Section& second = notch->GetSection(1);
        const double third_cosine = std::cos(6.28318 * 3 * w);
        EXPECT_DOUBLE_EQ(second.b1, c.second_section ? -2 * third_cosine : 0) << c.fs << " " << c.third;
        EXPECT_DOUBLE_EQ(second.a2, c.second_section ? -0.81 : 0) << c.fs << " " << c.third;
        bench.RunFrames(0, 3000);
        bench.EndOnline();
        double gain = (2 - 2 * cosine) / (1.81 - 1.8 * cosine);
        if (c.second_section)
            gain *= (2 - 2 * third_cosine) / (1.81 - 1.8 * third_cosine);
        EXPECT_NEAR(bench.Stored(0).back(), 2 * gain, 1e-5) << c.fs << " " << c.third;
    }
}

// Recomputed, the notch is the IIR notch object's pass, and with the second-harmonic option a
// second pass from a cleared history; the edge count stays that of the source.
TEST(FilterChannels, RecomputedNotchIsTheNotchObjectsPasses)
{
    const Series input = SineOf(2000, 0.05, 1, 0.5);
    for (const double second : {0.0, 1.0}) {
        ComputeBench bench(1000);
        bench.AddSource(0, input);
        bench.edges[0] = 7;
        bench.AddComputed(FilterDefinition(FILTER_TYPE, 1, 50, 1, second, 0));
        ASSERT_EQ(bench.RunOffline()[0], 0);
        const double mains = 50.0 / 1000;
        CIIRBesselFilter notch;
        notch.SetNotchFilter(mains, 3 * mains);
        Series expected(input.size());
        for (size_t i = 0; i < input.size(); ++i)
            expected[i] = static_cast<float>(notch.ClockIn(input[i]));
        if (second > 0) {
            notch.SetNotchFilter(2 * mains, 0);
            for (float& v : expected)
                v = static_cast<float>(notch.ClockIn(v));
        }
        EXPECT_EQ(bench.Stored(0), expected) << second;
        EXPECT_EQ(bench.edges[128], 7);
    }
}

// The recomputation holds the first and last half taps plus the source's edge count, and
// sets the channel's edge count to that; a chain of filtered channels adds up its margins.
// The EEG band filters hold 25 whatever order the design settles on. A channel of no more
// than twice its margin is empty with result 0, and its edge count stays that of its source.
TEST(FilterChannels, RecomputedEdgeHoldAndEdgeCounts)
{
    struct Case
    {
        CCompChannelSettings definition;
        int source_edge;
        size_t samples;
        int edge; // -1: the channel is empty
    };
    const Case cases[] = {
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 5, 0), 0, 100, 2},
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 5, 0), 3, 100, 5},
        {FilterDefinition(FILTER_TYPE, 0, 40, 5, 51, 0), 0, 400, 25},
        {FilterDefinition(EEG_TYPE, 0, 0, 0, 301, 0), 4, 400, 29},
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 21, 0), 0, 20, -1},
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 21, 0), 1, 22, -1},
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 21, 0), 0, 21, 10},
        {FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, -9, 0), 0, 10, 0},
    };
    for (const Case& c : cases) {
        ComputeBench bench(1000);
        Series input(c.samples);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<float>(std::sin(0.3 * static_cast<double>(i)) + 0.01 * static_cast<double>(i));
        bench.AddSource(0, input);
        bench.edges[0] = c.source_edge;
        bench.AddComputed(c.definition);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        const Series out = bench.Stored(0);
        if (c.edge < 0) {
            EXPECT_TRUE(out.empty()) << c.samples;
            EXPECT_EQ(bench.sources[128], nullptr);
            EXPECT_EQ(bench.edges[128], c.source_edge);
            continue;
        }
        ASSERT_EQ(out.size(), c.samples);
        EXPECT_EQ(bench.edges[128], c.edge);
        const size_t e = static_cast<size_t>(c.edge);
        for (size_t k = 0; k < e; ++k) {
            EXPECT_EQ(out[k], out[e]) << k;
            EXPECT_EQ(out[c.samples - 1 - k], out[c.samples - 1 - e]) << k;
        }
        if (e > 0 && c.samples > 2 * e + 1) {
            EXPECT_NE(out[e + 1], out[e]);
            EXPECT_NE(out[c.samples - 2 - e], out[c.samples - 1 - e]);
        }
    }

    ComputeBench chain(1000);
    chain.AddSource(0, SineOf(500, 0.01));
    chain.AddComputed(FilterDefinition(FILTER_TYPE, 0, 80, 0, 51, 0, 0));
    chain.AddComputed(FilterDefinition(SMOOTHING_TYPE, 0, 0, 0, 11, 0, 128));
    chain.AddComputed(FilterDefinition(EEG_TYPE, 2, 0, 0, 0, 0, 129));
    EXPECT_EQ(chain.RunOffline(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(chain.edges[128], 25);
    EXPECT_EQ(chain.edges[129], 30);
    EXPECT_EQ(chain.edges[130], 55);
}

// A definition whose order the design raises never matches the channel's copy, so the
// channel is recomputed at every update; one whose order stands is recomputed once.
TEST(FilterChannels, RaisedOrderRecomputesAtEveryUpdate)
{
    for (const double order : {51.0, 201.0}) {
        ComputeBench bench(1000);
        bench.AddSource(0, SineOf(1000, 0.01));
        bench.AddComputed(FilterDefinition(FILTER_TYPE, 0, 40, 5, order, 0));
        bench.RunOffline(false);
        EXPECT_TRUE(bench.changed.test(128));
        bench.changed.reset();
        bench.RunOffline(false);
        EXPECT_EQ(bench.changed.test(128), order < 201) << order;
        EXPECT_EQ(bench.Channel(0).GetCompSettings().m_parameters[3], 201);
        EXPECT_EQ(bench.Definition(0).m_parameters[3], order);
    }
}
