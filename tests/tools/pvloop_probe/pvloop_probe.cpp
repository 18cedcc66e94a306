// Numeric probe of the pressure-volume loop module's channel pass and loop detection. One
// command per line on standard input, one line of results on standard output. A series is a
// count and that many numbers; count 0 for the ECG stands for none.
//   series rate pmax pmin vmax vmin P PS V VS E
//       dP/dt extremes, ECG extremes, then the counted preview trace (3 n values)
//   loops rate pmax pmin vmax vmin first last tau es_offset es_algorithm ed_offset use_ecg
//         sensitivity P PS V VS E
//       thresholds (upper, lower), counted boundaries, the number of rows, then each row
//       (43 values)
// (P, V, E: the values; PS, VS: the pressure and volume as fractions of their display
// ranges.)
#include "CPVLoopDetection.h"
#include "CPVLoopSeries.h"

#include "../ProbeText.h"

#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::vector<float> Floats(Line& in)
{
    const std::vector<double> x = in.Counted();
    return std::vector<float>(x.begin(), x.end());
}

struct Ranges
{
    float rate;
    double pmax, pmin, vmax, vmin;
};

Ranges ReadRanges(Line& in)
{
    Ranges r;
    r.rate = static_cast<float>(in.Number());
    r.pmax = in.Number();
    r.pmin = in.Number();
    r.vmax = in.Number();
    r.vmin = in.Number();
    return r;
}

CPVLoopSeries ReadSeries(Line& in, const Ranges& r, std::vector<float>& trace)
{
    const std::vector<float> p = Floats(in);
    const std::vector<float> ps = Floats(in);
    const std::vector<float> v = Floats(in);
    const std::vector<float> vs = Floats(in);
    const std::vector<float> e = Floats(in);
    CPVLoopSeries series;
    series.TakeValues(p, ps, v, vs, e.empty() ? nullptr : &e, r.pmax, r.pmin, r.vmax, r.vmin, r.rate, trace);
    return series;
}

void Command(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "series") {
        const Ranges r = ReadRanges(in);
        std::vector<float> trace;
        const CPVLoopSeries series = ReadSeries(in, r, trace);
        out << series.m_dpdt_max << series.m_dpdt_min << series.m_ecg_max << series.m_ecg_min;
        out << static_cast<double>(trace.size());
        out.All(trace);
    } else if (what == "loops") {
        const Ranges r = ReadRanges(in);
        const auto first = static_cast<int64_t>(in.Number());
        const auto last = static_cast<int64_t>(in.Number());
        PVLoopSettings settings;
        settings.tau_limit = in.Int();
        settings.es_offset = in.Int();
        settings.es_algorithm = in.Int();
        settings.ed_offset = in.Int();
        settings.use_ecg = in.Int() != 0;
        settings.sensitivity = in.Int();
        std::vector<float> trace;
        const CPVLoopSeries series = ReadSeries(in, r, trace);
        CPVLoopDetection detection;
        detection.Run(series, trace, first, last, r.rate, settings);
        out << detection.m_upper_threshold << detection.m_lower_threshold;
        out << static_cast<double>(detection.m_boundaries.size());
        out.All(detection.m_boundaries);
        out << static_cast<double>(detection.m_rows.size());
        for (const std::vector<double>& row : detection.m_rows)
            out.All(row);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(Command);
}
