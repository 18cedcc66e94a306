#include "CZvoOnlineMixingChamberCalc.h"

CZvoOnlineMixingChamberCalc::CZvoOnlineMixingChamberCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record)
{
}

CZvoOnlineMixingChamberCalc::~CZvoOnlineMixingChamberCalc() = default;
