// The block summary of a trace's extremes: every range finds the lowest and highest number
// and their first positions exactly as a walk through every value does, so that a dense
// trace keeps the same points and sets the same pixels with the summary as without it,
// stored or live.
#include "BaseChartPixels.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CTraceExtremesSummary.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartDrawing.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/graphics.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const float SUMMARY_TEST_NAN = std::numeric_limits<float>::quiet_NaN();
const float SUMMARY_TEST_INF = std::numeric_limits<float>::infinity();

// Noise on a slow wave, with values rounded to a coarse step so that equal extremes recur
// and the first of them must be found.
std::deque<float> SummaryTestTrace(size_t count, unsigned seed, float step)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 0.15f);
    std::deque<float> values(count);
    for (size_t k = 0; k < count; ++k) {
        const float v = 0.5f * static_cast<float>(std::sin(k * 3e-4)) + noise(random);
        values[k] = step > 0 ? std::round(v / step) * step : v;
    }
    return values;
}

// The extremes of a range the plain way: the first lowest and first highest number.
CTraceExtremesSummary::Extremes WalkedExtremes(const std::deque<float>& values, int64_t from, int64_t to)
{
    CTraceExtremesSummary::Extremes found;
    for (int64_t p = from; p < to; ++p) {
        const float v = values[static_cast<size_t>(p)];
        if (std::isnan(v))
            continue;
        if (found.lowest_at < 0 || v < found.lowest) {
            found.lowest = v;
            found.lowest_at = p;
        }
        if (found.highest_at < 0 || v > found.highest) {
            found.highest = v;
            found.highest_at = p;
        }
    }
    return found;
}

void FillSummaryTestRange(std::deque<float>& values, size_t from, size_t to, float value)
{
    for (size_t k = from; k < to && k < values.size(); ++k)
        values[k] = value;
}

} // namespace

// Random ranges over values with gaps that are not numbers (some whole blocks, some
// shorter), infinities, a one-value spike and long runs of equal values.
TEST(TraceExtremesSummary, EveryRangeFindsTheFirstLowestAndHighestOfAWalk)
{
    std::deque<float> values = SummaryTestTrace(70001, 3, 0.05f);
    FillSummaryTestRange(values, 1000, 1000 + 3 * CTraceExtremesSummary::BLOCK, SUMMARY_TEST_NAN);
    FillSummaryTestRange(values, 5003, 5020, SUMMARY_TEST_NAN);
    FillSummaryTestRange(values, 20000, 30000, 0.25f);
    FillSummaryTestRange(values, 40000, 40000 + 2 * CTraceExtremesSummary::BLOCK, SUMMARY_TEST_INF);
    FillSummaryTestRange(values, 40100, 40101, -SUMMARY_TEST_INF);
    values[12345] = 7.0f;
    CTraceExtremesSummary summary;
    summary.Summarize(values, 1);
    std::mt19937 random(17);
    std::uniform_int_distribution<int64_t> position(0, static_cast<int64_t>(values.size()));
    std::vector<std::pair<int64_t, int64_t>> ranges = {
        {0, 70001},     {1000, 1096},   {1000, 1097},   {999, 1096},    {5003, 5020},   {20000, 30000}, {20001, 29999},
        {40000, 40064}, {40000, 40100}, {39999, 40101}, {12345, 12346}, {12300, 12400}, {69990, 70001}};
    for (int i = 0; i < 800; ++i) {
        const int64_t a = position(random);
        const int64_t b = position(random);
        ranges.emplace_back(std::min(a, b), std::max(a, b));
    }
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + " to " + std::to_string(range.second));
        const CTraceExtremesSummary::Extremes expected = WalkedExtremes(values, range.first, range.second);
        const CTraceExtremesSummary::Extremes found = summary.Find(range.first, range.second);
        ASSERT_EQ(found.lowest_at, expected.lowest_at);
        ASSERT_EQ(found.highest_at, expected.highest_at);
        if (expected.lowest_at >= 0) {
            ASSERT_EQ(found.lowest, expected.lowest);
            ASSERT_EQ(found.highest, expected.highest);
        }
    }
    EXPECT_LT(summary.MemoryBytes() * 8, values.size() * sizeof(float));
}

// A dense stored trace keeps the same points through the summary as through every value.
TEST(TraceExtremesSummary, AStoredTraceKeepsThePointsOfTheFullWalk)
{
    struct Case
    {
        const char* name;
        int64_t held;
        int64_t first;
        int64_t count;
        double width;
        float step;
    };
    const Case cases[] = {
        // Columns of 128.7 values: no column boundary on a block boundary.
        {"columns not a multiple of the block", 100003, 0, 100003, 777, 0},
        {"window from the middle of a block", 200000, 45, 150000, 1000, 0},
        {"equal values recur", 120000, 0, 120000, 500, 0.1f},
        {"fewer than one block per column", 3000, 0, 3000, 700, 0},
        {"not dense: every point", 2000, 0, 2000, 700, 0},
        {"points beyond the values held", 50000, 0, 80000, 600, 0},
        {"window reaching beyond the values", 60000, 20000, 60000, 900, 0},
        {"a million points across 2000 pixels", 1000000, 0, 1000000, 2000, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::deque<float> values = SummaryTestTrace(static_cast<size_t>(test.held), 9, test.step);
        // A gap that is not a number, a whole column without numbers and a one-value spike.
        const size_t held = values.size();
        FillSummaryTestRange(values, held / 5, held / 5 + 77, SUMMARY_TEST_NAN);
        FillSummaryTestRange(values, held / 2, held / 2 + static_cast<size_t>(3 * test.count / test.width),
                             SUMMARY_TEST_NAN);
        values[held / 3 + 5] = 3.0f;
        CTraceExtremesSummary summary;
        summary.Summarize(values, 1);
        CTraceVertexPicker plain;
        CTraceVertexPicker summarized;
        const std::vector<int64_t>& expected = plain.Pick(values, test.first, test.count, test.width);
        summarized.Begin(test.count, test.width);
        summarized.AddSummarized(summary, test.first, test.count);
        EXPECT_EQ(summarized.Finish(), expected);
        if (test.first == 0)
            EXPECT_EQ(summarized.Pick(summary, test.count, test.width), expected);
        const int64_t spike = static_cast<int64_t>(held / 3 + 5) - test.first;
        if (CTraceVertexPicker::Reduces(test.count, test.width) && spike >= 0 && spike < test.count)
            EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), spike));
    }
}

// A live ring: the recording writes ahead of the window, the window moves on and wraps
// round the ring's end; at every pass the summary that follows it gives the points of the
// full walk over the window. A new binding of the same ring with other values starts it
// afresh.
TEST(TraceExtremesSummary, AFollowedRingKeepsThePointsOfTheFullWalkAsItWraps)
{
    const int64_t size = 10007;
    const int64_t points = 6000;
    const double width = 333;
    std::deque<float> ring(static_cast<size_t>(size), 0.0f);
    std::mt19937 random(23);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    int64_t written = 0;
    const auto write_up_to = [&](int64_t end) {
        for (; written < end; ++written)
            ring[static_cast<size_t>(written % size)] = (written % 997 == 0) ? 4.0f : noise(random);
    };
    CTraceExtremesSummary summary;
    // The window's values in order, for the full walk.
    const auto walk_window = [&](int64_t start) {
        std::vector<float> window;
        for (int64_t k = 0; k < points; ++k)
            window.push_back(ring[static_cast<size_t>((start + k) % size)]);
        CTraceVertexPicker plain;
        return plain.Pick(window.data(), points, width);
    };
    const auto summarized_window = [&](int64_t start, uint64_t stamp) {
        summary.Follow(ring, size, stamp, start, points, size);
        CTraceVertexPicker picker;
        picker.Begin(points, width);
        const int64_t before_end = std::min(points, size - start);
        picker.AddSummarized(summary, start, before_end);
        picker.AddSummarized(summary, 0, points - before_end);
        return picker.Finish();
    };
    // Steps of one sample, of less than a block, of several blocks and of most of a window.
    const int64_t steps[] = {1, 1, 17, 31, 32, 33, 300, 1667, 4999, 7, 2500, 2500, 2500, 2500};
    int64_t end = points;
    for (const int64_t step : steps) {
        end += step;
        // The recording runs up to 800 samples ahead of the window it publishes.
        write_up_to(end + 800);
        const int64_t start = (end - points) % size;
        SCOPED_TRACE("window from " + std::to_string(start));
        ASSERT_EQ(summarized_window(start, 1), walk_window(start));
    }
    // The same ring bound anew for another recording: every value different.
    for (float& v : ring)
        v = -v;
    const int64_t start = (end - points) % size;
    EXPECT_EQ(summarized_window(start, 2), walk_window(start));
}

// A chart's trace through its summary: made once the display buffer's values are drawn a
// second time, made anew when they change, and the picture it draws is the picture of the
// full walk in every pixel.
TEST(TraceExtremesSummary, AChartTraceThroughTheSummaryDrawsThePixelsOfTheFullWalk)
{
    const int saved_points = TestDisplayWindow().m_num_data_points;
    CChannelUnitsSettings units;
    units.m_display_max = 1;
    units.m_display_min = -1;
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    channel.m_y_span = 2;
    const int w = 300;
    const int h = 120;
    const auto show = [&](const std::deque<float>& values) {
        channel.ReserveDataSize(static_cast<int>(values.size()), 1);
        for (const float v : values)
            channel.AddData(v);
    };
    const auto picture = [&](CTraceExtremesSummary* summary, int n) {
        return PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
            CTraceVertexPicker picker;
            zvochart::DrawTraces(gc, {zvochart::ChannelTrace(channel, picker, n, w, h, summary)}, TRACE_COLOUR, 1, w,
                                 h);
        });
    };
    const auto same_pixels = [](const wxImage& a, const wxImage& b) {
        return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
    };
    CTraceExtremesSummary summary;
    std::deque<float> values = SummaryTestTrace(90001, 5, 0);
    FillSummaryTestRange(values, 30000, 31000, SUMMARY_TEST_NAN);
    values[60001] = 0.95f;
    show(values);
    const int n = static_cast<int>(values.size());
    const uint64_t stamp = channel.GetDisplayStamp();
    EXPECT_EQ(channel.GetDisplayStamp(), stamp);
    // Drawn once, the values are walked; drawn again, through their summary.
    const wxImage walked = picture(&summary, n);
    EXPECT_EQ(summary.Size(), 0);
    const wxImage through_summary = picture(&summary, n);
    ASSERT_EQ(summary.Size(), n);
    EXPECT_TRUE(same_pixels(through_summary, walked));
    EXPECT_TRUE(same_pixels(through_summary, picture(nullptr, n)));
    // The spike's column holds the spike's row.
    const int spike_x = static_cast<int>(std::lround(60001.0 * w / (n - 1)));
    const int spike_y = static_cast<int>(h - (0.95 + 1) / 2 * h);
    const std::vector<int> rows = RowsOfColour(through_summary, spike_x, TRACE_COLOUR);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), spike_y + 1);

    // New values in a buffer of the same size: the summary follows them.
    for (float& v : values)
        v = -0.5f * v;
    show(values);
    EXPECT_NE(channel.GetDisplayStamp(), stamp);
    const wxImage changed = picture(nullptr, n);
    EXPECT_FALSE(same_pixels(changed, through_summary));
    EXPECT_TRUE(same_pixels(picture(&summary, n), changed));
    EXPECT_TRUE(same_pixels(picture(&summary, n), changed));
    TestDisplayWindow().m_num_data_points = saved_points;
}
