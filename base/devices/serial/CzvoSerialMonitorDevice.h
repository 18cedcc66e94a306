// The serial monitor, an external device of the acquisition module.
#pragma once

#include "CzvoIndependentDevice.h"

// So far only its place among the acquisition module's independent devices: its set-up
// shows nothing and leaves it disabled, and while it is enabled a start stops at its
// preparation with 6, as it cannot connect to its serial port yet.
class CzvoSerialMonitorDevice : public CzvoIndependentDevice
{
public:
    CzvoSerialMonitorDevice();

    // 6: the monitor is not available yet.
    int PreStartSetup(CProgressSink* progress) override;
    // enabled comes back false; 6, as the set-up is not available yet.
    int SetupExtDevice(bool& enabled);
};
