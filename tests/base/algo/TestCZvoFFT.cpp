#include "CCompChannelSettings.h"
#include "CZvoFFT.h"
#include "CZvoFFTPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

namespace {

std::vector<double> Ramp(int n)
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = 0.5 + i * 0.25;
    return v;
}

CCompChannelSettings PowerSettings(double rate, double p2, double p3, double length)
{
    CCompChannelSettings s;
    s.m_parameters[0] = rate;
    s.m_parameters[1] = p2;
    s.m_parameters[2] = p3;
    s.m_parameters[3] = length;
    return s;
}

std::deque<float> Cosine(int count, double cycles_per_sample, double amplitude)
{
    std::deque<float> v;
    for (int i = 0; i < count; ++i)
        v.push_back(static_cast<float>(amplitude * std::cos(2 * M_PI * cycles_per_sample * i)));
    return v;
}

std::vector<double> Noise(size_t count, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> v(count);
    for (double& x : v)
        x = uniform(random);
    return v;
}

// One way the program hands values to the transform: separate arrays (increment 1) or
// one interleaved array (increment 2), forward or backward, or real values to RealFft.
struct Layout
{
    int isn;
    bool real;
};
constexpr Layout kLayouts[] = {{-1, false}, {1, false}, {-2, false}, {2, false}, {-1, true}};
constexpr size_t kRealLayout = 4;

// The transform of n values of x (split: real parts then imaginary parts; interleaved:
// pairs) in the given layout; the code of the call in *code. Real input goes to RealFft
// with the imaginary half as it is, and as the real parts of fft with it cleared.
std::vector<double> Transformed(CZvoFFT& engine, std::vector<double> x, int64_t n, const Layout& layout, int* code,
                                bool prepared = false)
{
    double* a = x.data();
    double* b = std::abs(layout.isn) == 1 ? x.data() + n : x.data() + 1;
    if (!layout.real)
        *code = engine.sing(a, b, n, n, n, layout.isn);
    else if (prepared)
        *code = engine.RealFft(a, b, static_cast<int>(n));
    else
    {
        std::fill(b, b + n, 0.0);
        *code = engine.fft(a, b, static_cast<int>(n));
    }
    return x;
}

// The in-place passes' spectrum of the real parts of x (a refused length's message kept
// from the output), the code of the call in *code.
std::vector<double> RealByThePasses(CZvoFFT& passes, const std::vector<double>& x, int64_t n, int* code)
{
    testing::internal::CaptureStdout();
    std::vector<double> spectrum = Transformed(passes, x, n, kLayouts[kRealLayout], code);
    testing::internal::GetCapturedStdout();
    return spectrum;
}

double LargestMagnitude(const std::vector<double>& x)
{
    double largest = 0.0;
    for (const double v : x)
        largest = std::max(largest, std::abs(v));
    return largest;
}

double LargestDifference(const std::vector<double>& x, const std::vector<double>& y)
{
    double largest = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        largest = std::max(largest, std::abs(x[i] - y[i]));
    return largest;
}

// The real plan's scaled spectrum of x for the given units: its largest difference from
// want, relative to want's largest magnitude.
double RealPlanError(int64_t n, ZvoFFTUnits units, const std::vector<double>& x, const std::vector<double>& want)
{
    CZvoRealFFTPlan real(n, units);
    std::vector<double> got = x;
    real.Run(got.data(), got.data() + n, 2.0 / static_cast<double>(n));
    return LargestDifference(got, want) / LargestMagnitude(want);
}

}  // namespace

TEST(CZvoFFT, RefusedLengthsLeaveTheArrays)
{
    struct Case
    {
        int n, code;
        const char* message;
    };
    const Case cases[] = {{1, 1, ""},   {0, 1, ""},  {-4, 1, ""}, {29, 3, ""}, {62, 3, ""}, {841, 3, ""},
                          {286, 2, "product of square free factors exceeds allowed limit\n"}};
    for (const Case& c : cases)
    {
        const int size = std::max(c.n, 1);
        std::vector<double> re = Ramp(size), im = Ramp(size);
        CZvoFFT engine;
        testing::internal::CaptureStdout();
        EXPECT_EQ(engine.fft(re.data(), im.data(), c.n), c.code) << c.n;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.n;
        EXPECT_EQ(re, Ramp(size)) << c.n;
        EXPECT_EQ(im, Ramp(size)) << c.n;
        std::vector<double> acc(static_cast<size_t>(size), 7.0);
        testing::internal::CaptureStdout();
        engine.Power(acc.data(), re.data(), im.data(), c.n, true);
        EXPECT_EQ(engine.GetPowerbetween(re.data(), im.data(), c.n, 0, 3), 0.0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(acc, std::vector<double>(static_cast<size_t>(size), 7.0));
    }
}

TEST(CZvoFFT, ScaledSpectraOfConstantsAndCosines)
{
    for (int n : {2, 3, 4, 5, 16, 210, 1000})
    {
        CZvoFFT engine;
        std::vector<double> re(static_cast<size_t>(n), 1.5), im(static_cast<size_t>(n), 0.0);
        ASSERT_EQ(engine.fft(re.data(), im.data(), n), 0) << n;
        EXPECT_NEAR(re[0], 3.0, 1e-13) << n;
        for (int k = 1; k < n; ++k)
            EXPECT_NEAR(std::hypot(re[static_cast<size_t>(k)], im[static_cast<size_t>(k)]), 0.0, 1e-13) << n;
    }
    const int n = 1000, bin = 37;
    std::vector<double> re(n), im(n, 0.0);
    for (int j = 0; j < n; ++j)
        re[static_cast<size_t>(j)] = 2.5 * std::cos(2 * M_PI * bin * j / n);
    CZvoFFT engine;
    ASSERT_EQ(engine.fft(re.data(), im.data(), n), 0);
    for (int k = 0; k < n; ++k)
    {
        const double mag = std::hypot(re[static_cast<size_t>(k)], im[static_cast<size_t>(k)]);
        EXPECT_NEAR(mag, (k == bin || k == n - bin) ? 2.5 : 0.0, 1e-12) << k;
    }
}

TEST(CZvoFFT, InterleavedAndMultivariateCalls)
{
    // One interleaved array (increment 2) gives the transform of the split arrays.
    const int n = 60;
    std::vector<double> re = Ramp(n), im(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        im[static_cast<size_t>(i)] = std::sin(i * 0.3);
    std::vector<double> packed(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        packed[2 * static_cast<size_t>(i)] = re[static_cast<size_t>(i)],
        packed[2 * static_cast<size_t>(i) + 1] = im[static_cast<size_t>(i)];
    CZvoFFT engine;
    ASSERT_EQ(engine.sing(re.data(), im.data(), n, n, n, -1), 0);
    ASSERT_EQ(engine.sing(packed.data(), packed.data() + 1, n, n, n, -2), 0);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_NEAR(packed[2 * static_cast<size_t>(i)], re[static_cast<size_t>(i)], 1e-12);
        EXPECT_NEAR(packed[2 * static_cast<size_t>(i) + 1], im[static_cast<size_t>(i)], 1e-12);
    }
    // A 6 x 10 transform by two calls equals the direct two-dimensional sum.
    const int n1 = 6, n2 = 10;
    std::vector<double> a = Ramp(n1 * n2), b(static_cast<size_t>(n1 * n2), 0.0);
    for (int i = 0; i < n1 * n2; ++i)
        a[static_cast<size_t>(i)] = std::cos(i * i * 0.01);
    const std::vector<double> x = a;
    ASSERT_EQ(engine.sing(a.data(), b.data(), n1 * n2, n1, n1, -1), 0);
    ASSERT_EQ(engine.sing(a.data(), b.data(), n1 * n2, n2, n1 * n2, -1), 0);
    for (int k2 = 0; k2 < n2; ++k2)
        for (int k1 = 0; k1 < n1; ++k1)
        {
            double sr = 0.0, si = 0.0;
            for (int j2 = 0; j2 < n2; ++j2)
                for (int j1 = 0; j1 < n1; ++j1)
                {
                    const double angle = -2 * M_PI * (double(j1 * k1) / n1 + double(j2 * k2) / n2);
                    sr += x[static_cast<size_t>(j1 + n1 * j2)] * std::cos(angle);
                    si += x[static_cast<size_t>(j1 + n1 * j2)] * std::sin(angle);
                }
            EXPECT_NEAR(a[static_cast<size_t>(k1 + n1 * k2)], sr, 1e-11);
            EXPECT_NEAR(b[static_cast<size_t>(k1 + n1 * k2)], si, 1e-11);
        }
}

TEST(CZvoFFT, PowerAccumulatesAndBandPower)
{
    const int n = 16;
    std::vector<double> acc(n, 0.0);
    CZvoFFT engine;
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<double> re = Ramp(n), im(n, 0.0);
        engine.Power(acc.data(), re.data(), im.data(), n, true);
    }
    std::vector<double> re = Ramp(n), im(n, 0.0);
    engine.fft(re.data(), im.data(), n);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(acc[static_cast<size_t>(k)], 2 * (re[static_cast<size_t>(k)] * re[static_cast<size_t>(k)] +
                                                      im[static_cast<size_t>(k)] * im[static_cast<size_t>(k)]),
                    1e-12);

    // Band power: only the band's bins are scaled; an empty band is 0 and scales none.
    std::vector<double> r2 = Ramp(n), i2(n, 0.0);
    const double p = engine.GetPowerbetween(r2.data(), i2.data(), n, 1, 3);
    double expected = 0.0;
    for (int k = 1; k <= 3; ++k)
        expected += re[static_cast<size_t>(k)] * re[static_cast<size_t>(k)] + im[static_cast<size_t>(k)] * im[static_cast<size_t>(k)];
    EXPECT_NEAR(p, expected, 1e-12);
    EXPECT_NEAR(r2[0], re[0] * n / 2, 1e-12);
    std::vector<double> r3 = Ramp(n), i3(n, 0.0);
    EXPECT_EQ(engine.GetPowerbetween(r3.data(), i3.data(), n, 5, 4), 0.0);
    EXPECT_NEAR(r3[5], re[5] * n / 2, 1e-12);
    // Bins beyond the spectrum are not read.
    std::vector<double> r4 = Ramp(n), i4(n, 0.0);
    const double tail = re[14] * re[14] + im[14] * im[14] + re[15] * re[15] + im[15] * im[15];
    EXPECT_NEAR(engine.GetPowerbetween(r4.data(), i4.data(), n, 14, 40), tail, 1e-12);
}

TEST(CZvoFFT, BandPowerSeriesFrames)
{
    CZvoFFT engine;
    // Window length 7.9 truncates to 7: nothing is written.
    {
        const std::deque<float> in = Cosine(40, 0.1, 1.0);
        std::deque<float> out(40, -1.0f);
        engine.GetPower(in, out, 40, PowerSettings(10, 5, 0, 7.9));
        EXPECT_EQ(out, std::deque<float>(40, -1.0f));
        // A refused window length is treated the same.
        engine.GetPower(in, out, 40, PowerSettings(10, 5, 0, 29));
        EXPECT_EQ(out, std::deque<float>(40, -1.0f));
    }
    // Shorter than the window: zeros.
    {
        const std::deque<float> in = Cosine(8, 0.1, 1.0);
        std::deque<float> out(8, -1.0f);
        engine.GetPower(in, out, 8, PowerSettings(10, 5, 0, 10));
        EXPECT_EQ(out, std::deque<float>(8, 0.0f));
    }
    // N = 10, count 20: frames at 0, 2, 4, 6, 8, each written to two entries, the last
    // standing in for the tail 10 .. 19.
    {
        std::deque<float> in;
        for (int i = 0; i < 20; ++i)
            in.push_back(static_cast<float>(i % 3 + i * 0.1));
        std::deque<float> out(20, -1.0f);
        engine.GetPower(in, out, 20, PowerSettings(10, 5, 0, 10));
        for (int f = 0; f < 5; ++f)
        {
            EXPECT_EQ(out[static_cast<size_t>(2 * f)], out[static_cast<size_t>(2 * f + 1)]) << f;
            EXPECT_GT(out[static_cast<size_t>(2 * f)], 0.0f);
        }
        EXPECT_NE(out[0], out[2]);
        for (int i = 10; i < 20; ++i)
            EXPECT_EQ(out[static_cast<size_t>(i)], out[8]) << i;
        // A lower edge above the upper: zero power.
        engine.GetPower(in, out, 20, PowerSettings(10, 1, 3, 10));
        EXPECT_EQ(out, std::deque<float>(20, 0.0f));
        // A band wholly beyond the spectrum adds nothing; one reaching past it is clamped.
        engine.GetPower(in, out, 20, PowerSettings(10, 90, 20, 10));
        EXPECT_EQ(out, std::deque<float>(20, 0.0f));
        std::deque<float> clamped(20), whole(20);
        engine.GetPower(in, clamped, 20, PowerSettings(10, 50, 0, 10));
        engine.GetPower(in, whole, 20, PowerSettings(10, 9.99, 0, 10));
        EXPECT_EQ(clamped, whole);
    }
}

// Bands above the middle of the spectrum read its conjugate half: at a rate equal to the
// window length (bin k at k Hz) the power of bins 33 .. 63 of 64 is that of bins 1 .. 31,
// in both series.
TEST(CZvoFFT, BandPowerSeriesAboveTheMiddleOfTheSpectrum)
{
    CZvoFFT engine;
    std::deque<float> in;
    const std::vector<double> noise = Noise(400, 77);
    for (const double v : noise)
        in.push_back(static_cast<float>(v));
    std::deque<float> upper(400), lower(400);
    engine.GetPower(in, upper, 400, PowerSettings(64, 63, 33, 64));
    engine.GetPower(in, lower, 400, PowerSettings(64, 31, 1, 64));
    CCompChannelSettings s = PowerSettings(64, 1, 1, 64);
    s.m_extra_parameters = {33, 63, 1, 31};
    std::deque<float> ratio(400);
    engine.GetPowerRatio(in, ratio, 400, s);
    for (size_t i = 0; i < 400; ++i)
    {
        ASSERT_GT(lower[i], 0.0f) << i;
        ASSERT_NEAR(upper[i], lower[i], 1e-5 * lower[i]) << i;
        ASSERT_NEAR(ratio[i], 1.0f, 1e-5) << i;
    }
}

TEST(CZvoFFT, BandPowerRatioSeries)
{
    CZvoFFT engine;
    const std::deque<float> in = Cosine(200, 0.125, 1.0);  // 12.5 Hz at 100 samples per second
    CCompChannelSettings s = PowerSettings(100, 1, 1, 32);
    s.m_extra_parameters = {10, 15, 30, 40};  // numerator 10-15 Hz, denominator 30-40 Hz
    std::deque<float> out(200, -1.0f);
    engine.GetPowerRatio(in, out, 200, s);
    EXPECT_GT(out[0], 100.0f);
    EXPECT_EQ(out[199], out[static_cast<size_t>((200 - 32) / 6 * 6 - 1)]);

    // A denominator band without power: the ratio is 0.
    const std::deque<float> zeros(200, 0.0f);
    engine.GetPowerRatio(zeros, out, 200, s);
    EXPECT_EQ(out, std::deque<float>(200, 0.0f));

    // One extra value short: nothing is written.
    s.m_extra_parameters.pop_back();
    std::deque<float> untouched(200, -1.0f);
    engine.GetPowerRatio(in, untouched, 200, s);
    EXPECT_EQ(untouched, std::deque<float>(200, -1.0f));
    s.m_extra_parameters = {10, 15, 30, 40};
    s.m_parameters[2] = 0.5;  // no denominator band
    engine.GetPowerRatio(in, untouched, 200, s);
    EXPECT_EQ(untouched, std::deque<float>(200, -1.0f));
}

// A prepared length gives the in-place passes' results to rounding, for every length up
// to 4096 that the transform accepts (each in one of the complex layouts, in turn, and as
// real input) and for the long windows in every layout; the refused lengths stay refused
// with the arrays unchanged (real input: its values unchanged).
TEST(CZvoFFT, PreparedLengthsAgreeWithTheInPlacePasses)
{
    struct Case
    {
        int64_t n;
        std::vector<size_t> layouts;
    };
    std::vector<Case> cases;
    for (int64_t n = 1; n <= 4096; ++n)
        cases.push_back({n, {static_cast<size_t>(n % 4), kRealLayout}});
    for (const int64_t n : {1000, 1024, 4096, 10000, 65536, 100000})
        cases.push_back({n, {0, 1, 2, 3, kRealLayout}});
    for (const Case& c : cases)
    {
        const int64_t n = c.n;
        CZvoFFT passes, prepared;
        prepared.Plan(n);
        prepared.PlanReal(n);
        for (const size_t l : c.layouts)
        {
            const Layout& layout = kLayouts[l];
            const std::vector<double> x =
                Noise(2 * static_cast<size_t>(n), static_cast<uint64_t>(n * 8 + layout.isn + 4 * layout.real));
            int expected_code = 0, code = 0;
            testing::internal::CaptureStdout();
            const std::vector<double> want = Transformed(passes, x, n, layout, &expected_code);
            const std::vector<double> got = Transformed(prepared, x, n, layout, &code, true);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(code, expected_code) << n;
            if (code != 0)
            {
                const size_t kept = layout.real ? static_cast<size_t>(std::max<int64_t>(n, 0)) : x.size();
                ASSERT_TRUE(std::equal(x.begin(), x.begin() + static_cast<long>(kept), got.begin())) << n;
                continue;
            }
            ASSERT_LE(LargestDifference(got, want), 1e-12 * LargestMagnitude(want))
                << n << " isn " << layout.isn << (layout.real ? " real" : "");
        }
    }
}

// The prepared transform against the direct sum of its definition (long double), for
// lengths that take each kind of pass: 4, 2, 3, 5 and the general odd factors.
TEST(CZvoFFT, PreparedLengthsMatchTheDirectSum)
{
    for (const int n : {2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 17, 19, 22, 23, 46, 60, 77, 98, 210, 529, 539, 1058})
    {
        const std::vector<double> x = Noise(2 * static_cast<size_t>(n), static_cast<uint64_t>(n));
        CZvoFFT engine;
        engine.Plan(n);
        engine.PlanReal(n);
        // Real input: RealFft's scaled spectrum, times n / 2, of the real parts alone.
        for (const Layout& layout : {kLayouts[0], kLayouts[1], kLayouts[kRealLayout]})
        {
            const int isn = layout.isn;
            int code = 0;
            std::vector<double> got = Transformed(engine, x, n, layout, &code, true);
            ASSERT_EQ(code, 0) << n;
            for (double& v : got)
                v *= layout.real ? 0.5 * n : 1.0;
            double largest = 0.0, error = 0.0;
            for (int k = 0; k < n; ++k)
            {
                long double sr = 0.0L, si = 0.0L;
                for (int j = 0; j < n; ++j)
                {
                    const long double angle = isn * 2.0L * static_cast<long double>(M_PI) *
                                              static_cast<long double>((int64_t(j) * k) % n) / n;
                    const long double c = std::cos(angle), s = std::sin(angle);
                    const long double xr = x[size_t(j)], xi = layout.real ? 0.0L : x[size_t(n + j)];
                    sr += xr * c - xi * s;
                    si += xr * s + xi * c;
                }
                largest = std::max({largest, std::abs(double(sr)), std::abs(double(si))});
                error = std::max({error, std::abs(got[size_t(k)] - double(sr)), std::abs(got[size_t(n + k)] - double(si))});
            }
            EXPECT_LE(error, 1e-13 * largest) << n << " isn " << isn << (layout.real ? " real" : "");
        }
    }
}

// Calls the prepared transform does not cover (another length, several dimensions) run
// the in-place passes exactly as an engine without a prepared length; a second transform
// of the prepared length repeats the first bit for bit; a refused length prepares
// nothing and stays refused.
TEST(CZvoFFT, PreparedEngineKeepsOtherCallsAndRepeats)
{
    const int n1 = 6, n2 = 10, n = n1 * n2;
    const std::vector<double> x = Noise(2 * n, 5);
    CZvoFFT plain, prepared;
    prepared.Plan(n1);
    std::vector<double> a = x, b = x;
    ASSERT_EQ(plain.sing(a.data(), a.data() + n, n, n1, n1, -1), 0);
    ASSERT_EQ(plain.sing(a.data(), a.data() + n, n, n2, n, -1), 0);
    ASSERT_EQ(plain.sing(a.data(), a.data() + n, n, n, n, 1), 0);
    ASSERT_EQ(prepared.sing(b.data(), b.data() + n, n, n1, n1, -1), 0);
    ASSERT_EQ(prepared.sing(b.data(), b.data() + n, n, n2, n, -1), 0);
    ASSERT_EQ(prepared.sing(b.data(), b.data() + n, n, n, n, 1), 0);
    EXPECT_EQ(a, b);

    std::vector<double> y = x, z = x;
    ASSERT_EQ(prepared.fft(y.data(), y.data() + n1, n1), 0);
    ASSERT_EQ(prepared.fft(z.data(), z.data() + n1, n1), 0);
    EXPECT_EQ(y, z);

    for (const int refused : {29, 286})
    {
        prepared.Plan(refused);
        std::vector<double> w = Noise(2 * static_cast<size_t>(refused), 9);
        const std::vector<double> before = w;
        testing::internal::CaptureStdout();
        EXPECT_NE(prepared.fft(w.data(), w.data() + refused, refused), 0) << refused;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(w, before) << refused;
    }
}

// The passes built for each set of vector units this processor runs give the in-place
// passes' transforms to rounding: complex values on split arrays and on one interleaved
// array, either direction, and real values, for every accepted length up to 300 (each
// first pass, vector loop and leftover) and the long windows.
TEST(CZvoFFT, EachVectorUnitsOfThisProcessorGiveTheInPlaceResults)
{
    std::vector<int64_t> lengths;
    for (int64_t n = 2; n <= 300; ++n)
        lengths.push_back(n);
    for (const int64_t n : {512, 1000, 1024, 4096, 65536, 100000})
        lengths.push_back(n);
    for (const ZvoFFTUnits units : ZvoFFTUnitsOfThisProcessor())
        for (const int64_t n : lengths)
        {
            CZvoFFT passes;
            const std::vector<double> x = Noise(2 * static_cast<size_t>(n), static_cast<uint64_t>(n));
            int code = 0;
            const std::vector<double> want_real = RealByThePasses(passes, x, n, &code);
            if (code != 0)
                continue;
            CZvoFFTPlan plan(n, units);
            ASSERT_EQ(plan.Units(), units);
            for (const Layout& layout : {kLayouts[0], kLayouts[1], kLayouts[2], kLayouts[3]})
            {
                const std::vector<double> want = Transformed(passes, x, n, layout, &code);
                std::vector<double> got = x;
                double* a = got.data();
                double* b = std::abs(layout.isn) == 1 ? got.data() + n : got.data() + 1;
                const int64_t stride = std::abs(layout.isn);
                if (layout.isn < 0)
                    plan.Run(a, b, stride);
                else
                    plan.Run(b, a, stride);
                ASSERT_LE(LargestDifference(got, want), 1e-12 * LargestMagnitude(want))
                    << n << " isn " << layout.isn << " units " << static_cast<int>(units);
            }
            if (n < 4 || n % 2 != 0)
                continue;
            ASSERT_LE(RealPlanError(n, units, x, want_real), 1e-12) << n << " real units " << static_cast<int>(units);
        }
}

// Real input through each set of vector units at every even length up to 2048 the
// transform accepts: the last pass of the half-length transform and the pairs run
// together, in vectors from both ends of each column towards its middle and one by one
// where they meet, so each factor of that last pass and each column count around the
// vector width is taken; the in-place passes' spectrum to rounding. Its bins 0 .. n / 2
// alone (RunToMiddle) are those of the whole spectrum bit for bit.
TEST(CZvoFFT, RealInputOfEachVectorUnitsAtEveryEvenLength)
{
    for (const ZvoFFTUnits units : ZvoFFTUnitsOfThisProcessor())
        for (int64_t n = 4; n <= 2048; n += 2)
        {
            CZvoFFT passes;
            const std::vector<double> x = Noise(2 * static_cast<size_t>(n), static_cast<uint64_t>(3 * n + 1));
            int code = 0;
            const std::vector<double> want = RealByThePasses(passes, x, n, &code);
            if (code != 0)
                continue;
            ASSERT_LE(RealPlanError(n, units, x, want), 1e-12) << n << " units " << static_cast<int>(units);
            CZvoRealFFTPlan real(n, units);
            std::vector<double> whole = x, middle = x;
            real.Run(whole.data(), whole.data() + n, 2.0 / static_cast<double>(n));
            real.RunToMiddle(middle.data(), middle.data() + n, 2.0 / static_cast<double>(n));
            for (int64_t k = 0; k <= n / 2; ++k)
            {
                ASSERT_EQ(middle[static_cast<size_t>(k)], whole[static_cast<size_t>(k)]) << n << " re " << k;
                ASSERT_EQ(middle[static_cast<size_t>(n + k)], whole[static_cast<size_t>(n + k)]) << n << " im " << k;
            }
        }
}

// RealFftUpTo gives RealFft's bins: the lower half alone where the length is prepared for
// real input and the caller reads no bin above n / 2, else the whole spectrum (a last bin
// above the middle, an odd length, a length not prepared, a refused one with its code).
TEST(CZvoFFT, RealInputUpToALastBinGivesTheWholeSpectrumsBins)
{
    struct Case
    {
        int n;
        int prepared;  // the length given to PlanReal, 0 for none
        int last;
        bool lower_half_only;
    };
    const Case cases[] = {
        {1024, 1024, 512, true}, {1024, 1024, 0, true},   {1000, 1000, 499, true}, {12, 12, 6, true},
        {1024, 1024, 513, false}, {4096, 4096, 4095, false}, {1024, 0, 100, false}, {1024, 512, 100, false},
        {999, 999, 10, false},     {29, 29, 3, false},
    };
    for (const Case& c : cases)
    {
        const size_t n = static_cast<size_t>(c.n);
        const std::vector<double> x = Noise(2 * n, n + 11);
        CZvoFFT whole_engine, engine;
        if (c.prepared != 0)
        {
            whole_engine.PlanReal(c.prepared);
            engine.PlanReal(c.prepared);
        }
        std::vector<double> whole = x, got = x;
        testing::internal::CaptureStdout();
        const int want_code = whole_engine.RealFft(whole.data(), whole.data() + n, c.n);
        const int code = engine.RealFftUpTo(got.data(), got.data() + n, c.n, c.last);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, want_code) << c.n;
        const size_t bins = c.lower_half_only ? n / 2 + 1 : n;
        for (size_t k = 0; k < bins; ++k)
        {
            ASSERT_EQ(got[k], whole[k]) << c.n << " last " << c.last << " re " << k;
            ASSERT_EQ(got[n + k], whole[n + k]) << c.n << " last " << c.last << " im " << k;
        }
        // Only a prepared length with a low last bin leaves the upper half without bins.
        if (!c.lower_half_only)
            continue;
        bool upper_written = true;
        for (size_t k = bins; k < n; ++k)
            upper_written = upper_written && got[k] == whole[k] && got[n + k] == whole[n + k];
        EXPECT_FALSE(upper_written) << c.n;
    }
}
