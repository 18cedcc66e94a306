// Dense traces drawn from their columns: the columns against a plain walk over every
// sample, the rows against the toolkit's stroke of the line through every sample, and the
// live columns of a moving window against the columns read afresh.
#include "BaseChartPixels.h"

#include "CDenseTraceRenderer.h"
#include "CKeptSweepColumns.h"
#include "CLiveTraceColumns.h"
#include "CToolkitThread.h"
#include "CTraceColumns.h"
#include "CTraceExtremesSummary.h"
#include "CTraceVertexPicker.h"
#include "ZvoChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace charttest;

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

struct TraceCase
{
    std::string name;
    std::vector<float> values;
    int width;
};

// The traces every column builder must agree on, n samples across the width.
std::vector<TraceCase> TraceCases()
{
    std::vector<TraceCase> cases;
    const auto make = [&](const std::string& name, int n, int width, const std::function<float(int)>& value) {
        std::vector<float> values(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            values[static_cast<size_t>(k)] = value(k);
        cases.push_back({name, values, width});
    };
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    make("a sine with noise", 5003, 200, [&](int k) { return std::sin(k * 0.004f) + noise(random); });
    make("spikes one sample wide", 4000, 157, [](int k) { return k % 97 == 0 ? 5.0f : (k % 89 == 0 ? -5.0f : 0.1f); });
    make("steps", 3001, 100, [](int k) { return static_cast<float>((k / 250) % 3); });
    make("a flat line", 2000, 300, [](int) { return 0.25f; });
    make("NaN gaps", 3000, 120,
         [](int k) { return (k / 200) % 3 == 1 || k % 7 == 0 ? NOT_A_NUMBER : std::cos(k * 0.01f); });
    make("infinities", 1500, 80, [](int k) { return k % 301 == 0 ? INFINITE : (k % 401 == 0 ? -INFINITE : 0.0f); });
    make("exactly one sample per column", 201, 200, [](int k) { return static_cast<float>((k * 37) % 11 - 5); });
    make("a trace shorter than the strip", 50, 200, [](int k) { return static_cast<float>(k); });
    make("ties at the extremes", 999, 64, [](int k) { return static_cast<float>(k % 3); });
    return cases;
}

// Column x by walking every sample the grid puts into it.
std::vector<TraceColumn> WalkedColumns(const std::vector<float>& values, const CTraceColumnGrid& grid, int columns)
{
    const int64_t n = static_cast<int64_t>(values.size());
    std::vector<TraceColumn> walked;
    for (int x = 0; x < columns; ++x) {
        TraceColumn column = TraceColumn::None();
        for (int64_t k = std::max<int64_t>(grid.Begin(x), 0); k < std::min(grid.Begin(x + 1), n); ++k) {
            const float v = values[static_cast<size_t>(k)];
            if (std::isnan(v))
                continue;
            if (!column.HasNumber()) {
                column.first = v;
                column.first_at = static_cast<float>(grid.ColumnOf(k) - x);
            }
            column.lowest = std::min(column.lowest, v);
            column.highest = std::max(column.highest, v);
            column.last = v;
            column.last_at = static_cast<float>(grid.ColumnOf(k) - x);
        }
        walked.push_back(column);
    }
    return walked;
}

// The columns agree; without ends only in their extremes (where the first or last sample
// of a column may be missing from what was given). Positions to a few units in the last
// place, as vertices at x = k × width ÷ (n − 1) put them; to the bit where exact.
void ExpectSameColumns(const std::vector<TraceColumn>& got, const std::vector<TraceColumn>& walked, bool ends,
                       bool exact = false)
{
    ASSERT_EQ(got.size(), walked.size());
    for (size_t x = 0; x < got.size(); ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        ASSERT_EQ(got[x].HasNumber(), walked[x].HasNumber());
        if (!walked[x].HasNumber())
            continue;
        EXPECT_EQ(got[x].lowest, walked[x].lowest);
        EXPECT_EQ(got[x].highest, walked[x].highest);
        if (!ends)
            continue;
        EXPECT_EQ(got[x].first, walked[x].first);
        EXPECT_EQ(got[x].last, walked[x].last);
        if (exact) {
            EXPECT_EQ(got[x].first_at, walked[x].first_at);
            EXPECT_EQ(got[x].last_at, walked[x].last_at);
        } else {
            EXPECT_FLOAT_EQ(got[x].first_at, walked[x].first_at);
            EXPECT_FLOAT_EQ(got[x].last_at, walked[x].last_at);
        }
    }
}

void ExpectSameColumns(const std::vector<TraceColumn>& got, const std::vector<TraceColumn>& walked)
{
    ExpectSameColumns(got, walked, true);
}

// A picture of 32-bit pixels, white, for the renderer to write into.
struct Pixels
{
    Pixels(int width, int height) : data(static_cast<size_t>(width) * height, 0xffffffffu), w(width), h(height) {}
    TracePixels View()
    {
        return TracePixels{reinterpret_cast<unsigned char*>(data.data()), w, h, 4 * static_cast<size_t>(w)};
    }
    // The rows of column x of the colour (0xRRGGBB).
    std::vector<int> Rows(int x, uint32_t colour) const
    {
        std::vector<int> rows;
        for (int y = 0; y < h; ++y)
            if ((data[static_cast<size_t>(y) * w + x] & 0xffffffu) == colour)
                rows.push_back(y);
        return rows;
    }
    std::vector<uint32_t> data;
    int w;
    int h;
};

// The rows a value lands on: the trace's range -range … range over the height.
TraceRowMapping RangeRows(int height, double range, bool inverted)
{
    const double scale = height / (2.0 * range);
    return inverted ? TraceRowMapping{scale, height / 2.0} : TraceRowMapping{-scale, height / 2.0};
}

// The line through every sample stroked by the toolkit with the pen, in black, segment by
// segment: the toolkit sets a pixel of a single segment where its centre lies within half
// the pen of it (one path of thousands of overlapping segments it fills by its own rules).
wxImage StrokedLine(const std::vector<float>& values, int width, int height, const TraceRowMapping& rows, int pen)
{
    return PaintOnWhite(width, height, [&](wxGraphicsContext* gc) {
        gc->SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, pen, wxPENSTYLE_SOLID));
        const double dx = static_cast<double>(width) / static_cast<double>(values.size() - 1);
        const auto at = [&](size_t k) {
            return wxPoint2DDouble(static_cast<double>(k) * dx, rows.scale * values[k] + rows.offset);
        };
        for (size_t k = 0; k + 1 < values.size(); ++k) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(at(k));
            path.AddLineToPoint(at(k + 1));
            gc->StrokePath(path);
        }
    });
}

} // namespace

// Every builder of columns (floats, a deque read from an offset, a summary, a ring, the
// vertices of a chart's trace in pixels) finds in each column what a walk over its samples
// finds. Of the vertices the picker keeps of each column (its first, lowest, highest and
// last sample), a first or last sample that is not a number may be one, so there only the
// extremes must agree.
TEST(TraceColumns, EveryBuilderFindsWhatAWalkOverTheSamplesFinds)
{
    for (const TraceCase& test : TraceCases()) {
        SCOPED_TRACE(test.name);
        const int64_t n = static_cast<int64_t>(test.values.size());
        const CTraceColumnGrid grid(n, test.width);
        const int columns = test.width + 1;
        const std::vector<TraceColumn> walked = WalkedColumns(test.values, grid, columns);
        std::vector<TraceColumn> got;
        zvochart::ColumnsOfValues(test.values.data(), n, grid, columns, got);
        ExpectSameColumns(got, walked);

        // The same values behind three others in a deque.
        std::deque<float> held(3, 99.0f);
        held.insert(held.end(), test.values.begin(), test.values.end());
        zvochart::ColumnsOfValues(held, 3, n, grid, columns, got);
        ExpectSameColumns(got, walked);

        const std::deque<float> stored(test.values.begin(), test.values.end());
        CTraceExtremesSummary summary;
        summary.Summarize(stored, 1);
        zvochart::ColumnsOfSummary(summary, n, grid, columns, got);
        ExpectSameColumns(got, walked);

        // A ring whose window starts near its end and wraps to its start.
        const int64_t wrap = n + 17;
        const int64_t start = n - 5;
        std::deque<float> ring(static_cast<size_t>(wrap), 42.0f);
        for (int64_t k = 0; k < n; ++k)
            ring[static_cast<size_t>((start + k) % wrap)] = test.values[static_cast<size_t>(k)];
        const zvochart::RingWindow window{&ring, wrap, wrap, start, n};
        got.clear();
        for (int x = 0; x < columns; ++x)
            got.push_back(
                zvochart::ColumnOfRing(window, grid, x, std::max<int64_t>(grid.Begin(x), 0), grid.Begin(x + 1)));
        ExpectSameColumns(got, walked);

        const auto vertex = [&](int64_t k) {
            return wxPoint2DDouble(zvochart::PointX(k, n, test.width), test.values[static_cast<size_t>(k)]);
        };
        std::vector<wxPoint2DDouble> every;
        for (int64_t k = 0; k < n; ++k)
            every.push_back(vertex(k));
        zvochart::ColumnsOfVertices(every, 0.0, columns, got);
        ExpectSameColumns(got, walked);

        CTraceVertexPicker picker;
        std::vector<wxPoint2DDouble> kept;
        for (const int64_t k : picker.Pick(test.values.data(), n, test.width))
            kept.push_back(vertex(k));
        zvochart::ColumnsOfVertices(kept, 0.0, columns, got);
        const bool numbers =
            std::none_of(test.values.begin(), test.values.end(), [](float v) { return std::isnan(v); });
        ExpectSameColumns(got, walked, numbers);
    }
}

// A deque's columns read in one walk over its memory: refilled the way the display refills
// its values (its blocks then lie from the top of memory down), the window starting before,
// at and after its first position and running past its end, at sizes where the columns
// split the blocks unevenly, down to one sample and none. Positions outside the deque are
// missing, as a value that is not a number is.
TEST(TraceColumns, ADequesColumnsReadInOneWalkAreThoseOfEverySample)
{
    struct WindowCase
    {
        const char* name;
        int64_t held;  // values the deque holds
        int64_t first; // the deque position of window sample 0
        int64_t count; // the window's samples
        int columns;
    };
    const WindowCase cases[] = {
        {"a million values over 2,000 columns", 1000000, 0, 1000000, 2001},
        {"columns that do not divide the samples", 100003, 7, 99001, 641},
        {"a column per block and a little more", 13000, 1, 12999, 97},
        {"the window starting before the deque", 5000, -333, 5000, 120},
        {"the window running past the deque's end", 5000, 4000, 3000, 150},
        {"more columns than samples", 700, 0, 700, 1500},
        {"one sample", 1, 0, 1, 3},
        {"no samples", 0, 0, 0, 5},
        {"no columns", 100, 0, 100, 0},
    };
    std::mt19937 random(9);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    for (const WindowCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<float> source(static_cast<size_t>(test.held));
        for (size_t k = 0; k < source.size(); ++k)
            source[k] = k % 1013 < 3 || (k / 4096) % 5 == 2 ? NOT_A_NUMBER : noise(random);
        std::deque<float> values(5000, 1.0f);
        values.resize(0);
        values.insert(values.end(), source.begin(), source.end());
        std::vector<float> window(static_cast<size_t>(test.count), NOT_A_NUMBER);
        for (int64_t k = 0; k < test.count; ++k)
            if (test.first + k >= 0 && test.first + k < test.held)
                window[static_cast<size_t>(k)] = source[static_cast<size_t>(test.first + k)];
        const CTraceColumnGrid grid(test.count, test.columns - 1);
        std::vector<TraceColumn> got(3, TraceColumn{1, 2, 3, 4, 5, 6});
        zvochart::ColumnsOfValues(values, test.first, test.count, grid, test.columns, got);
        ExpectSameColumns(got, WalkedColumns(window, grid, test.columns));
    }
}

namespace {

// Sweeps of a scope strip's display buffer, N samples each across WIDTH pixels: every third
// column's first or last sample in a sweep's place is missing, one sample in 128 and a
// long stretch in every 6,300 too, and some are infinite. The buffer is refilled as the
// display refills its values (its blocks then lie from the top of memory down).
struct HeldSweeps
{
    static constexpr int64_t N = 5003;
    static constexpr double WIDTH = 211.0;
    static constexpr int COLUMNS = 212;

    HeldSweeps()
    {
        const CTraceColumnGrid grid(N, WIDTH);
        std::vector<bool> column_end(N, false);
        for (int x = 0; x < COLUMNS; ++x)
            for (const int64_t at : {grid.Begin(x), grid.Begin(x + 1) - 1})
                if (at >= 0 && at < N && x % 3 == 0)
                    column_end[static_cast<size_t>(at)] = true;
        std::mt19937 random(11);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        source.resize(12 * N);
        for (size_t k = 0; k < source.size(); ++k)
            source[k] = column_end[k % N] || k % 128 == 0 || (k / 700) % 9 == 4 ? NOT_A_NUMBER
                        : k % 997 == 0                                          ? -INFINITE
                                                                                : noise(random);
        values.assign(source.size(), 1.0f);
        values.resize(0);
        values.insert(values.end(), source.begin(), source.end());
        // Eight sweeps one after another, one shorter, one running past the buffer's end.
        const int64_t held = static_cast<int64_t>(source.size());
        for (int64_t s = 0; s < 8; ++s)
            sweeps.push_back({0, s * N + 3 * s, N});
        sweeps.push_back({0, 9 * N + 1, N - 1234});
        sweeps.push_back({0, held - N / 2, N});
    }
    // The columns a walk over the samples of the sweep from deque position first finds.
    std::vector<TraceColumn> Walked(int64_t first, int64_t count) const
    {
        std::vector<float> window(static_cast<size_t>(count), NOT_A_NUMBER);
        for (int64_t k = 0; k < count; ++k)
            if (first + k >= 0 && first + k < static_cast<int64_t>(source.size()))
                window[static_cast<size_t>(k)] = source[static_cast<size_t>(first + k)];
        return WalkedColumns(window, CTraceColumnGrid(N, WIDTH), COLUMNS);
    }

    std::vector<float> source;
    std::deque<float> values;
    std::vector<CKeptSweepColumns::Sweep> sweeps;
};

void ExpectIdenticalColumns(const std::vector<TraceColumn>& got, const std::vector<TraceColumn>& want)
{
    ExpectSameColumns(got, want, true, true);
}

} // namespace

// Sweeps held one after another in a display buffer and read as a scope strip reads them,
// each on the spans worked out once for its length: every column holds to the last bit
// what a walk over the sweep's samples finds. Numbers missing at columns' first and last
// samples, at block boundaries and over whole columns, infinities, a sweep running past
// the buffer's end, sweeps of another length and, read next, sweeps of new lengths.
TEST(TraceColumns, SweepsReadOnSpansWorkedOutOnceHoldToTheBitWhatAWalkFinds)
{
    HeldSweeps held;
    CKeptSweepColumns kept;
    const auto expect_read = [&] {
        const size_t reads = kept.Keep(held.values, held.sweeps, HeldSweeps::N, HeldSweeps::WIDTH, HeldSweeps::COLUMNS);
        for (size_t r = 0; r < reads; ++r)
            kept.Read(r);
        ASSERT_EQ(kept.Kept().size(), held.sweeps.size());
        for (size_t s = 0; s < held.sweeps.size(); ++s) {
            SCOPED_TRACE("sweep " + std::to_string(s));
            ExpectIdenticalColumns(kept.Kept()[s], held.Walked(held.sweeps[s].first, held.sweeps[s].count));
        }
    };
    expect_read();
    // Read again at other lengths, and one of those read before.
    for (CKeptSweepColumns::Sweep& sweep : held.sweeps)
        sweep.count = sweep.count == HeldSweeps::N ? HeldSweeps::N - 77 : HeldSweeps::N;
    expect_read();
}

// The sweeps read on four threads at once, those of one length on the spans they share,
// hold what one thread reads.
TEST(KeptSweepColumnsThreads, SweepsReadOnThreadsAtOnceHoldWhatOneThreadReads)
{
    HeldSweeps held;
    CKeptSweepColumns alone;
    const size_t reads = alone.Keep(held.values, held.sweeps, HeldSweeps::N, HeldSweeps::WIDTH, HeldSweeps::COLUMNS);
    for (size_t r = 0; r < reads; ++r)
        alone.Read(r);
    for (int round = 0; round < 20; ++round) {
        CKeptSweepColumns shared;
        ASSERT_EQ(shared.Keep(held.values, held.sweeps, HeldSweeps::N, HeldSweeps::WIDTH, HeldSweeps::COLUMNS), reads);
        CToolkitThread::RunOnThreadCount(reads, 4, [&shared](size_t first, size_t end) {
            for (size_t r = first; r < end; ++r)
                shared.Read(r);
        });
        for (size_t s = 0; s < held.sweeps.size(); ++s) {
            SCOPED_TRACE("sweep " + std::to_string(s));
            ExpectIdenticalColumns(shared.Kept()[s], alone.Kept()[s]);
        }
    }
}

// Vertices are taken to their pixel columns by their x, both moved by the shift first.
TEST(TraceColumns, VerticesStandInTheColumnOfTheirShiftedX)
{
    // Moved by half a pixel in x and y: the vertices at x = 0.8 and 1.3 stand in column 1,
    // then in columns 0 and 1.
    std::vector<TraceColumn> got;
    zvochart::ColumnsOfVertices({{0.8, 3.0}, {1.3, 4.0}}, 0.0, 3, got);
    EXPECT_FALSE(got[0].HasNumber());
    EXPECT_EQ(got[1].lowest, 3.0f);
    EXPECT_EQ(got[1].highest, 4.0f);
    EXPECT_FLOAT_EQ(got[1].first_at, -0.2f);
    EXPECT_FLOAT_EQ(got[1].last_at, 0.3f);
    zvochart::ColumnsOfVertices({{0.8, 3.0}, {1.3, 4.0}}, -0.5, 3, got);
    EXPECT_EQ(got[0].highest, 2.5f);
    EXPECT_EQ(got[1].highest, 3.5f);
    EXPECT_FALSE(got[2].HasNumber());
}

// Zigzags of 3 to 30 vertices per column at any x: the runs written from their columns hold
// the rows of the toolkit's strokes of their segments, to one row, with a pen of odd width
// (which the toolkit moves half a pixel) and of even width (which it does not).
TEST(DenseTraceRenderer, ZigzagVerticesFollowTheStrokesOfTheirSegments)
{
    constexpr int W = 40;
    constexpr int H = 60;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> row(5, 55);
    for (const std::pair<int, int>& sample :
         std::vector<std::pair<int, int>>{{3, 1}, {8, 1}, {30, 1}, {3, 2}, {30, 2}}) {
        const int per_column = sample.first;
        const int pen = sample.second;
        SCOPED_TRACE(std::to_string(per_column) + " a column, pen " + std::to_string(pen));
        std::vector<wxPoint2DDouble> vertices;
        const int n = W * per_column;
        for (int k = 0; k < n; ++k)
            vertices.emplace_back(k * (W - 1.0) / (n - 1), row(random));
        std::vector<TraceColumn> columns;
        zvochart::ColumnsOfVertices(vertices, 0.0, W + 1, columns);
        Pixels pixels(W, H);
        CDenseTraceRenderer renderer;
        renderer.Begin(pixels.View(), 0, W);
        renderer.Add(columns, TraceRowMapping{1.0, 0.0}, 0x000000u, pen);
        renderer.Finish();
        const wxImage strokes = PaintOnWhite(W, H, [&](wxGraphicsContext* gc) {
            gc->SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, pen, wxPENSTYLE_SOLID));
            for (size_t i = 0; i + 1 < vertices.size(); ++i) {
                wxGraphicsPath path = gc->CreatePath();
                path.MoveToPoint(vertices[i]);
                path.AddLineToPoint(vertices[i + 1]);
                gc->StrokePath(path);
            }
        });
        for (int x = 0; x < W; ++x) {
            const std::vector<int> drawn = pixels.Rows(x, 0x000000u);
            const std::vector<int> stroke = RowsOfColour(strokes, x, *wxBLACK);
            ASSERT_FALSE(drawn.empty()) << "column " << x;
            ASSERT_FALSE(stroke.empty()) << "column " << x;
            EXPECT_NEAR(drawn.front(), stroke.front(), 1) << "column " << x;
            EXPECT_NEAR(drawn.back(), stroke.back(), 1) << "column " << x;
        }
    }
}

// The rows of a dense trace are those of the toolkit's stroke of the line through every
// sample, to one row; a column without numbers sets none and the strip's edges bound what
// infinite values reach.
TEST(DenseTraceRenderer, RowsFollowTheStrokeOfTheLineThroughEverySample)
{
    constexpr int HEIGHT = 90;
    for (const TraceCase& test : TraceCases()) {
        if (!zvochart::IsDenseTrace(static_cast<int64_t>(test.values.size()), test.width))
            continue;
        const bool drawable =
            std::all_of(test.values.begin(), test.values.end(), [](float v) { return std::isfinite(v); });
        for (const bool inverted : {false, true}) {
            for (const int pen : {1, 2, 3, 4}) {
                SCOPED_TRACE(test.name + (inverted ? ", inverted" : "") + ", pen " + std::to_string(pen));
                const int64_t n = static_cast<int64_t>(test.values.size());
                const TraceRowMapping rows = RangeRows(HEIGHT, 6.0, inverted);
                std::vector<TraceColumn> columns;
                zvochart::ColumnsOfValues(test.values.data(), n, CTraceColumnGrid(n, test.width), test.width + 1,
                                          columns);
                Pixels pixels(test.width, HEIGHT);
                CDenseTraceRenderer renderer;
                renderer.Begin(pixels.View(), 0, test.width);
                renderer.Add(columns, rows, 0x000000u, pen);
                renderer.Finish();
                for (int x = 0; x < test.width; ++x) {
                    const std::vector<int> drawn = pixels.Rows(x, 0x000000u);
                    // Runs are whole: one run of rows per column.
                    if (!drawn.empty())
                        EXPECT_EQ(drawn.back() - drawn.front() + 1, static_cast<int>(drawn.size())) << "column " << x;
                    // A gap stays a gap where no wider pen reaches into it.
                    if (pen == 1 && !columns[static_cast<size_t>(x)].HasNumber())
                        EXPECT_TRUE(drawn.empty()) << "column " << x;
                }
                if (!drawable)
                    continue;
                // The ends agree to a row, also where a one-sample spike stands at its
                // column's edge and the join beside it passes the next column's centre at
                // nearly half the pen.
                const wxImage stroked = StrokedLine(test.values, test.width, HEIGHT, rows, pen);
                for (int x = 0; x < test.width; ++x) {
                    const std::vector<int> drawn = pixels.Rows(x, 0x000000u);
                    const std::vector<int> stroke = RowsOfColour(stroked, x, *wxBLACK);
                    ASSERT_FALSE(drawn.empty()) << "column " << x;
                    ASSERT_FALSE(stroke.empty()) << "column " << x;
                    EXPECT_NEAR(drawn.front(), stroke.front(), 1) << "column " << x;
                    EXPECT_NEAR(drawn.back(), stroke.back(), 1) << "column " << x;
                }
            }
        }
    }
}

// Traces of one colour share their runs, and a later colour lies over an earlier one
// where their runs cross; columns outside the range given are left as they were.
TEST(DenseTraceRenderer, OneColourSharesRunsALaterColourLiesOverAndOnlyTheRangeIsWritten)
{
    const auto flat = [](float value) {
        TraceColumn column{value, value, value, value, 0.0f, 0.0f};
        return std::vector<TraceColumn>(41, column);
    };
    const TraceRowMapping rows{1.0, 0.0};
    Pixels pixels(40, 30);
    CDenseTraceRenderer renderer;
    renderer.Begin(pixels.View(), 10, 30);
    renderer.Add(flat(5.0f), rows, 0x112233u, 1);
    renderer.Add(flat(6.0f), rows, 0x112233u, 1);
    renderer.Add(flat(20.0f), rows, 0x112233u, 1);
    renderer.Add(flat(6.0f), rows, 0x445566u, 1);
    renderer.Finish();
    for (int x = 0; x < 40; ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        const bool inside = x >= 10 && x < 30;
        EXPECT_EQ(pixels.Rows(x, 0x112233u), inside ? std::vector<int>({5, 20}) : std::vector<int>());
        EXPECT_EQ(pixels.Rows(x, 0x445566u), inside ? std::vector<int>({6}) : std::vector<int>());
    }
}

// Traces of several colours and pens written by one renderer set the same pixels as each
// trace written by a renderer of its own, one after another: where later traces cover an
// earlier one, where they lie apart, where one colour comes back after another, where a
// trace reaches beyond the picture or has gaps, and over a range of the columns only. The
// picture holds a pattern first, so that a pixel no trace sets must keep it.
TEST(DenseTraceRenderer, TracesWrittenTogetherSetThePixelsOfEachTraceWrittenInTurn)
{
    constexpr int W = 48;
    constexpr int H = 70;
    struct Layer
    {
        std::function<float(int)> value;
        uint32_t colour;
        int pen;
    };
    struct Case
    {
        std::string name;
        std::vector<Layer> layers;
        int from;
        int to;
    };
    const auto sine = [](double speed, double size, double centre) {
        return [=](int k) { return static_cast<float>(centre + size * std::sin(k * speed)); };
    };
    const auto flat = [](float value) { return [=](int) { return value; }; };
    // 0, and the height in every period-th pixel column, changing between columns.
    const auto steps = [](int period, float height) {
        return [=](int k) {
            const double per = (40.0 * W - 1.0) / W;
            return static_cast<int>(std::floor(k / per + 0.5)) % period == 0 ? height : 0.0f;
        };
    };
    const std::vector<Case> cases = {
        {"sines over one another",
         {{sine(0.05, 30, 0), 0xff0000u, 1}, {sine(0.11, 33, 2), 0x00ff00u, 1}, {sine(0.02, 25, -3), 0x0000ffu, 1}},
         0,
         W},
        {"bands apart",
         {{sine(0.3, 3, -20), 0x112233u, 1}, {sine(0.2, 3, 0), 0x445566u, 1}, {flat(20), 0x778899u, 1}},
         0,
         W},
        {"one colour back after another",
         {{flat(5), 0xaa0000u, 1},
          {sine(0.07, 10, 5), 0x00aa00u, 3},
          {flat(4), 0xaa0000u, 1},
          {sine(0.4, 12, 0), 0xaa0000u, 1}},
         0,
         W},
        {"wide pens",
         {{sine(0.09, 20, 0), 0x102030u, 5}, {sine(0.13, 20, 4), 0x405060u, 3}, {sine(0.03, 28, -2), 0x708090u, 1}},
         0,
         W},
        {"a later trace over the whole height hides the earlier ones",
         {{sine(0.05, 10, 0), 0x330000u, 1}, {sine(0.5, 80, 0), 0x003300u, 1}, {flat(8), 0x000033u, 3}},
         0,
         W},
        {"beyond the picture and gaps",
         {{[](int k) { return k % 300 == 0 ? INFINITE : static_cast<float>(k % 97) - 10.0f; }, 0x123456u, 1},
          {[](int k) { return (k / 150) % 3 == 1 ? NOT_A_NUMBER : std::sin(k * 0.01f) * 60.0f; }, 0x654321u, 3},
          {flat(-200), 0x0f0f0fu, 1}},
         0,
         W},
        {"part of the columns",
         {{sine(0.05, 30, 0), 0xff00ffu, 1}, {sine(0.08, 30, 5), 0x00ffffu, 3}, {sine(0.2, 10, -10), 0xffff00u, 1}},
         7,
         33},
        // Traces of one colour whose only rows past those before them are the steep joins
        // between columns.
        {"joins of one colour past the runs before them",
         {{flat(0), 0xafafafu, 1},
          {steps(3, 20), 0xafafafu, 1},
          {steps(5, -14), 0xafafafu, 2},
          {steps(4, 9), 0xafafafu, 3}},
         0,
         W},
        // Sweeps of one colour mostly within the rows of those before them, with steep joins
        // past their edges, thin and wide pens.
        {"many traces of one colour over one another",
         [&] {
             std::vector<Layer> layers = {{sine(0.004, 6, 0), 0x2030a0u, 2}};
             for (int s = 0; s < 14; ++s)
                 layers.push_back({[=](int k) {
                                       const double wave = (18 - s) * std::sin(k * (0.01 + 0.002 * (s % 5)));
                                       return static_cast<float>(k % (61 + 7 * s) == 0 ? 3 * wave : wave);
                                   },
                                   0xafafafu, s % 4 == 3 ? 3 : 1 + s % 2});
             return layers;
         }(),
         0, W},
    };
    const TraceRowMapping rows = RangeRows(H, 35.0, false);
    const int n = 40 * W;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::vector<TraceColumn>> columns(test.layers.size());
        for (size_t i = 0; i < test.layers.size(); ++i) {
            std::vector<float> values(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k)
                values[static_cast<size_t>(k)] = test.layers[i].value(k);
            zvochart::ColumnsOfValues(values.data(), n, CTraceColumnGrid(n, W), W + 1, columns[i]);
        }
        Pixels together(W, H);
        for (size_t p = 0; p < together.data.size(); ++p)
            together.data[p] = 0xff000000u | static_cast<uint32_t>(p * 2654435761u % 0xffffffu);
        Pixels in_turn = together;
        CDenseTraceRenderer renderer;
        renderer.Begin(together.View(), test.from, test.to);
        for (size_t i = 0; i < test.layers.size(); ++i)
            renderer.Add(columns[i], rows, test.layers[i].colour, test.layers[i].pen);
        renderer.Finish();
        for (size_t i = 0; i < test.layers.size(); ++i) {
            CDenseTraceRenderer own;
            own.Begin(in_turn.View(), test.from, test.to);
            own.Add(columns[i], rows, test.layers[i].colour, test.layers[i].pen);
            own.Finish();
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(together.data[static_cast<size_t>(y) * W + x], in_turn.data[static_cast<size_t>(y) * W + x])
                    << "pixel " << x << ", " << y;
    }
}

// A trace at the picture's top or bottom edge, or just past it, sets the rows of the same
// trace in a taller picture that holds those rows and more above and below: what lies past
// an edge is cut off there, and no row inside is lost. Flat lines at values of a few bits,
// so that moving them by whole rows moves every position exactly; pens of odd and even width,
// one trace alone and one after a trace of its colour on the second row.
TEST(DenseTraceRenderer, ATraceAtAnEdgeSetsTheRowsOfATallerPicture)
{
    constexpr int W = 24;
    constexpr int H = 20;
    // Rows the taller picture holds above the shorter one's first row, and as many below.
    constexpr int MORE = 16;
    const auto flat = [](float value) {
        return std::vector<TraceColumn>(W + 1, TraceColumn{value, value, value, value, 0.0f, 0.0f});
    };
    const std::vector<float> values = {-9.0f, -2.5f, -1.625f, -1.375f, -0.625f, -0.375f, 0.0f, 0.375f,
                                       H - 1.375f, H - 1.0f, H - 0.625f, H - 0.375f, H + 0.375f, H + 0.625f,
                                       H + 1.375f, H + 9.0f};
    for (const int pen : {1, 2, 3, 4})
        for (const float value : values)
            for (const bool on_a_run : {false, true}) {
                SCOPED_TRACE("pen " + std::to_string(pen) + ", at " + std::to_string(value) +
                             (on_a_run ? ", on a run" : ""));
                const auto write = [&](Pixels& pixels, double offset) {
                    const TraceRowMapping rows{1.0, offset};
                    CDenseTraceRenderer renderer;
                    renderer.Begin(pixels.View(), 0, W);
                    if (on_a_run)
                        renderer.Add(flat(1.0f), rows, 0x336699u, 1);
                    renderer.Add(flat(value), rows, 0x336699u, pen);
                    renderer.Finish();
                };
                Pixels shorter(W, H);
                write(shorter, 0.0);
                Pixels taller(W, H + 2 * MORE);
                write(taller, MORE);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        ASSERT_EQ(shorter.data[static_cast<size_t>(y) * W + x],
                                  taller.data[static_cast<size_t>(y + MORE) * W + x])
                            << "pixel " << x << ", " << y;
            }
}

// Traces written in bands of columns on several threads set the pixels one renderer over
// the whole picture sets: wide pens and steep joins that reach across a band's edge, a
// colour that comes back, gaps, values beyond the picture; pixels no trace sets keep the
// pattern under them. Enough traces for several bands, and a few for one.
TEST(DenseTraceRenderer, TracesWrittenInBandsOnThreadsSetThePixelsOfOneRenderer)
{
    constexpr int W = 613;
    constexpr int H = 90;
    const int n = 23 * W + 5;
    std::mt19937 random(11);
    std::normal_distribution<float> noise(0.0f, 4.0f);
    const uint32_t palette[] = {0x336699u, 0xafafafu, 0xafafafu, 0xff0000u};
    std::vector<std::vector<TraceColumn>> columns(96);
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < columns.size(); ++i) {
        std::vector<float> values(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            const float base = static_cast<float>(40.0 * std::sin(k * 0.0007 * static_cast<double>(i + 1)));
            float v = base + noise(random);
            if (k % 1201 == static_cast<int>(i))
                v = 500.0f; // a spike far beyond the picture
            if (i % 7 == 3 && (k / 400) % 5 == 2)
                v = NOT_A_NUMBER;
            values[static_cast<size_t>(k)] = v;
        }
        zvochart::ColumnsOfValues(values.data(), n, CTraceColumnGrid(n, W), W + 1, columns[i]);
        colours.push_back(palette[i % 4]);
    }
    const TraceRowMapping rows = RangeRows(H, 45.0, false);
    const auto patterned = [] {
        Pixels pixels(W, H);
        for (size_t p = 0; p < pixels.data.size(); ++p)
            pixels.data[p] = 0xff000000u | static_cast<uint32_t>(p * 2654435761u % 0xffffffu);
        return pixels;
    };
    // Renderers kept from one writing to the next, as a chart keeps them.
    std::vector<CDenseTraceRenderer> bands;
    for (const size_t traces : {size_t{96}, size_t{3}}) {
        const std::vector<const std::vector<TraceColumn>*> added = [&] {
            std::vector<const std::vector<TraceColumn>*> first;
            for (size_t i = 0; i < traces; ++i)
                first.push_back(&columns[i]);
            return first;
        }();
        const std::vector<uint32_t> added_colours(colours.begin(),
                                                  colours.begin() + static_cast<std::ptrdiff_t>(traces));
        for (const int pen : {1, 2, 5}) {
            Pixels whole = patterned();
            CDenseTraceRenderer renderer;
            renderer.Begin(whole.View(), 0, W);
            for (size_t i = 0; i < traces; ++i)
                renderer.Add(columns[i], rows, colours[i], pen);
            renderer.Finish();
            for (unsigned threads = 1; threads <= 4; ++threads) {
                SCOPED_TRACE(std::to_string(traces) + " traces, pen " + std::to_string(pen) + ", " +
                             std::to_string(threads) + " threads");
                Pixels banded = patterned();
                CDenseTraceRenderer::WriteInBands(bands, banded.View(), added, added_colours, rows, pen, threads);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        ASSERT_EQ(banded.data[static_cast<size_t>(y) * W + x],
                                  whole.data[static_cast<size_t>(y) * W + x])
                            << "pixel " << x << ", " << y;
            }
        }
    }
}

// After any number of passes of a moving window (one column at a time, several, more
// than the strip, with the ring wrapping and a writer that laps it between two passes),
// the kept columns are those read afresh for the same window.
TEST(LiveTraceColumns, KeptColumnsEqualColumnsReadAfreshAfterEveryPass)
{
    constexpr int64_t WRAP = 3000;
    constexpr int64_t POINTS = 2000;
    constexpr double WIDTH = 150.0;
    std::mt19937 random(9);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::deque<float> ring(static_cast<size_t>(WRAP), NOT_A_NUMBER);
    int64_t written = 0;
    // The writer: sample a of the running count goes to ring position a mod WRAP.
    const auto write = [&](int64_t count) {
        for (int64_t i = 0; i < count; ++i, ++written)
            ring[static_cast<size_t>(written % WRAP)] = value(random);
    };
    CLiveTraceColumns kept;
    const std::vector<int64_t> steps = {13, 1, 7, 40, 13, 700, 3, 4 * WRAP + 29, 13, 2500, 1, 0, 13};
    write(500);
    for (size_t pass = 0; pass < steps.size() * 12; ++pass) {
        write(steps[pass % steps.size()]);
        // The window ends at the newest sample; before a whole window was written it
        // starts before the recording.
        const int64_t start = written - POINTS;
        const int64_t ring_start = ((start % WRAP) + WRAP) % WRAP;
        const zvochart::RingWindow window{&ring, WRAP, WRAP, ring_start, POINTS};
        kept.Update(window, 1, start, WIDTH);
        CLiveTraceColumns fresh;
        const CLiveTraceColumns::Change change = fresh.Update(window, 1, start, WIDTH);
        SCOPED_TRACE("pass " + std::to_string(pass) + ", written " + std::to_string(written));
        ASSERT_TRUE(change.whole);
        ExpectSameColumns(kept.Columns(), fresh.Columns());
    }
}
