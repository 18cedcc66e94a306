// The relaxation time constants shared by the blood-pressure, pressure-volume and calcium
// calculators: which samples are collected, the shift of a negative minimum, and the fits.
#include "CRelaxationFit.h"

#include "CycleShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using zvotest::SeriesOf;

// An exact decay a exp(-t / tau) with tau in ms, from index 0, and its derivative per second.
struct RelaxationDecay
{
    std::deque<float> value;
    std::deque<float> slope;
};

RelaxationDecay Decay(size_t n, double a, double tau_ms, double rate)
{
    const double per_sample = 1000.0 / rate / tau_ms;
    RelaxationDecay d;
    d.value = SeriesOf(n, [=](int64_t k) { return a * std::exp(-per_sample * static_cast<double>(k)); });
    d.slope =
        SeriesOf(n, [=](int64_t k) { return -a * std::exp(-per_sample * static_cast<double>(k)) * 1000.0 / tau_ms; });
    return d;
}

} // namespace

// Weiss and Glantz give the time constant of an exact exponential decay; the samples are
// stored in single precision, which bounds the error of the logarithms near 1e-7.
TEST(RelaxationFit, ExactDecaysGiveTheirTimeConstant)
{
    struct Case
    {
        double tau_ms;
        float rate;
        double amplitude;
    };
    for (const Case& c : {Case{5, 1000, 100}, Case{30, 1000, 120}, Case{120, 400, 80}, Case{30, 20000, 2.5}}) {
        SCOPED_TRACE(::testing::Message() << "tau " << c.tau_ms << " ms at " << c.rate << "/s");
        const RelaxationDecay d = Decay(4000, c.amplitude, c.tau_ms, c.rate);
        CRelaxationFit fit(c.rate, 0.0);
        // Down to a tenth of the amplitude.
        const int64_t last = fit.Collect(d.value, d.slope, 0, 0, 4000, c.amplitude / 10);
        const auto expected = static_cast<int64_t>(std::ceil(std::log(10.0) * c.tau_ms * c.rate / 1000.0)) - 1;
        EXPECT_NEAR(static_cast<double>(last), static_cast<double>(expected), 1.0);
        EXPECT_EQ(fit.Count(), static_cast<size_t>(last + 1));
        const CRelaxationFit::Taus taus = fit.Fit();
        EXPECT_NEAR(taus.weiss, c.tau_ms, 1e-6 * c.tau_ms);
        EXPECT_NEAR(taus.glantz, c.tau_ms, 1e-6 * c.tau_ms);
        EXPECT_GT(taus.logistic, 0);
        EXPECT_TRUE(std::isfinite(taus.logistic));
    }
}

// Tau Logistic is the least-squares fit of A exp(b t) + C: on an exact decay above a
// baseline, the one model that holds there, it gives the time constant. The constant that
// the curve fit estimates from the sums and the two end values alone is off by about two
// sample intervals of tau: 22 ms for a 20 ms relaxation at 1000 samples per second.
TEST(RelaxationFit, LogisticGivesTheTimeConstantOfADecayAboveABaseline)
{
    for (double tau_ms : {5.0, 20.0, 80.0, 250.0}) {
        for (double baseline : {0.0, 30.0}) {
            SCOPED_TRACE(::testing::Message() << "tau " << tau_ms << " ms above " << baseline);
            RelaxationDecay d = Decay(2000, 100, tau_ms, 1000);
            for (float& v : d.value)
                v += float(baseline);
            CRelaxationFit fit(1000, 0.0);
            fit.Collect(d.value, d.slope, 0, 0, 2000, baseline + 5);
            const CRelaxationFit::Taus taus = fit.Fit();
            EXPECT_NEAR(taus.logistic, tau_ms, 1e-4 * tau_ms);
            EXPECT_NEAR(taus.glantz, tau_ms, 1e-4 * tau_ms);
        }
    }
}

// The walk starts at first (never before the derivative's origin) and ends at the floor, at
// end, and at the end of either series; it reads the derivative from its origin.
TEST(RelaxationFit, CollectsFromTheStartWhileAboveTheFloor)
{
    const std::deque<float> value = SeriesOf(20, [](int64_t k) { return 100.0 - 5.0 * static_cast<double>(k); });
    struct Case
    {
        int64_t origin;
        size_t derivative_size;
        int64_t first;
        int64_t end;
        double floor;
        int64_t last;
    };
    for (const Case& c : {Case{0, 20, 2, 20, 50, 9},    // 55 at 9, 50 at 10
                          Case{0, 20, 2, 6, 50, 5},     // end
                          Case{0, 20, 2, 60, -1e9, 19}, // the series' end
                          Case{0, 7, 2, 20, -1e9, 6},   // the derivative's end
                          Case{5, 10, 2, 20, 50, 9},    // from the origin, not before
                          Case{5, 3, 2, 20, 50, 7},     // a short derivative from its origin
                          Case{0, 20, 12, 20, 50, -1},  // first already at the floor
                          Case{0, 20, 4, 4, 50, -1}}) { // nothing in [first, end)
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " first " << c.first << " end " << c.end);
        const std::deque<float> slope(c.derivative_size, -5000.0f);
        CRelaxationFit fit(1000.0f, 0.0);
        EXPECT_EQ(fit.Collect(value, slope, c.origin, c.first, c.end, c.floor), c.last);
        const int64_t from = std::max(c.first, c.origin);
        EXPECT_EQ(fit.Count(), c.last < 0 ? 0u : static_cast<size_t>(c.last - from + 1));
    }
}

// Fewer than two samples fit nothing; values at or below 0 have no logarithm, so Weiss and
// Logistic stay -1 while Glantz is fitted; values that do not change give no finite Weiss
// time constant, and a Glantz line over one value none at all.
TEST(RelaxationFit, TimeConstantsThatCannotBeFittedAreMinusOne)
{
    const std::deque<float> slope = SeriesOf(10, [](int64_t k) { return -1000.0 - 100.0 * static_cast<double>(k); });
    struct Case
    {
        const char* what;
        std::deque<float> value;
        double floor;
        bool weiss, logistic, glantz; // fitted
    };
    const std::deque<float> falling = SeriesOf(10, [](int64_t k) { return 10.0 - 2.0 * static_cast<double>(k); });
    const Case cases[] = {
        {"no sample", falling, 20, false, false, false},
        {"one sample", falling, 9, false, false, false},
        {"through zero", falling, -1e9, false, false, true},
        {"constant", std::deque<float>(10, 7.0f), 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRelaxationFit fit(1000.0f, 0.0);
        fit.Collect(c.value, slope, 0, 0, 10, c.floor);
        const CRelaxationFit::Taus taus = fit.Fit();
        EXPECT_EQ(taus.weiss != -1, c.weiss) << taus.weiss;
        EXPECT_EQ(taus.logistic != -1, c.logistic) << taus.logistic;
        EXPECT_EQ(taus.glantz != -1, c.glantz) << taus.glantz;
    }
}

// A negative minimum shifts the fitted values up by twice its size: the same as fitting the
// series raised by that much with a minimum of 0. Glantz's slope does not see the shift.
TEST(RelaxationFit, ANegativeMinimumShiftsTheValues)
{
    const RelaxationDecay d = Decay(200, 50, 20, 1000);
    std::deque<float> raised = d.value;
    for (float& v : raised)
        v += 10.0f;
    CRelaxationFit shifted(1000.0f, -5.0);
    shifted.Collect(d.value, d.slope, 0, 0, 200, 5.0);
    CRelaxationFit plain(1000.0f, 0.0);
    plain.Collect(raised, d.slope, 0, 0, 200, 15.0);
    CRelaxationFit unshifted(1000.0f, 0.0);
    unshifted.Collect(d.value, d.slope, 0, 0, 200, 5.0);
    ASSERT_EQ(shifted.Count(), plain.Count());
    const CRelaxationFit::Taus a = shifted.Fit();
    const CRelaxationFit::Taus b = plain.Fit();
    const CRelaxationFit::Taus c = unshifted.Fit();
    // The raised series is rounded to single precision, the shift is not.
    EXPECT_NEAR(a.weiss, b.weiss, 1e-6 * b.weiss);
    EXPECT_NEAR(a.logistic, b.logistic, 1e-6 * b.logistic);
    EXPECT_NEAR(a.glantz, c.glantz, 1e-12 * c.glantz);
    // Without the shift the exact decay gives its own constant; with it, a longer one.
    EXPECT_NEAR(c.weiss, 20, 2e-5);
    EXPECT_GT(a.weiss, 21);
}
