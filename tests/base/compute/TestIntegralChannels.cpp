// The integral channel online and offline: closed forms of each rule and reset mode, the
// time constant, and the baseline learnt online against the one known offline.
#include "CZvoIntegrator.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int INTEGRAL = 2;
using Series = std::vector<float>;

CCompChannelSettings IntegralOf(int rule, int mode, double reset_time = 0, double baseline_time = 0)
{
    CCompChannelSettings d = ComputedDefinition(INTEGRAL, rule, 0);
    d.m_parameters[1] = reset_time;
    d.m_parameters[2] = mode;
    d.m_parameters[3] = baseline_time;
    return d;
}

struct IntegralSeries
{
    Series online, offline;
    int code;
};

IntegralSeries IntegrateBoth(const CCompChannelSettings& definition, const Series& input, double rate)
{
    ComputeBench bench(rate);
    bench.AddSource(0, input);
    bench.AddComputed(definition);
    IntegralSeries s;
    s.online = bench.RunOnline()[0];
    s.code = bench.RunOffline()[0];
    s.offline = bench.Stored(0);
    return s;
}

Series ConstantSeries(size_t n, float value)
{
    return Series(n, value);
}

Series RampSeries(size_t n)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(i);
    return s;
}

// Closed forms, frame k counted from 0: the value of frame k is the integral of the pairs
// up to frame k - 1, the first pair taking the previous difference 0.
double IntegralClosedForm(const char* shape, int rule, size_t k, double fs)
{
    const double j = static_cast<double>(k);
    if (k == 0)
        return 0;
    if (std::string(shape) == "ramp") { // x_i = i: pairs (i - 1 + i) / (2 fs), the first (0, 0)
        if (rule == 3)
            return 0;
        // The positive rule leaves out the pair (0, 1) as well.
        return ((j - 1) * (j - 1) - (rule == 2 && k >= 2 ? 1 : 0)) / (2 * fs);
    }
    const double c = std::string(shape) == "one" ? 1 : -1;
    switch (rule) {
    case 0:
        return c * (2 * j - 1) / (2 * fs);
    case 1:
        return (2 * j - 1) / (2 * fs);
    case 2:
        return c > 0 ? (j - 1) / fs : 0; // the first pair has a previous difference of 0
    case 3:
        return c < 0 ? -(j - 1) / fs : 0;
    default:
        return 0;
    }
}

} // namespace

// fs 1000, no reset, no baseline: constant 1 reads 0, then (2k - 3) / 2000 at frame k
// counted from 1; each rule on constants of both signs and on a ramp; unknown rules add
// nothing. Online and offline agree exactly.
TEST(IntegralChannels, ClosedFormsOfEachRule)
{
    const double fs = 1000;
    for (const char* shape : {"one", "minus one", "ramp"}) {
        const Series input =
            std::string(shape) == "ramp" ? RampSeries(200) : ConstantSeries(200, std::string(shape) == "one" ? 1 : -1);
        for (int rule : {0, 1, 2, 3, 4, -1}) {
            const IntegralSeries s = IntegrateBoth(IntegralOf(rule, 0), input, fs);
            EXPECT_EQ(s.code, 0);
            ASSERT_EQ(s.online.size(), input.size());
            EXPECT_EQ(s.offline, s.online) << shape << " rule " << rule;
            for (size_t k = 0; k < input.size(); ++k) {
                const double expected = rule >= 0 && rule <= 3 ? IntegralClosedForm(shape, rule, k, fs) : 0;
                ASSERT_NEAR(s.online[k], expected, 1e-6 * std::max(1.0, std::fabs(expected)))
                    << shape << " rule " << rule << " frame " << k;
            }
        }
    }
}

// A pair with one sample at or below 0 adds nothing to the positive integral, and one at or
// above 0 nothing to the negative one.
TEST(IntegralChannels, PositiveAndNegativeRulesTakeOnlyWholePairs)
{
    const Series input = {0, 2, 2, -2, 0, 2, 4, 0, -1, -3};
    const double fs = 0.5; // half step 1: each pair adds its sum
    struct Case
    {
        int rule;
        Series expected;
    };
    const Case cases[] = {
        {2, {0, 0, 0, 4, 4, 4, 4, 10, 10, 10}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {0, 0, 2, 6, 6, 4, 6, 12, 16, 15}},
        {1, {0, 0, 2, 6, 10, 12, 14, 20, 24, 25}},
    };
    for (const Case& c : cases) {
        const IntegralSeries s = IntegrateBoth(IntegralOf(c.rule, 0), input, fs);
        EXPECT_EQ(s.online, c.expected) << c.rule;
        EXPECT_EQ(s.offline, c.expected) << c.rule;
    }
    // The last pair (-1, -3) is the first both below 0; it counts only at the frame after.
    Series longer = input;
    longer.push_back(0);
    EXPECT_EQ(IntegrateBoth(IntegralOf(3, 0), longer, fs).online.back(), -4);
}

TEST(IntegralChannels, ResetModes)
{
    const double fs = 1000;
    const Series ones = ConstantSeries(45, 1);
    // Reset After 0.01 s: period 10; the output drops to 0 at every 10th frame.
    {
        const IntegralSeries s = IntegrateBoth(IntegralOf(0, 1, 0.01), ones, fs);
        for (size_t k = 0; k < ones.size(); ++k) {
            // Before the first reset the first pair counts half; after it every pair is whole.
            const size_t since = (k + 1) % 10; // frames since the last reset
            const double expected = since == 0 ? 0 : (k < 9 ? (2.0 * k - 1) / 2000 : 2.0 * since / 2000);
            EXPECT_NEAR(s.online[k], k == 0 ? 0 : expected, 1e-7) << k;
        }
        EXPECT_EQ(s.offline, s.online);
    }
    // Period 0 never resets, in mode 1 (the plain integral) and in mode 4 (its output
    // never leaves 0); mode 5 is the plain integral, and an unknown mode keeps 0.
    const Series plain = IntegrateBoth(IntegralOf(0, 0), ones, fs).online;
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 1, 0), ones, fs).online, plain);
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 5, 0.01), ones, fs).online, plain);
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 4, 0), ones, fs).online, Series(45, 0));
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 7, 0.01), ones, fs).online, Series(45, 0));
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, -1, 0.01), ones, fs).online, Series(45, 0));
    // Mode 4 holds the integral of each whole period of 10 frames for the next period.
    {
        const IntegralSeries s = IntegrateBoth(IntegralOf(0, 4, 0.01), ones, fs);
        for (size_t k = 0; k < ones.size(); ++k) {
            const double expected = k < 9 ? 0 : (k < 19 ? 17.0 / 2000 : 20.0 / 2000);
            EXPECT_NEAR(s.online[k], expected, 1e-7) << k;
        }
        EXPECT_EQ(s.offline, s.online);
    }
    // Reset Every Cycle: back to 0 where the difference turns from negative to positive.
    {
        const Series wave = {-1, -1, 1, 1, 1, -1, 1, 1};
        const IntegralSeries s = IntegrateBoth(IntegralOf(0, 2), wave, 0.5);
        EXPECT_EQ(s.online, (Series{0, -1, 0, 0, 2, 4, 0, 0}));
        EXPECT_EQ(s.offline, s.online);
    }
}

// The time constant: after its input stops, the integral decays by e^(-1/P) per frame
// with P = param1 * fs frames, whatever the sampling speed, so that after P frames it holds
// e^-1 of its value. A period of 0 or less holds nothing.
TEST(IntegralChannels, TimeConstantDecaysByItsOwnRate)
{
    for (const double fs : {100.0, 1000.0, 2500.0}) {
        for (const double frames : {1.0, 7.0, 250.0}) {
            Series input = ConstantSeries(40, 1);
            input.resize(40 + 3 * static_cast<size_t>(frames) + 5, 0.0f);
            // Half a frame more, so that the truncation to frames never falls short.
            const IntegralSeries s = IntegrateBoth(IntegralOf(0, 3, (frames + 0.5) / fs), input, fs);
            EXPECT_EQ(s.offline, s.online);
            // The last pair with input is (1, 0) at frame 40; from frame 42 on only decay.
            const size_t start = 42;
            const double q = std::exp(-1 / frames);
            for (size_t k = start + 1; k < input.size(); ++k)
                ASSERT_NEAR(s.online[k] / s.online[k - 1], q, 2e-6) << fs << " " << frames << " " << k;
            const size_t after = start + static_cast<size_t>(frames);
            EXPECT_NEAR(s.online[after] / s.online[start], std::exp(-1.0), 1e-5);
            // Charged from 0, the integral tends to the sum of its decayed pairs.
            double level = 0;
            for (size_t k = 1; k <= 40; ++k)
                level = level * q + (k == 1 ? 0.5 : 1.0) / fs;
            EXPECT_NEAR(s.online[40], level * q, 1e-6 * level);
        }
    }
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 3, 0), ConstantSeries(30, 1), 1000).online, Series(30, 0));
    EXPECT_EQ(IntegrateBoth(IntegralOf(0, 3, -2), ConstantSeries(30, 1), 1000).online, Series(30, 0));
}

// A baseline time of 1 s at fs 100: offline the mean of the first 100 samples is taken
// from every sample; online the baseline grows over the first 100 frames, after which both
// integrals grow by the same pairs.
TEST(IntegralChannels, BaselineLearntOnlineKnownOffline)
{
    const double fs = 100;
    Series input(400);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(3 + std::sin(static_cast<double>(i) * 0.07) + 0.001 * static_cast<double>(i));
    double mean = 0;
    for (size_t i = 0; i < 100; ++i)
        mean += input[i];
    mean /= 100;
    const IntegralSeries s = IntegrateBoth(IntegralOf(0, 0, 0, 1.0), input, fs);
    // Offline: the integral of the input less its mean, from the first sample on.
    std::deque<float> in(input.begin(), input.end()), out(input.size());
    CZvoIntegrator plain;
    plain.m_half_step = 1 / (2 * fs);
    plain.m_baseline = mean;
    plain.CalculateInt(in, out, static_cast<int>(input.size()));
    for (size_t k = 0; k < input.size(); ++k)
        ASSERT_NEAR(s.offline[k], out[k], 1e-5) << k;
    // Online: the first frames integrate against a baseline that is still growing.
    EXPECT_GT(std::fabs(s.online[50] - s.offline[50]), 0.1);
    for (size_t k = 102; k < input.size(); ++k) {
        const double online_step = static_cast<double>(s.online[k]) - s.online[k - 1];
        const double offline_step = static_cast<double>(s.offline[k]) - s.offline[k - 1];
        ASSERT_NEAR(online_step, offline_step, 2e-5) << k;
    }
    // A baseline time as long as the recording or longer leaves the offline baseline at 0.
    const IntegralSeries whole = IntegrateBoth(IntegralOf(0, 0, 0, 4.0), input, fs);
    EXPECT_EQ(whole.offline, IntegrateBoth(IntegralOf(0, 0), input, fs).offline);
}
