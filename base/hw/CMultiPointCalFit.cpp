// CMultiPointCalFit: the five forms of the multi-point calibration and their texts.
#include "CMultiPointCalFit.h"

#include "CCurveFit.h"
#include "CPlurimondConstants.h"
#include "FunctionParser.h"

#include <wx/crt.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace {

wxString MpcalLogDomainText()
{
    return _("Log functions take only positive numbers");
}

} // namespace

// Reads the number at the start of the cell and ignores what follows it, so " 12.5 mV" gives 12.5.
// On failure value keeps its old content, which ReadRows relies on to repeat the row above.
bool CMultiPointCalFit::ReadCell(const wxString& cell, double& value)
{
    wxString text = cell;
    text.Trim(true).Trim(false);
    if (text.empty())
        return false;
    const wxStringCharType* start = text.wx_str();
    wxStringCharType* end = nullptr;
    // The conversion sets errno on a range error but does not clear it on success, so an old
    // ERANGE would reject a good cell.
    errno = 0;
    const double read = wxStrtod(start, &end);
    if (end == start || errno == ERANGE)
        return false;
    value = read;
    return true;
}

wxString CMultiPointCalFit::EquationNumber(double value)
{
    // "%.17g" in the C locale: the text reads back as the same double, so that a small
    // slope is not lost to six decimals.
    char text[40];
    // The longest result has 24 characters (sign, 17 digits, point and an exponent such as e-308),
    // so the buffer suffices. No terminating null is written, hence the explicit length below.
    const std::to_chars_result done = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return wxString::FromAscii(text, static_cast<size_t>(done.ptr - text));
}

int CMultiPointCalFit::Mypolfit(unsigned n, int k, const std::deque<float>& x, const std::deque<float>& y,
                                double* coefficients)
{
    // The smallest of the three sizes keeps the copies below inside both deques.
    const size_t count = std::min({static_cast<size_t>(n), x.size(), y.size()});
    const std::vector<double> wide_x(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count));
    const std::vector<double> wide_y(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(count));
    CCurveFit fit;
    return fit.polfit(wide_x, wide_y, k, coefficients);
}

// Each form turns the rows into an equation text, and Evaluate then parses that text to get the
// fitted values, so the chart shows the text and not the coefficients directly. With fewer than
// two rows the data and the equation of the previous fit stay.
CMultiPointCalFit::Outcome CMultiPointCalFit::Fit(const std::vector<std::pair<wxString, wxString>>& rows, int form,
                                                  double order)
{
    m_message.clear();
    m_message_is_error = false;
    // -1 tells the caller that the order was used as given; FitPolynomial stores the reduced order
    // here.
    m_order_set = -1;
    if (rows.size() < 2)
        return FIT_TOO_FEW_ROWS;
    ReadRows(rows);
    // Must come before the switch, because FitPolynomial turns it off again.
    m_r_shown = true;
    bool fitted = true;
    switch (form) {
    case FORM_LINEAR:
        fitted = FitLinear();
        break;
    case FORM_POLYNOMIAL:
        fitted = FitPolynomial(order);
        break;
    case FORM_LOGARITHMIC:
        fitted = FitLogarithmic();
        break;
    case FORM_EXPONENTIAL:
        fitted = FitExponential(false);
        break;
    case FORM_EXPONENTIAL_CONSTANT:
        fitted = FitExponential(true);
        break;
    default:
        // No form: the equation text stays as it is and is evaluated again.
        break;
    }
    // A stopped fit has not touched the equation text, and skipping Evaluate keeps the previous
    // curve points and error sum too. The rows read in are already the new ones.
    if (!fitted)
        return FIT_STOPPED;
    return Evaluate() ? FIT_DONE : FIT_NOT_COMPILED;
}

void CMultiPointCalFit::ReadRows(const std::vector<std::pair<wxString, wxString>>& rows)
{
    const size_t n = rows.size();
    m_x.resize(n);
    m_y.resize(n);
    m_fitted.resize(n);
    m_sums = Sums();
    m_sums.n = static_cast<double>(n);
    // A cell without a number repeats the value of the row above.
    double x = 0, y = 0;
    // x and y live outside the loop to carry over: rows ("1", "2") and ("", "4") give the points
    // (1, 2) and (1, 4). An unreadable cell in the first row counts as 0. The sums take the values
    // in double, while the stored points are rounded to float.
    for (size_t j = 0; j < n; ++j) {
        ReadCell(rows[j].first, x);
        ReadCell(rows[j].second, y);
        m_x[j] = static_cast<float>(x);
        m_y[j] = static_cast<float>(y);
        m_sums.x += x;
        m_sums.y += y;
        m_sums.xx += x * x;
        m_sums.xy += x * y;
        m_sums.yy += y * y;
        m_sums.xlo = j == 0 ? x : std::min(m_sums.xlo, x);
        m_sums.xhi = j == 0 ? x : std::max(m_sums.xhi, x);
    }
}

void CMultiPointCalFit::SetR(double r)
{
    m_r = r;
    m_r_text = wxString::Format(_("R Value = %f"), r);
}

// Returns false so that a fit can record its message and leave in one statement.
bool CMultiPointCalFit::Stop(const wxString& message, bool error)
{
    m_message = message;
    m_message_is_error = error;
    return false;
}

// Least squares from the sums of ReadRows. For (0, 1), (1, 3), (2, 5): sxy = 13 - 3 * 9 / 3 = 4,
// sxx = 5 - 9 / 3 = 2, so m = 2 and c = 3 - 2 = 1; syy = 35 - 27 = 8 gives R = 4 / sqrt(16) = 1.
bool CMultiPointCalFit::FitLinear()
{
    const Sums& s = m_sums;
    const double sxy = s.xy - s.x * s.y / s.n;
    const double sxx = s.xx - s.x * s.x / s.n;
    const double syy = s.yy - s.y * s.y / s.n;
    const double m = sxy / sxx;
    const double c = s.y / s.n - s.x * m / s.n;
    // A Syy that is not a number counts as not 0.
    SetR(syy != 0.0 ? sxy / std::sqrt(sxx * syy) : 0.0);
    // A negative constant gives text such as "2*A+-3", so the parser has to accept a sign after
    // the plus.
    m_equation_text = EquationNumber(m) + "*A+" + EquationNumber(c);
    m_display_text = wxString::Format(_("Equation: y = %fx + %f"), m, c);
    return true;
}

// The straight-line fit with the natural logarithm of x in place of x. Since log(1) is 0, b is the
// fitted value at x = 1.
bool CMultiPointCalFit::FitLogarithmic()
{
    const Sums& s = m_sums;
    double sl = 0, sll = 0, sly = 0;
    for (size_t j = 0; j < m_x.size(); ++j) {
        // Written as a negated comparison so that a value that is not a number stops the fit as
        // well. The stored float is tested, the same value the logarithm takes.
        if (!(m_x[j] > 0.0f))
            return Stop(MpcalLogDomainText(), false);
        const double l = static_cast<float>(std::log(static_cast<double>(m_x[j])));
        sl += l;
        sll += l * l;
        sly += l * m_y[j];
    }
    const double s_ly = sly - s.y * sl / s.n;
    const double s_ll = sll - sl * sl / s.n;
    const double syy = s.yy - s.y * s.y / s.n;
    const double a = s_ly / s_ll;
    const double b = s.y / s.n - sl * a / s.n;
    SetR(syy != 0.0 ? s_ly / std::sqrt(s_ll * syy) : 0.0);
    m_equation_text = EquationNumber(a) + "*log(A)+" + EquationNumber(b);
    m_display_text = wxString::Format(_("Equation: y = %flog(x) + %f"), a, b);
    return true;
}

// Fits a straight line to ln(y), or to ln(y - c), against x; the slope is b and a is e to the
// power of the intercept. The points (0, 2) and (1, 4) give b = 0.693 and a = 2. The squares
// minimised, and R, therefore belong to the logarithms and not to y itself.
bool CMultiPointCalFit::FitExponential(bool with_constant)
{
    const Sums& s = m_sums;
    const size_t n = m_y.size();
    double c = 0;
    if (with_constant) {
        // The constant from the first and last rows, as the table's users have always had
        // it: h and 0.5 n h in single precision, the rest in double.
        const float h = m_y.front() + m_y.back();
        const float half_nh = 0.5f * static_cast<float>(n) * h;
        // For y = 3, 5, 9: h = 12, half_nh = 18, the sum is 17 and the sum of squares 115, so c =
        // (115 - 102) / (17 - 18) = -13.
        c = (s.yy - 0.5 * h * s.y) / (s.y - half_nh);
    }
    double sl = 0, sll = 0, sxl = 0;
    for (size_t j = 0; j < n; ++j) {
        // A value at or below the constant has no logarithm either: the fit says so
        // instead of fitting a curve through "not a number".
        if (!(m_y[j] > 0.0f) || (with_constant && !(static_cast<double>(m_y[j]) - c > 0.0)))
            return Stop(MpcalLogDomainText(), false);
        const double l = with_constant ? std::log(static_cast<double>(m_y[j]) - c)
                                       : static_cast<float>(std::log(static_cast<double>(m_y[j])));
        sl += l;
        sll += l * l;
        sxl += static_cast<double>(m_x[j]) * l;
    }
    const double s_xl = sxl - s.x * sl / s.n;
    const double s_xx = s.xx - s.x * s.x / s.n;
    const double s_ll = sll - sl * sl / s.n;
    const double b = s_xl / s_xx;
    const double a = std::exp(sl / s.n - s.x * b / s.n);
    SetR(s_ll != 0.0 ? s_xl / std::sqrt(s_xx * s_ll) : 0.0);
    m_equation_text = EquationNumber(a) + "*exp(" + EquationNumber(b) + "*A)";
    if (with_constant) {
        m_equation_text += "+" + EquationNumber(c);
        m_display_text = wxString::Format(_("Equation: y = %fexp(%fx)+ %f"), a, b, c);
    } else {
        m_display_text = wxString::Format(_("Equation: y = %fexp(%fx)"), a, b);
    }
    return true;
}

bool CMultiPointCalFit::FitPolynomial(double order)
{
    const int n = static_cast<int>(m_x.size());
    // The fraction is cut off: an order of 2.9 fits a second-degree polynomial.
    int k = static_cast<int>(order);
    // Keeps at least one point more than the k + 1 coefficients. Four rows with order 3 fall back
    // to order 2; two rows allow only a constant. Fit has ensured two rows, so the reduced order
    // is not negative.
    if (k + 2 > n) {
        k = n - 2;
        m_order_set = k;
    }
    // The polynomial has no correlation to show.
    m_r_shown = false;
    // The lower bound of 0 keeps the size valid for a negative order.
    std::vector<double> c(static_cast<size_t>(std::max(k, 0)) + 2, 0.0);
    const int code = Mypolfit(static_cast<unsigned>(n), k, m_x, m_y, c.data());
    // A failed fit leaves coefficients that fit nothing: the previous equation stays.
    if (code != 0)
        return Stop(CPlurimondConstants::GetError(code), true);
    wxString equation = EquationNumber(c[0]);
    wxString display = wxString::Format(_("Equation: y = %f"), c[0]);
    // Powers are spelled out as products: coefficients 1, 2, 3 become "1+A*2+A*A*3", while the
    // display text uses "x^2".
    for (int i = 1; i <= k; ++i) {
        equation += "+";
        for (int p = 0; p < i; ++p)
            equation += "A*";
        equation += EquationNumber(c[static_cast<size_t>(i)]);
        display += wxString::Format("+%f%s%d", c[static_cast<size_t>(i)], "x^", i);
    }
    m_equation_text = equation;
    m_display_text = display;
    return true;
}

bool CMultiPointCalFit::Evaluate()
{
    FunctionParser parser;
    // Parse returns -1 on success and otherwise the position of the error. 'A' is the variable
    // name that the fits write into their texts.
    if (parser.Parse(m_equation_text.wc_str(), 1, 'A') != -1)
        return false;
    const size_t n = m_x.size();
    double sse = 0;
    float ylo = m_y.empty() ? 0.0f : m_y.front();
    float yhi = ylo;
    for (size_t j = 0; j < n; ++j) {
        const double value = parser.Eval(static_cast<double>(m_x[j]));
        const bool ok = parser.GetEvalError() == FunctionParser::EVAL_OK;
        // A point where the equation has no value, such as a logarithm of 0, is stored as 0 and
        // left out of the error sum. That 0 still takes part in the chart limits below.
        m_fitted[j] = ok ? static_cast<float>(value) : 0.0f;
        if (ok) {
            const double error = static_cast<double>(m_y[j]) - static_cast<double>(m_fitted[j]);
            sse += error * error;
        }
        ylo = std::min({ylo, m_y[j], m_fitted[j]});
        yhi = std::max({yhi, m_y[j], m_fitted[j]});
    }
    m_sse = sse;
    m_sse_text = wxString::Format(_("Sum of Squared Errors = %f"), sse);

    // The largest value is scaled by 1.1, not the range, as the chart has always been laid out.
    const double xlo = m_sums.xlo;
    // With values from 0 to 10 the span is 11.00001, so the top value sits at about 0.91 of the
    // height. The small addend keeps the divisor from being 0 when all values are 0.
    const double yspan = 1.1 * yhi + 0.00001 - ylo;
    const double xspan = 1.1 * m_sums.xhi + 0.00001 - xlo;
    m_curve_points.resize(NUM_CURVE_POINTS);
    for (int i = 0; i < NUM_CURVE_POINTS; ++i) {
        // Runs from 0 to one step below 1, so the curve ends just short of the right edge.
        const double fraction = i / static_cast<double>(NUM_CURVE_POINTS);
        const double value = parser.Eval(xlo + xspan * fraction);
        const double shown = parser.GetEvalError() == FunctionParser::EVAL_OK ? value : 0.0;
        m_curve_points[static_cast<size_t>(i)] = {fraction, (shown - ylo) / yspan};
    }
    m_data_points.resize(n);
    // Uses the same origin and spans as the curve, so that points and curve line up in one unit
    // square: x = 2 on an axis from 0 to 10 lands at about 0.18.
    for (size_t j = 0; j < n; ++j)
        m_data_points[j] = {static_cast<float>((m_x[j] - xlo) / xspan), static_cast<float>((m_y[j] - ylo) / yspan)};
    return true;
}
