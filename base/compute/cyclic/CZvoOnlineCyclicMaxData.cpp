/*
 * Gathers the maximum of ch1 on every frame and publishes it when a cycle completes, holding the
 * output in between.
 */
#include "CZvoOnlineCyclicMaxData.h"

CZvoOnlineCyclicMaxData::CZvoOnlineCyclicMaxData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_running_maximum(NO_VALUE)
{
}

CZvoOnlineCyclicMaxData::~CZvoOnlineCyclicMaxData() = default;

float CZvoOnlineCyclicMaxData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    const double x = Source(frame, 0);
    // Taken in before the cycle test, so the crossing frame counts towards the cycle it ends.
    KeepLarger(m_running_maximum, x);
    int64_t period = 0;
    if (CompletesCycle(v, period)) {
        m_output = m_running_maximum;
        m_running_maximum = NO_VALUE;
    }
    return static_cast<float>(m_output);
}
