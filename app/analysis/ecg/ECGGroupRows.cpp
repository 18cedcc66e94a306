// The averaged cycle and the timing entries of each ECG group's result row.
#include "ECGGroupRows.h"

#include "CAutoMarkCalculation.h"

#include <cmath>

namespace ecgrows {
namespace {
using Calc = CAutoMarkCalculation;

bool EcgRowAccepted(const std::vector<CECGClassifierData>& records, int c)
{
    return c >= 0 && size_t(c) < records.size() && records[size_t(c)].m_state > 0;
}
} // namespace

// Row entries 0 and 1 are written before the check on the waveforms, so they hold even when
// nothing is averaged. A cycle whose short waveform is left out of the average still counts for
// the R-R entries.
double AverageGroup(const std::vector<CECGClassifierData>& records, const std::vector<std::deque<float>>& waveforms,
                    int group, int start, int end, int first_processed, const BlockRates& rates,
                    std::deque<float>& average, std::vector<double>& row)
{
    row.assign(Calc::ECG_ROW_SIZE, 0.0);
    average.clear();
    double rate = rates.fallback;
    for (int c = start; c < end; ++c)
        if (EcgRowAccepted(records, c)) {
            const CECGClassifierData& first = records[size_t(c)];
            // The block of the first accepted cycle sets the rate for the whole group; without an
            // accepted cycle the fallback is returned.
            rate = rates.Of(first.m_block_index);
            row[1] = double(first.m_r_index) / rate + first.m_block_time_offset;
            break;
        }
    row[0] = group;
    if (start < 0 || end < start || waveforms.size() < size_t(end) || start >= end)
        return rate;
    const size_t length = waveforms[size_t(start)].size();
    average.assign(length, 0.0f);
    int averaged = 0;
    int counted = 0;
    int changes = 0;
    double rr_sum = 0;
    double change_sum = 0;
    for (int c = start; c < end; ++c) {
        if (!EcgRowAccepted(records, c))
            continue;
        const std::deque<float>& wave = waveforms[size_t(c)];
        if (wave.size() >= length) {
            for (size_t k = 0; k < length; ++k)
                average[k] += wave[k];
            ++averaged;
        }
        const CECGClassifierData& cycle = records[size_t(c)];
        // Beats per minute become samples: a rate of 75 at 1000 samples per second gives 800.
        const double rr = rate * (60.0 / cycle.m_rate);
        rr_sum += rr;
        ++counted;
        if (c - 1 >= first_processed && EcgRowAccepted(records, c - 1)) {
            const double previous = rate * (60.0 / records[size_t(c - 1)].m_rate);
            change_sum += std::fabs(rr - previous) * 1000.0 / rate;
            ++changes;
        }
    }
    if (averaged > 0)
        for (float& value : average)
            value /= float(averaged);
    if (counted > 0) {
        row[Calc::ECG_ROW_RR_INTERVAL] = rr_sum * 1000.0 / (counted * rate);
        // Derived from the mean interval, not from the mean of the rates: 60 and 120 beats per
        // minute are 1000 and 500 ms, their mean is 750 ms, and the entry is 80 instead of 90.
        row[Calc::ECG_ROW_HEART_RATE] = 60000.0 / row[Calc::ECG_ROW_RR_INTERVAL];
    }
    row[4] = changes > 0 ? change_sum / changes : 0.0;
    return rate;
}

void CalculateTPIntervals(std::vector<std::vector<double>>& rows, const std::vector<double>& rates)
{
    if (rows.size() < 2 || rates.size() < rows.size())
        return;
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        std::vector<double>& row = rows[k];
        const std::vector<double>& next = rows[k + 1];
        if (row.size() < size_t(Calc::ECG_ROW_SIZE) || next.size() < size_t(Calc::ECG_ROW_SIZE))
            continue;
        const double p_to_r = (next[Calc::ECG_ROW_R] - next[Calc::ECG_ROW_P_BEGIN]) * 1000.0 / rates[k + 1];
        const double r_to_t = (row[Calc::ECG_ROW_T_END] - row[Calc::ECG_ROW_R]) * 1000.0 / rates[k];
        // With R-R entries of 800 and 820 ms, 120 ms from P to R and 300 ms from R to the end of
        // T, the entry is 810 - 420 = 390.
        row[13] = (row[Calc::ECG_ROW_RR_INTERVAL] + next[Calc::ECG_ROW_RR_INTERVAL]) / 2.0 - (p_to_r + r_to_t);
    }
    // The last row has no following P wave to measure to.
    if (rows.back().size() > 13)
        rows.back()[13] = 0.0;
}
} // namespace ecgrows
