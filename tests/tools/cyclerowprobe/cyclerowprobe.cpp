// Numeric probe of the per-cycle rows of the cycle waveform calculators. One command per line
// on standard input, one line of results on standard output. A series is a count and that
// many numbers; a series of count 0 given for an optional input stands for none.
//   deriv rate edge X                          CZvoDerivative::CalcDerivative, tail 0: out..
//   bp rate start end next_end S E P1 P2 P3 P4 D1 D2 D3 D4 SECOND FOURTH   CalculateBPParameters: row
//   pv rate start end limit es_offset es_algorithm ed_offset P V E         CalculatePVLoopParameters: row
//   ap rate start end S X D                    CalculateAPParameters: row
//   ca rate start end limit a b X D            CalculateCAParameters: row
//   lc rate previous peak next S F D           CalculateLCParameters: row
//   resp rate start end search_end S V Q P     CalculateRESPParametersForCycle: row
//   taus rate minimum first end floor X D      CRelaxationFit: last, count, weiss, logistic, glantz
// (S: the settings record's numbers.)
#include "CAutoMarkCalculation.h"
#include "COfflineCalcData.h"
#include "CRelaxationFit.h"
#include "CZvoDerivative.h"

#include "../ProbeText.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::deque<float> RowProbeSeries(Line& in)
{
    const std::vector<double> x = in.Counted();
    return std::deque<float>(x.begin(), x.end());
}

COfflineCalcData RowProbeSettings(Line& in)
{
    COfflineCalcData settings;
    settings.m_parameters = in.Counted();
    return settings;
}

void BloodPressure(Line& in, Out& out)
{
    const float rate = static_cast<float>(in.Number());
    const auto start = static_cast<int64_t>(in.Number());
    const auto end = static_cast<int64_t>(in.Number());
    const auto next_end = static_cast<int64_t>(in.Number());
    const COfflineCalcData settings = RowProbeSettings(in);
    const std::deque<float> ecg = RowProbeSeries(in);
    std::vector<std::deque<float>> pressures(4);
    std::vector<const std::deque<float>*> pointers(4, nullptr);
    for (size_t c = 0; c < 4; ++c) {
        pressures[c] = RowProbeSeries(in);
        if (!pressures[c].empty())
            pointers[c] = &pressures[c];
    }
    std::vector<std::deque<float>> derivatives(4);
    for (std::deque<float>& d : derivatives)
        d = RowProbeSeries(in);
    const std::deque<float> second = RowProbeSeries(in);
    const std::deque<float> fourth = RowProbeSeries(in);
    out.All(CAutoMarkCalculation::CalculateBPParameters(settings, pointers, derivatives, ecg.empty() ? nullptr : &ecg,
                                                        second, fourth, rate, start, end, next_end));
}

void CycleRowCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "deriv") {
        const float rate = static_cast<float>(in.Number());
        const auto edge = static_cast<int64_t>(in.Number());
        const std::deque<float> x = RowProbeSeries(in);
        std::deque<float> y(x.size(), 0.0f);
        CZvoDerivative d;
        d.CalcDerivative(x, y, rate, edge, static_cast<unsigned>(x.size()), 0);
        out.All(y);
    } else if (what == "bp") {
        BloodPressure(in, out);
    } else if (what == "pv") {
        const float rate = static_cast<float>(in.Number());
        const auto start = static_cast<int64_t>(in.Number());
        const auto end = static_cast<int64_t>(in.Number());
        const float limit = static_cast<float>(in.Number());
        const int es_offset = in.Int();
        const int es_algorithm = in.Int();
        const int ed_offset = in.Int();
        const std::deque<float> p = RowProbeSeries(in);
        const std::deque<float> v = RowProbeSeries(in);
        const std::deque<float> e = RowProbeSeries(in);
        out.All(CAutoMarkCalculation::CalculatePVLoopParameters(p, v, e, rate, start, end, limit, es_offset,
                                                                es_algorithm, ed_offset, 0));
    } else if (what == "ap" || what == "lc") {
        const float rate = static_cast<float>(in.Number());
        const auto a = static_cast<int64_t>(in.Number());
        const auto b = static_cast<int64_t>(in.Number());
        const auto c = what == "lc" ? static_cast<int64_t>(in.Number()) : 0;
        const COfflineCalcData settings = RowProbeSettings(in);
        const std::deque<float> x = RowProbeSeries(in);
        const std::deque<float> d = RowProbeSeries(in);
        if (what == "ap")
            out.All(CAutoMarkCalculation::CalculateAPParameters(settings, x, d, rate, a, b));
        else
            out.All(CAutoMarkCalculation::CalculateLCParameters(settings, x, d, rate, a, b, c));
    } else if (what == "ca") {
        const float rate = static_cast<float>(in.Number());
        const auto start = static_cast<int64_t>(in.Number());
        const auto end = static_cast<int64_t>(in.Number());
        const float limit = static_cast<float>(in.Number());
        const float level_a = static_cast<float>(in.Number());
        const float level_b = static_cast<float>(in.Number());
        const std::deque<float> x = RowProbeSeries(in);
        const std::deque<float> d = RowProbeSeries(in);
        out.All(CAutoMarkCalculation::CalculateCAParameters(x, d, rate, start, end, limit, level_a, level_b));
    } else if (what == "resp") {
        const float rate = static_cast<float>(in.Number());
        const auto start = static_cast<int64_t>(in.Number());
        const auto end = static_cast<int64_t>(in.Number());
        const auto search_end = static_cast<int64_t>(in.Number());
        const COfflineCalcData settings = RowProbeSettings(in);
        const std::deque<float> v = RowProbeSeries(in);
        const std::deque<float> q = RowProbeSeries(in);
        const std::deque<float> p = RowProbeSeries(in);
        out.All(CAutoMarkCalculation::CalculateRESPParametersForCycle(settings, v, q, p, rate, start, end, search_end));
    } else if (what == "taus") {
        const float rate = static_cast<float>(in.Number());
        const double minimum = in.Number();
        const auto first = static_cast<int64_t>(in.Number());
        const auto end = static_cast<int64_t>(in.Number());
        const double floor = in.Number();
        const std::deque<float> x = RowProbeSeries(in);
        const std::deque<float> d = RowProbeSeries(in);
        CRelaxationFit fit(rate, minimum);
        const int64_t last = fit.Collect(x, d, 0, first, end, floor);
        const CRelaxationFit::Taus taus = fit.Fit();
        out << static_cast<double>(last) << static_cast<double>(fit.Count()) << taus.weiss << taus.logistic
            << taus.glantz;
    }
}

} // namespace

int main()
{
    return probe::ServeLines(CycleRowCommand);
}
