#include "CZvoHardwareBioTempCh.h"
#include "CTempResistanceData.h"

CZvoHardwareBioTempCh::CZvoHardwareBioTempCh(float slope, float offset)
    : CZvoHardwareChUnitsConverter(slope, offset), m_search(CTempResistanceData::TM_10k_resistance)
{
}

float CZvoHardwareBioTempCh::Eval(const float& raw)
{
    return m_search.Temperature(static_cast<double>(Linear(raw)));
}
