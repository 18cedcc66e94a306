// The derivative, end-diastolic filter and extreme searches of the cycle-detection engine.
#include "CAutoMarkCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

template <typename F> std::deque<float> Series(size_t n, F f)
{
    std::deque<float> x;
    for (size_t i = 0; i < n; ++i)
        x.push_back(static_cast<float>(f(static_cast<double>(i))));
    return x;
}

std::deque<float> Ramp(size_t n, double slope)
{
    return Series(n, [slope](double i) { return slope * i; });
}

} // namespace

// Without lag: from start 0 the state's start values are the first sample, so a ramp
// reaches its slope once the two sums lie on it (from index 5); from start 10 the first
// sample is still mixed into the first five outputs, and nothing before start is written.
TEST(AutoMarkDerivativeData, StartsFromTheFirstSampleWhateverTheStart)
{
    const std::deque<float> ramp = Ramp(30, 0.5);
    struct Case
    {
        int start;
        std::vector<float> first_outputs; // out[start ...] before the slope settles
    };
    for (const Case& c : {Case{0, {0, 5, 15, 30, 40}}, Case{10, {50, 105, 165, 130, 90}}}) {
        std::deque<float> out(30, -1.0f);
        EXPECT_EQ(CAutoMarkCalculation::CalcDerivativeData(ramp, out, 20, 90.0f, c.start), 0);
        for (int i = 0; i < c.start; ++i)
            EXPECT_EQ(out[static_cast<size_t>(i)], -1.0f) << i;
        for (size_t k = 0; k < c.first_outputs.size(); ++k)
            EXPECT_FLOAT_EQ(out[static_cast<size_t>(c.start) + k], c.first_outputs[k]) << "start " << c.start;
        for (int i = c.start + 5; i < c.start + 20; ++i)
            EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], 45.0f) << i;
    }
    const std::deque<float> flat(30, 0.1f);
    std::deque<float> out;
    EXPECT_EQ(CAutoMarkCalculation::CalcDerivativeData(flat, out, 30, 1000.0f, 0), 0);
    ASSERT_EQ(out.size(), 30u);
    for (float v : out)
        EXPECT_EQ(v, 0.0f);
}

// Counts below 10 are refused with code 20; counts past the end are clamped, and a range
// that clamps away writes nothing.
TEST(AutoMarkDerivativeData, RefusesFewPointsAndClampsToTheSeries)
{
    const std::deque<float> ramp = Ramp(30, 1.0);
    struct Case
    {
        int count;
        int start;
        int result;
        int written_end; // out[start .. written_end - 1] written
    };
    for (const Case& c : {Case{9, 0, 20, 0}, Case{-5, 0, 20, 0}, Case{100, 25, 0, 30}, Case{10, 30, 0, 30},
                          Case{10, 40, 0, 40}, Case{10, -3, 0, 10}}) {
        std::deque<float> out(30, -1.0f);
        EXPECT_EQ(CAutoMarkCalculation::CalcDerivativeData(ramp, out, c.count, 9.0f, c.start), c.result);
        const int first = std::max(c.start, 0);
        for (int i = 0; i < 30; ++i) {
            const bool written = i >= first && i < c.written_end;
            EXPECT_EQ(out[static_cast<size_t>(i)] != -1.0f, written)
                << "count " << c.count << " start " << c.start << " index " << i;
        }
    }
}

// The 11-tap kernel is a smoothed second difference: 0 on a line, 162 on i squared (the sum
// of its taps times their squared offsets); the six values after the last computed one
// copy it, and the seven at the range's start stay as they were.
TEST(AutoMarkLVEDP, CurvatureOverTheRangeWithItsFills)
{
    struct Case
    {
        size_t size;
        int start;
        int count;
        int last; // the range's end as the filter takes it
    };
    const std::deque<float> square30 = Series(30, [](double i) { return i * i; });
    for (const Case& c : {Case{30, 0, 20, 20}, Case{30, 3, 27, 29}, Case{30, 0, 40, 29}}) {
        const std::deque<float> x = Series(c.size, [](double i) { return i * i; });
        std::deque<float> out(c.size, -1.0f);
        ASSERT_EQ(CAutoMarkCalculation::CalcLVEDPData(x, out, c.count, c.start), 0);
        for (int i = 0; i < static_cast<int>(c.size); ++i) {
            const float expected = (i >= c.start + 7 && i < c.last) ? 162.0f : -1.0f;
            EXPECT_EQ(out[static_cast<size_t>(i)], expected) << "start " << c.start << " index " << i;
        }
    }
    const std::deque<float> line = Ramp(30, 3.0);
    std::deque<float> out(30, -1.0f);
    ASSERT_EQ(CAutoMarkCalculation::CalcLVEDPData(line, out, 25, 0), 0);
    for (int i = 7; i < 25; ++i)
        EXPECT_EQ(out[static_cast<size_t>(i)], 0.0f) << i;

    std::vector<float> in(square30.begin(), square30.end());
    std::vector<float> array_out(30, -1.0f);
    ASSERT_EQ(CAutoMarkCalculation::CalcLVEDPData(in.data(), array_out.data(), 30), 0);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(array_out[static_cast<size_t>(i)], i >= 7 ? 162.0f : -1.0f) << i;
}

TEST(AutoMarkLVEDP, RefusesFewerThanTenPoints)
{
    const std::deque<float> x = Ramp(30, 1.0);
    std::deque<float> out(30, -1.0f);
    EXPECT_EQ(CAutoMarkCalculation::CalcLVEDPData(x, out, 9, 0), 20);
    std::vector<float> in(30, 1.0f), array_out(30, -1.0f);
    EXPECT_EQ(CAutoMarkCalculation::CalcLVEDPData(in.data(), array_out.data(), 9), 20);
    EXPECT_EQ(out, std::deque<float>(30, -1.0f));
    EXPECT_EQ(array_out, std::vector<float>(30, -1.0f));
}

// The first of equal extremes wins; empty and one-sample ranges answer their first index; a
// negative first counts as 0 and the series forms stop at the series' end.
TEST(AutoMarkExtremes, IndexOfTheFirstLargestAndSmallest)
{
    const std::deque<float> x = {3, 7, 1, 7, 1, 5};
    const std::vector<float> a(x.begin(), x.end());
    struct Case
    {
        int64_t first;
        int64_t end;
        int64_t max;
        int64_t min;
    };
    for (const Case& c : {Case{0, 6, 1, 2}, Case{2, 6, 3, 2}, Case{3, 6, 3, 4}, Case{-4, 3, 1, 2}, Case{4, 4, 4, 4},
                          Case{5, 6, 5, 5}, Case{4, 3, 4, 4}, Case{2, 1000, 3, 2}}) {
        EXPECT_EQ(CAutoMarkCalculation::FindMaxIndex(c.first, c.end, x), c.max) << c.first << ".." << c.end;
        EXPECT_EQ(CAutoMarkCalculation::FindMinIndex(c.first, c.end, x), c.min) << c.first << ".." << c.end;
        if (c.end <= 6) {
            EXPECT_EQ(CAutoMarkCalculation::FindMaxIndex(c.first, c.end, a.data()), c.max);
            EXPECT_EQ(CAutoMarkCalculation::FindMinIndex(c.first, c.end, a.data()), c.min);
        }
    }
}

// The first local minimum: where the three-sample slope turns from falling to rising,
// forward or backward, else the fallbacks.
TEST(AutoMarkFirstMin, TurnsOfTheSlopeAndFallbacks)
{
    const std::deque<float> v = Series(21, [](double i) { return std::fabs(i - 10); });
    const std::deque<float> falling = Series(20, [](double i) { return 20 - i; });
    const std::deque<float> rising = Series(20, [](double i) { return i; });
    struct Case
    {
        const std::deque<float>* x;
        int first;
        int end;
        bool forward;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {&v, 0, 21, true, 10, "forward into the V"},
        {&v, 20, 0, false, 11, "backward into the V"},
        {&v, 3, 8, true, 3, "fewer than six samples"},
        {&v, -5, 0, true, 0, "a negative first counts as 0, then too few"},
        {&falling, 0, 20, true, 16, "no turn forward: the lowest of first + 2 .. end - 4"},
        {&falling, 0, 50, true, 16, "an end past the series"},
        {&rising, 19, 0, false, 17, "no turn backward: first - 2"},
        {&falling, 3, 15, false, 17, "backward with the end after first: the lowest from first - 2"},
        {&rising, 15, 3, true, 17, "forward with the end before first: first + 2"},
    };
    CAutoMarkCalculation engine;
    for (const Case& c : cases)
        EXPECT_EQ(engine.FindFirstMin(*c.x, c.first, c.end, c.forward), c.expected) << c.what;
    // First beyond the series: backward reads from its last sample.
    EXPECT_EQ(engine.FindFirstMin(v, 40, 0, false), 11);
}
