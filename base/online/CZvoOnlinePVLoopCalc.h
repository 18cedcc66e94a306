// The online calculator of pressure-volume loops.
#pragma once

#include "CPressureCrossings.h"
#include "CThreeSumSlope.h"
#include "CZvoOnlineGenericCalcFn.h"

#include <cstdint>

// Finds each heart cycle on the pressure channel (channel list entry 0) with two
// thresholds and measures its loop against the volume channel (entry 1): pressure and
// volume extremes, dP/dt extremes, the end-systolic and end-diastolic points (where the
// pressure over the volume, each scaled by the previous loop's ranges, is largest and
// smallest), stroke volume and work, cardiac output, ejection fraction, maximal power and
// arterial elastance. A row of the 20 outputs averages the loops of N loops or of T
// seconds (the record's averaging).
//
// Parameters: 0 percent thresholds when not 0, 1 the upper and 2 the lower threshold, as
// for the blood-pressure bars; a list of fewer than three is completed to 1, 60, 50 in the
// record, and a lower threshold above the upper one trades places with it there. The
// stroke work measures the area against the line midway between the thresholds. With
// fewer than two channels both signals are read from channel 0; a channel outside the
// online frame makes it inert.
//
// Guards beyond the plain formulas: the ejection fraction and the preload-adjusted power
// add nothing for a loop whose end-diastolic volume is below 0.01, the elastance nothing
// for a loop whose stroke volume is 0 (each such loop still counts in its row's divisor),
// and a loop without a pressure or volume range keeps the previous loop's scaling of that
// signal.
class CZvoOnlinePVLoopCalc : public CZvoOnlineGenericCalcFn
{
public:
    static constexpr int NUM_OUTPUTS = 20;
    enum Output
    {
        BEAT = 0,
        TIME = 1,
        HEART_RATE = 2,
        ESP = 3,
        EDP = 4,
        MAX_PRESSURE = 5,
        MIN_PRESSURE = 6,
        MAX_DPDT = 7,
        MIN_DPDT = 8,
        MAX_VOLUME = 9,
        MIN_VOLUME = 10,
        ESV = 11,
        EDV = 12,
        STROKE_VOLUME = 13,
        CARDIAC_OUTPUT = 14,
        EJECTION_FRACTION = 15,
        STROKE_WORK = 16,
        MAX_POWER = 17,
        PRELOAD_ADJUSTED_MAX_POWER = 18,
        ARTERIAL_ELASTANCE = 19,
    };

    explicit CZvoOnlinePVLoopCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlinePVLoopCalc() override;

    // True at the frame that ends a loop.
    bool Eval(const float* frame) override;

    double GetMidLine() const { return m_mid_line; }

private:
    void MeasureFrame(double p, double v);
    void EndLoop(double p, double v);
    void SeedLoop(double p, double v);

    // Copied from the record at construction.
    int32_t m_pressure_channel, m_volume_channel;
    double m_derivative_factor; // the sampling rate / 9

    double m_mid_line;
    CThreeSumSlope m_pressure_history, m_volume_history;
    double m_dpdt = 0, m_dvdt = 0;
    double m_stroke_work = 0;
    double m_vmax = 0, m_vmin = 0, m_pmax = 0, m_pmin = 0;
    double m_dpmax = 0, m_dpmin = 0;
    double m_max_power = 0;
    double m_esp = 0, m_esv = 0, m_edp = 0, m_edv = 0;
    int64_t m_frame_index = 0;
    int32_t m_cycle_state = -1; // -1 before the first crossing, 0 in a loop, 1 at its end
    double m_previous_p = 0, m_previous_v = 0;
    double m_ratio_max = 0, m_ratio_min = 100;
    // Scaling of the ratio: pressure ap * p + bp over volume av * v + bv.
    double m_ap = 1, m_bp = 0, m_av = 1, m_bv = 0;
    CPressureCrossings m_crossings;
    int32_t m_loop_count = 0;
    double m_heart_rate = 0;
};
