/*
 * Gives each sweep its pixel columns, moving over those kept for the same sweep and reading the
 * rest from the values. Keep decides which sweeps to read and readies their spans, Read fills one
 * sweep's columns, and Columns runs both with the reads spread over threads. Reads rely on the
 * lists Keep left, so Keep must not run again until they are done.
 */
#include "CKeptSweepColumns.h"

#include "CToolkitThread.h"

#include <algorithm>
#include <utility>

namespace {

// The thread count is points / 250000 held within 1 to 4: 600000 points give 2, 100000 give 1.
constexpr int64_t POINTS_PER_THREAD = 250000;
constexpr int64_t READ_THREADS = 4;

bool SameSweep(const CKeptSweepColumns::Sweep& a, const CKeptSweepColumns::Sweep& b)
{
    return a.name != 0 && a.name == b.name && a.first == b.first && a.count == b.count;
}

} // namespace

const std::vector<std::vector<TraceColumn>>& CKeptSweepColumns::Columns(const std::deque<float>& values,
                                                                        const std::vector<Sweep>& sweeps, int64_t n,
                                                                        double w, int columns)
{
    const size_t count = Keep(values, sweeps, n, w, columns);
    int64_t points = 0;
    for (size_t r = 0; r < count; ++r)
        points += PointsOf(r);
    // Many points are read on a few threads (the values are only read), each sweep by one
    // of them: the next thread free takes it, so a thread that starts late reads fewer.
    const unsigned threads = static_cast<unsigned>(std::clamp<int64_t>(points / POINTS_PER_THREAD, 1, READ_THREADS));
    CToolkitThread::TakeInTurn(count, threads, [this](size_t r) { Read(r); });
    return m_columns;
}

size_t CKeptSweepColumns::Keep(const std::deque<float>& values, const std::vector<Sweep>& sweeps, int64_t n, double w,
                               int columns)
{
    const Grid grid{n, w, columns};
    if (!(grid == m_grid)) {
        m_sweeps.clear();
        m_columns.clear();
        m_spans.clear();
        m_grid = grid;
    }
    std::vector<std::vector<TraceColumn>> made(sweeps.size());
    m_read.clear();
    // Marks the kept columns moved out, so that the loop below reuses only the others: with taken
    // {true, false, true} the first sweep to read gets the memory of columns 1 and the next starts
    // empty.
    std::vector<bool> taken(m_columns.size(), false);
    for (size_t s = 0; s < sweeps.size(); ++s) {
        size_t k = 0;
        while (k < m_sweeps.size() && !SameSweep(sweeps[s], m_sweeps[k]))
            ++k;
        if (k < m_sweeps.size()) {
            made[s] = std::move(m_columns[k]);
            taken[k] = true;
        } else {
            m_read.push_back(s);
        }
    }
    // The sweeps read again take the memory of the columns no longer kept.
    size_t spare = 0;
    for (const size_t s : m_read) {
        while (spare < taken.size() && taken[spare])
            ++spare;
        if (spare < taken.size())
            made[s] = std::move(m_columns[spare++]);
    }
    m_values = &values;
    m_sweeps = sweeps;
    m_columns = std::move(made);
    // Runs after m_sweeps is replaced, because it looks up counts through the new m_read indices.
    KeepSpans();
    return m_read.size();
}

void CKeptSweepColumns::KeepSpans()
{
    // Only the spans of the sweeps read now are kept, those worked out before taken again.
    std::vector<CTraceColumnSpans> spans;
    for (const size_t s : m_read) {
        const int64_t count = std::max<int64_t>(m_sweeps[s].count, 0);
        const auto of_count = [count](const CTraceColumnSpans& made) { return made.Count() == count; };
        // Sweeps of equal length share one spans object, so a kept one is moved from at most once.
        if (std::any_of(spans.begin(), spans.end(), of_count))
            continue;
        const auto kept = std::find_if(m_spans.begin(), m_spans.end(), of_count);
        if (kept != m_spans.end())
            spans.push_back(std::move(*kept));
        else
            spans.emplace_back(CTraceColumnGrid(m_grid.n, m_grid.w), count, m_grid.columns);
    }
    m_spans = std::move(spans);
    // Pointers are taken only now that the list is complete, as adding spans could have moved the
    // earlier ones in memory.
    m_read_spans.clear();
    for (const size_t s : m_read) {
        const int64_t count = std::max<int64_t>(m_sweeps[s].count, 0);
        m_read_spans.push_back(&*std::find_if(m_spans.begin(), m_spans.end(), [count](const CTraceColumnSpans& made) {
            return made.Count() == count;
        }));
    }
}

int64_t CKeptSweepColumns::PointsOf(size_t r) const
{
    return std::max<int64_t>(m_sweeps[m_read[r]].count, 0);
}

void CKeptSweepColumns::Read(size_t r)
{
    const size_t s = m_read[r];
    // Each r stands for a different sweep, so concurrent calls write to different columns.
    zvochart::ColumnsOfValues(*m_values, m_sweeps[s].first, *m_read_spans[r], m_columns[s]);
}
