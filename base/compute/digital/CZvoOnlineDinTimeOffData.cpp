/*
 * Times the gap from a falling edge to the next rise; a rise with no fall before it leaves the
 * value unchanged.
 */
#include "CZvoOnlineDinTimeOffData.h"

CZvoOnlineDinTimeOffData::~CZvoOnlineDinTimeOffData() = default;

float CZvoOnlineDinTimeOffData::Eval(const float* frame)
{
    const Edge edge = Step(frame);
    if (edge == FALLING)
        m_last_falling = m_counter;
    else if (edge == RISING && m_last_falling > 0)
        m_value = static_cast<double>(m_counter - m_last_falling) / SamplingSpeed();
    return static_cast<float>(m_value);
}
