// The acquisition settings' share in the online calculations. It lives with them, so that the
// settings themselves stay below them (the ground floor).
#include "CAcquisitionSettings.h"

#include "CZvoOnlineCalcData.h"

void CAcquisitionSettings::SetBarometricPressure(int mmHg)
{
    m_barometric_pressure = mmHg;
    CZvoOnlineCalcData::m_barometric_pressure = static_cast<float>(mmHg);
}
