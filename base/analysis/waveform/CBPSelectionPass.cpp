/*
 * Splits pressure 1 into beats, measures each one and hands mark values on from beat to beat. Run
 * checks the series and the sensitivity, lets FindBoundaries set the thresholds and boundaries,
 * then walks the beats in time order, which matters because each row starts with the mark values
 * of the one before. Derive must have filled the series, since the measurements and the detection
 * on dP/dt read its results.
 */
#include "CBPSelectionPass.h"

#include "BPMarkValues.h"
#include "CAutoMarkCalculation.h"
#include "CBPBeatSeries.h"
#include "COfflineCalcData.h"
#include "CycleMarkText.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

namespace {

// The mark columns a beat carries over from the beat before: "Mark: Pressure", the twelve
// temperatures and the twelve activities.
constexpr size_t MARK_COLUMNS_FIRST = CAutoMarkCalculation::BP_ROW_MARKS;
constexpr size_t MARK_COLUMNS_END = 137;

} // namespace

void CBPSelectionPass::FindBoundaries(const CBPBeatSeries& series, float sensitivity, bool use_derivative,
                                      int64_t start, int64_t end)
{
    m_boundaries.clear();
    const std::deque<float>& p1 = series.m_pressure_data[0];
    const int64_t n = static_cast<int64_t>(p1.size());
    const std::deque<float>* detection = &p1;
    double upper = 0.0;
    double lower = 0.0;
    if (use_derivative) {
        // A higher sensitivity brings the thresholds nearer to 0: slopes from -800 to 1000 with a
        // sensitivity of 4 give 250 and -200.
        upper = series.m_dpdt_max / static_cast<double>(sensitivity);
        lower = series.m_dpdt_min / static_cast<double>(sensitivity);
        detection = &series.m_dpdt_data[0];
    } else {
        // With start below n, the limits start + 1 and n passed to std::clamp are in order, and
        // minmax_element gets at least one point, so its iterators can be dereferenced.
        if (start >= n)
            return;
        // The selection's range, its first point counted even when the selection is empty.
        const auto range = std::minmax_element(p1.begin() + start, p1.begin() + std::clamp(end, start + 1, n));
        const double highest = *range.second;
        const double lowest = *range.first;
        // Pressures from 80 to 120 with a sensitivity of 4 give a middle of 100, a half of 10 and
        // thresholds of 110 and 90.
        const double middle = (highest + lowest) / 2.0;
        const double half = (highest - lowest) / static_cast<double>(sensitivity);
        upper = middle + half;
        lower = middle - half;
    }
    m_upper_threshold = static_cast<float>(upper);
    m_lower_threshold = static_cast<float>(lower);
    CAutoMarkCalculation::FindMinIndices(
        p1, *detection, m_boundaries, SaturatingCast<int>(static_cast<double>(n)), m_upper_threshold, m_lower_threshold,
        SaturatingCast<int>(static_cast<double>(start)), SaturatingCast<int>(static_cast<double>(end)));
}

void CBPSelectionPass::Run(const COfflineCalcData& settings, const CBPBeatSeries& series, float rate,
                           bool use_derivative, int64_t start, int64_t end, const std::vector<CMark>& marks)
{
    m_boundaries.clear();
    m_rows.clear();
    m_texts.clear();
    m_window_length = 0;
    if (!series.HasPressure(0))
        return;
    // The test below is written as a negation so that NaN, which is not above 0 either, is turned
    // away too.
    const float sensitivity =
        static_cast<float>(CAutoMarkCalculation::Setting(settings.m_parameters, SENSITIVITY_SETTING));
    // A sensitivity from a damaged record that is not above 0 would put both thresholds at
    // infinity or at the middle: no beat.
    if (!(sensitivity > 0.0f))
        return;
    FindBoundaries(series, sensitivity, use_derivative, start, end);
    const int cycles = NumCycles();
    if (cycles < 1)
        return;
    const std::vector<const std::deque<float>*> pressures = series.PressureRefs();
    const int64_t n = series.NumPoints();
    const std::vector<BPMarkKey> keys = BPMarkKeys();
    std::vector<double> carried(MARK_COLUMNS_END - MARK_COLUMNS_FIRST, 0.0);
    int64_t longest = 0;
    m_rows.reserve(static_cast<size_t>(cycles));
    m_texts.reserve(static_cast<size_t>(cycles));
    for (size_t k = 0; k + 1 < m_boundaries.size(); ++k) {
        const int64_t first = m_boundaries[k];
        const int64_t last = m_boundaries[k + 1];
        // The calculation also takes the end of the following beat. The last beat has none, so its
        // own length is used again: for a beat from 1000 to 1800 in 2500 points that gives 2600,
        // cut to 2500.
        const int64_t next = k + 2 < m_boundaries.size() ? m_boundaries[k + 2] : std::min(last + (last - first), n);
        std::vector<double> row =
            CAutoMarkCalculation::CalculateBPParameters(settings, pressures, series.m_dpdt_data, &series.m_ecg_data,
                                                        series.m_d2_data, series.m_d4_data, rate, first, last, next);
        wxString text = CycleMarkText(marks, first, last);
        if (row.size() >= MARK_COLUMNS_END) {
            // The order of the three steps matters: inherited values go in first, the beat's own
            // marks overwrite them, and the result is what the next beat inherits. The first beat
            // inherits zeros.
            std::copy(carried.begin(), carried.end(), row.begin() + MARK_COLUMNS_FIRST);
            ApplyBPMarkValues(text, keys, row);
            std::copy(row.begin() + MARK_COLUMNS_FIRST, row.begin() + MARK_COLUMNS_END, carried.begin());
        }
        m_rows.push_back(std::move(row));
        m_texts.push_back(std::move(text));
        longest = std::max(longest, last - first);
    }
    m_window_length = static_cast<int64_t>(static_cast<double>(longest) * WINDOW_FACTOR);
}
