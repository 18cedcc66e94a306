/*
 * Hands the record to its base class and returns false for every frame.
 */
#include "CZvoOnlineBioFeedbackCalc.h"

CZvoOnlineBioFeedbackCalc::CZvoOnlineBioFeedbackCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record) {}

CZvoOnlineBioFeedbackCalc::~CZvoOnlineBioFeedbackCalc() = default;

bool CZvoOnlineBioFeedbackCalc::Eval(const float*)
{
    return false;
}
