// The online calculator of the vital-signs bar.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Built from its online-calculation record, which it keeps. Its measurement is not part
// of the program yet: Eval completes no cycle and leaves the record's results as they are.
class CZvoOnlineOSBCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineOSBCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineOSBCalc() override;
};
