#include "CNormalizationFit.h"

#include "FunctionParser.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The circumference the two wires add: d (pi + 2) as the myograph's tables round it.
constexpr double NORMALIZATION_WIRE_FACTOR = 5.14159;
// Micrometres of circumference per radian of a millimetre, for the pressure column.
constexpr double NORMALIZATION_PRESSURE_CIRCUMFERENCE = 6283.1853;
// The same for the target tension of the sweep, as the normalization rule rounds it.
constexpr double NORMALIZATION_TARGET_CIRCUMFERENCE = 6283;

// The equation at A = x; 0 when its evaluation fails.
double NormalizationCurveAt(FunctionParser& parser, double x)
{
    const double value = parser.Eval(&x);
    return parser.GetEvalError() == FunctionParser::EVAL_OK ? value : 0.0;
}

} // namespace

double CNormalizationFit::Circumference(float reading, float first_reading, int wire_diameter)
{
    const float stretch = 2.0f * (reading - first_reading);
    return static_cast<double>(stretch) + wire_diameter * NORMALIZATION_WIRE_FACTOR;
}

double CNormalizationFit::Tension(float force, float first_force, double tissue_length)
{
    const float rise = force - first_force;
    return static_cast<double>(rise) / (2 * tissue_length);
}

std::vector<double> CNormalizationFit::Pressures(const std::vector<float>& micrometer, const std::vector<float>& force,
                                                 int wire_diameter, double tissue_length)
{
    const size_t n = std::min(micrometer.size(), force.size());
    std::vector<double> pressures(n);
    for (size_t i = 0; i < n; ++i) {
        const double ic = Circumference(micrometer[i], micrometer[0], wire_diameter);
        const double tension = Tension(force[i], force[0], tissue_length);
        pressures[i] = tension / (ic / NORMALIZATION_PRESSURE_CIRCUMFERENCE);
    }
    return pressures;
}

int CNormalizationFit::WorkingCircumference(double ic100, int ratio)
{
    return SaturatingCast<int>(ratio / 100.0 * ic100);
}

int CNormalizationFit::MicrometerSetting(float first_reading, double ic100, int ratio, int wire_diameter)
{
    return SaturatingCast<int>(first_reading +
                               (ratio / 100.0 * ic100 - wire_diameter * NORMALIZATION_WIRE_FACTOR) * 0.5);
}

CNormalizationFit::Outcome CNormalizationFit::Run(const Inputs& inputs)
{
    const size_t n = std::min(inputs.micrometer.size(), inputs.force.size());
    if (n < 2)
        return Outcome::TOO_FEW_POINTS;
    const float x0 = inputs.micrometer[0];
    const float f0 = inputs.force[0];
    const size_t count = n - 1;
    std::vector<float> ic(count);
    std::vector<float> tension(count);
    double ic_min = std::numeric_limits<double>::infinity();
    double ic_max = -ic_min;
    double t_min = ic_min;
    double t_max = -ic_min;
    double sx = 0;
    double sxx = 0;
    for (size_t k = 0; k < count; ++k) {
        const double c = Circumference(inputs.micrometer[k + 1], x0, inputs.wire_diameter);
        const double t = Tension(inputs.force[k + 1], f0, inputs.tissue_length);
        ic[k] = static_cast<float>(c);
        tension[k] = static_cast<float>(t);
        ic_min = std::min(ic_min, c);
        ic_max = std::max(ic_max, c);
        t_min = std::min(t_min, t);
        t_max = std::max(t_max, t);
        sx += c;
        sxx += c * c;
    }
    double sy = 0;
    double sxy = 0;
    for (size_t k = 0; k < count; ++k) {
        // Also catches a NaN tension (a tissue length of 0 with equal forces).
        if (!(tension[k] > 0))
            return Outcome::TENSION_NOT_POSITIVE;
        const float y = std::log(tension[k]);
        sy += y;
        sxy += static_cast<double>(ic[k]) * y;
    }
    const double points = static_cast<double>(count);
    const double b = (sxy - sx * sy / points) / (sxx - sx * sx / points);
    const double a = std::exp(sy / points - sx * b / points);

    // Room for "%f" of any finite double, which prints every digit before the point.
    char text[800];
    std::snprintf(text, sizeof text, "%f*exp(%f*A)", a, b);
    FunctionParser parser;
    const std::wstring equation(text, text + std::char_traits<char>::length(text));
    // Not-a-number and infinity print as words the parser does not know.
    if (!std::isfinite(a) || !std::isfinite(b) || parser.Parse(equation.c_str(), 1, 'A') != -1)
        return Outcome::EQUATION_REJECTED;

    m_equation = text;
    m_a = a;
    m_b = b;
    m_circumference = std::move(ic);
    m_tension = std::move(tension);
    m_fitted.assign(count, 0.0f);
    double y_min = t_min;
    double y_max = t_max;
    for (size_t k = 0; k < count; ++k) {
        m_fitted[k] = static_cast<float>(NormalizationCurveAt(parser, m_circumference[k]));
        y_min = std::min(y_min, static_cast<double>(m_fitted[k]));
        y_max = std::max(y_max, static_cast<double>(m_fitted[k]));
    }
    m_xmin = 0.95 * ic_min;
    m_xmax = 1.05 * ic_max;
    m_ymin = 0.95 * y_min;
    m_ymax = 1.05 * y_max;
    Sweep(parser, inputs.target_pressure);
    m_ic1 = WorkingCircumference(m_ic100, inputs.ratio);
    m_micrometer_setting = MicrometerSetting(x0, m_ic100, inputs.ratio, inputs.wire_diameter);
    return Outcome::DONE;
}

void CNormalizationFit::Sweep(FunctionParser& parser, double target_pressure)
{
    m_sweep_x.clear();
    m_sweep_target.clear();
    m_sweep_fit.clear();
    const double start = std::trunc(m_xmin);
    m_ic100 = start;
    const double span = m_xmax - start;
    if (!(span > 0) || !std::isfinite(span))
        return;
    // Every whole micrometre of a normal span; a wider one in even steps, so that the
    // sweep stays within its length and its steps still advance far beyond 2^53.
    const double step = span > MAX_SWEEP_POINTS ? span / MAX_SWEEP_POINTS : 1.0;
    const size_t points = static_cast<size_t>(std::min(std::ceil(span / step), MAX_SWEEP_POINTS));
    m_sweep_x.reserve(points);
    m_sweep_target.reserve(points);
    m_sweep_fit.reserve(points);
    double closest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < points; ++k) {
        const double x = start + static_cast<double>(k) * step;
        if (!(x < m_xmax))
            break;
        const double fit = NormalizationCurveAt(parser, x);
        const double target = target_pressure * x / NORMALIZATION_TARGET_CIRCUMFERENCE;
        m_sweep_x.push_back(x);
        m_sweep_target.push_back(target);
        m_sweep_fit.push_back(fit);
        // Strictly closer only: on equal differences the smaller circumference stays.
        const double difference = std::fabs(target - fit);
        if (difference < closest) {
            closest = difference;
            m_ic100 = x;
        }
    }
}
