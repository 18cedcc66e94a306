#include "CzvoCMS50DPlusPulseOxDevice.h"

CzvoCMS50DPlusPulseOxDevice::CzvoCMS50DPlusPulseOxDevice() : CDevice() {}

int CzvoCMS50DPlusPulseOxDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return 6;
}
