/*
 * Turns the end-systolic and end-diastolic points of the loops into two pressure-volume relations,
 * each delivered as expression text, curve points and report lines. A run first clears the results
 * of the last one and then takes one of two paths: means and a line fit around a given V0, or free
 * fits that set V0 themselves. The free EDPVR goes through a chain of fits, from a plain
 * exponential to a shifted one to one with a constant, and stops at the first that gives finite
 * numbers. V0 and the parameters of the last fit in that chain survive between runs, so a result
 * can depend on the runs before it.
 */
#include "CPVLoopRelations.h"

#include "CCurveFit.h"
#include "LevenbergMarquardt.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// "%f" and "%g" as the expression parser and the occlusion file read them.
wxString Fixed(double value)
{
    return wxCLocaleTextOutputStream::FormatFixed(value, 6);
}

wxString General(double value)
{
    return wxCLocaleTextOutputStream::FormatGeneral(value);
}

// The shortest of the four lists sets the count, so begin() + n stays inside all of them. The
// pointers must not be null, which Run checks before any caller gets here.
size_t PointCount(const CPVLoopRelations::Input& input)
{
    return std::min({input.esp->size(), input.esv->size(), input.edp->size(), input.edv->size()});
}

} // namespace

// lmcurve_fit calls this with the abscissa first and the parameters second; their order here must
// match the par array of EDPVR_Exp_Const_CurveFit.
double CPVLoopRelations::ExponentialEquationWithConstant(double v, const double* p)
{
    return p[0] * std::exp(v * p[1]) + p[2];
}

// The reset comes before the null test, so a run without input still removes the old curves and
// report. The expressions and V0 are left alone; the two flags tell whether the expressions belong
// to this run.
void CPVLoopRelations::Run(const Input& input)
{
    m_new_espvr = false;
    m_new_edpvr = false;
    m_espvr_pts.clear();
    m_edpvr_pts.clear();
    m_occlusion_text.clear();
    if (!input.esp || !input.esv || !input.edp || !input.edv)
        return;
    if (input.use_occlusion_set)
        OcclusionSetRelations(input);
    else
        CurrentDataRelations(input);
}

// Text and flag are set together here, so the flag can't be true with an expression left from an
// earlier run.
void CPVLoopRelations::SetEspvr(const wxString& text)
{
    m_espvr_text = text;
    m_new_espvr = true;
}

void CPVLoopRelations::SetEdpvr(const wxString& text)
{
    m_edpvr_text = text;
    m_new_edpvr = true;
}

template <class Curve>
void CPVLoopRelations::Sample(const Input& input, std::vector<CycleGraphPoint>& points, double x_limit, Curve curve)
{
    const PVLoopGraphRange& r = input.range;
    if (!r.HasSpans())
        return;
    const double span = r.x_max - r.x_min;
    // u runs from 0 to 0.99 as a fraction of the X range, so a limit of 1.0 cuts nothing off.
    for (int j = 0; j < 100; ++j) {
        const double u = j * 0.01;
        if (u > x_limit)
            break;
        const double y = r.Y(curve(r.x_min + u * span));
        // Points outside the graph are left out, not clamped, so a curve can start late or have a
        // gap. A y that is not a number fails both comparisons and is left out as well.
        if (y >= 0.0 && y <= 1.0)
            points.push_back({u, y});
    }
}

// The stiffness is per unit of volume, so multiplying by the wall volume cancels the unit: 0.02 *
// 100 gives 2.0.
void CPVLoopRelations::StiffnessLine(const Input& input, double stiffness)
{
    const double w = input.wall_volume;
    if (w > 0.0)
        m_occlusion_text += wxString::Format(_("    dimensionless chamber stiffness index = \t%.3f\n"), stiffness * w);
    else
        m_occlusion_text +=
            _("    dimensionless chamber stiffness index calculation requires ventricular wall volume\n");
}

// ---- Occlusion-set mode: V0, A and C of the set; slope and stiffness of the loops.

void CPVLoopRelations::OcclusionSetRelations(const Input& input)
{
    const size_t n = PointCount(input);
    const std::vector<double>& esp = *input.esp;
    const std::vector<double>& esv = *input.esv;
    const double v0 = m_v0;
    if (input.espvr_fit == ESPVR_LINEAR) {
        // A loop at V0 has no elastance of its own and enters no mean.
        double sum = 0.0;
        size_t used = 0;
        for (size_t i = 0; i < n; ++i) {
            // The slope of the line from (V0, 0) to the loop's end-systolic point. With V0 = 10,
            // the points (60, 100) and (50, 120) give 2 and 3, so the mean is 2.5 and the
            // intercept -25.
            const double e = esp[i] / (esv[i] - v0);
            if (Usable(e)) {
                sum += e;
                ++used;
            }
        }
        if (used == 0) {
            m_occlusion_text += _("ESPVR: no checked loop can be used\n");
        } else {
            const double e = sum / double(used);
            const double intercept = -(v0 * e);
            Sample(input, m_espvr_pts, 1.0, [=](double v) { return e * v - v0 * e; });
            SetEspvr(Fixed(e) + wxT("*V + ") + Fixed(intercept));
            m_occlusion_text += wxString::Format(
                _("ESPVR:\n  Equation: \tP = %.6f*V + %.6f\n    Intercept(V0) = \t%.3f\n       ESPVR slope= \t%.3f\n"),
                e, intercept, v0, e);
        }
    } else {
        std::vector<double> x, y;
        for (size_t i = 0; i < n; ++i) {
            // Dividing a parabola with a root at V0 by (V - V0) leaves c0 + c1 * (V + V0), which
            // is a straight line in V + V0. Fitting that line therefore keeps the root at V0
            // fixed.
            const double ratio = esp[i] / (esv[i] - v0);
            if (Usable(ratio)) {
                x.push_back(esv[i] + v0);
                y.push_back(ratio);
            }
        }
        CCurveFit fit;
        double r = 0.0, sse = 0.0;
        std::vector<double> c;
        fit.FitData(CCurveFit::MODEL_LINE, x, y, r, sse, c, 1);
        if (c.size() >= 2 && Usable(c[0]) && Usable(c[1])) {
            const double c0 = c[0], c1 = c[1];
            // Multiplying (V - V0) * (c0 + c1 * (V + V0)) out gives c1*V^2 + c0*V - k. With c0 =
            // 2, c1 = 0.5 and V0 = 10, k is 70 and the pressure at V = 10 is 50 + 20 - 70 = 0.
            const double k = c0 * v0 + c1 * v0 * v0;
            // The largest ESV as a fraction of the X range, the unit in which Sample compares it:
            // 80.5 on an axis from 20 to 120 gives 0.605, so the last sample is at u = 0.60.
            const double limit = (input.max_esv - input.range.x_min) / (input.range.x_max - input.range.x_min);
            Sample(input, m_espvr_pts, limit, [=](double v) { return (v - v0) * (c0 + c1 * (v + v0)); });
            SetEspvr(Fixed(c1) + wxT("*V*V + ") + Fixed(c0) + wxT("*V + ") + Fixed(-k));
            // The discriminant equals (c0 + 2 * c1 * V0)^2, so its root is the size of the
            // parabola's slope at V0. With the numbers above, 4 + 4 * 0.5 * 70 = 144 gives 12 = 2
            // + 2 * 0.5 * 10.
            const double d = c0 * c0 - 4.0 * c1 * (-k);
            if (c1 != 0.0 && d >= 0.0)
                m_occlusion_text += wxString::Format(_("ESPVR:\n  Equation: \tP = %.6f*V^2 + %.6f*V + %.3f)\n    SSE "
                                                       "Value = \t%.3f\n    Intercept(V0) = "
                                                       "\t%.3f\n    ESPVR slope (sqrt(b2_4ac)) = \t%.3f\n"),
                                                     c1, c0, -k, sse, v0, std::sqrt(d));
            else
                m_occlusion_text +=
                    wxString::Format(_("ESPVR:\n  Equation: \tP = %.6f*V^2 + %.6f*V + %.3f)\n    SSE Value = \t%.3f\n"),
                                     c1, c0, -k, sse);
        }
    }

    // The EDPVR's stiffness with the set's amplitude and constant; a loop whose ratio has no
    // logarithm, or at zero volume, enters no mean.
    const double a = input.ref_edpvr_a;
    const double c = input.ref_edpvr_c;
    double sum = 0.0;
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        const double ratio = ((*input.edp)[i] - c) / a;
        // Solves P = a * exp(b * V) + c for b. P = 7, c = 2, a = 0.5 and V = 100 give ln(10) /
        // 100, about 0.023. The NAN sends a ratio of 0 or below to the same test as a failed
        // division.
        const double b = ratio > 0.0 ? std::log(ratio) / (*input.edv)[i] : NAN;
        if (Usable(b)) {
            sum += b;
            ++used;
        }
    }
    if (used == 0) {
        m_occlusion_text += _("EDPVR: no checked loop can be used\n");
        return;
    }
    const double b = sum / double(used);
    Sample(input, m_edpvr_pts, 1.0, [=](double v) { return a * std::exp(b * v); });
    SetEdpvr(Fixed(a) + wxT("*exp(") + Fixed(b) + wxT("*V)"));
    m_occlusion_text +=
        wxString::Format(_("EDPVR:\n    Equation: \tP = %.6fexp(%.6f*V)\n    Stiffness = \t%.3f\n"), a, b, b);
    StiffnessLine(input, b);
}

// ---- Current-data mode: both relations fitted freely.

void CPVLoopRelations::CurrentDataRelations(const Input& input)
{
    const size_t n = PointCount(input);
    const std::vector<double> esv(input.esv->begin(), input.esv->begin() + long(n));
    const std::vector<double> esp(input.esp->begin(), input.esp->begin() + long(n));
    const bool quadratic = input.espvr_fit == ESPVR_QUADRATIC;
    // The degree of the polynomial: the fit has to return more coefficients than this, 2 for the
    // line and 3 for the parabola.
    const int option = quadratic ? 2 : 1;
    CCurveFit fit;
    double r = 0.0, sse = 0.0;
    std::vector<double> c;
    fit.FitData(quadratic ? CCurveFit::MODEL_POLYNOMIAL_L1 : CCurveFit::MODEL_LINE, esv, esp, r, sse, c, option);
    const bool usable = std::all_of(c.begin(), c.end(), [](double v) { return Usable(v); });
    // An empty coefficient list counts as usable, as all_of is true for it, so it ends the run
    // here without a report line. Returning also skips the EDPVR and leaves V0 and both
    // expressions as they were.
    if (int(c.size()) <= option || !usable) {
        // Too few loops for the fit: this run makes no relation.
        if (!usable)
            m_occlusion_text += _("ESPVR: the fit gives no relation\n");
        return;
    }
    if (!quadratic) {
        // Coefficients come in ascending powers, the constant first.
        const double intercept = c[0];
        const double e = c[1];
        Sample(input, m_espvr_pts, 1.0, [=](double v) { return e * v + intercept; });
        // A flat relation crosses no volume axis: V0 stays as it was.
        if (e != 0.0)
            m_v0 = -intercept / e;
        SetEspvr(Fixed(e) + wxT("*V + ") + Fixed(intercept));
        m_occlusion_text +=
            wxString::Format(_("ESPVR:\n  Equation: \tP = %.6f*V + %.6f\n    R Value = \t%.3f\n    SSE = "
                               "\t%.3f\n    Intercept(V0) = \t%.3f\n       ESPVR slope= \t%.3f\n"),
                             e, intercept, r, sse, m_v0, e);
    } else {
        const double cc = c[0], b = c[1], a = c[2];
        const double limit = (input.max_esv - input.range.x_min) / (input.range.x_max - input.range.x_min);
        Sample(input, m_espvr_pts, limit, [=](double v) { return a * v * v + b * v + cc; });
        SetEspvr(Fixed(a) + wxT("*V*V + ") + Fixed(b) + wxT("*V + ") + Fixed(cc));
        // Unlike the flat line above, a parabola without real roots sets V0 back to 0.
        m_v0 = 0.0;
        const double d = b * b - 4.0 * a * cc;
        if (a != 0.0 && d >= 0.0) {
            // Which root is the smaller depends on the sign of a, so both are computed. For a =
            // -0.01, b = 2 and cc = -36 the root of d is 1.6, the roots are 180 and 20, and V0
            // becomes 20.
            m_v0 = std::min((-b - std::sqrt(d)) / (2.0 * a), (std::sqrt(d) - b) / (2.0 * a));
            m_occlusion_text += wxString::Format(
                _("ESPVR:\n  Equation: \tP = %.6f*V^2 + %.6f*V + %.3f)\n    SSE Value = \t%.3f\n    Intercept(V0) = "
                  "\t%.3f\n    ESPVR slope (sqrt(b2_4ac)) = \t%.3f\n"),
                a, b, cc, sse, m_v0, std::sqrt(d));
        } else {
            m_occlusion_text += wxString::Format(
                _("ESPVR:\n  Equation: \tP = %.6f*V^2 + %.6f*V + %.3f)\n    SSE Value = \t%.3f\n"), a, b, cc, sse);
        }
    }

    // From here on the old EDPVR is gone: if the fits below all fail, the expression stays empty
    // and its flag false.
    m_edpvr_text.clear();
    if (input.edpvr_fit == EDPVR_EXPONENTIAL) {
        const std::vector<double> edv(input.edv->begin(), input.edv->begin() + long(n));
        const std::vector<double> edp(input.edp->begin(), input.edp->begin() + long(n));
        std::vector<double> e;
        double er = 0.0, esse = 0.0;
        const int code = fit.FitData(CCurveFit::MODEL_EXPONENTIAL, edv, edp, er, esse, e, 1);
        // A fit that reports success must still give finite numbers; otherwise control falls
        // through to the fit with a constant.
        if (code == CCurveFit::FIT_OK && e.size() >= 2 && Usable(e[0]) && Usable(e[1])) {
            const double a = e[0], b = e[1];
            Sample(input, m_edpvr_pts, 1.0, [=](double v) { return a * std::exp(b * v); });
            SetEdpvr(Fixed(a) + wxT("*exp(") + Fixed(b) + wxT("*V)"));
            m_occlusion_text += wxString::Format(
                _("EDPVR:\n    Equation: \tP = %.6fexp(%.6f*V)\n    Stiffness = \t%.3f\n    R Value = \t%.3f\n"), a, b,
                b, er);
            StiffnessLine(input, b);
            return;
        }
        m_occlusion_text += wxT("Negative Pressures: Switching to Exponential Fit with constant.\n");
    }
    ConstantExponentialEdpvr(input);
}

void CPVLoopRelations::ConstantExponentialEdpvr(const Input& input)
{
    const size_t n = PointCount(input);
    const std::vector<double> edv(input.edv->begin(), input.edv->begin() + long(n));
    // Lifts the lowest pressure to exactly 1, since an exponential with a positive amplitude can't
    // reach 0 or below: a minimum of -3 gives s = 4.
    const double s = input.min_pmin < 0.0 ? 1.0 - input.min_pmin : 0.0;
    if (input.min_pmin < 0.0) {
        std::vector<double> raised(input.edp->begin(), input.edp->begin() + long(n));
        for (double& p : raised)
            p += s;
        CCurveFit fit;
        double r = 0.0, sse = 0.0;
        std::vector<double> e;
        const int code = fit.FitData(CCurveFit::MODEL_EXPONENTIAL, edv, raised, r, sse, e, 1);
        if (code == CCurveFit::FIT_OK && e.size() >= 2 && Usable(e[0]) && Usable(e[1])) {
            const double a = e[0], b = e[1];
            // The fit saw raised pressures, so s is taken off again in the curve and in the
            // expression.
            Sample(input, m_edpvr_pts, 1.0, [=](double v) { return a * std::exp(b * v) - s; });
            SetEdpvr(Fixed(a) + wxT("*exp(") + Fixed(b) + wxT("*V)+") + General(-s));
            m_occlusion_text += wxString::Format(
                _("EDPVR:\n    Equation: \tP = %.6fexp(%.6f*V) - %g\n    Stiffness = \t%.3f\n    R Value = \t%.3f\n"),
                a, b, s, b, r);
            StiffnessLine(input, b);
            return;
        }
    }
    // Reached with s = 0 when no pressure is negative, or with the shift still to be applied when
    // the raised fit failed. The shift is passed on because the raised copy above is local.
    EDPVR_Exp_Const_CurveFit(input, s);
}

void CPVLoopRelations::EDPVR_Exp_Const_CurveFit(const Input& input, double shift)
{
    const size_t m = PointCount(input);
    if (m > 0) {
        const std::vector<double> t(input.edv->begin(), input.edv->begin() + long(m));
        std::vector<double> y(input.edp->begin(), input.edp->begin() + long(m));
        for (double& p : y)
            p += shift;
        // Starts from the parameters kept from the last run, or from 1, 1, 0 at first and after a
        // failure. Where the iteration ends can therefore depend on earlier runs.
        double par[3] = {m_edpvr_a, m_edpvr_b, m_edpvr_c};
        lm_status_struct status{};
        // The silent control: the fit's progress goes nowhere.
        lmcurve_fit(3, par, int(m), t.data(), y.data(), ExponentialEquationWithConstant, &lm_control_double, &status);
        // Running out of iterations is not counted as a failure: finite parameters are still used,
        // with a note in the report.
        const bool failed = status.outcome == LM_INVALID_INPUT || status.outcome == LM_STOPPED || !Usable(par[0]) ||
                            !Usable(par[1]) || !Usable(par[2]);
        if (failed) {
            // The next fit starts afresh instead of from a result that led nowhere.
            m_edpvr_a = 1.0;
            m_edpvr_b = 1.0;
            m_edpvr_c = 0.0;
            m_occlusion_text += _("EDPVR: the exponential fit with constant failed\n");
            return;
        }
        m_edpvr_a = par[0];
        m_edpvr_b = par[1];
        // The stored constant is for the real pressures: a fitted 3.5 with a shift of 4 is kept as
        // -0.5.
        m_edpvr_c = par[2] - shift;
        if (status.outcome == LM_PATIENCE_EXHAUSTED)
            m_occlusion_text += _("EDPVR: the exponential fit with constant stopped before it converged\n");
    }
    // Without points the fit is skipped and the relation is written from the kept parameters.
    const double a = m_edpvr_a, b = m_edpvr_b, c = m_edpvr_c;
    Sample(input, m_edpvr_pts, 1.0, [=](double v) { return a * std::exp(b * v) + c; });
    SetEdpvr(Fixed(a) + wxT("*exp(") + Fixed(b) + wxT("*V) + ") + Fixed(c));
    m_occlusion_text += wxString::Format(
        _("EDPVR:\n    Equation: \tP = %.6fexp(%.6f*V) + %.6f\n    Stiffness = \t%.3f  \n"), a, b, c, b);
    StiffnessLine(input, b);
}
