/*
 * Turns the frame count of each completed cycle into seconds: 50 frames at 1000 per second read
 * 0.05.
 */
#include "CZvoOnlinePeriodData.h"

CZvoOnlinePeriodData::~CZvoOnlinePeriodData() = default;

float CZvoOnlinePeriodData::Eval(const float* frame)
{
    int64_t period = 0;
    if (CompletesCycle(BeginFrame(frame), period))
        m_output = static_cast<double>(period) / SamplingSpeed();
    return static_cast<float>(m_output);
}
