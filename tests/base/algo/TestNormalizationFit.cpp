// The normalization computations: the pressure column, the fit's stops, the sweep's ties
// and its bound, and the working circumference and micrometer setting. The fit against
// numpy: tests/tools/test_normalization_fit.py.
#include "CNormalizationFit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using Outcome = CNormalizationFit::Outcome;

CNormalizationFit::Inputs Points(std::vector<float> micrometer, std::vector<float> force, int d = 40, double l = 2)
{
    CNormalizationFit::Inputs inputs;
    inputs.micrometer = std::move(micrometer);
    inputs.force = std::move(force);
    inputs.wire_diameter = d;
    inputs.tissue_length = l;
    return inputs;
}

TEST(NormalizationFit, PressureColumnOfThreeRows)
{
    const std::vector<double> p = CNormalizationFit::Pressures({100, 150, 200}, {1, 2, 4}, 40, 2);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_NEAR(p[1], 5.138971, 5e-7);
    EXPECT_NEAR(p[2], 11.616494, 5e-7);
    EXPECT_NEAR(CNormalizationFit::Circumference(150, 100, 40), 305.6636, 1e-9);
    EXPECT_NEAR(CNormalizationFit::Circumference(200, 100, 40), 405.6636, 1e-9);
    EXPECT_EQ(CNormalizationFit::Tension(4, 1, 2), 0.75);
}

TEST(NormalizationFit, PressureEdgeCases)
{
    // Only the rows both lists hold.
    EXPECT_EQ(CNormalizationFit::Pressures({100, 150, 200}, {1, 2}, 40, 2).size(), 2u);
    EXPECT_TRUE(CNormalizationFit::Pressures({}, {}, 40, 2).empty());
    // A wire diameter of 0: row 0 is 0 / 0, the others unaffected.
    const std::vector<double> bare = CNormalizationFit::Pressures({100, 150}, {1, 2}, 0, 2);
    EXPECT_TRUE(std::isnan(bare[0]));
    EXPECT_NEAR(bare[1], 0.25 / (100 / 6283.1853), 1e-12);
    // A tissue length of 0: tensions infinite or undefined.
    const std::vector<double> flat = CNormalizationFit::Pressures({100, 150}, {1, 2}, 40, 0);
    EXPECT_FALSE(std::isfinite(flat[0]));
    EXPECT_FALSE(std::isfinite(flat[1]));
}

TEST(NormalizationFit, StopsBeforeAnyResult)
{
    struct Case
    {
        const char* what;
        CNormalizationFit::Inputs inputs;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no rows", Points({}, {}), Outcome::TOO_FEW_POINTS},
        {"one row", Points({100}, {1}), Outcome::TOO_FEW_POINTS},
        {"one row of two lists", Points({100, 150, 200}, {1}), Outcome::TOO_FEW_POINTS},
        {"tension 0", Points({100, 150, 200}, {2, 2, 4}), Outcome::TENSION_NOT_POSITIVE},
        {"tension below 0", Points({100, 150, 200}, {1, 4, 0.5f}), Outcome::TENSION_NOT_POSITIVE},
        {"tissue length 0, equal forces", Points({100, 150, 200}, {1, 1, 4}, 40, 0), Outcome::TENSION_NOT_POSITIVE},
        {"two rows: a, b not finite", Points({100, 150}, {1, 2}), Outcome::EQUATION_REJECTED},
        {"tissue length 0", Points({100, 150, 200}, {1, 2, 4}, 40, 0), Outcome::EQUATION_REJECTED},
    };
    for (const Case& c : cases) {
        CNormalizationFit fit;
        EXPECT_EQ(fit.Run(c.inputs), c.outcome) << c.what;
        EXPECT_TRUE(fit.m_equation.empty()) << c.what;
        EXPECT_TRUE(fit.m_sweep_x.empty()) << c.what;
    }
}

TEST(NormalizationFit, ThreeRowsFitThroughBothPoints)
{
    CNormalizationFit fit;
    CNormalizationFit::Inputs inputs = Points({100, 150, 200}, {1, 2, 4});
    ASSERT_EQ(fit.Run(inputs), Outcome::DONE);
    // Two fit points: the curve passes through both.
    const double b = std::log(3.0) / 100.0;
    EXPECT_NEAR(fit.m_b, b, 1e-6);
    EXPECT_NEAR(fit.m_a, 0.25 / std::exp(b * 305.6636), 1e-6);
    char text[64];
    std::snprintf(text, sizeof text, "%f*exp(%f*A)", fit.m_a, fit.m_b);
    EXPECT_EQ(fit.m_equation, text);
    ASSERT_EQ(fit.m_fitted.size(), 2u);
    // The curve uses a and b as six decimals show them.
    const double a6 = std::strtod(text, nullptr);
    const double b6 = std::round(fit.m_b * 1e6) / 1e6;
    EXPECT_NEAR(fit.m_fitted[0], a6 * std::exp(b6 * fit.m_circumference[0]), 1e-6);
    EXPECT_NEAR(fit.m_xmin, 0.95 * 305.6636, 1e-6);
    EXPECT_NEAR(fit.m_xmax, 1.05 * 405.6636, 1e-6);
    EXPECT_LE(fit.m_ymin, 0.95 * 0.25 + 1e-6);
    EXPECT_GE(fit.m_ymax, 1.05 * 0.75 - 1e-6);
    // Every whole micrometre from the lower bound truncated, below the upper bound.
    ASSERT_EQ(fit.m_sweep_x.size(), static_cast<size_t>(std::ceil(fit.m_xmax - std::trunc(fit.m_xmin))));
    EXPECT_EQ(fit.m_sweep_x.front(), std::trunc(fit.m_xmin));
    for (size_t k = 1; k < fit.m_sweep_x.size(); ++k)
        ASSERT_EQ(fit.m_sweep_x[k] - fit.m_sweep_x[k - 1], 1.0);
    EXPECT_LT(fit.m_sweep_x.back(), fit.m_xmax);
    // IC100 is the sweep point closest to the target line.
    double closest = INFINITY;
    double at = 0;
    for (size_t k = 0; k < fit.m_sweep_x.size(); ++k) {
        const double d = std::fabs(fit.m_sweep_target[k] - fit.m_sweep_fit[k]);
        EXPECT_DOUBLE_EQ(fit.m_sweep_target[k], 13.3 * fit.m_sweep_x[k] / 6283);
        if (d < closest) {
            closest = d;
            at = fit.m_sweep_x[k];
        }
    }
    EXPECT_EQ(fit.m_ic100, at);
    EXPECT_EQ(fit.m_ic1, CNormalizationFit::WorkingCircumference(at, 90));
    EXPECT_EQ(fit.m_micrometer_setting, CNormalizationFit::MicrometerSetting(100, at, 90, 40));
}

TEST(NormalizationFit, WorkingCircumferenceAndMicrometerSetting)
{
    EXPECT_EQ(CNormalizationFit::WorkingCircumference(1000, 90), 900);
    EXPECT_EQ(CNormalizationFit::MicrometerSetting(100, 1000, 90, 40), 447);
    EXPECT_EQ(CNormalizationFit::WorkingCircumference(999, 90), 899);
    EXPECT_EQ(CNormalizationFit::WorkingCircumference(1000, 0), 0);
    // A circumference beyond any int gives the limit, not undefined behaviour.
    EXPECT_EQ(CNormalizationFit::WorkingCircumference(1e300, 90), INT_MAX);
}

TEST(NormalizationFit, EqualDifferencesKeepTheSmallerCircumference)
{
    // Equal tensions give a flat curve; a target pressure of 0 a flat target line: every
    // sweep point is as close as the first.
    CNormalizationFit::Inputs inputs = Points({100, 150, 200, 250}, {1, 2, 2, 2});
    inputs.target_pressure = 0;
    CNormalizationFit fit;
    ASSERT_EQ(fit.Run(inputs), Outcome::DONE);
    ASSERT_GT(fit.m_sweep_x.size(), 2u);
    EXPECT_EQ(fit.m_sweep_fit.front(), fit.m_sweep_fit.back());
    EXPECT_EQ(fit.m_ic100, fit.m_sweep_x.front());
    EXPECT_EQ(fit.m_ic100, std::trunc(fit.m_xmin));
}

TEST(NormalizationFit, HugeReadingBoundsTheSweep)
{
    for (float reading : {1e7f, 1e20f, 3e38f}) {
        CNormalizationFit fit;
        CNormalizationFit::Inputs inputs = Points({100, 150, reading}, {1, 2, 4});
        const Outcome outcome = fit.Run(inputs);
        if (outcome != Outcome::DONE)
            continue; // b rounds to 0.000000 or is not finite: nothing to sweep
        EXPECT_LE(fit.m_sweep_x.size(), static_cast<size_t>(CNormalizationFit::MAX_SWEEP_POINTS)) << reading;
        EXPECT_GT(fit.m_sweep_x.size(), 1000u) << reading;
        for (size_t k = 1; k < fit.m_sweep_x.size(); ++k)
            ASSERT_GT(fit.m_sweep_x[k], fit.m_sweep_x[k - 1]) << reading;
        EXPECT_TRUE(std::isfinite(fit.m_ic100)) << reading;
    }
}

} // namespace
