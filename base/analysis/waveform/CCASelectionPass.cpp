/*
 * Measures calcium transients between the boundaries found on the derivative, and writes an
 * average cycle as text. Run goes one of two ways: with two or more boundaries it measures each
 * stretch between neighbours, otherwise it measures the selection as one piece and sets
 * m_whole_selection. The series must have been derived before Run. Only an empty series leaves no
 * row at all.
 */
#include "CCASelectionPass.h"

#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "ZvoSaturatingCast.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <algorithm>

// Out of line, and the doubles made from the floats held: GCC 12's vectoriser folds a pair of
// double-to-float-to-double round trips done in registers back into the doubles they came
// from.
CCASelectionPass::Levels CCASelectionPass::Levels::Of(double tau_fit_limit, double level_a, double level_b)
{
    Levels levels;
    levels.tau_fit_limit = static_cast<float>(tau_fit_limit);
    levels.level_a = static_cast<float>(level_a);
    levels.level_b = static_cast<float>(level_b);
    return levels;
}

std::vector<double> CCASelectionPass::Levels::Stored() const
{
    // Widening to double keeps the rounding done in Of: a setting of 0.1 comes back as about
    // 0.10000000149.
    return {tau_fit_limit, level_a, level_b};
}

void CCASelectionPass::Run(const CCycleChannelSeries& series, float rate, float upper, float lower, int64_t start,
                           int64_t end, const Levels& levels)
{
    m_boundaries.clear();
    m_rows.clear();
    m_window_length = 0;
    m_whole_selection = false;
    const int64_t n = series.NumPoints();
    if (n == 0)
        return;
    CAutoMarkCalculation::FindMinIndices(
        series.m_values, series.m_derivative, m_boundaries, SaturatingCast<int>(static_cast<double>(n)), upper, lower,
        SaturatingCast<int>(static_cast<double>(start)), SaturatingCast<int>(static_cast<double>(end)));
    auto measure = [&](int64_t first, int64_t last) {
        return CAutoMarkCalculation::CalculateCAParameters(series.m_values, series.m_derivative, rate, first, last,
                                                           levels.tau_fit_limit, levels.level_a, levels.level_b);
    };
    // A single boundary encloses nothing, so it is replaced by the selection's own start and end.
    // Callers can thus read m_boundaries in pairs on either path.
    if (m_boundaries.size() < 2) {
        m_whole_selection = true;
        m_boundaries = {SaturatingCast<int>(static_cast<double>(start)), SaturatingCast<int>(static_cast<double>(end))};
        m_rows.push_back(measure(start, end));
        m_window_length = end - start;
        return;
    }
    int64_t longest = 0;
    m_rows.reserve(m_boundaries.size() - 1);
    // Boundaries 100, 400 and 904 give two rows; the longer transient has 504 points, so the
    // window is 604.8, cut to 604.
    for (size_t k = 0; k + 1 < m_boundaries.size(); ++k) {
        const int64_t first = m_boundaries[k];
        const int64_t last = m_boundaries[k + 1];
        longest = std::max(longest, last - first);
        m_rows.push_back(measure(first, last));
    }
    m_window_length = static_cast<int64_t>(static_cast<double>(longest) * WINDOW_FACTOR);
}

wxString CAAverageExportText(float rate, const std::vector<double>& average)
{
    wxString text = _("Average Cycle Export \n");
    text << wxString::Format(_("Sampling Speed: %d\n"), SaturatingCast<int>(static_cast<double>(rate)));
    // In the untranslated text the space after the line break stands at the head of the next line,
    // in front of the first value.
    text << _("Ca Concentration\n ");
    for (const double v : average)
        text << wxCLocaleTextOutputStream::FormatGeneral(v) << wxT("\n");
    text << wxT("\n");
    return text;
}
