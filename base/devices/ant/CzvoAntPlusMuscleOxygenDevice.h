// The ANT+ muscle oxygen sensor, an external device of the acquisition module.
#pragma once

#include "CDevice.h"

// So far only its place among the acquisition module's external devices: it has no
// channels, so it publishes none and is never in use; its set-up shows nothing and leaves
// it disabled; every operation answers with the device base class's defaults.
class CzvoAntPlusMuscleOxygenDevice : public CDevice
{
public:
    CzvoAntPlusMuscleOxygenDevice();

    // enabled comes back false; 6, as the set-up is not available yet.
    int SetupExtDevice(bool& enabled);
};
