// The online calculator of pressure-volume loops.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Built from its online-calculation record, which it keeps. Its measurement is not part
// of the program yet: Eval completes no cycle and leaves the record's results as they are.
class CZvoOnlinePVLoopCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlinePVLoopCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlinePVLoopCalc() override;
};
