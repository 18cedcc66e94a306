// Numeric probe of the event-related potential averaging. One command per line on standard
// input, one line of results on standard output. A series is a count and that many numbers.
//   segment included X          one segment of the entry (included 1 or 0): ok
//   average rate S              the entry averaged with the record's numbers S at the rate:
//                               its row, values 1 to 5 nan when the response window was empty
//   mean                        the entry's average
//   baselines                   the baseline of every segment
//   ranges                      segment max, segment min, average min, average max
#include "CERPStimulusData.h"

#include "../ProbeLine.h"
#include "../ProbeText.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

struct ErpProbe
{
    CERPStimulusData entry;

    void Command(const std::string& text)
    {
        Line in(text);
        Out out;
        const std::string what = in.Word();
        if (what == "segment") {
            const bool included = in.Int() != 0;
            const std::vector<double> x = in.Counted();
            entry.m_segments.emplace_back();
            entry.m_segments.back().m_samples.assign(x.begin(), x.end());
            if (included)
                entry.m_included.push_back(static_cast<int32_t>(entry.m_segments.size() - 1));
            out << 1;
        } else if (what == "average") {
            const double rate = in.Number();
            std::vector<double> numbers = in.Counted();
            std::vector<double> row;
            entry.CalculateAverageSegment(numbers, row, rate);
            const bool missing = CERPStimulusData::IsResponseMissing(row);
            for (size_t k = 0; k < row.size(); ++k)
                out << (missing && k >= 1 && k <= 5 ? std::nan("") : row[k]);
        } else if (what == "mean") {
            out.All(entry.m_average);
        } else if (what == "baselines") {
            for (const CERPSegmentData& s : entry.m_segments)
                out << s.m_baseline;
        } else if (what == "ranges") {
            out << entry.m_segment_max << entry.m_segment_min << entry.m_average_min << entry.m_average_max;
        } else {
            out << std::nan("");
        }
    }
};

} // namespace

int main()
{
    ErpProbe erp;
    return probe::ServeLines([&erp](const std::string& text) { erp.Command(text); });
}
