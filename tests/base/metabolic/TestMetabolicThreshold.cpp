// The anaerobic threshold of the metabolic analysis: its segments from the zones, from the
// VO2 windows or the fallbacks, the two fitted lines and their crossing; and the heart-rate
// zone of a row with the zones' statistics.
#include "CMetabolicColumns.h"
#include "CMetabolicThreshold.h"
#include "CMetabolicZones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const CMetabolicColumns COLUMNS = CMetabolicColumns::ForMode(CMetabolicColumns::BREATH_BY_BREATH);

std::vector<double> Row(double rel_vo2, double rel_vco2, double hr = 0)
{
    std::vector<double> row(21, 0.0);
    row[size_t(COLUMNS.rel_vo2)] = rel_vo2;
    row[size_t(COLUMNS.rel_vco2)] = rel_vco2;
    row[size_t(COLUMNS.hr)] = hr;
    return row;
}

// Relative VO2 = i for rows 0 to n - 1.
std::vector<std::vector<double>> Ramp(int n)
{
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Row(i, 0));
    return rows;
}

TEST(MetabolicThreshold, TheZoneRowsStandWhenBothSpanMoreThanTwoRows)
{
    const auto rows = Ramp(40);
    std::vector<int> zone(40, -1);
    for (int i = 5; i <= 9; ++i)
        zone[size_t(i)] = 1;
    for (int i = 20; i <= 24; ++i)
        zone[size_t(i)] = 3;
    const auto s = CMetabolicThreshold::FindSegments(rows, COLUMNS, zone, 40, 39, 0);
    EXPECT_EQ(s.seg1_first, 5);
    EXPECT_EQ(s.seg1_last, 9);
    EXPECT_EQ(s.seg2_first, 20);
    EXPECT_EQ(s.seg2_last, 24);
    EXPECT_FLOAT_EQ(s.range[0], 5);
    EXPECT_FLOAT_EQ(s.range[1], 9);
    EXPECT_FLOAT_EQ(s.range[2], 20);
    EXPECT_FLOAT_EQ(s.range[3], 24);
}

TEST(MetabolicThreshold, OtherwiseTheRowsStrictlyInsideTheWindowsOfTheVo2Range)
{
    // VO2 0 to 50: the windows are 10-20 and 38-48, their bounds left out.
    const auto rows = Ramp(51);
    std::vector<int> zone(51, -1);
    // Zone 2 spans only rows 12 and 13: too short, so the windows decide.
    zone[12] = zone[13] = 1;
    const auto s = CMetabolicThreshold::FindSegments(rows, COLUMNS, zone, 51, 50, 0);
    EXPECT_FLOAT_EQ(s.range[0], 10);
    EXPECT_FLOAT_EQ(s.range[1], 20);
    EXPECT_FLOAT_EQ(s.range[2], 38);
    EXPECT_FLOAT_EQ(s.range[3], 48);
    EXPECT_EQ(s.seg1_first, 11);
    EXPECT_EQ(s.seg1_last, 19);
    EXPECT_EQ(s.seg2_first, 39);
    EXPECT_EQ(s.seg2_last, 47);
}

TEST(MetabolicThreshold, EmptyWindowsFallBackToTheFirstAndLastQuarters)
{
    // Half the rows at 0, half at 50: nothing falls inside either window.
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(Row(i < 20 ? 0 : 50, 0));
    const auto s = CMetabolicThreshold::FindSegments(rows, COLUMNS, {}, 40, 50, 0);
    EXPECT_EQ(s.seg1_first, 0);
    EXPECT_EQ(s.seg1_last, 10);
    EXPECT_EQ(s.seg2_first, 30);
    EXPECT_EQ(s.seg2_last, 39);
    // Only the exercise rows count.
    const auto few = CMetabolicThreshold::FindSegments(rows, COLUMNS, {}, 8, 50, 0);
    EXPECT_EQ(few.seg1_last, 2);
    EXPECT_EQ(few.seg2_first, 6);
    EXPECT_EQ(few.seg2_last, 7);
}

TEST(MetabolicThreshold, DraggedBoundsTakeTheRowsInsideThemInclusive)
{
    const auto rows = Ramp(30);
    const auto s = CMetabolicThreshold::SegmentsInRanges(rows, COLUMNS, 30, {{3, 7, 20, 25}});
    EXPECT_EQ(s.seg1_first, 3);
    EXPECT_EQ(s.seg1_last, 7);
    EXPECT_EQ(s.seg2_first, 20);
    EXPECT_EQ(s.seg2_last, 25);
    const auto none = CMetabolicThreshold::SegmentsInRanges(rows, COLUMNS, 30, {{100, 200, -5, -1}});
    EXPECT_EQ(none.seg1_first, 30);
    EXPECT_EQ(none.seg1_last, -1);
    EXPECT_EQ(none.seg2_first, 30);
    EXPECT_EQ(none.seg2_last, -1);
    EXPECT_FALSE(CMetabolicThreshold::Fit(rows, COLUMNS, 30, none).fitted);
}

TEST(MetabolicThreshold, TheLinesCrossAtTheThreshold)
{
    // 0.8 x + 1 below, 1.3 x - 9 above: they cross at x = 20.
    std::vector<std::vector<double>> rows;
    for (int i = 0; i <= 10; ++i)
        rows.push_back(Row(i, 0.8 * i + 1));
    for (int i = 30; i <= 40; ++i)
        rows.push_back(Row(i, 1.3 * i - 9));
    CMetabolicThreshold::Segments s;
    s.seg1_first = 0;
    s.seg1_last = 10;
    s.seg2_first = 11;
    s.seg2_last = 21;
    const auto lines = CMetabolicThreshold::Fit(rows, COLUMNS, 22, s);
    ASSERT_TRUE(lines.fitted);
    EXPECT_NEAR(lines.slope1, 0.8, 1e-9);
    EXPECT_NEAR(lines.intercept1, 1, 1e-9);
    EXPECT_NEAR(lines.slope2, 1.3, 1e-9);
    EXPECT_NEAR(lines.intercept2, -9, 1e-9);
    EXPECT_NEAR(lines.at_vo2, 20, 1e-9);
    // The first row at or past the threshold's VO2.
    EXPECT_EQ(CMetabolicThreshold::ThresholdRow(rows, COLUMNS, 22, lines.at_vo2 - 1e-6), 11);
    EXPECT_EQ(CMetabolicThreshold::ThresholdRow(rows, COLUMNS, 22, 5), 5);
    EXPECT_EQ(CMetabolicThreshold::ThresholdRow(rows, COLUMNS, 22, 41), -1);
    EXPECT_EQ(CMetabolicThreshold::ThresholdRow(rows, COLUMNS, 22, 0), -1);
}

TEST(MetabolicThreshold, ParallelLinesOrTooFewPointsGiveNoThreshold)
{
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(Row(i, 2.0 * i + (i < 5 ? 0 : 3)));
    CMetabolicThreshold::Segments s;
    s.seg1_first = 0;
    s.seg1_last = 4;
    s.seg2_first = 5;
    s.seg2_last = 9;
    const auto parallel = CMetabolicThreshold::Fit(rows, COLUMNS, 10, s);
    EXPECT_TRUE(parallel.fitted);
    EXPECT_EQ(parallel.at_vo2, 0);
    // Three points in the first segment: nothing is fitted.
    s.seg1_last = 2;
    const auto few = CMetabolicThreshold::Fit(rows, COLUMNS, 10, s);
    EXPECT_FALSE(few.fitted);
    EXPECT_EQ(few.at_vo2, 0);
    EXPECT_EQ(few.slope1, 0);
}

TEST(MetabolicZones, AHeartRateFallsInTheLastZoneHoldingItBelowItsTop)
{
    const CMetabolicZones zones =
        CMetabolicZones::FromPercentages(CMetabolicZones::DEFAULT_MIN_PCT, CMetabolicZones::DEFAULT_MAX_PCT, 200);
    EXPECT_EQ(zones.ZoneOf(99.9), -1);
    EXPECT_EQ(zones.ZoneOf(100), 0);
    EXPECT_EQ(zones.ZoneOf(119.9), 0);
    // The top of a zone is the bottom of the next.
    EXPECT_EQ(zones.ZoneOf(120), 1);
    EXPECT_EQ(zones.ZoneOf(199), 4);
    EXPECT_EQ(zones.ZoneOf(200), -1);
    EXPECT_EQ(zones.ZoneOf(std::numeric_limits<double>::quiet_NaN()), -1);
    // Overlapping bands: the later zone wins.
    const CMetabolicZones overlap =
        CMetabolicZones::FromPercentages({{50, 55, 70, 80, 90}}, {{60, 70, 80, 90, 100}}, 200);
    EXPECT_EQ(overlap.ZoneOf(115), 1);
}

TEST(MetabolicZones, TheStatisticsOfEachZoneOverTheExerciseRows)
{
    std::vector<std::vector<double>> rows = {Row(10.7, 8.2, 101), Row(14.2, 11.9, 118), Row(20, 18, 125),
                                             Row(30, 40, 190)};
    rows[0][size_t(COLUMNS.fat)] = 62.9;
    rows[1][size_t(COLUMNS.fat)] = 55;
    rows[0][size_t(COLUMNS.calories)] = 4.25;
    rows[1][size_t(COLUMNS.calories)] = 6.5;
    rows[1][size_t(COLUMNS.hr)] = std::numeric_limits<double>::quiet_NaN();
    const std::vector<int> zone = {0, 0, 1, 4};
    const auto stats = CZoneData::Statistics(rows, COLUMNS, zone, 3);
    EXPECT_EQ(stats[0].m_min_hr, 101);
    EXPECT_EQ(stats[0].m_max_hr, 101);
    EXPECT_EQ(stats[0].m_min_rel_vo2, 10);
    EXPECT_EQ(stats[0].m_max_rel_vo2, 14);
    EXPECT_EQ(stats[0].m_min_rel_vco2, 8);
    EXPECT_EQ(stats[0].m_max_rel_vco2, 11);
    EXPECT_EQ(stats[0].m_min_fat_pct, 55);
    EXPECT_EQ(stats[0].m_max_fat_pct, 62);
    EXPECT_FLOAT_EQ(stats[0].m_min_calories, 4.25f);
    EXPECT_FLOAT_EQ(stats[0].m_max_calories, 6.5f);
    EXPECT_EQ(stats[1].m_min_hr, 125);
    // Row 3 lies past the exercise rows: zone 5 keeps its start values.
    EXPECT_EQ(stats[4].m_min_hr, 1000);
    EXPECT_EQ(stats[4].m_max_hr, 0);
    EXPECT_EQ(stats[2].m_min_rel_vo2, 100000);
}

} // namespace
