// The periodic measures: the evaluators' factory, their frame step, and the periodic
// function offline.
#include "CChannelUnitsSettings.h"
#include "CComputedDataChannel.h"
#include "CZvoOnlineCyclicMaxData.h"
#include "CZvoOnlineCyclicMaxMinData.h"
#include "CZvoOnlineCyclicMeanData.h"
#include "CZvoOnlineCyclicMinData.h"
#include "CZvoOnlineDutyCycleData.h"
#include "CZvoOnlineEnvelopeData.h"
#include "CZvoOnlineFreqData.h"
#include "CZvoOnlinePeriodData.h"
#include "CZvoOnlineRMSData.h"
#include "CZvoOnlineRateData.h"
#include "CZvoPeriodic.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int PERIODIC = 1;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// frames values of a square wave: low for low_length frames, then high for high_length.
std::vector<float> Square(size_t frames, int low_length, int high_length, float low = -1, float high = 1)
{
    std::vector<float> values(frames);
    const int period = low_length + high_length;
    for (size_t i = 0; i < frames; ++i)
        values[i] = static_cast<int>(i % static_cast<size_t>(period)) < low_length ? low : high;
    return values;
}

CCompChannelSettings Periodic(int subtype, double upper, double lower, double level = -1, double width = -1)
{
    CCompChannelSettings d = ComputedDefinition(PERIODIC, subtype, 0, 1);
    d.m_parameters[1] = upper;
    d.m_parameters[2] = lower;
    d.m_parameters[3] = level;
    d.m_parameters[4] = width;
    return d;
}

// The online series of one periodic measure of measured (input 0) timed by timing (input 1).
std::vector<float> Online(const CCompChannelSettings& definition, const std::vector<float>& measured,
                          const std::vector<float>& timing, double rate = 1000)
{
    ComputeBench bench(rate);
    bench.AddSource(0, measured);
    bench.AddSource(1, timing);
    bench.AddComputed(definition);
    return bench.RunOnline()[0];
}

const CZvoOnlinePeriodicFn* PeriodicFn(ComputeBench& bench, size_t k = 0)
{
    return dynamic_cast<const CZvoOnlinePeriodicFn*>(bench.Channel(k).GetOnlineFunction());
}

} // namespace

TEST(PeriodicEvaluators, FactoryRows)
{
    struct Case
    {
        int subtype;
        bool timing_units;
        double level, width;
        std::type_index kind;
        int result;
        bool percent;
        int ch2; // after the timing default
    };
    const std::type_index BASE = typeid(CZvoOnlineGenericFn);
    const Case cases[] = {
        {0, true, -1, -1, typeid(CZvoOnlineRateData), 0, false, 5},
        {1, false, -1, -1, typeid(CZvoOnlineFreqData), 0, false, 3},
        {2, true, 50, 20, typeid(CZvoOnlinePeriodData), 0, true, 5},
        {3, true, 50, -1, typeid(CZvoOnlineCyclicMaxData), 0, false, 5},
        {4, false, -1, 20, typeid(CZvoOnlineCyclicMinData), 0, false, 3},
        {5, false, 0, 0, typeid(CZvoOnlineCyclicMeanData), 0, true, 3},
        {9, true, -0.5, 10, typeid(CZvoOnlineRMSData), 0, true, 5},
        {10, false, -1, -1, typeid(CZvoOnlineCyclicMaxMinData), 0, false, 3},
        {13, true, -1, -1, typeid(CZvoOnlineDutyCycleData), 0, false, 5},
        {14, false, 30, 5, typeid(CZvoOnlineDutyCycleData), 0, true, 3},
        {15, true, -1, -1, typeid(CZvoOnlineDutyCycleData), 0, false, 5},
        {16, false, 50, 20, typeid(CZvoOnlineEnvelopeData), 0, true, 3},
        {6, false, -1, -1, BASE, 0, false, 5}, // offline only: no timing default
        {11, false, -1, -1, BASE, 0, false, 5},
        {12, true, -1, -1, BASE, 0, false, 5},
    };
    CChannelUnitsSettings measured, timing;
    for (const Case& c : cases) {
        CCompChannelSettings d = ComputedDefinition(PERIODIC, c.subtype, 3, 5);
        d.m_source_units[0] = &measured;
        d.m_source_units[1] = c.timing_units ? &timing : nullptr;
        d.m_parameters[1] = 0.75;
        d.m_parameters[2] = 0.25;
        d.m_parameters[3] = c.level;
        d.m_parameters[4] = c.width;
        CComputedDataChannel channel(128);
        EXPECT_EQ(channel.SetOnlineCompChannelSettings(d, 500, nullptr), c.result) << c.subtype;
        const CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
        ASSERT_NE(fn, nullptr);
        EXPECT_EQ(std::type_index(typeid(*fn)), c.kind) << c.subtype;
        const CCompChannelSettings& copy = channel.GetCompSettings();
        EXPECT_EQ(copy.m_source_channels[1], c.ch2) << c.subtype;
        EXPECT_EQ(copy.m_source_units[1], c.ch2 == 3 ? &measured : c.timing_units ? &timing : nullptr) << c.subtype;
        EXPECT_EQ(d.m_source_channels[1], 5); // the caller's definition keeps its values
        if (const auto* periodic = dynamic_cast<const CZvoOnlinePeriodicFn*>(fn)) {
            EXPECT_EQ(periodic->GetUpperThreshold(), 0.75) << c.subtype;
            EXPECT_EQ(periodic->GetLowerThreshold(), 0.25) << c.subtype;
            EXPECT_EQ(periodic->IsPercentMode(), c.percent) << c.subtype;
        }
        if (const auto* duty = dynamic_cast<const CZvoOnlineDutyCycleData*>(fn)) {
            EXPECT_EQ(duty->GetSubtype(), c.subtype);
        }
    }
}

// A square wave between -1 and 1 with thresholds 0.5 and -0.5 at 1000 samples per second:
// the first upward crossing is frame 50 (low first), the second frame 150, which gives the
// first value.
TEST(PeriodicEvaluators, SquareWaveClosedForms)
{
    struct Case
    {
        int subtype;
        int low, high;
        float value;
    };
    const Case cases[] = {
        {0, 50, 50, 600}, {1, 50, 50, 10},   {2, 50, 50, 0.1f}, {13, 50, 50, 50}, {14, 50, 50, 50},
        {15, 50, 50, 50}, {15, 67, 33, 33},  {13, 67, 33, 33},  {14, 67, 33, 67}, {15, 2, 1, 33},
        {0, 2, 1, 20000}, {2, 2, 1, 0.003f}, {15, 1, 1, 50},
    };
    for (const Case& c : cases) {
        const int period = c.low + c.high;
        const std::vector<float> timing = Square(static_cast<size_t>(c.low + 5 * period), c.low, c.high);
        const std::vector<float> out = Online(Periodic(c.subtype, 0.5, -0.5), timing, timing);
        const size_t first = static_cast<size_t>(c.low + period); // the second upward crossing
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], i < first ? 0.0f : c.value) << c.subtype << " " << c.low << " frame " << i;
    }
}

TEST(PeriodicEvaluators, TimingBetweenTheThresholdsCompletesNoCycle)
{
    std::vector<float> timing = Square(1000, 20, 20, -0.4f, 0.4f);
    for (int subtype : {0, 1, 2, 3, 4, 5, 9, 10, 13, 14, 15}) {
        const std::vector<float> out = Online(Periodic(subtype, 0.5, -0.5), Square(1000, 7, 3, 2, 9), timing);
        EXPECT_EQ(out, std::vector<float>(1000, 0.0f)) << subtype;
    }
}

// The first mean takes in every frame since the start and divides by the first cycle's
// length; after it each mean covers its own cycle.
TEST(PeriodicEvaluators, FirstCyclicMeanTakesInTheFramesBeforeTheFirstCycle)
{
    std::vector<float> measured(400);
    for (size_t i = 0; i < measured.size(); ++i)
        measured[i] = static_cast<float>(i % 17) - 3.0f;
    const std::vector<float> out = Online(Periodic(5, 0.5, -0.5), measured, Square(400, 50, 50));
    double first = 0, second = 0;
    for (size_t i = 0; i <= 150; ++i)
        first += measured[i];
    for (size_t i = 151; i <= 250; ++i)
        second += measured[i];
    EXPECT_FLOAT_EQ(out[149], 0.0f);
    EXPECT_FLOAT_EQ(out[150], static_cast<float>(first / 100));
    EXPECT_FLOAT_EQ(out[249], static_cast<float>(first / 100));
    EXPECT_FLOAT_EQ(out[250], static_cast<float>(second / 100));
}

// The measured channel lies wholly above or wholly below the timing channel's display
// range and thresholds: every value is still the true extreme of the frames its cycle
// covers (the first cycle from the start, each later one from the frame after the previous
// crossing up to its own crossing).
TEST(PeriodicEvaluators, CyclicExtremesAreThoseOfTheMeasuredFrames)
{
    const size_t frames = 700;
    const std::vector<float> timing = Square(frames, 60, 40);
    std::vector<size_t> crossings; // frame indices of the upward crossings
    for (size_t i = 60; i < frames; i += 100)
        crossings.push_back(i);
    for (const float base : {1000.0f, -1200.0f}) {
        std::vector<float> measured(frames);
        for (size_t i = 0; i < frames; ++i)
            measured[i] = base + static_cast<float>((i * 37) % 101);
        for (int subtype : {3, 4, 10}) {
            const std::vector<float> out = Online(Periodic(subtype, 0.5, -0.5), measured, timing);
            size_t begin = 0;
            for (size_t k = 1; k < crossings.size(); ++k) {
                const auto first = measured.begin() + static_cast<long>(begin);
                const auto last = measured.begin() + static_cast<long>(crossings[k]) + 1;
                const float high = *std::max_element(first, last);
                const float low = *std::min_element(first, last);
                const float expected = subtype == 3 ? high : subtype == 4 ? low : high - low;
                const size_t until = k + 1 < crossings.size() ? crossings[k + 1] : frames;
                for (size_t i = crossings[k]; i < until; ++i)
                    ASSERT_EQ(out[i], expected) << subtype << " from " << base << " frame " << i;
                begin = crossings[k] + 1;
            }
        }
    }
}

TEST(PeriodicEvaluators, ValuesThatAreNotNumbers)
{
    const std::vector<float> timing = Square(600, 50, 50);
    std::vector<float> measured(600);
    for (size_t i = 0; i < measured.size(); ++i)
        measured[i] = static_cast<float>(i % 13);
    // A timing value that is not a number changes neither state nor crossings.
    std::vector<float> holes = timing;
    holes[120] = holes[130] = holes[275] = NaN;
    for (int subtype : {0, 13, 15})
        EXPECT_EQ(Online(Periodic(subtype, 0.5, -0.5), measured, holes),
                  Online(Periodic(subtype, 0.5, -0.5), measured, timing))
            << subtype;
    // A measured value that is not a number is never an extreme, but it makes the mean
    // and RMS of its cycle not a number, and only that one.
    std::vector<float> gap = measured;
    gap[200] = NaN;
    const std::vector<float> max_gap = Online(Periodic(3, 0.5, -0.5), gap, timing);
    const std::vector<float> max_plain = Online(Periodic(3, 0.5, -0.5), measured, timing);
    EXPECT_EQ(max_gap, max_plain);
    for (int subtype : {5, 9}) {
        const std::vector<float> out = Online(Periodic(subtype, 0.5, -0.5), gap, timing);
        EXPECT_TRUE(std::isfinite(out[249])) << subtype;
        EXPECT_TRUE(std::isnan(out[250])) << subtype;
        EXPECT_TRUE(std::isnan(out[349])) << subtype;
        EXPECT_TRUE(std::isfinite(out[350])) << subtype;
    }
    // A cycle whose measured values are all not numbers has no extreme.
    std::vector<float> blank = measured;
    std::fill(blank.begin() + 251, blank.begin() + 351, NaN);
    const std::vector<float> out = Online(Periodic(10, 0.5, -0.5), blank, timing);
    EXPECT_TRUE(std::isnan(out[350]));
    EXPECT_FLOAT_EQ(out[450], 12.0f);
}

TEST(PeriodicEvaluators, PercentThresholdsFollowTheDisplayRangeFromTheNextFrame)
{
    ComputeBench bench;
    bench.AddSource(0, Square(400, 50, 50, 0, 10));
    bench.AddSource(1, Square(400, 50, 50, 0, 10));
    CChannelUnitsSettings& timing = *bench.Units(1);
    timing.m_display_min = 0;
    timing.m_display_max = 10;
    bench.AddComputed(Periodic(0, 100, 100, 50, 20));
    ASSERT_EQ(bench.SetupOnline(), 0);
    const CZvoOnlinePeriodicFn* fn = PeriodicFn(bench);
    ASSERT_NE(fn, nullptr);
    bench.RunFrames(0, 1);
    EXPECT_DOUBLE_EQ(fn->GetUpperThreshold(), 6);
    EXPECT_DOUBLE_EQ(fn->GetLowerThreshold(), 4);
    bench.RunFrames(1, 200);
    EXPECT_FLOAT_EQ(bench.Frame()[128], 600);
    timing.m_display_max = 20;
    EXPECT_DOUBLE_EQ(fn->GetUpperThreshold(), 6);
    bench.RunFrames(200, 201);
    EXPECT_DOUBLE_EQ(fn->GetUpperThreshold(), 12);
    EXPECT_DOUBLE_EQ(fn->GetLowerThreshold(), 8);
    // The square wave no longer reaches the upper threshold: the rate holds.
    bench.RunFrames(201, 400);
    bench.EndOnline();
    EXPECT_FLOAT_EQ(bench.Stored(0).back(), 600);
}

TEST(PeriodicEvaluators, RatesThatAreNotWhole)
{
    // fs 250.5 and a 7-frame period: every value derives from fs and the period alone.
    const std::vector<float> timing = Square(200, 4, 3);
    const double fs = 250.5;
    const float rate = Online(Periodic(0, 0.5, -0.5), timing, timing, fs).back();
    const float frequency = Online(Periodic(1, 0.5, -0.5), timing, timing, fs).back();
    const float period = Online(Periodic(2, 0.5, -0.5), timing, timing, fs).back();
    const float on = Online(Periodic(13, 0.5, -0.5), timing, timing, fs).back();
    EXPECT_EQ(rate, static_cast<float>(fs * 60 / 7));
    EXPECT_EQ(frequency, static_cast<float>(fs / 7));
    EXPECT_EQ(period, static_cast<float>(7 / fs));
    EXPECT_EQ(on, static_cast<float>(3 * 1000 / static_cast<double>(static_cast<float>(fs))));
}

// A rate measured offline counts the cycles of ch2 even when no units record came with it:
// a 5-unit sine of period 97.3 samples measured, a 1-unit sine of period 151.7 timing it.
TEST(PeriodicEvaluators, OfflineRateFollowsTheTimingChannelWithoutItsUnitsRecord)
{
    const size_t n = 6000;
    std::vector<float> measured(n), timing(n);
    for (size_t i = 0; i < n; ++i) {
        measured[i] = static_cast<float>(5 * std::sin(2 * M_PI * static_cast<double>(i) / 97.3));
        timing[i] = static_cast<float>(std::sin(2 * M_PI * static_cast<double>(i) / 151.7));
    }
    ComputeBench bench(500);
    bench.AddSource(0, measured);
    bench.AddSource(1, timing);
    CCompChannelSettings& d = bench.AddComputed(Periodic(0, 0.5, -0.5));
    d.m_source_channels[1] = 1;
    d.m_source_units[1] = nullptr;
    ASSERT_EQ(bench.RunOffline(), std::vector<int>{0});
    // Each cycle runs from one maximum of the measured sine to the next within the timing
    // stretches, so single intervals vary; their mean is the timing channel's period.
    const std::vector<float> rates = bench.Stored(0);
    double periods = 0;
    size_t count = 0;
    for (size_t i = 1000; i < rates.size(); ++i) {
        ASSERT_GT(rates[i], 0) << i;
        periods += 500 * 60 / rates[i];
        ++count;
    }
    EXPECT_NEAR(periods / static_cast<double>(count), 151.7, 151.7 * 0.1);
}

// Offline, the periodic function is the cycle engine's measure over the stored series.
TEST(PeriodicEvaluators, OfflineIsTheCycleEngineOverTheStoredSeries)
{
    const size_t n = 3000;
    std::vector<float> measured(n), timing(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        measured[i] = static_cast<float>(std::sin(t * 0.05) * 3 + std::cos(t * 0.31));
        timing[i] = static_cast<float>(std::sin(t * 2 * M_PI / (83 + 20 * std::sin(t * 0.001))));
    }
    struct Case
    {
        int ch2;
        bool timing_units;
        size_t timing_length;
        bool timed_by_ch2;
    };
    const Case cases[] = {
        {1, true, n, true},    // the timing channel
        {1, true, 2000, true}, // a shorter timing channel limits the channel
        {-1, false, n, false}, // no timing channel: cycles on the measured channel
        {7, true, n, false},   // a timing channel without data
        {1, false, n, true},   // no units record: offline still reads the timing channel
        {7, false, n, false},  // neither data nor a units record: the measured channel
    };
    for (int subtype = 0; subtype <= 17; ++subtype) {
        for (const Case& c : cases) {
            ComputeBench bench(500);
            bench.AddSource(0, measured);
            bench.AddSource(1, std::vector<float>(timing.begin(), timing.begin() + static_cast<long>(c.timing_length)));
            CCompChannelSettings& d = bench.AddComputed(Periodic(subtype, 0.3, -0.2));
            d.m_source_channels[1] = c.ch2;
            d.m_source_units[1] = c.timing_units ? bench.Units(0) : nullptr;
            EXPECT_EQ(bench.RunOffline(), std::vector<int>{0});

            CCompChannelSettings reference = d;
            reference.m_parameters[0] = 500;
            const std::deque<float> data(measured.begin(), measured.begin() + static_cast<long>(c.timing_length));
            const std::deque<float> cycles = c.timed_by_ch2 ? bench.Source(1) : data;
            std::deque<float> expected(c.timing_length, 0.0f);
            CZvoPeriodic(reference).CalculatePeriodic(data, cycles, expected, static_cast<int>(c.timing_length));
            EXPECT_EQ(bench.Stored(0), std::vector<float>(expected.begin(), expected.end()))
                << subtype << " ch2 " << c.ch2 << " length " << c.timing_length;
        }
    }
}
