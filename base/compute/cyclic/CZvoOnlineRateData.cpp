/*
 * Scales the cycle frequency to a minute: cycles of 800 frames at 1000 per second read 75.
 */
#include "CZvoOnlineRateData.h"

CZvoOnlineRateData::~CZvoOnlineRateData() = default;

float CZvoOnlineRateData::Eval(const float* frame)
{
    int64_t period = 0;
    if (CompletesCycle(BeginFrame(frame), period))
        m_output = SamplingSpeed() * 60 / static_cast<double>(period);
    return static_cast<float>(m_output);
}
