// CDisplayChannel: the Fourier transform of the selection between the cursors.
#include "CDisplayChannel.h"

#include "CZvoFFT.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Periodic Blackman window of n points (denominator n, not n - 1), so that segments laid
// end to end see the same weight at their joins.
void FillPeriodicBlackman(std::vector<double>& window, int n)
{
    window.resize(static_cast<size_t>(n));
    const double step = 2.0 * M_PI / n;
    for (int k = 0; k < n; ++k)
        window[static_cast<size_t>(k)] = 0.42 - 0.5 * std::cos(step * k) + 0.08 * std::cos(2.0 * step * k);
}

} // namespace

bool CDisplayChannel::CalculateFFT(std::vector<double>& fourier_bins, float resolution, bool warn, bool power,
                                   bool normalize)
{
    AssertGuiThread();
    const int n = static_cast<int>(std::trunc(resolution * m_window->m_current_display_speed));
    const int half = std::max(n / 2, 0);
    fourier_bins.resize(static_cast<size_t>(half), 0.0);
    // A segment of one point has no frequency above 0, and none at all gives no segment
    // count: nothing to compute.
    if (n < 2)
        return false;

    const long last_point = static_cast<long>(m_window->m_num_data_points) - 1;
    if (m_window->m_cursor1_point_index < 0 || m_window->m_cursor1_point_index > last_point)
        m_window->m_cursor1_point_index = 0;
    if (m_window->m_cursor2_point_index < 0 || m_window->m_cursor2_point_index > last_point)
        m_window->m_cursor2_point_index = last_point;
    const long c1 = m_window->m_cursor1_point_index;
    const long c2 = m_window->m_cursor2_point_index;
    if (c1 >= c2 || m_window->m_num_data_points < n)
        return false;

    const long selected = c2 - c1;
    if (selected < n && warn)
        wxLogMessage(_("Warning!. Data in selection (%d) is less than the number of points required to calculate "
                       "spectrum at requested resolution (%d). Padding with Zeros."),
                     static_cast<int>(selected), n);
    const long segments = (selected + n - 1) / n;

    std::vector<double> window;
    FillPeriodicBlackman(window, n);
    std::vector<double> re(static_cast<size_t>(n));
    std::vector<double> im(static_cast<size_t>(n));
    std::fill(fourier_bins.begin(), fourier_bins.end(), 0.0);
    CZvoFFT engine;
    engine.PlanReal(n);
    // The values past the display buffer's end (a pass that filled fewer points than the
    // display shows) count as 0, as everywhere else.
    const long held = static_cast<long>(m_display_count);
    const long usable_end = std::min(c2, held);
    for (long i = 0; i < segments; ++i) {
        const long first = c1 + i * n;
        const long filled = std::clamp(usable_end - first, 0L, static_cast<long>(n));
        std::deque<float>::const_iterator value = m_display_data.cbegin() + std::min(first, held);
        for (long k = 0; k < filled; ++k, ++value)
            re[static_cast<size_t>(k)] = *value * window[static_cast<size_t>(k)];
        std::fill(re.begin() + filled, re.end(), 0.0);
        // A length with a prime factor the transform has no pass for leaves the segment
        // untransformed: its values are no transform.
        if (engine.RealFftUpTo(re.data(), im.data(), n, half - 1) != 0) {
            std::fill(fourier_bins.begin(), fourier_bins.end(), 0.0);
            return false;
        }
        double* sums = fourier_bins.data();
        for (int j = 0; j < half; ++j) {
            const double squared = re[static_cast<size_t>(j)] * re[static_cast<size_t>(j)] +
                                   im[static_cast<size_t>(j)] * im[static_cast<size_t>(j)];
            sums[j] += power ? squared * 0.5 : std::sqrt(squared);
        }
    }

    double largest = 0.0;
    for (double& bin : fourier_bins) {
        bin /= static_cast<double>(segments);
        largest = std::max(largest, bin);
    }
    if (normalize && largest > 0.0)
        for (double& bin : fourier_bins)
            bin /= largest;
    return true;
}
