// The driver of the gas analyser, model 32, a host of wireless modules.
#pragma once

#include "CModuleHostDevice.h"

// Two module ports. It counts as a gas analyser and serves pump and sampling-port requests
// with its own pump and intake, never passing them on. Words are signed.
// Everything else is the hosts' common behaviour (CModuleHostDevice).
class CZvoGQ560Device : public CModuleHostDevice
{
public:
    static constexpr int MODEL = 32;

    // The connected unit at a hardware index, identified, its modules found, closed again; a
    // unit of another model keeps model -1.
    explicit CZvoGQ560Device(int device_index);
    // A negative index builds an emulated unit of model; otherwise as the first constructor.
    CZvoGQ560Device(int device_index, int model);

    static const Profile PROFILE;
};
