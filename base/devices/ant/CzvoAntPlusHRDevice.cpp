#include "CzvoAntPlusHRDevice.h"

CzvoAntPlusHRDevice::CzvoAntPlusHRDevice() : CDevice() {}

int CzvoAntPlusHRDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return 6;
}
