/*
 * Divides the sampling speed by the frame count of each completed cycle: 1000 frames per second
 * over 50 frames reads 20.
 */
#include "CZvoOnlineFreqData.h"

CZvoOnlineFreqData::~CZvoOnlineFreqData() = default;

float CZvoOnlineFreqData::Eval(const float* frame)
{
    int64_t period = 0;
    if (CompletesCycle(BeginFrame(frame), period))
        m_output = SamplingSpeed() / static_cast<double>(period);
    return static_cast<float>(m_output);
}
