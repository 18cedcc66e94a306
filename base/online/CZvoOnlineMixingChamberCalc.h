// The online calculator of mixing-chamber metabolic values.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

#include <cstdint>

class CAcquisitionSettings;

// The expired gas is mixed before it is measured, so there are no breaths to find: over
// fixed periods of parameter 0 seconds the calculator averages the O2 (channel list entry
// 0) and CO2 (entry 1) concentrations in percent, takes the expired volume from the rise
// of a cumulative volume channel (entry 2) over the period, and at the end of each period
// writes one row: VO2 and VCO2 by the Haldane transformation, both per kilogram, RER,
// REE, METS, the shares of fat and carbohydrate, the energy per minute, the period means
// of the gases, the minute volume corrected to body conditions, and the period means of
// the optional workload (entry 4), heart-rate (entry 3) and respiration-rate (entry 8)
// channels. Rows are those of the mixing-chamber catalog; 18 and 19 are not written.
//
// Parameters: 0 the period in seconds, 1 the inspired O2 and 2 the inspired CO2 in
// percent, 3 the body weight in kg (below 1 counts as 1); parameters the list lacks count
// as 0. A period shorter than one frame writes no rows. With fewer than three channels the
// gases and the volume are channel 0; an optional channel is absent when the list does not
// reach it or names a negative channel. A channel outside the online frame makes the
// calculator inert.
//
// The minute volume is corrected with the barometric pressure Pb by Pb / (Pb - 47): the
// pressure of the recording the calculator runs in, read from the recording's acquisition
// settings when the first period ends (the start of a recording stores it there after the
// calculators are built), or the pressure the calculator was built with. A pressure that
// is not above 0 (a unit that measures none, or no recording) counts as 760 mmHg.
class CZvoOnlineMixingChamberCalc : public CZvoOnlineGenericCalcFn
{
public:
    static constexpr int NUM_OUTPUTS = 20;
    enum Output
    {
        ROW = 0,
        TIME = 1,
        VO2 = 2,
        VCO2 = 3,
        VO2_PER_KG = 4,
        VCO2_PER_KG = 5,
        RER = 6,
        REE = 7,
        METS = 8,
        FAT_SHARE = 9,
        CARBOHYDRATE_SHARE = 10,
        ENERGY_PER_MINUTE = 11,
        MEAN_O2 = 12,
        MEAN_CO2 = 13,
        MINUTE_VOLUME = 14,
        WORKLOAD = 15,
        HEART_RATE = 16,
        RESPIRATION_RATE = 17,
    };

    // The pressure that the recording's settings hold when the first period ends; the
    // settings (not owned) must outlive the calculator.
    explicit CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record, const CAcquisitionSettings* recording = nullptr);
    // A given pressure, for a run over stored samples.
    CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record, double barometric_pressure);
    ~CZvoOnlineMixingChamberCalc() override;

    // False for every frame, also for the one that writes a row.
    bool Eval(const float* frame) override;

    // Pb / (Pb - 47) in single precision, a pressure not above 0 counting as 760.
    static double PressureFactor(double barometric_pressure);

private:
    void EndPeriod(double volume);
    int32_t OptionalChannel(size_t k);

    int32_t m_frames_in_period = 0;
    int32_t m_period_frames;
    const CAcquisitionSettings* m_recording = nullptr;
    double m_pressure_factor = 0;
    bool m_pressure_fixed = false;
    double m_inspired_o2, m_inspired_co2, m_inspired_n2;
    double m_expired_n2 = 0;
    double m_weight;
    double m_sum_o2 = 0, m_sum_co2 = 0, m_sum_heart_rate = 0, m_sum_workload = 0, m_sum_respiration = 0;
    double m_previous_volume = 0;
    int32_t m_co2_channel, m_o2_channel, m_volume_channel;
    int32_t m_heart_rate_channel, m_workload_channel, m_respiration_channel;
    int64_t m_total_frames = 0;
    int32_t m_periods = 0;
};
