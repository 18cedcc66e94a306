// The biofeedback kind of online calculator.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Binds its record as every calculator does and measures nothing: biofeedback is scored by
// the biofeedback score computed channel, and no online calculation type builds this one.
class CZvoOnlineBioFeedbackCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineBioFeedbackCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineBioFeedbackCalc() override;

    // Writes nothing; false.
    bool Eval(const float* frame) override;
};
