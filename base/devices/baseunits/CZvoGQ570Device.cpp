/*
 * Supplies the model 33 profile, two ports and no emulated amplifiers unless chosen, to the shared
 * host constructors.
 */
#include "CZvoGQ570Device.h"

const CModuleHostDevice::Profile CZvoGQ570Device::PROFILE = {
    "CZvoGQ570Device", "Zarvo AmborPro", {33, -1}, 2, 0, true, false, false, true};

CZvoGQ570Device::CZvoGQ570Device(int device_index) : CModuleHostDevice(PROFILE, device_index, MODEL) {}

CZvoGQ570Device::CZvoGQ570Device(int device_index, int model) : CModuleHostDevice(PROFILE, device_index, model) {}
