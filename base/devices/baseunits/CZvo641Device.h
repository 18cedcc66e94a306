// The driver of the ZV-RA base unit, models 28 and 205, a host of wireless modules.
#pragma once

#include "CModuleHostDevice.h"

// Four module ports; after its modules it gives Drevo transmitters 200 ms more. Words are
// unsigned.
// Everything else is the hosts' common behaviour (CModuleHostDevice).
class CZvo641Device : public CModuleHostDevice
{
public:
    static constexpr int MODEL = 28;

    // The connected unit at a hardware index, identified, its modules found, closed again; a
    // unit of another model keeps model -1.
    explicit CZvo641Device(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvo641Device(int device_index, int model);

    static const Profile PROFILE;
};
