// The threshold-pair searches of the cycle-detection engine.
#include "CAutoMarkCalculation.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace {

using Indices = std::vector<int>;

// Triangles of the given height and half width at the centres, on a baseline of 0.
std::deque<float> Pulses(size_t n, const std::vector<int>& centres, float height = 10, int half_width = 4)
{
    std::deque<float> x(n, 0.0f);
    for (int c : centres) {
        for (int k = -half_width; k <= half_width; ++k) {
            const int i = c + k;
            if (i >= 0 && i < static_cast<int>(n))
                x[static_cast<size_t>(i)] += height * static_cast<float>(half_width - std::abs(k)) / half_width;
        }
    }
    return x;
}

std::deque<float> Negated(std::deque<float> x)
{
    for (float& v : x)
        v = -v;
    return x;
}

std::vector<float> Array(const std::deque<float>& x)
{
    return std::vector<float>(x.begin(), x.end());
}

} // namespace

// One maximum per stretch from the upper threshold to below the lower one, the thresholds
// in either order; a peak at start is never taken, but the first window starts at start,
// so a peak before the first crossing is.
TEST(AutoMarkMaxSearch, OneMaximumPerStretch)
{
    const std::deque<float> x = Pulses(100, {20, 50, 80});
    struct Case
    {
        float t1;
        float t2;
        int start;
        int stop;
        Indices expected;
        const char* what;
    };
    const Case cases[] = {
        {5, 2, 0, -1, {20, 50, 80}, "in order"}, {2, 5, 0, -1, {20, 50, 80}, "reversed"},
        {50, 20, 0, -1, {}, "never armed"},      {5, 2, 20, -1, {50, 80}, "the peak at start"},
        {5, 2, 0, 60, {20, 50}, "stop"},         {5, 2, 0, 200, {20, 50, 80}, "stop past the end"},
    };
    for (const Case& c : cases) {
        Indices found = {7};
        EXPECT_EQ(CAutoMarkCalculation::FindMaxVctrIndices(x, x, found, 100, c.t1, c.t2, c.start, c.stop, 0, nullptr),
                  0);
        EXPECT_EQ(found, c.expected) << c.what;
    }
    // The data's peak at 10 precedes the detection's crossing at 17 but lies in the first
    // window, which starts at start.
    const std::deque<float> data = Pulses(100, {10}, 100);
    const std::deque<float> detection = Pulses(100, {20});
    Indices found;
    CAutoMarkCalculation::FindMaxVctrIndices(data, detection, found, 100, 5, 2, 0, -1, 0, nullptr);
    EXPECT_EQ(found, Indices{10});
}

// The refractory rule compares the previous maximum plus skip with the end of the current
// stretch: a short stretch ending before it is dropped, a long one ending after it is taken
// even with its maximum inside.
TEST(AutoMarkMaxSearch, SkipDropsStretchesEndingTooSoon)
{
    const std::deque<float> data = Pulses(100, {20, 28, 33}, 10, 2);
    std::deque<float> detection = Pulses(100, {20, 28}, 10, 2);
    for (int i = 31; i <= 40; ++i)
        detection[static_cast<size_t>(i)] = 10; // the third stretch: 31 to 40
    struct Case
    {
        int skip;
        Indices expected;
    };
    for (const Case& c : {Case{0, {20, 28, 33}}, Case{15, {20, 33}}, Case{30, {20}}}) {
        Indices found;
        CAutoMarkCalculation::FindMaxVctrIndices(data, detection, found, 100, 5, 2, 0, -1, c.skip, nullptr);
        EXPECT_EQ(found, c.expected) << "skip " << c.skip;
    }
}

// A detection series shorter than the data begins at start, and the search ends where it
// does.
TEST(AutoMarkMaxSearch, ShortDetectionSeriesBeginsAtStart)
{
    const std::deque<float> x = Pulses(100, {20, 50, 80});
    const std::deque<float> from30(x.begin() + 30, x.end());
    const std::deque<float> from30to70(x.begin() + 30, x.begin() + 70);
    Indices found;
    CAutoMarkCalculation::FindMaxVctrIndices(x, from30, found, 70, 5, 2, 30, -1, 0, nullptr);
    EXPECT_EQ(found, (Indices{50, 80}));
    CAutoMarkCalculation::FindMaxVctrIndices(x, from30to70, found, 70, 5, 2, 30, -1, 0, nullptr);
    EXPECT_EQ(found, Indices{50});
    const std::deque<float> inverted = Negated(x);
    const std::deque<float> positive(x.begin() + 30, x.begin() + 70);
    CAutoMarkCalculation::FindMinIndices(inverted, positive, found, 70, 5, 2, 30, -1);
    EXPECT_EQ(found, Indices{50});
}

// Each cycle is reported to the sink with the count found so far, and the window repaints.
TEST(AutoMarkMaxSearch, ReportsEachCycleOnTheLabel)
{
    zvotest::UiRecorder ui;
    const std::deque<float> x = Pulses(100, {20, 50, 80});
    Indices found;
    CAutoMarkCalculation::FindMaxVctrIndices(x, x, found, 100, 5, 2, 0, -1, 0, &ui);
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Found cycle# 1", "Found cycle# 2", "Found cycle# 3"}));
    EXPECT_EQ(ui.yields, 3);
    CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(x, found, 100, 20, 0, -1, 0, &ui, 100);
    EXPECT_EQ(ui.texts.back(), "Found cycle# 3");
    EXPECT_EQ(ui.yields, 6);
}

// Values that are not numbers compare false: they end or continue stretches, and every
// search still comes to its end.
TEST(AutoMarkSearches, NonNumbersNeverStallASearch)
{
    std::deque<float> x = Pulses(100, {20, 50, 80});
    for (size_t i : {5u, 19u, 48u, 60u})
        x[i] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> a = Array(x);
    Indices found, other;
    EXPECT_EQ(CAutoMarkCalculation::FindMaxVctrIndices(x, x, found, 100, 5, 2, 0, -1, 0, nullptr), 0);
    EXPECT_EQ(CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(x, found, 100, 20, 0, -1, 0, nullptr, 100), 0);
    EXPECT_EQ(CAutoMarkCalculation::FindMinIndices(x, x, found, 100, 5, 2, 0, -1), 0);
    EXPECT_EQ(CAutoMarkCalculation::FindMinIndices(a.data(), a.data(), found, 100, 5, 2, 0, -1), 0);
    EXPECT_EQ(CAutoMarkCalculation::FindMaxIndices(a.data(), a.data(), found, 100, 5, 2, 0, -1), 0);
    EXPECT_EQ(CAutoMarkCalculation::FindMaxMinIndices(x, x, found, other, 100, 5, 2, 0, -1), 0);

    // A window holding no number leaves the previous maximum in place; it is not found twice.
    std::deque<float> data = Pulses(100, {20, 50, 80});
    for (size_t i = 24; i <= 55; ++i)
        data[i] = std::numeric_limits<float>::quiet_NaN();
    const std::deque<float> detection = Pulses(100, {20, 50, 80});
    CAutoMarkCalculation::FindMaxVctrIndices(data, detection, found, 100, 5, 2, 0, -1, 0, nullptr);
    EXPECT_EQ(found, (Indices{20, 80}));
}

// The derivative-driven search: the detection series is the smoothed derivative of the
// data; the window moves to the accepted maximum plus half the refractory distance, and at
// least past the maximum, so that equal beats without a refractory distance are each found
// once; a maximum at start, which is never taken, does not hold the window either.
TEST(AutoMarkDerivativeSearch, MaximaAfterSteepRises)
{
    // Slopes of 2.5 per sample at 100 samples/s: derivatives of 250 on the way up.
    const std::deque<float> x = Pulses(100, {20, 50, 80});
    struct Case
    {
        float t1;
        float t2;
        int start;
        int refractory;
        Indices expected;
        const char* what;
    };
    const Case cases[] = {
        {100, 20, 0, 0, {20, 50, 80}, "in order"},
        {20, 100, 0, 0, {20, 50, 80}, "reversed"},
        {300, 20, 0, 0, {}, "never armed"},
        {100, 20, 20, 0, {50, 80}, "the peak at start"},
    };
    for (const Case& c : cases) {
        Indices found = {1};
        EXPECT_EQ(CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(x, found, c.t1, c.t2, c.start, -1,
                                                                         c.refractory, nullptr, 100),
                  0);
        EXPECT_EQ(found, c.expected) << c.what;
    }
    // With a refractory distance of 40 the second beat is dropped; the window stays at
    // 20 + 20, so the third cycle's maximum is the highest from 40 on.
    const std::deque<float> rising = Pulses(100, {20, 50, 80}, 10);
    std::deque<float> taller = Pulses(100, {20, 50}, 10);
    const std::deque<float> third = Pulses(100, {80}, 12);
    for (size_t i = 0; i < 100; ++i)
        taller[i] += third[i];
    Indices found;
    CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(taller, found, 100, 20, 0, -1, 40, nullptr, 100);
    EXPECT_EQ(found, (Indices{20, 80}));
    CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(rising, found, 100, 20, 0, -1, 40, nullptr, 100);
    EXPECT_EQ(found, (Indices{20, 50}));
    CAutoMarkCalculation::FindMaxVctrIndicesFromDerivative(std::deque<float>(5, 1.0f), found, 0.1f, 0.05f, 0, -1, 0,
                                                           nullptr, 100);
    EXPECT_TRUE(found.empty());
}

// Minima of the data per stretch of the detection series above the lower threshold.
TEST(AutoMarkMinSearch, SeriesAndArrayForms)
{
    const std::deque<float> troughs = Negated(Pulses(100, {20, 50, 80}));
    const std::deque<float> detection = Pulses(100, {20, 50, 80});
    const std::vector<float> data_array = Array(troughs);
    const std::vector<float> det_array = Array(detection);
    struct Case
    {
        float t1;
        float t2;
        int count;
        int start;
        int stop;
        Indices series;
        Indices array;
        const char* what;
    };
    const Case cases[] = {
        {5, 2, 100, 0, -1, {20, 50, 80}, {20, 50, 80}, "in order"},
        {2, 5, 100, 0, -1, {20, 50, 80}, {20, 50, 80}, "reversed"},
        {20, 15, 100, 0, -1, {}, {}, "never armed"},
        // The series form drops cycles whose stretch ends at or after the count as an
        // index; the array form scans everything and only chooses what it appends.
        {5, 2, 60, 30, -1, {50}, {50}, "start 30, count 60"},
        {5, 2, 100, 30, -1, {50, 80}, {50, 80}, "start 30"},
        {5, 2, 100, 0, 60, {20, 50}, {20, 50}, "stop 60"},
    };
    for (const Case& c : cases) {
        Indices found = {3};
        EXPECT_EQ(CAutoMarkCalculation::FindMinIndices(troughs, detection, found, c.count, c.t1, c.t2, c.start, c.stop),
                  0);
        EXPECT_EQ(found, c.series) << "series: " << c.what;
        found = {3};
        EXPECT_EQ(CAutoMarkCalculation::FindMinIndices(data_array.data(), det_array.data(), found, c.count, c.t1, c.t2,
                                                       c.start, c.stop),
                  0);
        EXPECT_EQ(found, c.array) << "array: " << c.what;
    }
}

// Pressure beats that start at a foot: the first sample is as low as every later foot. The
// part-cycle before the first boundary gives no boundary, and the feet after it are found;
// once its window stretched into every later one, each comparing with that first sample, and
// nothing was found at all.
TEST(AutoMarkMinSearch, ASeriesThatStartsAtItsLowestPointFindsTheLaterFeet)
{
    // Feet of value 0 every 25 samples from sample 0, a rise of the detection at each.
    std::deque<float> feet(100, 0.0f);
    std::deque<float> rises(100, 0.0f);
    for (int i = 0; i < 100; ++i) {
        const int phase = i % 25;
        // Up to 10 at phase 10, down to 0.4 just before the next foot.
        feet[size_t(i)] = phase <= 10 ? float(phase) : float(10 - (phase - 10) * 9.6 / 14);
        rises[size_t(i)] = phase >= 1 && phase <= 5 ? 10.0f : 0.0f;
    }
    Indices found;
    CAutoMarkCalculation::FindMinIndices(feet, rises, found, 100, 5, 2, 0, -1);
    EXPECT_EQ(found, (Indices{25, 50, 75}));
    // The array form, which the pressure-volume loops and the saline bolus search, the same.
    const std::vector<float> feet_array(feet.begin(), feet.end());
    const std::vector<float> rises_array(rises.begin(), rises.end());
    CAutoMarkCalculation::FindMinIndices(feet_array.data(), rises_array.data(), found, 100, 5, 2, 0, -1);
    EXPECT_EQ(found, (Indices{25, 50, 75}));
}

// Peaks of 10 every 25 samples from sample 0, a fall of the detection after each: the array
// form finds the later peaks though none passes the first.
TEST(AutoMarkMaxSearch, AnArrayThatStartsAtItsHighestPointFindsTheLaterPeaks)
{
    std::vector<float> peaks(100);
    std::vector<float> detection(100);
    for (int i = 0; i < 100; ++i) {
        const int phase = i % 25;
        peaks[size_t(i)] = phase == 0 ? 10.0f : float(10 - phase * 0.35);
        detection[size_t(i)] = phase >= 20 || phase == 0 ? 10.0f : 0.0f;
    }
    Indices found;
    CAutoMarkCalculation::FindMaxIndices(peaks.data(), detection.data(), found, 100, 5, 2, 0, -1);
    EXPECT_EQ(found, (Indices{25, 50, 75}));
}

TEST(AutoMarkMaxSearch, ArrayFormScansFromZero)
{
    const std::vector<float> x = Array(Pulses(100, {20, 50, 80}));
    struct Case
    {
        int count;
        int start;
        int stop;
        Indices expected;
    };
    for (const Case& c : {Case{100, 0, -1, {20, 50, 80}}, Case{100, 30, -1, {50, 80}}, Case{100, 0, 60, {20, 50}},
                          Case{60, 0, -1, {20, 50}}, Case{0, 0, -1, {}}}) {
        Indices found = {3};
        EXPECT_EQ(CAutoMarkCalculation::FindMaxIndices(x.data(), x.data(), found, c.count, 5, 2, c.start, c.stop), 0);
        EXPECT_EQ(found, c.expected) << c.count << " " << c.start << " " << c.stop;
    }
    // A window whose largest sample is its first keeps the previous cycle's maximum, which
    // lies before the window: nothing is appended and the window grows into the next cycle.
    std::vector<float> high_start = x;
    high_start[24] = 100;
    Indices found;
    CAutoMarkCalculation::FindMaxIndices(high_start.data(), x.data(), found, 100, 5, 2, 0, -1);
    EXPECT_EQ(found, Indices{20});
}

// A maximum and a minimum per cycle, appended together; a window without a minimum after
// its first sample grows into the next cycle.
TEST(AutoMarkMaxMinSearch, PairsPerCycle)
{
    std::deque<float> x = Pulses(120, {10, 40, 70, 100});
    const std::deque<float> down = Negated(Pulses(120, {20, 50, 80, 110}));
    for (size_t i = 0; i < 120; ++i)
        x[i] += down[i];
    Indices maxima = {1}, minima = {1};
    EXPECT_EQ(CAutoMarkCalculation::FindMaxMinIndices(x, x, maxima, minima, 120, 5, 2, 0, -1), 0);
    EXPECT_EQ(maxima, (Indices{10, 70, 100}));
    EXPECT_EQ(minima, (Indices{20, 50, 80}));
    // From start 15 the first window still starts at 0: its pair lies before start and is
    // not appended, but the window moves on.
    CAutoMarkCalculation::FindMaxMinIndices(x, x, maxima, minima, 120, 2, 5, 15, -1);
    EXPECT_EQ(maxima, (Indices{70, 100}));
    EXPECT_EQ(minima, (Indices{50, 80}));
}
