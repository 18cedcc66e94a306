// Numeric probe of the blood-pressure module's working series and of its pass over the beats
// between the cursors. One command per line on standard input, one line of results on
// standard output. A series is a count and that many numbers; count 0 for a pressure stands
// for none.
//   derive rate smoothing SC max min P1 P2 P3 P4 E
//       slope extremes, then counted: smoothed P1, dP/dt of P1 to P4, d2, d3, d4, the chart
//   pass rate smoothing use_derivative start end S SC max min P1 P2 P3 P4 E
//       thresholds (upper, lower), window length, counted boundaries, the number of rows,
//       then each row (148 values)
// (SC: pressure 1 as a fraction of its display range; max, min: that range; S: the
// settings record's numbers; E: the ECG.)
#include "CBPBeatSeries.h"
#include "CBPSelectionPass.h"
#include "CMark.h"
#include "COfflineCalcData.h"

#include "../ProbeText.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::deque<float> SelectionProbeSeries(Line& in)
{
    const std::vector<double> x = in.Counted();
    return std::deque<float>(x.begin(), x.end());
}

// Reads SC max min P1 P2 P3 P4 E and derives the series.
CBPBeatSeries ReadSeries(Line& in, float rate, int smoothing)
{
    const std::vector<double> scaled_values = in.Counted();
    const std::vector<float> scaled(scaled_values.begin(), scaled_values.end());
    const double max = in.Number();
    const double min = in.Number();
    std::array<std::deque<float>, CBPBeatSeries::NUM_PRESSURES> pressures;
    for (std::deque<float>& p : pressures)
        p = SelectionProbeSeries(in);
    const std::deque<float> ecg = SelectionProbeSeries(in);
    CBPBeatSeries series;
    series.TakeValues(pressures, ecg, scaled, max, min);
    series.Derive(rate, smoothing);
    return series;
}

void Command(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "derive") {
        const float rate = static_cast<float>(in.Number());
        const int smoothing = in.Int();
        const CBPBeatSeries series = ReadSeries(in, rate, smoothing);
        out << series.m_dpdt_max << series.m_dpdt_min;
        out.Counted(series.m_smoothed_data[0]);
        for (const std::deque<float>& d : series.m_dpdt_data)
            out.Counted(d);
        out.Counted(series.m_d2_data);
        out.Counted(series.m_d3_data);
        out.Counted(series.m_d4_data);
        out.Counted(series.m_chart);
    } else if (what == "pass") {
        const float rate = static_cast<float>(in.Number());
        const int smoothing = in.Int();
        const bool use_derivative = in.Int() != 0;
        const auto start = static_cast<int64_t>(in.Number());
        const auto end = static_cast<int64_t>(in.Number());
        COfflineCalcData settings;
        settings.m_parameters = in.Counted();
        const CBPBeatSeries series = ReadSeries(in, rate, smoothing);
        CBPSelectionPass pass;
        pass.Run(settings, series, rate, use_derivative, start, end, std::vector<CMark>());
        out << pass.m_upper_threshold << pass.m_lower_threshold << static_cast<double>(pass.m_window_length);
        out.Counted(pass.m_boundaries);
        out << static_cast<double>(pass.m_rows.size());
        for (const std::vector<double>& row : pass.m_rows)
            out.All(row);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(Command);
}
