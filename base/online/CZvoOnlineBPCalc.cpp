#include "CZvoOnlineBPCalc.h"

CZvoOnlineBPCalc::CZvoOnlineBPCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record) {}

CZvoOnlineBPCalc::~CZvoOnlineBPCalc() = default;
