// A curve rewritten in place tells whether it changed and which points it stored: a chart
// that lays in only the points told must be told every point that moved.
#include "CurveRewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

TEST(CurveRewrite, TellsWhetherTheCurveChangedAndWhichPointsItStored)
{
    using Curve = std::vector<wxPoint2DDouble>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Curve held = {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}};
    struct Case
    {
        const char* name;
        Curve next;
        bool changed;
        size_t first;
        size_t end;
    };
    const Case cases[] = {
        {"the same points", held, false, 0, 0},
        {"one point moved", {{0, 0}, {1, 1}, {2, 4.5}, {3, 9}, {4, 16}, {5, 25}}, true, 2, 3},
        {"the first and the last moved", {{0, 0.5}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 26}}, true, 0, 6},
        {"points appended", {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}, {6, 36}, {7, 49}}, true, 6, 8},
        {"points removed from the end", {{0, 0}, {1, 1}, {2, 4}}, true, 0, 0},
        {"a break", {{0, 0}, {1, 1}, {2, 4}, {nan, 9}, {4, 16}, {5, 25}}, true, 3, 4},
        {"no points", {}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curve curve = held;
        curverewrite::Span written{99, 99};
        const bool changed =
            curverewrite::Rewrite(curve, c.next.size(), [&c](size_t i) { return c.next[i]; }, &written);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(written.first, c.first);
        EXPECT_EQ(written.end, c.end);
        ASSERT_EQ(curve.size(), c.next.size());
        for (size_t i = 0; i < curve.size(); ++i)
            EXPECT_TRUE(curve[i] == c.next[i] || (std::isnan(curve[i].m_x) && std::isnan(c.next[i].m_x)));
    }
}

TEST(CurveRewrite, ANotANumberPointIsStoredAgainAtEveryRewrite)
{
    std::vector<wxPoint2DDouble> curve = {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    const std::vector<wxPoint2DDouble> next = curve;
    curverewrite::Span written;
    EXPECT_TRUE(curverewrite::Rewrite(curve, next.size(), [&next](size_t i) { return next[i]; }, &written));
    EXPECT_EQ(written.first, 1u);
    EXPECT_EQ(written.end, 2u);
}

// The rewrite shared among threads stores what the one-thread rewrite stores and tells the
// same span, wherever the changed points fall among the threads' runs (a run's first or
// last point, points in two runs apart, only the run of another thread).
TEST(CurveRewrite, ARewriteOnThreadsStoresAndTellsAsTheOneOnOneThread)
{
    using Curve = std::vector<wxPoint2DDouble>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Curve held;
    for (int i = 0; i < 12; ++i)
        held.emplace_back(i, i * i);
    const auto moved = [&held](std::initializer_list<size_t> places) {
        Curve next = held;
        for (const size_t i : places)
            next[i].m_y += 0.5;
        return next;
    };
    Curve longer = held;
    longer.emplace_back(12, 144);
    longer.emplace_back(13, 169);
    Curve broken = held;
    broken[6].m_x = nan;
    const struct
    {
        const char* name;
        Curve next;
    } cases[] = {
        {"the same points", held},
        {"the first point", moved({0})},
        {"the last point", moved({11})},
        {"where a second run starts", moved({4})},
        {"where a first run ends", moved({3, 5})},
        {"in the first and the last run", moved({1, 10})},
        {"points appended", longer},
        {"points removed", Curve(held.begin(), held.begin() + 5)},
        {"a break", broken},
        {"no points", {}},
    };
    for (const auto& c : cases) {
        Curve one = held;
        curverewrite::Span one_written{99, 99};
        const bool one_changed = curverewrite::Rewrite(
            one, c.next.size(), [&c](size_t i) { return c.next[i]; }, &one_written);
        for (const size_t threads : {1, 2, 3, 4, 7}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << threads << " threads");
            Curve curve = held;
            curverewrite::Span written{99, 99};
            EXPECT_EQ(curverewrite::Rewrite(
                          curve, c.next.size(), [&c](size_t i) { return c.next[i]; }, &written,
                          std::max<size_t>(1, std::min(threads, c.next.size()))),
                      one_changed);
            EXPECT_EQ(written.first, one_written.first);
            EXPECT_EQ(written.end, one_written.end);
            ASSERT_EQ(curve.size(), one.size());
            EXPECT_TRUE(curve.empty() || std::memcmp(curve.data(), one.data(), curve.size() * sizeof(curve[0])) == 0);
        }
    }
}

// A curve that grows into new room on threads keeps the points it held: those the same are
// not stored again, the ones after them are; up to millions of points (room in large pages).
TEST(CurveRewrite, ACurveThatGrowsOnThreadsKeepsThePointsItHeld)
{
    using Curve = std::vector<wxPoint2DDouble>;
    const auto point = [](size_t i) { return wxPoint2DDouble(0.5 * double(i), 1.0 / (1.0 + double(i))); };
    const struct
    {
        size_t held;
        size_t next;
    } cases[] = {{0, 10}, {5, 1000}, {7, size_t{1} << 21}};
    for (const auto& c : cases) {
        for (const size_t threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << c.held << " points to " << c.next << ", " << threads << " threads");
            Curve curve;
            for (size_t i = 0; i < c.held; ++i)
                curve.push_back(point(i));
            curverewrite::Span written{99, 99};
            EXPECT_TRUE(curverewrite::Rewrite(curve, c.next, point, &written, threads));
            EXPECT_EQ(written.first, c.held);
            EXPECT_EQ(written.end, c.next);
            ASSERT_EQ(curve.size(), c.next);
            size_t wrong = 0;
            for (size_t i = 0; i < c.next; ++i)
                wrong += curve[i].m_x == point(i).m_x && curve[i].m_y == point(i).m_y ? 0 : 1;
            EXPECT_EQ(wrong, 0u);
        }
    }
}

// A curve that grows a point at a time (a loop at a time, as a recording goes on) moves to new
// room seldom, not at every step: each copy of millions of points is a wait of its own.
TEST(CurveRewrite, ACurveGrowingAPointAtATimeMovesSeldom)
{
    const auto point = [](size_t i) { return wxPoint2DDouble(double(i), 2.0 * double(i)); };
    for (const size_t threads : {1, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        std::vector<wxPoint2DDouble> curve;
        const wxPoint2DDouble* held = nullptr;
        int moves = 0;
        for (size_t n = 1; n <= 5000; ++n) {
            curverewrite::Rewrite(curve, n, point, nullptr, threads);
            if (curve.data() != held)
                ++moves;
            held = curve.data();
        }
        EXPECT_LE(moves, 16);
        ASSERT_EQ(curve.size(), 5000u);
        EXPECT_EQ(curve.back().m_y, 2.0 * 4999.0);
    }
}

namespace {

// The point a curve of samples holds at i, worked out one point at a time.
wxPoint2DDouble SamplePoint(const std::vector<float>& samples, size_t i, double x_first, double x_scale,
                            double y_offset, double y_scale)
{
    return {(x_first + static_cast<double>(i)) * x_scale, (static_cast<double>(samples[i]) - y_offset) * y_scale};
}

bool SameBits(const std::vector<wxPoint2DDouble>& a, const std::vector<wxPoint2DDouble>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

// Each case rewritten with each of the processor's units over what the one before left, as
// a graph's curve is rewritten at every rebuild, then once more unchanged: rewrite(curve,
// case, wide) gives the same bits and the same answer as the general rewrite of
// point(case, i).
template <class Case, size_t N, class Point, class Rewrite>
void ExpectTheGeneralRewrite(const Case (&cases)[N], Point point, Rewrite rewrite)
{
    std::vector<bool> units = {false};
    if (curverewrite::HasWideUnits())
        units.push_back(true);
    for (const bool wide : units) {
        std::vector<wxPoint2DDouble> curve;
        std::vector<wxPoint2DDouble> expected;
        for (const Case& c : cases) {
            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(testing::Message() << c.name << (wide ? ", wide" : ", baseline") << ", pass " << pass);
                const bool expected_changed =
                    curverewrite::Rewrite(expected, c.n, [&c, &point](size_t i) { return point(c, i); });
                EXPECT_EQ(rewrite(curve, c, wide), expected_changed);
                EXPECT_TRUE(SameBits(curve, expected));
            }
        }
    }
}

} // namespace

// A curve of samples rewritten over the curve it held, with each of the processor's units:
// the same bits and the same answer as the general rewrite of the same points, which keeps a
// point held where the new one equals it (a zero of the other sign kept too) and stores
// every point that is not a number, over odd and even counts and curves that grow or shrink.
TEST(CurveRewrite, ACurveOfSamplesIsRewrittenAsItsPointsAreWithEachUnits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> wave;
    for (int i = 0; i < 301; ++i)
        wave.push_back(static_cast<float>(std::sin(i * 0.37) * 3));
    std::vector<float> gaps = wave;
    gaps[0] = nan;
    gaps[7] = nan;
    gaps[300] = nan;
    // Zeros of both signs against an offset of 0: the points' y are zeros whose sign the
    // held curve may not share.
    std::vector<float> zeros(41, 0.0f);
    for (size_t i = 0; i < zeros.size(); i += 3)
        zeros[i] = -0.0f;
    struct Case
    {
        const char* name;
        const std::vector<float>* samples;
        size_t n;
        double x_first;
        double x_scale;
        double y_offset;
        double y_scale;
    };
    const Case cases[] = {
        {"a wave", &wave, 301, 100, 1.0 / 1100, 0.25, 1.0 / 11},
        {"the wave zoomed", &wave, 301, 100, 1.0 / 1100, -1.5, 1.0 / 13},
        {"an even count", &wave, 300, 0, 1.0 / 300, 0.25, 1.0 / 11},
        {"one point", &wave, 1, 3, 0.5, 0, 1},
        {"no points", &wave, 0, 0, 1, 0, 1},
        {"gaps", &gaps, 301, 7, 1.0 / 400, 0.5, 0.1},
        {"zeros of both signs", &zeros, 41, 0, -1.0 / 40, 0, 1},
        {"zeros turned over", &zeros, 41, 0, 1.0 / 40, 0, -1},
    };
    ExpectTheGeneralRewrite(
        cases,
        [](const Case& c, size_t i) { return SamplePoint(*c.samples, i, c.x_first, c.x_scale, c.y_offset, c.y_scale); },
        [](std::vector<wxPoint2DDouble>& curve, const Case& c, bool wide) {
            return curverewrite::RewriteSamples(curve, c.samples->data(), c.n, c.x_first, c.x_scale, c.y_offset,
                                                c.y_scale, wide);
        });
}

// A curve of samples as fractions of the plot's spans, with each of the processor's units:
// the same bits and the same answer as the general rewrite of the quotients worked out one
// point at a time (spans whose reciprocals round, so that a product would differ), over
// curves that grow, shrink, hold gaps or stay unchanged.
TEST(CurveRewrite, ACurveOfSampleFractionsIsRewrittenAsItsQuotientsAreWithEachUnits)
{
    std::vector<float> wave;
    for (int i = 0; i < 201; ++i)
        wave.push_back(static_cast<float>(0.5 + 0.4 * std::exp(-0.01 * (i - 100) * (i - 100)) * std::sin(i * 0.61)));
    std::vector<float> gaps = wave;
    gaps[1] = std::numeric_limits<float>::quiet_NaN();
    gaps[200] = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        const std::vector<float>* samples;
        size_t n;
        double x_span;
        double y_offset;
        double y_span;
    };
    const Case cases[] = {
        {"a spike", &wave, 200, 199, 0, 1},
        {"the spike zoomed", &wave, 200, 199, 0, 1.05},
        {"spans of thirds", &wave, 201, 3, -1.0 / 3, 7.0 / 3},
        {"an odd count", &wave, 199, 49, 0.1, 0.3},
        {"one point", &wave, 1, 0.7, 0, 0.9},
        {"no points", &wave, 0, 1, 0, 1},
        {"gaps", &gaps, 201, 200, 0.25, 1.1},
        {"a turned axis", &wave, 200, 199, 1, -0.95},
    };
    ExpectTheGeneralRewrite(
        cases,
        [](const Case& c, size_t i) {
            return wxPoint2DDouble(static_cast<double>(i) / c.x_span,
                                   (static_cast<double>((*c.samples)[i]) - c.y_offset) / c.y_span);
        },
        [](std::vector<wxPoint2DDouble>& curve, const Case& c, bool wide) {
            return curverewrite::RewriteSampleFractions(curve, c.samples->data(), c.n, c.x_span, c.y_offset, c.y_span,
                                                        wide);
        });
}
