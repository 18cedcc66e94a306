#include "CCompChannelSettings.h"
#include "CZvoPeriodic.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace {

// A pulse train: timing 1 during each pulse, 0 between; data 1 during a pulse with a
// peak of 2 two samples after its start.
struct Train
{
    std::deque<float> timing;
    std::deque<float> data;
};

Train Pulses(int n, const std::vector<int>& starts, int width)
{
    Train t;
    t.timing.assign(static_cast<size_t>(n), 0.0f);
    t.data.assign(static_cast<size_t>(n), 0.0f);
    for (int s : starts)
        for (int j = 0; j < width && s + j < n; ++j)
        {
            t.timing[static_cast<size_t>(s + j)] = 1.0f;
            t.data[static_cast<size_t>(s + j)] = j == 2 ? 2.0f : 1.0f;
        }
    return t;
}

std::vector<int> Every(int first, int period, int count)
{
    std::vector<int> v;
    for (int k = 0; k < count; ++k)
        v.push_back(first + k * period);
    return v;
}

CCompChannelSettings Definition(int subtype, std::vector<double> extra = {}, double rate = 1000)
{
    CCompChannelSettings s;
    s.m_subtype = subtype;
    s.m_parameters[0] = rate;
    s.m_parameters[1] = 0.6;  // upper threshold
    s.m_parameters[2] = 0.4;  // lower threshold
    s.m_extra_parameters = std::move(extra);
    return s;
}

std::deque<float> Periodic(const CCompChannelSettings& s, const Train& t)
{
    const int n = static_cast<int>(t.data.size());
    std::deque<float> out(static_cast<size_t>(n), -7.0f);
    CZvoPeriodic engine(s);
    engine.CalculatePeriodic(t.data, t.timing, out, n);
    return out;
}

}  // namespace

TEST(CZvoPeriodic, MeasuresOfARegularTrain)
{
    // Period 800 samples at 1000 per second, pulses of 200 samples, peak of 2.
    const Train t = Pulses(8000, Every(100, 800, 10), 200);
    struct Case
    {
        int subtype;
        double value;
    };
    const Case cases[] = {
        {0, 75.0},   {1, 1.25},  {2, 0.8},   {3, 2.0},   {4, 0.0},
        {5, 201.0 / 800},        {9, std::sqrt(203.0 / 800)},   {10, 2.0},
        {12, 0.0},   {13, 200.0}, {14, 600.0}, {15, 25.0}, {17, 0.0}, {-1, 0.0},
    };
    for (const Case& c : cases)
    {
        const std::deque<float> out = Periodic(Definition(c.subtype), t);
        for (size_t i = 0; i < out.size(); i += 97)
            ASSERT_NEAR(out[i], c.value, 1e-5) << "subtype " << c.subtype << " at " << i;
    }
}

TEST(CZvoPeriodic, CycleDetectionWithHysteresis)
{
    Train t = Pulses(3000, {100, 900, 1700}, 200);
    // A dip into the band between the thresholds does not close a cycle, and a blip
    // into it between pulses does not open one.
    t.timing[200] = 0.5f;
    t.timing[600] = 0.5f;
    // Two equal largest values: the later marks the cycle.
    t.data[950] = 2.0f;
    CZvoPeriodic engine(Definition(0));
    engine.FindMaxIndices(t.data, t.timing, 3000);
    EXPECT_EQ(engine.GetMaxIndices(), (std::vector<int64_t>{102, 950, 1702}));
    EXPECT_EQ(engine.GetStretchWidths(), (std::vector<int64_t>{200, 200, 200}));

    // A cycle whose maximum is sample 0 is not counted; one cut off by the end is.
    Train edge = Pulses(1000, {0, 500, 990}, 200);
    edge.data[0] = 5.0f;
    engine.FindMaxIndices(edge.data, edge.timing, 1000);
    EXPECT_EQ(engine.GetMaxIndices(), (std::vector<int64_t>{502, 992}));
    EXPECT_EQ(engine.GetStretchWidths(), (std::vector<int64_t>{200, 10}));
}

TEST(CZvoPeriodic, UnusableTimingSamplesDoNotStallTheScan)
{
    Train t = Pulses(3000, {100, 900, 1700}, 200);
    t.timing[500] = std::numeric_limits<float>::quiet_NaN();
    t.timing[600] = 0.5f;
    // Thresholds the wrong way round: 0.5 is at or above the upper one and below the
    // lower one; it opens nothing.
    CCompChannelSettings s = Definition(0);
    s.m_parameters[1] = 0.4;
    s.m_parameters[2] = 0.6;
    CZvoPeriodic engine(s);
    engine.FindMaxIndices(t.data, t.timing, 3000);
    EXPECT_EQ(engine.GetMaxIndices(), (std::vector<int64_t>{102, 902, 1702}));
    CZvoPeriodic normal(Definition(0));
    normal.FindMaxIndices(t.data, t.timing, 3000);
    EXPECT_EQ(normal.GetMaxIndices(), (std::vector<int64_t>{102, 902, 1702}));
}

TEST(CZvoPeriodic, NoCyclesAndOneCycle)
{
    const Train none = Pulses(500, {}, 10);
    for (int subtype : {0, 11, 16})
    {
        std::deque<float> out(600, -7.0f);
        CZvoPeriodic engine(Definition(subtype));
        engine.CalculatePeriodic(none.data, none.timing, out, 500);
        EXPECT_EQ(out, std::deque<float>(500, 0.0f)) << subtype;
    }
    const Train one = Pulses(500, {100}, 50);
    for (int subtype : {0, 3, 13, 16})
        EXPECT_EQ(Periodic(Definition(subtype), one), std::deque<float>(500, 0.0f)) << subtype;
    const std::deque<float> count = Periodic(Definition(11), one);
    EXPECT_EQ(count[101], 0.0f);
    EXPECT_EQ(count[102], 1.0f);
    EXPECT_EQ(count[499], 1.0f);
}

TEST(CZvoPeriodic, RunningAndWindowedCount)
{
    const Train t = Pulses(4000, Every(100, 800, 5), 200);  // maxima 102, 902, 1702, 2502, 3302
    const std::deque<float> running = Periodic(Definition(11), t);
    const std::pair<int, float> checks[] = {{0, 0}, {101, 0}, {102, 1}, {901, 1}, {902, 2}, {3302, 5}, {3999, 5}};
    for (const auto& c : checks)
        EXPECT_EQ(running[static_cast<size_t>(c.first)], c.second) << c.first;

    // Windows of one second: 102 and 902 fall into the first; 1702 closes it (shown as
    // 2) and is counted in the second; 2502 and 3302 each close one more.
    const std::deque<float> windowed = Periodic(Definition(11, {1}), t);
    const std::pair<int, float> win[] = {{0, 2}, {999, 2}, {1000, 1}, {1999, 1}, {2000, 1}, {2999, 1}, {3000, 1}, {3999, 1}};
    for (const auto& c : win)
        EXPECT_EQ(windowed[static_cast<size_t>(c.first)], c.second) << c.first;

    // A gap longer than a window merges into the next window.
    const Train gap = Pulses(5000, {100, 300, 3500}, 50);  // maxima 102, 302, 3502
    const std::deque<float> merged = Periodic(Definition(11, {1}), gap);
    EXPECT_EQ(merged[500], 2.0f);
    EXPECT_EQ(merged[1500], 1.0f);  // window 1000..2000 reads the count closed by 3502
    EXPECT_EQ(merged[4999], 1.0f);
}

TEST(CZvoPeriodic, ArtifactLimitsHoldThePreviousValue)
{
    // Intervals 1000, 1200, 300 (200 per minute exactly: rejected), 1000 samples.
    const Train t = Pulses(6000, {100, 1100, 2300, 2600, 3600}, 100);
    const std::deque<float> out = Periodic(Definition(0, {0, 1, 40, 200}), t);
    EXPECT_NEAR(out[500], 60.0f, 1e-4);
    EXPECT_NEAR(out[1800], 50.0f, 1e-4);
    EXPECT_NEAR(out[2450], 50.0f, 1e-4);
    EXPECT_NEAR(out[3000], 60.0f, 1e-4);
    EXPECT_NEAR(out[5999], 60.0f, 1e-4);
}

TEST(CZvoPeriodic, MissingBeatCompensation)
{
    struct Case
    {
        int last_interval;
        double rate;  // over the last interval
    };
    // After three intervals of 1000: 2000 splits at 1000; 1700 (below 1.8) and 7000
    // (6.5 or more) stay whole.
    const Case cases[] = {{2000, 60.0}, {1700, 60000.0 / 1700}, {7000, 60000.0 / 7000}};
    for (const Case& c : cases)
    {
        const Train t = Pulses(12000, {100, 1100, 2100, 3100, 3100 + c.last_interval}, 100);
        const std::deque<float> out = Periodic(Definition(0, {0, 0, 0, 0, 1}), t);
        EXPECT_NEAR(out[3000], 60.0f, 1e-4) << c.last_interval;
        EXPECT_NEAR(out[3100 + c.last_interval - 10], c.rate, 1e-3) << c.last_interval;
        EXPECT_NEAR(out[11999], c.rate, 1e-3) << c.last_interval;
    }
}

TEST(CZvoPeriodic, DeltaPeakToPeak)
{
    const Train t = Pulses(6000, {100, 1100, 2300, 3300}, 100);
    const std::deque<float> out = Periodic(Definition(12), t);
    EXPECT_EQ(out[500], 0.0f);                    // first interval
    EXPECT_NEAR(out[2000], 200.0f, 1e-4);         // 1200 - 1000 samples
    EXPECT_NEAR(out[3000], -200.0f, 1e-4);        // 1000 - 1200
}

TEST(CZvoPeriodic, EnvelopeFollowsTheAmplitude)
{
    const Train t = Pulses(8000, Every(100, 800, 10), 200);
    const std::deque<float> out = Periodic(Definition(16), t);
    // The first interval rises from 0 to the amplitude 2 (the error function's middle
    // at its centre); later ones stay at 2.
    EXPECT_NEAR(out[102 + 400], 1.0f, 1e-6);
    EXPECT_NEAR(out[3000], 2.0f, 1e-5);
    EXPECT_NEAR(out[7999], 2.0f, 1e-5);
}

TEST(CZvoPeriodic, DerivativeOfALine)
{
    std::deque<float> line;
    for (int i = 0; i < 50; ++i)
        line.push_back(0.5f * i);
    std::deque<float> out(50, -1.0f);
    CZvoPeriodic engine(Definition(6, {}, 200));
    engine.CalculateDerivative(line, out, 50);
    for (float v : out)
        EXPECT_NEAR(v, 100.0f, 1e-3);
    std::deque<float> shorter(6, -1.0f);
    engine.CalculateDerivative(line, shorter, 6);
    EXPECT_EQ(shorter, std::deque<float>(6, -1.0f));
}

TEST(CZvoPeriodic, SlopeMeasuresOfTooShortARecordAreZero)
{
    const Train t = Pulses(6, {1, 4}, 1);
    for (int subtype : {6, 7, 8})
        EXPECT_EQ(Periodic(Definition(subtype), t), std::deque<float>(6, 0.0f)) << subtype;
}

TEST(CZvoPeriodic, SlopeMeasuresOfATriangleWave)
{
    // Rising 1 per sample for 100 samples, then falling: slopes of +-1000 per second.
    std::deque<float> wave;
    for (int i = 0; i < 2000; ++i)
        wave.push_back(static_cast<float>(i % 200 < 100 ? i % 200 : 200 - i % 200));
    Train t;
    t.data = wave;
    t.timing = wave;
    CCompChannelSettings s = Definition(6);
    s.m_parameters[1] = 90;
    s.m_parameters[2] = 10;
    EXPECT_NEAR(Periodic(s, t)[1000], 1000.0f, 1e-2);
    s.m_subtype = 7;
    EXPECT_NEAR(Periodic(s, t)[1000], -1000.0f, 1e-2);
    s.m_subtype = 8;
    EXPECT_NEAR(Periodic(s, t)[1000], 0.0f, 30.0f);
}

TEST(CZvoPeriodic, BeatIntervals)
{
    const Train t = Pulses(3000, {100, 900, 1700}, 100);
    std::deque<float> out(3010, -1.0f);
    CZvoPeriodic engine(Definition(0));
    engine.CalculateDeltaRR(t.data, out, 3000);
    EXPECT_EQ(out[0], 800.0f);
    EXPECT_EQ(out[901], 800.0f);
    EXPECT_EQ(out[1701], 800.0f);  // shown up to the last beat
    EXPECT_EQ(out[1702], 0.0f);
    EXPECT_EQ(out[2999], 0.0f);
    EXPECT_EQ(out[3005], -1.0f);
}

TEST(CZvoPeriodic, BreathByBreathUptake)
{
    // 10 samples per second, a breath every 40 samples: the gas reads 21 % in the first
    // half of each breath and 16 % in the second; the volume peaks at 1.5 l in the first
    // half and falls to 0.5 l in the second.
    const int n = 400;
    std::deque<float> gas(n), volume(n);
    for (int i = 0; i < n; ++i)
    {
        const int j = i % 40;
        gas[static_cast<size_t>(i)] = j < 20 ? 21.0f : 16.0f;
        volume[static_cast<size_t>(i)] = j <= 10 ? 1.0f + 0.05f * j : (j <= 30 ? 1.5f - 0.05f * (j - 10) : 0.5f + 0.05f * (j - 30));
    }
    CCompChannelSettings s = Definition(0, {75, 20.93}, 10);
    s.m_parameters[1] = 18.5;
    s.m_parameters[2] = 18.0;
    CZvoPeriodic engine(s);
    std::deque<float> out(n, -1.0f);
    engine.CalculateMetabolicOutput(gas, volume, out, n);
    // f = 15 per minute, times 10; (20.93 - 16) x 1 l per 75 kg.
    const double h = 150.0 * (20.93 - 16.0) * 1.0 / 75.0;
    for (int i : {0, 100, 399})
        EXPECT_NEAR(out[static_cast<size_t>(i)], h, 1e-3) << i;

    // A weight below 1 counts as 1.
    CCompChannelSettings light = s;
    light.m_extra_parameters = {0.5, 20.93};
    CCompChannelSettings unit = s;
    unit.m_extra_parameters = {1.0, 20.93};
    std::deque<float> a(n), b(n);
    CZvoPeriodic(light).CalculateMetabolicOutput(gas, volume, a, n);
    CZvoPeriodic(unit).CalculateMetabolicOutput(gas, volume, b, n);
    EXPECT_EQ(a, b);

    // Fewer than three breaths leave the output as it was.
    std::deque<float> gas2(gas.begin(), gas.begin() + 70), volume2(volume.begin(), volume.begin() + 70);
    std::deque<float> untouched(70, -1.0f);
    engine.CalculateMetabolicOutput(gas2, volume2, untouched, 70);
    EXPECT_EQ(untouched, std::deque<float>(70, -1.0f));
}

TEST(CZvoPeriodic, IntervalListKeepsItsPoint)
{
    zvotest::ScopedNumericLocale locale("de_DE.UTF-8");
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const Train t = Pulses(3000, {98, 1098, 2348}, 10);  // maxima 100, 1100, 2350
    CZvoPeriodic engine(Definition(0));
    wxMemoryOutputStream stream;
    engine.ExportRRIntervals(t.data, stream);
    EXPECT_EQ(zvotest::BytesOf(stream), "1\n1.25\n");

    const Train one = Pulses(3000, {98}, 10);
    wxMemoryOutputStream empty;
    engine.ExportRRIntervals(one.data, empty);
    EXPECT_EQ(zvotest::BytesOf(empty), "");
}
