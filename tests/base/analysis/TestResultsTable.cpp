// The results table's pure parts: the grid text form, the statistics of one parameter, the
// fill of the body (columns, Sel texts, text columns, short rows, statistics rows), the time
// texts of the three modes, the results text with its comma-separated form, and the HTML
// table.
#include "CFixedPointText.h"
#include "CGridTextForm.h"
#include "CResultsHtmlTable.h"
#include "CResultsStatistics.h"
#include "CResultsTableBody.h"
#include "CResultsText.h"
#include "CResultsTimeText.h"

#include "ZvoScopedTimeZone.h"
#include "ZvoTestSupport.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// Feeds small hand-made inputs to the table classes and compares exact texts or figures. Most
// tests loop over a local Case list, and SCOPED_TRACE names the case that failed. The expected
// outputs lean on one another: the comma-separated text made in one pass must equal ToCsv applied
// to the tab-separated text, and number cells must equal CFixedPointText::Format. The body tests
// fill a Source that points at vectors, so those vectors must still exist when Fill reads them.
// Tests that depend on a locale or time zone set it first through a scoped object.
constexpr double kResultsNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Grid text form.

TEST(ResultsGridTextForm, CellsBecomeRowsAndFields)
{
    struct Case
    {
        const char* name;
        std::vector<CGridTextCell> cells;
        wxChar separator;
        const char* text;
    };
    // Columns count from the leftmost cell that has text, rows by the difference of their numbers.
    // In the case of blocks out of order, b at (0,0), a at (0,1) and x at (5,3) give "b", tab,
    // "a", then five line feeds down to row 5 and three tabs across to column 3.
    const std::vector<Case> cases = {
        {"nothing copied", {}, '\t', ""},
        {"only empty cells", {{0, 0, ""}, {4, 2, ""}}, '\t', ""},
        {"one cell anywhere", {{3, 2, "a"}}, '\t', "a"},
        {"a row of fields", {{0, 0, "a"}, {0, 1, "b"}, {0, 2, "c"}}, '\t', "a\tb\tc"},
        {"empty field inside a row", {{0, 0, "a"}, {0, 1, ""}, {0, 2, "b"}}, '\t', "a\t\tb"},
        {"rows apart by their numbers", {{0, 0, "a"}, {2, 0, "b"}, {3, 0, "c"}}, '\t', "a\n\nb\nc"},
        {"a row of empty cells is an empty line", {{0, 0, "a"}, {1, 0, ""}, {1, 1, ""}, {2, 0, "b"}}, '\t', "a\n\nb"},
        {"leftmost column of all rows", {{0, 2, "a"}, {1, 1, "b"}, {1, 3, "c"}}, '\t', "\ta\nb\t\tc"},
        {"empty leading cells do not move the left edge", {{0, 0, ""}, {0, 1, "a"}, {1, 2, "b"}}, '\t', "a\n\tb"},
        {"another separator", {{0, 0, "1.5"}, {0, 2, "x"}}, ',', "1.5,,x"},
        {"several blocks out of order", {{5, 3, "x"}, {0, 1, "a"}, {0, 0, "b"}}, '\t', "b\ta\n\n\n\n\n\t\t\tx"},
        {"overlapping blocks copy a cell once", {{0, 0, "a"}, {0, 1, "b"}, {0, 1, "b"}, {1, 0, "c"}}, '\t', "a\tb\nc"},
        {"texts with line feeds and tabs stay as they are", {{0, 0, "a\tb"}, {0, 1, "c\nd"}}, '\t', "a\tb\tc\nd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGridTextForm::Write(c.cells, c.separator), wxString::FromUTF8(c.text));
        // With ", " as separator and for the tabs inside the texts: the comma-separated form
        // of the tab-separated text, made in one pass.
        std::vector<CGridTextCellRef> refs;
        // The loop variable must be a reference: refs keeps the address of each text, and the
        // address of a loop copy would dangle after the iteration.
        for (const CGridTextCell& cell : c.cells)
            refs.push_back({cell.row, cell.column, &cell.text});
        // The tab in the prefix must survive, which shows that tabs are replaced only in the
        // appended cells and not in text that was already there.
        wxString csv = "head\t";
        CGridTextForm::AppendRefs(csv, refs, ", ", ", ");
        EXPECT_EQ(csv, "head\t" + CResultsText::ToCsv(CGridTextForm::Write(c.cells, '\t')));
    }
    // Appending keeps what was there.
    wxString out = "Sel\tA\n";
    // Given in reverse order, yet "Yes" must come first. It also puts the left edge at column 0,
    // so the "2" in column 1 gets a leading tab.
    std::vector<CGridTextCell> cells = {{1, 1, "2"}, {0, 0, "Yes"}};
    CGridTextForm::Append(out, cells, '\t');
    EXPECT_EQ(out, "Sel\tA\nYes\n\t2");
}

// ---- Statistics of one parameter.

TEST(ResultsStatistics, CountingRuleAndFigures)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<double>> values; // parameter 2 of each row
        // One mark per row. A row past the end of this list counts as unchecked.
        std::vector<bool> checked;
        // When true, exactly -1 stands for a missing value and is left out; when false, -1 is an
        // ordinary number.
        bool no_value_parameter;
        int count;
        double mean;
        // Population standard deviation, dividing by the count and not by the count less one: 1, 2
        // and 4 have squares summing to 21, so the variance is 21/3 - (7/3)² = 14/9. A single
        // value therefore gives 0, not a division by zero.
        double sd;
        bool has_extremes;
        double max;
        double min;
    };
    // Builds rows of number, time and value, so the tested value lands at index 2, the parameter
    // given to Compute below. The size is read before the push: the first row is {1, 0, x}, the
    // second {2, 0.5, x}.
    auto rows = [](std::vector<double> v) {
        std::vector<std::vector<double>> out;
        for (double x : v)
            out.push_back({double(out.size() + 1), 0.5 * double(out.size()), x});
        return out;
    };
    // The extremes must come from the counted values themselves, so lists lying wholly above 1e8
    // or below -1e7 are included, where a fixed start value would win. A row too short to hold
    // index 2 is skipped: of {1,0,4}, {2,0}, {3} and {4,0,6} only 4 and 6 count, giving mean 5 and
    // SD 1.
    const std::vector<Case> cases = {
        {"three checked", rows({1, 2, 4}), {true, true, true}, false, 3, 7.0 / 3, std::sqrt(14.0 / 9), true, 4, 1},
        {"one checked", rows({5}), {true}, false, 1, 5, 0, true, 5, 5},
        {"none checked", rows({1, 2}), {false, false}, false, 0, 0, 0, false, 0, 0},
        {"unchecked cycles are left out", rows({1, 100, 3}), {true, false, true}, false, 2, 2, 1, true, 3, 1},
        {"no-value entry of a flagged parameter", rows({-1, 2, 4}), {true, true, true}, true, 2, 3, 1, true, 4, 2},
        {"-1 of an unflagged parameter counts",
         rows({-1, 2, 5}),
         {true, true, true},
         false,
         3,
         2,
         std::sqrt(6.0),
         true,
         5,
         -1},
        {"only no-value entries", rows({-1, -1}), {true, true}, true, 0, 0, 0, false, 0, 0},
        {"-1.5 is a value even when flagged", rows({-1.5}), {true}, true, 1, -1.5, 0, true, -1.5, -1.5},
        {"all above the old minimum start", rows({2e8, 3e8}), {true, true}, false, 2, 2.5e8, 0.5e8, true, 3e8, 2e8},
        {"all below the old maximum start",
         rows({-2e7, -3e7}),
         {true, true},
         false,
         2,
         -2.5e7,
         0.5e6 * 10,
         true,
         -2e7,
         -3e7},
        {"a short row is not counted",
         {{1, 0, 4}, {2, 0}, {3}, {4, 0, 6}},
         {true, true, true, true},
         false,
         2,
         5,
         1,
         true,
         6,
         4},
        {"cycles beyond the check marks are not counted", rows({1, 3, 50}), {true, true}, false, 2, 2, 1, true, 3, 1},
        {"descending values find both extremes",
         rows({4, 3, 1, 2}),
         {true, true, true, true},
         false,
         4,
         2.5,
         std::sqrt(1.25),
         true,
         4,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CResultsStatistics s = CResultsStatistics::Compute(c.values, 2, c.checked, c.no_value_parameter);
        EXPECT_EQ(s.m_count, c.count);
        // The tolerance grows with the expected value: near zero it is 1e-9, for a mean of 2.5e8
        // about 0.25.
        EXPECT_NEAR(s.m_mean, c.mean, 1e-9 * (1 + std::fabs(c.mean)));
        EXPECT_NEAR(s.m_sd, c.sd, 1e-9 * (1 + std::fabs(c.sd)));
        EXPECT_EQ(s.m_has_extremes, c.has_extremes);
        // Without extremes the maximum and minimum carry no meaning, so their content is not
        // pinned.
        if (c.has_extremes) {
            // Exact comparison is right here, since an extreme is one of the input values and not
            // a computed figure.
            EXPECT_EQ(s.m_max, c.max);
            EXPECT_EQ(s.m_min, c.min);
        }
    }
}

TEST(ResultsStatistics, NotANumberIsCountedButNeverAnExtreme)
{
    const std::vector<std::vector<double>> values = {{1, 0, kResultsNaN}, {2, 0, 3}, {3, 0, 1}};
    const CResultsStatistics s = CResultsStatistics::Compute(values, 2, {true, true, true}, false);
    EXPECT_EQ(s.m_count, 3);
    // One NaN in a sum makes the whole sum NaN, so the mean and the SD show that the data held
    // one, while the extremes still come from 3 and 1.
    EXPECT_TRUE(std::isnan(s.m_mean));
    EXPECT_TRUE(std::isnan(s.m_sd));
    EXPECT_TRUE(s.m_has_extremes);
    EXPECT_EQ(s.m_max, 3);
    EXPECT_EQ(s.m_min, 1);

    // A count above zero does not imply extremes: the lone NaN is counted, but nothing can be a
    // maximum. Callers have to test m_has_extremes, not m_count.
    const CResultsStatistics only = CResultsStatistics::Compute({{1, 0, kResultsNaN}}, 2, {true}, false);
    EXPECT_EQ(only.m_count, 1);
    EXPECT_FALSE(only.m_has_extremes);
}

// ---- Fixed-point texts.

TEST(ResultsNumberText, FixedPointWithAPointInEveryLocale)
{
    // German number format writes a decimal comma, so a formatter that followed the locale would
    // give "0,67" and fail.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    // Without the locale the point would appear anyway and the test would prove nothing, so it is
    // skipped instead of passed.
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    // Exact ties go to the even digit, so 12.5 gives "12" and 13.5 gives "14". A small negative
    // value keeps its sign as "-0.00", and a negative number of decimals acts as 0. With 20
    // decimals 0.1 shows the digits of the double actually stored.
    const std::vector<Case> cases = {
        {2.0 / 3, 2, "0.67"},
        {1234567.891, 1, "1234567.9"},
        {-0.004, 2, "-0.00"},
        {12.5, 0, "12"},
        {13.5, 0, "14"},
        {3.0, -2, "3"},
        {kResultsNaN, 2, "nan"},
        {-INFINITY, 3, "-inf"},
        {1e20, 2, "100000000000000000000.00"},
        {0.1, 20, "0.10000000000000000555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CFixedPointText::Format(c.value, c.decimals), c.text);
        wxString appended = "x";
        CFixedPointText::Append(appended, c.value, c.decimals);
        EXPECT_EQ(appended, wxString("x") + c.text);
    }
}

// The short path for the usual values must give the C library's own text, ties and values
// next to a half included.
TEST(ResultsNumberText, SameTextAsTheCLibraryInTheCLocale)
{
    // Mixes true binary ties such as 0.125 and 2.5 with decimals that only look like ties: 1.005
    // is stored slightly below that number, so two decimals give 1.00. The very large and very
    // small magnitudes test the ends of the double range.
    const std::vector<double> specials = {0.0,     -0.0,     0.5,        1.5,   2.5,   0.125,   0.375,  1.005,
                                          2.675,   1e15,     4.5e15,     1e16,  1e300, -1e-300, 5e-324, 0.045,
                                          1.0 / 3, -2.0 / 3, 123456.789, 9.995, 99.95, 0.0005,  7.0e-7};
    std::vector<double> values = specials;
    for (int k = 0; k < 20000; ++k) {
        values.push_back(k * 0.001);
        values.push_back(-k * 0.0125);
        values.push_back(k / 7.0 + k * 1e-9);
        // One representable step above a half at three decimals: for k = 0 the value just over
        // 0.0025 must round up to 0.003. A shortcut that scales and rounds can lose that last bit.
        values.push_back(std::nextafter(k * 0.005 + 0.0025, 1e9));
    }
    // Large enough for the longest text: 1e300 has 301 digits before the point, and up to 17
    // decimals follow.
    char expected[512];
    for (double v : values)
        for (int d : {0, 1, 2, 3, 5, 9, 15, 17}) {
            // snprintf follows the current numeric locale, so this comparison holds only while the
            // decimal sign is a point.
            std::snprintf(expected, sizeof(expected), "%.*f", d, v);
            // ASSERT and not EXPECT, so that the first difference ends the test; the loops make
            // over 600,000 comparisons.
            ASSERT_EQ(CFixedPointText::Format(v, d), expected) << "value " << v << " with " << d << " decimals";
        }
}

// ---- Time texts.

int64_t ResultsLocalMilliseconds(int year, wxDateTime::Month month, int day, int hour, int minute, int second, int ms)
{
    // The fields are read as local time, so the result depends on the zone in force at the call.
    // The first GetValue gives wxWidgets' 64-bit milliseconds since 1970, the second the plain
    // integer.
    return wxDateTime(wxDateTime::wxDateTime_t(day), month, year, wxDateTime::wxDateTime_t(hour),
                      wxDateTime::wxDateTime_t(minute), wxDateTime::wxDateTime_t(second), wxDateTime::wxDateTime_t(ms))
        .GetValue()
        .GetValue();
}

TEST(ResultsTimeText, ThreeModes)
{
    // Must come before the two start times, which are computed in this zone. The rule string is
    // one hour ahead of UTC with summer time from the end of March to the end of October, so the
    // May start falls in summer time and the December one in winter time.
    zvotest::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t start = ResultsLocalMilliseconds(2020, wxDateTime::May, 1, 10, 0, 0, 0);
    const int64_t late = ResultsLocalMilliseconds(2021, wxDateTime::Dec, 31, 23, 59, 59, 900);
    struct Case
    {
        double t;
        // 2 gives elapsed minutes and seconds, 1 gives date and time counted from the start; 0,
        // and also the unknown 5, give plain seconds.
        int mode;
        int64_t start;
        int decimals;
        const char* text;
    };
    // With this in place of a start, mode 1 has no date to count from and falls back to the plain
    // number with the given decimals.
    const int64_t none = CResultsTimeText::NO_START;
    // In mode 2, 7384 s is 2·3600 + 3·60 + 4, hence "02:03:04"; hours appear from 3600 s on and
    // may pass 99. Fractions are cut, so 3599.9 stays "59:59". For negative times each part keeps
    // its own sign: -125.7 gives -2 and -5. In mode 1, 0.2 s after 23:59:59.900 on 31 December
    // runs over into the new year.
    const std::vector<Case> cases = {
        {125.7, 2, none, 3, "02:05"},
        {3599.9, 2, none, 3, "59:59"},
        {3600, 2, none, 3, "01:00:00"},
        {7384, 2, none, 3, "02:03:04"},
        {360000.2, 2, none, 3, "100:00:00"},
        {0.4, 2, none, 3, "00:00"},
        {-125.7, 2, none, 3, "-2:-5"},
        {-3725, 2, none, 3, "-1:-2:-5"},
        {kResultsNaN, 2, none, 3, "nan"},
        {1.2345, 1, start, 3, "2020-05-01 10:00:01.234"},
        {0, 1, start, 3, "2020-05-01 10:00:00.000"},
        {-1.5, 1, start, 3, "2020-05-01 09:59:58.500"},
        {3600.25, 1, start, 3, "2020-05-01 11:00:00.250"},
        {0.2, 1, late, 3, "2022-01-01 00:00:00.100"},
        {1.2345, 1, none, 2, "1.23"},
        {kResultsNaN, 1, start, 2, "nan"},
        {1.23456, 0, start, 3, "1.235"},
        {-2.5, 0, none, 1, "-2.5"},
        {7384, 0, none, 0, "7384"},
        {7.25, 5, none, 1, "7.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CResultsTimeText::Format(c.t, c.mode, c.start, c.decimals), c.text);
    }
}

// ---- Fill of the body.

using ResultsMask = CResultsTableBody::Mask;

ResultsMask ResultsShownBits(std::initializer_list<size_t> bits)
{
    ResultsMask mask;
    for (size_t bit : bits)
        mask.set(bit);
    return mask;
}

// Six parameters: number, time (3 decimals), then four parameters of 2, 1, 0 and 2 decimals.
struct ResultsBodyFixture
{
    // Parameter 4 holds -1 in cycles 1 and 3, which counts as a number until a test sets its bit
    // in no_value_mask.
    std::vector<std::vector<double>> values = {{1, 0.5, 1, 10, -1, 7}, {2, 1.25, 2, 20, 3, 8}, {3, 2.0, 4, 30, -1, 9}};
    std::vector<wxString> texts;
    std::vector<wxString> units;
    std::vector<int32_t> decimals = {0, 3, 2, 1, 0, 2};
    CResultsTableBody::Source source;

    ResultsBodyFixture()
    {
        // The source points at this object's own members, so a test can change values, texts or
        // units after construction and Fill sees the change. A copied fixture would still point
        // into the one it was copied from.
        source.values = &values;
        source.texts = &texts;
        source.units = &units;
        source.checked = {true, true, true};
        source.num_cycles = 3;
        source.num_parameters = 6;
        // A raw pointer into the vector: growing decimals afterwards could move its storage and
        // leave this pointer stale.
        source.decimals = decimals.data();
        source.display_mask = ResultsShownBits({0, 1, 2, 3, 4, 5});
    }
    CResultsTableBody Fill(bool with_statistics = true)
    {
        CResultsTableBody body;
        body.Fill(source, with_statistics);
        return body;
    }
};

// The body's rows as tab-joined texts.
std::vector<std::string> ResultsBodyRows(const CResultsTableBody& body)
{
    std::vector<std::string> rows;
    for (int r = 0; r < body.m_rows; ++r) {
        std::string row;
        // The bar goes before each cell except the first, so a row of six empty cells reads as
        // five bars, and a trailing empty cell stays visible.
        for (int c = 0; c < body.m_columns; ++c)
            row += (c ? "|" : "") + zvotest::Utf8(body.Cell(r, c));
        rows.push_back(row);
    }
    return rows;
}

TEST(ResultsTableBody, CycleRowsAndStatisticsRows)
{
    ResultsBodyFixture f;
    // Marks -1 as missing for parameter 4. Its cells in cycles 1 and 3 go blank, and as cycle 2 is
    // unchecked, nothing is left to count: # and Mean are 0, while Max and Min stay empty.
    f.source.no_value_mask.set(4);
    f.source.checked = {true, false, true};
    CResultsTableBody body = f.Fill();
    EXPECT_EQ(body.m_units_row, 0);
    // The cycles are followed by one blank row and six statistics rows. The time column gets no
    // statistics, the count is written without decimals and the other figures use the parameter's
    // own. For parameter 2 the checked values 1 and 4 give mean 2.50 and SD 1.50; the unchecked 2
    // is shown but not counted.
    EXPECT_EQ(ResultsBodyRows(body), (std::vector<std::string>{
                                         "Yes|0.500|1.00|10.0||7.00",
                                         "No|1.250|2.00|20.0|3|8.00",
                                         "Yes|2.000|4.00|30.0||9.00",
                                         "|||||",
                                         "#||2|2|0|2",
                                         "Mean||2.50|20.0|0|8.00",
                                         "SD||1.50|10.0|0|1.00",
                                         "Max||4.00|30.0||9.00",
                                         "Min||1.00|10.0||7.00",
                                     }));
    // Labels exist for the cycle rows only: nine rows, three labels.
    EXPECT_EQ(zvotest::Names(wxArrayString(body.m_row_labels.size(), body.m_row_labels.data())),
              (std::vector<wxString>{"1", "2", "3"}));

    // The Part's own example: 1, 2 and 4 with two decimals, all checked.
    f.source.checked = {true, true, true};
    // Index 4 is the count row, after three cycles and the blank row. Parameter 3 now has 10, 20
    // and 30, so the SD is the root of 200/3, shown as 8.2; parameter 4 counts only its single 3.
    body = f.Fill();
    EXPECT_EQ(ResultsBodyRows(body)[4], "#||3|3|1|3");
    EXPECT_EQ(ResultsBodyRows(body)[5], "Mean||2.33|20.0|3|8.00");
    EXPECT_EQ(ResultsBodyRows(body)[6], "SD||1.25|8.2|0|0.82");

    // Without statistics the table ends with the cycles.
    EXPECT_EQ(f.Fill(false).m_rows, 3);
}

TEST(ResultsTableBody, ShapesOverMasksUnitsAndCycleCounts)
{
    struct Case
    {
        const char* name;
        ResultsMask mask;
        // How many leading entries of all_units to use. With 0 there is no units row at all.
        size_t units;
        int cycles;
        std::vector<std::string> rows;
        std::vector<wxString> labels;
    };
    // Column 0 is present in every case, but its Yes and No marks and the row labels are written
    // only when a parameter above 1 is shown; with the time alone both stay empty. Bits from the
    // number of parameters upward add no column. With zero cycles the blank row and the statistics
    // remain, with 0.00 for Mean and SD and empty extremes. A shown parameter past the end of the
    // units gets an empty units cell.
    const std::vector<Case> cases = {
        {"hidden parameters shift the columns",
         ResultsShownBits({2, 5}),
         0,
         2,
         {"Yes|1.00|7.00", "Yes|2.00|8.00", "||", "#|2|2", "Mean|1.50|7.50", "SD|0.50|0.50", "Max|2.00|8.00",
          "Min|1.00|7.00"},
         {"1", "2"}},
        {"only Sel, bits from N ignored",
         ResultsShownBits({6, 40, 255}),
         0,
         1,
         {"", "", "#", "Mean", "SD", "Max", "Min"},
         {""}},
        {"only the time leaves Sel and labels unwritten",
         ResultsShownBits({1}),
         0,
         2,
         {"|0.500", "|1.250", "|", "#|", "Mean|", "SD|", "Max|", "Min|"},
         {"", ""}},
        {"units row above the cycles",
         ResultsShownBits({1, 3}),
         6,
         1,
         {"|s|mV", "Yes|0.500|10.0", "||", "#||1", "Mean||10.0", "SD||0.0", "Max||10.0", "Min||10.0"},
         {"units", "1"}},
        {"no cycles without units",
         ResultsShownBits({2}),
         0,
         0,
         {"|", "#|0", "Mean|0.00", "SD|0.00", "Max|", "Min|"},
         {}},
        {"no cycles with units",
         ResultsShownBits({2}),
         6,
         0,
         {"|u2", "|", "#|0", "Mean|0.00", "SD|0.00", "Max|", "Min|"},
         {"units"}},
        {"fewer units than parameters still make the row",
         ResultsShownBits({3, 5}),
         4,
         1,
         {"|mV|", "Yes|10.0|7.00", "||", "#|1|1", "Mean|10.0|7.00", "SD|0.0|0.00", "Max|10.0|7.00", "Min|10.0|7.00"},
         {"units", "1"}},
    };
    const std::vector<wxString> all_units = {"", "s", "u2", "mV", "u4", "u5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsBodyFixture f;
        // Assigned in place, because the source already holds the address of f.units.
        f.units.assign(all_units.begin(), all_units.begin() + long(c.units));
        f.source.display_mask = c.mask;
        // May be less than the three rows and marks of the fixture; num_cycles decides how many
        // are shown and counted.
        f.source.num_cycles = c.cycles;
        CResultsTableBody body = f.Fill();
        EXPECT_EQ(ResultsBodyRows(body), c.rows);
        EXPECT_EQ(body.m_row_labels, c.labels);
    }
}

TEST(ResultsTableBody, TextColumnIsTheTextParametersOwn)
{
    struct Case
    {
        int type;
        int num_parameters;
        int text_parameter;
    };
    // Blood pressure, the two metabolic modules and the electroretinogram; the ERG shows a
    // parameter above its text parameter, which must keep its numbers.
    const std::vector<Case> cases = {{1, 138, 137}, {3, 21, 20}, {4, 20, 19}, {8, 29, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CResultsTableBody::TextParameter(c.type), c.text_parameter);
        std::vector<std::vector<double>> values(2, std::vector<double>(size_t(c.num_parameters), 0.0));
        // Each value is its parameter number plus its row, so a cell filled from the wrong column
        // or cycle shows at once: parameter 5 reads 5.0, then 6.0.
        for (size_t j = 0; j < 2; ++j)
            for (size_t i = 0; i < values[j].size(); ++i)
                values[j][i] = double(i) + double(j);
        // Markup characters and a comma must reach the cell unchanged; escaping belongs to the
        // HTML writer.
        std::vector<wxString> texts = {"<b>&\"x\"", "second, mark"};
        std::vector<int32_t> decimals(size_t(c.num_parameters), 1);
        CResultsTableBody::Source source;
        source.values = &values;
        source.texts = &texts;
        source.checked = {true, true};
        source.num_cycles = 2;
        source.num_parameters = c.num_parameters;
        source.decimals = decimals.data();
        source.analysis_type = c.type;
        // Picks a number column to show beside the text column: the last parameter, or 2 where the
        // text parameter is itself the last. For type 8 that is 28 beside 6, for type 1 it is 2
        // beside 137.
        const int other = c.text_parameter == c.num_parameters - 1 ? 2 : c.num_parameters - 1;
        // One of the outer two always equals the text parameter, and setting a bit twice changes
        // nothing, so two parameters are shown.
        source.display_mask = ResultsShownBits({size_t(std::min(other, c.text_parameter)), size_t(c.text_parameter),
                                                size_t(std::max(other, c.text_parameter))});
        if (other == 2)
            source.display_mask = ResultsShownBits({2, size_t(c.text_parameter)});
        CResultsTableBody body;
        body.Fill(source, true);
        const std::vector<int> shown = CResultsTableBody::ShownParameters(source.display_mask, c.num_parameters);
        // Starts at 1 since column 0 holds the check marks. From there on, entry k of the list is
        // the parameter in column k.
        for (size_t k = 1; k < shown.size(); ++k) {
            SCOPED_TRACE(shown[k]);
            if (shown[k] == c.text_parameter) {
                EXPECT_EQ(body.Cell(0, int(k)), texts[0]);
                EXPECT_EQ(body.Cell(1, int(k)), texts[1]);
                // From row 2 on come the blank row and the statistics, which a text column leaves
                // empty.
                for (int r = 2; r < body.m_rows; ++r)
                    EXPECT_EQ(body.Cell(r, int(k)), "");
            } else {
                EXPECT_EQ(body.Cell(0, int(k)), CFixedPointText::Format(shown[k], 1));
                EXPECT_EQ(body.Cell(1, int(k)), CFixedPointText::Format(shown[k] + 1, 1));
                // Row 3 is the count row: two cycles, then the blank row.
                EXPECT_EQ(body.Cell(3, int(k)), "2");
            }
        }
    }
    // Another type shows numbers in every column.
    EXPECT_EQ(CResultsTableBody::TextParameter(2), -1);
}

TEST(ResultsTableBody, ShortRowsAndMissingTextsAreEmptyCells)
{
    ResultsBodyFixture f;
    // The rows hold six, three and one values, so each later cycle lacks more columns.
    f.values = {{1, 0.5, 1, 10, 2, 7}, {2, 1.0, 2}, {3}};
    f.source.num_cycles = 4; // one cycle more than rows
    // One mark more than there are cycles; the extra one must add neither a row nor a count.
    f.source.checked = {true, true, true, true, true};
    f.source.analysis_type = 8; // text parameter 6 lies beyond this catalog of six
    CResultsTableBody body = f.Fill();
    // Cycles 3 and 4 still get their check marks, though only the number, or nothing, is stored
    // for them. Missing cells do not enter the statistics as zeros: parameter 2 counts 1 and 2 for
    // a mean of 1.50, and parameter 3 counts only its 10.
    EXPECT_EQ(ResultsBodyRows(body), (std::vector<std::string>{
                                         "Yes|0.500|1.00|10.0|2|7.00",
                                         "Yes|1.000|2.00|||",
                                         "Yes|||||",
                                         "Yes|||||",
                                         "|||||",
                                         "#||2|1|1|1",
                                         "Mean||1.50|10.0|2|7.00",
                                         "SD||0.50|0.0|0|0.00",
                                         "Max||2.00|10.0|2|7.00",
                                         "Min||1.00|10.0|2|7.00",
                                     }));

    // A blood-pressure table with fewer texts than cycles.
    std::vector<std::vector<double>> values(3, std::vector<double>(138, 1.0));
    // One text for three cycles: cycles 2 and 3 must give empty cells and not read past the end.
    std::vector<wxString> texts = {"only one"};
    std::vector<int32_t> decimals(138, 0);
    CResultsTableBody::Source source;
    source.values = &values;
    source.texts = &texts;
    source.checked = {true, true, true};
    source.num_cycles = 3;
    source.num_parameters = 138;
    source.decimals = decimals.data();
    source.analysis_type = 1;
    source.display_mask = ResultsShownBits({137});
    CResultsTableBody bp;
    bp.Fill(source, true);
    EXPECT_EQ(ResultsBodyRows(bp),
              (std::vector<std::string>{"Yes|only one", "Yes|", "Yes|", "|", "#|", "Mean|", "SD|", "Max|", "Min|"}));
}

TEST(ResultsTableBody, NumbersKeepThePointUnderAGermanLocale)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ResultsBodyFixture f;
    f.source.display_mask = ResultsShownBits({1, 2});
    CResultsTableBody body = f.Fill();
    EXPECT_EQ(ResultsBodyRows(body)[1], "Yes|1.250|2.00");
    EXPECT_EQ(ResultsBodyRows(body)[5], "Mean||2.33");
}

// ---- Results text, comma-separated form and HTML.

TEST(ResultsText, PiecesAndCommaSeparatedForm)
{
    // The first heading is left out because Compose receives it as a separate argument and writes
    // it in front; each remaining heading brings its own leading tab.
    EXPECT_EQ(CResultsText::TableHeader({"Sel"}), "\n");
    EXPECT_EQ(CResultsText::TableHeader({"Sel", "Time", "HR"}), "\tTime\tHR\n");
    // The two numbers are the first and last column, both included, and a tab follows every field.
    // Columns 0 to 2 of two headings therefore give an empty third field, seen as the second tab
    // in a row below.
    EXPECT_EQ(CResultsText::SelectionHeader({"Sel", "Time", "HR", "QT"}, 1, 2), "Time\tHR\t\n");
    EXPECT_EQ(CResultsText::SelectionHeader({"Sel", "Time"}, 0, 2), "Sel\tTime\t\t\n");
    // Compose puts a line feed after the title and two after the table, whether or not the table
    // ends with one itself. The info text and the last two parts are joined on as they are, so
    // they must bring their own line ends.
    const wxString text = CResultsText::Compose("Probe : rat", "", "Sel", "\tA\nYes\t1", "", "");
    EXPECT_EQ(text, "Probe : rat\nSel\tA\nYes\t1\n\n");
    EXPECT_EQ(CResultsText::Compose("T", "info\n", "Sel", "\tA\n", "r\tx", "end"), "T\ninfo\nSel\tA\n\n\nr\txend");
    // Only tabs are replaced. A comma inside a field stays without quotes, and an empty field
    // shows as two separators in a row.
    EXPECT_EQ(CResultsText::ToCsv("a\tb,c\t\td\n\t"), "a, b,c, , d\n, ");
    EXPECT_EQ(CResultsText::ToCsv(""), "");
    EXPECT_EQ(CResultsText::ToCsv(wxString::FromUTF8("µ\tΩ")), wxString::FromUTF8("µ, Ω"));
}

TEST(ResultsHtmlTable, HeadingRowsAndEscapes)
{
    const std::vector<wxString> labels = {"Sel", "<b>&\"x\""};
    // A flat list read row by row; the number of labels sets the width, so four cells under two
    // labels make two rows.
    const std::vector<wxString> cells = {"", "ms", "Yes", "a<b"};
    // The true flag writes the title as a heading above the table. In the next call it is false
    // and the title given there must not appear.
    EXPECT_EQ(CResultsHtmlTable::Write(labels, cells, true, "Results Table"),
              "<h3>Results Table</h3>\n<br><table border='1' style='font-size:10px;'><tr>\n"
              "<th>Sel</th><th>&lt;b&gt;&amp;&quot;x&quot;</th></tr>\n"
              "<tr><td></td><td>ms</td></tr>\n<tr><td>Yes</td><td>a&lt;b</td></tr>\n</table>\n");
    EXPECT_EQ(CResultsHtmlTable::Write({"Sel"}, {}, false, "unused"),
              "<br><table border='1' style='font-size:10px;'><tr>\n<th>Sel</th></tr>\n</table>\n");
    // The ampersand must be escaped once only: replacing it after the angle brackets would turn
    // "&lt;" into "&amp;lt;". Apostrophes stay as they are.
    EXPECT_EQ(CResultsHtmlTable::Escape("it's 5 > 3 & 2 < 4"), "it's 5 &gt; 3 &amp; 2 &lt; 4");
}

} // namespace
