/*
 * Follows the checked loops in step from their end-diastolic points and fits a line through their
 * pressure-volume points at each step. The slopes become E(t), from which the largest with its
 * step and the smallest are kept. All results are reset at the start of a run, while the report
 * text is appended to.
 */
#include "CPVLoopElastance.h"

#include "CAutoMarkCalculation.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <cmath>

void CPVLoopElastance::Run(const Input& input, wxString& report)
{
    using Row = CAutoMarkCalculation::PVLoopRow;
    m_elastance_values.clear();
    m_elastance_steps.clear();
    m_emax_value = 0.0;
    m_emin_value = 1000000.0;
    m_emax_step = 0;
    const float rate = input.rate;
    int steps = SaturatingCast<int>(double(rate / 10.0f));
    const std::vector<std::vector<double>>& rows = *input.rows;
    if (!rows.empty() && rows[0].size() > Row::PV_ROW_HEART_RATE) {
        // A first loop without a heart rate has no beat to span: no step.
        const double hr = rows[0][Row::PV_ROW_HEART_RATE];
        // At 1000 points per second and a rate of 70, floor(6000 / 70) = 85 gives 850 steps of a
        // beat of about 857 points. The -1 keeps the loop below from running at all.
        steps = hr > 0.0 && std::isfinite(hr) ? SaturatingCast<int>(std::floor(double(rate) * 6.0 / hr) * 10.0) : -1;
    }
    // No step reaches past the displayed points.
    steps = int(std::min<int64_t>(steps, input.num_points));
    m_emax_steps = steps;
    const std::deque<float>& pressure = *input.pressure;
    const std::deque<float>& volume = *input.volume;
    const int64_t available = std::min<int64_t>({input.num_points, int64_t(pressure.size()), int64_t(volume.size())});
    for (int t = 0; t <= steps; ++t) {
        double n = 0.0, sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0;
        for (size_t j = 0; j < rows.size(); ++j) {
            if (j >= input.checked->size() || !(*input.checked)[j] || rows[j].size() <= Row::PV_ROW_ED)
                continue;
            const int64_t s = SaturatingCast<int64_t>(rows[j][Row::PV_ROW_ED] + t);
            if (s < 0 || s >= available)
                continue;
            const double x = double(volume[size_t(s)]) - input.v0;
            const double y = pressure[size_t(s)];
            n += 1.0;
            sx += x;
            sy += y;
            sxy += x * y;
            sxx += x * x;
        }
        if (n <= 0.0)
            continue;
        // The points (10, 20) and (20, 40) give (1000 - 30 * 60 / 2) / (500 - 30 * 30 / 2) = 100 /
        // 50 = 2. A single loop gives 0 / 0, which the next test drops.
        const double e = (sxy - sx * sy / n) / (sxx - sx * sx / n);
        if (!std::isfinite(e))
            continue;
        // The comparison is strict, so the earliest of equal maxima keeps its step, and Emax stays
        // 0 when no slope is positive.
        if (e > m_emax_value) {
            m_emax_value = e;
            m_emax_step = t;
        }
        if (e < m_emin_value)
            m_emin_value = e;
        m_elastance_values.push_back(e);
        m_elastance_steps.push_back(t);
    }
    report += wxString::Format(_("Emax = \t%.3f\t at \t%g\t msec after ED\n"), m_emax_value,
                               rate > 0.0f ? m_emax_step * 1000.0 / double(rate) : 0.0);
}
