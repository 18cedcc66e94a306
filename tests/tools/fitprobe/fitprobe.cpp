// Reads one request a line from standard input and writes one answer line; numbers are
// read as strtod reads them and written in C99 hexadecimal, so nothing is lost on the way.
//
//   eval <letters> <value per letter...> | <expression>
//       -> <parse result> <evaluation error> <value>
//   fit <model> <degree> <m> <x...> <y...>
//       -> <code> <r> <sse> <count> <coefficients...>
//   lad <degree> <m> <x...> <y...>
//       -> <code> <deviation> <coefficients c0..cd>
//   lm <hill|expc> <n_par> <par...> <m> <t...> <y...> <ftol> <xtol> <gtol> <epsilon> <stepbound> <patience>
//   <scale_diag>
//       -> <outcome> <nfev> <fnorm> <par...>
//   mpcal <form> <order> <n> <x cell...> <y cell...>   (cells as words, read as the table reads them)
//       -> <outcome> <r shown> <order set> <r> <sse> <n> <fitted...> <equation text>
//   hill <m> <concentration...> <mean response...> <guess cell per parameter, "_" for empty>
//       -> <fitted> <outcome> <nfev> <fnorm> <start values...> <parameters...> <residue per row...>
//   (the dose-response fit as the module runs it, without its progress lines on standard
//   output, which would mix with the answers)
//   normfit <d> <L> <P> <R> <n> <X...> <F...>
//       -> <outcome> <a> <b> <ic100> <ic1> <M> <xmin> <xmax> <sweep points>
#include "CCurveFit.h"
#include "CMultiPointCalFit.h"
#include "CNormalizationFit.h"
#include "FunctionParser.h"
#include "HillFit.h"
#include "LevenbergMarquardt.h"

#include "../ProbeHex.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double ExponentialEquationWithConstant(double v, const double* p)
{
    return p[0] * std::exp(v * p[1]) + p[2];
}

std::vector<double> ReadDoubles(std::istream& in, int n)
{
    std::vector<double> values;
    for (int i = 0; i < n; ++i)
        values.push_back(probe::ReadDouble(in));
    return values;
}

void Eval(const std::string& line)
{
    const size_t bar = line.find('|');
    std::istringstream in(line.substr(0, bar));
    std::string command, letters;
    in >> command >> letters;
    const std::vector<double> values = ReadDoubles(in, static_cast<int>(letters.size()));
    const std::string text = bar == std::string::npos ? "" : line.substr(bar + 1);
    const std::wstring wide(text.begin(), text.end());
    int l[9] = {};
    for (size_t i = 0; i < letters.size() && i < 9; ++i)
        l[i] = letters[i];
    FunctionParser parser;
    const int result = parser.Parse(wide.c_str(), static_cast<unsigned>(letters.size()), l[0], l[1], l[2], l[3], l[4],
                                    l[5], l[6], l[7], l[8]);
    const double value = result == -1 ? parser.Eval(values.data()) : 0.0;
    std::printf("%d %d", result, parser.GetEvalError());
    probe::WriteHex(value);
}

void Fit(std::istream& in)
{
    int model = 0, degree = 0, m = 0;
    in >> model >> degree >> m;
    const std::vector<double> x = ReadDoubles(in, m);
    const std::vector<double> y = ReadDoubles(in, m);
    double r = 0, sse = 0;
    std::vector<double> c;
    CCurveFit fit;
    const int code = fit.FitData(model, x, y, r, sse, c, degree);
    std::printf("%d", code);
    probe::WriteHex(r);
    probe::WriteHex(sse);
    std::printf(" %d", static_cast<int>(c.size()));
    for (double v : c)
        probe::WriteHex(v);
}

void Lad(std::istream& in)
{
    int degree = 0, m = 0;
    in >> degree >> m;
    const std::vector<double> x = ReadDoubles(in, m);
    const std::vector<double> y = ReadDoubles(in, m);
    std::vector<double> c(static_cast<size_t>(degree + 2), 0.0);
    double deviation = 0;
    CCurveFit fit;
    const int code = fit.polyl1(degree, m, c.data(), x.data(), y.data(), 1e-9, &deviation);
    std::printf("%d", code);
    probe::WriteHex(deviation);
    for (int k = 0; k <= degree; ++k)
        probe::WriteHex(c[k]);
}

void Lm(std::istream& in)
{
    std::string model;
    int n_par = 0, m = 0;
    in >> model >> n_par;
    std::vector<double> par = ReadDoubles(in, n_par);
    in >> m;
    const std::vector<double> t = ReadDoubles(in, m);
    const std::vector<double> y = ReadDoubles(in, m);
    lm_control_struct control = lm_control_double;
    control.ftol = probe::ReadDouble(in);
    control.xtol = probe::ReadDouble(in);
    control.gtol = probe::ReadDouble(in);
    control.epsilon = probe::ReadDouble(in);
    control.stepbound = probe::ReadDouble(in);
    in >> control.patience >> control.scale_diag;
    lm_status_struct status{};
    lmcurve_fit(n_par, par.data(), m, t.data(), y.data(),
                model == "hill" ? HillEquation : ExponentialEquationWithConstant, &control, &status);
    std::printf("%d %d", status.outcome, status.nfev);
    probe::WriteHex(status.fnorm);
    for (double v : par)
        probe::WriteHex(v);
}

void MultiPointFit(std::istream& in)
{
    int form = 0, n = 0;
    double order = 0;
    in >> form >> order >> n;
    std::vector<std::pair<wxString, wxString>> rows(static_cast<size_t>(std::max(n, 0)));
    for (auto& row : rows) {
        std::string word;
        in >> word;
        row.first = wxString::FromUTF8(word);
    }
    for (auto& row : rows) {
        std::string word;
        in >> word;
        row.second = wxString::FromUTF8(word);
    }
    CMultiPointCalFit fit;
    const int outcome = fit.Fit(rows, form, order);
    std::printf("%d %d %d", outcome, fit.m_r_shown ? 1 : 0, fit.m_order_set);
    probe::WriteHex(fit.m_r);
    probe::WriteHex(fit.m_sse);
    std::printf(" %d", static_cast<int>(fit.m_fitted.size()));
    for (float f : fit.m_fitted)
        probe::WriteHex(f);
    std::printf(" %s", fit.m_equation_text.empty() ? "-" : fit.m_equation_text.utf8_str().data());
}

void Hill(std::istream& in)
{
    int m = 0;
    in >> m;
    const std::vector<double> concentrations = ReadDoubles(in, m);
    const std::vector<double> responses = ReadDoubles(in, m);
    std::vector<std::string> guesses(HILL_PARAMETER_COUNT);
    for (std::string& cell : guesses) {
        in >> cell;
        if (cell == "_")
            cell.clear();
    }
    const std::vector<HillPoint> points = HillFitPoints(concentrations, responses);
    HillParameters start = HillStartValues(points);
    ApplyHillGuesses(start, guesses);
    lm_control_struct control = HillFitControl();
    control.printflags = 0;
    const HillFitOutcome outcome = FitHill(points, start, control);
    std::printf("%d %d %d", outcome.fitted ? 1 : 0, outcome.status.outcome, outcome.status.nfev);
    probe::WriteHex(outcome.status.fnorm);
    for (double v : start)
        probe::WriteHex(v);
    for (double v : outcome.p)
        probe::WriteHex(v);
    for (double v : HillResidues(outcome, points, concentrations.size()))
        probe::WriteHex(v);
}

void NormalizationFit(std::istream& in)
{
    CNormalizationFit::Inputs inputs;
    int n = 0;
    in >> inputs.wire_diameter;
    inputs.tissue_length = probe::ReadDouble(in);
    inputs.target_pressure = probe::ReadDouble(in);
    in >> inputs.ratio >> n;
    for (double x : ReadDoubles(in, n))
        inputs.micrometer.push_back(static_cast<float>(x));
    for (double f : ReadDoubles(in, n))
        inputs.force.push_back(static_cast<float>(f));
    CNormalizationFit fit;
    std::printf("%d", static_cast<int>(fit.Run(inputs)));
    probe::WriteHex(fit.m_a);
    probe::WriteHex(fit.m_b);
    probe::WriteHex(fit.m_ic100);
    std::printf(" %d %d", fit.m_ic1, fit.m_micrometer_setting);
    probe::WriteHex(fit.m_xmin);
    probe::WriteHex(fit.m_xmax);
    std::printf(" %zu", fit.m_sweep_x.size());
}

} // namespace

int main()
{
    return probe::AnswerLines(
        [](const std::string& command, std::istringstream& in, const std::string& line) {
            if (command == "eval")
                Eval(line);
            else if (command == "fit")
                Fit(in);
            else if (command == "lad")
                Lad(in);
            else if (command == "hill")
                Hill(in);
            else if (command == "lm")
                Lm(in);
            else if (command == "mpcal")
                MultiPointFit(in);
            else if (command == "normfit")
                NormalizationFit(in);
            else
                return false;
            return true;
        },
        "unknown request");
}
