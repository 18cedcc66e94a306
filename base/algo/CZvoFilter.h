// Finite-impulse-response filters: windowed-sinc and Savitzky-Golay designs, running
// averages, per-sample and whole-record filtering, and the frequency-response preview.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

class CCompChannelSettings;

// A complex value of the preview transform: real part, then imaginary part.
struct COMPLEX
{
    double real;
    double imag;
};

// The smaller of two floats.
float min(float a, float b);

// One FIR filter of an odd number N of taps. Cut-offs are fractions of the Nyquist
// frequency (2 f / f_s). Tap j of a kernel multiplies the sample j places older than
// the newest. Configure before filtering; one thread per object.
class CZvoFilter
{
public:
    CZvoFilter();
    explicit CZvoFilter(CCompChannelSettings* definition);
    explicit CZvoFilter(int n);
    virtual ~CZvoFilter();
    CZvoFilter(const CZvoFilter&) = delete;
    CZvoFilter& operator=(const CZvoFilter&) = delete;

    // A windowed or special design from a sampling rate and two cut-offs in Hz.
    void SetParameters(float f_s, float f_low, float f_high, int order, int type);
    // A design from a computed-channel definition. Raises the definition's order to the
    // minimum that its cut-offs need and writes it back (not for smoothing channels).
    void SetCompSettings(CCompChannelSettings* definition);
    // A running average of n samples (n made odd). Per sample it keeps the window's sum,
    // so a sample costs the same for any n.
    void SetAveraging(int n);
    // Designs the three coefficient sets and the band mode from the members.
    void CalculateCoefficients();
    // Savitzky-Golay taps for np points, derivative ld and polynomial order m.
    void savgol(int np, int ld, int m);
    // LU decomposition (Crout, implicit pivoting) and back substitution of an n x n
    // system, n at most 7, indices from 1. The third argument is not read.
    static void LUDCMP(float a[][8], int n, int spare, int* indx, float* d, int* singular);
    static void LUBKSB(float a[][8], int n, int spare, int* indx, float* b);

    // One sample: the first N / 2 samples pass unchanged, then the band's output.
    double FilterData(double x);
    // One sample of the high-pass: 0 until the ring is full, then x minus the low-pass.
    double FilterHPData(double x);
    // A whole record, aligned to the input by N / 2 and continued past its end by its
    // own reflection. out is lengthened with zeros to n samples when shorter.
    int FilterData(const std::deque<float>& in, std::deque<float>& out, int n);
    int FilterArrayData(const float* in, float* out, int n);
    // A notch at f and its third harmonic (and, with second_pass, one at 2 f).
    int NotchFilterData(const float* in, float* out, int n, int f_s, int f, bool second_pass, bool spare_flag);

    // The preview kernel's response in size / 2 points (0 dB gives 0.9, 10 dB per 0.1);
    // a negative size picks a power of two from 1024 up. -1 for a refused size.
    int imp_response(std::vector<float>& out, int size);
    // Unscaled radix-2 transform with the negative exponent; -1 unless n is a power of two.
    int fft(COMPLEX* a, int n);

    // Window toolkit.
    void BasicFIR(std::vector<double>& kernel, float f, double exponent);
    void WindowData(std::vector<double>& data, int n, int type, double flat_fraction, double exponent,
                    bool normalise);
    static double Sinc(double x);
    static double Bessel(double x);

    int GetOrder() const { return m_order; }
    int GetBandMode() const { return m_band_mode; }
    int GetType() const { return m_type; }
    float GetLowCutoff() const { return m_low_cutoff; }
    float GetHighCutoff() const { return m_high_cutoff; }
    const std::vector<double>& GetCoefficients() const { return m_coefficients; }
    const std::vector<double>& GetLowCoefficients() const { return m_low_coefficients; }
    const std::vector<double>& GetResponseCoefficients() const { return m_response_coefficients; }

private:
    void Configure(int order);
    void FillIdealLowPass(std::vector<double>& taps, double f) const;
    void FillBandPass(std::vector<double>& taps, double lower, double upper) const;
    void DesignWindow(std::vector<double>& window) const;
    void DesignResponse(const std::vector<double>& window);
    void DesignRaisedCosine();
    void Push(double x);
    double AverageStep(double x, int64_t k);
    double NewestSum() const;
    double Dot(const std::vector<double>& taps) const;
    void Dot2(double& s1, double& s2) const;
    double BandOutput(double aligned, double s1, double s2) const;
    template <class In, class Out>
    void FilterRecord(const In& in, Out& out, int n);

    std::vector<double> m_coefficients;
    std::vector<double> m_low_coefficients;
    std::vector<double> m_response_coefficients;
    int m_order = 0;
    std::vector<double> m_history;
    int m_history_index = 0;
    float m_low_cutoff = 0.0f;
    float m_high_cutoff = 1.0f;
    int m_type = 0;
    int64_t m_sample_count = 0;
    int m_band_mode = 0;
    bool m_running_average = false; // set by SetAveraging
    double m_window_sum = 0;        // the sum of the N newest samples, for the running average
};
