/*
 * Adds up squares of ch1 frame by frame and, when ch2 completes a cycle, turns the sum into the
 * held output and restarts it.
 */
#include "CZvoOnlineRMSData.h"

#include <cmath>

CZvoOnlineRMSData::CZvoOnlineRMSData(CCompChannelSettings* settings)
    : CZvoOnlinePeriodicFn(settings), m_running_sum_of_squares(0.0)
{
}

CZvoOnlineRMSData::~CZvoOnlineRMSData() = default;

float CZvoOnlineRMSData::Eval(const float* frame)
{
    const double v = BeginFrame(frame);
    const double x = Source(frame, 0);
    // Added before the crossing test, so the crossing frame's square falls in the cycle it
    // completes.
    m_running_sum_of_squares += x * x;
    int64_t period = 0;
    if (CompletesCycle(v, period)) {
        m_output = std::sqrt(m_running_sum_of_squares / static_cast<double>(period));
        m_running_sum_of_squares = 0.0;
    }
    return static_cast<float>(m_output);
}
