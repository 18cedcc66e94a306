#include "CKeptSweepColumns.h"

#include <utility>

namespace {

bool SameSweep(const CKeptSweepColumns::Sweep& a, const CKeptSweepColumns::Sweep& b)
{
    return a.name != 0 && a.name == b.name && a.first == b.first && a.count == b.count;
}

} // namespace

const std::vector<std::vector<TraceColumn>>& CKeptSweepColumns::Columns(const std::deque<float>& values,
                                                                        const std::vector<Sweep>& sweeps, int64_t n,
                                                                        double w, int columns)
{
    const Grid grid{n, w, columns};
    if (!(grid == m_grid)) {
        m_sweeps.clear();
        m_columns.clear();
        m_grid = grid;
    }
    const CTraceColumnGrid cells(n, w);
    std::vector<std::vector<TraceColumn>> made(sweeps.size());
    for (size_t s = 0; s < sweeps.size(); ++s) {
        size_t k = 0;
        while (k < m_sweeps.size() && !SameSweep(sweeps[s], m_sweeps[k]))
            ++k;
        if (k < m_sweeps.size())
            made[s] = std::move(m_columns[k]);
        else
            zvochart::ColumnsOfValues(values, sweeps[s].first, sweeps[s].count, cells, columns, made[s]);
    }
    m_sweeps = sweeps;
    m_columns = std::move(made);
    return m_columns;
}
