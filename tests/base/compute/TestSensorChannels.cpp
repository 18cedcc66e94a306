// Sonomicrometry, pulse-oximeter and biofeedback-score channels online and offline.
#include "CPulseOximeterData.h"
#include "CZvoOnlineBioFeedbackScoreFn.h"
#include "CZvoOnlineSonoMicrometryData.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int SONOMICROMETRY = 20;
constexpr int PULSE_OXIMETER = 22;
constexpr int SCORE_CATEGORY = 24;
using Series = std::vector<float>;

struct SensorRun
{
    Series online, offline;
};

// Sources 0 to 2 at rate; ch1's units record shows the range low to high unless none.
SensorRun RunSensor(const CCompChannelSettings& d, const std::vector<Series>& inputs, double rate = 100,
                    bool units = true, double low = 0, double high = 20)
{
    ComputeBench bench(rate);
    for (size_t k = 0; k < inputs.size(); ++k) {
        CChannelUnitsSettings& record = bench.AddSource(static_cast<int>(k), inputs[k]);
        record.m_display_min = low;
        record.m_display_max = high;
    }
    CCompChannelSettings& definition = bench.AddComputed(d);
    if (!units)
        definition.m_source_units[0] = nullptr;
    SensorRun run;
    run.online = bench.RunOnline()[0];
    EXPECT_EQ(bench.RunOffline()[0], 0);
    run.offline = bench.Stored(0);
    return run;
}

CCompChannelSettings Sono(int subtype)
{
    CCompChannelSettings d = ComputedDefinition(SONOMICROMETRY, subtype, 0, 1);
    d.m_source_channels[2] = 2;
    return d;
}

} // namespace

TEST(SonomicrometryChannel, VolumeOverTheShortestAxis)
{
    const SensorRun run = RunSensor(Sono(0), {{10, 10, 0, 10}, {8, 8, 8, 8}, {8, 8, 8}});
    const float volume = static_cast<float>(10 * 0.0005235983333333333 * 8 * 8);
    EXPECT_FLOAT_EQ(volume, 0.33510293f);
    EXPECT_EQ(run.online, (Series{volume, volume, 0}));
    // The third axis holds three samples: so does the channel.
    EXPECT_EQ(run.offline, (Series{volume, volume, 0}));
    CCompChannelSettings missing = Sono(0);
    missing.m_source_channels[2] = -1;
    EXPECT_TRUE(RunSensor(missing, {{10, 10}, {8, 8}}).offline.empty());
    EXPECT_EQ(RunSensor(missing, {{10, 10}, {8, 8}}).online, Series(2, 0.0f));
}

TEST(SonomicrometryChannel, RemoveOutliersOnlineAndOffline)
{
    struct Case
    {
        Series input, online, offline;
    };
    // Range 0 to 20: R = 1.
    const Case cases[] = {
        {{0, 0, 100, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{0, 0, 100, 100, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {{0, 0, 2, 0.5f, 7}, {0, 0, 0, 0.5f, 0.5f}, {0, 0, 0.25f, 0.5f, 7}}, // the last is never replaced offline
        {{0, 1, 3, 6, 30}, {0, 1, 3, 6, 6}, {0, 1, 3, 6, 30}},
    };
    for (const Case& c : cases) {
        const SensorRun run = RunSensor(Sono(1), {c.input});
        EXPECT_EQ(run.online, c.online);
        EXPECT_EQ(run.offline, c.offline);
    }
    EXPECT_TRUE(RunSensor(Sono(1), {{0, 100}}).offline.empty());
    // Without a units record for ch1 nothing is an outlier.
    const SensorRun copy = RunSensor(Sono(1), {{0, 0, 100, 0, 0}}, 100, false);
    EXPECT_EQ(copy.online, (Series{0, 0, 100, 0, 0}));
    EXPECT_EQ(copy.offline, (Series{0, 0, 100, 0, 0}));
}

TEST(PulseOximeterChannel, PaO2FromTheTable)
{
    struct Case
    {
        float spo2, pao2;
    };
    const Case cases[] = {{90, 60}, {90.5f, 61}, {98.5f, 128.5f}, {99, 145},   {99.3f, 145},   {100, 145},
                          {70, 44}, {80, 44},    {79.5f, 43.5f},  {79.0f, 44}, {85.25f, 50.5f}};
    Series input;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CPulseOximeterData::PaO2(c.spo2), c.pao2) << c.spo2;
        input.push_back(c.spo2);
    }
    EXPECT_TRUE(std::isnan(CPulseOximeterData::PaO2(std::numeric_limits<float>::quiet_NaN())));
    const SensorRun run = RunSensor(ComputedDefinition(PULSE_OXIMETER, 0, 0), {input});
    for (size_t i = 0; i < input.size(); ++i) {
        EXPECT_FLOAT_EQ(run.online[i], cases[i].pao2);
        EXPECT_FLOAT_EQ(run.offline[i], cases[i].pao2);
    }
}

namespace {

CCompChannelSettings Score(int mode, double tolerance, double period)
{
    CCompChannelSettings d = ComputedDefinition(SCORE_CATEGORY, 0, 0);
    d.m_parameters[1] = tolerance;
    d.m_parameters[3] = period;
    d.m_parameters[4] = mode;
    return d;
}

} // namespace

TEST(BioFeedbackScoreChannel, ScoresWholePeriods)
{
    // Above 10 for 200 samples, at or below for 100, then above again, at 128 per second
    // with a period of 2 s: 1 from the 256th scoring sample on (the 56th of the second run).
    Series input(200, 11.0f);
    input.insert(input.end(), 100, 10.0f);
    input.insert(input.end(), 200, 12.0f);
    const SensorRun run = RunSensor(Score(0, 10, 2), {input}, 128);
    for (size_t i = 0; i < input.size(); ++i) {
        ASSERT_EQ(run.online[i], i < 355 ? 0.0f : 1.0f) << i;
        ASSERT_EQ(run.offline[i], run.online[i]) << i;
    }
}

TEST(BioFeedbackScoreChannel, ModesAgainstClosedForms)
{
    // One sample a second, period 1 s: the score counts the scoring samples so far.
    const Series input = {-20, -5, 0, 5, 20, -11, 11, -10, 10};
    struct Case
    {
        int mode;
        Series expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 1, 1, 2, 2, 2}}, // above 10
        {1, {0, 1, 2, 3, 3, 3, 3, 4, 5}}, // within ±10
        {2, {1, 1, 1, 1, 1, 2, 2, 2, 2}}, // below -10
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SensorRun run = RunSensor(Score(c.mode, 10, 1), {input}, 1);
        EXPECT_EQ(run.online, c.expected) << c.mode;
        EXPECT_EQ(run.offline, c.expected) << c.mode;
    }
    // A score period of 0 scores 0 however long the signal scores.
    EXPECT_EQ(RunSensor(Score(0, 0, 0), {Series(50, 1.0f)}, 10).online, Series(50, 0.0f));
    CCompChannelSettings d = Score(1, 10, 0.5);
    d.m_parameters[0] = 4;
    CZvoOnlineBioFeedbackScoreFn score(&d);
    EXPECT_EQ(score.Calc(0), 0);
    EXPECT_EQ(score.Calc(0), 1);
    EXPECT_EQ(score.Calc(50), 1);
    EXPECT_EQ(score.Calc(-3), 1);
    EXPECT_EQ(score.Calc(3), 2);
}
