#include "CzvoSerialParserDevice.h"

CzvoSerialParserDevice::CzvoSerialParserDevice() : CDevice() {}

int CzvoSerialParserDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return 6;
}
