// Per-sample recursive filter: fourth-order Bessel low-pass or high-pass, or notches.
#pragma once

#include <vector>

// Two cascaded second-order sections in extended precision. Frequencies are fractions
// of the sampling rate (0.5 is the Nyquist frequency). Each section computes
//   out(n) = b0 in(n) + b1 in(n-1) + b2 in(n-2) + a1 out(n-1) + a2 out(n-2).
class CIIRBesselFilter
{
public:
    CIIRBesselFilter();

    // Back to pass-through with a cleared history; the sampling rate stays.
    void Reset();
    // Bessel filter at the cut-off fc: kind 0 low-pass, 1 high-pass, else pass-through.
    // startup 1 makes the high-pass start from the mean of its first samples.
    bool SetOnlineFilter(double fc, double f_s, int kind, int startup);
    // A notch at f1 and, when 0 < f2 < 0.5, a second one at f2.
    bool SetNotchFilter(double f1, double f2);

    // One sample through both sections; the first sample starts the history in its
    // steady state, and a section result that is not a number is replaced by the
    // section's previous output.
    double ClockIn(double x);
    // The high-pass with start-up: 0 while collecting, then filtered samples.
    double HPFClockIn(double x);

    // The coefficients b0, b1, b2, a1, a2 of section 0 or 1, as they are added.
    void GetCoefficients(int section, double coefficients[5]) const;

private:
    struct Section
    {
        long double b0 = 1.0L, b1 = 0.0L, b2 = 0.0L, a1 = 0.0L, a2 = 0.0L;
        void Set(double nb0, double nb1, double nb2, double na1, double na2);
    };
    void ClearHistory();
    void SetHistory(long double value);
    void SetBessel(double k, bool highpass);
    void SetNotch(Section& section, double f, double r);
    static double NotchRadius(double f1);
    template <bool replace_nan>
    long double Run(long double x);

    double m_sampling_rate = 0.0;
    int m_startup_length = -1;
    Section m_stage1;
    Section m_stage2;
    // Histories of the section 1 input (x), the section 1 output, which is also the
    // section 2 input (y), and the section 2 output (z), as rings of three: slot
    // m_newest holds sample n, the slot after it sample n - 2, the one after that n - 1.
    long double m_x[3] = {};
    long double m_y[3] = {};
    long double m_z[3] = {};
    int m_newest = 0;
    int m_startup_count = 0;
    std::vector<double> m_startup_samples;
};
