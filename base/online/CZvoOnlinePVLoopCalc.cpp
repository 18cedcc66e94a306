/*
 * Cuts a pressure signal into cycles and reduces each to one row of pressure-volume measures. Eval
 * updates both slopes and looks for a threshold crossing; within a cycle MeasureFrame collects
 * extremes, area and the two corner points, and at the next crossing EndLoop turns them into a row
 * for the base class to average. EndLoop then derives the scaling for the following loop and calls
 * SeedLoop, so each loop is judged with the ranges of the one before it.
 */
#include "CZvoOnlinePVLoopCalc.h"

#include "CZvoOnlineCalcData.h"

#include <cmath>

namespace {

// Below this end-diastolic volume the ejection fraction and the preload-adjusted power
// are left out of a row.
constexpr double SMALLEST_EDV = 0.01;

} // namespace

CZvoOnlinePVLoopCalc::CZvoOnlinePVLoopCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record)
{
    TakeThresholdParameters();
    // Needs the thresholds that the call above has just read.
    m_mid_line = (m_upper_threshold + m_lower_threshold) / 2;
    m_pressure_channel = InputChannel(0, 2);
    m_volume_channel = InputChannel(1, 2);
    m_derivative_factor = m_rate / 9;
    PrepareOutputs(NUM_OUTPUTS);
}

CZvoOnlinePVLoopCalc::~CZvoOnlinePVLoopCalc() = default;

// Strict comparisons: among equal extremes the first frame counts.
// Inline: the one call per frame stays in Eval.
inline void CZvoOnlinePVLoopCalc::MeasureFrame(double p, double v)
{
    if (p > m_pmax)
        m_pmax = p;
    if (p < m_pmin)
        m_pmin = p;
    if (v > m_vmax)
        m_vmax = v;
    if (v < m_vmin)
        m_vmin = v;
    if (m_dpdt > m_dpmax)
        m_dpmax = m_dpdt;
    if (m_dpdt < m_dpmin)
        m_dpmin = m_dpdt;
    // The maximum starts at 0, so frames with falling volume and positive pressure never set it.
    const double power = p * m_dvdt;
    if (power > m_max_power)
        m_max_power = power;
    // The magnitudes make the area independent of the loop's direction, as long as the mid
    // line separates its ejection and filling limbs.
    m_stroke_work += std::fabs((v - m_previous_v) * ((p + m_previous_p) / 2 - m_mid_line));
    // With previous ranges of 20 to 120 and 50 to 150, a pressure of 120 at volume 50 gives 2 / 1
    // = 2, and 20 at 150 gives 1 / 2 = 0.5. The first loop has no predecessor and uses the plain
    // quotient of pressure and volume.
    const double ratio = (m_ap * p + m_bp) / (m_av * v + m_bv);
    if (ratio > m_ratio_max) {
        m_ratio_max = ratio;
        m_esp = p;
        m_esv = v;
    }
    if (ratio < m_ratio_min) {
        m_ratio_min = ratio;
        m_edp = p;
        m_edv = v;
    }
}

bool CZvoOnlinePVLoopCalc::Eval(const float* frame)
{
    if (m_inert)
        return false;
    // Percent thresholds move with the display range, so the mid line has to be computed again
    // with them.
    if (m_percent) {
        FollowDisplayRange();
        m_mid_line = (m_upper_threshold + m_lower_threshold) / 2;
    }
    const double p = frame[m_pressure_channel];
    const double v = frame[m_volume_channel];
    // Both histories advance at every frame, also before the first crossing, so that the slopes
    // have no gaps.
    m_dpdt = m_pressure_history.Advance(p) * m_derivative_factor;
    m_dvdt = m_volume_history.Advance(v) * m_derivative_factor;
    int64_t frames = 0;
    if (m_crossings.Crossing(p, m_upper_threshold, m_lower_threshold, m_frame_index, frames)) {
        // The first crossing only opens a loop: the state goes from -1 to 0 and no row is written.
        // A later one takes it from 0 to 1, which ends the loop.
        if (m_cycle_state < 0) {
            m_vmax = m_vmin = v;
            m_pmax = m_pmin = p;
            m_dpmax = m_dpmin = 0;
        }
        ++m_cycle_state;
        // At 1000 Hz, 150 frames give 400 beats per minute.
        m_heart_rate = 60 * m_rate / static_cast<double>(frames);
    }
    bool ended = false;
    if (m_cycle_state == 0) {
        MeasureFrame(p, v);
    } else if (m_cycle_state > 0) {
        EndLoop(p, v);
        ended = true;
    }
    CountFrame(m_frame_index);
    ++m_frame_index;
    // Kept at every frame, because the next area step needs its left neighbour even when a loop
    // has just begun.
    m_previous_p = p;
    m_previous_v = v;
    return ended;
}

void CZvoOnlinePVLoopCalc::EndLoop(double p, double v)
{
    ++m_loop_count;
    const double stroke_volume = std::fabs(m_esv - m_edv);
    // Guards two divisions. The volume is also 0 here when no frame of the loop set an
    // end-diastolic point.
    const bool edv_usable = m_edv >= SMALLEST_EDV;
    double row[NUM_OUTPUTS] = {};
    row[BEAT] = m_loop_count;
    row[HEART_RATE] = m_heart_rate;
    row[ESP] = m_esp;
    row[EDP] = m_edp;
    row[MAX_PRESSURE] = m_pmax;
    row[MIN_PRESSURE] = m_pmin;
    row[MAX_DPDT] = m_dpmax;
    row[MIN_DPDT] = m_dpmin;
    row[MAX_VOLUME] = m_vmax;
    row[MIN_VOLUME] = m_vmin;
    row[ESV] = m_esv;
    row[EDV] = m_edv;
    row[STROKE_VOLUME] = stroke_volume;
    // With 400 beats per minute and a stroke volume of 30 this is 12000 volume units per minute.
    row[CARDIAC_OUTPUT] = m_heart_rate * stroke_volume;
    row[EJECTION_FRACTION] = edv_usable ? 100 * stroke_volume / m_edv : 0;
    row[STROKE_WORK] = m_stroke_work;
    row[MAX_POWER] = m_max_power;
    row[PRELOAD_ADJUSTED_MAX_POWER] = edv_usable ? m_max_power / (m_edv * m_edv) : 0;
    row[ARTERIAL_ELASTANCE] = stroke_volume != 0 ? m_esp / stroke_volume : 0;
    AddCycle(row, m_frame_index);
    // The next loop's ratio scales pressure and volume each to 1 .. 2 over this loop.
    const double pressure_range = m_pmax - m_pmin;
    // For pressures of 20 to 120 the factor is 0.01 and the offset 0.8, which maps 20 to 1 and 120
    // to 2. The test avoids dividing by a range of 0.
    if (pressure_range > 0) {
        m_ap = 1 / pressure_range;
        m_bp = 1 - m_ap * m_pmin;
    }
    const double volume_range = m_vmax - m_vmin;
    if (volume_range > 0) {
        m_av = 1 / volume_range;
        m_bv = 1 - m_av * m_vmin;
    }
    m_cycle_state = 0;
    // Must follow the scaling above, as it overwrites the extremes that the scaling is computed
    // from.
    SeedLoop(p, v);
}

void CZvoOnlinePVLoopCalc::SeedLoop(double p, double v)
{
    // Starting limits far outside the usual 0.5 to 2 of a scaled loop, so its first measured frame
    // normally sets both corner points.
    m_ratio_max = 0;
    m_ratio_min = 100;
    m_vmax = m_vmin = v;
    m_pmax = m_pmin = p;
    m_dpmax = m_dpmin = 0;
    m_max_power = 0;
    m_esp = p;
    m_esv = v;
    m_stroke_work = 0;
    m_edp = m_edv = 0;
}
