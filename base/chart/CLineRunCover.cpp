// The pixels of a long line, kept by runs.
#include "CLineRunCover.h"

#include "CToolkitThread.h"

#include <algorithm>
#include <cstring>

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

void CLineRunCover::LayRuns(const std::vector<wxPoint2DDouble>& points, const std::vector<size_t>& changed,
                            int workers)
{
    const size_t n = points.size();
    std::vector<std::vector<uint32_t>> laid(changed.size());
    // A few changed runs (a loop changed) share the threads: each lays in its bands on several.
    const int threads = std::max(workers, 1);
    const int per_run = std::max(threads / static_cast<int>(std::max<size_t>(changed.size(), 1)), 1);
    CToolkitThread::RunOnThreads(changed.size(), static_cast<unsigned>(threads),
                                 [&](size_t first, size_t end) {
                                     CSeriesCoverMap map;
                                     std::vector<wxPoint2DDouble> run;
                                     for (size_t c = first; c < end; ++c) {
                                         const size_t from = changed[c] * m_run_points;
                                         const size_t to = std::min(from + m_run_points, n - 1);
                                         run.assign(points.begin() + static_cast<std::ptrdiff_t>(from),
                                                    points.begin() + static_cast<std::ptrdiff_t>(to) + 1);
                                         map.Reset(m_columns, m_rows);
                                         map.Lay({{&run, 1, false}}, m_w, m_h, m_centre, per_run);
                                         map.CoveredPixels(laid[c]);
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
