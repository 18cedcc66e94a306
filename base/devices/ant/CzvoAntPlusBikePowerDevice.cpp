#include "CzvoAntPlusBikePowerDevice.h"

CzvoAntPlusBikePowerDevice::CzvoAntPlusBikePowerDevice() : CDevice() {}

int CzvoAntPlusBikePowerDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return 6;
}
