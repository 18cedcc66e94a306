// The value bars' row rules, the set-ups' threshold and averaging encodings and the
// metabolic channel guess.
#include "COnlineAveraging.h"
#include "COnlineBarRow.h"
#include "COnlineThresholdCursor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(OnlineBarRow, NewRowsAreTheRowNumbersThatChangeAndEveryNotANumber)
{
    struct Step
    {
        std::vector<double> row;
        bool is_new;
    };
    const Step steps[] = {
        {{}, false},         // nothing published yet
        {{0.0, 5.0}, false}, // the preset row number equals the initial one
        {{1.0, 5.0}, true},  {{1.0, 6.0}, false}, {{2.0}, true}, {{NaN}, true}, {{NaN}, true}, {{2.0}, true},
    };
    float last = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.empty() ? -1.0 : step.row[0]);
        EXPECT_EQ(COnlineBarRow::IsNewRow(step.row, last), step.is_new);
    }
    EXPECT_EQ(last, 2.0f);
}

TEST(OnlineBarRow, CellsShowADashForAnOutputTheRowDoesNotHold)
{
    const std::vector<double> row = {3, 1.23456};
    EXPECT_EQ(COnlineBarRow::CellText(row, 1, "%.3f"), "1.235");
    EXPECT_EQ(COnlineBarRow::CellText(row, 2, "%.3f"), "-");
    EXPECT_EQ(COnlineBarRow::CellText(row, -1, "%.3f"), "-");
    EXPECT_EQ(COnlineBarRow::CellText({}, 0, "%.3f"), "-");
}

TEST(OnlineBarRow, ExportLinesFollowEveryFieldWithASeparatorInTheCLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    const bool comma_locale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const std::vector<double> row = {7, 0.5, 1234567.0, NaN};
    const wxString text = COnlineBarRow::ExportText({"#", "Time", "Big", "Gone"}, row, {0, 1, 2, 9}, true);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "#, Time, Big, Gone, \n7, 0.5, 1.23457e+06, -, \n") << "comma locale: " << comma_locale;
    EXPECT_EQ(COnlineBarRow::ExportText({}, row, {}, true), "\n\n");
    EXPECT_EQ(COnlineBarRow::ExportText({"#"}, row, {3}, false), "nan, \n");
}

TEST(OnlineBarRow, ColumnsAreCutToTheLimit)
{
    std::vector<int32_t> shown(18);
    for (int i = 0; i < 18; ++i)
        shown[size_t(i)] = i;
    EXPECT_EQ(COnlineBarRow::Columns(shown, 17).size(), 17u);
    EXPECT_EQ(COnlineBarRow::Columns(shown, -1).size(), 18u);
    EXPECT_EQ(COnlineBarRow::Columns({4, 2}, 17), (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(COnlineBarRow::Label({"a", "b"}, 1), "b");
    EXPECT_EQ(COnlineBarRow::Label({"a", "b"}, 2), "");
}

TEST(OnlineThresholdCursor, PercentAndAbsoluteThresholdsGoBothWays)
{
    EXPECT_EQ(COnlineThresholdCursor::PercentFromPosition(0.0f), 50.0);
    EXPECT_EQ(COnlineThresholdCursor::PercentFromPosition(-1.0f), 0.0);
    EXPECT_EQ(COnlineThresholdCursor::PositionFromPercent(75, 0), 0.5f);
    EXPECT_FLOAT_EQ(COnlineThresholdCursor::PositionFromPercent(0.5, COnlineThresholdCursor::EDGE_CLAMP), -0.975f);
    EXPECT_FLOAT_EQ(COnlineThresholdCursor::PositionFromPercent(150, 0), 2.0f); // the metabolic set-up keeps it
    EXPECT_FLOAT_EQ(COnlineThresholdCursor::PositionFromPercent(150, COnlineThresholdCursor::EDGE_CLAMP), 0.975f);

    EXPECT_DOUBLE_EQ(COnlineThresholdCursor::AbsoluteFromPosition(0.5f, -20, 180), 130);
    EXPECT_FLOAT_EQ(COnlineThresholdCursor::PositionFromAbsolute(130, -20, 180, 0), 0.5f);
    for (float c : {-0.9f, -0.3f, 0.25f, 0.8f}) {
        const double t = COnlineThresholdCursor::AbsoluteFromPosition(c, 10, 110);
        EXPECT_NEAR(COnlineThresholdCursor::PositionFromAbsolute(t, 10, 110, 0), c, 1e-6);
    }
}

TEST(OnlineThresholdCursor, AZeroSpanPutsTheCursorInTheMiddle)
{
    EXPECT_EQ(COnlineThresholdCursor::PositionFromAbsolute(5, 3, 3, COnlineThresholdCursor::EDGE_CLAMP), 0.0f);
    EXPECT_EQ(COnlineThresholdCursor::AbsoluteFromPosition(0.7f, 3, 3), 3.0);
}

TEST(OnlineAveraging, StoredValuesAndWhatTheSetUpShows)
{
    struct Case
    {
        int32_t stored;
        bool cycles;
        int count;
        int seconds;
    };
    const Case cases[] = {
        {10, true, 10, 10}, {1, true, 1, 10}, {0, false, 0, 0}, {-60, false, 1, 0}, {-125, false, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const COnlineAveraging shown = COnlineAveraging::FromStored(c.stored);
        EXPECT_EQ(shown.cycles, c.cycles);
        EXPECT_EQ(shown.count, c.count);
        EXPECT_EQ(shown.seconds, c.seconds);
        EXPECT_EQ(shown.ToStored(), c.stored);
    }
    EXPECT_FALSE(COnlineAveraging::FromStored(0).IsValid()); // "Time" 0:00 is refused
    COnlineAveraging zero_cycles;
    zero_cycles.count = 0;
    EXPECT_FALSE(zero_cycles.IsValid());
    const COnlineAveraging longest = COnlineAveraging::FromStored(std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(longest.cycles);
    EXPECT_GT(longest.count, 0);
}

} // namespace
