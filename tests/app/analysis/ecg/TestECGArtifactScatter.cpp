// The artifact scatter graph's axes, points and limit rectangle, and a dragged corner.
#include "CECGSetupValues.h"
#include "ECGArtifactScatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using namespace ecgscatter;

// Fields not set here keep their default values, so expectations in this file can rest only on
// state, rate and R amplitude.
CECGClassifierData EcgScatterCycle(int state, double rate, double r_amplitude)
{
    CECGClassifierData cycle;
    cycle.m_state = state;
    cycle.m_rate = rate;
    cycle.m_r_amplitude = r_amplitude;
    return cycle;
}

// Four cycles and the summaries: rates 50 to 150, R amplitudes 0 to 0.3.
std::vector<CECGClassifierData> EcgScatterRecords()
{
    // The last two records act as the summaries, first the lowest values (50 and 0.0), then the
    // highest (150 and 0.3). Changing a cycle's extreme means changing them too, since autoscaling
    // is expected to follow them.
    return {EcgScatterCycle(0, 50, 0.1), EcgScatterCycle(1, 100, 0.2), EcgScatterCycle(2, 150, 0.3),
            EcgScatterCycle(1, 70, 0.0), EcgScatterCycle(0, 50, 0.0),  EcgScatterCycle(0, 150, 0.3)};
}

TEST(ECGArtifactScatter, AutoscaleFromTheSummariesAndNarrowingWhenOff)
{
    const std::vector<CECGClassifierData> records = EcgScatterRecords();
    ScatterAxis rate;
    // Parameter 0 is the rate. A tenth of the data's span goes on both sides: (150 - 50) / 10 =
    // 10, so 50..150 becomes 40..160.
    ScaleAxis(records, 0, rate);
    EXPECT_EQ(rate.data_min, 50);
    EXPECT_EQ(rate.data_max, 150);
    EXPECT_EQ(rate.axis_min, 40);
    EXPECT_EQ(rate.axis_max, 160);

    ScatterAxis amplitude;
    ScaleAxis(records, 1, amplitude);
    // The comparisons below are exact, and 0.3 / 10 worked out in double precision would differ in
    // the last digits.
    const double margin = double(float(0.3) / 10.0f); // single precision
    EXPECT_EQ(amplitude.axis_min, -margin);
    EXPECT_EQ(amplitude.axis_max, 0.3 + margin);

    ScatterAxis beyond;
    // An index past the known parameters must still yield a finite axis with a width.
    ScaleAxis(records, 7, beyond);
    EXPECT_EQ(beyond.axis_min, -1200000);
    EXPECT_EQ(beyond.axis_max, 1200000);

    struct Case
    {
        double axis_min, axis_max, expected_min, expected_max;
    };
    // Data 0..100 kept: the axis is narrowed to -10..110, never widened.
    for (const Case& c : {Case{-50, 200, -10, 110}, Case{-5, 105, -5, 105}, Case{20, 300, 20, 110}}) {
        // The final false turns autoscaling off, so the records' rates of 50..150 must leave the
        // data range alone. In the third case 20 already lies inside -10 and stays, while 300 is
        // cut to 100 + 10 = 110.
        ScatterAxis fixed{0, 100, c.axis_min, c.axis_max, false};
        ScaleAxis(records, 0, fixed);
        EXPECT_EQ(fixed.data_min, 0);
        EXPECT_EQ(fixed.data_max, 100);
        EXPECT_DOUBLE_EQ(fixed.axis_min, c.expected_min);
        EXPECT_DOUBLE_EQ(fixed.axis_max, c.expected_max);
    }
}

TEST(ECGArtifactScatter, PointSetsAndTheRectangleClampedToTheData)
{
    const std::vector<CECGClassifierData> records = EcgScatterRecords();
    const ScatterAxis x{50, 150, 0, 200, false};
    const ScatterAxis y{0, 0.3, 0, 0.4, false};
    std::vector<double> settings(CECGSetupValues::NUM_SETTINGS, 0.0);
    settings[3] = 10; // below the data: clamped to 50
    settings[4] = 120;
    settings[11] = 0.1;
    settings[12] = 10000; // above the data: clamped to 0.3
    // Cycle 1 is the selected one (100 / 200 = 0.5 and 0.2 / 0.4 = 0.5) and must not turn up among
    // the accepted points again. Cycle 0 has state 0 and is rejected; cycle 2, with state 2,
    // counts as accepted at 150 / 200 = 0.75.
    const ScatterData data = Scatter(records, 3, 1, 0, 1, x, y, settings);
    ASSERT_EQ(data.selected.size(), 1u);
    EXPECT_DOUBLE_EQ(data.selected[0].m_x, 0.5);
    EXPECT_DOUBLE_EQ(data.selected[0].m_y, 0.5);
    ASSERT_EQ(data.rejected.size(), 1u);
    EXPECT_DOUBLE_EQ(data.rejected[0].m_x, 0.25);
    ASSERT_EQ(data.accepted.size(), 1u); // cycle 3 lies past the last group start
    EXPECT_DOUBLE_EQ(data.accepted[0].m_x, 0.75);
    ASSERT_EQ(data.polygon.size(), 4u);
    // The limits pass through single precision before the division, which shows in 0.3 and 0.1 but
    // not in 50 and 120.
    const double top = double(float(0.3)) / 0.4;
    const double bottom = double(float(0.1)) / 0.4;
    // Corners run from lower left to lower right, upper right and upper left, as fractions of the
    // axes: 50 / 200 = 0.25 and 120 / 200 = 0.6.
    const std::vector<wxPoint2DDouble> corners = {{0.25, bottom}, {0.6, bottom}, {0.6, top}, {0.25, top}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(data.polygon[k].m_x, corners[k].m_x) << k;
        EXPECT_DOUBLE_EQ(data.polygon[k].m_y, corners[k].m_y) << k;
    }
}

TEST(ECGArtifactScatter, EachDraggedCornerIntoItsLimit)
{
    // A fraction turns back into a value as axis minimum plus fraction times axis span: corner 1
    // gives 40 + 0.25 * 120 = 70, corner 4 gives -1 + 0.75 * 4 = 2. The axis range counts here,
    // not the data range, so 160 is stored although the data end at 150.
    const ScatterAxis x{50, 150, 40, 160, false};
    const ScatterAxis y{0, 1, -1, 3, false};
    struct Case
    {
        int k;
        wxPoint2DDouble corner;
        size_t setting;
        double value;
    };
    const Case cases[] = {
        {1, {0.25, 0.9}, 3, 70}, // X lower
        {2, {0.9, 0.5}, 11, 1},  // Y lower
        {3, {1.0, 0.2}, 4, 160}, // X upper at the axis's right end
        {4, {0.1, 0.75}, 12, 2}, // Y upper
    };
    for (const Case& c : cases) {
        // The filler -7 matches no expected value, so a write to a wrong setting shows up in the
        // loop below.
        std::vector<double> settings(CECGSetupValues::NUM_SETTINGS, -7.0);
        std::vector<wxPoint2DDouble> polygon(4, wxPoint2DDouble(0.5, 0.5));
        polygon[size_t(c.k - 1)] = c.corner;
        ASSERT_TRUE(MoveLimit(c.k, polygon, 0, 1, x, y, settings)) << c.k;
        for (size_t s = 0; s < settings.size(); ++s)
            EXPECT_DOUBLE_EQ(settings[s], s == c.setting ? c.value : -7.0) << "corner " << c.k << " setting " << s;
    }
    std::vector<double> settings(CECGSetupValues::NUM_SETTINGS, 0.0);
    const std::vector<wxPoint2DDouble> polygon(4, wxPoint2DDouble(0.5, 0.5));
    // Corner numbers run from 1 to 4. A number outside them, a polygon without its four points or
    // an unknown parameter must return false and leave the settings untouched.
    EXPECT_FALSE(MoveLimit(0, polygon, 0, 1, x, y, settings));
    EXPECT_FALSE(MoveLimit(5, polygon, 0, 1, x, y, settings));
    EXPECT_FALSE(MoveLimit(3, std::vector<wxPoint2DDouble>(2), 0, 1, x, y, settings));
    EXPECT_FALSE(MoveLimit(1, polygon, 7, 1, x, y, settings));
    EXPECT_EQ(settings, std::vector<double>(CECGSetupValues::NUM_SETTINGS, 0.0));
}
} // namespace
