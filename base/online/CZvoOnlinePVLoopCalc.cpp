#include "CZvoOnlinePVLoopCalc.h"

CZvoOnlinePVLoopCalc::CZvoOnlinePVLoopCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record) {}

CZvoOnlinePVLoopCalc::~CZvoOnlinePVLoopCalc() = default;
