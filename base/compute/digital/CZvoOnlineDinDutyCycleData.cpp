/*
 * Keeps the frames of the last rise and fall and, at the next rise, gives the active share of the
 * cycle.
 */
#include "CZvoOnlineDinDutyCycleData.h"

CZvoOnlineDinDutyCycleData::~CZvoOnlineDinDutyCycleData() = default;

float CZvoOnlineDinDutyCycleData::Eval(const float* frame)
{
    const Edge edge = Step(frame);
    if (edge == FALLING) {
        m_last_falling = m_counter;
    } else if (edge == RISING) {
        // Rises at frames 10 and 30 with a fall at 18 give 8 * 100 / 20 = 40.
        if (m_last_rising > 0 && m_last_falling > m_last_rising)
            m_value = static_cast<double>(m_last_falling - m_last_rising) * 100 /
                      static_cast<double>(m_counter - m_last_rising);
        m_last_rising = m_counter;
    }
    return static_cast<float>(m_value);
}
