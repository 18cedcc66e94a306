// Probe of the ECG analysis over one lead, as its Calculate runs it on a block of the lead's
// own rate. One command per line on standard input, one line of results on standard output.
// A series is a count and that many numbers.
//   record rate SETTINGS X
//       the thresholds from the lead's MOBD level and the settings' sensitivity, the R waves
//       and cycle windows of the block pass, the validation, the groups and each group's
//       averaged cycle measured: the R index of every cycle (a series), then the number of
//       groups and each group's 48 row entries
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CMobdThresholdLevel.h"
#include "ECGCycleGroups.h"
#include "ECGGroupRows.h"

#include "../ProbeText.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

// The averaging span of the settings record: cycles, or minus seconds.
constexpr size_t ECG_AVERAGE_SPAN = 2;

void EcgRecordCommand(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what != "record")
        return;
    const double rate = in.Number();
    std::vector<double> s = in.Counted();
    const std::vector<double> samples = in.Counted();
    const std::deque<float> x(samples.begin(), samples.end());
    s.resize(CAutoMarkCalculation::ECG_NUM_SETTINGS, 0.0);

    const double sensitivity = s[CAutoMarkCalculation::ECG_THRESHOLD_SENSITIVITY];
    const double level = CMobdThresholdLevel(x, 0, int64_t(x.size()), rate).Level();
    const float upper = sensitivity > 0 ? float(level / sensitivity) : float(level);
    s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = upper;
    s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 0.5f * upper;

    std::vector<CECGClassifierData> records;
    std::vector<std::deque<float>> waves;
    CAutoMarkCalculation engine;
    engine.FindECG_R_Location(x, records, waves, float(rate), 0, -1, s, 0, 0, nullptr, 0);
    const int usable = ecgcycles::UsableCycles(records);
    out << double(usable);
    for (int c = 0; c < usable; ++c)
        out << double(records[size_t(c)].m_r_index);

    ecgcycles::ValidateCycles(records, s, false);
    const int groupable = ecgcycles::GroupableCycles(records, waves.size());
    const ecgrows::BlockRates rates{{rate}, rate};
    const std::vector<int> starts = ecgcycles::SortIntoGroups(records, groupable, s[ECG_AVERAGE_SPAN], 0, rates);
    const size_t groups = starts.size() > 1 ? starts.size() - 1 : 0;
    out << double(groups);
    for (size_t g = 0; g < groups; ++g) {
        std::deque<float> average;
        std::vector<double> row;
        const double group_rate = ecgrows::AverageGroup(records, waves, int(g), starts[g], starts[g + 1],
                                                        starts.front(), rates, average, row);
        engine.DetectECGPointsForSingleCycle(average, row, float(group_rate), s);
        row.resize(CAutoMarkCalculation::ECG_ROW_SIZE, 0.0);
        out.All(row);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(EcgRecordCommand);
}
