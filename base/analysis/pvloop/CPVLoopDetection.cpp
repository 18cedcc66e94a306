/*
 * Turns the dP/dt extremes of a filled series into two thresholds, has the splits between beats
 * found on the preview trace, and computes a parameter row for each pair of neighbouring splits.
 * The series and the trace must come from the same fill, because the point count of one sets the
 * offsets into the other.
 */
#include "CPVLoopDetection.h"

#include "CAutoMarkCalculation.h"
#include "CPVLoopSeries.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <deque>

void CPVLoopDetection::Run(const CPVLoopSeries& series, const std::vector<float>& trace, int64_t first, int64_t last,
                           float rate, const PVLoopSettings& settings)
{
    m_boundaries.clear();
    m_rows.clear();
    // The spin control keeps the sensitivity at 2 or more; a stored 0 must not divide.
    const int sensitivity = std::max(settings.sensitivity, 1);
    m_upper_threshold = static_cast<float>(series.m_dpdt_max / sensitivity);
    m_lower_threshold = static_cast<float>(series.m_dpdt_min / sensitivity);
    const int64_t n = series.NumPoints();
    if (n <= 0 || trace.size() < size_t(3 * n))
        return;
    const int count = SaturatingCast<int>(double(n));
    // The trace holds three runs of n values: pressure from 0, volume from n and dP/dt from 2n.
    CAutoMarkCalculation::FindMinIndices(trace.data(), trace.data() + 2 * n, m_boundaries, count, m_upper_threshold,
                                         m_lower_threshold, SaturatingCast<int>(double(first)),
                                         SaturatingCast<int>(double(last)));
    // One split bounds no loop, so it is dropped too.
    if (NumLoops() == 0) {
        m_boundaries.clear();
        return;
    }
    const std::deque<float> no_ecg;
    const std::deque<float>& ecg = settings.use_ecg ? series.m_ecg_data : no_ecg;
    m_rows.reserve(m_boundaries.size() - 1);
    for (size_t k = 0; k + 1 < m_boundaries.size(); ++k)
        m_rows.push_back(CAutoMarkCalculation::CalculatePVLoopParameters(
            series.m_pressure_data, series.m_volume_data, ecg, rate, m_boundaries[k], m_boundaries[k + 1],
            static_cast<float>(settings.tau_limit), settings.es_offset, settings.es_algorithm, settings.ed_offset,
            settings.volume_unit));
}
