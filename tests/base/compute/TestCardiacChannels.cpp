// The cardiac channels: derived leads and the heart's axis, the QRS detector and the
// heart-rate variability bands, online and offline.
#include "CZvoOnlineCardiacData.h"
#include "CZvoOnlineMOBD_ECGData.h"
#include "ZvoComputeBench.h"
#include "ZvoErrorCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int CARDIAC = 11;
constexpr int LEAD_III = 0, LEAD_AVR = 1, LEAD_AVL = 2, LEAD_AVF = 3, HEART_AXIS = 4, HRV_LOW = 5, QRS_DETECTOR = 8;
using Series = std::vector<float>;

// Beats every `period` samples after `first`: a spike rising to `amplitude` over 10 samples
// and falling back over 12, on a baseline that drifts a little (so that no lead is flat).
Series CardiacBeats(size_t n, size_t first, size_t period, float amplitude)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(0.01 * std::sin(static_cast<double>(i) * 0.013));
    for (size_t start = first; start + 22 < n; start += period) {
        for (size_t k = 0; k < 10; ++k)
            s[start + k] += amplitude * static_cast<float>(k) / 10;
        for (size_t k = 0; k < 12; ++k)
            s[start + 10 + k] += amplitude * static_cast<float>(12 - k) / 12;
    }
    return s;
}

} // namespace

TEST(CardiacChannels, LeadsAndOnlineAxisOfLeadValues)
{
    struct Case
    {
        float lead1, lead2;
        float lead3, avr, avl, avf, angle;
    };
    const Case cases[] = {
        {1, 2, 1, -1.73205f, 0, 1.73205f, 60},
        {-1, 1, 2, 0, -1.73205f, 1.73205f, -60},     // no quadrant correction: not 120
        {0, 3, 3, -1.73205f, -1.73205f, 3.4641f, 0}, // Lead I of 0: the angle's division fails
        {2, -1, -3, -0.57735f, 2.88675f, -2.3094f, -49.10661f},
    };
    for (const Case& c : cases) {
        ComputeBench bench(500);
        bench.AddSource(0, Series(3, c.lead1));
        bench.AddSource(1, Series(3, c.lead2));
        for (const int subtype : {LEAD_III, LEAD_AVR, LEAD_AVL, LEAD_AVF, HEART_AXIS})
            bench.AddComputed(ComputedDefinition(CARDIAC, subtype, 0, 1));
        const std::vector<Series> online = bench.RunOnline();
        const float expected[] = {c.lead3, c.avr, c.avl, c.avf, c.angle};
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(online[k][2], expected[k], 2e-5 * std::max(1.0f, std::fabs(expected[k])))
                << c.lead1 << " " << c.lead2 << " " << k;
        bench.edges[0] = 4;
        bench.edges[1] = 9;
        const std::vector<int> codes = bench.RunOffline();
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(codes[k], 0);
            EXPECT_EQ(bench.Stored(k), online[k]) << "offline leads as online";
            EXPECT_EQ(bench.edges[128 + k], 9) << "the larger edge of the two leads";
        }
    }
}

// Without Lead II the leads and the axis are empty offline, and 0 online when the definition
// names none; a subtype below 0 has no formula: 0 online, code 11 and empty offline.
TEST(CardiacChannels, WithoutLeadIIOrFormula)
{
    ComputeBench bench(500);
    bench.AddSource(0, CardiacBeats(600, 50, 200, 1));
    for (const int lead2 : {-1, 9}) {
        for (const int subtype : {LEAD_III, LEAD_AVF, HEART_AXIS})
            bench.AddComputed(ComputedDefinition(CARDIAC, subtype, 0, lead2));
    }
    bench.AddSource(1, CardiacBeats(600, 50, 200, 2));
    bench.AddComputed(ComputedDefinition(CARDIAC, -3, 0, 1));
    const std::vector<Series> online = bench.RunOnline();
    const std::vector<int> codes = bench.RunOffline();
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(codes[k], 0) << k;
        EXPECT_TRUE(bench.Stored(k).empty()) << k;
    }
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(online[k], Series(600, 0.0f)) << k;
    EXPECT_EQ(online[6], Series(600, 0.0f));
    EXPECT_EQ(codes[6], CODE_NOT_SUPPORTED);
    EXPECT_TRUE(bench.Stored(6).empty());
}

// 0 for the first four samples whatever the signal; 0 throughout for a constant, also one
// that is not 0; a ramp of 1 per sample from 0 gives 10000 at sample 5, then 10000 + 0.75 y.
// Online and offline alike.
TEST(CardiacChannels, QrsDetector)
{
    CCompChannelSettings d = ComputedDefinition(CARDIAC, QRS_DETECTOR, 0);
    const struct
    {
        Series input;
        std::vector<float> first_values;
    } cases[] = {
        {Series(50, 3.5f), Series(50, 0.0f)},
        {Series(50, 0.0f), Series(50, 0.0f)},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 10000, 17500, 23125}},
        // x(-1) = 0: the first difference is 7, the others 14.
        {{7, -7, 7, -7, 7, 0}, {0, 0, 0, 0, 10000.0f * 14 * 14 * 14 * 7}},
    };
    for (const auto& c : cases) {
        ComputeBench bench(500);
        bench.AddSource(0, c.input);
        bench.AddComputed(d);
        const Series online = bench.RunOnline()[0];
        bench.RunOffline();
        EXPECT_EQ(bench.Stored(0), online);
        ASSERT_GE(online.size(), c.first_values.size());
        for (size_t i = 0; i < c.first_values.size(); ++i)
            EXPECT_FLOAT_EQ(online[i], c.first_values[i]) << i;
    }
}

// With Lead II twice Lead I every beat's ranges keep that ratio: each onset gives
// atan(3 / sqrt 3) = 60 degrees, 0 before the first, and the value changes only at onsets.
TEST(CardiacChannels, AxisPerBeatOffline)
{
    const Series lead1 = CardiacBeats(2000, 300, 400, 1.0f);
    Series lead2 = lead1;
    for (float& v : lead2)
        v *= 2;
    ComputeBench bench(500);
    bench.AddSource(0, lead1);
    bench.AddSource(1, lead2);
    bench.AddComputed(ComputedDefinition(CARDIAC, HEART_AXIS, 0, 1));
    ASSERT_EQ(bench.RunOffline()[0], 0);
    const Series axis = bench.Stored(0);
    ASSERT_EQ(axis.size(), 2000u);
    // The detector rises above 0.1 within the first spike.
    for (size_t i = 0; i < 300; ++i)
        ASSERT_EQ(axis[i], 0.0f) << i;
    size_t changes = 0;
    for (size_t i = 300; i < axis.size(); ++i) {
        if (axis[i] != axis[i - 1])
            ++changes;
        if (axis[i] != 0)
            ASSERT_NEAR(axis[i], 60, 1e-4) << i;
    }
    EXPECT_EQ(changes, 1u);
    EXPECT_NEAR(axis.back(), 60, 1e-4);

    // A flat Lead II: atan(-1 / sqrt 3), -30 degrees at every onset.
    ComputeBench flat(500);
    flat.AddSource(0, lead1);
    flat.AddSource(1, Series(lead1.size(), 5.0f));
    flat.AddComputed(ComputedDefinition(CARDIAC, HEART_AXIS, 0, 1));
    flat.RunOffline();
    EXPECT_NEAR(flat.Stored(0).back(), -30, 1e-4);
    EXPECT_EQ(flat.Stored(0)[299], 0.0f);
}

// 100 s windows at 10 per second are 1000 samples: with an edge of 500 plus the source's a
// record needs more than twice that; fewer than two beats leave an all-zero series.
TEST(CardiacChannels, HeartRateVariabilityRecordsAndEdges)
{
    struct Case
    {
        size_t samples;
        int source_edge;
        size_t stored;
    };
    const Case cases[] = {{1000, 0, 0}, {1001, 0, 1001}, {1008, 4, 0}, {1009, 4, 1009}};
    for (const Case& c : cases) {
        ComputeBench bench(10);
        bench.AddSource(0, Series(c.samples, 0.0f));
        bench.edges[0] = c.source_edge;
        CCompChannelSettings d = ComputedDefinition(CARDIAC, HRV_LOW, 0);
        d.m_parameters[1] = 0.5;
        d.m_parameters[2] = 0.2;
        bench.AddComputed(d);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        const Series out = bench.Stored(0);
        ASSERT_EQ(out.size(), c.stored) << c.samples;
        EXPECT_EQ(out, Series(c.stored, 0.0f));
        EXPECT_EQ(bench.edges[128], c.stored ? 500 + c.source_edge : c.source_edge);
        EXPECT_EQ(bench.Channel(0).GetCompSettings().m_parameters[3], 0) << "the definition keeps its values";
    }
}
