// The biofeedback score: whole score periods of time during which the signal scored.
#pragma once

#include "CZvoOnlineGenericFn.h"

// Mode 0 ("High") scores a sample above the tolerance (param1), 1 ("Baseline") one within
// plus or minus the tolerance, 2 ("Low") one below minus the tolerance; any other mode
// never scores. Each scoring sample adds 1/fs seconds; the score is the accumulated time
// over the score period (param3), truncated. The time never resets. A score period of 0
// scores 0.
class CZvoOnlineBioFeedbackScoreFn final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineBioFeedbackScoreFn(CCompChannelSettings* settings);
    ~CZvoOnlineBioFeedbackScoreFn() override;

    float Eval(const float* frame) override;
    // One sample's step; the score after it.
    int Calc(double value);

private:
    double m_accumulated_time;
    double m_tolerance;
    double m_score_period;
    int m_mode;
};
