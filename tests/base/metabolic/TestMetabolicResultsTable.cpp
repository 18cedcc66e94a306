// The summary of an analysed exercise test: aerobic base, heart rate at the threshold,
// recoveries by averaging period, the means read from the grid's Mean row, the earlier tests'
// columns, a second pass over fewer rows, and the table's markup.
#include "CMetabolicResultsTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Rows of the mixing-chamber layout with time, VO2, VCO2 and heart rate set.
struct Ramp
{
    // One entry per averaged row; zones runs parallel to it and holds zero-based zone indices, so
    // 1 stands for Zone2.
    std::vector<std::vector<double>> rows;
    std::vector<int> zones;
    void Add(double vo2, double vco2, double hr, int zone)
    {
        std::vector<double> row(20, 0.0);
        // The size is read before the push, so the rows start at 0, 15, 30 seconds and so on.
        row[1] = double(rows.size()) * 15;
        row[4] = vo2;
        row[5] = vco2;
        row[16] = hr;
        rows.push_back(row);
        zones.push_back(zone);
    }
};

// Owns the data that the inputs refer to. The inputs hold pointers into this object and a lambda
// that captures it, so a copied Pass would still read the means of the original; a test that wants
// the same rows copies only the ramp.
struct Pass
{
    Ramp ramp;
    std::vector<CSubjectTimedData> earlier;
    std::map<int, wxString> means;
    CMetabolicResultsInputs in;

    Pass()
    {
        in.columns = CMetabolicColumns::ForMode(0);
        in.has_hr_channel = true;
        in.average_seconds = 15;
        in.test_start = wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30);
        // Stands in for the grid's Mean row: a parameter without an entry reads as an empty cell.
        in.mean_text = [this](int parameter) {
            auto it = means.find(parameter);
            return it == means.end() ? wxString() : it->second;
        };
    }
    CMetabolicResultsTable Run()
    {
        in.rows = &ramp.rows;
        in.row_zone = &ramp.zones;
        in.earlier_tests = &earlier;
        // A count of zero means that the test did not set one, and all rows are searched. The
        // count stays set afterwards, so a Pass that is run again after adding rows would still
        // search the old number.
        if (in.threshold_rows == 0)
            in.threshold_rows = int(ramp.rows.size());
        return CMetabolicResultsTable::Calculate(in);
    }
};

CSubjectTimedData Earlier(int day, int max_hr, double mean_rer)
{
    CSubjectTimedData t;
    t.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Feb, 2025, 9, 0, 0);
    t.m_max_hr = max_hr;
    t.m_mean_rer = mean_rer;
    // The second decimal is there to show the rounding: the table has to print 40.0.
    t.m_vo2_max = 40.04;
    return t;
}

TEST(MetabolicResultsTable, TheAerobicBaseIsTheFirstSearchedRowInZoneTwo)
{
    // Row 1 is the first with zone index 1, so it supplies all three values; its heart rate of
    // 121.7 is truncated to 121, not rounded.
    Pass p;
    p.ramp.Add(10, 8, 100.9, 0);
    p.ramp.Add(15, 12, 121.7, 1);
    p.ramp.Add(18, 15, 125, 1);
    p.ramp.Add(30, 33, 160, 1);
    const CMetabolicResultsTable t = p.Run();
    EXPECT_EQ(t.m_hr_at_aerobic_base, 121);
    EXPECT_DOUBLE_EQ(t.m_vo2_at_aerobic_base, 15);
    EXPECT_DOUBLE_EQ(t.m_vco2_at_aerobic_base, 12);
    // A Zone2 row after the searched rows does not count.
    Pass q;
    q.ramp = p.ramp;
    q.ramp.zones = {0, 0, 0, 1};
    q.in.threshold_rows = 3;
    const CMetabolicResultsTable none = q.Run();
    // A base that was not found is marked by a heart rate of -1, while the gas values fall back to
    // 0.
    EXPECT_EQ(none.m_hr_at_aerobic_base, -1);
    EXPECT_DOUBLE_EQ(none.m_vo2_at_aerobic_base, 0);
}

TEST(MetabolicResultsTable, TheHeartRateAtTheThresholdAveragesTheRowsAroundTheCrossing)
{
    // The crossing is the first row whose VO2 is strictly above the threshold, and its heart rate
    // is averaged with that of the row before. For 20 the row at exactly 20 does not count, so
    // rows 20 and 30 are used: (120 + 140.6) / 2 = 130.3, cut to 130. A threshold of 25 crosses at
    // the same row.
    struct Case
    {
        double threshold;
        int expected;
    } cases[] = {
        {20, (120 + 140) / 2}, // VO2 strictly above: the row of 30, with the truncated 120.7 before it
        {25, int((120 + 140.6) * 0.5)},
        {5, 100}, // the first row already lies above: its own heart rate
        {0, -1},  // no threshold
        {-3, -1}, // none either
        {31, -1}, // no row above it
    };
    for (const Case& c : cases) {
        Pass p;
        p.ramp.Add(10, 9, 100, 0);
        p.ramp.Add(20, 19, 120.7, 1);
        p.ramp.Add(30, 31, 140.6, 2);
        p.in.vo2_at_threshold = c.threshold;
        EXPECT_EQ(p.Run().m_hr_at_threshold, c.expected) << c.threshold;
    }
}

TEST(MetabolicResultsTable, RecoveriesFollowTheAveragingPeriod)
{
    // The averaging period is cut to whole seconds before the division, and the quotient is cut
    // too: 20.7 counts as 20 and gives 60 / 20 = 3 rows, while 61 gives 0.
    struct Case
    {
        double seconds;
        int rows_per_minute;
    } cases[] = {{15, 4}, {20.7, 3}, {1, 60}, {60, 1}, {61, 0}, {10000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CMetabolicResultsTable::RowsPerMinute(c.seconds), c.rows_per_minute) << c.seconds;
        Pass p;
        // The heart rate climbs to 153 at row 3 and then drops one beat per row, so a recovery
        // equals the number of rows since the peak. At 15 seconds the rows 7 and 11 give 4 and 8
        // beats.
        for (int i = 0; i < 130; ++i)
            p.ramp.Add(i, i, i <= 3 ? 150 + i : 153 - (i - 3), 0);
        p.in.average_seconds = c.seconds;
        p.in.max_hr = 153;
        p.in.max_hr_row = 3;
        const CMetabolicResultsTable t = p.Run();
        // A recovery exists only when its row lies inside the 130 rows. At one second per row the
        // two-minute row is 3 + 120 = 123, which just fits; a period longer than a minute has no
        // recovery at all.
        const bool one = c.rows_per_minute > 0 && 3 + c.rows_per_minute < 130;
        const bool two = c.rows_per_minute > 0 && 3 + 2 * c.rows_per_minute < 130;
        EXPECT_EQ(t.m_has_one_minute_recovery, one) << c.seconds;
        EXPECT_EQ(t.m_has_two_minute_recovery, two) << c.seconds;
        // Zero is also the value of an absent recovery, so the flags above are what tells the two
        // apart.
        EXPECT_EQ(t.m_one_minute_recovery, one ? c.rows_per_minute : 0) << c.seconds;
        EXPECT_EQ(t.m_two_minute_recovery, two ? 2 * c.rows_per_minute : 0) << c.seconds;
        EXPECT_EQ(t.m_html.Contains(wxT("One Minute Recovery")), one) << c.seconds;
        EXPECT_EQ(t.m_html.Contains(wxT("Two Minute Recovery")), two) << c.seconds;
    }
}

TEST(MetabolicResultsTable, MeansComeFromTheMeanRowAsTheGridShowsThem)
{
    Pass p;
    p.ramp.Add(10, 9, 100, 0);
    // Keys 6, 7, 8 and 14 are the parameters read for RER, REE, METS and VE. Surrounding blanks
    // are tolerated, and text that is no number counts as 0.
    p.means = {{6, wxT("0.85")}, {7, wxT(" 1834.2 ")}, {8, wxT("n/a")}, {14, wxT("")}};
    const CMetabolicResultsTable t = p.Run();
    EXPECT_DOUBLE_EQ(t.m_mean_rer, 0.85);
    EXPECT_DOUBLE_EQ(t.m_mean_ree, 1834.2);
    EXPECT_DOUBLE_EQ(t.m_mean_mets, 0);
    EXPECT_DOUBLE_EQ(t.m_mean_ve, 0);
    EXPECT_TRUE(t.m_html.Contains(wxT("<tr><td>Mean RER</td><td>0.85</td><td></td></tr>\n")));
    // The table repeats the cell's text, so n/a stays visible although the numeric mean is 0.
    EXPECT_TRUE(t.m_html.Contains(wxT("<tr><td>Mean METS</td><td>n/a</td><td></td></tr>\n")));
}

TEST(MetabolicResultsTable, EarlierTestsAreDateColumnsInFileOrder)
{
    Pass p;
    p.ramp.Add(10, 9, 100, 0);
    // The days are deliberately out of order: the columns keep the order of the vector, and the
    // current test comes last.
    p.earlier = {Earlier(20, 180, 0.86), Earlier(3, 175, 0.91), Earlier(11, 178, 1.04)};
    p.in.max_hr = 181;
    const wxString html = p.Run().m_html;
    EXPECT_TRUE(html.StartsWith(wxT("<br><table border='1' cellpadding='1' cellspacing='1'><tr><th>Calculation</th>"
                                    "<th>2025-02-20</th><th>2025-02-03</th><th>2025-02-11</th><th>2026-03-04</th>"
                                    "<th>Units</th></tr>\n")))
        << html;
    EXPECT_TRUE(html.Contains(wxT("<tr><td>Maximum Heartrate</td><td>180</td><td>175</td><td>178</td><td>181</td>"
                                  "<td>beats per min</td></tr>\n")));
    // Earlier means are printed from their numbers with one decimal, 0.86 as 0.9 and 1.04 as 1.0.
    // The current column shows the grid's text, which is empty here because no mean was set.
    EXPECT_TRUE(html.Contains(wxT("<tr><td>Mean RER</td><td>0.9</td><td>0.9</td><td>1.0</td><td></td><td></td>")));
    EXPECT_TRUE(html.Contains(wxT("<tr><td>VO2 max</td><td>40.0</td><td>40.0</td><td>40.0</td><td>0.0 </td>"
                                  "<td>ml/kg/min</td></tr>\n")));
    EXPECT_TRUE(html.EndsWith(wxT("</table>\n")));
}

TEST(MetabolicResultsTable, WithoutEarlierTestsTheHeadHasThreeCells)
{
    Pass p;
    p.ramp.Add(10, 9, 100, 0);
    const wxString html = p.Run().m_html;
    EXPECT_TRUE(html.Contains(wxT("<tr><th>Calculation</th><th>2026-03-04</th><th>Units</th></tr>\n")));
    EXPECT_TRUE(html.Contains(wxT("<tr><td>Heartrate at Threshold</td><td>-1 </td><td>beats per min</td></tr>\n")));
}

TEST(MetabolicResultsTable, ASecondPassOverFewerRowsKeepsNothingOfTheFirst)
{
    Pass first;
    for (int i = 0; i < 20; ++i)
        first.ramp.Add(10 + i, 9 + i, 100 + 3 * i, i < 10 ? 1 : 2);
    first.in.max_hr = 157;
    // At four rows a minute the two-minute row is 4 + 8 = 12, inside the 20 rows, so both
    // recoveries exist in the first pass.
    first.in.max_hr_row = 4;
    first.means = {{6, wxT("0.95")}};
    // Both passes fill this one record, so FillRecord has to write the not-found values too;
    // skipping them would leave the first pass's numbers standing.
    CSubjectTimedData record;
    const CMetabolicResultsTable a = first.Run();
    a.FillRecord(record, first.in);
    ASSERT_TRUE(a.m_has_two_minute_recovery);
    EXPECT_EQ(record.m_hr_at_aerobic_base, 100);

    // The same test cut short: no Zone2 row, no recovery rows, no Mean row.
    Pass second;
    for (int i = 0; i < 6; ++i)
        second.ramp.Add(10 + i, 9 + i, 100 + 3 * i, 0);
    second.in.max_hr = 115;
    // The peak is the last of the six rows, so the one-minute row, 5 + 4 = 9, does not exist.
    second.in.max_hr_row = 5;
    const CMetabolicResultsTable b = second.Run();
    b.FillRecord(record, second.in);
    EXPECT_EQ(record.m_hr_at_aerobic_base, -1);
    EXPECT_DOUBLE_EQ(record.m_vo2_at_aerobic_base, 0);
    EXPECT_EQ(record.m_one_minute_recovery_hr, 0);
    EXPECT_EQ(record.m_two_minute_recovery_hr, 0);
    EXPECT_DOUBLE_EQ(record.m_mean_rer, 0);
    EXPECT_EQ(record.m_max_hr, 115);
}

TEST(MetabolicResultsTable, WithoutAHeartRateChannelOnlyTheRecordIsFilled)
{
    Pass p;
    p.ramp.Add(10, 9, 100, 1);
    p.in.has_hr_channel = false;
    p.in.vo2_at_threshold = 21;
    p.in.lower_fit_slope = 0.8;
    p.in.lower_fit_intercept = 1;
    p.in.max_vo2 = 44;
    const CMetabolicResultsTable t = p.Run();
    EXPECT_TRUE(t.m_html.empty());
    CSubjectTimedData record;
    t.FillRecord(record, p.in);
    EXPECT_EQ(record.m_start_time, p.in.test_start);
    // The VCO2 at the threshold is read off the lower fitted line, 21 * 0.8 + 1 = 17.8, and not
    // from a row.
    EXPECT_DOUBLE_EQ(record.m_vco2_at_threshold, 21 * 0.8 + 1);
    EXPECT_DOUBLE_EQ(record.m_vo2_max, 44);
    EXPECT_EQ(record.m_hr_at_threshold, -1);
}

TEST(MetabolicResultsTable, RowsWithMissingNumbersNeverCrossTheThreshold)
{
    Pass p;
    p.ramp.Add(10, 9, std::nan(""), 1);
    p.ramp.Add(std::nan(""), 9, 120, 1);
    p.ramp.Add(30, 9, 130, 1);
    p.in.vo2_at_threshold = 20;
    const CMetabolicResultsTable t = p.Run();
    // The first row is still the aerobic base because its zone says so; its missing heart rate is
    // stored as 0.
    EXPECT_EQ(t.m_hr_at_aerobic_base, 0);
    // A comparison with a missing VO2 is false, so row 1 is no crossing, but its heart rate still
    // counts as the one before row 2: (120 + 130) / 2 = 125.
    EXPECT_EQ(t.m_hr_at_threshold, 125);
}

} // namespace
