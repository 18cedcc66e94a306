// Channel math and multi-point calibration: the channels the extra parameters name, the
// exact "A" copy, expressions that do not compile, evaluation errors, time, sources shorter
// than the channel and the edge count.
#include "CZvoOnlineArithmeticData.h"
#include "CZvoOnlineMultipointCalData.h"
#include "ZvoComputeBench.h"
#include "ZvoErrorCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int CALIBRATION_TYPE = 5;
constexpr int MATH_TYPE = 6;
using Series = std::vector<float>;

CCompChannelSettings MathDefinition(const wchar_t* expression, std::vector<double> extra = {}, int ch1 = 0,
                                    int ch2 = -1, int type = MATH_TYPE)
{
    CCompChannelSettings d = ComputedDefinition(type, 0, ch1, ch2);
    d.m_expression = expression;
    d.m_extra_parameters = std::move(extra);
    return d;
}

Series CountingSeries(size_t n, float first, float step)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = first + step * static_cast<float>(i);
    return s;
}

} // namespace

// An extra parameter names the channel of its whole part when it lies in 0 to 255; any other
// value, and a value that is not a number, names none (the variable reads 0).
TEST(ExpressionChannels, ExtraParametersNameChannelsOnlyInsideTheTables)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        int channel;
    };
    const Case cases[] = {{0, 0},     {3.9, 3},    {255, 255}, {255.9, 255}, {256, -1}, {-1, -1},
                          {-0.5, -1}, {1e300, -1}, {nan, -1},  {inf, -1},    {-inf, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CZvoOnlineArithmeticData::ExtraChannel(c.value), c.channel) << c.value;

    // Online, fewer than four extra parameters leave E to H on ch1.
    CComputedDataChannel channel(128);
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(MathDefinition(L"E", {1, 2}, 5), 100, nullptr), 0);
    const auto* math = dynamic_cast<const CZvoOnlineArithmeticData*>(channel.GetOnlineFunction());
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(std::vector<int>(math->GetExtraChannels(), math->GetExtraChannels() + 4), (std::vector<int>{5, 5, 5, 5}));
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(MathDefinition(L"E", {1, nan, 300, 7.5}, 5), 100, nullptr), 0);
    math = dynamic_cast<const CZvoOnlineArithmeticData*>(channel.GetOnlineFunction());
    EXPECT_EQ(std::vector<int>(math->GetExtraChannels(), math->GetExtraChannels() + 4),
              (std::vector<int>{1, -1, -1, 7}));
}

// Offline the exact text "A" copies all of ch1's samples, even beyond the points asked for;
// " A" is compiled and gives as many samples as asked. An expression that does not compile
// repeats A online and leaves the channel empty with 36 offline, its bit in the changed set
// raised and its source-table entry null.
TEST(ExpressionChannels, ExactCopyAndExpressionsThatDoNotCompile)
{
    struct Case
    {
        const wchar_t* expression;
        int type;
        size_t offline_samples;
        int code;
    };
    const Case cases[] = {
        {L"A", MATH_TYPE, 10, 0},       {L" A", MATH_TYPE, 6, 0},   {L"A", CALIBRATION_TYPE, 10, 0},
        {L"a", MATH_TYPE, 0, 36},       {L"A+Z", MATH_TYPE, 0, 36}, {L"2*(A", CALIBRATION_TYPE, 0, 36},
        {L"", CALIBRATION_TYPE, 0, 36},
    };
    const Series input = CountingSeries(10, 1, 0.5f);
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, input);
        bench.AddComputed(MathDefinition(c.expression, {}, 0, -1, c.type));
        const Series online = bench.RunOnline()[0];
        EXPECT_EQ(online, input) << c.type;
        EXPECT_EQ(bench.RunOffline(true, 6)[0], c.code);
        EXPECT_EQ(bench.Stored(0).size(), c.offline_samples);
        EXPECT_TRUE(bench.changed.test(128));
        EXPECT_EQ(bench.sources[128] == nullptr, c.offline_samples == 0);
    }
    EXPECT_EQ(CODE_PARSING_FUNCTION, 36);
}

// A calibration equation is an expression in A alone online: ch1 none gives 0, one that uses
// B does not compile there and shows A. Offline it has B to D and T, and E to H read 0.
TEST(ExpressionChannels, CalibrationEquationOnlineInAAlone)
{
    const Series a = CountingSeries(5, -1, 1);
    const Series b = CountingSeries(5, 10, 10);
    const float root2 = static_cast<float>(std::sqrt(2.0)), root3 = static_cast<float>(std::sqrt(3.0));
    struct Case
    {
        const wchar_t* expression;
        int ch1;
        Series online, offline;
    };
    const Case cases[] = {
        {L"2*A+1", 0, {-1, 1, 3, 5, 7}, {-1, 1, 3, 5, 7}},
        {L"2*A+1", -1, {0, 0, 0, 0, 0}, {}},
        {L"A+B", 0, a, {9, 20, 31, 42, 53}},
        {L"A+E+T*100", 0, a, {-1, 1, 3, 5, 7}},
        {L"sqrt(A)", 0, {0, 0, 1, root2, root3}, {0, 0, 1, root2, root3}},
    };
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, a);
        bench.AddSource(1, b);
        bench.AddComputed(MathDefinition(c.expression, {1, 1, 1, 1}, c.ch1, 1, CALIBRATION_TYPE));
        bench.SetupOnline();
        bench.RunFrames(0, 5);
        bench.EndOnline();
        EXPECT_EQ(bench.Stored(0), c.online) << c.ch1;
        bench.RunOffline();
        EXPECT_EQ(bench.Stored(0), c.offline) << c.ch1;
    }
}

// T counts from 0 at the first frame online and at the first sample offline; a division by
// zero or a logarithm of a value that is not positive gives 0 for that sample only.
TEST(ExpressionChannels, TimeAndEvaluationErrors)
{
    const Series a = {2, 0, -1, 4};
    ComputeBench bench(4);
    bench.AddSource(0, a);
    bench.AddComputed(MathDefinition(L"T*10+1/A"));
    bench.AddComputed(MathDefinition(L"log(A)+T"));
    const std::vector<Series> online = bench.RunOnline();
    EXPECT_EQ(online[0], (Series{0.5f, 0, 5 - 1.0f, 7.5f + 0.25f}));
    EXPECT_EQ(online[1], (Series{static_cast<float>(std::log(2.0)), 0, 0, static_cast<float>(std::log(4.0) + 0.75)}));
    bench.RunOffline();
    EXPECT_EQ(bench.Stored(0), online[0]);
    EXPECT_EQ(bench.Stored(1), online[1]);
}

// Offline the channel ends where the shortest source it reads ends; a source named that has
// no data reads 0 and shortens nothing. The edge count is the largest of ch1 to ch4, not of
// the channels of E to H.
TEST(ExpressionChannels, ShorterSourcesAndTheEdgeCount)
{
    struct Case
    {
        const wchar_t* expression;
        int ch2;
        std::vector<double> extra;
        size_t samples;
        int edge;
    };
    const Case cases[] = {
        {L"A+B", 1, {}, 6, 4},
        {L"A+E", -1, {2, 0, 0, 0}, 3, 1},
        {L"A+B+E", 9, {9, 0, 0, 0}, 8, 1},
        {L"A+F", -1, {0, 2, 0, 0}, 3, 1},
        {L"A", 1, {}, 8, 1},
    };
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, CountingSeries(8, 1, 1));
        bench.AddSource(1, CountingSeries(6, 1, 1));
        bench.AddSource(2, CountingSeries(3, 1, 1));
        bench.edges[0] = 1;
        bench.edges[1] = 4;
        bench.edges[2] = 9;
        bench.AddComputed(MathDefinition(c.expression, c.extra, 0, c.ch2));
        ASSERT_EQ(bench.RunOffline()[0], 0);
        EXPECT_EQ(bench.Stored(0).size(), c.samples) << c.expression[2];
        EXPECT_EQ(bench.edges[128], c.edge) << c.expression[2];
    }
}
