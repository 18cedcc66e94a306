// The dose-response results rows: means, counts and standard deviations per concentration,
// and the Y range of the concentration-response view.
#include "DoseResponseRows.h"

#include "CDoseResponseData.h"
#include "HillFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

CDoseResponseData DoseRecordOf(double concentration, double baseline, double response)
{
    CDoseResponseData record;
    record.m_concentration = concentration;
    record.m_baseline = baseline;
    record.m_response = response;
    return record;
}

} // namespace

TEST(DoseResponseRows, MeansCountsAndSampleDeviation)
{
    const std::vector<CDoseResponseData> records{
        DoseRecordOf(1, 0.5, 10), DoseRecordOf(10, 1, 40),  DoseRecordOf(1, 1.5, 14),
        DoseRecordOf(10, 2, 60),  DoseRecordOf(100, 3, 90), DoseRecordOf(10, 3, 50),
    };
    DoseResponseRange range{7, 7};
    const auto rows = DoseResponseResultRows({1, 10, 100, 1000, 0}, records, 2, 95, range);
    struct Case
    {
        double conc, baseline, response, k, sd;
    } cases[] = {
        {1, 1, 12, 2, std::sqrt(8.0)}, {10, 2, 50, 3, 10}, {100, 3, 90, 1, 0}, {1000, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
    };
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(rows[i].size(), static_cast<size_t>(DR_ROW_WIDTH));
        EXPECT_EQ(rows[i][DR_ROW_SELECTION], 0);
        EXPECT_EQ(rows[i][DR_ROW_CONCENTRATION], c.conc);
        EXPECT_DOUBLE_EQ(rows[i][DR_ROW_BASELINE], c.baseline) << i;
        EXPECT_DOUBLE_EQ(rows[i][DR_ROW_RESPONSE], c.response) << i;
        EXPECT_EQ(rows[i][DR_ROW_RESIDUE], 0);
        EXPECT_EQ(rows[i][DR_ROW_COUNT], c.k);
        EXPECT_NEAR(rows[i][DR_ROW_STD_DEV], c.sd, 1e-12) << i;
        EXPECT_EQ(rows[i][DR_ROW_SPARE], 0);
    }
    // Means 0 ... 90 (the rows without records count with 0), widened by 9 at each end.
    EXPECT_DOUBLE_EQ(range.max, 99);
    EXPECT_DOUBLE_EQ(range.min, -9);
    const std::vector<double> means = DoseResponseMeanResponses(rows);
    EXPECT_EQ(means, (std::vector<double>{12, 50, 90, 0, 0}));
}

// Equal responses whose squares round: the variance must not come out below 0 (a NaN
// deviation in the table). The sum-of-squares form cancels to about sqrt(k eps) |r|.
TEST(DoseResponseRows, EqualResponsesGiveZeroDeviation)
{
    for (double r : {0.1, 1.0 / 3, 123.456789, 1e-7, 7e5}) {
        const std::vector<CDoseResponseData> records(7, DoseRecordOf(3, 0, r));
        DoseResponseRange range;
        const auto rows = DoseResponseResultRows({3}, records, 0, 1, range);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(std::isfinite(rows[0][DR_ROW_STD_DEV])) << r;
        EXPECT_LE(rows[0][DR_ROW_STD_DEV], 1e-7 * r) << r;
    }
}

TEST(DoseResponseRows, NoRecordsLeaveRowsAndRangeAlone)
{
    DoseResponseRange range{5, -5};
    EXPECT_TRUE(DoseResponseResultRows({1, 10}, {}, 0, 1, range).empty());
    EXPECT_EQ(range.max, 5);
    EXPECT_EQ(range.min, -5);
    // No rows give no fit points, whatever the concentrations.
    EXPECT_TRUE(HillFitPoints({1, 10, 100, 1000}, DoseResponseMeanResponses({})).empty());
    EXPECT_TRUE(HillFitPoints({1, 10}, DoseResponseMeanResponses({{0, 1}, {0, 10, 0, 5}})).size() == 1);
}
