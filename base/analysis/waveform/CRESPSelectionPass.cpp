/*
 * Run has FindMinIndices fill m_starts from the volume and its derivative, then walks neighbouring
 * starts, storing a row for each pair and tracking the longest breath for m_window_length.
 * RESPChannelLines is independent of that state and formats only the titles it is given.
 */
#include "CRESPSelectionPass.h"

#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "COfflineCalcData.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>

void CRESPSelectionPass::Run(const COfflineCalcData& settings, const CCycleChannelSeries& volume,
                             const std::deque<float>& pressure, float rate, float upper, float lower, int64_t start,
                             int64_t end)
{
    m_starts.clear();
    m_rows.clear();
    m_window_length = 0;
    // The pressure's length does not enter this limit, so it can differ from n.
    const int64_t n = std::min<int64_t>(volume.NumPoints(), static_cast<int64_t>(volume.m_derivative.size()));
    if (n == 0)
        return;
    const auto whole = [](int64_t v) { return SaturatingCast<int>(static_cast<double>(v)); };
    // An end before the start (both cursors before the first point) selects to the last point,
    // as the search itself takes it.
    const int64_t last = end < start ? n : std::min(end, n);
    CAutoMarkCalculation::FindMinIndices(volume.m_values, volume.m_derivative, m_starts, whole(n), upper, lower,
                                         whole(std::min(start, n)), whole(last));
    // Fewer than two starts bound no breath: the rows stay empty and the window length 0.
    if (NumCycles() < 1)
        return;
    int64_t longest = 0;
    m_rows.reserve(m_starts.size() - 1);
    for (size_t k = 1; k < m_starts.size(); ++k) {
        const int64_t s = m_starts[k - 1];
        const int64_t e = m_starts[k];
        // Starts 100, 400, 900 with last at 1000 give (100, 400, 900) and (400, 900, 1000).
        const int64_t f = k + 1 < m_starts.size() ? m_starts[k + 1] : last;
        m_rows.push_back(CAutoMarkCalculation::CalculateRESPParametersForCycle(
            settings, volume.m_values, volume.m_derivative, pressure, rate, s, e, f));
        longest = std::max(longest, e - s);
    }
    // Those starts have a longest breath of 500 points, hence a window of 600.
    m_window_length = static_cast<int64_t>(static_cast<double>(longest) * WINDOW_FACTOR);
}

wxString RESPChannelLines(const wxString& volume, const wxString& pressure)
{
    wxString text = _("Volume Channel: \t") + (volume.empty() ? _("Not Selected") : volume) + wxT("\n");
    if (!pressure.empty())
        text += _("Pressure Channel: \t") + pressure + wxT("\n");
    return text;
}
