/*
 * Turns a stream of pressure frames into one set of measurements per beat. Eval updates the sum
 * and slope, tests for a crossing, then either measures the frame or closes the beat. The running
 * values live in members between calls, so frames must arrive in order.
 */
#include "CZvoOnlineBPCalc.h"

#include "CZvoOnlineCalcData.h"

CZvoOnlineBPCalc::CZvoOnlineBPCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record)
{
    TakeThresholdParameters();
    m_pressure_channel = InputChannel(0, 1);
    m_derivative_factor = m_rate / 9;
    PrepareOutputs(NUM_OUTPUTS);
}

CZvoOnlineBPCalc::~CZvoOnlineBPCalc() = default;

// Strict comparisons: among equal extremes the first frame counts.
// Inline: the one call per frame stays in Eval.
inline void CZvoOnlineBPCalc::MeasureFrame(double p)
{
    if (p > m_pmax) {
        m_pmax = p;
        m_systole_frame = m_frame_index;
    }
    if (p < m_pmin) {
        m_pmin = p;
        m_diastole_frame = m_frame_index;
    }
    if (m_dpdt > m_dpmax) {
        m_dpmax = m_dpdt;
        m_p_at_dpmax = p;
    }
    if (m_dpdt < m_dpmin) {
        m_dpmin = m_dpdt;
        m_p_at_dpmin = p;
    }
}

bool CZvoOnlineBPCalc::Eval(const float* frame)
{
    if (m_inert)
        return false;
    FollowDisplayRange();
    const double p = frame[m_pressure_channel];
    // Added before the crossing test, so the closing frame counts in the mean of the beat it ends.
    m_pressure_sum += p;
    m_dpdt = m_history.Advance(p) * m_derivative_factor;
    int64_t frames = 0;
    if (m_crossings.Crossing(p, m_upper_threshold, m_lower_threshold, m_frame_index, frames)) {
        // At 200 samples per second, 150 frames between crossings give 80 beats per minute. The
        // frame index grows with each call, so frames is never 0.
        m_heart_rate = 60 * m_rate / static_cast<double>(frames);
        if (m_cycle_state < 0) {
            SeedBeat(p);
        } else {
            // The beat that ends here ran from the frame after the last crossing to this one.
            m_pressure_sum /= static_cast<double>(frames);
        }
        // The first crossing moves -1 to 0 and this frame is measured; a later one moves 0 to 1,
        // which EndBeat sets back.
        ++m_cycle_state;
    }
    bool ended = false;
    if (m_cycle_state == 0) {
        MeasureFrame(p);
    } else if (m_cycle_state > 0) {
        EndBeat(p);
        ended = true;
    }
    CountFrame(m_frame_index);
    ++m_frame_index;
    return ended;
}

void CZvoOnlineBPCalc::EndBeat(double p)
{
    ++m_beat_count;
    double v[NUM_OUTPUTS] = {};
    v[BEAT] = m_beat_count;
    v[HEART_RATE] = m_heart_rate;
    // Durations run from minimum to minimum, not between crossings: minima at frames 100 and 280
    // with the maximum at 140 give 40, 140 and 180 ms at 1000 samples per second.
    v[SYSTOLIC_DURATION] = static_cast<double>(m_systole_frame - m_previous_diastole_frame) * 1000 / m_rate;
    v[DIASTOLIC_DURATION] = static_cast<double>(m_diastole_frame - m_systole_frame) * 1000 / m_rate;
    v[CYCLE_DURATION] = v[SYSTOLIC_DURATION] + v[DIASTOLIC_DURATION];
    v[MAX_PRESSURE] = m_pmax;
    v[MIN_PRESSURE] = m_pmin;
    v[MAX_DPDT] = m_dpmax;
    v[MIN_DPDT] = m_dpmin;
    v[MEAN_PRESSURE] = m_pressure_sum;
    v[MEAN_ARTERIAL_PRESSURE] = (m_pmax + 2 * m_pmin) / 3;
    v[CONTRACTILITY_INDEX] = m_dpmax / m_p_at_dpmax;
    v[RELAXATION_INDEX] = m_dpmin / m_p_at_dpmin;
    v[PULSE_HEIGHT] = m_pmax - m_pmin;
    AddCycle(v, m_frame_index);
    m_cycle_state = 0;
    SeedBeat(p);
    // Updated last, because the systolic duration above needs the preceding beat's minimum.
    m_previous_diastole_frame = m_diastole_frame;
}

// The systole and diastole frames stay until a frame of the new beat passes the seed.
void CZvoOnlineBPCalc::SeedBeat(double p)
{
    m_pmax = m_pmin = p;
    // From 0, only a rising slope can replace the maximum and only a falling one the minimum.
    m_dpmax = m_dpmin = 0;
    m_pressure_sum = 0;
}
