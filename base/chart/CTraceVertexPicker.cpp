#include "CTraceVertexPicker.h"

#include "CTraceColumns.h"
#include "ZvoDequeRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float NO_LOWEST = std::numeric_limits<float>::infinity();
// Points closer than this (in pixels) to a column boundary are kept: twice the rounding of
// the path's 1/256-pixel grid.
constexpr double COLUMN_EDGE = 1.0 / 256.0;
constexpr float NO_HIGHEST = -std::numeric_limits<float>::infinity();

// Where the values first equal value (n when none does).
size_t FirstPosition(const float* values, size_t n, float value)
{
    size_t i = 0;
    while (i < n && values[i] != value)
        ++i;
    return i;
}

} // namespace

bool CTraceVertexPicker::Reduces(int64_t count, double width)
{
    return count >= 2 && width > 0.0 && std::isfinite(width) &&
           static_cast<double>(count) > MAX_POINTS_PER_COLUMN * width;
}

void CTraceVertexPicker::Begin(int64_t count, double width)
{
    m_kept.clear();
    m_count = std::max<int64_t>(count, 0);
    m_reduce = Reduces(m_count, width);
    m_index = 0;
    m_first = m_last = -1;
    m_lowest = m_highest = Extreme();
    if (!m_reduce) {
        m_kept.reserve(static_cast<size_t>(m_count));
        return;
    }
    m_points_per_pixel = static_cast<double>(m_count - 1) / width;
    m_kept.reserve(static_cast<size_t>(4.0 * (width + 2.0)));
    StartColumn();
}

// The group of the next point and the first point after it. Column c holds the points
// from x = c - 0.5 to c + 0.5: the toolkit draws a 1-pixel line through x = c into column
// c. The path keeps its points in 1/256 of a pixel, so a point within COLUMN_EDGE of a
// boundary may land on either side: it is a group of its own and kept. The points in
// between are surely in their column.
void CTraceVertexPicker::StartColumn()
{
    const double shifted = static_cast<double>(m_index) / m_points_per_pixel + 0.5;
    const double column = std::floor(shifted);
    const double into = shifted - column;
    m_column = static_cast<int64_t>(column);
    m_first = m_last = -1;
    m_lowest = m_highest = Extreme();
    if (into < COLUMN_EDGE || into > 1.0 - COLUMN_EDGE) {
        m_column_end = m_index + 1;
        return;
    }
    const double end = std::ceil((column + 0.5 - COLUMN_EDGE) * m_points_per_pixel);
    m_column_end = end >= static_cast<double>(m_count) ? m_count : std::max(m_index + 1, static_cast<int64_t>(end));
}

void CTraceVertexPicker::CloseColumn()
{
    if (m_first == m_last && m_first >= 0) {
        m_kept.push_back(m_first);
        return;
    }
    Resolve(m_lowest);
    Resolve(m_highest);
    int64_t points[4] = {m_first, m_lowest.at, m_highest.at, m_last};
    std::sort(points, points + 4);
    int64_t previous = -1;
    for (const int64_t k : points) {
        if (k > previous)
            m_kept.push_back(k);
        previous = std::max(previous, k);
    }
}

// A new lowest or highest value of the open column, found in the n values of a piece: where
// it stands is looked up now, or, when the piece stays readable, only once the column closes
// (most pieces of a dense column hold a new extreme that a later piece beats).
void CTraceVertexPicker::TakeExtreme(Extreme& extreme, float value, const float* values, int64_t n, bool stable)
{
    extreme.set = true;
    extreme.value = value;
    extreme.piece = values;
    extreme.piece_start = m_index;
    extreme.piece_length = static_cast<size_t>(n);
    extreme.at = -1;
    if (!stable)
        Resolve(extreme);
}

void CTraceVertexPicker::Resolve(Extreme& extreme)
{
    if (!extreme.set || extreme.at >= 0)
        return;
    extreme.at =
        extreme.piece_start + static_cast<int64_t>(FirstPosition(extreme.piece, extreme.piece_length, extreme.value));
    extreme.piece = nullptr;
}

void CTraceVertexPicker::OpenPiece(int64_t n)
{
    if (m_first < 0)
        m_first = m_index;
    m_last = m_index + n - 1;
}

void CTraceVertexPicker::ClosePiece(int64_t n)
{
    m_index += n;
    if (m_index == m_column_end) {
        CloseColumn();
        if (m_index < m_count)
            StartColumn();
    }
}

void CTraceVertexPicker::TakeFound(Extreme& extreme, float value, int64_t at)
{
    extreme = Extreme();
    extreme.set = true;
    extreme.value = value;
    extreme.at = at;
}

void CTraceVertexPicker::AddSummarized(const CTraceExtremesSummary& summary, int64_t first, int64_t n)
{
    n = std::min(n, m_count - m_index);
    if (!m_reduce) {
        Feed(nullptr, n, false);
        return;
    }
    while (n > 0) {
        const int64_t piece = std::min(n, m_column_end - m_index);
        OpenPiece(piece);
        // A column of one point keeps that point whatever its value.
        if (m_first == m_last) {
            ClosePiece(piece);
            first += piece;
            n -= piece;
            continue;
        }
        const CTraceExtremesSummary::Extremes found = summary.Find(first, first + piece);
        // Where the piece starts among the points.
        const int64_t shift = m_index - first;
        if (found.lowest_at >= 0 && (!m_lowest.set || found.lowest < m_lowest.value))
            TakeFound(m_lowest, found.lowest, found.lowest_at + shift);
        if (found.highest_at >= 0 && (!m_highest.set || found.highest > m_highest.value))
            TakeFound(m_highest, found.highest, found.highest_at + shift);
        ClosePiece(piece);
        first += piece;
        n -= piece;
    }
}

void CTraceVertexPicker::AddPiece(const float* values, int64_t n, bool stable)
{
    OpenPiece(n);
    if (values) {
        float lowest = NO_LOWEST;
        float highest = NO_HIGHEST;
        zvochart::PieceExtremes(values, static_cast<size_t>(n), lowest, highest);
        if (lowest <= highest) {
            if (!m_lowest.set || lowest < m_lowest.value)
                TakeExtreme(m_lowest, lowest, values, n, stable);
            if (!m_highest.set || highest > m_highest.value)
                TakeExtreme(m_highest, highest, values, n, stable);
        }
    }
    ClosePiece(n);
}

void CTraceVertexPicker::Add(const float* values, size_t n)
{
    // The caller may reuse its values once this returns.
    Feed(values, std::min<int64_t>(static_cast<int64_t>(n), m_count - m_index), false);
}

void CTraceVertexPicker::AddMissing(int64_t n)
{
    Feed(nullptr, std::min(n, m_count - m_index), false);
}

// The next n points, column piece by column piece; their values, or none for points
// without one.
void CTraceVertexPicker::Feed(const float* values, int64_t n, bool stable)
{
    if (!m_reduce) {
        for (; n > 0; --n)
            m_kept.push_back(m_index++);
        return;
    }
    while (n > 0) {
        const int64_t piece = std::min(n, m_column_end - m_index);
        AddPiece(values, piece, stable);
        if (values)
            values += piece;
        n -= piece;
    }
}

const std::vector<int64_t>& CTraceVertexPicker::Finish()
{
    if (m_index < m_count)
        AddMissing(m_count - m_index);
    return m_kept;
}

const std::vector<int64_t>& CTraceVertexPicker::Pick(const std::deque<float>& values, int64_t count, double width)
{
    return Pick(values, 0, count, width);
}

const std::vector<int64_t>& CTraceVertexPicker::Pick(const std::deque<float>& values, int64_t first, int64_t count,
                                                     double width)
{
    Begin(count, width);
    if (!m_reduce)
        return Finish();
    const int64_t size = static_cast<int64_t>(values.size());
    // Points before the buffer's start are missing too.
    if (first < 0) {
        AddMissing(-first);
        first = 0;
    }
    const int64_t stop = std::min(size, first + (m_count - m_index));
    for (int64_t k = first; k < stop;) {
        const size_t run = ContiguousDequeRun(values, static_cast<size_t>(k), static_cast<size_t>(stop - k));
        Feed(&values[static_cast<size_t>(k)], static_cast<int64_t>(run), true);
        k += static_cast<int64_t>(run);
    }
    return Finish();
}

const std::vector<int64_t>& CTraceVertexPicker::Pick(const float* values, int64_t count, double width)
{
    Begin(count, width);
    if (m_reduce && values)
        Feed(values, m_count, true);
    return Finish();
}

const std::vector<int64_t>& CTraceVertexPicker::Pick(const CTraceExtremesSummary& summary, int64_t count, double width)
{
    Begin(count, width);
    if (m_reduce)
        AddSummarized(summary, 0, m_count);
    return Finish();
}
