/*
 * Fits two model curves, Hill and an exponential with offset, through lmcurve_fit and lmmin and
 * checks both the fitted parameters and the status record. Sample makes noise-free data from known
 * parameters, so a fit has an exact answer to return to. NormAt recomputes the residual norm at
 * the parameters handed back, which ties the reported fnorm to that very point even when a fit is
 * cut short. The fits overwrite their parameter array, so tests that run several fill a fresh one
 * from the start values each time.
 */
#include "LevenbergMarquardt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Slope, top, bottom and log EC50 of a dose-response curve over log concentrations.
double Hill(double x, const double* p)
{
    // At x equal to p[3] the power is 1 and the value lies halfway between p[1] and p[2]: 50 for
    // 95 and 5. Negating the slope and swapping p[1] with p[2] gives the same curve, so one data
    // set has two exact parameter sets.
    return p[2] + (p[1] - p[2]) / (std::pow(10.0, (p[3] - x) * p[0]) + 1.0);
}

double ExponentialWithConstant(double v, const double* p)
{
    return p[0] * std::exp(v * p[1]) + p[2];
}

struct Points
{
    std::vector<double> t, y;
};

Points Sample(double (*f)(double, const double*), const double* p, double from, double step, int count)
{
    Points points;
    for (int i = 0; i < count; ++i) {
        // Multiplying by the index keeps rounding errors from adding up along the axis; 13 points
        // from -3 in steps of 0.5 end at exactly 3.
        points.t.push_back(from + step * i);
        points.y.push_back(f(points.t.back(), p));
    }
    return points;
}

double NormAt(const Points& points, double (*f)(double, const double*), const double* p)
{
    double sum = 0;
    for (size_t i = 0; i < points.t.size(); ++i)
        sum += std::pow(points.y[i] - f(points.t[i], p), 2);
    return std::sqrt(sum);
}

TEST(LevenbergMarquardt, DefaultControlRecord)
{
    EXPECT_EQ(lm_control_double.ftol, 6.661338147750939e-15);
    // 30 * DBL_EPSILON is the same number as the literal expected for ftol above; the comparisons
    // are exact, so any change to a default shows up here.
    EXPECT_EQ(lm_control_double.xtol, 30 * DBL_EPSILON);
    EXPECT_EQ(lm_control_double.gtol, 30 * DBL_EPSILON);
    EXPECT_EQ(lm_control_double.epsilon, 30 * DBL_EPSILON);
    EXPECT_EQ(lm_control_double.stepbound, 100.0);
    EXPECT_EQ(lm_control_double.patience, 100);
    EXPECT_EQ(lm_control_double.scale_diag, 1);
    EXPECT_EQ(lm_control_double.printflags, 0);
}

TEST(LevenbergMarquardt, ExactDataGiveBackTheirParameters)
{
    struct Case
    {
        double (*f)(double, const double*);
        int n_par;
        double truth[4];
        double start[4];
        double from, step;
        int count;
    };
    // The second case falls with a negative slope and p[1] below p[2]. It equals the curve {0.8,
    // 80, 20, -1.5}, so its start has to lie on the same side, as {-1, 30, 70, -1} does, for the
    // fit to return these signs.
    const Case cases[] = {
        {Hill, 4, {1.2, 95, 5, 0.3}, {1, 90, 10, 0}, -3, 0.5, 13},
        {Hill, 4, {-0.8, 20, 80, -1.5}, {-1, 30, 70, -1}, -4, 0.25, 17},
        {ExponentialWithConstant, 3, {0.5, 0.03, 2}, {1, 0.02, 0}, 50, 5, 21},
    };
    for (const Case& c : cases) {
        const Points points = Sample(c.f, c.truth, c.from, c.step, c.count);
        double p[4] = {c.start[0], c.start[1], c.start[2], c.start[3]};
        lm_status_struct status{};
        lmcurve_fit(c.n_par, p, c.count, points.t.data(), points.y.data(), c.f, &lm_control_double, &status);
        // The two bounds rely on the numeric order of the outcome constants; running out of
        // patience is ruled out by name.
        EXPECT_GE(status.outcome, LM_CONVERGED_FTOL);
        EXPECT_LE(status.outcome, LM_GTOL_TOO_SMALL);
        EXPECT_NE(status.outcome, LM_PATIENCE_EXHAUSTED);
        // The tolerance is relative above 1 and absolute below: 9.5e-8 for a value of 95, but 1e-9
        // for 0.03.
        for (int j = 0; j < c.n_par; ++j)
            EXPECT_NEAR(p[j], c.truth[j], 1e-9 * std::max(1.0, std::fabs(c.truth[j]))) << "parameter " << j;
        EXPECT_LT(status.fnorm, 1e-9);
        EXPECT_DOUBLE_EQ(status.fnorm, NormAt(points, c.f, p));
        // The default patience of 100 is scaled by n_par + 1, with n_par calls of leeway: 504 for
        // four parameters, 403 for three.
        EXPECT_LE(status.nfev, 100 * (c.n_par + 1) + c.n_par);
    }
}

TEST(LevenbergMarquardt, InvalidInputLeavesParametersUntouched)
{
    // The temporary vector lives until the end of this statement, and Sample reads it only during
    // the call.
    const Points points = Sample(Hill, std::vector<double>{1, 95, 5, 0}.data(), -3, 1, 7);
    struct Case
    {
        int n_par;
        int m_dat;
        int patience;
        double stepbound;
        double ftol;
    };
    // Each row spoils one value and keeps the rest usable: no parameters, a negative count, fewer
    // points than parameters, then patience, stepbound and ftol out of range.
    const Case cases[] = {
        {0, 7, 100, 100, 1e-10}, {-1, 7, 100, 100, 1e-10}, {4, 3, 100, 100, 1e-10},
        {4, 7, 0, 100, 1e-10},   {4, 7, 100, 0, 1e-10},    {4, 7, 100, 100, -1},
    };
    for (const Case& c : cases) {
        double p[4] = {1, 2, 3, 4};
        lm_control_struct control = lm_control_double;
        control.patience = c.patience;
        control.stepbound = c.stepbound;
        control.ftol = c.ftol;
        lm_status_struct status{};
        lmcurve_fit(c.n_par, p, c.m_dat, points.t.data(), points.y.data(), Hill, &control, &status);
        EXPECT_EQ(status.outcome, LM_INVALID_INPUT);
        EXPECT_EQ(status.nfev, 0);
        EXPECT_TRUE(std::isnan(status.fnorm));
        EXPECT_EQ(p[0], 1);
        EXPECT_EQ(p[3], 4);
    }
    double p[1] = {1};
    lm_status_struct status{};
    lmcurve_fit(1, p, 7, nullptr, points.y.data(), Hill, nullptr, &status);
    EXPECT_EQ(status.outcome, LM_INVALID_INPUT);
    lmmin(1, p, 7, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status.outcome, LM_INVALID_INPUT);
}

// y = sqrt(p0) * t: NaN as soon as a step takes p0 below 0.
double RootModel(double t, const double* p)
{
    return std::sqrt(p[0]) * t + p[1];
}

double NotANumber(double, const double*)
{
    return std::nan("");
}

TEST(LevenbergMarquardt, NonFiniteResidualStopsWithTheBestPoint)
{
    const std::vector<double> t = {1, 2, 3, 4, 5};
    const std::vector<double> y = {-1, -2, -3, -4, -5}; // wants a negative root

    // The model is linear in the root, which the data want at -1. Linearised at p0 = 1 the root is
    // 1 + (p0 - 1) / 2, so a full step aims at p0 = -3, where sqrt gives NaN.
    double p[2] = {1, 0};
    lm_status_struct status{};
    lmcurve_fit(2, p, 5, t.data(), y.data(), RootModel, &lm_control_double, &status);
    EXPECT_EQ(status.outcome, LM_STOPPED);
    // The outcome is the same as for a stop asked for by the callback; userbreak staying 0 tells
    // the two apart.
    EXPECT_EQ(status.userbreak, 0);
    EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
    EXPECT_GE(p[0], 0.0);
    double sum = 0;
    for (size_t i = 0; i < t.size(); ++i)
        sum += std::pow(y[i] - RootModel(t[i], p), 2);
    EXPECT_DOUBLE_EQ(status.fnorm, std::sqrt(sum));

    // Here the very first evaluation fails, so there is no finite point to fall back on: the start
    // values stay and the norm is NaN.
    double q[2] = {1, 2};
    lmcurve_fit(2, q, 5, t.data(), y.data(), NotANumber, &lm_control_double, &status);
    EXPECT_EQ(status.outcome, LM_STOPPED);
    EXPECT_EQ(status.nfev, 1);
    EXPECT_EQ(q[0], 1);
    EXPECT_EQ(q[1], 2);
    EXPECT_TRUE(std::isnan(status.fnorm));
}

// Handed to lmmin as its data pointer; points is borrowed and must outlive the fit.
struct BreakAfter
{
    const Points* points;
    int calls;
    int limit;
};

void BreakingHill(const double* par, int m_dat, const void* data, double* fvec, int* userbreak)
{
    // The callback gets its data as const, but the object behind it is a non-const local of the
    // test, so counting calls in it is allowed.
    auto& state = *static_cast<BreakAfter*>(const_cast<void*>(data));
    for (int i = 0; i < m_dat; ++i)
        fvec[i] = state.points->y[i] - Hill(state.points->t[i], par);
    if (++state.calls >= state.limit)
        *userbreak = 1;
}

TEST(LevenbergMarquardt, UserBreakStopsWithTheBestPoint)
{
    const double truth[4] = {1.2, 95, 5, 0.3};
    const Points points = Sample(Hill, truth, -3, 0.5, 13);
    const double start[4] = {1, 90, 10, 0};
    // A limit of 1 stops at the start point itself, where the norm can only equal that of the
    // start; the larger limits stop later in the fit.
    for (int limit : {1, 6, 12, 23}) {
        BreakAfter state{&points, 0, limit};
        double p[4] = {start[0], start[1], start[2], start[3]};
        lm_status_struct status{};
        lmmin(4, p, 13, &state, BreakingHill, &lm_control_double, &status);
        EXPECT_EQ(status.outcome, LM_STOPPED);
        EXPECT_EQ(status.userbreak, 1);
        EXPECT_EQ(status.nfev, limit);
        EXPECT_LE(status.fnorm, NormAt(points, Hill, start));
        EXPECT_DOUBLE_EQ(status.fnorm, NormAt(points, Hill, p)) << limit;
    }
}

TEST(LevenbergMarquardt, PatienceBoundsTheEvaluations)
{
    const double truth[4] = {1.2, 95, 5, 0.3};
    const Points points = Sample(Hill, truth, -3, 0.5, 13);
    for (int patience : {1, 2, 3}) {
        // A start far from the truth, with p[1] below p[2], so that the few evaluations allowed,
        // at most 9, 14 and 19, do not suffice to converge.
        double p[4] = {0.2, 10, 60, 2};
        lm_control_struct control = lm_control_double;
        control.patience = patience;
        lm_status_struct status{};
        lmcurve_fit(4, p, 13, points.t.data(), points.y.data(), Hill, &control, &status);
        EXPECT_EQ(status.outcome, LM_PATIENCE_EXHAUSTED);
        EXPECT_LE(status.nfev, patience * 5 + 4);
        EXPECT_DOUBLE_EQ(status.fnorm, NormAt(points, Hill, p));
    }
}

TEST(LevenbergMarquardt, ScalingOffStillFits)
{
    const double truth[3] = {0.5, 0.03, 2};
    const Points points = Sample(ExponentialWithConstant, truth, 50, 5, 21);
    double p[3] = {1, 0.02, 0};
    lm_control_struct control = lm_control_double;
    control.scale_diag = 0;
    lm_status_struct status{};
    lmcurve_fit(3, p, 21, points.t.data(), points.y.data(), ExponentialWithConstant, &control, &status);
    EXPECT_NE(status.outcome, LM_STOPPED);
    EXPECT_NEAR(p[1], 0.03, 1e-8);
}

// The fits differ in model, parameter count and data size, so working storage shared between calls
// would disturb the results. Each run starts from the same values and must match the
// single-threaded result exactly.
TEST(LevenbergMarquardt, TwoThreadsFitAtOnce)
{
    const double truth_a[4] = {1.2, 95, 5, 0.3};
    const double truth_b[3] = {0.5, 0.03, 2};
    const Points a = Sample(Hill, truth_a, -3, 0.5, 13);
    const Points b = Sample(ExponentialWithConstant, truth_b, 50, 5, 21);
    auto fit_a = [&a](double* p) {
        const double start[4] = {1, 90, 10, 0};
        std::copy(start, start + 4, p);
        lm_status_struct status{};
        lmcurve_fit(4, p, 13, a.t.data(), a.y.data(), Hill, &lm_control_double, &status);
    };
    auto fit_b = [&b](double* p) {
        const double start[3] = {1, 0.02, 0};
        std::copy(start, start + 3, p);
        lm_status_struct status{};
        lmcurve_fit(3, p, 21, b.t.data(), b.y.data(), ExponentialWithConstant, &lm_control_double, &status);
    };
    double alone_a[4], alone_b[3];
    fit_a(alone_a);
    fit_b(alone_b);
    bool same_a = true, same_b = true;
    std::thread ta([&] {
        for (int k = 0; k < 200; ++k) {
            double p[4];
            fit_a(p);
            same_a = same_a && std::equal(p, p + 4, alone_a);
        }
    });
    std::thread tb([&] {
        for (int k = 0; k < 200; ++k) {
            double p[3];
            fit_b(p);
            same_b = same_b && std::equal(p, p + 3, alone_b);
        }
    });
    // Each flag is written by one thread alone and read only after the joins, so neither needs a
    // lock.
    ta.join();
    tb.join();
    EXPECT_TRUE(same_a);
    EXPECT_TRUE(same_b);
}

TEST(LevenbergMarquardt, PrintflagsWriteOneLinePerIteration)
{
    const double truth[4] = {1.2, 95, 5, 0.3};
    const Points points = Sample(Hill, truth, -3, 0.5, 13);
    double p[4] = {1, 90, 10, 0};
    lm_control_struct control = lm_control_double;
    control.printflags = 3;
    // Capturing has to begin before the fit prints and end before the text is searched.
    testing::internal::CaptureStdout();
    lm_status_struct status{};
    lmcurve_fit(4, p, 13, points.t.data(), points.y.data(), Hill, &control, &status);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("iteration 1:"), std::string::npos);
    EXPECT_NE(out.find("finished"), std::string::npos);
    // Printing changes nothing of the fit.
    double q[4] = {1, 90, 10, 0};
    lm_status_struct quiet{};
    lmcurve_fit(4, q, 13, points.t.data(), points.y.data(), Hill, &lm_control_double, &quiet);
    EXPECT_TRUE(std::equal(p, p + 4, q));
    EXPECT_EQ(status.nfev, quiet.nfev);
}

} // namespace
