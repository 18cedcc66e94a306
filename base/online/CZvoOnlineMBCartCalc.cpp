/*
 * Splits the CO2 signal into breaths and averages a set number of them into a row of metabolic
 * values. For each frame Eval first looks for an upward crossing, then either updates the extremes
 * of the running breath or closes it through EndBreath. When the row has its breaths, WriteRow
 * derives the gas exchange and publishes it. The sums and the row writer are its own; the base
 * supplies the set-up and the thresholds.
 */
#include "CZvoOnlineMBCartCalc.h"

#include "CSampleIndex.h"
#include "CZvoOnlineCalcData.h"

#include <algorithm>
#include <vector>

namespace {

// Reset values of a breath's extremes.
constexpr double CO2_MIN_START = 10;
constexpr double O2_MIN_START = 100;
constexpr double VOLUME_MIN_START = 10000;

// Entries 0 to 2 are read by TakeThresholdParameters.
enum MetabolicParameter
{
    INSPIRED_O2 = 3,
    INSPIRED_CO2 = 4,
    BODY_WEIGHT = 5,
    BREATHS_PER_ROW = 6,
};

} // namespace

CZvoOnlineMBCartCalc::CZvoOnlineMBCartCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record)
{
    TakeThresholdParameters();
    m_o2_channel = InputChannel(0, 3);
    m_co2_channel = InputChannel(1, 3);
    m_volume_channel = InputChannel(2, 3);
    m_inspired_o2 = ParameterOrZero(INSPIRED_O2);
    m_inspired_co2 = ParameterOrZero(INSPIRED_CO2);
    m_weight = ParameterOrZero(BODY_WEIGHT);
    m_breaths_per_row = CSampleIndex::Truncated32(ParameterOrZero(BREATHS_PER_ROW));
    // Counts down to the next row; a start at 0 or below keeps Eval from summing any breath.
    m_breaths_left = m_breaths_per_row;
    ResetExtremes();
    PrepareOutputs(NUM_OUTPUTS);
}

CZvoOnlineMBCartCalc::~CZvoOnlineMBCartCalc() = default;

inline void CZvoOnlineMBCartCalc::ResetExtremes()
{
    m_co2_max = 0;
    m_co2_min = CO2_MIN_START;
    m_o2_max = 0;
    m_o2_min = O2_MIN_START;
    m_volume_max = 0;
    m_volume_min = VOLUME_MIN_START;
}

bool CZvoOnlineMBCartCalc::Eval(const float* frame)
{
    if (m_inert)
        return false;
    FollowDisplayRange();
    const double co2 = frame[m_co2_channel];
    // Only a rise from state 1 counts, so noise between the thresholds starts no breath. With
    // thresholds 60 and 50, the readings 45, 55, 62 make a crossing, while 62, 55, 62 do not.
    if (m_detection_state == 1 && co2 > m_upper_threshold) {
        m_detection_state = 2;
        if (m_breath_counter < 0)
            m_co2_max = m_co2_min = co2;
        ++m_breath_counter;
        // 300 frames between crossings at 100 frames per second give 20 breaths a minute. The
        // first crossing counts from frame 0, but its rate is replaced before EndBreath uses one.
        // State 1 took an earlier frame, so the divisor is never 0.
        m_breath_rate = static_cast<float>(m_rate * 60 / static_cast<double>(m_frame_count - m_last_breath_start));
        m_last_breath_start = m_frame_count;
    }
    if (co2 < m_lower_threshold)
        m_detection_state = 1;
    // A recording that begins above the upper threshold enters state 2 here without counting a
    // breath.
    if (co2 > m_upper_threshold)
        m_detection_state = 2;

    bool wrote = false;
    if (m_breath_counter == 0) {
        const double o2 = frame[m_o2_channel];
        const double volume = frame[m_volume_channel];
        if (co2 > m_co2_max)
            m_co2_max = co2;
        if (co2 < m_co2_min)
            m_co2_min = co2;
        if (o2 > m_o2_max)
            m_o2_max = o2;
        if (o2 < m_o2_min)
            m_o2_min = o2;
        if (volume > m_volume_max)
            m_volume_max = volume;
        if (volume < m_volume_min)
            m_volume_min = volume;
    } else if (m_breath_counter > 0) {
        // With fewer than one breath per row nothing is summed and no row is written.
        if (m_breaths_left > 0) {
            EndBreath();
            if (m_breaths_left == 0) {
                WriteRow();
                m_breaths_left = m_breaths_per_row;
                m_sum_o2_min = m_sum_co2_max = m_sum_tidal_volume = m_sum_breath_rate = m_sum_end_time = 0;
                wrote = true;
            }
        }
        // The frame that ended the breath starts the next one but is not measured in it.
        m_breath_counter = 0;
        ResetExtremes();
    }
    ++m_frame_count;
    return wrote;
}

// The breath that ended at this frame joins the sums of the row being built.
void CZvoOnlineMBCartCalc::EndBreath()
{
    m_sum_o2_min += m_o2_min;
    m_sum_co2_max += m_co2_max;
    m_sum_tidal_volume += m_volume_max - m_volume_min;
    m_sum_breath_rate += static_cast<double>(m_breath_rate);
    // The current frame is not yet in the count, so the first frame lies at 0 seconds.
    m_sum_end_time += static_cast<double>(m_frame_count) / m_rate;
    --m_breaths_left;
}

// Each derived output uses the means and outputs before it; no denominator is guarded, so
// a zero weight or VO2 gives the floating-point result.
void CZvoOnlineMBCartCalc::WriteRow()
{
    // The rows this calculator does not compute keep the record's values.
    std::vector<double>& results = m_data->m_values;
    const size_t stored = std::min(results.size(), static_cast<size_t>(NUM_OUTPUTS));
    double r[NUM_OUTPUTS] = {};
    std::copy(results.begin(), results.begin() + static_cast<long>(stored), r);
    const double breaths = m_breaths_per_row;
    r[ROW] = ++m_rows_reported;
    // The mean of the breaths' end times, not the time of the last one: ends at 3 and 6 seconds
    // give 4.5.
    r[TIME] = m_sum_end_time / breaths;
    r[MIN_O2] = m_sum_o2_min / breaths;
    r[MAX_CO2] = m_sum_co2_max / breaths;
    r[TIDAL_VOLUME] = m_sum_tidal_volume / breaths;
    r[BREATH_RATE] = m_sum_breath_rate / breaths;
    r[VO2] = (m_inspired_o2 - r[MIN_O2]) * r[BREATH_RATE] * r[TIDAL_VOLUME];
    r[VCO2] = (r[MAX_CO2] - m_inspired_co2) * r[BREATH_RATE] * r[TIDAL_VOLUME];
    r[VO2_PER_KG] = r[VO2] / m_weight;
    r[VCO2_PER_KG] = r[VCO2] / m_weight;
    r[RER] = r[VCO2] / r[VO2];
    r[REE] = (r[VCO2] * 1.1 + 3.94 * r[VO2]) * 1.44;
    r[METS] = 10 * r[VO2] / 35;
    r[FAT_SHARE] = CZvoOnlineCalcData::FatShare(r[RER]);
    r[CARBOHYDRATE_SHARE] = 100 - r[FAT_SHARE];
    r[ENERGY_PER_MINUTE] =
        r[VO2] * CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[CZvoOnlineCalcData::RerCaloricIndex(r[RER])];
    // The record takes only as many values as it has room for, because the worker must not resize
    // it; the published row has all 20.
    std::copy(r, r + stored, results.begin());
    m_data->PublishRow(r, NUM_OUTPUTS);
}
