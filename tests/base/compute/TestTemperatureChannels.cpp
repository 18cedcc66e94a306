// The linearised-sensor channel: the probe tables, the converter and its carried search,
// online and offline.
#include "CZvoOnlineTemperature.h"
#include "CzvoTemperature.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int LINEARIZE_SENSOR = 21;
using Series = std::vector<float>;

CCompChannelSettings SensorDefinition(int sensor, double fahrenheit = 0, double scale = 1, double offset = 0)
{
    CCompChannelSettings d = ComputedDefinition(LINEARIZE_SENSOR, sensor, 0);
    d.m_parameters[1] = fahrenheit;
    d.m_parameters[2] = scale;
    d.m_parameters[3] = offset;
    return d;
}

// The channel's values online and offline over one input series.
std::pair<Series, Series> SensorBoth(const CCompChannelSettings& definition, const Series& input)
{
    ComputeBench bench(100);
    bench.AddSource(0, input);
    bench.AddComputed(definition);
    const Series online = bench.RunOnline()[0];
    EXPECT_EQ(bench.RunOffline()[0], 0);
    return {online, bench.Stored(0)};
}

} // namespace

// One value at a time from 25 degrees, online and offline: interpolation truncated to
// hundredths, linear extension past both ends, Fahrenheit, and the single-precision
// scaling that can bring a table point 0.01 degree low.
TEST(TemperatureChannels, ConversionsOfSingleValues)
{
    struct Case
    {
        int sensor;
        double fahrenheit, scale, offset;
        float input;
        float degrees;
    };
    const Case cases[] = {
        {2, 0, 1, 0, 10000, 25.00f},
        {2, 1, 1, 0, 10000, 77.00f},
        {2, 0, 1, 0, 9786, 25.50f},
        {2, 0, 1, 0, 20000, 9.89f},
        {2, 0, 1, 0, 32650.5f, 0.00f},
        {2, 0, 1, 0, 40000, -4.54f},   // colder than the table: its first interval extended
        {2, 0, 1, 0, 3000, 54.30f},    // warmer: its last interval extended
        {2, 0, 1, 0, 3603.1f, 49.99f}, // the float is a little above the 50-degree point
        {2, 0, 1, 0, 3603.0f, 50.00f},
        {0, 0, 1, 0, 0.0f, 31.69f},
        {0, 0, 1, 0, 5.0f, 53.02f},
        {0, 0, 1, 0, -1.7771428571f, 24.99f}, // the single-precision value is a little low
        {0, 0, 1, 0, -7.7924862704f, 0.00f},
        {0, 0, 1, 0, -9.0f, -6.18f}, // truncated toward zero
        {1, 0, 1, 0, 0.0f, 27.72f},
        {-1, 0, 1, 0, 5.0f, 53.02f}, // subtypes below 0: the first voltage table
        {2, 0, 1000, 0, 10, 25.00f}, // the value is scaled, then looked up
        {2, 0, 2, 6000, 2000, 25.00f},
        {2, 2.7, 1, 0, 10000, 77.00f}, // any flag that truncates to a non-zero value
        {2, 0.5, 1, 0, 10000, 25.00f},
    };
    for (const Case& c : cases) {
        const auto both = SensorBoth(SensorDefinition(c.sensor, c.fahrenheit, c.scale, c.offset), {c.input});
        ASSERT_EQ(both.first.size(), 1u);
        ASSERT_EQ(both.second.size(), 1u) << c.sensor << " " << c.input;
        // The result is hundredths / 100 in single precision (converted once more in
        // Fahrenheit): exact to the float, the same online and offline.
        EXPECT_FLOAT_EQ(both.first[0], c.degrees) << c.sensor << " " << c.input;
        EXPECT_EQ(both.second[0], both.first[0]) << c.sensor << " " << c.input;
    }
    // The converter takes any other sensor for the first voltage table; the channel knows
    // no sensor above 2 (0 while recording, empty afterwards).
    int index = CzvoTemperature::START_INDEX;
    EXPECT_FLOAT_EQ(CzvoTemperature(SensorDefinition(3)).Convert(0.0f, index), 31.69f);
    const auto unknown = SensorBoth(SensorDefinition(3), {0.0f});
    EXPECT_EQ(unknown.first, Series{0.0f});
    EXPECT_TRUE(unknown.second.empty());
}

// The search carries its position from value to value, both ways through each table, and
// lands on the same interval as a fresh search from 25 degrees.
TEST(TemperatureChannels, CarriedSearchMatchesAFreshOne)
{
    for (int sensor : {0, 1, 2}) {
        const CzvoTemperature converter(SensorDefinition(sensor));
        const double* t = converter.Table();
        Series input;
        for (int i = -300; i <= 800; i += 7)
            input.push_back(static_cast<float>(t[0] + (t[50] - t[0]) * i / 500.0));
        for (int i = 800; i >= -300; i -= 13)
            input.push_back(static_cast<float>(t[0] + (t[50] - t[0]) * i / 500.0));
        int carried = CzvoTemperature::START_INDEX;
        for (const float v : input) {
            int fresh = CzvoTemperature::START_INDEX;
            const float expected = converter.Convert(v, fresh);
            ASSERT_EQ(converter.Convert(v, carried), expected) << sensor << " " << v;
            ASSERT_EQ(carried, fresh);
            ASSERT_GE(carried, 0);
            ASSERT_LE(carried, 49);
        }
        const auto both = SensorBoth(SensorDefinition(sensor), input);
        EXPECT_EQ(both.first, both.second);
    }
}

// Values that are not numbers give not a number and leave the search where it was;
// values beyond any table saturate nothing and stay finite where the arithmetic does.
TEST(TemperatureChannels, ValuesThatAreNotNumbersOrHuge)
{
    const CzvoTemperature converter(SensorDefinition(2));
    int index = 30;
    EXPECT_TRUE(std::isnan(converter.Convert(std::numeric_limits<float>::quiet_NaN(), index)));
    EXPECT_EQ(index, 30);
    EXPECT_TRUE(std::isinf(converter.Convert(std::numeric_limits<float>::infinity(), index)));
    EXPECT_EQ(index, 0);
    index = 25;
    EXPECT_GT(converter.Convert(-1e30f, index), 1e20f);
    EXPECT_EQ(index, 49);
    // A count of 0 writes nothing; a count beyond the series converts what there is.
    std::deque<float> in = {10000, 9786}, out = {-1, -1, -1};
    CzvoTemperature offline(SensorDefinition(2));
    EXPECT_EQ(offline.CalculateTemperature(in, out, 0), 0);
    EXPECT_EQ(out, (std::deque<float>{-1, -1, -1}));
    EXPECT_EQ(offline.CalculateTemperature(in, out, 10), 0);
    EXPECT_EQ(out, (std::deque<float>{25.00f, 25.50f, -1}));
}

TEST(TemperatureChannels, OnlineEvaluatorStartsAtTwentyFiveDegrees)
{
    CCompChannelSettings d = SensorDefinition(2);
    d.m_parameters[0] = 100;
    CZvoOnlineTemperature evaluator(&d);
    EXPECT_EQ(evaluator.GetTableIndex(), 25);
    float frame[256] = {};
    frame[0] = 20000;
    EXPECT_FLOAT_EQ(evaluator.Eval(frame), 9.89f);
    EXPECT_EQ(evaluator.GetTableIndex(), 9);
    d.m_source_channels[0] = -1;
    EXPECT_EQ(evaluator.Eval(frame), 0.0f);
}
