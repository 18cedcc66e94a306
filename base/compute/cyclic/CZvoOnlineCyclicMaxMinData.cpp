/*
 * Tracks both extremes of ch1 and publishes their difference when a cycle completes, holding the
 * output in between.
 */
#include "CZvoOnlineCyclicMaxMinData.h"

CZvoOnlineCyclicMaxMinData::CZvoOnlineCyclicMaxMinData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_running_minimum(NO_VALUE), m_running_maximum(NO_VALUE)
{
}

CZvoOnlineCyclicMaxMinData::~CZvoOnlineCyclicMaxMinData() = default;

float CZvoOnlineCyclicMaxMinData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    const double x = Source(frame, 0);
    KeepLarger(m_running_maximum, x);
    KeepSmaller(m_running_minimum, x);
    int64_t period = 0;
    if (CompletesCycle(v, period)) {
        // Extremes of 5 and -2 give 7. The difference must be taken before the resets, which start
        // both extremes afresh for the next cycle.
        m_output = m_running_maximum - m_running_minimum;
        m_running_maximum = NO_VALUE;
        m_running_minimum = NO_VALUE;
    }
    return static_cast<float>(m_output);
}
