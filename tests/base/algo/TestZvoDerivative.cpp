#include "CZvoDerivative.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

std::deque<float> Ramp(size_t n, float slope)
{
    std::deque<float> x;
    for (size_t i = 0; i < n; ++i)
        x.push_back(slope * static_cast<float>(i));
    return x;
}

} // namespace

// A ramp of slope a per sample at rate r differentiates to a * r everywhere once the edges
// are filled; a rising ramp raises the maximum, a falling one lowers the minimum.
TEST(ZvoDerivative, RampsGiveTheirSlopeWithEdgesFilled)
{
    struct Case
    {
        float slope;
        double max;
        double min;
    };
    for (const Case& c : {Case{0.5f, 50, 0}, Case{-0.25f, 0, -25}}) {
        const std::deque<float> in = Ramp(20, c.slope);
        std::deque<float> out(20, 999.0f);
        CZvoDerivative d;
        d.CalcDerivative(in, out, 100.0f, 3, 20, 0);
        for (size_t i = 0; i < 20; ++i)
            EXPECT_FLOAT_EQ(out[i], c.slope * 100.0f) << "slope " << c.slope << " index " << i;
        EXPECT_DOUBLE_EQ(d.m_max_derivative, c.max);
        EXPECT_DOUBLE_EQ(d.m_min_derivative, c.min);
        EXPECT_DOUBLE_EQ(d.m_last_derivative, c.slope * 100.0);
    }
}

// The derivative of input sample i lands at output i - 3: a unit step at 10 shows at 7 to
// 11 as the two three-sample sums pass over it.
TEST(ZvoDerivative, OutputLagsTheInputByThreeSamples)
{
    std::deque<float> in(30, 0.0f);
    for (size_t i = 10; i < 30; ++i)
        in[i] = 1.0f;
    std::deque<float> out(30, 0.0f);
    CZvoDerivative d;
    d.CalcDerivative(in, out, 9.0f, 3, 30, 0);
    const float expected[] = {0, 1, 2, 3, 2, 1, 0};
    for (int k = 0; k < 7; ++k)
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(6 + k)], expected[k]) << "index " << 6 + k;
    EXPECT_DOUBLE_EQ(d.m_max_derivative, 3.0);
}

// The computed channel's form: edge w + 3 and tail w cover the whole output between the
// two fills; a tail without the matching edge leaves its samples as they were, and the end
// fill copies the last of them.
TEST(ZvoDerivative, TailAndEdgeBoundTheComputedRange)
{
    const std::deque<float> in = Ramp(20, 1.0f);
    std::deque<float> out(20, -7.0f);
    CZvoDerivative matched;
    matched.CalcDerivative(in, out, 10.0f, 5, 20, 2);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(out[i], 10.0f) << i;

    std::deque<float> partial(20, -7.0f);
    CZvoDerivative tail_only;
    tail_only.CalcDerivative(in, partial, 10.0f, 3, 20, 5);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(partial[i], 10.0f) << i;
    for (size_t i = 12; i < 20; ++i)
        EXPECT_FLOAT_EQ(partial[i], -7.0f) << i;
}

// Too short or mismatched series change nothing, not even the object; odd edges and tails
// stay inside the series.
TEST(ZvoDerivative, RefusesShortOrMismatchedSeriesAndStaysInside)
{
    struct Case
    {
        size_t in;
        size_t out;
        unsigned count;
    };
    for (const Case& c : {Case{5, 5, 5}, Case{20, 19, 20}, Case{19, 20, 20}, Case{20, 20, 19}}) {
        const std::deque<float> in = Ramp(c.in, 1.0f);
        std::deque<float> out(c.out, 3.0f);
        CZvoDerivative d;
        d.m_max_derivative = 0.5;
        d.CalcDerivative(in, out, 10.0f, 3, c.count, 0);
        EXPECT_EQ(out, std::deque<float>(c.out, 3.0f));
        EXPECT_EQ(d.m_samples[0], 0.0f);
        EXPECT_EQ(d.m_max_derivative, 0.5);
    }
    for (int64_t edge : {-4, 0, 19, 20, 500}) {
        for (int64_t tail : {-3, 0, 30}) {
            const std::deque<float> in = Ramp(20, 1.0f);
            std::deque<float> out(20, 0.0f);
            CZvoDerivative d;
            d.CalcDerivative(in, out, 10.0f, edge, 20, tail);
            EXPECT_EQ(out.size(), 20u);
        }
    }
}

// The running extremes are the object's: two passes with one object keep the larger
// maximum, as the cascaded passes and the thresholds scaled from them rely on.
TEST(ZvoDerivative, ExtremesAccumulateOverPassesWithOneObject)
{
    CZvoDerivative d;
    std::deque<float> out(20, 0.0f);
    d.CalcDerivative(Ramp(20, 2.0f), out, 1.0f, 3, 20, 0);
    d.CalcDerivative(Ramp(20, -1.0f), out, 1.0f, 3, 20, 0);
    EXPECT_DOUBLE_EQ(d.m_max_derivative, 2.0);
    EXPECT_DOUBLE_EQ(d.m_min_derivative, -1.0);
    EXPECT_DOUBLE_EQ(d.m_last_derivative, -1.0);
}
