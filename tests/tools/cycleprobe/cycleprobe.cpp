// Numeric probe of the cycle-detection engine. One command per line on standard input, one
// line of results on standard output:
//   deriv rate edge tail n x..                 CZvoDerivative::CalcDerivative: out.., max, min, last
//   derivdata rate start count n x..           CalcDerivativeData into zeros: out..
//   lvedp start count n x..                    CalcLVEDPData into zeros: out..
//   mobd target start count n x..              CalcMOBD_ECGData into zeros: out..
//   rsearch t1 t2 start spacing allowance window n x..   FindECGrIndicesFromMOBD: the R indices
//   blockpass rate k s1..sk n x..              FindECG_R_Location: per record (cycles, then the
//                                              two summaries) R index and the seven values
//   points rate rr hr k s1..sk n w..           DetectECGPointsForSingleCycle: the 48 values
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CZvoDerivative.h"

#include "../ProbeText.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::deque<float> Floats(const std::vector<double>& x)
{
    return std::deque<float>(x.begin(), x.end());
}

void CycleCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    CAutoMarkCalculation engine;
    Out out;
    if (what == "deriv") {
        const float rate = static_cast<float>(in.Number());
        const int64_t edge = in.Int();
        const int64_t tail = in.Int();
        const std::deque<float> x = Floats(in.Counted());
        std::deque<float> y(x.size(), 0.0f);
        CZvoDerivative d;
        d.CalcDerivative(x, y, rate, edge, static_cast<unsigned>(x.size()), tail);
        out.All(y) << d.m_max_derivative << d.m_min_derivative << d.m_last_derivative;
    } else if (what == "derivdata") {
        const float rate = static_cast<float>(in.Number());
        const int start = in.Int();
        const int count = in.Int();
        const std::deque<float> x = Floats(in.Counted());
        std::deque<float> y(x.size(), 0.0f);
        CAutoMarkCalculation::CalcDerivativeData(x, y, count, rate, start);
        out.All(y);
    } else if (what == "lvedp") {
        const int start = in.Int();
        const int count = in.Int();
        const std::deque<float> x = Floats(in.Counted());
        std::deque<float> y(x.size(), 0.0f);
        CAutoMarkCalculation::CalcLVEDPData(x, y, count, start);
        out.All(y);
    } else if (what == "mobd") {
        const double target = in.Number();
        const int start = in.Int();
        const int count = in.Int();
        const std::deque<float> x = Floats(in.Counted());
        std::deque<float> y(x.size(), 0.0f);
        engine.CalcMOBD_ECGData(x, y, count, target, 0, start);
        out.All(y);
    } else if (what == "rsearch") {
        const float t1 = static_cast<float>(in.Number());
        const float t2 = static_cast<float>(in.Number());
        const int start = in.Int();
        const int spacing = in.Int();
        const int allowance = in.Int();
        const int window = in.Int();
        const std::deque<float> x = Floats(in.Counted());
        std::vector<int> r;
        CAutoMarkCalculation::FindECGrIndicesFromMOBD(x, r, t1, t2, start, -1, spacing, nullptr, allowance, window);
        out.All(r);
    } else if (what == "blockpass") {
        const float rate = static_cast<float>(in.Number());
        const std::vector<double> settings = in.Counted();
        const std::deque<float> x = Floats(in.Counted());
        std::vector<CECGClassifierData> records;
        std::vector<std::deque<float>> windows;
        engine.FindECG_R_Location(x, records, windows, rate, 0, -1, settings, 0, 0, nullptr, 0);
        for (const CECGClassifierData& r : records) {
            out << static_cast<double>(r.m_r_index);
            for (int k = 0; k < CECGClassifierData::NUM_CLASSIFIER_VALUES; ++k)
                out << r.GetClassifierValue(k);
        }
    } else if (what == "points") {
        const float rate = static_cast<float>(in.Number());
        std::vector<double> row(CAutoMarkCalculation::ECG_ROW_SIZE, 0.0);
        row[CAutoMarkCalculation::ECG_ROW_RR_INTERVAL] = in.Number();
        row[CAutoMarkCalculation::ECG_ROW_HEART_RATE] = in.Number();
        const std::vector<double> settings = in.Counted();
        const std::deque<float> w = Floats(in.Counted());
        engine.DetectECGPointsForSingleCycle(w, row, rate, settings);
        out.All(row);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(CycleCommand);
}
