// Levenberg-Marquardt least-squares fitting: the entry points of the Hill and the
// end-diastolic fits, over MINPACK's lmdif (forward-difference Jacobian).
#pragma once

// How a fit runs. The four tolerances go to lmdif as ftol, xtol, gtol and epsfcn,
// stepbound as its initial step bound (factor), patience times (n_par + 1) as its limit
// of residual evaluations (maxfev). scale_diag non-zero lets lmdif scale the parameters
// itself (mode 1); zero keeps every scale 1 (mode 2). printflags non-zero prints one
// progress line per iteration to standard output.
struct lm_control_struct
{
    double ftol;
    double xtol;
    double gtol;
    double epsilon;
    double stepbound;
    int patience;
    int scale_diag;
    int printflags;
};

// How a fit ended. fnorm is the Euclidean norm of the residuals at the parameters handed
// back, nfev the number of residual evaluations, outcome one of lm_outcome_code, userbreak
// non-zero when the evaluation asked to stop.
struct lm_status_struct
{
    double fnorm;
    int nfev;
    int outcome;
    int userbreak;
};

enum lm_outcome_code : int
{
    // Both the actual and the predicted relative reduction of the sum of squares are at
    // most ftol.
    LM_CONVERGED_FTOL = 1,
    // The relative change of the parameters is at most xtol.
    LM_CONVERGED_XTOL = 2,
    LM_CONVERGED_FTOL_XTOL = 3,
    // The residuals are orthogonal to the Jacobian's columns within gtol.
    LM_CONVERGED_GTOL = 4,
    // patience * (n_par + 1) evaluations were used up before convergence.
    LM_PATIENCE_EXHAUSTED = 5,
    // The tolerances are below what double precision can reach: the result is as good as
    // it gets.
    LM_FTOL_TOO_SMALL = 6,
    LM_XTOL_TOO_SMALL = 7,
    LM_GTOL_TOO_SMALL = 8,
    // n_par < 1, m_dat < n_par, a missing array or function, or a control record lmdif
    // refuses (negative tolerance, patience or step bound not positive). Nothing was
    // evaluated: par is untouched, fnorm is NaN, nfev 0.
    LM_INVALID_INPUT = 9,
    // An evaluation gave a residual that is not finite, or asked to stop.
    LM_STOPPED = 10,
};

// All four tolerances 30 * DBL_EPSILON, stepbound 100, patience 100, scaling on, silent.
extern const lm_control_struct lm_control_double;

using lm_evaluate_function = void (*)(const double* par, int m_dat, const void* data, double* fvec, int* userbreak);
using lm_curve_function = double (*)(double t, const double* par);

// Minimises the sum of the squares of the m_dat residuals that evaluate writes into fvec
// for the n_par parameters, starting from par. On every outcome but invalid input, par
// holds the best parameters evaluated (lmdif's final iterate; after a stop, the evaluated
// start or trial point with the smallest residual norm) and status->fnorm their residual
// norm. Work arrays belong to the call, so fits may run on several threads at once.
void lmmin(int n_par, double* par, int m_dat, const void* data, lm_evaluate_function evaluate,
           const lm_control_struct* control, lm_status_struct* status);

// Fits the curve f(t, par) to the points (t_i, y_i): residuals y_i - f(t_i, par).
void lmcurve_fit(int n_par, double* par, int m_dat, const double* t, const double* y, lm_curve_function f,
                 const lm_control_struct* control, lm_status_struct* status);
