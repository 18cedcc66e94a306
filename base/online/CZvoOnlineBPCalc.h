// The online calculator of one blood-pressure bar.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Built from its online-calculation record, which it keeps. Its measurement is not part
// of the program yet: Eval completes no cycle and leaves the record's results as they are.
class CZvoOnlineBPCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineBPCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineBPCalc() override;
};
