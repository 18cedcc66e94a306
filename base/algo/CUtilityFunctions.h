// Small numeric helpers shared by the algorithms, the charts and the analysis modules.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include "CZvoColour.h"

// Static helpers only: time and number labels, entropies, the error function, cubic
// splines and colour scales. Nothing is kept between calls.
class CUtilityFunctions
{
public:
    // Label of the time t (seconds). With mode 2 and a start time, the time of day.
    static wxString MyFormatTime(double t, bool bare, wxDateTime const* start, int mode, int precision);
    // Short label of a number with an SI letter (K, M, m, u).
    static wxString GetFormattedValue(double v);

    // Approximate and sample entropy of x[0..n-1], template length m, tolerance r * sd.
    static double ApEn(double const* x, unsigned int m, double r, unsigned int n, double sd);
    static double SmEn(double const* x, unsigned int m, double r, unsigned int n, double sd);

    // Error function (Abramowitz and Stegun 7.1.26, absolute error below 1.5e-7).
    static double erf(double x);

    // Cubic spline through (x[i], y[i]), i = 1..n (arrays indexed from 1); an end slope
    // above 0.99e30 makes that end natural. Fills y2[1..n] with the second derivatives.
    static void spline(float* x, float* y, int n, float yp1, float ypn, float* y2);
    // Value at x of the spline that spline() prepared.
    static void splint(float* xa, float* ya, float* y2a, int n, float x, float* y);

    // h in degrees [0, 360), s and v in [0, 1]; r, g, b in [0, 1].
    static void HSVtoRGB(float* r, float* g, float* b, float h, float s, float v);
    // Colour of value on the scale from 0 (blue) to max (red).
    static CZvoColour GetPointColour(float value, float max);
};
