/*
 * Defines only the destructor; the time-shift evaluator derives from this class.
 */
#include "CZvoOnlineRawData.h"

CZvoOnlineRawData::~CZvoOnlineRawData() = default;
