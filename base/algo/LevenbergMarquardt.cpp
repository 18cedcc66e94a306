/*
 * Runs a fit by giving lmdif a callback and a session record, then turns lmdif's info code into an
 * outcome, parameters and a norm for the caller. lmmin checks its arguments and lets lmdif work on
 * a copy of par. lmdif calls Residuals, which calls the user's function and notes the count, the
 * reason for a stop and the best point in the session; lmmin reads these once lmdif has returned.
 * lmcurve_fit packs a curve and its points into such a user function and takes the same path.
 */
#include "LevenbergMarquardt.h"

#include <cminpack.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

const lm_control_struct lm_control_double = {
    30 * DBL_EPSILON, 30 * DBL_EPSILON, 30 * DBL_EPSILON, 30 * DBL_EPSILON, 100.0, 100, 1, 0};

namespace {

// The state of one fit, handed to lmdif's residual callback.
struct FitSession
{
    int n_par = 0;
    const void* data = nullptr;
    lm_evaluate_function evaluate = nullptr;
    bool print = false;
    int nfev = 0;
    int iterations = 0;
    bool stopped = false;
    // Kept apart from stopped because a residual that is not finite also stops the fit, yet must
    // not be reported as userbreak.
    bool user_break = false;
    // The start or trial point with the smallest finite residual norm so far.
    std::vector<double> best;
    // Starting at infinity lets the first finite point win the comparison in Residuals.
    double best_fnorm = std::numeric_limits<double>::infinity();
    // The residual norm of the start point, kept for a fit stopped before any finite point.
    double start_fnorm = std::numeric_limits<double>::quiet_NaN();
};

void PrintIteration(const FitSession& session, const double* par, double fnorm)
{
    std::printf("Levenberg-Marquardt iteration %d: %d evaluations, residual norm %.10g, parameters", session.iterations,
                session.nfev, fnorm);
    for (int j = 0; j < session.n_par; ++j)
        std::printf(" %.10g", par[j]);
    std::printf("\n");
}

// lmdif's callback: iflag 1 evaluates a start or trial point, 2 a point of the Jacobian's
// finite differences (x then has one parameter moved), 0 asks for a progress line.
int Residuals(void* p, int m, int n, const double* x, double* fvec, int iflag)
{
    FitSession& session = *static_cast<FitSession*>(p);
    // fvec already holds the residuals of x here, so nothing is evaluated or counted. lmdif makes
    // one more such call while ending, even after a negative return; stopped suppresses that line,
    // as x may then be a finite-difference point.
    if (iflag == 0) {
        if (session.print && !session.stopped) {
            ++session.iterations;
            PrintIteration(session, x, enorm(m, fvec));
        }
        return 0;
    }
    int userbreak = 0;
    session.evaluate(x, m, session.data, fvec, &userbreak);
    ++session.nfev;
    bool finite = true;
    for (int i = 0; i < m && finite; ++i)
        finite = std::isfinite(fvec[i]);
    const double fnorm = finite ? enorm(m, fvec) : std::numeric_limits<double>::quiet_NaN();
    if (session.nfev == 1)
        session.start_fnorm = fnorm;
    // The negative return makes lmdif quit with that value as info, which OutcomeOf maps to
    // LM_STOPPED. Returning here also means that the stopping point is not entered as best.
    if (userbreak != 0 || !finite) {
        session.user_break = userbreak != 0;
        session.stopped = true;
        return -1;
    }
    // Finite-difference points (iflag 2) are left out, since they are not iterates. Of two equal
    // norms the earlier point stays.
    if (iflag == 1 && fnorm < session.best_fnorm) {
        session.best.assign(x, x + n);
        session.best_fnorm = fnorm;
    }
    return 0;
}

// An info of 0 is lmdif's refusal of its input and falls through to LM_INVALID_INPUT.
int OutcomeOf(int info)
{
    if (info < 0)
        return LM_STOPPED;
    if (info >= 1 && info <= 8)
        return info; // our codes 1 to 8 keep lmdif's meanings
    return LM_INVALID_INPUT;
}

void Refuse(lm_status_struct* status)
{
    status->fnorm = std::numeric_limits<double>::quiet_NaN();
    status->nfev = 0;
    status->outcome = LM_INVALID_INPUT;
    status->userbreak = 0;
}

struct CurveData
{
    const double* t;
    const double* y;
    lm_curve_function f;
};

// Leaves userbreak alone, so a curve fit stops early only through a residual that is not finite.
void CurveResiduals(const double* par, int m_dat, const void* data, double* fvec, int* /*userbreak*/)
{
    const CurveData& curve = *static_cast<const CurveData*>(data);
    for (int i = 0; i < m_dat; ++i)
        fvec[i] = curve.y[i] - curve.f(curve.t[i], par);
}

} // namespace

void lmmin(int n_par, double* par, int m_dat, const void* data, lm_evaluate_function evaluate,
           const lm_control_struct* control, lm_status_struct* status)
{
    lm_status_struct ignored;
    if (status == nullptr)
        status = &ignored;
    if (control == nullptr)
        control = &lm_control_double;
    // data is not checked, because only evaluate interprets it and may need none.
    if (n_par < 1 || m_dat < n_par || par == nullptr || evaluate == nullptr) {
        Refuse(status);
        return;
    }

    FitSession session;
    session.n_par = n_par;
    session.data = data;
    session.evaluate = evaluate;
    session.print = control->printflags != 0;

    // The product is formed in 64 bits and clamped, as it may exceed an int: patience 100 with 3
    // parameters gives 400, while 30,000,000 with 99 would give 3,000,000,000 and becomes INT_MAX.
    const long long limit = static_cast<long long>(control->patience) * (n_par + 1);
    const int maxfev = static_cast<int>(limit > INT_MAX ? INT_MAX : (limit < INT_MIN ? INT_MIN : limit));
    const int mode = control->scale_diag != 0 ? 1 : 2;
    const size_t n = static_cast<size_t>(n_par);
    const size_t m = static_cast<size_t>(m_dat);
    // In mode 2 lmdif takes diag as given, hence the ones; fjac is stored by columns with m_dat as
    // its leading dimension.
    std::vector<double> x(par, par + n), fvec(m), diag(n, 1.0), fjac(m * n), qtf(n), wa1(n), wa2(n), wa3(n), wa4(m);
    std::vector<int> ipvt(n);
    int nfev = 0;
    const int info =
        lmdif(Residuals, &session, m_dat, n_par, x.data(), fvec.data(), control->ftol, control->xtol, control->gtol,
              maxfev, control->epsilon, diag.data(), mode, control->stepbound, session.print ? 1 : 0, &nfev,
              fjac.data(), m_dat, ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());

    status->outcome = OutcomeOf(info);
    // The session's own count is reported because lmdif adds a whole Jacobian's n evaluations at
    // once, even when one of them stopped the fit.
    status->nfev = session.nfev;
    status->userbreak = session.user_break ? 1 : 0;
    if (status->outcome == LM_INVALID_INPUT) {
        Refuse(status);
        return;
    }
    // Also covers outcomes 5 to 8: a fit that ran out of patience still hands back its last
    // iterate.
    if (info > 0) {
        // lmdif's final iterate, with its residuals still in fvec.
        for (size_t j = 0; j < n; ++j)
            par[j] = x[j];
        status->fnorm = enorm(m_dat, fvec.data());
    } else if (!session.best.empty()) {
        // Stopped: x may hold a finite-difference point; hand back the best iterate.
        for (size_t j = 0; j < n; ++j)
            par[j] = session.best[j];
        status->fnorm = session.best_fnorm;
    } else {
        // Stopped at the start point: par is unchanged.
        status->fnorm = session.start_fnorm;
    }
    if (session.print)
        std::printf("Levenberg-Marquardt finished: outcome %d after %d evaluations, residual norm %.10g\n",
                    status->outcome, status->nfev, status->fnorm);
}

void lmcurve_fit(int n_par, double* par, int m_dat, const double* t, const double* y, lm_curve_function f,
                 const lm_control_struct* control, lm_status_struct* status)
{
    if (t == nullptr || y == nullptr || f == nullptr) {
        lm_status_struct ignored;
        Refuse(status != nullptr ? status : &ignored);
        return;
    }
    // A local record is enough, since lmmin keeps no pointer to it after returning. lmmin also
    // checks n_par, m_dat and par.
    const CurveData curve = {t, y, f};
    lmmin(n_par, par, m_dat, &curve, CurveResiduals, control, status);
}
