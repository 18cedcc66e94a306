/*
 * Times each pulse from rise to fall; a level active from the first frame has no rise, so its
 * first fall gives nothing.
 */
#include "CZvoOnlineDinTimeOnData.h"

CZvoOnlineDinTimeOnData::~CZvoOnlineDinTimeOnData() = default;

float CZvoOnlineDinTimeOnData::Eval(const float* frame)
{
    const Edge edge = Step(frame);
    if (edge == RISING)
        m_last_rising = m_counter;
    else if (edge == FALLING && m_last_rising > 0)
        m_value = static_cast<double>(m_counter - m_last_rising) / SamplingSpeed();
    return static_cast<float>(m_value);
}
