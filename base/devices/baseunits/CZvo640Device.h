// The driver of the ZV-TA base unit, model 22, a host of wireless modules.
#pragma once

#include "CModuleHostDevice.h"

// Two module ports and a flow head of its own on input A1, channel 0, ahead of its modules'
// channels. Before each module is prepared the unit takes over a gas module's barometric
// pressure while it has no reading of its own; after its modules it gives Drevo
// transmitters 200 ms more. Words are unsigned.
// Everything else is the hosts' common behaviour (CModuleHostDevice).
class CZvo640Device : public CModuleHostDevice
{
public:
    static constexpr int MODEL = 22;

    // The connected unit at a hardware index, identified, its modules found, closed again; a
    // unit of another model keeps model -1.
    explicit CZvo640Device(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo640Device(int device_index, int model);

    static const Profile PROFILE;
};
