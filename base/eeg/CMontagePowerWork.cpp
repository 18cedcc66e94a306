#include "CMontagePowerWork.h"

#include "CDisplayChannel.h"
#include "CMontageBands.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

CMontagePowerWork::CMontagePowerWork(float display_speed)
{
    // A speed that is no number, or below one point per second, gives no segment.
    const float speed = std::isnan(display_speed) ? 0.0f : std::clamp(display_speed, 0.0f, 1e9f);
    m_n = static_cast<int>(speed);
    if (m_n < 1) {
        m_n = 0;
        return;
    }
    const size_t n = static_cast<size_t>(m_n);
    m_window.resize(n);
    const double two_pi = 2.0 * M_PI;
    for (size_t i = 0; i < n; ++i) {
        const double phase = two_pi * static_cast<double>(i) / m_n;
        m_window[i] = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    }
    m_re.resize(n);
    m_im.resize(n);
    m_active.resize(n);
    m_reference.resize(n);
    // Every segment has this length: its transform (of real values) is prepared once.
    m_fft.PlanReal(m_n);
}

void CMontagePowerWork::Read(const CDisplayChannel& channel, int start, std::vector<float>& values) const
{
    const std::deque<float>& data = channel.GetDisplayData();
    const long held = channel.GetNumPointsInDisplayBuffer();
    if (start >= 0 && static_cast<long>(start) + m_n <= held) {
        std::copy_n(data.begin() + start, m_n, values.begin());
        return;
    }
    for (int i = 0; i < m_n; ++i)
        values[static_cast<size_t>(i)] = channel.GetRawData(start + i);
}

bool CMontagePowerWork::Transform(const CDisplayChannel& active, const CDisplayChannel* reference, int start,
                                  float factor)
{
    Read(active, start, m_active);
    if (reference)
        Read(*reference, start, m_reference);
    // The difference of the two electrodes is taken in the display values' precision.
    double mean = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        const float x = reference ? m_active[i] - m_reference[i] : m_active[i];
        m_re[i] = static_cast<double>(x) * factor;
        mean += m_re[i];
    }
    // The segment's mean is taken off before the window: windowed, a constant offset would
    // leak into the lowest bins and count as delta power that the signal does not have.
    mean /= static_cast<double>(m_n);
    for (size_t i = 0; i < m_active.size(); ++i)
        m_re[i] = (m_re[i] - mean) * m_window[i];
    // A segment of one point holds no frequency but 0 Hz, so every band is empty. The bands
    // and the spectrum read bins below n / 2 alone.
    return m_n <= 1 || m_fft.RealFftUpTo(m_re.data(), m_im.data(), m_n, m_n / 2) == 0;
}

bool CMontagePowerWork::Segment(const CDisplayChannel& active, const CDisplayChannel* reference, int start,
                                float factor, CEEGPower& power)
{
    if (!Transform(active, reference, start, factor))
        return false;
    for (int band = 0; band < CMontageBands::NUM_BANDS; ++band) {
        const CMontageBands::Bins bins = CMontageBands::OfSecond(band, m_n);
        float sum = 0;
        for (int k = bins.first; k < bins.end; ++k) {
            const size_t at = static_cast<size_t>(k);
            const double bin_power = 0.5 * (m_re[at] * m_re[at] + m_im[at] * m_im[at]);
            sum = static_cast<float>(static_cast<double>(sum) + bin_power);
        }
        CMontageBands::Field(power, band) = sum;
    }
    return true;
}

bool CMontagePowerWork::AddSpectrum(const CDisplayChannel& active, const CDisplayChannel* reference, int start,
                                    float factor, std::vector<double>& spectrum)
{
    if (!Transform(active, reference, start, factor))
        return false;
    const size_t bins = std::min(spectrum.size(), static_cast<size_t>(m_n / 2));
    for (size_t k = 0; k < bins; ++k)
        spectrum[k] += 0.5 * (m_re[k] * m_re[k] + m_im[k] * m_im[k]);
    return true;
}

float CMontagePowerWork::UnitFactor(const CDisplayChannel& channel)
{
    return channel.m_units.Lower().Contains(wxGetTranslation(wxT("mv"))) ? 1000.0f : 1.0f;
}
