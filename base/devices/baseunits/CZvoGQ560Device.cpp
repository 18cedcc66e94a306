/*
 * Supplies the model 32 profile, signed words and gas requests served by the unit itself, to the
 * shared constructors.
 */
#include "CZvoGQ560Device.h"

const CModuleHostDevice::Profile CZvoGQ560Device::PROFILE = {
    "CZvoGQ560Device", "Zarvo Ambor", {32, -1}, 2, 0, true, false, false, true};

CZvoGQ560Device::CZvoGQ560Device(int device_index) : CModuleHostDevice(PROFILE, device_index, MODEL) {}

CZvoGQ560Device::CZvoGQ560Device(int device_index, int model) : CModuleHostDevice(PROFILE, device_index, model) {}
