/*
 * Counts rising edges while a countdown drops by one a frame, edge or not; its running out changes
 * nothing until the next rising edge.
 */
#include "CZvoOnlineDinCountData.h"

CZvoOnlineDinCountData::CZvoOnlineDinCountData(CCompChannelSettings* settings)
    : CZvoOnlineDinTimingFn(settings), m_pulse_count(0), m_countdown(ResetFrames(*settings))
{
}

CZvoOnlineDinCountData::~CZvoOnlineDinCountData() = default;

int64_t CZvoOnlineDinCountData::ResetFrames(const CCompChannelSettings& definition)
{
    return CSampleIndex::Truncated32(definition.m_parameters[4] * definition.m_parameters[0]);
}

float CZvoOnlineDinCountData::Eval(const float* frame)
{
    const int64_t old = m_countdown;
    m_countdown = old - 1;
    if (Step(frame) == RISING) {
        ++m_pulse_count;
        // Tests the value from before this frame's decrement: with a period of 3 frames, an edge
        // can reset the count from the fourth frame after the last reset on.
        if (old <= 0) {
            m_pulse_count = 0;
            m_countdown = ResetFrames(*m_settings);
        }
    }
    return static_cast<float>(m_pulse_count);
}
