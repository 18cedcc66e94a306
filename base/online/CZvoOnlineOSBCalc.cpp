#include "CZvoOnlineOSBCalc.h"

CZvoOnlineOSBCalc::CZvoOnlineOSBCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record) {}

CZvoOnlineOSBCalc::~CZvoOnlineOSBCalc() = default;
