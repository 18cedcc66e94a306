// The online calculator of breath-by-breath metabolic values.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Built from its online-calculation record, which it keeps. Its measurement is not part
// of the program yet: Eval completes no cycle and leaves the record's results as they are.
class CZvoOnlineMBCartCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineMBCartCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineMBCartCalc() override;
};
