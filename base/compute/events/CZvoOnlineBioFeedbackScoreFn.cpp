/*
 * Adds up the time of the scoring samples and returns the number of whole score periods in it;
 * Eval feeds Calc one sample per frame.
 */
#include "CZvoOnlineBioFeedbackScoreFn.h"

#include "CSampleIndex.h"

#include <cmath>

CZvoOnlineBioFeedbackScoreFn::CZvoOnlineBioFeedbackScoreFn(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_accumulated_time(0), m_tolerance(settings->m_parameters[1]),
      m_score_period(settings->m_parameters[3]), m_mode(CSampleIndex::Truncated32(settings->m_parameters[4]))
{
}

CZvoOnlineBioFeedbackScoreFn::~CZvoOnlineBioFeedbackScoreFn() = default;

int CZvoOnlineBioFeedbackScoreFn::Calc(double value)
{
    bool scores = false;
    switch (m_mode) {
    case 0:
        scores = value > m_tolerance;
        break;
    case 1:
        // The tolerance itself counts as baseline, while modes 0 and 2 exclude it.
        scores = std::fabs(value) <= m_tolerance;
        break;
    case 2:
        scores = value < -m_tolerance;
        break;
    default:
        break;
    }
    if (scores)
        m_accumulated_time += 1 / m_settings->m_parameters[0];
    // Time still accumulates with a period of 0; only the division is avoided.
    if (m_score_period == 0)
        return 0;
    // At fs = 250 and a period of 2 s, 625 scoring samples are 2.5 s, or 1.25 periods, and score
    // 1.
    return CSampleIndex::Truncated32(m_accumulated_time / m_score_period);
}

float CZvoOnlineBioFeedbackScoreFn::Eval(const float* frame)
{
    float x = 0;
    if (!ReadFirstSource(frame, x))
        return 0.0f;
    return static_cast<float>(Calc(x));
}
