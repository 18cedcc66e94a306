// The pixels of a long line, kept by runs.
#include "CLineRunCover.h"

#include "CToolkitThread.h"
#include "SeriesCoverGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

void CLineRunCover::Rebuild(int columns, int rows, double w, double h, double line_centre)
{
    m_columns = columns;
    m_rows = rows;
    m_w = w;
    m_h = h;
    m_centre = line_centre;
    m_runs.clear();
    m_counts.assign(static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0)), 0);
}

uint64_t CLineRunCover::RunPrint(const wxPoint2DDouble* first, size_t count)
{
    // Each point's bits and place mixed on their own and summed: no chain from point to
    // point, so the read of the points is the cost. One point changed changes one term.
    uint64_t sum = 0x243f6a8885a308d3ull ^ count;
    for (size_t i = 0; i < count; ++i) {
        uint64_t xy[2];
        std::memcpy(xy, &first[i], sizeof xy);
        uint64_t a = (xy[0] + i * 0x9e3779b97f4a7c15ull) * 0xff51afd7ed558ccdull;
        a ^= a >> 29;
        uint64_t b = (xy[1] ^ a) * 0xc4ceb9fe1a85ec53ull;
        b ^= b >> 32;
        sum += b;
    }
    return sum;
}

void CLineRunCover::Count(const std::vector<uint32_t>& covered, int step)
{
    for (const uint32_t i : covered)
        m_counts[i] = static_cast<uint16_t>(m_counts[i] + step);
}

void CLineRunCover::CutAtTurns(const wxPoint2DDouble* p, size_t n, double w, double h, RunPieces& pieces)
{
    // A point whose place on the plot is not a number breaks the line (the segments either
    // side of it are left out); elsewhere a piece ends where x turns, at the point it turns
    // on, which the next piece starts from.
    const auto placed = [p, w, h](size_t i) {
        return seriescover::IsNumber(p[i].m_x * w) && seriescover::IsNumber((1.0 - p[i].m_y) * h);
    };
    pieces.count = 0;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    size_t i = 0;
    while (i < n) {
        while (i < n && !placed(i))
            ++i;
        if (i == n)
            break;
        const size_t start = i;
        size_t end = start + 1;
        // Which way x goes: the first step that moves it tells.
        while (end < n && placed(end) && p[end].m_x == p[end - 1].m_x)
            ++end;
        const bool falls = end < n && placed(end) && p[end].m_x < p[end - 1].m_x;
        if (falls)
            while (end < n && placed(end) && p[end].m_x <= p[end - 1].m_x)
                ++end;
        else
            while (end < n && placed(end) && p[end].m_x >= p[end - 1].m_x)
                ++end;
        if (end - start >= 2) {
            if (pieces.count == pieces.lines.size())
                pieces.lines.emplace_back();
            std::vector<wxPoint2DDouble>& piece = pieces.lines[pieces.count++];
            if (falls) {
                piece.assign(std::make_reverse_iterator(p + end), std::make_reverse_iterator(p + start));
                lowest = std::min(lowest, p[end - 1].m_x);
                highest = std::max(highest, p[start].m_x);
            } else {
                piece.assign(p + start, p + end);
                lowest = std::min(lowest, p[start].m_x);
                highest = std::max(highest, p[end - 1].m_x);
            }
        }
        // Turned: the turning point starts the next piece.
        i = end < n && placed(end) ? end - 1 : end;
    }
    // The turn to pixels keeps the order of x (or turns it round).
    const double a = seriescover::Held(lowest * w);
    const double b = seriescover::Held(highest * w);
    pieces.left = std::min(a, b);
    pieces.right = std::max(a, b);
}

void CLineRunCover::LayRun(const wxPoint2DDouble* p, size_t length, uint32_t number, int workers,
                           CSeriesCoverMap& map, RunPieces& pieces, std::vector<uint32_t>& covered) const
{
    // The pixels a line covers are the union of its segments' (each with its round ends), so
    // its pieces under one number cover what it does; laid as lines whose x never goes back,
    // each band of columns reads only the stretch of each piece that reaches it, and a piece
    // whose pixels earlier ones hold (a loop much like the ones before it) is passed over. A
    // run that turns at nearly every point is laid whole.
    CutAtTurns(p, length, m_w, m_h, pieces);
    std::vector<CSeriesCoverMap::Series> series;
    std::vector<wxPoint2DDouble> whole;
    if (pieces.count * MOST_POINTS_PER_TURN >= length) {
        whole.assign(p, p + length);
        series.push_back({&whole, number, false});
    } else {
        for (size_t k = 0; k < pieces.count; ++k)
            series.push_back({&pieces.lines[k], number, false});
    }
    if (pieces.count > 0)
        map.Lay(series, m_w, m_h, m_centre, workers);
    // The columns the run's points reach, a column more either side.
    constexpr double r = CSeriesCoverMap::LINE_REACH;
    const double most = static_cast<double>(m_columns);
    const double left = std::clamp(std::floor(pieces.left - r - m_centre) - 1.0, -1.0, most);
    const double right = std::clamp(std::ceil(pieces.right + r - m_centre) + 1.0, -1.0, most);
    map.TakeCovered(static_cast<int>(left), static_cast<int>(right), covered);
}

void CLineRunCover::LayRuns(const std::vector<wxPoint2DDouble>& points, const std::vector<size_t>& changed,
                            int workers)
{
    const size_t n = points.size();
    std::vector<std::vector<uint32_t>> laid(changed.size());
    // A few changed runs (a loop changed) share the threads: each lays in its bands on several.
    const int threads = std::max(workers, 1);
    const int per_run = std::max(threads / static_cast<int>(std::max<size_t>(changed.size(), 1)), 1);
    CToolkitThread::RunOnThreads(changed.size(), static_cast<unsigned>(threads), [&](size_t first, size_t end) {
        // One map for the thread's runs, emptied after each where the run covered.
        CSeriesCoverMap map;
        map.Reset(m_columns, m_rows);
        RunPieces pieces;
        for (size_t c = first; c < end; ++c) {
            const size_t from = changed[c] * m_run_points;
            const size_t to = std::min(from + m_run_points, n - 1);
            // Each run under a number above those of the runs before it, which the map then
            // needs not look for in its pixels.
            LayRun(points.data() + from, to - from + 1, static_cast<uint32_t>(c - first + 1), per_run, map, pieces,
                   laid[c]);
        }
    });
    for (size_t c = 0; c < changed.size(); ++c) {
        Run& r = m_runs[changed[c]];
        Count(r.covered, -1);
        r.covered.swap(laid[c]);
        Count(r.covered, +1);
    }
}

void CLineRunCover::Update(const std::vector<wxPoint2DDouble>& points, int columns, int rows, double w, double h,
                           double line_centre, int workers, const Changed* changed)
{
    const size_t n = points.size();
    // A power of two: points appended move the run length only when the line doubles.
    size_t run_points = MIN_RUN_POINTS;
    while (run_points * RUNS < n)
        run_points *= 2;
    if (columns != m_columns || rows != m_rows || w != m_w || h != m_h || line_centre != m_centre ||
        run_points != m_run_points) {
        Rebuild(columns, rows, w, h, line_centre);
        m_run_points = run_points;
    }
    // Run r joins points r × run_points ... (r + 1) × run_points, its last point the next
    // run's first: every segment lies in a run.
    const size_t count = n > 1 ? (n - 2) / m_run_points + 1 : 0;
    for (size_t r = count; r < m_runs.size(); ++r)
        Count(m_runs[r].covered, -1);
    m_runs.resize(count);
    const std::vector<size_t> read = RunsToRead(n, changed);
    std::vector<uint64_t> prints(read.size());
    CToolkitThread::RunOnThreads(read.size(), static_cast<unsigned>(std::max(workers, 1)),
                                 [&](size_t first, size_t end) {
                                     for (size_t c = first; c < end; ++c) {
                                         const size_t from = read[c] * m_run_points;
                                         const size_t length = std::min(from + m_run_points, n - 1) - from + 1;
                                         prints[c] = RunPrint(points.data() + from, length);
                                     }
                                 });
    std::vector<size_t> relaid;
    std::vector<uint64_t> relaid_prints;
    for (size_t c = 0; c < read.size(); ++c) {
        const Run& run = m_runs[read[c]];
        if (prints[c] != run.print || run.print == 0) {
            relaid.push_back(read[c]);
            relaid_prints.push_back(prints[c]);
        }
    }
    LayRuns(points, relaid, workers);
    for (size_t c = 0; c < relaid.size(); ++c) {
        Run& run = m_runs[relaid[c]];
        run.print = relaid_prints[c];
        run.points = std::min((relaid[c] + 1) * m_run_points, n - 1) - relaid[c] * m_run_points + 1;
    }
    m_runs_laid = relaid.size();
    m_runs_read = read.size();
}

std::vector<size_t> CLineRunCover::RunsToRead(size_t n, const Changed* changed) const
{
    std::vector<size_t> read;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        // Run r holds points from ... to, the last one shared with the next run.
        const size_t from = r * m_run_points;
        const size_t to = std::min(from + m_run_points, n - 1);
        const Run& run = m_runs[r];
        const bool kept = changed && run.print != 0 && run.points == to - from + 1 &&
                          (changed->end <= from || changed->first > to);
        if (!kept)
            read.push_back(r);
    }
    return read;
}

void CLineRunCover::LayInto(CSeriesCoverMap& map, uint32_t number) const
{
    if (map.Width() == m_columns && map.Height() == m_rows)
        map.LayCovered(m_counts, number);
}
