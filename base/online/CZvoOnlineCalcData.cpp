#include "CZvoOnlineCalcData.h"

float CZvoOnlineCalcData::m_barometric_pressure = 760.0f;
