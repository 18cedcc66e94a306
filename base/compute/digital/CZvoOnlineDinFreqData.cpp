/*
 * Measures the frames between rising edges; the first edge only sets the starting mark, so the
 * value is still 0 after it.
 */
#include "CZvoOnlineDinFreqData.h"

CZvoOnlineDinFreqData::~CZvoOnlineDinFreqData() = default;

float CZvoOnlineDinFreqData::Eval(const float* frame)
{
    if (Step(frame) == RISING) {
        if (m_last_rising > 0)
            m_value = SamplingSpeed() / static_cast<double>(m_counter - m_last_rising);
        m_last_rising = m_counter;
    }
    return static_cast<float>(m_value);
}
