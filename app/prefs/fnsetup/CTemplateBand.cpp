/*
 * Converts a template and its two limit curves between a record's absolute values and offsets from
 * the template, and edits those offsets. Load or SetTemplate fixes the number of points; both give
 * the three vectors the same length, which the index loops rely on. Scale turns the result into
 * fractions for drawing.
 */
#include "CTemplateBand.h"

#include "CCompChannelSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CTemplateBand::Load(const CCompChannelSettings& record)
{
    const std::vector<double>& extra = record.m_extra_parameters;
    const double stored = record.m_parameters[2];
    // Whole points only: 10 extra values hold 3. The length is compared as a double before the
    // cast, since casting one too large for size_t is undefined. A length of 5.7 gives 5 points
    // with 30 values, but 4 with 12.
    const size_t third = extra.size() / 3;
    // A length that is no number or below 0 holds no points.
    const size_t n = !(stored >= 0) ? 0 : (stored < static_cast<double>(third) ? static_cast<size_t>(stored) : third);
    m_template.assign(n, 0.0f);
    m_high_offsets.assign(n, 0.0f);
    m_low_offsets.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        m_template[i] = static_cast<float>(extra[i]);
        // Taken from the template already rounded to float, because Store adds the offset back to
        // that same rounded value.
        m_high_offsets[i] = static_cast<float>(extra[n + i] - static_cast<double>(m_template[i]));
        m_low_offsets[i] = static_cast<float>(extra[2 * n + i] - static_cast<double>(m_template[i]));
    }
}

void CTemplateBand::Store(CCompChannelSettings& record) const
{
    const size_t n = m_template.size();
    record.m_parameters[2] = static_cast<double>(n);
    std::vector<double>& extra = record.m_extra_parameters;
    // Replaces the whole vector, so values from a longer template do not linger. One point of 2
    // with offsets +0.5 and -0.5 is stored as 2, 2.5, 1.5.
    extra.assign(3 * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        extra[i] = m_template[i];
        extra[n + i] = m_template[i] + m_high_offsets[i];
        extra[2 * n + i] = m_template[i] + m_low_offsets[i];
    }
}

void CTemplateBand::SetTemplate(std::vector<float> values)
{
    m_template = std::move(values);
    m_high_offsets.assign(m_template.size(), 0.0f);
    m_low_offsets.assign(m_template.size(), 0.0f);
}

void CTemplateBand::SetFixed(float v)
{
    std::fill(m_high_offsets.begin(), m_high_offsets.end(), v);
    std::fill(m_low_offsets.begin(), m_low_offsets.end(), -v);
}

void CTemplateBand::Reset(Curve curve)
{
    std::vector<float>& offsets = Offsets(curve);
    std::fill(offsets.begin(), offsets.end(), 0.0f);
}

void CTemplateBand::BlockMove(Curve curve, float delta)
{
    for (float& offset : Offsets(curve))
        offset += delta;
}

void CTemplateBand::FreehandMove(Curve curve, int x0, int width, double delta)
{
    std::vector<float>& offsets = Offsets(curve);
    // The width must not be 0, or point x0 itself would divide 0 by 0. With width 2 this is 8, so
    // a point 2 away moves by exp(-4/8), about 0.61 of delta.
    const double spread = 2.0 * static_cast<double>(width) * static_cast<double>(width);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const double from = static_cast<double>(i) - static_cast<double>(x0);
        offsets[i] = static_cast<float>(offsets[i] + delta * std::exp(-from * from / spread));
    }
}

bool CTemplateBand::Scale(double bottom, double top, std::deque<float>& templ, std::deque<float>& high,
                          std::deque<float>& low) const
{
    const double span = top - bottom;
    // Tested before the traces are cleared, so a refusal leaves them intact. A NaN span passes the
    // first comparison and is caught by isfinite.
    if (m_template.empty() || !(span != 0) || !std::isfinite(span))
        return false;
    templ.clear();
    high.clear();
    low.clear();
    for (size_t i = 0; i < m_template.size(); ++i) {
        // With range -5 to 5, a template value of 0 and a high offset of 1, d is 5 and the
        // fractions are 0.5 and 0.6. Values outside the range are not clipped.
        const double d = m_template[i] - bottom;
        templ.push_back(static_cast<float>(d / span));
        high.push_back(static_cast<float>((d + m_high_offsets[i]) / span));
        low.push_back(static_cast<float>((d + m_low_offsets[i]) / span));
    }
    return true;
}
