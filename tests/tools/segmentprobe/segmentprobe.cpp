// Numeric probe of the spike search and the metabolic segments of the cycle-detection
// engine. One command per line on standard input, one line of results on standard output:
//   spikes rate start stop offset k s1..sk n x..
//       FindSpike_Location: the peak count and the peaks; the record count and, per record
//       (the spikes, then the two summaries), height, width, block index and position; the
//       window count, the window size and the windows' samples
//   metabolic mode rate k p1..pk n o2.. n co2.. n volume.. n hr.. n power.. n rr.. m (index kind value)..
//       CalculateMetabolicOutput with m marks, kind 0 "Note", 1 "Lactate = value mmol/L",
//       2 "Stage: power= value": the row count, then the rows
#include "CAutoMarkCalculation.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CRecordingHooks.h"
#include "CSpikeClassifierData.h"

#include "../ProbeText.h"

#include <wx/string.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::deque<float> SegmentFloats(const std::vector<double>& x)
{
    return std::deque<float>(x.begin(), x.end());
}

void Spikes(Line& in, Out& out)
{
    const float rate = static_cast<float>(in.Number());
    const int64_t start = static_cast<int64_t>(in.Number());
    const int64_t stop = static_cast<int64_t>(in.Number());
    const double offset = in.Number();
    const std::vector<double> settings = in.Counted();
    const std::deque<float> x = SegmentFloats(in.Counted());
    std::vector<int> peaks;
    std::vector<CSpikeClassifierData> records;
    std::vector<std::deque<float>> windows;
    CAutoMarkCalculation engine;
    engine.FindSpike_Location(x, peaks, records, windows, rate, start, stop, settings, nullptr, offset);
    out << static_cast<double>(peaks.size());
    out.All(peaks);
    out << static_cast<double>(records.size());
    for (const CSpikeClassifierData& r : records)
        out << r.m_height << r.m_width << static_cast<double>(r.m_block_index) << static_cast<double>(r.m_position);
    out << static_cast<double>(windows.size()) << static_cast<double>(windows.empty() ? 0 : windows[0].size());
    for (const std::deque<float>& w : windows)
        out.All(w);
}

CMark ProbeMark(long index, int kind, double value)
{
    wxString text = wxT("Note");
    if (kind == 1)
        text = wxString::Format(wxT("Lactate = %g mmol/L"), value);
    else if (kind == 2)
        text = wxString::Format(wxT("Stage: power= %g"), value);
    return CMark(text, 0, index, -1, true, MARK_ORDINARY);
}

void Metabolic(Line& in, Out& out)
{
    const int mode = in.Int();
    const float rate = static_cast<float>(in.Number());
    COfflineCalcData settings;
    settings.m_parameters = in.Counted();
    std::deque<float> series[6];
    for (std::deque<float>& s : series)
        s = SegmentFloats(in.Counted());
    std::vector<CMark> marks;
    for (int m = in.Int(); m > 0; --m) {
        const long index = static_cast<long>(in.Number());
        const int kind = in.Int();
        marks.push_back(ProbeMark(index, kind, in.Number()));
    }
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    CAutoMarkCalculation engine;
    engine.CalculateMetabolicOutput(settings, series[0], series[1], series[2], series[3], rate, series[4], series[5],
                                    rows, texts, mode, nullptr, &marks);
    out << static_cast<double>(rows.size());
    for (const std::vector<double>& row : rows)
        out.All(row);
}

void SegmentCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "spikes")
        Spikes(in, out);
    else if (what == "metabolic")
        Metabolic(in, out);
}

} // namespace

int main()
{
    // The pause after each segment is for a person watching the label.
    CRecordingHooks::Callbacks hooks;
    hooks.sleep = [](int) {};
    CRecordingHooks::Install(hooks);
    return probe::ServeLines(SegmentCommand);
}
