#include "CZvo640Device.h"

// Two ports; the unit's own flow head on input A1.
const CModuleHostDevice::Profile CZvo640Device::PROFILE = {"CZvo640Device", "ZV-TA", {22, -1}, 2,     1,
                                                           false,           true,    true,     false, true};

CZvo640Device::CZvo640Device(int device_index) : CModuleHostDevice(PROFILE, device_index, MODEL) {}

CZvo640Device::CZvo640Device(int device_index, int model) : CModuleHostDevice(PROFILE, device_index, model) {}
