#include "CzvoSerialMonitorDevice.h"

namespace {

constexpr int CODE_BASE_CLASS = 6;

} // namespace

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice() : CzvoIndependentDevice() {}

int CzvoSerialMonitorDevice::PreStartSetup(wxStatusBar*)
{
    return CODE_BASE_CLASS;
}

int CzvoSerialMonitorDevice::SetupExtDevice(bool& enabled)
{
    enabled = false;
    return CODE_BASE_CLASS;
}
