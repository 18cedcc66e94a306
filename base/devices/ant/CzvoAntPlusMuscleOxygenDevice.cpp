#include "CzvoAntPlusMuscleOxygenDevice.h"

CzvoAntPlusMuscleOxygenDevice::CzvoAntPlusMuscleOxygenDevice() : CDevice() {}

int CzvoAntPlusMuscleOxygenDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return 6;
}
