#include "CIIRBesselFilter.h"

#include <algorithm>
#include <cmath>

namespace {

// The two quadratic factors p0 / (s^2 + p1 s + p0) of the fourth-order Bessel
// polynomial s^4 + 10 s^3 + 45 s^2 + 105 s + 105.
constexpr double kP1[2] = {4.2075788, 5.79242};
constexpr double kP0[2] = {11.4878, 9.14013};
// Ratio of the prototype's -3 dB frequency to the design frequency of the low-pass.
constexpr double kBesselScale = 0.4730553;
constexpr double kPassThroughAbove = 0.264;

}  // namespace

void CIIRBesselFilter::Section::Set(double nb0, double nb1, double nb2, double na1, double na2)
{
    b0 = nb0;
    b1 = nb1;
    b2 = nb2;
    a1 = na1;
    a2 = na2;
}

CIIRBesselFilter::CIIRBesselFilter()
{
    Reset();
}

void CIIRBesselFilter::ClearHistory()
{
    SetHistory(0.0L);
    m_startup_samples.clear();
    m_startup_count = 0;
    m_startup_length = -1;
}

void CIIRBesselFilter::SetHistory(long double value)
{
    for (int i = 0; i < 3; ++i)
        m_x[i] = m_y[i] = m_z[i] = value;
    m_newest = 0;
}

void CIIRBesselFilter::Reset()
{
    ClearHistory();
    m_stage1 = Section();
    m_stage2 = Section();
}

// Bilinear transform of both prototype sections with the frequency scale k. The
// high-pass substitutes z by -z, turning a low-pass mirrored about a quarter of the
// sampling rate into the high-pass.
void CIIRBesselFilter::SetBessel(double k, bool highpass)
{
    Section* sections[2] = {&m_stage1, &m_stage2};
    for (int i = 0; i < 2; ++i)
    {
        const double g = kP0[i] * k * k;
        const double d = 1.0 + kP1[i] * k + g;
        const double b0 = g / d;
        const double b1 = 2.0 * b0;
        const double b2 = b0;
        const double a1 = (1.0 - g) * b1 / g;
        const double a2 = 1.0 - (b0 + b1 + b2 + a1);
        if (highpass)
            sections[i]->Set(b0, -b1, b2, -a1, a2);
        else
            sections[i]->Set(b0, b1, b2, a1, a2);
    }
}

bool CIIRBesselFilter::SetOnlineFilter(double fc, double f_s, int kind, int startup)
{
    Reset();
    m_sampling_rate = f_s;
    if (fc > kPassThroughAbove)
        return true;
    if (kind == 0)
    {
        SetBessel(std::tan(3.14159 * (kBesselScale * fc)), false);
    }
    else if (kind == 1)
    {
        if (startup == 1)
        {
            const int length = std::min(static_cast<int>(0.5 / fc), static_cast<int>(2.0 * f_s));
            // Fewer than two samples give nothing to average and nothing to prime with.
            if (length >= 2)
            {
                m_startup_length = length;
                m_startup_samples.reserve(static_cast<size_t>(length));
            }
        }
        // The mirrored low-pass must have its -3 dB point at 0.5 - fc, so that after
        // z -> -z the high-pass has it at fc: its scale is the reciprocal of the
        // prewarped cut-off times the prototype's -3 dB ratio.
        SetBessel(kBesselScale / std::tan(M_PI * fc), true);
    }
    return true;
}

double CIIRBesselFilter::NotchRadius(double f1)
{
    if (f1 >= 0.25)
        return 0.95;
    if (f1 >= 0.1)
        return 0.98;
    if (f1 >= 0.04)
        return 0.99;
    if (f1 >= 0.025)
        return 0.995;
    if (f1 >= 0.01)
        return 0.998;
    if (f1 >= 0.005)
        return 0.999;
    return 0.9995;
}

void CIIRBesselFilter::SetNotch(Section& section, double f, double r)
{
    const double c = std::cos(6.28318 * f);
    section.Set(1.0, -2.0 * c, 1.0, 2.0 * r * c, -r * r);
}

bool CIIRBesselFilter::SetNotchFilter(double f1, double f2)
{
    ClearHistory();
    m_stage2 = Section();
    const double r = NotchRadius(f1);
    SetNotch(m_stage1, f1, r);
    if (f2 > 0.0 && f2 < 0.5)
        SetNotch(m_stage2, f2, r);
    return true;
}

// Both sections on one sample. The new values overwrite the oldest slot of each ring.
template <bool replace_nan>
long double CIIRBesselFilter::Run(long double x)
{
    const int n1 = m_newest;             // sample n - 1
    const int n0 = n1 == 2 ? 0 : n1 + 1;  // sample n (was n - 2)
    const int n2 = n0 == 2 ? 0 : n0 + 1;  // sample n - 2
    m_x[n0] = x;
    const Section& s1 = m_stage1;
    long double y = s1.b0 * x + s1.b1 * m_x[n1] + s1.b2 * m_x[n2] + s1.a1 * m_y[n1] + s1.a2 * m_y[n2];
    if (replace_nan && std::isnan(y))
        y = m_y[n1];
    m_y[n0] = y;
    const Section& s2 = m_stage2;
    long double z = s2.b0 * y + s2.b1 * m_y[n1] + s2.b2 * m_y[n2] + s2.a1 * m_z[n1] + s2.a2 * m_z[n2];
    if (replace_nan && std::isnan(z))
        z = m_z[n1];
    m_z[n0] = z;
    m_newest = n0;
    return z;
}

double CIIRBesselFilter::ClockIn(double x)
{
    if (m_startup_count == 0)
    {
        m_startup_count = 1;
        SetHistory(x);
    }
    return static_cast<double>(Run<true>(x));
}

double CIIRBesselFilter::HPFClockIn(double x)
{
    if (m_startup_count > m_startup_length)
        return static_cast<double>(Run<false>(x));
    if (m_startup_count < m_startup_length)
    {
        ++m_startup_count;
        m_startup_samples.push_back(x);
    }
    if (m_startup_count != m_startup_length)
        return 0.0;
    // Prime the history with the mean, run the samples backwards and then forwards,
    // so that the high-pass starts without the step of its first sample.
    m_startup_count = m_startup_length + 1;
    long double sum = 0.0L;
    for (double v : m_startup_samples)
        sum += v;
    SetHistory(sum / m_startup_length);
    double out = 0.0;
    for (int i = m_startup_length - 1; i >= 2; --i)
        out = ClockIn(m_startup_samples[static_cast<size_t>(i)]);
    for (int i = 1; i <= m_startup_length - 1; ++i)
        out = ClockIn(m_startup_samples[static_cast<size_t>(i)]);
    return out;
}

void CIIRBesselFilter::GetCoefficients(int section, double coefficients[5]) const
{
    const Section& s = section == 0 ? m_stage1 : m_stage2;
    const long double values[5] = {s.b0, s.b1, s.b2, s.a1, s.a2};
    for (int i = 0; i < 5; ++i)
        coefficients[i] = static_cast<double>(values[i]);
}
