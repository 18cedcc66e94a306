// The online calculator of one blood-pressure bar.
#pragma once

#include "CPressureCrossings.h"
#include "CThreeSumSlope.h"
#include "CZvoOnlineGenericCalcFn.h"

#include <cstdint>

// Finds each beat of the pressure channel (channel list entry 0) with two thresholds and
// measures it: systolic and diastolic pressure and durations, dP/dt extremes, mean and
// mean arterial pressure, contractility and relaxation indices and pulse height. A row of
// the 17 outputs averages the beats of N beats or of T seconds (the record's averaging).
//
// Parameters: 0 percent thresholds when not 0, 1 the upper and 2 the lower threshold (in
// percent of the pressure channel's display range, or in its units). A list of fewer than
// three is completed to 1, 60, 50 in the record; a lower threshold above the upper one
// trades places with it there. A channel outside the online frame makes it inert.
//
// Each beat runs from the frame after one upward crossing to the next crossing; the first
// crossing only starts the first beat. The frame of a later crossing closes one beat and
// seeds the next.
class CZvoOnlineBPCalc : public CZvoOnlineGenericCalcFn
{
public:
    static constexpr int NUM_OUTPUTS = 17;
    enum Output
    {
        BEAT = 0,
        TIME = 1,
        HEART_RATE = 2,
        SYSTOLIC_DURATION = 3,
        DIASTOLIC_DURATION = 4,
        CYCLE_DURATION = 5,
        FILL_TIME = 6,
        ESP_EDP_TIME = 7,
        MAX_PRESSURE = 8,
        MIN_PRESSURE = 9,
        MAX_DPDT = 10,
        MIN_DPDT = 11,
        MEAN_PRESSURE = 12,
        MEAN_ARTERIAL_PRESSURE = 13,
        CONTRACTILITY_INDEX = 14,
        RELAXATION_INDEX = 15,
        PULSE_HEIGHT = 16,
    };

    explicit CZvoOnlineBPCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineBPCalc() override;

    // True at the frame that ends a beat.
    bool Eval(const float* frame) override;

    int32_t GetPressureChannel() const { return m_pressure_channel; }

private:
    void MeasureFrame(double p);
    void EndBeat(double p);
    void SeedBeat(double p);

    // Copied from the record at construction.
    int32_t m_pressure_channel;
    double m_derivative_factor; // the sampling rate / 9

    CThreeSumSlope m_history;
    double m_dpdt = 0;
    double m_pmax = 0, m_pmin = 0;
    double m_dpmax = 0, m_dpmin = 0;
    double m_p_at_dpmax = 0, m_p_at_dpmin = 0;
    double m_pressure_sum = 0;
    // Frame indices are 64-bit: at the fastest sampling speeds a 32-bit count runs out
    // within hours.
    int64_t m_frame_index = 0;
    int32_t m_cycle_state = -1; // -1 before the first crossing, 0 in a beat, 1 at its end
    CPressureCrossings m_crossings;
    int32_t m_beat_count = 0;
    double m_heart_rate = 0;
    int64_t m_systole_frame = 0, m_diastole_frame = 0;
    int64_t m_previous_diastole_frame = 0;
};
