/*
 * Gathers the minimum of ch1 on every frame and publishes it when a cycle completes, holding the
 * output in between.
 */
#include "CZvoOnlineCyclicMinData.h"

CZvoOnlineCyclicMinData::CZvoOnlineCyclicMinData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_running_minimum(NO_VALUE)
{
}

CZvoOnlineCyclicMinData::~CZvoOnlineCyclicMinData() = default;

float CZvoOnlineCyclicMinData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    const double x = Source(frame, 0);
    KeepSmaller(m_running_minimum, x);
    int64_t period = 0;
    if (CompletesCycle(v, period)) {
        m_output = m_running_minimum;
        // Reset only after the output has taken the value, so the next frame starts a new minimum.
        m_running_minimum = NO_VALUE;
    }
    return static_cast<float>(m_output);
}
