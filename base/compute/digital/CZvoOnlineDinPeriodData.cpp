/*
 * Gives the time between rising edges; the mark moves only after the difference is taken, which
 * would otherwise be 0.
 */
#include "CZvoOnlineDinPeriodData.h"

CZvoOnlineDinPeriodData::~CZvoOnlineDinPeriodData() = default;

float CZvoOnlineDinPeriodData::Eval(const float* frame)
{
    if (Step(frame) == RISING) {
        if (m_last_rising > 0)
            m_value = static_cast<double>(m_counter - m_last_rising) / SamplingSpeed();
        m_last_rising = m_counter;
    }
    return static_cast<float>(m_value);
}
