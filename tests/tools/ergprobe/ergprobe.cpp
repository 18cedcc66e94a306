// Numeric probe of the electroretinogram group analysis. One command per line on standard
// input, one line of results on standard output. A series is a count and that many numbers.
//   settings S                           the record's numbers (a count, then the numbers): ok
//   rate R                               the sweeps' sampling rate: ok
//   sweep interval group number included X   one sweep and its record: ok
//   run                                  grouping, then every group: the number of groups
//   groups                               group and number_in_group of every record
//   baselines                            the baseline of every sweep
//   average g / op g                     group g's average / band-passed average
//   row g                                group g's row; a missing value prints nan
//   measure g X                          group g measured again on the band-passed copy X: row
//   bandpass rate low high X             the band-pass over the whole series
//   curve limit subtract add xmax xmin ymax ymin X   CERGGraphCurves::Curve: x0 y0 x1 y1 ...
//   labels g op xmax xmin ymax ymin      group g's labels on its average (and with op 1 its
//                                        band-passed copy): x, code, y per label; the code is
//                                        0 for "A", 1 for "B", 100 + k for "P<k>" or "N<k>"
#include "CERGGraphCurves.h"
#include "CERGGroupAnalysis.h"

#include "../ProbeLine.h"
#include "../ProbeText.h"

#include <cmath>
#include <deque>
#include <list>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::deque<float> ErgProbeSeries(Line& in)
{
    const std::vector<double> x = in.Counted();
    return std::deque<float>(x.begin(), x.end());
}

CERGGraphCurves::Frame ErgProbeFrame(Line& in)
{
    CERGGraphCurves::Frame frame;
    frame.x.max = in.Number();
    frame.x.min = in.Number();
    frame.y.max = in.Number();
    frame.y.min = in.Number();
    return frame;
}

struct ErgProbe
{
    CERGGroupAnalysis analysis;
    // Stable addresses for the analysis's pointers.
    std::list<std::deque<float>> sweeps;

    void Row(Out& out, int g) const
    {
        if (g < 0 || size_t(g) >= analysis.m_rows.size())
            return;
        for (size_t k = 0; k < analysis.m_rows[size_t(g)].size(); ++k)
            out << (analysis.IsMissing(g, k) ? std::nan("") : analysis.m_rows[size_t(g)][k]);
    }

    void Command(const std::string& text)
    {
        Line in(text);
        Out out;
        const std::string what = in.Word();
        if (what == "settings") {
            analysis.m_settings = CERGGroupAnalysis::Settings::FromParameters(in.Counted());
            out << 1;
        } else if (what == "rate") {
            analysis.m_sample_rate = static_cast<float>(in.Number());
            out << 1;
        } else if (what == "sweep") {
            CERGClassifierData record;
            record.start_interval = in.Number();
            record.group = in.Int();
            record.number_in_group = in.Int();
            record.included = in.Int() != 0;
            sweeps.push_back(ErgProbeSeries(in));
            analysis.m_sweep_records.push_back(record);
            analysis.m_sweep_data.push_back(&sweeps.back());
            out << 1;
        } else if (what == "run") {
            analysis.CreateRecordingGroupsIfMissing();
            analysis.CalculateParametersForAllGroups();
            out << analysis.m_num_groups;
        } else if (what == "groups") {
            for (const CERGClassifierData& r : analysis.m_sweep_records)
                out << r.group << r.number_in_group;
        } else if (what == "baselines") {
            out.All(analysis.m_sweep_baselines);
        } else if (what == "average" || what == "op") {
            const size_t g = static_cast<size_t>(in.Int());
            const auto& all = what == "average" ? analysis.m_group_averages : analysis.m_op_group_averages;
            if (g < all.size())
                out.All(all[g]);
        } else if (what == "row") {
            Row(out, in.Int());
        } else if (what == "measure") {
            const int g = in.Int();
            if (g >= 0 && size_t(g) < analysis.m_op_group_averages.size()) {
                analysis.m_op_group_averages[size_t(g)] = ErgProbeSeries(in);
                analysis.CalculateParametersForCurrentGroup(g);
                Row(out, g);
            }
        } else if (what == "bandpass") {
            const float rate = static_cast<float>(in.Number());
            const double low = in.Number();
            const double high = in.Number();
            const std::deque<float> x = ErgProbeSeries(in);
            out.All(CERGGroupAnalysis::BandPass(x, static_cast<int64_t>(x.size()), rate, low, high));
        } else if (what == "curve") {
            const auto limit = static_cast<int64_t>(in.Number());
            const double subtract = in.Number();
            const double add = in.Number();
            const CERGGraphCurves::Frame frame = ErgProbeFrame(in);
            for (const CycleGraphPoint& p : CERGGraphCurves::Curve(ErgProbeSeries(in), limit, subtract, add, frame))
                out << p.x << p.y;
        } else if (what == "labels") {
            const int g = in.Int();
            const bool op = in.Int() != 0;
            const CERGGraphCurves::Frame frame = ErgProbeFrame(in);
            if (g < 0 || size_t(g) >= analysis.m_rows.size())
                return;
            const CERGGraphCurves::Labels labels = CERGGraphCurves::GroupLabels(
                analysis.m_rows[size_t(g)], analysis.IsMissing(g, CERGGroupAnalysis::ROW_A_WAVE),
                analysis.IsMissing(g, CERGGroupAnalysis::ROW_B_MAXIMUM), analysis.m_group_averages[size_t(g)],
                op ? &analysis.m_op_group_averages[size_t(g)] : nullptr, frame);
            for (size_t k = 0; k < labels.texts.size(); ++k) {
                const wxString& t = labels.texts[k];
                long number = 0;
                const double code = t == wxT("A") ? 0 : t == wxT("B") ? 1 : (t.Mid(1).ToLong(&number), 100.0 + number);
                out << labels.x[k] << code << labels.y[k];
            }
        } else {
            out << std::nan("");
        }
    }
};

} // namespace

int main()
{
    ErgProbe erg;
    return probe::ServeLines([&erg](const std::string& text) { erg.Command(text); });
}
