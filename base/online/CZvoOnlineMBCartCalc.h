// The online calculator of breath-by-breath metabolic values.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

#include <cstdint>

// Finds the breaths on the expired-CO2 channel (channel list entry 1) with two thresholds
// and measures each one on it, on the O2 channel (entry 0) and on the volume channel
// (entry 2): end-tidal O2 (the breath's lowest O2), end-tidal CO2 (its highest CO2), the
// tidal volume (the volume's range over the breath) and the breath rate. Every n breaths
// (parameter 6) it writes one row of their means and of the gas exchange derived from
// them: VO2, VCO2, both per kilogram, RER, REE, METS, the shares of fat and carbohydrate
// and the energy per minute. With fewer than three channels all three are channel 0.
//
// Parameters: 0 percent thresholds when not 0 (of the display range of the CO2 channel's
// units record), 1 the upper and 2 the lower threshold, 3 the inspired O2 and 4 the
// inspired CO2 concentration, 5 the body weight, 6 the breaths per row. A lower threshold
// above the upper one trades places with it in the record; a list of fewer than three is
// completed to 1, 60, 50 there, and the other parameters that the list lacks count as 0
// (so without parameter 6 no row is written). A channel outside the online frame makes
// the calculator inert.
//
// A breath runs from one upward crossing of the CO2 signal to the next: the first crossing
// only starts the first breath, each later one ends a breath and starts the next. The row
// holds 20 outputs; the record's results grow to them at construction (rows 13 to 16 are
// not this calculator's and keep their values).
class CZvoOnlineMBCartCalc : public CZvoOnlineGenericCalcFn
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
        MIN_O2 = 9,
        MAX_CO2 = 10,
        TIDAL_VOLUME = 11,
        BREATH_RATE = 12,
        FAT_SHARE = 17,
        CARBOHYDRATE_SHARE = 18,
        ENERGY_PER_MINUTE = 19,
    };

    explicit CZvoOnlineMBCartCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineMBCartCalc() override;

    // True at the frame that writes a row.
    bool Eval(const float* frame) override;

private:
    void EndBreath();
    void WriteRow();
    void ResetExtremes();

    // Copied from the record at construction.
    int32_t m_co2_channel, m_o2_channel, m_volume_channel;
    double m_inspired_o2, m_inspired_co2, m_weight;
    int32_t m_breaths_per_row;

    int32_t m_detection_state = 0; // 1 below the lower threshold, 2 above the upper one
    int32_t m_rows_reported = 0;
    // Frame counts are 64-bit: at the fastest sampling speeds a 32-bit count runs out
    // within hours.
    int64_t m_last_breath_start = 0;
    int32_t m_breath_counter = -1; // -1 before the first breath, 0 in a breath, 1 at its end
    int64_t m_frame_count = 0;
    float m_breath_rate = 0;
    double m_co2_max = 0, m_co2_min = 0;
    double m_o2_max = 0, m_o2_min = 0;
    double m_volume_max = 0, m_volume_min = 0;
    int32_t m_breaths_left = 0;
    double m_sum_o2_min = 0, m_sum_co2_max = 0, m_sum_tidal_volume = 0, m_sum_breath_rate = 0, m_sum_end_time = 0;
};
