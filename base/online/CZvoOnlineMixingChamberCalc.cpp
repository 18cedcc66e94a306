/*
 * Averages gas readings over fixed periods and derives oxygen uptake, CO2 output and energy values
 * from them by a nitrogen balance. Eval adds each frame to the sums, and the last frame of a
 * period hands its volume reading to EndPeriod, which computes, stores and publishes one row and
 * clears the sums. That reading is also the start of the next period's volume, so periods follow
 * each other without a gap. Eval gives false even when a row was written; rows are announced
 * through PublishRow alone.
 */
#include "CZvoOnlineMixingChamberCalc.h"

#include "CAcquisitionSettings.h"
#include "CSampleIndex.h"
#include "CZvoOnlineCalcData.h"

#include <algorithm>

namespace {

enum MixingChamberParameter
{
    PERIOD_SECONDS = 0,
    MC_INSPIRED_O2 = 1,
    MC_INSPIRED_CO2 = 2,
    MC_BODY_WEIGHT = 3,
};

enum MixingChamberChannel
{
    MC_O2_ENTRY = 0,
    MC_CO2_ENTRY = 1,
    MC_VOLUME_ENTRY = 2,
    MC_HEART_RATE_ENTRY = 3,
    MC_WORKLOAD_ENTRY = 4,
    MC_RESPIRATION_ENTRY = 8,
};

// The pressure a start stores before it knows the unit's.
constexpr double STANDARD_PRESSURE = 760.0;
// The water vapour pressure of expired air at body temperature, mmHg.
constexpr float WATER_VAPOUR_PRESSURE = 47.0f;

} // namespace

CZvoOnlineMixingChamberCalc::CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record,
                                                         const CAcquisitionSettings* recording)
    : CZvoOnlineGenericCalcFn(record), m_recording(recording)
{
    // A missing or zero period gives 0 frames, with which Eval measures nothing.
    m_period_frames = CSampleIndex::Truncated32(ParameterOrZero(PERIOD_SECONDS) * m_rate);
    m_inspired_o2 = ParameterOrZero(MC_INSPIRED_O2);
    m_inspired_co2 = ParameterOrZero(MC_INSPIRED_CO2);
    // The rest of the inspired air counts as nitrogen: 20.9 % O2 and 0.1 % CO2 leave 79 %.
    m_inspired_n2 = 100 - (m_inspired_o2 + m_inspired_co2);
    // The floor of 1 keeps the values per kilogram from dividing by 0 when no weight is given.
    m_weight = std::max(1.0, ParameterOrZero(MC_BODY_WEIGHT));
    m_o2_channel = InputChannel(MC_O2_ENTRY, 3);
    m_co2_channel = InputChannel(MC_CO2_ENTRY, 3);
    m_volume_channel = InputChannel(MC_VOLUME_ENTRY, 3);
    m_heart_rate_channel = OptionalChannel(MC_HEART_RATE_ENTRY);
    m_workload_channel = OptionalChannel(MC_WORKLOAD_ENTRY);
    m_respiration_channel = OptionalChannel(MC_RESPIRATION_ENTRY);
    PrepareOutputs(NUM_OUTPUTS);
}

CZvoOnlineMixingChamberCalc::CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record, double barometric_pressure)
    : CZvoOnlineMixingChamberCalc(record)
{
    m_pressure_factor = PressureFactor(barometric_pressure);
    // Keeps EndPeriod from replacing this factor with one from the recording settings.
    m_pressure_fixed = true;
}

CZvoOnlineMixingChamberCalc::~CZvoOnlineMixingChamberCalc() = default;

double CZvoOnlineMixingChamberCalc::PressureFactor(double barometric_pressure)
{
    // A pressure of 0 or less counts as 760, which gives 760 / 713, about 1.066.
    const float pb = static_cast<float>(barometric_pressure > 0 ? barometric_pressure : STANDARD_PRESSURE);
    return static_cast<double>(pb / (pb - WATER_VAPOUR_PRESSURE));
}

// List entry k when the list reaches it and it names a channel; -1 for absent.
int32_t CZvoOnlineMixingChamberCalc::OptionalChannel(size_t k)
{
    if (!m_data || m_data->m_channels.size() <= k || m_data->m_channels[k] < 0)
        return -1;
    // The list is known to reach k, so the fallback to channel 0 cannot occur. An index beyond the
    // frame makes the whole calculator inert, even though the channel is optional.
    return InputChannel(k, k + 1);
}

bool CZvoOnlineMixingChamberCalc::Eval(const float* frame)
{
    if (m_inert || m_period_frames < 1)
        return false;
    ++m_total_frames;
    ++m_frames_in_period;
    m_sum_o2 += static_cast<double>(frame[m_o2_channel]);
    m_sum_co2 += static_cast<double>(frame[m_co2_channel]);
    if (m_heart_rate_channel >= 0)
        m_sum_heart_rate += static_cast<double>(frame[m_heart_rate_channel]);
    if (m_workload_channel >= 0)
        m_sum_workload += static_cast<double>(frame[m_workload_channel]);
    if (m_respiration_channel >= 0)
        m_sum_respiration += static_cast<double>(frame[m_respiration_channel]);
    if (m_frames_in_period >= m_period_frames)
        EndPeriod(static_cast<double>(frame[m_volume_channel]));
    return false;
}

// Each derived output uses the ones before it; only the RER is guarded (against a VO2 of
// exactly 0), so other zero denominators give the floating-point result.
void CZvoOnlineMixingChamberCalc::EndPeriod(double volume)
{
    // Looked up once, at the end of the first period, and kept for all later rows. Without
    // settings the -1 selects the standard pressure.
    if (!m_pressure_fixed) {
        m_pressure_factor = PressureFactor(m_recording ? m_recording->m_barometric_pressure : -1);
        m_pressure_fixed = true;
    }
    m_frames_in_period = 0;
    ++m_periods;
    std::vector<double>& results = m_data->m_values;
    const size_t stored = std::min(results.size(), static_cast<size_t>(NUM_OUTPUTS));
    double r[NUM_OUTPUTS] = {};
    std::copy(results.begin(), results.begin() + static_cast<long>(stored), r);
    const double n = m_period_frames;
    // The volume channel is read as a running total, so the difference is what this period added:
    // 10 litres in 1000 frames at 100 per second give 60 litres a minute.
    r[MINUTE_VOLUME] = (volume - m_previous_volume) * m_rate * 60 / n;
    r[MEAN_O2] = m_sum_o2 / n;
    r[MEAN_CO2] = m_sum_co2 / n;
    r[TIME] = static_cast<double>(m_total_frames) / m_rate;
    r[ROW] = m_periods;
    m_expired_n2 = 100 - (r[MEAN_CO2] + r[MEAN_O2]);
    // The Haldane transformation: nitrogen is neither taken up nor given off.
    r[VO2] = (m_expired_n2 * m_inspired_o2 / m_inspired_n2 - r[MEAN_O2]) * r[MINUTE_VOLUME] / 100;
    // With inspired 21 % O2, no CO2 and 79 % nitrogen, and a mixed 17 % O2 and 4 % CO2 at 60
    // litres a minute, both VO2 and VCO2 come to 2.4.
    r[VCO2] = (r[MEAN_CO2] - m_inspired_co2 * m_expired_n2 / m_inspired_n2) * r[MINUTE_VOLUME] / 100;
    r[VO2_PER_KG] = r[VO2] * 1000 / m_weight;
    r[VCO2_PER_KG] = r[VCO2] * 1000 / m_weight;
    // At a VO2 of exactly 0 the ratio keeps the value copied from the record above.
    if (r[VO2] != 0)
        r[RER] = r[VCO2] / r[VO2];
    r[FAT_SHARE] = CZvoOnlineCalcData::FatShare(r[RER]);
    r[CARBOHYDRATE_SHARE] = 100 - r[FAT_SHARE];
    r[ENERGY_PER_MINUTE] =
        CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[CZvoOnlineCalcData::RerCaloricIndex(r[RER])] * r[VO2];
    // One MET is 3.5 ml per kilogram and minute, so 35 give 10.
    r[METS] = r[VO2_PER_KG] * 10 / 35;
    r[REE] = (r[VCO2] * 1.1 + r[VO2] * 3.94) * 1.44;
    m_previous_volume = volume;
    // The minute volume shown is at body conditions; VO2 and VCO2 used the measured one.
    r[MINUTE_VOLUME] *= m_pressure_factor;
    // Without its channel, each of these three outputs keeps the record's value.
    if (m_heart_rate_channel >= 0)
        r[HEART_RATE] = m_sum_heart_rate / n;
    if (m_workload_channel >= 0)
        r[WORKLOAD] = m_sum_workload / n;
    if (m_respiration_channel >= 0)
        r[RESPIRATION_RATE] = m_sum_respiration / n;
    m_sum_o2 = m_sum_co2 = m_sum_heart_rate = m_sum_workload = m_sum_respiration = 0;
    std::copy(r, r + stored, results.begin());
    m_data->PublishRow(r, NUM_OUTPUTS);
}
