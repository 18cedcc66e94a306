// The online calculator of mixing-chamber metabolic values.
#pragma once

#include "CZvoOnlineGenericCalcFn.h"

// Built from its online-calculation record, which it keeps. Its measurement is not part
// of the program yet: Eval completes no cycle and leaves the record's results as they are.
class CZvoOnlineMixingChamberCalc : public CZvoOnlineGenericCalcFn
{
public:
    explicit CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record);
    ~CZvoOnlineMixingChamberCalc() override;
};
