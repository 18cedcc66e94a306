#include "CZvoOnlineDutyCycleData.h"

CZvoOnlineDutyCycleData::CZvoOnlineDutyCycleData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_last_downward_crossing(0), m_subtype(settings->m_subtype)
{
}

CZvoOnlineDutyCycleData::~CZvoOnlineDutyCycleData() = default;

float CZvoOnlineDutyCycleData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    if (m_state == ABOVE) {
        FollowLevelFromAbove(v);
    } else if (m_state == BELOW && v > m_upper_threshold) {
        m_state = ABOVE;
        if (m_last_crossing > 0)
            CompleteCycle();
        m_last_crossing = m_sample_counter;
        FollowLevelFromAbove(v);
    } else {
        // From the unknown state no downward crossing is recorded.
        FollowLevel(v);
    }
    return static_cast<float>(m_output);
}

// A downward crossing is recorded only on the move from above to below, so the first one
// always comes between the first two upward crossings and on is never negative.
void CZvoOnlineDutyCycleData::FollowLevelFromAbove(double v)
{
    if (v < m_lower_threshold) {
        m_last_downward_crossing = m_sample_counter;
        m_state = BELOW;
    }
    if (v > m_upper_threshold)
        m_state = ABOVE;
}

// The times take the sampling speed in single precision.
void CZvoOnlineDutyCycleData::CompleteCycle()
{
    const int64_t period = m_sample_counter - m_last_crossing;
    const int64_t off = m_sample_counter - m_last_downward_crossing;
    const int64_t on = period - off;
    const double fs = static_cast<float>(SamplingSpeed());
    switch (m_subtype) {
    case ON_TIME:
        m_output = static_cast<double>(on) * 1000 / fs;
        break;
    case OFF_TIME:
        m_output = static_cast<double>(off) * 1000 / fs;
        break;
    case DUTY_CYCLE:
        m_output = static_cast<double>(on * 100 / period);
        break;
    default:
        break;
    }
}
