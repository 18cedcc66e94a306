// Numeric probe of the working series of the one-channel cycle modules and of their passes
// over the cycles between the cursors. One command per line on standard input, one line of
// results on standard output. A series is a count and that many numbers.
//   ap rate start end S SC max min V
//       derivative extremes, counted derivative, counted chart, thresholds (upper, lower),
//       window length, counted boundaries, the number of rows, then each row (26 values)
//   ca rate start end limit level_a level_b SC max min V
//       derivative extremes (as computed), counted derivative, counted chart, thresholds,
//       whole selection (0 or 1), window length, counted boundaries, the number of rows,
//       then each row (24 values)
//   lc rate start end S SC max min V
//       averaged derivative extremes, counted averaged derivative, counted chart, thresholds,
//       window length, counted peaks, the number of rows, then each row (19 values)
//   resp rate start end S SC max min V P
//       flow extremes, counted flow, thresholds, window length, counted breath starts, the
//       number of rows, then each row (17 values); P: the pressure, counted (may be empty)
//   export rate 0 0 V
//       the bytes of the average-cycle export of the values V, counted
// (S: the settings record's numbers, entry 1 the sensitivity; SC: the values as a fraction
// of their display range; max, min: that range; V: the values.)
#include "CAPSelectionPass.h"
#include "CCASelectionPass.h"
#include "CCycleChannelSeries.h"
#include "CLCSelectionPass.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CRESPSelectionPass.h"

#include "../ProbeText.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

CCycleChannelSeries ReadOneChannel(Line& in)
{
    const std::vector<double> scaled_values = in.Counted();
    const std::vector<float> scaled(scaled_values.begin(), scaled_values.end());
    const double max = in.Number();
    const double min = in.Number();
    const std::vector<double> x = in.Counted();
    CCycleChannelSeries series;
    series.TakeValues(std::deque<float>(x.begin(), x.end()), scaled, max, min);
    return series;
}

void Rows(Out& out, const std::vector<std::vector<double>>& rows)
{
    out << static_cast<double>(rows.size());
    for (const std::vector<double>& row : rows)
        out.All(row);
}

void OneCycleCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    const float rate = static_cast<float>(in.Number());
    const auto start = static_cast<int64_t>(in.Number());
    const auto end = static_cast<int64_t>(in.Number());
    if (what == "ap") {
        COfflineCalcData settings;
        settings.m_parameters = in.Counted();
        CCycleChannelSeries series = ReadOneChannel(in);
        series.DeriveRunning(rate);
        const double sensitivity = settings.m_parameters.at(1);
        const auto upper = static_cast<float>(static_cast<double>(series.m_derivative_max) / sensitivity);
        const auto lower = static_cast<float>(static_cast<double>(series.m_derivative_min) / sensitivity);
        out << series.m_derivative_max << series.m_derivative_min;
        out.Counted(series.m_derivative);
        out.Counted(series.m_chart);
        CAPSelectionPass pass;
        pass.Run(settings, series, rate, upper, lower, start, end, std::vector<CMark>());
        out << upper << lower << static_cast<double>(pass.m_window_length);
        out.Counted(pass.m_boundaries);
        Rows(out, pass.m_rows);
    } else if (what == "ca") {
        CCASelectionPass::Levels levels;
        levels.tau_fit_limit = static_cast<float>(in.Number());
        levels.level_a = static_cast<float>(in.Number());
        levels.level_b = static_cast<float>(in.Number());
        CCycleChannelSeries series = ReadOneChannel(in);
        series.DeriveSmoothed(rate);
        const auto upper = static_cast<float>(series.m_derivative_high / 5.0);
        const auto lower = static_cast<float>(series.m_derivative_low / 5.0);
        out << series.m_derivative_high << series.m_derivative_low;
        out.Counted(series.m_derivative);
        out.Counted(series.m_chart);
        CCASelectionPass pass;
        pass.Run(series, rate, upper, lower, start, end, levels);
        out << upper << lower << (pass.m_whole_selection ? 1.0 : 0.0) << static_cast<double>(pass.m_window_length);
        out.Counted(pass.m_boundaries);
        Rows(out, pass.m_rows);
    } else if (what == "lc") {
        COfflineCalcData settings;
        settings.m_parameters = in.Counted();
        CCycleChannelSeries series = ReadOneChannel(in);
        series.DeriveRunningSmoothed(rate, static_cast<int>(settings.m_parameters.at(3)));
        const double sensitivity = settings.m_parameters.at(1);
        const auto upper = static_cast<float>(static_cast<double>(series.m_derivative_max) / sensitivity);
        const auto lower = static_cast<float>(static_cast<double>(series.m_derivative_min) / sensitivity);
        out << series.m_derivative_max << series.m_derivative_min;
        out.Counted(series.m_smoothed);
        out.Counted(series.m_chart);
        CLCSelectionPass pass;
        pass.Run(settings, series, rate, upper, lower, start, end, std::vector<CMark>());
        out << upper << lower << static_cast<double>(pass.m_window_length);
        out.Counted(pass.m_peaks);
        Rows(out, pass.m_rows);
    } else if (what == "resp") {
        COfflineCalcData settings;
        settings.m_parameters = in.Counted();
        CCycleChannelSeries series = ReadOneChannel(in);
        const std::vector<double> p = in.Counted();
        series.DeriveRunning(rate);
        const double sensitivity = settings.m_parameters.at(2);
        const auto upper = static_cast<float>(static_cast<double>(series.m_derivative_max) / sensitivity);
        const auto lower = static_cast<float>(static_cast<double>(series.m_derivative_min) / sensitivity);
        out << series.m_derivative_max << series.m_derivative_min;
        out.Counted(series.m_derivative);
        CRESPSelectionPass pass;
        pass.Run(settings, series, std::deque<float>(p.begin(), p.end()), rate, upper, lower, start, end);
        out << upper << lower << static_cast<double>(pass.m_window_length);
        out.Counted(pass.m_starts);
        Rows(out, pass.m_rows);
    } else if (what == "export") {
        const wxString exported = CAAverageExportText(rate, in.Counted());
        const wxScopedCharBuffer text = exported.utf8_str();
        std::vector<double> bytes;
        for (size_t i = 0; i < text.length(); ++i)
            bytes.push_back(static_cast<unsigned char>(text.data()[i]));
        out.Counted(bytes);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(OneCycleCommand);
}
