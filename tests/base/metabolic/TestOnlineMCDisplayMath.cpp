// The arithmetic of the metabolic-cart panel's values grid and online graph.
#include "COnlineMCDisplayMath.h"

#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Checks the arithmetic behind the values grid and the graph without opening a window. A
// CZvoOnlineCalcData record carries rows from the calculation to the display: PublishRow() puts
// one in, TakeRow() copies it out and stores it once per period. Capacity() then says how many
// rows the time span holds, and SeriesPoints() uses such a number to place the stored rows as
// points from 0 to 1. The last test runs publishing and taking on two threads at once.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

TEST(OnlineMCDisplayMath, FontSizes)
{
    struct Case
    {
        int nominal;
        float scaling;
        int size;
    };
    // Sizes are the nominal size divided by the scaling and cut to a whole number: 14 / 1.5 = 9.33
    // gives 9.
    for (const Case& c :
         {Case{14, 1.0f, 14}, Case{16, 1.0f, 16}, Case{18, 1.0f, 18}, Case{24, 1.0f, 24}, Case{14, 2.0f, 7},
          Case{16, 2.0f, 8}, Case{18, 2.0f, 9}, Case{24, 2.0f, 12}, Case{14, 1.5f, 9}}) {
        EXPECT_EQ(COnlineMCDisplayMath::ScaledFontSize(c.nominal, c.scaling), c.size) << c.nominal << " " << c.scaling;
    }
    struct RowCase
    {
        int height;
        int rows;
        float scaling;
        int size;
    };
    // The sizes fit height / (rows + 1) / 1.6 / scaling, cut to a whole number: 275 / 11 / 1.6 =
    // 15.6 gives 15. The extra row keeps zero rows from dividing by zero, and the last case, about
    // 0.3, is lifted to 1.
    for (const RowCase& c : {RowCase{275, 10, 1.0f, 15}, RowCase{275, 10, 2.0f, 7}, RowCase{275, 0, 1.0f, 171},
                             RowCase{275, 19, 1.0f, 8}, RowCase{10, 19, 1.0f, 1}}) {
        EXPECT_EQ(COnlineMCDisplayMath::GridRowFontSize(c.height, c.rows, c.scaling), c.size)
            << c.height << " " << c.rows;
    }
}

TEST(OnlineMCDisplayMath, GridOutputsAndTexts)
{
    // 25 entries, 0 to 19 and then 0 to 4 again: the grid keeps the first 19 in their order.
    std::vector<int32_t> many;
    for (int k = 0; k < 25; ++k)
        many.push_back(k % 20);
    const std::vector<int> shown = COnlineMCDisplayMath::GridOutputs(many);
    ASSERT_EQ(shown.size(), 19u);
    EXPECT_EQ(shown[18], 18);
    EXPECT_TRUE(COnlineMCDisplayMath::GridOutputs({}).empty());
    // Numbers outside the 20 outputs are dropped, and the rest keep the order given rather than
    // being sorted.
    EXPECT_EQ(COnlineMCDisplayMath::GridOutputs({-1, 4, 20, 99, 16}), (std::vector<int>{4, 16}));

    std::vector<double> row(20, 0.0);
    row[4] = 3.14159;
    row[7] = 1234.6;
    row[5] = NaN;
    row[6] = INF;
    row[8] = -INF;
    struct Case
    {
        int output;
        const char* text;
    };
    // 3.14159 gets two decimals and 1234.6 none. NaN, both infinities and output 25, which lies
    // past the end of the row, show a dash.
    for (const Case& c :
         {Case{4, "3.14"}, Case{7, "1235"}, Case{5, "-"}, Case{6, "-"}, Case{8, "-"}, Case{19, "0"}, Case{25, "-"}}) {
        EXPECT_EQ(COnlineMCDisplayMath::CellText(row, c.output), c.text) << c.output;
    }
    EXPECT_EQ(COnlineMCDisplayMath::RowLabel(0), "#");
    EXPECT_EQ(COnlineMCDisplayMath::RowLabel(16), "  HR  ");
    EXPECT_EQ(COnlineMCDisplayMath::RowLabel(4), "Rel.VO2");
}

// While the grid is empty the status says why: the gas channels the set-up found none for,
// else the first averaging period still running; nothing once a row has come.
TEST(OnlineMCDisplayMath, WhyTheValuesAreEmpty)
{
    // The first three channels are O2, CO2 and volume, and -1 means none was found. The -1 entries
    // behind them cause no message.
    const struct
    {
        const char* what;
        std::vector<int32_t> channels;
        size_t rows;
        const char* reason;
    } cases[] = {
        {"no gas channel at all", {-1, -1, -1, -1, -1}, 0, "No O2 channel\nNo CO2 channel\nNo volume channel"},
        {"only the volume missing", {1, 2, -1}, 0, "No volume channel"},
        {"every channel, no period ended", {1, 2, 3, -1, -1}, 0, "Averaging window not yet filled"},
        {"a short list reads channel 0", {}, 0, "Averaging window not yet filled"},
        {"a row has come", {1, 2, 3}, 1, ""},
        {"a row has come, even without a volume", {1, 2, -1}, 2, ""},
    };
    for (const auto& c : cases) {
        CZvoOnlineCalcData record;
        record.m_channels = c.channels;
        EXPECT_EQ(COnlineMCDisplayMath::EmptyValuesReason(record, c.rows), wxString::FromUTF8(c.reason)) << c.what;
    }
}

TEST(OnlineMCDisplayMath, OneRowPerCompletedPeriod)
{
    CZvoOnlineCalcData record;
    std::vector<double> latest;
    std::vector<std::vector<double>> rows;
    // Starting at 0 lets period 1 count as new.
    float last = 0;
    EXPECT_FALSE(COnlineMCDisplayMath::TakeRow(record, latest, rows, last)); // nothing published
    EXPECT_TRUE(latest.empty());
    struct Step
    {
        double period;
        bool stored;
    };
    // A period is stored when it is finite and above the last one stored. NaN and infinity must
    // also leave "last" alone: had infinity been kept there, period 2 would never pass.
    const Step steps[] = {{1, true},    {1, false}, {NaN, false}, {NaN, false},
                          {INF, false}, {2, true},  {2, false},   {3, true}};
    for (const Step& step : steps) {
        double values[20] = {step.period, 5.0};
        record.PublishRow(values, 20);
        EXPECT_EQ(COnlineMCDisplayMath::TakeRow(record, latest, rows, last), step.stored) << step.period;
        // The newest values are there after every step, including the steps that store no row.
        ASSERT_EQ(latest.size(), 20u);
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0], 3.0);
    EXPECT_EQ(last, 3.0f);
}

TEST(OnlineMCDisplayMath, CapacityWidensTheTimeSpan)
{
    struct Case
    {
        int32_t span;
        double period;
        size_t rows;
        int capacity;
        int32_t new_span;
    };
    // 1800 / 30 = 60 rows fit. The 61st raises the capacity to 62 and the span to 62 x 30 = 1860;
    // 240 rows of 15 s need 241 x 15 = 3615. A zero, negative or NaN period gives capacity 0 and
    // leaves the span as it is.
    const Case cases[] = {
        {1800, 30, 1, 60, 1800}, {1800, 30, 60, 60, 1800}, {1800, 30, 61, 62, 1860}, {1800, 15, 240, 241, 3615},
        {1800, 0, 5, 0, 1800},   {1800, -10, 5, 0, 1800},  {1800, NaN, 5, 0, 1800},  {0, 30, 1, 2, 60},
    };
    for (const Case& c : cases) {
        // Capacity() changes the span it is handed, so each case works on a copy.
        int32_t span = c.span;
        EXPECT_EQ(COnlineMCDisplayMath::Capacity(span, c.period, c.rows), c.capacity) << c.period << " " << c.rows;
        EXPECT_EQ(span, c.new_span) << c.period << " " << c.rows;
    }
}

TEST(OnlineMCDisplayMath, BandsAndPoints)
{
    // Band 0 is the top one: of two bands it covers 0.5 to 1, and a value halfway up its axis
    // lands at 0.5 + 0.5 x 0.5 = 0.75.
    EXPECT_DOUBLE_EQ(COnlineMCDisplayMath::BandY(0, 2, 2, 0, 4), 0.75);
    EXPECT_DOUBLE_EQ(COnlineMCDisplayMath::BandY(1, 2, 50, 0, 200), 0.125);
    // An axis whose minimum equals its maximum has no height to divide by; the point goes to the
    // bottom of its band.
    EXPECT_DOUBLE_EQ(COnlineMCDisplayMath::BandY(0, 3, 7, 5, 5), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(COnlineMCDisplayMath::BandY(2, 3, 7, 5, 5), 0.0);

    std::vector<CYaxisData> axes(3);
    axes[0].m_value_index = 4;
    axes[0].m_ymin = 0;
    axes[0].m_ymax = 80;
    axes[1].m_value_index = 25; // no such output
    axes[2].m_value_index = 6;
    axes[2].m_ymin = 0.5f;
    axes[2].m_ymax = 1.5f;
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 4; ++r) {
        std::vector<double> row(20, 0.0);
        row[4] = 20.0 * r;
        row[6] = r == 2 ? NaN : 1.0;
        rows.push_back(row);
    }
    const auto series = COnlineMCDisplayMath::SeriesPoints(rows, axes, 60);
    // The result has one list per axis, even for an axis without a valid output, so indices into
    // both stay matched and the bands keep a third of the height each.
    ASSERT_EQ(series.size(), 3u);
    ASSERT_EQ(series[0].size(), 4u);
    EXPECT_TRUE(series[1].empty());
    ASSERT_EQ(series[2].size(), 3u);
    for (int r = 0; r < 4; ++r) {
        EXPECT_FLOAT_EQ(static_cast<float>(series[0][static_cast<size_t>(r)].first), r / 60.0f);
        // Band 0 of three starts at 2/3, and each row adds 20 / 80 = 0.25 of the band height of
        // 1/3.
        EXPECT_NEAR(series[0][static_cast<size_t>(r)].second, 2.0 / 3.0 + r * 0.25 / 3.0, 1e-12);
    }
    // The point takes its x from the row number, not from its place in the list: the third point
    // is row 3, and the gap keeps its width.
    EXPECT_NEAR(series[2][2].first, 3 / 60.0, 1e-7); // the NaN row is left out
    // (1.0 - 0.5) / (1.5 - 0.5) = 0.5, half of the lowest band, which is 1/6.
    EXPECT_NEAR(series[2][0].second, 1.0 / 6.0, 1e-12);
    // Capacity 0 is what an unusable period yields; the lists are then empty instead of holding
    // divisions by zero.
    const auto none = COnlineMCDisplayMath::SeriesPoints(rows, axes, 0);
    ASSERT_EQ(none.size(), 3u);
    EXPECT_TRUE(none[0].empty());
}

// A worker publishes rows whose every value is the period number while the GUI side takes
// them: no row the GUI stores mixes two periods, and the periods only rise.
TEST(OnlineMCDisplayMathThreads, RowsFromTheWorkerAreNeverTorn)
{
    CZvoOnlineCalcData record;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        double values[20];
        for (int period = 1; period <= 4000; ++period) {
            for (double& v : values)
                v = period;
            record.PublishRow(values, 20);
        }
        done.store(true);
    });
    std::vector<double> latest;
    std::vector<std::vector<double>> rows;
    float last = 0;
    bool finished = false;
    while (!finished) {
        // The flag is read before the take. Once it is seen set, one more TakeRow() still runs and
        // picks up the final row; the other order could miss period 4000.
        finished = done.load();
        COnlineMCDisplayMath::TakeRow(record, latest, rows, last);
    }
    // Joined before the first ASSERT: a failing ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the program.
    worker.join();
    ASSERT_FALSE(rows.empty());
    // Periods may be skipped when the worker is faster, so the number of rows is not fixed, but
    // the last one is.
    EXPECT_EQ(rows.back()[0], 4000.0);
    double previous = 0;
    for (const std::vector<double>& row : rows) {
        ASSERT_EQ(row.size(), 20u);
        for (double v : row)
            ASSERT_EQ(v, row[0]);
        EXPECT_GT(row[0], previous);
        previous = row[0];
    }
}

} // namespace
