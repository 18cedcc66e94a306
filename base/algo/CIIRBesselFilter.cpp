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

// One section step: shifts the input history, forms the output and shifts it in.
template <class S>
inline long double Step(const S& c, long double* in, const long double* out, long double x)
{
    in[0] = in[1];
    in[1] = in[2];
    in[2] = x;
    return c.b0 * in[2] + c.b1 * in[1] + c.b2 * in[0] + c.a1 * out[2] + c.a2 * out[1];
}

inline void Push(long double* out, long double y)
{
    out[0] = out[1];
    out[1] = out[2];
    out[2] = y;
}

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
        m_x[i] = m_y[i] = m_u[i] = m_z[i] = value;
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

double CIIRBesselFilter::ClockIn(double x)
{
    if (m_startup_count == 0)
    {
        m_startup_count = 1;
        SetHistory(x);
    }
    long double y = Step(m_stage1, m_x, m_y, x);
    if (std::isnan(y))
        y = m_y[2];
    Push(m_y, y);
    long double z = Step(m_stage2, m_u, m_z, y);
    if (std::isnan(z))
        z = m_z[2];
    Push(m_z, z);
    return static_cast<double>(z);
}

double CIIRBesselFilter::HPFClockIn(double x)
{
    if (m_startup_count > m_startup_length)
    {
        const long double y = Step(m_stage1, m_x, m_y, x);
        Push(m_y, y);
        const long double z = Step(m_stage2, m_u, m_z, y);
        Push(m_z, z);
        return static_cast<double>(z);
    }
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
