#include "CZvoFilter.h"

#include "CCompChannelSettings.h"
#include "CIIRBesselFilter.h"
#include "ZvoDotProduct.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace {

// Window value of the windowed designs (types 0 to 5) at tap h of n taps.
double WindowValue(int type, int h, int n)
{
    const double x = static_cast<double>(h) / (n - 1);
    switch (type)
    {
    case 0:
        return 0.54 - 0.46 * std::cos(2.0 * M_PI * x);
    case 2: return h <= (n - 1) / 2 ? 2.0 * x : 2.0 - 2.0 * x;
    case 3:
        return 0.5 * (1.0 - std::cos(2.0 * M_PI * x));
    case 4:
        return 0.42 - 0.5 * std::cos(2.0 * M_PI * x) + 0.08 * std::cos(4.0 * M_PI * x);
    case 5:
        return 0.35875 - 0.48829 * std::cos(2.0 * M_PI * x) + 0.14128 * std::cos(4.0 * M_PI * x) -
               0.01168 * std::cos(6.0 * M_PI * x);
    default: return 1.0;
    }
}

// Multiplies the taps by the window and scales them to unit gain at zero frequency. A
// kernel whose windowed sum is zero has no such gain and keeps its windowed taps.
void WindowAndNormalise(std::vector<double>& taps, const std::vector<double>& window)
{
    double sum = 0.0;
    for (size_t j = 0; j < taps.size(); ++j)
    {
        taps[j] *= window[j];
        sum += taps[j];
    }
    const double scale = std::fabs(sum);
    if (scale == 0.0)
        return;
    for (double& t : taps)
        t /= scale;
}

}  // namespace

float min(float a, float b)
{
    return a < b ? a : b;
}

CZvoFilter::CZvoFilter() = default;

CZvoFilter::CZvoFilter(CCompChannelSettings* definition)
{
    SetCompSettings(definition);
}

CZvoFilter::CZvoFilter(int n)
{
    SetAveraging(n);
}

CZvoFilter::~CZvoFilter() = default;

// Steps shared by every configuration: odd order, cleared ring and kernels.
void CZvoFilter::Configure(int order)
{
    if (order < 1)
        order = 1;
    if (order % 2 == 0)
        ++order;
    m_order = order;
    const size_t n = static_cast<size_t>(order);
    m_history.assign(2 * n, 0.0);
    m_history_index = order - 1;
    m_coefficients.assign(n, 0.0);
    m_low_coefficients.assign(n, 0.0);
    m_response_coefficients.assign(n, 0.0);
    m_band_mode = 0;
    m_sample_count = 0;
    m_running_average = false;
    m_window_sum = 0.0;
}

void CZvoFilter::SetParameters(float f_s, float f_low, float f_high, int order, int type)
{
    m_type = type;
    m_low_cutoff = (f_low + f_low) / f_s;
    m_high_cutoff = (f_high + f_high) / f_s;
    Configure(order);
    CalculateCoefficients();
}

void CZvoFilter::SetCompSettings(CCompChannelSettings* definition)
{
    if (definition == nullptr)
        return;
    constexpr int kSmoothing = 8;
    double* p = definition->m_parameters;  // p[0] is the sampling rate
    const double rate = p[0];
    m_type = static_cast<int>(p[4]);
    m_low_cutoff = static_cast<float>(2.0 * p[2] / rate);
    m_high_cutoff = static_cast<float>(2.0 * p[1] / rate);
    if (definition->m_function_type != kSmoothing)
    {
        // Fewer taps than one period of a cut-off cannot resolve it.
        int minimum = 0;
        if (p[1] != 0.0)
            minimum = std::max(minimum, static_cast<int>(rate / p[1] + 1));
        if (p[2] != 0.0)
            minimum = std::max(minimum, static_cast<int>(rate / p[2] + 1));
        if (p[3] < minimum)
            p[3] = minimum;
    }
    Configure(static_cast<int>(p[3]));
    if (definition->m_function_type != kSmoothing)
    {
        CalculateCoefficients();
        return;
    }
    const int smoothing = m_type;
    if (smoothing == 0)
        std::fill(m_coefficients.begin(), m_coefficients.end(), 1.0 / m_order);
    else
        savgol(m_order, smoothing - 1, static_cast<int>(p[1]));
}

void CZvoFilter::SetAveraging(int n)
{
    m_type = 0;
    Configure(n);
    std::fill(m_coefficients.begin(), m_coefficients.end(), 1.0 / m_order);
    m_running_average = true;
}

void CZvoFilter::FillIdealLowPass(std::vector<double>& taps, double f) const
{
    const int c = m_order / 2;
    taps[static_cast<size_t>(c)] = f;
    if (m_order < 3)
        return;
    for (int m = 1; m <= c; ++m)
    {
        const double v = std::sin(m * M_PI * f) / (m * M_PI);
        taps[static_cast<size_t>(c + m)] = v;
        taps[static_cast<size_t>(c - m)] = v;
    }
}

void CZvoFilter::FillBandPass(std::vector<double>& taps, double lower, double upper) const
{
    const int c = m_order / 2;
    taps[static_cast<size_t>(c)] = upper - lower;
    if (m_order < 3)
        return;
    for (int m = 1; m <= c; ++m)
    {
        const double v =
            2.0 * std::sin(m * M_PI * (upper - lower) / 2.0) * std::cos(m * M_PI * (upper + lower) / 2.0) / (m * M_PI);
        taps[static_cast<size_t>(c + m)] = v;
        taps[static_cast<size_t>(c - m)] = v;
    }
}

void CZvoFilter::DesignWindow(std::vector<double>& window) const
{
    window.assign(static_cast<size_t>(m_order), 1.0);
    // A single tap has no window to speak of: every window is 1 at its centre.
    if (m_order < 3 || m_type < 0 || m_type > 5)
        return;
    // Each value is computed once for both halves, so the window is exactly symmetric.
    for (int h = 0; h <= m_order / 2; ++h)
        window[static_cast<size_t>(h)] = window[static_cast<size_t>(m_order - 1 - h)] =
            WindowValue(m_type, h, m_order);
}

void CZvoFilter::DesignRaisedCosine()
{
    const int c = m_order / 2;
    const float f = m_high_cutoff;
    m_coefficients[static_cast<size_t>(c)] = f;
    for (int m = 1; m <= c; ++m)
    {
        const float mf = static_cast<float>(m) * f;
        const float d = (1.0f - 4.0f * (mf * mf)) * static_cast<float>(m) * static_cast<float>(M_PI);
        double v = 0.0;
        if (d != 0.0f)
            v = std::sin(m * M_PI * f) * std::cos(m * M_PI * f) / d;
        m_coefficients[static_cast<size_t>(c + m)] = v;
        m_coefficients[static_cast<size_t>(c - m)] = v;
    }
}

void CZvoFilter::CalculateCoefficients()
{
    if (m_order < 1)
        return;
    const size_t centre = static_cast<size_t>(m_order / 2);
    m_sample_count = 0;
    m_coefficients[centre] = 1.0;
    if (m_type == 12)
        return;
    if (m_type == 15)
    {
        if (m_low_cutoff == 0.0f && m_high_cutoff < 1.0f)
            DesignRaisedCosine();
        return;
    }
    if (m_type < 0 || m_type > 10)
        return;

    if (m_high_cutoff < 1.0f)
        FillIdealLowPass(m_coefficients, m_high_cutoff);
    if (m_low_cutoff > 0.0f)
        FillIdealLowPass(m_low_coefficients, m_low_cutoff);
    if (m_order < 3)
    {
        // A one-tap design passes the signal: its low-pass kernels are the unit tap.
        m_coefficients[centre] = 1.0;
        if (m_low_cutoff > 0.0f)
            m_low_coefficients[centre] = 1.0;
    }

    std::vector<double> window;
    DesignWindow(window);

    if (m_low_cutoff == 0.0f && m_high_cutoff < 1.0f)
        m_band_mode = 0;
    else if (m_low_cutoff > 0.0f && m_high_cutoff == 1.0f)
        m_band_mode = 1;
    else if (m_low_cutoff > 0.0f && m_low_cutoff < m_high_cutoff && m_high_cutoff < 1.0f)
        m_band_mode = 2;
    else if (m_low_cutoff > 0.0f && m_high_cutoff < m_low_cutoff)
        m_band_mode = 3;

    WindowAndNormalise(m_coefficients, window);
    if (m_low_cutoff > 0.0f)
        WindowAndNormalise(m_low_coefficients, window);
    DesignResponse(window);
}

// The single kernel of the chosen band, for the response preview only.
void CZvoFilter::DesignResponse(const std::vector<double>& window)
{
    std::vector<double>& r = m_response_coefficients;
    const size_t centre = static_cast<size_t>(m_order / 2);
    const double lower = m_low_cutoff;
    const double upper = m_high_cutoff;
    std::fill(r.begin(), r.end(), 0.0);
    r[centre] = 1.0;
    if (lower == 0.0 && upper < 1.0)
    {
        FillIdealLowPass(r, upper);
        WindowAndNormalise(r, window);
    }
    else if (lower > 0.0 && upper == 1.0)
    {
        std::vector<double> p(r.size(), 0.0);
        FillIdealLowPass(p, lower);
        double s = 0.0;
        for (size_t j = 0; j < r.size(); ++j)
        {
            const double wp = window[j] * p[j];
            s += (j % 2 == 0 ? wp : -wp);
            r[j] = (j == centre ? 1.0 : 0.0) - wp;
        }
        const double scale = std::fabs(1.0 - s);
        if (scale != 0.0)
            for (double& t : r)
                t /= scale;
    }
    else if (lower > 0.0 && lower < upper && upper < 1.0)
    {
        FillBandPass(r, lower, upper);
    }
    else if (upper < 1.0 && lower > upper)
    {
        std::vector<double> b(r.size(), 0.0);
        FillBandPass(b, upper, lower);
        double s = 0.0;
        for (size_t j = 0; j < r.size(); ++j)
        {
            const double wb = window[j] * b[j];
            s += wb;
            r[j] = (j == centre ? 1.0 : 0.0) - wb;
        }
        const double scale = std::fabs(1.0 - s);
        if (scale != 0.0)
            for (double& t : r)
                t /= scale;
    }
    else
    {
        WindowAndNormalise(r, window);
    }
}

void CZvoFilter::savgol(int np, int ld, int m)
{
    const int nl = (np - 1) / 2;
    const int nr = nl;
    if (np < 0 || 2 * nl + 1 > np || ld < 0 || ld > m || m > 6 || 2 * nl < m ||
        np > static_cast<int>(m_coefficients.size()))
    {
        std::fputs("\n Bad args in savgol.\n", stdout);
        std::fflush(stdout);
        return;
    }
    float a[8][8] = {};
    float b[8] = {};
    int indx[8] = {};
    for (int ipj = 0; ipj <= 2 * m; ++ipj)
    {
        float sum = ipj == 0 ? 1.0f : 0.0f;
        for (int k = 1; k <= nr; ++k)
            sum += static_cast<float>(std::pow(static_cast<double>(k), ipj));
        for (int k = 1; k <= nl; ++k)
            sum += static_cast<float>(std::pow(static_cast<double>(-k), ipj));
        const int mm = std::min(ipj, 2 * m - ipj);
        for (int imj = -mm; imj <= mm; imj += 2)
            a[1 + (ipj + imj) / 2][1 + (ipj - imj) / 2] = sum;
    }
    float d = 0.0f;
    int singular = 0;
    LUDCMP(a, m + 1, 0, indx, &d, &singular);
    b[ld + 1] = 1.0f;
    LUBKSB(a, m + 1, 0, indx, b);
    for (int k = -nl; k <= nr; ++k)
    {
        float sum = b[1];
        float fac = 1.0f;
        for (int p = 1; p <= m; ++p)
        {
            fac *= static_cast<float>(k);
            sum += b[p + 1] * fac;
        }
        m_coefficients[static_cast<size_t>(k + nl)] = sum;
    }
}

void CZvoFilter::LUDCMP(float a[][8], int n, int /*spare*/, int* indx, float* d, int* singular)
{
    constexpr float kTiny = 1.0e-12f;
    float vv[8];
    *d = 1.0f;
    *singular = 0;
    for (int i = 1; i <= n; ++i)
    {
        float big = 0.0f;
        for (int j = 1; j <= n; ++j)
            big = std::max(big, std::fabs(a[i][j]));
        if (big < kTiny)
        {
            *singular = 1;
            return;
        }
        vv[i] = 1.0f / big;
    }
    for (int j = 1; j <= n; ++j)
    {
        for (int i = 1; i < j; ++i)
        {
            float sum = a[i][j];
            for (int k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        float big = 0.0f;
        int imax = j;
        for (int i = j; i <= n; ++i)
        {
            float sum = a[i][j];
            for (int k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const float dum = vv[i] * std::fabs(sum);
            if (dum >= big)
            {
                big = dum;
                imax = i;
            }
        }
        if (j != imax)
        {
            for (int k = 1; k <= n; ++k)
                std::swap(a[imax][k], a[j][k]);
            *d = -*d;
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (std::fabs(a[j][j]) < kTiny)
            a[j][j] = kTiny;
        if (j != n)
        {
            const float dum = 1.0f / a[j][j];
            for (int i = j + 1; i <= n; ++i)
                a[i][j] *= dum;
        }
    }
}

void CZvoFilter::LUBKSB(float a[][8], int n, int /*spare*/, int* indx, float* b)
{
    int ii = 0;
    for (int i = 1; i <= n; ++i)
    {
        const int ip = indx[i];
        float sum = b[ip];
        b[ip] = b[i];
        if (ii != 0)
        {
            for (int j = ii; j <= i - 1; ++j)
                sum -= a[i][j] * b[j];
        }
        else if (sum != 0.0f)
            ii = i;
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i)
    {
        float sum = b[i];
        for (int j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

// ---------------------------------------------------------------------------------
// Filtering

void CZvoFilter::Push(double x)
{
    const int p = m_history_index;
    m_history[static_cast<size_t>(p)] = x;
    m_history[static_cast<size_t>(p + m_order)] = x;
    m_history_index = p > 0 ? p - 1 : m_order - 1;
}


// The N newest samples start at the slot just written, newest first.
double CZvoFilter::Dot(const std::vector<double>& taps) const
{
    const int newest = m_history_index + 1 == m_order ? 0 : m_history_index + 1;
    return ZvoDotProduct(taps.data(), m_history.data() + newest, m_order);
}

void CZvoFilter::Dot2(double& s1, double& s2) const
{
    const int newest = m_history_index + 1 == m_order ? 0 : m_history_index + 1;
    const double* h = m_history.data() + newest;
    switch (m_band_mode)
    {
    case 0: s1 = ZvoDotProduct(m_coefficients.data(), h, m_order), s2 = 0.0; break;
    case 1: s1 = 0.0, s2 = ZvoDotProduct(m_low_coefficients.data(), h, m_order); break;
    default: ZvoDotProduct2(m_coefficients.data(), m_low_coefficients.data(), h, m_order, s1, s2); break;
    }
}

double CZvoFilter::BandOutput(double aligned, double s1, double s2) const
{
    switch (m_band_mode)
    {
    case 1: return aligned - s2;
    case 2: return s1 - s2;
    case 3: return aligned - (s2 - s1);
    default: return s1;
    }
}

double CZvoFilter::FilterData(double x)
{
    if (m_order < 1)
        return x;
    const int64_t k = m_sample_count++;
    if (m_running_average)
        return AverageStep(x, k);
    Push(x);
    if (k < m_order / 2)
        return x;
    double s1 = 0.0;
    double s2 = 0.0;
    Dot2(s1, s2);
    return BandOutput(x, s1, s2);
}

// The running average adds the newest sample and drops the one N samples old, which the ring
// slot about to be written still holds. Once per round of the ring, and while the sum is not
// finite, the window is summed afresh: rounding cannot pile up over a long recording, and a
// value that is not a number or infinite leaves the average with its sample.
double CZvoFilter::AverageStep(double x, int64_t k)
{
    const double oldest = m_history[static_cast<size_t>(m_history_index)];
    Push(x);
    if (m_history_index == m_order - 1 || !std::isfinite(m_window_sum))
        m_window_sum = NewestSum();
    else
        m_window_sum += x - oldest;
    if (k < m_order / 2)
        return x;
    return m_window_sum * m_coefficients[0];
}

double CZvoFilter::NewestSum() const
{
    const int newest = m_history_index + 1 == m_order ? 0 : m_history_index + 1;
    const double* h = m_history.data() + newest;
    double sum = 0.0;
    for (int j = 0; j < m_order; ++j)
        sum += h[j];
    return sum;
}

double CZvoFilter::FilterHPData(double x)
{
    if (m_order < 1)
        return 0.0;
    const int64_t k = m_sample_count++;
    Push(x);
    if (k < m_order)
        return 0.0;
    return x - Dot(m_low_coefficients);
}

template <class In, class Out>
void CZvoFilter::FilterRecord(const In& in, Out& out, int n)
{
    if (m_order < 1)
        return;
    const int c = m_order / 2;
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = 0; i < n; ++i)
    {
        Push(in[i]);
        if (i < c)
            continue;
        Dot2(s1, s2);
        out[i - c] = static_cast<float>(BandOutput(in[i - c], s1, s2));
    }
    if (m_order < 3)
        return;
    for (int t = 1; t <= c; ++t)
    {
        const int e = n - c + t - 1;
        if (e < 0 || e > n - 1)
            break;
        Push(in[n - t]);
        Dot2(s1, s2);
        out[e] = static_cast<float>(BandOutput(in[e], s1, s2));
    }
}

int CZvoFilter::FilterData(const std::deque<float>& in, std::deque<float>& out, int n)
{
    if (n <= 0)
        return 0;
    if (out.size() < static_cast<size_t>(n))
        out.resize(static_cast<size_t>(n), 0.0f);
    FilterRecord(in, out, n);
    return 0;
}

int CZvoFilter::FilterArrayData(const float* in, float* out, int n)
{
    if (n > 0)
        FilterRecord(in, out, n);
    return 0;
}

int CZvoFilter::NotchFilterData(const float* in, float* out, int n, int f_s, int f, bool second_pass,
                                bool /*spare_flag*/)
{
    CIIRBesselFilter notch;
    const double rate = f_s;
    notch.SetNotchFilter(f / rate, 3.0 * f / rate);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<float>(notch.ClockIn(in[i]));
    if (second_pass)
    {
        notch.SetNotchFilter(2.0 * f / rate, 0.0);
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<float>(notch.ClockIn(out[i]));
    }
    return 0;
}

// ---------------------------------------------------------------------------------
// Response preview

int CZvoFilter::imp_response(std::vector<float>& out, int size)
{
    const int taps = static_cast<int>(m_response_coefficients.size());
    if (size < 0 || size < taps)
    {
        size = 1024;
        while (size < taps)
            size *= 2;
    }
    std::vector<COMPLEX> buffer(static_cast<size_t>(size), COMPLEX{0.0, 0.0});
    for (int j = 0; j < taps; ++j)
        buffer[static_cast<size_t>(j)].real = m_response_coefficients[static_cast<size_t>(j)];
    out.resize(static_cast<size_t>(size / 2), 0.0f);
    if (fft(buffer.data(), size) == -1)
        return -1;
    for (int k = 0; k < size / 2; ++k)
    {
        const COMPLEX& v = buffer[static_cast<size_t>(k)];
        out[static_cast<size_t>(k)] =
            static_cast<float>((std::log10(v.real * v.real + v.imag * v.imag) + 10.0) / 10.0 - 0.1);
    }
    if (!out.empty())
        out[0] = 0.0f;
    return size / 2;
}

int CZvoFilter::fft(COMPLEX* a, int n)
{
    if (n < 1 || (n & (n - 1)) != 0)
        return -1;
    if (n == 1)
        return 0;
    const int half = n / 2;
    std::vector<COMPLEX> w(static_cast<size_t>(half));
    const double theta = M_PI / half;
    w[0] = COMPLEX{1.0, 0.0};
    if (half > 1)
        w[1] = COMPLEX{std::cos(theta), -std::sin(theta)};
    for (int k = 2; k < half; ++k)
    {
        const COMPLEX& p = w[static_cast<size_t>(k - 1)];
        const COMPLEX& w1 = w[1];
        w[static_cast<size_t>(k)] = COMPLEX{p.real * w1.real - p.imag * w1.imag, p.real * w1.imag + p.imag * w1.real};
    }
    for (int span = half, stride = 1; span >= 1; span /= 2, stride *= 2)
    {
        for (int block = 0; block < n; block += 2 * span)
        {
            for (int h = 0; h < span; ++h)
            {
                COMPLEX& u = a[block + h];
                COMPLEX& v = a[block + h + span];
                const COMPLEX sum{u.real + v.real, u.imag + v.imag};
                const COMPLEX diff{u.real - v.real, u.imag - v.imag};
                const COMPLEX& t = w[static_cast<size_t>(h * stride)];
                u = sum;
                v = COMPLEX{diff.real * t.real - diff.imag * t.imag, diff.real * t.imag + diff.imag * t.real};
            }
        }
    }
    for (int i = 0, j = 0; i < n; ++i)
    {
        if (i < j)
            std::swap(a[i], a[j]);
        int bit = half;
        while (bit >= 1 && (j & bit))
        {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }
    return 0;
}

// ---------------------------------------------------------------------------------
// Window toolkit

double CZvoFilter::Sinc(double x)
{
    if (x > -1e-5 && x < 1e-5)
        return 1.0;
    return std::sin(x) / x;
}

double CZvoFilter::Bessel(double x)
{
    double sum = 0.0;
    double term = 1.0;  // (x / 2)^k / k!
    for (int k = 0; k < 10; ++k)
    {
        if (k > 0)
            term *= (x / 2.0) / k;
        sum += term * term;
    }
    return sum;
}

void CZvoFilter::BasicFIR(std::vector<double>& kernel, float f, double exponent)
{
    const int n = m_order;
    if (n < 1 || kernel.size() < static_cast<size_t>(n))
        return;
    for (int i = 0; i < n; ++i)
        kernel[static_cast<size_t>(i)] = f * Sinc((i - (n - 1) / 2) * f * M_PI);
    WindowData(kernel, n, m_type, 0.0, exponent, true);
}

void CZvoFilter::WindowData(std::vector<double>& data, int n, int type, double flat_fraction, double exponent,
                            bool normalise)
{
    if (type < 0 || type > 11)
        return;
    n = std::min(n, static_cast<int>(data.size()));
    if (n <= 0)
        return;
    double flat = type == 1 ? 0.0 : std::min(1.0, std::max(0.0, flat_fraction));
    int t = static_cast<int>(flat * n);
    if (t % 2 != 0)
        ++t;
    const int w = n - std::min(t, n);
    const int e = w + 1;
    const int c = w / 2;
    // Positions never given a taper value stay 1, so an undefined taper is all ones.
    std::vector<double> window(static_cast<size_t>(n), 1.0);
    auto theta = [e](int k) { return 2.0 * M_PI * k / e; };
    auto put = [&window, n](int pos, double v) {
        if (pos >= 0 && pos < n)
            window[static_cast<size_t>(pos)] = v;
    };
    switch (type)
    {
    case 1:
        for (int k = 1; k <= c + 1; ++k)
            put(k - 1, 1.0 - 1.93293488969227 * std::cos(theta(k)) + 1.28349769674027 * std::cos(2 * theta(k)) -
                           0.38130801681619 * std::cos(3 * theta(k)) + 0.02929730258511 * std::cos(4 * theta(k)));
        break;
    case 9:
        for (int k = 1; k <= c + 1; ++k)
            put(k - 1, 0.402 - 0.498 * std::cos(theta(k)) + 0.098 * std::cos(2 * theta(k)) +
                           0.001 * std::cos(3 * theta(k)));
        break;
    case 6:
        if (w >= 1)
        {
            const double power = std::min(10.0, std::max(0.0, exponent));
            for (int q = 0; q < w; ++q)
                put(q, std::pow(Sinc((2.0 * q + 1 - w) * M_PI / e), power));
        }
        break;
    case 10:
    {
        const int kk = c + (w % 2);
        for (int k = 1; k <= kk; ++k)
            put(k - 1, static_cast<double>(k) / kk);
        break;
    }
    case 2: break;
    default:
        if (w >= 2)
        {
            for (int k = 1; k <= c; ++k)
            {
                const double th = theta(k);
                double v = 1.0;
                switch (type)
                {
                case 0: v = 0.54 - 0.46 * std::cos(th); break;
                case 3: v = 0.5 - 0.5 * std::cos(th); break;
                case 4: v = 0.42 - 0.5 * std::cos(th) + 0.08 * std::cos(2 * th); break;
                case 5:
                    v = 0.35875 - 0.48829 * std::cos(th) + 0.14128 * std::cos(2 * th) - 0.01168 * std::cos(3 * th);
                    break;
                case 7:
                    v = 0.3535819 - 0.4891775 * std::cos(th) + 0.1365995 * std::cos(2 * th) -
                        0.0106411 * std::cos(3 * th);
                    break;
                case 8:
                    v = 0.355768 - 0.487396 * std::cos(th) + 0.144232 * std::cos(2 * th) - 0.012604 * std::cos(3 * th);
                    break;
                case 11:
                {
                    const double x = 2.7183 * (k - e / 2.0) / (e / 2.0);
                    v = std::exp(-x * x);
                    break;
                }
                default: break;
                }
                put(k - 1, v);
            }
        }
        break;
    }
    if (w >= 2)
        for (int i = 0; i < c; ++i)
            window[static_cast<size_t>(n - 1 - i)] = window[static_cast<size_t>(i)];
    if (type != 1)
        for (int i = c; i <= n - 1 - c; ++i)
            window[static_cast<size_t>(i)] = 1.0;
    if (normalise)
    {
        double mean = 0.0;
        for (double v : window)
            mean += v;
        mean /= n;
        if (mean != 0.0)
            for (double& v : window)
                v /= mean;
    }
    for (int i = 0; i < n; ++i)
        data[static_cast<size_t>(i)] *= window[static_cast<size_t>(i)];
}
