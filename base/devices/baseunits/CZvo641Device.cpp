/*
 * Fixes the ZV-RA's profile, four ports with four emulated amplifiers by default, and hands it to
 * the shared host constructors.
 */
#include "CZvo641Device.h"

const CModuleHostDevice::Profile CZvo641Device::PROFILE = {"CZvo641Device", "ZV-RA", {28, 205}, 4,    4,
                                                           false,           false,   true,      false};

CZvo641Device::CZvo641Device(int device_index) : CModuleHostDevice(PROFILE, device_index, MODEL) {}

CZvo641Device::CZvo641Device(int device_index, int model) : CModuleHostDevice(PROFILE, device_index, model) {}
