/*
 * Cuts the selected part of a channel into potentials at the boundaries that FindMinIndices
 * returns, then builds one row and one mark text per pair of neighbouring boundaries. Run clears
 * its results first, so an early return leaves no rows or texts from the run before. It reads the
 * derivative held by the series, which must have been derived beforehand. Each row passes through
 * MarkAPValuesNotMet before it is stored.
 */
#include "CAPSelectionPass.h"

#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "COfflineCalcData.h"
#include "CycleMarkText.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

void MarkAPValuesNotMet(std::vector<double>& row)
{
    using Row = CAutoMarkCalculation::APRow;
    // A shorter row may lack the index columns read below, and reading them would run past its
    // end.
    if (row.size() < Row::AP_ROW_SIZE)
        return;
    // Index and time columns run in parallel: a negative index at AP_ROW_REC1_INDEX + 1 turns the
    // value at AP_ROW_REC1 + 1 into -1.
    for (size_t k = 0; k < 3; ++k)
        if (row[Row::AP_ROW_REC1_INDEX + k] < 0.0)
            row[Row::AP_ROW_REC1 + k] = -1.0;
    if (row[Row::AP_ROW_DURATION_END] < 0.0)
        row[Row::AP_ROW_DURATION] = -1.0;
}

void CAPSelectionPass::Run(const COfflineCalcData& settings, const CCycleChannelSeries& series, float rate, float upper,
                           float lower, int64_t start, int64_t end, const std::vector<CMark>& marks)
{
    m_boundaries.clear();
    m_rows.clear();
    m_texts.clear();
    m_window_length = 0;
    const int64_t n = series.NumPoints();
    if (n == 0)
        return;
    CAutoMarkCalculation::FindMinIndices(
        series.m_values, series.m_derivative, m_boundaries, SaturatingCast<int>(static_cast<double>(n)), upper, lower,
        SaturatingCast<int>(static_cast<double>(start)), SaturatingCast<int>(static_cast<double>(end)));
    if (NumCycles() < 1)
        return;
    int64_t longest = 0;
    m_rows.reserve(m_boundaries.size() - 1);
    m_texts.reserve(m_boundaries.size() - 1);
    for (size_t k = 0; k + 1 < m_boundaries.size(); ++k) {
        const int64_t first = m_boundaries[k];
        const int64_t last = m_boundaries[k + 1];
        std::vector<double> row = CAutoMarkCalculation::CalculateAPParameters(settings, series.m_values,
                                                                              series.m_derivative, rate, first, last);
        MarkAPValuesNotMet(row);
        m_rows.push_back(std::move(row));
        m_texts.push_back(CycleMarkText(marks, first, last));
        longest = std::max(longest, last - first);
    }
    // The cast drops the fraction: a longest potential of 333 points gives 399.6, kept as 399.
    m_window_length = static_cast<int64_t>(static_cast<double>(longest) * WINDOW_FACTOR);
}
