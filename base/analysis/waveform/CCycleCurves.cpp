/*
 * Lays the cycles over one another in windows of equal length and averages the checked ones. Build
 * makes one pass over the rows, adding checked cycles to the sums and copying the selected cycle's
 * points, and divides the sums afterwards. It also writes the check state into the first value of
 * each non-empty row, so the caller's rows change.
 */
#include "CCycleCurves.h"

#include "CycleTraceScale.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

CycleWindow CycleWindow::At(double reference, int64_t length, int64_t num_values)
{
    CycleWindow window;
    // A tenth of the window lies before the reference: a reference of 500 and a length of 240 give
    // 476 to 716. A reference of 10 would start at -14 and is moved to 0.
    window.start = std::max<int64_t>(SaturatingCast<int64_t>(reference) - length / 10, 0);
    window.end = std::min(window.start + std::max<int64_t>(length, 0), num_values);
    // A start beyond the last value gives an empty window instead of a negative length, which the
    // reserve in Build would take as a huge size.
    window.end = std::max(window.end, window.start);
    return window;
}

void CCycleCurves::Build(const Cycles& cycles)
{
    m_average.clear();
    m_average_points.clear();
    m_selected_points.clear();
    m_checked = 0;
    m_selected = -1;
    m_selected_start = 0;
    if (!cycles.values || !cycles.rows)
        return;
    const std::deque<float>& v = *cycles.values;
    const int64_t length = std::max<int64_t>(cycles.window_length, 0);
    const int64_t n = static_cast<int64_t>(v.size());
    std::vector<double> sums(static_cast<size_t>(length), 0.0);
    std::vector<std::vector<double>>& rows = *cycles.rows;
    for (size_t k = 0; k < rows.size(); ++k) {
        std::vector<double>& row = rows[k];
        if (row.empty())
            continue;
        const double reference = cycles.reference < row.size() ? row[cycles.reference] : 0.0;
        const CycleWindow window = CycleWindow::At(reference, length, n);
        // A check list shorter than the rows leaves the remaining cycles unchecked.
        const bool checked = cycles.checked && k < cycles.checked->size() && (*cycles.checked)[k];
        row[0] = checked ? 1.0 : 0.0;
        if (checked) {
            ++m_checked;
            // A window is never longer than length, so the index stays inside sums.
            for (int64_t j = window.start; j < window.end; ++j)
                sums[static_cast<size_t>(j - window.start)] += v[static_cast<size_t>(j)];
        }
        if (static_cast<int>(k) == cycles.selected) {
            m_selected = cycles.selected;
            m_selected_start = window.start;
            m_selected_points.reserve(static_cast<size_t>(window.end - window.start));
            // The division by length is reached only when the window has points, and so never with
            // a length of 0.
            for (int64_t j = window.start; j < window.end; ++j)
                m_selected_points.push_back(
                    {static_cast<double>(j - window.start) / static_cast<double>(length),
                     CycleGraphFraction(v[static_cast<size_t>(j)], cycles.y_min, cycles.y_max)});
        }
    }
    if (m_checked == 0)
        return;
    m_average = std::move(sums);
    m_average_points.reserve(m_average.size());
    for (size_t j = 0; j < m_average.size(); ++j) {
        m_average[j] /= m_checked;
        m_average_points.push_back({static_cast<double>(j) / static_cast<double>(length),
                                    CycleGraphFraction(m_average[j], cycles.y_min, cycles.y_max)});
    }
}
