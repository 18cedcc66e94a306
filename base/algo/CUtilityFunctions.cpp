/*
 * Independent helpers that keep no state between calls: display text for times and magnitudes,
 * entropy measures of a sample series, numerical routines and colour mapping. Both entropies use
 * the same template comparison, with r times sd as the tolerance. The spline pair has an order:
 * the first routine fills the second derivatives, which the second then needs, together with the
 * same knots, for each interpolated point. Those two index their arrays from 1 to n, while the
 * entropies count from 0.
 */
#include "CUtilityFunctions.h"

#include <wx/intl.h>

#include <cmath>
#include <cstdio>
#include <vector>

// The hour test has to precede the minute test, since a t above 3600 is also above 60. bare
// matters only below one second, precision only from one second up to 3600.
wxString CUtilityFunctions::MyFormatTime(double t, bool bare, wxDateTime const* start, int mode, int precision)
{
    if (mode == 2 && start != nullptr)
    {
        const double whole = std::trunc(t);
        // The whole seconds are scaled as integers and the fraction is added separately: t = 1.25
        // adds 1000 and then 250 ms to the start time.
        const wxLongLong ms = wxLongLong(static_cast<wxLongLong_t>(whole) * 1000) +
                              static_cast<wxLongLong_t>(t * 1000.0 - whole * 1000.0) + start->GetValue();
        return wxDateTime(ms).Format("%X");
    }
    // Negative times end here as well.
    if (t < 0.00001)
        return "0";
    if (t < 1.0)
    {
        const double ms = t * 1000.0;
        if (bare)
            return wxString::Format("%g", ms);
        return wxString::Format("%g %s", ms, wxGetTranslation("msec"));
    }
    if (t > 3600.0)
    {
        // 3745.5 s gives 1 hour, a rest of 145.5 s, then 2 minutes and 25.5 s.
        const int hours = static_cast<int>(t / 3600.0);
        const double rest = t - hours * 3600.0;
        const int minutes = static_cast<int>(rest / 60.0);
        const float seconds = static_cast<float>(rest - minutes * 60.0);
        return wxString::Format(" %d:%02d:%2.3f ", hours, minutes, seconds);
    }
    if (t > 60.0)
    {
        const int minutes = static_cast<int>(t / 60.0);
        const float seconds = static_cast<float>(t - minutes * 60.0);
        if (precision > 0)
        {
            // The precision becomes part of the format: with 2 it is " %d:%02.2f", so 75.5 s
            // prints as " 1:15.50".
            const wxString format = wxString(" %d:%02.") + wxString::Format("%d", precision) + "f";
            return wxString::Format(format, minutes, seconds);
        }
        return wxString::Format(" %d:%.3g", minutes, seconds);
    }
    const wxString sec = wxGetTranslation("sec");
    if (precision <= 0)
        return wxString::Format("%.3g ", t) + sec;
    if (precision == 1)
        return wxString::Format("%.1f", t) + sec;
    const wxString format = wxString("%.") + wxString::Format("%d", precision) + "f %s";
    return wxString::Format(format, t, sec);
}

wxString CUtilityFunctions::GetFormattedValue(double v)
{
    // The magnitude alone selects the prefix, so negative values scale alike and keep their sign
    // in v. The limits are exclusive: 1000 stays without a prefix.
    const float a = static_cast<float>(std::fabs(v));
    wxString letter;
    if (a > 1000000.0f)
    {
        letter = "M";
        v /= 1000000.0;
    }
    else if (a > 1000.0f)
    {
        letter = "K";
        v /= 1000.0;
    }
    else if (a < 0.000001f)
    {
        if (v == 0.0)
            return "0";
        letter = "u";
        v *= 1000000.0;
    }
    else if (a < 0.001f)
    {
        letter = "m";
        v *= 1000.0;
    }
    wxString text = wxString::Format("%g", v);
    // The length includes sign and decimal point. 1234 scales to "1.234", five characters, and
    // stays; 12345 scales to "12.345", six, and is shortened to "12".
    if (text.length() >= 6)
        text = wxString::Format("%.2g", v);
    return text + letter;
}

namespace {

// True when the m points from i and from j all lie within d of each other.
bool TemplatesMatch(double const* x, unsigned int i, unsigned int j, unsigned int m, double d)
{
    for (unsigned int k = 0; k < m; ++k)
    {
        if (std::fabs(x[i + k] - x[j + k]) > d)
            return false;
    }
    return true;
}

}  // namespace

double CUtilityFunctions::ApEn(double const* x, unsigned int m, double r, unsigned int n, double sd)
{
    const double d = r * sd;
    // Stopping m short of the end keeps x[i + m] inside the series: n = 100 and m = 2 give 98
    // templates, the last reading x[99]. The comparison stops the unsigned difference from
    // wrapping.
    const unsigned int templates = n > m ? n - m : 0;
    double sum = 0.0;
    for (unsigned int i = 0; i < templates; ++i)
    {
        unsigned int b = 0;
        unsigned int a = 0;
        // j also passes through i, so each template counts itself as a match, unlike in SmEn.
        for (unsigned int j = 0; j < templates; ++j)
        {
            if (!TemplatesMatch(x, i, j, m, d))
                continue;
            ++b;
            if (std::fabs(x[i + m] - x[j + m]) <= d)
                ++a;
        }
        if (a > 0 && b > 0)
            sum += std::log(static_cast<double>(b) / a);
    }
    return sum / templates;
}

double CUtilityFunctions::SmEn(double const* x, unsigned int m, double r, unsigned int n, double sd)
{
    const double d = r * sd;
    const unsigned int templates = n > m ? n - m : 0;
    if (templates == 0)
        return 0.0;
    double b = 0.0;
    double a = 0.0;
    for (unsigned int i = 0; i < templates; ++i)
    {
        // Starting after i counts each pair once and leaves out self-matches. The counts run over
        // all pairs before one logarithm is taken: b = 10 and a = 5 give ln 2, about 0.693.
        for (unsigned int j = i + 1; j < templates; ++j)
        {
            if (!TemplatesMatch(x, i, j, m, d))
                continue;
            b += 1.0;
            if (std::fabs(x[i + m] - x[j + m]) <= d)
                a += 1.0;
        }
    }
    if (a > 0.0 && b > 0.0)
        return std::log(b / a);
    return 0.0;
}

double CUtilityFunctions::erf(double x)
{
    // The polynomial is evaluated for |x| only; the return statement restores the sign by odd
    // symmetry.
    const double t = 1.0 / (1.0 + 0.3275911 * std::fabs(x));
    const double y =
        1.0 - t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429)))) *
                  std::exp(-x * x);
    return x >= 0.0 ? y : -y;
}

// Solves the tridiagonal system for the second derivatives at the knots. x must be strictly
// increasing, and x, y and y2 need n + 1 elements because element 0 is unused. An end slope above
// 0.99e30 selects a zero second derivative at that end.
void CUtilityFunctions::spline(float* x, float* y, int n, float yp1, float ypn, float* y2)
{
    if (n < 2)
        return;
    std::vector<float> u(static_cast<size_t>(n));
    if (yp1 > 0.99e30f)
        y2[1] = u[1] = 0.0f;
    else
    {
        y2[1] = -0.5f;
        u[1] = (3.0f / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
    }
    // Forward elimination: y2 temporarily holds the factors that the back substitution below
    // multiplies by the already final y2[k + 1].
    for (int i = 2; i <= n - 1; ++i)
    {
        const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0f) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0f * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    float qn = 0.0f;
    float un = 0.0f;
    if (!(ypn > 0.99e30f))
    {
        qn = 0.5f;
        un = (3.0f / (x[n] - x[n - 1])) * (ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0f);
    for (int k = n - 1; k >= 1; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

void CUtilityFunctions::splint(float* xa, float* ya, float* y2a, int n, float x, float* y)
{
    int klo = 1;
    int khi = n;
    // Bisection keeps the interval between neighbouring knots; an x outside the table ends in the
    // first or last interval and is extrapolated.
    while (khi - klo > 1)
    {
        const int k = (khi + klo) >> 1;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    const float h = xa[khi] - xa[klo];
    if (h == 0.0f)
    {
        std::fputs("Error: Bad xa input to routine splint.\n", stdout);
        std::fflush(stdout);
    }
    // a and b add up to 1. At a knot one is 1 and the other 0, the cubic terms vanish and the
    // tabulated value results.
    const float a = (xa[khi] - x) / h;
    const float b = (x - xa[klo]) / h;
    *y = a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0f;
}

void CUtilityFunctions::HSVtoRGB(float* r, float* g, float* b, float h, float s, float v)
{
    if (s == 0.0f)
    {
        *r = *g = *b = v;
        return;
    }
    const float sector = h / 60.0f;
    // Hue is in degrees, from 0 to below 360. With h = 90 and s = v = 1, i is 1 and f is 0.5,
    // giving (0.5, 1, 0).
    const int i = static_cast<int>(std::floor(sector));
    const float f = sector - i;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
    case 0: *r = v, *g = t, *b = p; break;
    case 1: *r = q, *g = v, *b = p; break;
    case 2: *r = p, *g = v, *b = t; break;
    case 3: *r = p, *g = q, *b = v; break;
    case 4: *r = t, *g = p, *b = v; break;
    default: *r = v, *g = p, *b = q; break;
    }
}

CZvoColour CUtilityFunctions::GetPointColour(float value, float max)
{
    // Without a usable scale every value shows as the bottom of the scale.
    if (!(max > 0.0f) || !std::isfinite(max) || !std::isfinite(value))
        return CZvoColour(0, 0, 255);
    // The scale runs backwards, from blue at 0 (hue 240) through green at half of max (hue 120) to
    // red at max (hue 0).
    float hue = 240.0f - value * 240.0f / max;
    // Without the clamp a value above max would get a negative hue and fall into the default case,
    // which starts at blue.
    hue = std::min(240.0f, std::max(0.0f, hue));
    const float c = hue / 60.0f;
    const int i = static_cast<int>(std::floor(c));
    const float f = c - i;
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    switch (i)
    {
    case 0: red = 1.0f, green = f, blue = 0.0f; break;
    case 1: red = 1.0f - f, green = 1.0f, blue = 0.0f; break;
    case 2: red = 0.0f, green = 1.0f, blue = f; break;
    case 3: red = 0.0f, green = 1.0f - f, blue = 1.0f; break;
    default: red = f, green = 0.0f, blue = 1.0f; break;
    }
    // Fractions are truncated: 0.5 becomes 127.
    auto component = [](float x) { return static_cast<uint8_t>(static_cast<int>(x * 255.0f)); };
    return CZvoColour(component(red), component(green), component(blue), 255);
}
