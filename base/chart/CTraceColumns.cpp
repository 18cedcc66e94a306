#include "CTraceColumns.h"

#include "COnlineRingAccess.h"
#include "ZvoValueExtremes.h"
#include "ZvoDequeRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float COLUMN_NO_LOWEST = std::numeric_limits<float>::infinity();
constexpr float COLUMN_NO_HIGHEST = -std::numeric_limits<float>::infinity();

// A column filled piece by piece, left to right.
class ColumnFill
{
public:
    // Samples from the window's sample at on.
    void AddPiece(const float* values, size_t n, int64_t at)
    {
        if (n == 0)
            return;
        m_pieces = true;
        float lowest = COLUMN_NO_LOWEST;
        float highest = COLUMN_NO_HIGHEST;
        zvochart::ValueExtremes(values, n, lowest, highest);
        if (!(lowest <= highest))
            return;
        if (!m_column.HasNumber()) {
            size_t i = 0;
            while (std::isnan(values[i]))
                ++i;
            m_column.first = values[i];
            m_first = at + static_cast<int64_t>(i);
        }
        m_column.lowest = std::min(m_column.lowest, lowest);
        m_column.highest = std::max(m_column.highest, highest);
        size_t j = n - 1;
        while (std::isnan(values[j]))
            --j;
        m_column.last = values[j];
        m_last = at + static_cast<int64_t>(j);
    }
    void AddValue(float v, int64_t at)
    {
        if (std::isnan(v))
            return;
        if (!m_column.HasNumber()) {
            m_column.first = v;
            m_first = at;
        }
        m_column.lowest = std::min(m_column.lowest, v);
        m_column.highest = std::max(m_column.highest, v);
        m_column.last = v;
        m_last = at;
    }
    // The column as pixel column x of the grid.
    TraceColumn Column(const CTraceColumnGrid& grid, int x)
    {
        if (m_column.HasNumber()) {
            m_column.first_at = static_cast<float>(grid.ColumnOf(m_first) - x);
            m_column.last_at = static_cast<float>(grid.ColumnOf(m_last) - x);
        }
        return m_column;
    }
    // The same as column x of the spans, whose ends' places are taken from them where the
    // column's first and last sample are numbers.
    TraceColumn Column(const CTraceColumnSpans& spans, size_t x)
    {
        if (m_column.HasNumber()) {
            const int column = static_cast<int>(x);
            const CTraceColumnGrid& grid = spans.Grid();
            m_column.first_at = m_first == spans.Begin(x) ? spans.FirstAt(x)
                                                          : static_cast<float>(grid.ColumnOf(m_first) - column);
            m_column.last_at = m_last == spans.Begin(x + 1) - 1 ? spans.LastAt(x)
                                                                : static_cast<float>(grid.ColumnOf(m_last) - column);
        }
        return m_column;
    }

    // Whether a piece was added since the column was started.
    bool HasPieces() const { return m_pieces; }

private:
    TraceColumn m_column = TraceColumn::None();
    int64_t m_first = 0;
    int64_t m_last = 0;
    bool m_pieces = false;
};

// Column x of the spans from its samples, which lie in one run of memory (n at values) or
// in two (then m more at rest), where its first and last sample are numbers; false
// (nothing written) where they are not, for a walk that takes the samples one at a time.
inline __attribute__((always_inline)) bool WholeColumn(const float* values, size_t n, const float* rest, size_t m,
                                                       const CTraceColumnSpans& spans, size_t x, TraceColumn& into)
{
    const float first = values[0];
    const float last = m > 0 ? rest[m - 1] : values[n - 1];
    if (std::isnan(first) || std::isnan(last))
        return false;
    // As a fill of the pieces finds them.
    float lowest = COLUMN_NO_LOWEST;
    float highest = COLUMN_NO_HIGHEST;
    zvochart::ValueExtremes(values, n, lowest, highest);
    lowest = std::min(COLUMN_NO_LOWEST, lowest);
    highest = std::max(COLUMN_NO_HIGHEST, highest);
    if (m > 0) {
        float rest_lowest = COLUMN_NO_LOWEST;
        float rest_highest = COLUMN_NO_HIGHEST;
        zvochart::ValueExtremes(rest, m, rest_lowest, rest_highest);
        lowest = std::min(lowest, rest_lowest);
        highest = std::max(highest, rest_highest);
    }
    into = TraceColumn{first, lowest, highest, last, spans.FirstAt(x), spans.LastAt(x)};
    return true;
}

// The window samples from `start` on that lie one after the other in a deque's memory
// (window sample k at deque position first + k), up to `end` at most.
struct HeldRun
{
    const float* values = nullptr;
    int64_t start = 0;
    int64_t end = 0;

    HeldRun(const std::deque<float>& held, int64_t first, int64_t from, int64_t last)
    {
        const size_t at = static_cast<size_t>(first + from);
        start = from;
        end = from + static_cast<int64_t>(ContiguousDequeRun(held, at, static_cast<size_t>(last - from)));
        values = &held[at];
        // A run is at most a block of the deque: the block a few ahead is fetched once.
        PrefetchDequeAhead(held, at);
    }
    const float* At(int64_t k) const { return values + (k - start); }
};

// Calls fill(x, from, to) for each of the columns, from … to − 1 the trace's samples in
// column x clipped to 0 … count − 1 (empty where none lies there).
template <class Fill> void ForEachColumn(const CTraceColumnGrid& grid, int64_t count, int columns, Fill fill)
{
    int64_t from = std::clamp<int64_t>(grid.Begin(0), 0, count);
    for (int x = 0; x < columns; ++x) {
        const int64_t to = std::clamp<int64_t>(grid.Begin(x + 1), from, count);
        fill(x, from, to);
        from = to;
    }
}

} // namespace

TraceColumn TraceColumn::None()
{
    return TraceColumn{0.0f, COLUMN_NO_LOWEST, COLUMN_NO_HIGHEST, 0.0f, 0.0f, 0.0f};
}

// ---- The grid.

CTraceColumnGrid::CTraceColumnGrid(double points_per_column, int64_t first_column, int64_t start)
    : m_points_per_column(points_per_column), m_first_column(first_column), m_start(start)
{
}

CTraceColumnGrid::CTraceColumnGrid(int64_t count, double width)
    : CTraceColumnGrid(count >= 2 && width > 0 ? static_cast<double>(count - 1) / width : 1.0, 0, 0)
{
}

CTraceColumnGrid CTraceColumnGrid::Anchored(int64_t count, double width, int64_t start)
{
    const CTraceColumnGrid plain(count, width);
    const double per = plain.m_points_per_column;
    // The running column that holds sample start.
    int64_t column = static_cast<int64_t>(std::floor(static_cast<double>(start) / per + 0.5));
    const CTraceColumnGrid running(per, 0, 0);
    while (running.Begin(column) > start)
        --column;
    while (running.Begin(column + 1) <= start)
        ++column;
    return CTraceColumnGrid(per, column, start);
}

int64_t CTraceColumnGrid::Begin(int64_t x) const
{
    const double column = static_cast<double>(x + m_first_column);
    // The ceiling by integer steps (the position lies well within the range of int64_t).
    const double position = (column - 0.5) * m_points_per_column;
    const int64_t truncated = static_cast<int64_t>(position);
    return truncated + (static_cast<double>(truncated) < position ? 1 : 0) - m_start;
}

CTraceColumnSpans::CTraceColumnSpans(const CTraceColumnGrid& grid, int64_t count, int columns)
    : m_grid(grid), m_count(std::max<int64_t>(count, 0))
{
    const size_t n = static_cast<size_t>(std::max(columns, 0));
    m_begins.resize(n + 1, 0);
    ForEachColumn(grid, m_count, columns, [&](int x, int64_t from, int64_t to) {
        m_begins[static_cast<size_t>(x)] = from;
        m_begins[static_cast<size_t>(x) + 1] = to;
    });
    m_first_at.resize(n);
    m_last_at.resize(n);
    // As a fill of the column finds them (ColumnFill::Column).
    for (size_t x = 0; x < n; ++x) {
        const int column = static_cast<int>(x);
        m_first_at[x] = static_cast<float>(grid.ColumnOf(m_begins[x]) - column);
        m_last_at[x] = static_cast<float>(grid.ColumnOf(m_begins[x + 1] - 1) - column);
    }
}

size_t CTraceColumnSpans::ColumnsFrom(int64_t k) const
{
    // Column 0 is counted whatever its first sample.
    return static_cast<size_t>(std::upper_bound(m_begins.begin() + 1, m_begins.end(), k) - m_begins.begin());
}

namespace zvochart {

void ColumnsOfVertices(const std::vector<wxPoint2DDouble>& vertices, double shift, int columns,
                       std::vector<TraceColumn>& into)
{
    into.assign(static_cast<size_t>(std::max(columns, 0)), TraceColumn::None());
    for (const wxPoint2DDouble& vertex : vertices) {
        const double x = vertex.m_x + shift;
        const double y = vertex.m_y + shift;
        if (std::isnan(y) || !(x >= -0.5) || !(x < columns - 0.5))
            continue;
        const double centre = std::floor(x + 0.5);
        TraceColumn& column = into[static_cast<size_t>(centre)];
        const float value = static_cast<float>(y);
        const float at = static_cast<float>(x - centre);
        if (!column.HasNumber()) {
            column.first = value;
            column.first_at = at;
        }
        column.lowest = std::min(column.lowest, value);
        column.highest = std::max(column.highest, value);
        column.last = value;
        column.last_at = at;
    }
}

bool IsDenseTrace(int64_t count, double width)
{
    return count >= 2 && width > 0.0 && std::isfinite(width) && static_cast<double>(count - 1) >= width;
}

void PieceExtremes(const float* values, size_t n, float& lowest, float& highest)
{
    zvochart::ValueExtremes(values, n, lowest, highest);
}

void ColumnsOfValues(const float* values, int64_t count, const CTraceColumnGrid& grid, int columns,
                     std::vector<TraceColumn>& into)
{
    into.resize(static_cast<size_t>(std::max(columns, 0)));
    ForEachColumn(grid, count, columns, [&](int x, int64_t from, int64_t to) {
        ColumnFill fill;
        if (to > from)
            fill.AddPiece(values + from, static_cast<size_t>(to - from), from);
        into[static_cast<size_t>(x)] = fill.Column(grid, x);
    });
}

void ColumnsOfValues(const std::deque<float>& values, int64_t first, int64_t count, const CTraceColumnGrid& grid,
                     int columns, std::vector<TraceColumn>& into)
{
    ColumnsOfValues(values, first, CTraceColumnSpans(grid, count, columns), into);
}

void ColumnsOfValues(const std::deque<float>& values, int64_t first, const CTraceColumnSpans& spans,
                     std::vector<TraceColumn>& into)
{
    const size_t n_columns = static_cast<size_t>(spans.Columns());
    // The columns the walk below writes are not filled first.
    into.resize(n_columns);
    if (n_columns == 0)
        return;
    const auto begin = [&spans](size_t x) { return spans.Begin(x); };
    // The window samples the deque holds.
    const int64_t held_from = std::max<int64_t>(0, -first);
    const int64_t held_to = std::min(spans.Count(), static_cast<int64_t>(values.size()) - first);
    // The held samples walked once, a run of the deque's memory at a time; each run is cut
    // where a column ends.
    size_t x = 0;
    ColumnFill fill;
    int64_t k = std::max(begin(0), held_from);
    const int64_t end = std::min(begin(n_columns), held_to);
    // Every column up to the one that holds the last held sample is written below; those
    // after it hold no number.
    const size_t written = k < end ? std::min(spans.ColumnsFrom(end - 1), n_columns) : 0;
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(written), into.end(), TraceColumn::None());
    if (k >= end)
        return;
    HeldRun run(values, first, k, end);
    while (k < end) {
        if (k >= run.end)
            run = HeldRun(values, first, k, end);
        while (begin(x + 1) <= k) {
            into[x] = fill.Column(spans, x);
            fill = ColumnFill();
            ++x;
        }
        const int64_t column_end = begin(x + 1);
        const size_t before = static_cast<size_t>(std::min(run.end, column_end) - k);
        // A column that starts here is read whole where it ends within this run or the next.
        if (k == begin(x) && column_end <= run.end &&
            WholeColumn(run.At(k), before, nullptr, 0, spans, x, into[x])) {
            k = column_end;
            ++x;
            continue;
        }
        const float* piece = run.At(k);
        if (k == begin(x) && column_end > run.end && column_end <= end) {
            run = HeldRun(values, first, run.end, end);
            if (column_end <= run.end && WholeColumn(piece, before, run.values,
                                                     static_cast<size_t>(column_end - run.start), spans, x, into[x])) {
                k = column_end;
                ++x;
                continue;
            }
        }
        fill.AddPiece(piece, before, k);
        k += static_cast<int64_t>(before);
    }
    if (fill.HasPieces())
        into[x] = fill.Column(spans, x);
}

void ColumnsOfSummary(const CTraceExtremesSummary& summary, int64_t count, const CTraceColumnGrid& grid, int columns,
                      std::vector<TraceColumn>& into)
{
    into.resize(static_cast<size_t>(std::max(columns, 0)));
    ForEachColumn(grid, count, columns, [&](int x, int64_t from, int64_t to) {
        TraceColumn column = TraceColumn::None();
        summary.Bounds(from, to, column.lowest, column.highest);
        if (column.HasNumber()) {
            int64_t k = from;
            while (std::isnan(summary.Value(k)))
                ++k;
            column.first = summary.Value(k);
            column.first_at = static_cast<float>(grid.ColumnOf(k) - x);
            k = std::min(to, summary.Size()) - 1;
            while (std::isnan(summary.Value(k)))
                --k;
            column.last = summary.Value(k);
            column.last_at = static_cast<float>(grid.ColumnOf(k) - x);
        }
        into[static_cast<size_t>(x)] = column;
    });
}

TraceColumn ColumnOfRing(const RingWindow& window, const CTraceColumnGrid& grid, int x, int64_t from, int64_t to)
{
    ColumnFill fill;
    to = std::min(to, window.count);
    if (!window.ring || window.wrap <= 0)
        return fill.Column(grid, x);
    for (int64_t k = std::max<int64_t>(from, 0); k < to;) {
        int64_t p = (window.start + k) % window.wrap;
        if (p < 0)
            p += window.wrap;
        // Up to the ring's end, then on from its start.
        const int64_t run = std::min(to - k, window.wrap - p);
        if (p < window.held) {
            auto value = window.ring->begin() + static_cast<std::ptrdiff_t>(p);
            const int64_t readable = std::min(run, window.held - p);
            for (int64_t i = 0; i < readable; ++i, ++value)
                fill.AddValue(COnlineRingAccess::Load(*value), k + i);
        }
        k += run;
    }
    return fill.Column(grid, x);
}

} // namespace zvochart
