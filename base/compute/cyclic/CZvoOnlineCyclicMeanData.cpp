/*
 * Sums ch1 on every frame and turns the sum into a mean when a cycle completes.
 */
#include "CZvoOnlineCyclicMeanData.h"

CZvoOnlineCyclicMeanData::CZvoOnlineCyclicMeanData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_running_sum(0.0)
{
}

CZvoOnlineCyclicMeanData::~CZvoOnlineCyclicMeanData() = default;

float CZvoOnlineCyclicMeanData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    const double x = Source(frame, 0);
    m_running_sum += x;
    int64_t period = 0;
    if (CompletesCycle(v, period)) {
        // After a cycle that ended at frame 10, one ending at 15 sums frames 11 to 15 and divides
        // by 5.
        m_output = m_running_sum / static_cast<double>(period);
        m_running_sum = 0.0;
    }
    return static_cast<float>(m_output);
}
