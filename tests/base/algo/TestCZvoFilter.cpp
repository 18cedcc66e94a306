/*
 * Checks CZvoFilter through its public calls: a design is made from cut-offs, a tap count and a
 * type, and then the taps or the filtered samples are compared with values worked out by hand.
 * Designs come in either through SetParameters or through a settings block handed to the
 * constructor, which may write a longer order back into that block. Sample-by-sample calls depend
 * on the samples fed before them, so the tests build a fresh filter for a new case and feed it in
 * order. The later tests cover whole records, the response preview with its transform, the window
 * helpers and the notch.
 */
#include "CCompChannelSettings.h"
#include "CZvoFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numeric>

namespace {

// Takes the high cut-off before the low one, the reverse of SetParameters, so swapped arguments
// would still compile but give another band. With function 8 the slot for the high cut-off holds
// the polynomial order instead.
CCompChannelSettings Definition(double fs, double high, double low, double order, double type, int function = 7)
{
    CCompChannelSettings s;
    s.m_parameters[0] = fs;
    s.m_parameters[1] = high;
    s.m_parameters[2] = low;
    s.m_parameters[3] = order;
    s.m_parameters[4] = type;
    s.m_function_type = function;
    return s;
}

// The sum of the taps is the filter's gain for a constant input. The start value 0.0 keeps the
// running total a double; an integer 0 would truncate at each addition.
double Sum(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

// True for a single 1 in the middle and zeros elsewhere, a filter that only delays: 21 taps need
// the 1 at index 10. The comparison is exact, and an empty vector also returns true.
bool IsUnitTap(const std::vector<double>& v)
{
    for (size_t j = 0; j < v.size(); ++j)
        if (v[j] != (j == v.size() / 2 ? 1.0 : 0.0))
            return false;
    return true;
}

}  // namespace

TEST(CZvoFilter, LowPassDesignIsSymmetricWithUnitGain)
{
    CZvoFilter f;
    // The even order 10 becomes 11 taps, which gives the symmetric design a centre tap at index 5.
    f.SetParameters(1000, 0, 50, 10, 0);
    ASSERT_EQ(f.GetOrder(), 11);
    EXPECT_EQ(f.GetBandMode(), 0);
    const std::vector<double>& c = f.GetCoefficients();
    EXPECT_NEAR(Sum(c), 1.0, 1e-15);
    for (int j = 0; j < 5; ++j)
        EXPECT_DOUBLE_EQ(c[static_cast<size_t>(j)], c[static_cast<size_t>(10 - j)]);
    EXPECT_GT(c[5], c[4]);
    EXPECT_GT(c[5], c[6]);
}

TEST(CZvoFilter, BandModeFromTheCutOffs)
{
    struct Case
    {
        float low, high;
        int mode;
    };
    // The mode follows from the order of the two cut-offs and half the sampling rate, here 500: no
    // low cut-off is a low-pass (0), a high one at 500 a high-pass (1), low below high a band-pass
    // (2), low above high a band-stop (3). A cut-off beyond 500 or two equal ones report 0.
    const Case cases[] = {{0, 40, 0}, {10, 500, 1}, {10, 40, 2}, {40, 10, 3}, {10, 700, 0}, {10, 10, 0}};
    for (const Case& c : cases)
    {
        CZvoFilter f;
        f.SetParameters(1000, c.low, c.high, 51, 0);
        EXPECT_EQ(f.GetBandMode(), c.mode) << c.low << "-" << c.high;
    }
}

TEST(CZvoFilter, MinimumOrderIsWrittenBack)
{
    struct Case
    {
        double high, low, order;
        int function;
        double written;
    };
    // The minimum comes from the low cut-off when there is one, otherwise from the high one. In
    // the last row 1000 / 5 + 1 = 201 would exceed 51, yet function 8 leaves the order alone.
    const Case cases[] = {
        {40, 5, 51, 7, 201},   // int(1000 / 5 + 1)
        {40, 0, 11, 7, 26},    // int(1000 / 40 + 1); the filter itself gets 27 taps
        {40, 0, 51, 7, 51},    // already long enough
        {0, 0, 11, 12, 11},    // no cut-off, no minimum
        {2, 5, 51, 8, 51},     // smoothing channels keep their window length
    };
    for (const Case& c : cases)
    {
        // Built anew for each row because the constructor changes slot 3 of the block it is given.
        CCompChannelSettings s = Definition(1000, c.high, c.low, c.order, 0, c.function);
        CZvoFilter f(&s);
        EXPECT_EQ(s.m_parameters[3], c.written) << c.high << " " << c.low;
        // The written order may be even, as 26 is, but the filter's own tap count must be odd.
        EXPECT_EQ(f.GetOrder() % 2, 1);
    }
}

TEST(CZvoFilter, PassThroughTypes)
{
    // These types ignore the cut-offs: 10 and 40 would otherwise give band mode 2, but the mode
    // stays 0.
    for (int type : {11, 12, 13, 14, 16, 20, -1})
    {
        CZvoFilter f;
        f.SetParameters(1000, 10, 40, 21, type);
        EXPECT_TRUE(IsUnitTap(f.GetCoefficients())) << type;
        EXPECT_EQ(f.GetBandMode(), 0) << type;
    }
    // The raised cosine needs a pure low-pass.
    CZvoFilter f;
    f.SetParameters(1000, 10, 40, 21, 15);
    EXPECT_TRUE(IsUnitTap(f.GetCoefficients()));
}

TEST(CZvoFilter, RaisedCosineLowPass)
{
    CZvoFilter f;
    f.SetParameters(1000, 0, 50, 51, 15);  // normalised cut-off 0.1
    const std::vector<double>& c = f.GetCoefficients();
    // The taps at distance 5 from the centre are where the divisor vanishes, so they must be
    // exactly zero rather than infinite or NaN.
    EXPECT_EQ(c[25 + 5], 0.0);  // d = (1 - 4 (5 x 0.1)^2) 5 pi = 0
    EXPECT_EQ(c[25 - 5], 0.0);
    EXPECT_NEAR(c[25], 0.1, 1e-8);
    // Unlike types 0 to 10, this design is not rescaled to a sum of one.
    EXPECT_NEAR(Sum(c), 0.90, 0.01);
}

TEST(CZvoFilter, WindowsOfTheDesigns)
{
    // Rectangular window: the taps are the normalised ideal low-pass.
    CZvoFilter rect;
    rect.SetParameters(1000, 0, 100, 5, 1);
    // Bartlett of 5 taps is 0, 0.5, 1, 0.5, 0: the end taps vanish.
    CZvoFilter bartlett;
    bartlett.SetParameters(1000, 0, 100, 5, 2);
    const std::vector<double>& r = rect.GetCoefficients();
    const std::vector<double>& b = bartlett.GetCoefficients();
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(b[4], 0.0);
    // The rectangular taps already carry their own scale, but it cancels here: windowing them by
    // 0.5, 1, 0.5 and dividing by the new sum must give the Bartlett taps.
    const double sum = r[2] + 0.5 * r[1] + 0.5 * r[3];
    EXPECT_NEAR(b[1], 0.5 * r[1] / sum, 1e-15);
    EXPECT_NEAR(b[2], r[2] / sum, 1e-15);
    for (int type = 0; type <= 10; ++type)
    {
        CZvoFilter f;
        f.SetParameters(1000, 0, 123, 31, type);
        const std::vector<double>& c = f.GetCoefficients();
        for (int j = 0; j < 15; ++j)
            EXPECT_DOUBLE_EQ(c[static_cast<size_t>(j)], c[static_cast<size_t>(30 - j)]) << type;
        EXPECT_NEAR(Sum(c), 1.0, 1e-14) << type;
    }
}

TEST(CZvoFilter, OneTapDesignsPassTheSignal)
{
    for (int type : {0, 2, 3, 4, 5})
    {
        CZvoFilter f;
        // Order 0 gives one tap. A window formula that divides by N - 1 has no value at N = 1, so
        // the tap has to come out as exactly 1.
        f.SetParameters(1000, 0, 100, 0, type);
        ASSERT_EQ(f.GetOrder(), 1);
        EXPECT_EQ(f.GetCoefficients()[0], 1.0) << type;
        EXPECT_EQ(f.GetResponseCoefficients()[0], 1.0) << type;
        EXPECT_EQ(f.FilterData(3.5), 3.5);
        EXPECT_EQ(f.FilterData(-2.0), -2.0);
    }
}

TEST(CZvoFilter, SavitzkyGolayTaps)
{
    // For function 8 the arguments mean polynomial order 2, window 5 and type 1, plain smoothing.
    // The expected taps add up to 35 / 35, so a constant keeps its level.
    CCompChannelSettings s = Definition(1000, 2, 0, 5, 1, 8);
    CZvoFilter f(&s);
    const double expected[] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(f.GetCoefficients()[static_cast<size_t>(j)], expected[j], 1e-6);

    // Moving-average smoothing: every tap 1 / N.
    CCompChannelSettings avg = Definition(1000, 2, 0, 7, 0, 8);
    CZvoFilter a(&avg);
    for (double c : a.GetCoefficients())
        EXPECT_DOUBLE_EQ(c, 1.0 / 7);

    // A ramp rising by 1 per sample reads -1 through the first-derivative kernel, as
    // the kernel is laid oldest-sample-last.
    CCompChannelSettings d1 = Definition(1000, 2, 0, 5, 2, 8);
    CZvoFilter derivative(&d1);
    double out = 0.0;
    // Twelve samples more than fill the five-tap window. The last output sees 11, 10, 9, 8, 7
    // against -0.2, -0.1, 0, 0.1, 0.2, which is -2.2 - 1.0 + 0.8 + 1.4 = -1.
    for (int i = 0; i < 12; ++i)
        out = derivative.FilterData(i);
    EXPECT_NEAR(out, -1.0, 1e-5);
}

TEST(CZvoFilter, SavitzkyGolayBadArgumentsLeaveZeros)
{
    struct Case
    {
        double order;  // polynomial order
        double window;
        double type;
    };
    // A window of 3 has nl = 1 point on each side, and 2 is less than order 3. Type 5 asks for the
    // fourth derivative, since type 2 is the first, and that exceeds order 2.
    const Case cases[] = {{7, 15, 1}, {3, 3, 1}, {2, 5, 5}};  // m > 6; 2 nl < m; ld > m
    for (const Case& c : cases)
    {
        CCompChannelSettings s = Definition(1000, c.order, 0, c.window, c.type, 8);
        // The capture has to start before the constructor, as the design and its message happen
        // there. Reading the captured text ends the capture, which lets the next row start a new
        // one.
        testing::internal::CaptureStdout();
        CZvoFilter f(&s);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n Bad args in savgol.\n");
        for (double v : f.GetCoefficients())
            EXPECT_EQ(v, 0.0);
    }
}

TEST(CZvoFilter, RunningAverage)
{
    CZvoFilter f(4);
    ASSERT_EQ(f.GetOrder(), 5);
    for (double c : f.GetCoefficients())
        EXPECT_DOUBLE_EQ(c, 0.2);
    // The first two samples pass; then the average of the ring with its zeros.
    const double expected[] = {1, 2, 1.2, 2.0, 3.0, 4.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(f.FilterData(i + 1), expected[i], 1e-15) << i;
}

// The running average keeps its window's sum: over a long noisy record with a large offset
// it stays the mean of the last n inputs (no rounding piles up), and a value that is not a
// number or infinite spoils exactly the n outputs whose window holds it.
TEST(CZvoFilter, RunningAverageOverALongRecordAndNonFiniteValues)
{
    const size_t n = 121;
    CZvoFilter f(static_cast<int>(n));
    std::vector<double> x(400000);
    // A fixed seed and wrapping unsigned arithmetic give the same record on each run, with values
    // from 1000 up to just below 1001.
    unsigned state = 7u;
    for (double& v : x)
    {
        state = state * 1103515245u + 12345u;
        v = 1000.0 + static_cast<double>(static_cast<float>((state >> 8) & 0xffff) / 65536.0f);
    }
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double y = f.FilterData(x[i]);
        // The first n / 2 = 60 inputs come back unchanged.
        if (i < n / 2)
        {
            ASSERT_EQ(y, x[i]) << i;
            continue;
        }
        // Summing 121 values afresh for each of 400000 outputs would be slow, so the mean is
        // checked at multiples of 997 and at the last sample.
        if (i % 997 != 0 && i + 1 != x.size())
            continue;
        double window = 0.0;
        // The test on i + 1 >= n keeps the unsigned subtraction from wrapping. For i = 997 the
        // window is 877 to 997, 121 values.
        for (size_t j = i + 1 >= n ? i + 1 - n : 0; j <= i; ++j)
            window += x[j];
        ASSERT_NEAR(y, window / static_cast<double>(n), 1e-12 * 1000.0) << i;
    }
    const double not_finite[] = {std::nan(""), INFINITY};
    for (const double bad : not_finite)
    {
        CZvoFilter g(5);
        // The bad value sits at index 5, so a window of five holds it for outputs 5 to 9. A
        // running sum that merely subtracted it on leaving would stay NaN, because NaN - NaN and
        // infinity - infinity are both NaN.
        const double in[] = {1, 2, 3, 4, 5, bad, 1, 1, 1, 1, 1, 1, 1, 1};
        for (int i = 0; i < 14; ++i)
        {
            const double y = g.FilterData(in[i]);
            if (i >= 5 && i <= 9)
                EXPECT_FALSE(std::isfinite(y)) << i;
            else if (i > 9)
                EXPECT_NEAR(y, 1.0, 1e-15) << i;
        }
    }
}

TEST(CZvoFilter, HighPassSampleBySample)
{
    CZvoFilter f;
    f.SetParameters(1000, 20, 500, 51, 0);
    ASSERT_EQ(f.GetBandMode(), 1);
    // Zero until the ring is full, then the sample minus the lower low-pass: a constant
    // input is removed.
    for (int i = 0; i < 51; ++i)
        EXPECT_EQ(f.FilterHPData(3.0), 0.0);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(f.FilterHPData(3.0), 0.0, 1e-12);
}

TEST(CZvoFilter, RecordsOfAConstant)
{
    const int n = 200;
    const std::deque<float> in(n, 2.0f);
    struct Case
    {
        float low, high;
        double inside;  // value away from the first c positions
    };
    // A low-pass and a band-stop pass the constant 2; a band-pass and a high-pass remove it.
    const Case cases[] = {{0, 50, 2.0}, {40, 10, 2.0}, {10, 40, 0.0}, {10, 500, 0.0}};
    for (const Case& c : cases)
    {
        CZvoFilter f;
        f.SetParameters(1000, c.low, c.high, 41, 0);
        // The output starts with three stale values to show that the call replaces old contents
        // and sets the length to n.
        std::deque<float> out(3, 9.0f);
        f.FilterData(in, out, n);
        ASSERT_EQ(out.size(), static_cast<size_t>(n));
        // With 41 taps c is 20, and positions before that still see the zero history.
        for (int i = 20; i < n; ++i)
            ASSERT_NEAR(out[static_cast<size_t>(i)], c.inside, 1e-5) << c.low << "-" << c.high << " at " << i;
    }
    // The history before a record is zero: the first positions of a low-pass differ.
    CZvoFilter f;
    f.SetParameters(1000, 0, 50, 41, 0);
    std::vector<float> out(n);
    const std::vector<float> array(n, 2.0f);
    f.FilterArrayData(array.data(), out.data(), n);
    EXPECT_LT(out[0], 1.9f);
    EXPECT_NEAR(out[n - 1], 2.0f, 1e-5);

    // A one-tap average returns the record.
    CZvoFilter one(1);
    std::deque<float> ramp;
    for (int i = 0; i < 10; ++i)
        ramp.push_back(static_cast<float>(i));
    std::deque<float> copy;
    one.FilterData(ramp, copy, 10);
    EXPECT_EQ(copy, ramp);
}

TEST(CZvoFilter, ShortRecordGetsNoFilteredOutput)
{
    CZvoFilter f;
    f.SetParameters(1000, 0, 50, 41, 0);  // c = 20
    // Ten samples are fewer than c, so the output has the record's length but holds zeros, not the
    // input of ones.
    const std::deque<float> in(10, 1.0f);
    std::deque<float> out;
    f.FilterData(in, out, 10);
    EXPECT_EQ(out, std::deque<float>(10, 0.0f));
}

TEST(CZvoFilter, ResponsePreviewSizes)
{
    struct Case
    {
        int order, size, points;
    };
    // The second number is the transform length, and the preview returns half of it: 4096 gives
    // 2048 points. With 201 taps, a length of 100 is too short and gives the same 512 points as
    // the automatic choice, -1.
    const Case cases[] = {{201, -1, 512}, {1501, -1, 1024}, {201, 100, 512}, {201, 4096, 2048}};
    for (const Case& c : cases)
    {
        CZvoFilter f;
        f.SetParameters(1000, 0, 100, c.order, 0);
        std::vector<float> out;
        EXPECT_EQ(f.imp_response(out, c.size), c.points);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.points));
        EXPECT_EQ(out[0], 0.0f);
        // The points span 0 to 500 Hz, so one twentieth of them is about 25 Hz. The pass band is
        // drawn at 0.9, not 1.
        EXPECT_NEAR(out[static_cast<size_t>(c.points / 20)], 0.9f, 0.001f);  // 25 Hz, in the pass band
    }
    CZvoFilter f;
    f.SetParameters(1000, 0, 100, 201, 0);
    std::vector<float> out;
    // 1000 is not a power of two, so the transform refuses it and -1 comes back, but the output
    // has already been sized to 1000 / 2.
    EXPECT_EQ(f.imp_response(out, 1000), -1);
    EXPECT_EQ(out.size(), 500u);
}

TEST(CZvoFilter, PreviewTransform)
{
    CZvoFilter f;
    // The remaining elements are zero-initialised, which makes this a unit impulse; its spectrum
    // is 1 in all eight bins. The result replaces the input.
    COMPLEX impulse[8] = {{1, 0}};
    EXPECT_EQ(f.fft(impulse, 8), 0);
    for (const COMPLEX& v : impulse)
    {
        EXPECT_NEAR(v.real, 1.0, 1e-15);
        EXPECT_NEAR(v.imag, 0.0, 1e-15);
    }
    COMPLEX ones[8];
    for (COMPLEX& v : ones)
        v = COMPLEX{1, 0};
    EXPECT_EQ(f.fft(ones, 8), 0);
    // The transform does not divide by the length, so eight ones add up to 8 in bin 0.
    EXPECT_NEAR(ones[0].real, 8.0, 1e-15);
    for (int k = 1; k < 8; ++k)
        EXPECT_NEAR(std::hypot(ones[k].real, ones[k].imag), 0.0, 1e-15);
    // A refused length must leave the data as it was.
    COMPLEX twelve[12] = {{1, 0}};
    EXPECT_EQ(f.fft(twelve, 12), -1);
    EXPECT_EQ(twelve[0].real, 1.0);
    EXPECT_EQ(f.fft(twelve, 0), -1);
}

TEST(CZvoFilter, WindowToolkit)
{
    CZvoFilter f;
    // WindowData multiplies in place, so data of ones turns into the window itself.
    std::vector<double> data(5, 1.0);
    f.WindowData(data, 5, 0, 0.0, 0.0, false);
    // These follow 0.54 + 0.46 cos(2 pi k / 6) for k = -2 to 2, with N + 1 = 6 as divisor: the end
    // value is 0.54 - 0.23 = 0.31, not the 0.08 that N - 1 would give.
    const double hamming[] = {0.31, 0.77, 1, 0.77, 0.31};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(data[static_cast<size_t>(i)], hamming[i], 1e-12);

    // Type 2 has no taper: all ones; with normalisation still all ones.
    std::vector<double> flat(9, 2.0);
    f.WindowData(flat, 9, 2, 0.0, 0.0, true);
    EXPECT_EQ(flat, std::vector<double>(9, 2.0));

    // Normalised windows have a mean of one.
    for (int type : {0, 3, 4, 5, 7, 8, 10, 11})
    {
        std::vector<double> w(21, 1.0);
        f.WindowData(w, 21, type, 0.2, 1.0, true);
        EXPECT_NEAR(Sum(w) / 21, 1.0, 1e-12) << type;
    }
    // Type 12 changes nothing, even with normalisation asked for.
    std::vector<double> untouched(4, 3.0);
    f.WindowData(untouched, 4, 12, 0.0, 0.0, true);
    EXPECT_EQ(untouched, std::vector<double>(4, 3.0));

    EXPECT_EQ(CZvoFilter::Bessel(0.0), 1.0);
    EXPECT_NEAR(CZvoFilter::Bessel(2.0), 2.2795853023360673, 1e-12);
    // Sinc is sin(x) / x without a factor of pi, and zero needs its limit, 1.
    EXPECT_EQ(CZvoFilter::Sinc(0.0), 1.0);
    EXPECT_DOUBLE_EQ(CZvoFilter::Sinc(1.0), std::sin(1.0));
    EXPECT_EQ(min(2.0f, -1.0f), -1.0f);

    CZvoFilter lowpass;
    lowpass.SetParameters(1000, 0, 100, 11, 0);
    std::vector<double> kernel(11, 0.0);
    // The cut-off 0.2 is 100 Hz as a fraction of 500 Hz. Comparing the ratio of two taps removes
    // the overall scale of the kernel.
    lowpass.BasicFIR(kernel, 0.2f, 0.0);
    EXPECT_NEAR(kernel[5] / kernel[4], lowpass.GetCoefficients()[5] / lowpass.GetCoefficients()[4], 0.05);
}

TEST(CZvoFilter, NotchOverAnArray)
{
    const int n = 4000;
    std::vector<float> in(n), out(n);
    // A 50 Hz sine of amplitude 1, 20 samples per period, on an offset of 0.5 that the notch must
    // keep.
    for (int i = 0; i < n; ++i)
        in[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * M_PI * 50.0 * i / 1000.0) + 0.5);
    CZvoFilter f;
    f.NotchFilterData(in.data(), out.data(), n, 1000, 50, true, false);
    // Only the last 200 samples, ten periods, are checked, which leaves the filter 3800 samples to
    // settle.
    for (int i = n - 200; i < n; ++i)
        EXPECT_NEAR(out[static_cast<size_t>(i)], 0.5, 0.03) << i;
}
