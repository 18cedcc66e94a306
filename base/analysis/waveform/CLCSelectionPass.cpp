/*
 * Run discards the previous result, has FindMaxVctrIndices fill m_peaks, then turns each
 * neighbouring pair of peaks into one entry of m_rows and one of m_texts, so both lists share an
 * index. The longest row decides m_window_length at the end. LCContractionCounts needs no pass
 * object: it formats its lines from finished rows.
 */
#include "CLCSelectionPass.h"

#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "COfflineCalcData.h"
#include "CycleMarkText.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>

void CLCSelectionPass::Run(const COfflineCalcData& settings, const CCycleChannelSeries& series, float rate, float upper,
                           float lower, int64_t start, int64_t end, const std::vector<CMark>& marks)
{
    m_peaks.clear();
    m_rows.clear();
    m_texts.clear();
    m_window_length = 0;
    // Both series are read by the same index, so the shorter one sets the limit.
    const int64_t n = std::min<int64_t>(series.NumPoints(), static_cast<int64_t>(series.m_smoothed.size()));
    if (n == 0)
        return;
    const auto whole = [](int64_t v) { return SaturatingCast<int>(static_cast<double>(v)); };
    CAutoMarkCalculation::FindMaxVctrIndices(series.m_values, series.m_smoothed, m_peaks, whole(n), upper, lower,
                                             whole(std::min(start, n)), whole(std::min(end, n)), 0, nullptr);
    // A lone peak stays in m_peaks but gives no row; returning here also keeps size() - 1 below
    // from wrapping.
    if (NumCycles() < 1)
        return;
    using C = CAutoMarkCalculation;
    int64_t longest = 0;
    m_rows.reserve(m_peaks.size() - 1);
    m_texts.reserve(m_peaks.size() - 1);
    for (size_t k = 0; k + 1 < m_peaks.size(); ++k) {
        // The first contraction has no earlier peak and gets point 0, not the selection's start:
        // peaks 120, 300, 500 give (0, 120, 300) and (120, 300, 500).
        const int64_t previous = k == 0 ? 0 : m_peaks[k - 1];
        const int64_t peak = m_peaks[k];
        const int64_t next = m_peaks[k + 1];
        std::vector<double> row =
            C::CalculateLCParameters(settings, series.m_values, series.m_smoothed, rate, previous, peak, next);
        // Must be read before the row is moved into m_rows.
        longest = std::max(longest, static_cast<int64_t>(row[C::LC_ROW_NEXT_START]) -
                                        static_cast<int64_t>(row[C::LC_ROW_START]));
        m_rows.push_back(std::move(row));
        m_texts.push_back(CycleMarkText(marks, peak, next));
    }
    // The fraction is dropped: a longest contraction of 101 points gives 121.
    m_window_length = static_cast<int64_t>(static_cast<double>(longest) * WINDOW_FACTOR);
}

wxString LCContractionCounts(const std::vector<std::vector<double>>& rows, float rate)
{
    using C = CAutoMarkCalculation;
    wxString text = wxString::Format(_("Number of contractions:\t%d\n"), static_cast<int>(rows.size()));
    if (rows.size() < 2 || rows.front().size() < C::LC_ROW_SIZE || rows.back().size() < C::LC_ROW_SIZE)
        return text;
    const float total = static_cast<float>((rows.back()[C::LC_ROW_NEXT_START] - rows.front()[C::LC_ROW_START]) / rate);
    // Three rows spanning 2000 points at rate 100 last 20 s, which gives 9 per minute.
    const float frequency = static_cast<float>(static_cast<double>(rows.size()) * 60.0 / total);
    text += wxString::Format(_("Total Period of all Cycles:\t%g\tsec\n"), static_cast<double>(total));
    text += wxString::Format(_("Average Frequency:\t%g\n"), static_cast<double>(frequency));
    return text;
}
