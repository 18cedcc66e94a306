// The template-match and time-shift channels online and offline.
#include "CZvoOnlineTemplateData.h"
#include "CZvoOnlineTimeShiftData.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int TEMPLATE_MATCH = 16;
constexpr int TIME_SHIFT = 18;
using Series = std::vector<float>;

// A template of points whose upper and lower curves are given; the template points
// themselves take no part in the match.
CCompChannelSettings TemplateOf(const std::vector<double>& upper, const std::vector<double>& lower)
{
    CCompChannelSettings d = ComputedDefinition(TEMPLATE_MATCH, 0, 0);
    d.m_parameters[2] = static_cast<double>(upper.size());
    d.m_extra_parameters.assign(upper.size(), 0.5);
    d.m_extra_parameters.insert(d.m_extra_parameters.end(), upper.begin(), upper.end());
    d.m_extra_parameters.insert(d.m_extra_parameters.end(), lower.begin(), lower.end());
    return d;
}

CCompChannelSettings ShiftOf(double seconds)
{
    CCompChannelSettings d = ComputedDefinition(TIME_SHIFT, 0, 0);
    d.m_parameters[1] = seconds;
    return d;
}

struct TemplateRun
{
    Series online, offline;
    int result;
    int edge;
};

TemplateRun RunTemplate(const CCompChannelSettings& d, const Series& input, int source_edge = 0)
{
    ComputeBench bench(100);
    bench.AddSource(0, input);
    bench.edges[0] = source_edge;
    bench.AddComputed(d);
    TemplateRun run;
    run.online = bench.RunOnline()[0];
    run.result = bench.RunOffline()[0];
    run.offline = bench.Stored(0);
    run.edge = bench.edges[ComputeBench::FIRST_COMPUTED];
    return run;
}

Series ShiftTestRamp(size_t n)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(i) * 0.5f - 3;
    return s;
}

} // namespace

// Band 0 to 1 over three points: the window's highest value while every value lies in the
// band; the window starts with zeros online. Offline the hit stands at the window's centre,
// one sample earlier than online, and the half window is the edge.
TEST(TemplateMatchChannels, HitsWhereTheBandHoldsOnlineAtTheLastSampleOfflineAtTheCentre)
{
    const Series input = {0.2f, 0.5f, 0.9f, 1.2f, 0.3f, 0.3f, 0.3f, 0.4f};
    const TemplateRun run = RunTemplate(TemplateOf({1, 1, 1}, {0, 0, 0}), input);
    EXPECT_EQ(run.online, (Series{0.2f, 0.5f, 0.9f, 0, 0, 0, 0.3f, 0.4f}));
    EXPECT_EQ(run.result, 0);
    // Windows start at 0 to n - L - 1; the first and the last sample are the edge.
    EXPECT_EQ(run.offline, (Series{0, 0.9f, 0, 0, 0, 0.3f, 0, 0}));
    EXPECT_EQ(run.edge, 1);
    // A limit is inside the band, and the edge of ch1 adds to the half window.
    const Series on_limits = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    const TemplateRun edged = RunTemplate(TemplateOf({1, 1, 1}, {0, 0, 0}), on_limits, 2);
    EXPECT_EQ(edged.online, (Series{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(edged.offline, (Series{0, 0, 0, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(edged.edge, 3);
}

// A band that changes from point to point is taken point by point, oldest first; a value
// that is not a number lies within no band.
TEST(TemplateMatchChannels, ThePointsOfTheBandFollowTheWindowsOrder)
{
    const CCompChannelSettings d = TemplateOf({1, 3, 1, 0.5}, {0, 2, 0, 0});
    const Series input = {0.5f, 2.5f, 0.5f, 0.1f, 2.5f, 0.5f, 0.1f, std::nanf(""), 0.5f, 2.5f, 0.5f, 0.2f};
    const TemplateRun run = RunTemplate(d, input);
    EXPECT_EQ(run.online, (Series{0, 0, 0, 2.5f, 0, 0, 2.5f, 0, 0, 0, 0, 2.5f}));
    // h = 2: window i lands at i + 2; the window at n - L is not evaluated.
    EXPECT_EQ(run.offline, (Series{0, 0, 2.5f, 0, 0, 2.5f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.edge, 2);
}

// Without a stored template a one-point definition matches the band 0 to 0.5 while
// recording, which its definition copy now holds; offline it has no template.
TEST(TemplateMatchChannels, ShortExtraParametersGiveTheOnePointDefaultOnline)
{
    for (const std::vector<double>& extra : {std::vector<double>{}, std::vector<double>{4, 5}}) {
        CCompChannelSettings d = ComputedDefinition(TEMPLATE_MATCH, 0, 0);
        d.m_extra_parameters = extra;
        d.m_parameters[2] = 1;
        const TemplateRun run = RunTemplate(d, {0.3f, 0.7f, -0.1f, 0.5f, 0.0f});
        EXPECT_EQ(run.online, (Series{0.3f, 0, 0, 0.5f, 0}));
        EXPECT_TRUE(run.offline.empty());
        CComputedDataChannel channel(128);
        channel.SetOnlineCompChannelSettings(d, 100, nullptr);
        EXPECT_EQ(channel.GetCompSettings().m_extra_parameters, (std::vector<double>{1.0, 0.5, 0.0}));
        EXPECT_EQ(d.m_extra_parameters, extra);
        // Any other point count with the default band gives 0 for every frame.
        d.m_parameters[2] = 2;
        EXPECT_EQ(RunTemplate(d, {0.3f, 0.3f}).online, (Series{0, 0}));
    }
}

// A point count that does not match its curves, or one read from a damaged file (not a
// number, beyond the int range, negative), gives 0 while recording and an empty channel.
TEST(TemplateMatchChannels, PointCountsThatDoNotMatchTheCurves)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double points : {4.0, 2.0, 0.0, -3.0, nan, 1e20, -1e20, 3.9}) {
        CCompChannelSettings d = TemplateOf({1, 1, 1}, {0, 0, 0});
        d.m_parameters[2] = points;
        const TemplateRun run = RunTemplate(d, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        // 3.9 is three points, truncated.
        if (points == 3.9) {
            EXPECT_EQ(run.online, Series(6, 0.5f));
            continue;
        }
        EXPECT_EQ(run.online, Series(6, 0.0f)) << points;
        EXPECT_TRUE(run.offline.empty()) << points;
        EXPECT_EQ(run.result, 0);
    }
}

// A template longer than half the data (2 (L / 2) >= n) leaves the channel empty; one that
// fits but leaves no window inside the edges gives zeros.
TEST(TemplateMatchChannels, TemplateTooLongForTheData)
{
    const CCompChannelSettings d = TemplateOf({9, 9, 9, 9, 9}, {-9, -9, -9, -9, -9});
    EXPECT_TRUE(RunTemplate(d, {1, 2, 3, 4}).offline.empty());
    EXPECT_EQ(RunTemplate(d, {1, 2, 3, 4, 5}).offline, Series(5, 0.0f));
    const Series six = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(RunTemplate(d, six).offline, (Series{0, 0, 5, 0, 0, 0}));
    const TemplateRun seven = RunTemplate(d, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(seven.offline, (Series{0, 0, 5, 6, 0, 0, 0}));
    EXPECT_TRUE(RunTemplate(TemplateOf({1, 1}, {0, 0}), {0.5f, 0.5f}).offline.empty());
}

// The evaluator keeps the curves of the channel's copy and a history of 2 L values: the
// online hit at the window's last sample lags the offline centre by L - 1 - L / 2.
TEST(TemplateMatchChannels, OnlineLagsOfflineByTheRestOfTheWindow)
{
    for (const size_t length : {1u, 2u, 5u, 8u}) {
        std::vector<double> upper(length), lower(length);
        for (size_t k = 0; k < length; ++k) {
            upper[k] = 1.0 + 0.1 * static_cast<double>(k);
            lower[k] = -1.0 + 0.1 * static_cast<double>(k);
        }
        Series input(300);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<float>(1.1 * std::sin(static_cast<double>(i) * 0.37) + 0.2 * std::cos(i * 1.3));
        const TemplateRun run = RunTemplate(TemplateOf(upper, lower), input);
        const size_t half = length / 2;
        size_t hits = 0;
        for (size_t i = half + 1; i + length < input.size() - half; ++i) {
            EXPECT_EQ(run.offline[i + half], run.online[i + length - 1]) << length << " at " << i;
            hits += run.offline[i + half] != 0;
        }
        EXPECT_GT(hits, 10u) << length;
    }
}

TEST(TimeShiftChannels, DelayRepeatsTheFirstSampleAndAdvanceTheLast)
{
    Series input(1000);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(i) * 0.25f + 1;
    struct Case
    {
        double seconds;
        int edge;
    };
    for (const Case c : {Case{0.5, 50}, Case{-0.5, 50}, Case{0.0, 0}, Case{0.013, 1}, Case{-0.019, 1}}) {
        ComputeBench bench(100);
        bench.AddSource(0, input);
        bench.edges[0] = 7; // replaced by the shift's
        bench.AddComputed(ShiftOf(c.seconds));
        // While recording the channel follows ch1 unshifted.
        EXPECT_EQ(bench.RunOnline()[0], input);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        const Series out = bench.Stored(0);
        ASSERT_EQ(out.size(), input.size());
        const long s = static_cast<long>(c.seconds * 100);
        for (long i = 0; i < 1000; ++i) {
            const long from = std::min(std::max(i - s, 0L), 999L);
            ASSERT_EQ(out[static_cast<size_t>(i)], input[static_cast<size_t>(from)]) << c.seconds << " at " << i;
        }
        EXPECT_EQ(bench.edges[ComputeBench::FIRST_COMPUTED], c.edge) << c.seconds;
    }
}

// Shifts at and beyond the record's length fill the channel with ch1's first or last
// sample; shifts read from a damaged file saturate, and their edge at the int range.
TEST(TimeShiftChannels, ShiftsAtAndBeyondTheLengthAndFromDamagedFiles)
{
    const Series input = ShiftTestRamp(40);
    struct Case
    {
        double seconds;
        float fill; // the value every sample takes; NaN: an unshifted copy
        int edge;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0.4, input.front(), 40}, {-0.4, input.back(), 40},         {0.45, input.front(), 45},
        {-5, input.back(), 500},  {1e300, input.front(), INT_MAX},  {-1e300, input.back(), INT_MAX},
        {nan, std::nanf(""), 0},  {1e7, input.front(), 1000000000},
    };
    for (const Case& c : cases) {
        ComputeBench bench(100);
        bench.AddSource(0, input);
        bench.AddComputed(ShiftOf(c.seconds));
        bench.RunOffline();
        const Series out = bench.Stored(0);
        if (std::isnan(c.fill))
            EXPECT_EQ(out, input);
        else
            EXPECT_EQ(out, Series(input.size(), c.fill)) << c.seconds;
        EXPECT_EQ(bench.edges[ComputeBench::FIRST_COMPUTED], c.edge) << c.seconds;
    }
    // The evaluator keeps the shift in samples, saturated.
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(ShiftOf(-1e300), 100, nullptr);
    const auto* fn = dynamic_cast<const CZvoOnlineTimeShiftData*>(channel.GetOnlineFunction());
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn->GetShift(), std::numeric_limits<int64_t>::min());
    channel.SetOnlineCompChannelSettings(ShiftOf(0.257), 1000, nullptr);
    fn = dynamic_cast<const CZvoOnlineTimeShiftData*>(channel.GetOnlineFunction());
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn->GetShift(), 257);
}

// The factory's rows: their own evaluators, set up without a result code; the eye-tracking
// rows keep the base evaluator, whose value is 0.
TEST(TemplateMatchChannels, FactoryRowsOfTheTemplateTimeShiftAndEyeTracking)
{
    float frame[256] = {};
    frame[0] = 0.25f;
    struct Case
    {
        int type, subtype;
        float value;
    };
    for (const Case c :
         {Case{TEMPLATE_MATCH, 0, 0.25f}, Case{TIME_SHIFT, 3, 0.25f}, Case{23, 0, 0}, Case{23, 1, 0}, Case{23, 2, 0}}) {
        CCompChannelSettings d = ComputedDefinition(c.type, c.subtype, 0);
        d.m_parameters[2] = 1; // the one-point template
        CComputedDataChannel channel(128);
        EXPECT_EQ(channel.SetOnlineCompChannelSettings(d, 100, nullptr), 0) << c.type << "/" << c.subtype;
        EXPECT_EQ(channel.GetOnlineFunction()->Eval(frame), c.value) << c.type << "/" << c.subtype;
    }
}
