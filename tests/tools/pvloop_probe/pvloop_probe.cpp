// Numeric probe of the pressure-volume loop module's channel pass and loop detection. One
// command per line on standard input, one line of results on standard output. A series is a
// count and that many numbers; count 0 for the ECG stands for none.
//   series rate pmax pmin vmax vmin P PS V VS E
//       dP/dt extremes, ECG extremes, then the counted preview trace (3 n values)
//   loops rate pmax pmin vmax vmin first last tau es_offset es_algorithm ed_offset use_ecg
//         sensitivity P PS V VS E
//       thresholds (upper, lower), counted boundaries, the number of rows, then each row
//       (43 values)
//   relations espvr_fit edpvr_fit min_pmin ESP ESV EDP EDV
//       new ESPVR, new EDPVR, V0, the three kept parameters of the constant exponential fit,
//       the ESPVR's expression at V = 0, 1, 2 and the EDPVR's at V = 0, 1, 2
//   area slope intercept amplitude stiffness esp esv edv ejection_area loop_area
//       for ESPVR = slope V + intercept and EDPVR = amplitude exp(stiffness V): the crossing
//       volume, the areas under the ESPVR to ESV and under the EDPVR to EDV from it, then the
//       row's PVA, potential energy, efficiency and stroke work
//   elastance rate v0 P V HR ED
//       for loops starting at the counted end-diastolic indices ED, every one checked, the
//       first with heart rate HR: T, Emax, its step, the number of steps with an E, then
//       their E and their steps
// (P, V, E: the values; PS, VS: the pressure and volume as fractions of their display
// ranges.)
#include "CAutoMarkCalculation.h"
#include "CPVLoopArea.h"
#include "CPVLoopDetection.h"
#include "CPVLoopElastance.h"
#include "CPVLoopRelations.h"
#include "CPVLoopSeries.h"
#include "FunctionParser.h"

#include "../ProbeText.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;
using Row = CAutoMarkCalculation::PVLoopRow;

void Parse(FunctionParser& f, const wxString& text)
{
    f.Parse(text.wc_str(), 1, int('V'));
}

void Relations(Line& in, Out& out)
{
    CPVLoopRelations relations;
    CPVLoopRelations::Input input;
    input.espvr_fit = in.Int();
    input.edpvr_fit = in.Int();
    input.min_pmin = in.Number();
    const std::vector<double> esp = in.Counted();
    const std::vector<double> esv = in.Counted();
    const std::vector<double> edp = in.Counted();
    const std::vector<double> edv = in.Counted();
    input.esp = &esp;
    input.esv = &esv;
    input.edp = &edp;
    input.edv = &edv;
    input.range = PVLoopGraphRange{200.0, 0.0, 200.0, 0.0};
    for (const double v : esv)
        input.max_esv = std::max(input.max_esv, v);
    relations.Run(input);
    out << double(relations.m_new_espvr) << double(relations.m_new_edpvr) << relations.m_v0;
    out << relations.m_edpvr_a << relations.m_edpvr_b << relations.m_edpvr_c;
    FunctionParser espvr, edpvr;
    Parse(espvr, relations.m_espvr_text);
    Parse(edpvr, relations.m_edpvr_text);
    for (double v = 0.0; v < 2.5; v += 1.0)
        out << espvr.Eval(&v);
    for (double v = 0.0; v < 2.5; v += 1.0)
        out << edpvr.Eval(&v);
}

void Area(Line& in, Out& out)
{
    const double slope = in.Number(), intercept = in.Number();
    const double amplitude = in.Number(), stiffness = in.Number();
    FunctionParser espvr, edpvr;
    Parse(espvr, wxString::Format(wxT("%.17g*V + %.17g"), slope, intercept));
    Parse(edpvr, wxString::Format(wxT("%.17g*exp(%.17g*V)"), amplitude, stiffness));
    std::vector<std::vector<double>> rows(1, std::vector<double>(Row::PV_ROW_SIZE, 0.0));
    std::vector<double>& row = rows[0];
    row[Row::PV_ROW_ESP] = in.Number();
    row[Row::PV_ROW_ESV] = in.Number();
    row[Row::PV_ROW_EDV] = in.Number();
    row[Row::PV_ROW_EJECTION_AREA] = in.Number();
    row[Row::PV_ROW_LOOP_AREA] = in.Number();
    const double crossing = CPVLoopArea::CrossingVolume(espvr, edpvr, row[Row::PV_ROW_ESP], row[Row::PV_ROW_ESV]);
    out << crossing << CPVLoopArea::Trapezoid(espvr, crossing, row[Row::PV_ROW_ESV])
        << CPVLoopArea::Trapezoid(edpvr, crossing, row[Row::PV_ROW_EDV]);
    CPVLoopArea::Run(rows, espvr, edpvr, 1000.0f, true);
    out << row[Row::PV_ROW_PVA] << row[Row::PV_ROW_POTENTIAL_ENERGY] << row[Row::PV_ROW_EFFICIENCY]
        << row[Row::PV_ROW_STROKE_WORK];
}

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

void Elastance(Line& in, Out& out)
{
    CPVLoopElastance::Input input;
    input.rate = static_cast<float>(in.Number());
    input.v0 = in.Number();
    const std::vector<double> p = in.Counted();
    const std::vector<double> v = in.Counted();
    const std::deque<float> pressure(p.begin(), p.end());
    const std::deque<float> volume(v.begin(), v.end());
    const double hr = in.Number();
    const std::vector<double> ed = in.Counted();
    std::vector<std::vector<double>> rows(ed.size(), std::vector<double>(Row::PV_ROW_SIZE, 0.0));
    for (size_t k = 0; k < ed.size(); ++k)
        rows[k][Row::PV_ROW_ED] = ed[k];
    if (!rows.empty())
        rows[0][Row::PV_ROW_HEART_RATE] = hr;
    const std::vector<bool> checked(rows.size(), true);
    input.rows = &rows;
    input.checked = &checked;
    input.pressure = &pressure;
    input.volume = &volume;
    input.num_points = int64_t(p.size());
    CPVLoopElastance elastance;
    wxString report;
    elastance.Run(input, report);
    out << double(elastance.m_emax_steps) << elastance.m_emax_value << double(elastance.m_emax_step);
    out << double(elastance.m_elastance_values.size());
    out.All(elastance.m_elastance_values);
    out.All(elastance.m_elastance_steps);
}

void PvLoopCommand(const std::string& text)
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
    } else if (what == "relations") {
        Relations(in, out);
    } else if (what == "area") {
        Area(in, out);
    } else if (what == "elastance") {
        Elastance(in, out);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(PvLoopCommand);
}
