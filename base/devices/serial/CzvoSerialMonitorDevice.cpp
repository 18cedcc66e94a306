#include "CzvoSerialMonitorDevice.h"
#include "ZvoErrorCodes.h"

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice() : CzvoIndependentDevice() {}

int CzvoSerialMonitorDevice::PreStartSetup(CProgressSink*)
{
    return CODE_BASE_CLASS;
}

int CzvoSerialMonitorDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return CODE_BASE_CLASS;
}
