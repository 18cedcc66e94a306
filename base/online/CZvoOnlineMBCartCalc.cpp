#include "CZvoOnlineMBCartCalc.h"

CZvoOnlineMBCartCalc::CZvoOnlineMBCartCalc(CZvoOnlineCalcData* record) : CZvoOnlineGenericCalcFn(record) {}

CZvoOnlineMBCartCalc::~CZvoOnlineMBCartCalc() = default;
