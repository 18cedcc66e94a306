/*
 * Exercises the filter one sample at a time through ClockIn and HPFClockIn, and reads its
 * coefficients back for sections 0 and 1 to see which design was chosen. Output depends on the
 * samples already clocked in, so tests of settled behaviour feed a long run first and judge only
 * its end.
 */
#include "CIIRBesselFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double A2(const CIIRBesselFilter& f, int section)
{
    double c[5];
    f.GetCoefficients(section, c);
    return c[4];
}

// The comparison is exact: with 1, 0, 0, 0, 0 the output equals the input, so the tests can also
// compare samples with EXPECT_EQ.
bool IsPassThrough(const CIIRBesselFilter& f)
{
    for (int section = 0; section < 2; ++section)
    {
        double c[5];
        f.GetCoefficients(section, c);
        if (c[0] != 1.0 || c[1] != 0.0 || c[2] != 0.0 || c[3] != 0.0 || c[4] != 0.0)
            return false;
    }
    return true;
}

}  // namespace

TEST(CIIRBesselFilter, PassThroughConfigurations)
{
    CIIRBesselFilter f;
    EXPECT_TRUE(IsPassThrough(f));
    for (double x : {1.5, -3.0, 7.25})
        EXPECT_EQ(f.ClockIn(x), x);
    struct Case
    {
        double fc;
        int kind;
    };
    // The first two cases pass through because of the cut-off 0.3, the last two because of the
    // kind: 0.05 gives a real filter with kinds 0 and 1.
    const Case cases[] = {{0.3, 0}, {0.3, 1}, {0.05, 2}, {0.05, -1}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(f.SetOnlineFilter(c.fc, 1000, c.kind, 0));
        EXPECT_TRUE(IsPassThrough(f)) << c.fc << " " << c.kind;
        EXPECT_EQ(f.ClockIn(2.0), 2.0);
    }
    // A real low-pass is loaded first, so that Reset has coefficients to clear.
    f.SetOnlineFilter(0.01, 1000, 0, 0);
    EXPECT_FALSE(IsPassThrough(f));
    f.Reset();
    EXPECT_TRUE(IsPassThrough(f));
    EXPECT_EQ(f.ClockIn(4.0), 4.0);
}

TEST(CIIRBesselFilter, LowPassStartsInSteadyState)
{
    // A zero history would make the output climb towards 5; here the very first sample must
    // already give 5.
    CIIRBesselFilter f;
    f.SetOnlineFilter(0.01, 1000, 0, 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(f.ClockIn(5.0), 5.0, 1e-12) << i;
}

TEST(CIIRBesselFilter, NotANumberHoldsTheSection)
{
    CIIRBesselFilter f;
    f.SetOnlineFilter(0.05, 1000, 0, 0);
    for (int i = 0; i < 50; ++i)
        f.ClockIn(1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bad sample stays in the input history for three samples; the outputs stay
    // numbers and the filter recovers afterwards.
    for (double x : {nan, 1.0, 1.0, 1.0, 1.0})
        EXPECT_FALSE(std::isnan(f.ClockIn(x)));
    for (int i = 0; i < 200; ++i)
        f.ClockIn(1.0);
    EXPECT_NEAR(f.ClockIn(1.0), 1.0, 1e-9);
}

TEST(CIIRBesselFilter, HighPassStartUp)
{
    struct Case
    {
        double fc, fs;
        int length;  // samples collected before the output starts; 0 = none
    };
    // min(int(0.5 / fc), int(2 fs)); a length below 2 means no start-up.
    const Case cases[] = {{0.05, 1000, 10}, {0.0001, 100, 200}, {0.25, 1000, 2}, {0.2, 0.5, 0}};
    // Worked lengths: 0.05 gives min(10, 2000) = 10, 0.0001 at 100 gives min(5000, 200) = 200, and
    // 0.2 at 0.5 gives min(2, 1) = 1, hence none.
    for (const Case& c : cases)
    {
        CIIRBesselFilter f;
        f.SetOnlineFilter(c.fc, c.fs, 1, 1);
        for (int i = 1; i < c.length; ++i)
            ASSERT_EQ(f.HPFClockIn(3.0 + i), 0.0) << c.fc << " sample " << i;
        // The last collected sample (or, without start-up, the first) gives an output.
        const double out = f.HPFClockIn(3.0 + c.length);
        EXPECT_NE(out, 0.0) << c.fc;
        EXPECT_TRUE(std::isfinite(out)) << c.fc;
    }
    // Without start-up the high-pass starts from a zero history at once.
    CIIRBesselFilter f;
    // The last argument 0 switches off the start-up that would otherwise hold back this cut-off's
    // first nine outputs.
    f.SetOnlineFilter(0.05, 1000, 1, 0);
    EXPECT_NE(f.HPFClockIn(3.0), 0.0);
}

TEST(CIIRBesselFilter, HighPassRemovesAConstant)
{
    CIIRBesselFilter f;
    f.SetOnlineFilter(0.01, 1000, 1, 1);
    double out = 0.0;
    for (int i = 0; i < 20000; ++i)
        out = f.HPFClockIn(10.0 + std::sin(2 * M_PI * 0.2 * i));
    // Far above the cut-off the sine passes; the constant does not.
    EXPECT_LT(std::fabs(out), 1.01);
}

TEST(CIIRBesselFilter, NotchRadiusBands)
{
    struct Case
    {
        double f1, r;
    };
    // Neighbouring cases straddle each band edge, which belongs to the higher band: 0.1 takes
    // 0.98, 0.0999 takes 0.99.
    const Case cases[] = {{0.25, 0.95},  {0.2499, 0.98}, {0.1, 0.98},     {0.0999, 0.99},  {0.04, 0.99},
                          {0.0399, 0.995}, {0.025, 0.995}, {0.0249, 0.998}, {0.01, 0.998},  {0.0099, 0.999},
                          {0.005, 0.999}, {0.0049, 0.9995}, {0.004, 0.9995}};
    for (const Case& c : cases)
    {
        CIIRBesselFilter f;
        f.SetNotchFilter(c.f1, 0.0);
        EXPECT_DOUBLE_EQ(A2(f, 0), -c.r * c.r) << c.f1;
        EXPECT_EQ(A2(f, 1), 0.0) << c.f1;
    }
    CIIRBesselFilter two;
    two.SetNotchFilter(0.05, 0.06);
    EXPECT_DOUBLE_EQ(A2(two, 1), -0.99 * 0.99);
    // 0.6 lies above half the sample rate, so section 1 must drop the coefficient left by the
    // previous call.
    two.SetNotchFilter(0.05, 0.6);
    EXPECT_EQ(A2(two, 1), 0.0);
}

TEST(CIIRBesselFilter, NotchRemovesItsFrequency)
{
    CIIRBesselFilter f;
    f.SetNotchFilter(0.05, 0.06);
    double tail = 0.0;
    for (int i = 0; i < 5000; ++i)
    {
        const double y = f.ClockIn(std::sin(2 * M_PI * 0.05 * i));
        // The start-up transient shrinks roughly as 0.99 to the power i, so it is negligible after
        // 4000 samples.
        if (i >= 4000)
            tail = std::max(tail, std::fabs(y));
    }
    EXPECT_LT(tail, 0.01);
}
