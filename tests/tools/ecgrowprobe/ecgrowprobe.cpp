// Numeric probe of the ECG groups' rows. One command per line on standard input, one line of
// results on standard output. A series is a count and that many numbers.
//   group group start end first_processed fallback RATES CYCLES WAVES
//       ecgrows::AverageGroup: the block rate, the average's length, the average, entries 0..4
//       RATES: the block rates by block number (a series)
//       CYCLES: a count, then per cycle: state r_index rate block_index block_time_offset
//       WAVES: a count, then one series per waveform
//   tp ROWS RATES    ecgrows::CalculateTPIntervals: entry 13 of every row
//       ROWS: a count, then one series per row
#include "CECGClassifierData.h"
#include "ECGGroupRows.h"

#include "../ProbeText.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

using probe::Line;
using probe::Out;

std::vector<CECGClassifierData> EcgProbeCycles(Line& in)
{
    std::vector<CECGClassifierData> cycles(static_cast<size_t>(std::max(in.Int(), 0)));
    for (CECGClassifierData& c : cycles) {
        c.m_state = in.Int();
        c.m_r_index = static_cast<int64_t>(in.Number());
        c.m_rate = in.Number();
        c.m_block_index = in.Int();
        c.m_block_time_offset = in.Number();
    }
    return cycles;
}

template <class Series> std::vector<Series> EcgProbeSeriesList(Line& in)
{
    std::vector<Series> list(static_cast<size_t>(std::max(in.Int(), 0)));
    for (Series& s : list) {
        const std::vector<double> x = in.Counted();
        s.assign(x.begin(), x.end());
    }
    return list;
}

void Command(const std::string& text)
{
    Line in(text);
    const std::string what = in.Word();
    Out out;
    if (what == "group") {
        const int group = in.Int();
        const int start = in.Int();
        const int end = in.Int();
        const int first_processed = in.Int();
        ecgrows::BlockRates rates;
        rates.fallback = in.Number();
        rates.rates = in.Counted();
        const std::vector<CECGClassifierData> cycles = EcgProbeCycles(in);
        const std::vector<std::deque<float>> waves = EcgProbeSeriesList<std::deque<float>>(in);
        std::deque<float> average;
        std::vector<double> row;
        const double rate =
            ecgrows::AverageGroup(cycles, waves, group, start, end, first_processed, rates, average, row);
        out << rate << static_cast<double>(average.size());
        for (float v : average)
            out << static_cast<double>(v);
        for (size_t k = 0; k < 5; ++k)
            out << row[k];
    } else if (what == "tp") {
        std::vector<std::vector<double>> rows = EcgProbeSeriesList<std::vector<double>>(in);
        const std::vector<double> rates = in.Counted();
        ecgrows::CalculateTPIntervals(rows, rates);
        for (const std::vector<double>& row : rows)
            out << (row.size() > 13 ? row[13] : 0.0);
    }
}

} // namespace

int main()
{
    return probe::ServeLines(Command);
}
